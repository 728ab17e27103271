// The rules of the machine settings dialog without a window: loading, leaving a field, the
// settings that take effect at once, the page change, the output type and "OK".
#include "settings/Maschinendaten_Modell.h"

#include <gtest/gtest.h>

#include <vector>

#include "Testumgebung.h"
#include "core/Rampentabelle.h"
#include "core/Textdatei.h"
#include "settings/Einstellungsdatei.h"

namespace nczam {
namespace {

using F = Maschinenfeld;
using B = Maschinenbox;

// Fixture for the machine settings dialog model, with no window. Each test gets a fresh
// Testumgebung, and its record e is filled with defaults before any model exists. The hooks only
// record what the model hands out, so a test can check the calls afterwards. The recorders are not
// emptied between models built in one test, except where a test clears them itself.
class Maschinendaten : public ::testing::Test {
 protected:
  test::Testumgebung u;
  Einstellungen& e = u.p.Einst;
  // Every output type the model reports, in order. Tests compare the whole vector, so it keeps
  // growing across all models built in one test.
  std::vector<int> gewaehlt;      // output types handed to the hook
  // Tests expect 1 after a successful OK, and 0 when OK is refused or never called.
  int signale = 0;                // Signale_Init calls
  // The closing callbacks handed to the parameter-window hook. Calling one runs what the model
  // wants done once that window is finished.
  std::vector<std::function<void()>> parameterfenster;  // open parameter windows

  // Laden reads e when modell() is called, so tests change e first and build the model afterwards.
  Maschinendaten() { Einstellungen_Vorgaben(e, u.ordner.Pfad().string()); }

  // Builds a model over u.p with the recording hooks and loads the fields from e at once.
  Maschinendaten_Modell modell(bool mit_parameterfenster = true) {
    Maschinendaten_Dienste d;
    d.Ausgabeform_Gewaehlt = [this](int i) { gewaehlt.push_back(i); };
    d.Signale_Init = [this] { ++signale; };
    // Leaving this hook empty is how the Parameterfenster test reaches the path that only gives a
    // message.
    if (mit_parameterfenster) d.Parameterfenster_Oeffnen = [this](std::function<void()> zu) { parameterfenster.push_back(zu); };
    Maschinendaten_Modell m(u.p, std::move(d));
    m.Laden();
    return m;
  }

  // The field typed in (every change handed over, as the window does) and then left.
  static bool tippen(Maschinendaten_Modell& m, F f, const std::string& text) {
    m.Feld_Aendern(f, text);
    // The result of leaving the field is the verdict. It is true when the text was taken or
    // corrected, and false when it was refused with a message.
    return m.Feld_Verlassen(f);
  }
};

// Worked values, using the default pitch of 2 mm and 200 steps, which is 0,01 mm per step. Spiel_X
// shows 5 steps as 0,05. Spiel_Y uses pitch 2,5, so 0,0125 mm per step, and 1 step shows as
// 0,0125. Werkzeugschalter_Y shows -25 steps × 0,0125 as -0,3125. Portbasis 888 shows as hex 378.
// Endschalterabstand and G5n values are thousandths of a mm, so 2001 shows as 2,001.
TEST_F(Maschinendaten, Laden_zeigt_Millimeter_hexadezimale_Adresse_und_Kaestchen) {
  e.SpielSteps = {5, 1, 0};
  e.Werkzeugschalter = {150, -25, 3};
  e.Spindelsteigung[Y] = 2.5;
  e.Endschalterabstand = 2001;
  e.Portbasis = 888;
  e.ToolTexte = -1;
  e.Werkzeugschalter_Fest = 1;
  e.Negation[Signal_Wasser] = {1, 0};
  e.Drehrichtung[Z] = -1;
  e.Rampenprofil = 2;
  e.Bogen_Grad = 5;
  u.p.Pos.G5n_Nullpunkt[0][X] = -1234;
  u.p.Pos.G5n_Nullpunkt[4][Z] = 2500;
  const Maschinendaten_Modell m = modell();

  const std::vector<std::pair<F, std::string>> erwartet = {
      {F::Portadresse, "378"},       {F::Spiel_X, "0,05"},          {F::Spiel_Y, "0,0125"},
      {F::Spiel_Z, "0"},             {F::Werkzeugschalter_X, "1,5"}, {F::Werkzeugschalter_Y, "-0,3125"},
      {F::Werkzeugschalter_Z, "0,03"}, {F::Steigung_Y, "2,5"},       {F::Sicherheitsabstand, "2,001"},
      {F::G55_X, "-1,234"},          {F::G59_Z, "2,5"},             {F::Stepper_X, "200"},
      {F::Rampenschritte, "120"},    {F::Referenzgeschwindigkeit, "150"}, {F::HPGL_X, "40000"},
      {F::Bogen_Grad, "5"},          {F::COM, "3"},                 {F::Verfahrweg_Y, "200"}};
  for (const auto& [f, text] : erwartet) EXPECT_EQ(m.Feld(f), text) << Angabe(f).Objektname;
  // ToolTexte -1 shows as checked, and a Drehrichtung of -1 shows as unchecked.
  EXPECT_TRUE(m.Haken(B::ToolTexte));
  EXPECT_TRUE(m.Haken(B::Werkzeugschalter_Fest));
  EXPECT_TRUE(m.Haken(B::Negation_Wasser));
  EXPECT_FALSE(m.Haken(B::Negation_Spindel));
  EXPECT_FALSE(m.Haken(B::Drehrichtung_Z));
  EXPECT_TRUE(m.Haken(B::Drehrichtung_X));
  EXPECT_EQ(m.Rampenprofil, 2);
  // After loading, only page 1 is visible. Index 0 is unused.
  EXPECT_EQ(m.Seite_sichtbar, (std::array<bool, 9>{false, true}));
}

// Output type 0 enables the negation and U boxes and disables COM. Types 1, 3 and 7 do the
// reverse. Choosing the other kind of output type in the open dialog flips both at once.
TEST_F(Maschinendaten, Freigabe_nach_Ausgabeform_und_fester_Werkzeugschalterposition) {
  struct Fall {
    int ausgabeform;
    bool negation_und_u, com;
  };
  for (const Fall& fall : {Fall{0, true, false}, Fall{1, false, true}, Fall{3, false, true}, Fall{7, false, true}}) {
    e.Ausgabeform = fall.ausgabeform;
    Maschinendaten_Modell m = modell();
    for (B b : {B::U_gleich_X, B::Negation_Spindel, B::Negation_Wasser, B::Negation_Rampe, B::Negation_Fahrt})
      EXPECT_EQ(m.Frei(b), fall.negation_und_u) << fall.ausgabeform << " " << Objektname(b);
    EXPECT_EQ(m.Frei(F::COM), fall.com) << fall.ausgabeform;
    // Clicking the option switches the same way.
    m.Ausgabeform_Waehlen(fall.ausgabeform == 0 ? 1 : 0);
    EXPECT_EQ(m.Frei(B::Negation_Rampe), !fall.negation_und_u);
    EXPECT_EQ(m.Frei(F::COM), !fall.com);
  }
  // The tool switch fields and the take-over stay disabled until the fixed-position box is
  // checked. That box writes 1 or -1 into e immediately.
  Maschinendaten_Modell m = modell();
  EXPECT_FALSE(m.Frei(F::Werkzeugschalter_Y));
  EXPECT_FALSE(m.Uebernahme_frei());
  m.Box_Setzen(B::Werkzeugschalter_Fest, true);
  EXPECT_TRUE(m.Frei(F::Werkzeugschalter_Y));
  EXPECT_TRUE(m.Uebernahme_frei());
  EXPECT_EQ(e.Werkzeugschalter_Fest, 1);
  m.Box_Setzen(B::Werkzeugschalter_Fest, false);
  EXPECT_EQ(e.Werkzeugschalter_Fest, -1);
}

// Leaving a field does three things without any message. An empty field gets its default, a value
// out of range is clamped, and the tool switch and backlash fields are rounded to whole axis
// steps. Examples: Rampenschritte is clamped to 90..5000, so 89,9 becomes 90. Sicherheitsabstand
// is clamped to 1..32,767. For Werkzeugschalter_X, 1,234 mm becomes 123 steps and shows as 1,23.
TEST_F(Maschinendaten, Verlassen_eines_Feldes_setzt_Vorgaben_und_Grenzen) {
  struct Fall {
    F feld;
    const char* eingabe;
    const char* ergebnis;
  };
  const std::vector<Fall> faelle = {
      {F::Verfahrweg_X, "", "100"},        {F::Verfahrweg_Z, "", "100"},       {F::Steigung_Y, "", "2"},
      {F::Stepper_Z, "", "200"},           {F::Maximal_XY, "", "100"},        {F::Maximal_Z, "", "100"},
      {F::Minimal_XY, "", "10"},           {F::Minimal_Z, "", "10"},          {F::Referenzgeschwindigkeit, "", "150"},
      {F::Rampenschritte, "", "2500"},     {F::Rampenschritte, "50", "90"},   {F::Rampenschritte, "6000", "5000"},
      {F::Rampenschritte, "89,9", "90"},   {F::Rampenschritte, "300", "300"}, {F::Sicherheitsabstand, "", "1"},
      {F::Sicherheitsabstand, "0,5", "1"}, {F::Sicherheitsabstand, "40", "32,767"},
      {F::Sicherheitsabstand, "2,5", "2,5"}, {F::HPGL_X, "", "40000"},      {F::HPGL_Y, "", "40000"},
      {F::Bogen_Strecke, "", "1"},         {F::Bogen_Strecke, "0,5", "1"},    {F::Bogen_Strecke, "20000", "10000"},
      {F::Bogen_Grad, "", "1"},            {F::Bogen_Grenze, "-5", "1"},      {F::Doppelpunktabstand, "", "1"},
      {F::Linienabstand, "20000", "20000"}, {F::G57_Y, "", "0"},
      // Tool switch: to steps of the axis (0,01 mm each) and back.
      {F::Werkzeugschalter_X, "", "0"},    {F::Werkzeugschalter_X, "1,234", "1,23"},
      {F::Werkzeugschalter_Z, "-0,016", "-0,02"},
      // Backlash: one step when empty, "0" stays, otherwise steps shown again in mm.
      {F::Spiel_X, "", "0,01"},            {F::Spiel_Y, "0", "0"},            {F::Spiel_X, "0,05", "0,05"},
      {F::Spiel_X, "0,053", "0,05"},
  };
  // Each case builds a new model, so text left by one case never reaches the next.
  for (const Fall& fall : faelle) {
    Maschinendaten_Modell m = modell();
    EXPECT_TRUE(tippen(m, fall.feld, fall.eingabe)) << Angabe(fall.feld).Objektname << " " << fall.eingabe;
    EXPECT_EQ(m.Feld(fall.feld), fall.ergebnis) << Angabe(fall.feld).Objektname << " " << fall.eingabe;
  }
  EXPECT_TRUE(u.ob.Meldungen.empty());
}

// Traced: 0,014995 + 0,00001 = 0,015005 mm, which is 1,5005 steps and rounds to 2. Y gives 0,01495
// + 0,00001 = 0,01496 mm, 1,496 steps, rounded to 1. Z gives 0,01495 + 0,0001 = 0,01505 mm, 1,505
// steps, rounded to 2. Z gives 0,0148 + 0,0001 = 0,0149 mm, rounded to 1.
TEST_F(Maschinendaten, Spiel_und_Werkzeugschalter_gelten_beim_Verlassen_mit_Aufschlag_fuer_Z) {
  struct Fall {
    F feld;
    const char* mm;
    long steps;
  };
  // 0,01 mm per step. X and Y add 0,00001 mm before rounding, Z 0,0001 mm; halves go to even.
  for (const Fall& fall : {Fall{F::Spiel_X, "0,05", 5}, Fall{F::Spiel_X, "0,053", 5}, Fall{F::Spiel_X, "0,014995", 2},
                           Fall{F::Spiel_Y, "0,01495", 1}, Fall{F::Spiel_Z, "0,01495", 2}, Fall{F::Spiel_Z, "0,0148", 1},
                           Fall{F::Spiel_Z, "0", 0}}) {
    Maschinendaten_Modell m = modell();
    ASSERT_TRUE(tippen(m, fall.feld, fall.mm));
    // The axis index is taken from the field's offset. This relies on Spiel_X, Spiel_Y and Spiel_Z
    // being consecutive in Maschinenfeld.
    const auto a = static_cast<std::size_t>(static_cast<int>(fall.feld) - static_cast<int>(F::Spiel_X));
    EXPECT_EQ(e.SpielSteps[a], fall.steps) << fall.mm;
    EXPECT_DOUBLE_EQ(e.Spiel_mm[a], 0.01 * static_cast<double>(fall.steps)) << fall.mm;
  }
  Maschinendaten_Modell m = modell();
  // At 0,01 mm per step, -12,346 mm is -1234,6 steps. That rounds to -1235 and shows again as
  // -12,35.
  ASSERT_TRUE(tippen(m, F::Werkzeugschalter_Y, "-12,346"));
  EXPECT_EQ(e.Werkzeugschalter[Y], -1235);
  EXPECT_EQ(m.Feld(F::Werkzeugschalter_Y), "-12,35");
}

// Pitch and steps take effect while typing. The backlash field of that axis is then reset to one
// step of the new size, so pitch 4 / 200 steps shows 0,02. For Stepper_Y, 400,4 is read as 400,
// giving 2 / 400 = 0,005 mm.
TEST_F(Maschinendaten, Steigung_und_Schritte_gelten_sofort_und_zeigen_einen_Schritt_Spiel) {
  e.SpielSteps = {3, 3, 3};
  Maschinendaten_Modell m = modell();
  m.Feld_Aendern(F::Steigung_X, "4");
  EXPECT_EQ(e.Spindelsteigung[X], 4);
  EXPECT_EQ(m.Feld(F::Spiel_X), "0,02");
  EXPECT_EQ(m.Feld(F::Spiel_Y), "0,03");  // the other axes keep theirs

  m.Feld_Aendern(F::Stepper_Y, "400,4");
  EXPECT_EQ(e.Schritte_pro_Umdrehung[Y], 400);
  EXPECT_EQ(m.Feld(F::Spiel_Y), "0,005");

  // Half-typed values wait: the setting keeps the last usable one.
  for (const char* halb : {"", "0", "0,", "-"}) {
    m.Feld_Aendern(F::Steigung_Z, halb);
    EXPECT_EQ(e.Spindelsteigung[Z], 2) << halb;
  }
  // A pitch of 0,5 over 200 steps gives 0,0025 mm per step.
  m.Feld_Aendern(F::Steigung_Z, "0,5");
  EXPECT_EQ(e.Spindelsteigung[Z], 0.5);
  EXPECT_EQ(m.Feld(F::Spiel_Z), "0,0025");
}

// A refused value keeps the old text and gives exactly one message under the dialog title. An
// empty Portadresse is refused rather than given a default. Stepper_Y 0,7 is read as 0, which is
// below 1. 1e7 mm exceeds the ±2147483,647 mm range of the thousandths.
TEST_F(Maschinendaten, Unlesbare_oder_unmoegliche_Werte_behalten_den_alten_mit_Meldung) {
  struct Fall {
    F feld;
    const char* eingabe;
    const char* bleibt;
    const char* meldung;
  };
  const std::vector<Fall> faelle = {
      {F::Steigung_X, "1,2,3", "2", "„1,2,3“ im Feld „X Spindelsteigung“ ist keine Zahl.\rDer bisherige Wert bleibt."},
      {F::Steigung_X, "-1", "2", "Im Feld „X Spindelsteigung“ sind nur Werte von 0,00001 bis 1000000 möglich.\rDer bisherige Wert bleibt."},
      {F::Stepper_Y, "0,7", "200", "Im Feld „Y Stepper“ sind nur Werte von 1 bis 2147483647 möglich.\rDer bisherige Wert bleibt."},
      {F::Maximal_XY, "0", "500", "Im Feld „mm/min maximal X Y“ sind nur Werte von 1 bis 2147483647 möglich.\rDer bisherige Wert bleibt."},
      {F::Verfahrweg_X, "-", "300", "„-“ im Feld „X Verfahrwert maximal“ ist keine Zahl.\rDer bisherige Wert bleibt."},
      {F::Referenzgeschwindigkeit, "40000", "150", "Im Feld „Geschwindigkeit zum anfahren der Ref.-und Endschalter“ sind nur Werte von 1 bis 32767 möglich.\rDer bisherige Wert bleibt."},
      {F::Portadresse, "XYZ", "378", "„XYZ“ im Feld „LPTX =&H“ ist keine Adresse aus hexadezimalen Ziffern (wie 378).\rDer bisherige Wert bleibt."},
      {F::Portadresse, "", "378", "„“ im Feld „LPTX =&H“ ist keine Adresse aus hexadezimalen Ziffern (wie 378).\rDer bisherige Wert bleibt."},
      {F::Portadresse, "10000", "378", "Im Feld „LPTX =&H“ sind nur Werte von 1 bis FFFF möglich.\rDer bisherige Wert bleibt."},
      {F::Spiel_Z, "-0,1", "0,01", "Im Feld „Spiel Z“ sind nur Werte von 0 bis 1000000 möglich.\rDer bisherige Wert bleibt."},
      {F::G56_X, "1e7", "0", "Im Feld „Nullpunkt G56 X“ sind nur Werte von -2147483,647 bis 2147483,647 möglich.\rDer bisherige Wert bleibt."},
  };
  for (const Fall& fall : faelle) {
    // Cleared per case so the size check counts only this case's message.
    u.ob.Meldungen.clear();
    Maschinendaten_Modell m = modell();
    EXPECT_FALSE(tippen(m, fall.feld, fall.eingabe)) << fall.eingabe;
    EXPECT_EQ(m.Feld(fall.feld), fall.bleibt) << fall.eingabe;
    ASSERT_EQ(u.ob.Meldungen.size(), 1u) << fall.eingabe;
    EXPECT_EQ(u.ob.Meldungen[0].Text, fall.meldung);
    EXPECT_EQ(u.ob.Meldungen[0].Titel, "Maschinendaten / Einstellungen");
  }
  // A refused pitch or step count takes its setting back too.
  EXPECT_EQ(e.Spindelsteigung[X], 2);
  EXPECT_EQ(e.Schritte_pro_Umdrehung[Y], 200);
}

// COM is checked on every change, not only when leaving. Text outside 1..16, or unreadable text,
// becomes 3. For "2,5" the text stays as typed, but the port is read as 2.
TEST_F(Maschinendaten, Serielle_Schnittstelle_wird_bei_jeder_Aenderung_berichtigt) {
  struct Fall {
    const char* eingabe;
    const char* text;
    int port;
  };
  for (const Fall& fall : {Fall{"0", "3", 3}, Fall{"17", "3", 3}, Fall{"", "3", 3}, Fall{"-", "3", 3}, Fall{"16", "16", 16},
                           Fall{"1", "1", 1}, Fall{"2,5", "2,5", 2}}) {
    Maschinendaten_Modell m = modell();
    m.Feld_Aendern(F::COM, fall.eingabe);
    EXPECT_EQ(m.Feld(F::COM), fall.text) << fall.eingabe;
    EXPECT_EQ(e.COM_Port, fall.port) << fall.eingabe;
  }
}

// Output type 4 opens the parameter window for tabs 2, 5 and 7, and stays on page 1. Type 7 shows
// tabs 2, 3, 5 and 6 next to page 1. Types 0 and 3, and tabs 4 and 8, show only the requested
// page. Reiter is the highlighted tab.
TEST_F(Maschinendaten, Seitenwechsel_nach_Ausgabeform) {
  struct Fall {
    int ausgabeform, reiter;
    std::vector<int> seiten;
    int hervorgehoben;
    bool parameterfenster;
  };
  const std::vector<Fall> faelle = {
      {0, 1, {1}, 1, false},    {0, 4, {4}, 4, false},    {0, 8, {8}, 8, false},    {3, 7, {7}, 7, false},
      {4, 1, {1}, 1, false},    {4, 2, {1}, 1, true},     {4, 5, {1}, 1, true},     {4, 7, {1}, 1, true},
      {4, 8, {8}, 8, false},    {7, 1, {1}, 1, false},    {7, 2, {1, 2}, 2, false}, {7, 3, {1, 3}, 3, false},
      {7, 4, {4}, 4, false},    {7, 5, {1, 5}, 5, false}, {7, 6, {1, 6}, 6, false}, {7, 7, {7}, 7, false},
      {7, 8, {8}, 8, false},
  };
  for (const Fall& fall : faelle) {
    e.Ausgabeform = fall.ausgabeform;
    // Cleared per case because the number of opened windows is checked.
    parameterfenster.clear();
    Maschinendaten_Modell m = modell();
    m.Seite_Waehlen(fall.reiter);
    std::array<bool, 9> sichtbar{};
    for (int s : fall.seiten) sichtbar[static_cast<std::size_t>(s)] = true;
    EXPECT_EQ(m.Seite_sichtbar, sichtbar) << fall.ausgabeform << " " << fall.reiter;
    EXPECT_EQ(m.Reiter, fall.hervorgehoben) << fall.ausgabeform << " " << fall.reiter;
    EXPECT_EQ(parameterfenster.size(), fall.parameterfenster ? 1u : 0u) << fall.ausgabeform << " " << fall.reiter;
  }
}

// With output type 4, tab 6 opens the parameter window. The callback then runs the given reload,
// which fills pages 2 to 7 from e. That replaces typed text on those pages, while page 8 keeps its
// text.
TEST_F(Maschinendaten, Parameterfenster_laedt_danach_die_Seiten_2_bis_7_und_fehlt_es_gibt_es_eine_Meldung) {
  e.Ausgabeform = 4;
  Maschinendaten_Modell m = modell();
  // Feld returns a writable reference, so this text is set without Feld_Aendern and without its
  // immediate effects.
  m.Feld(F::HPGL_X) = "123";    // page 8, typed: stays
  m.Feld(F::Maximal_Z) = "999";  // page 6, typed: replaced by the take-over
  m.Seite_Waehlen(6, [&m] { m.Seiten_Neu_Laden(); });
  ASSERT_EQ(parameterfenster.size(), 1u);
  // The parameter window takes the controller's values over into the settings.
  e.Eilgang_XY = 1200;
  e.Spindelsteigung = {1, 1, 1};
  e.Schritte_pro_Umdrehung[X] = 800;
  e.Arbeitsbereich[Y] = 420;
  parameterfenster[0]();
  EXPECT_EQ(m.Feld(F::Maximal_XY), "1200");
  EXPECT_EQ(m.Feld(F::Maximal_Z), "200");
  EXPECT_EQ(m.Feld(F::Steigung_X), "1");
  EXPECT_EQ(m.Feld(F::Stepper_X), "800");
  EXPECT_EQ(m.Feld(F::Verfahrweg_Y), "420");
  EXPECT_EQ(m.Feld(F::HPGL_X), "123");

  // With no hook the page stays at 1 and one message mentions the controller's parameters.
  Maschinendaten_Modell ohne = modell(false);
  ohne.Seite_Waehlen(3);
  EXPECT_EQ(ohne.Seite_sichtbar, (std::array<bool, 9>{false, true}));
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_NE(u.ob.Meldungen[0].Text.find("Parameter der NC Pilot Steuerung"), std::string::npos);
}

// Choosing output type 4 immediately resets the machine group in e to the values of a
// default-constructed record. It also reports the choice and stores the output type, and none of
// this is undone when the model goes away without OK.
TEST_F(Maschinendaten, NC_Pilot_setzt_die_Maschinengruppe_zurueck_auch_ohne_OK) {
  e.Z_Pause = {100, 200};
  e.Manuell_XY = 900;
  e.Manuell_Z = 80;
  e.Endschalterrichtung = {1, 1};
  e.Schalterpegel = {{{1, 1, 1, 0, 0}, {0, 0, 0, 1, 1}}};
  e.Eilgang_XY = 800;
  e.Eilgang_Z = 300;
  {
    Maschinendaten_Modell m = modell();
    m.Ausgabeform_Waehlen(4);
    EXPECT_EQ(gewaehlt, std::vector<int>{4});
    EXPECT_EQ(e.Ausgabeform, 4);
    // Closed without "OK".
  }
  // Compared with Einstellungen{}, not with Einstellungen_Vorgaben.
  const Einstellungen v;
  EXPECT_EQ(e.Z_Pause, v.Z_Pause);
  EXPECT_EQ(e.Manuell_XY, v.Manuell_XY);
  EXPECT_EQ(e.Manuell_Z, v.Manuell_Z);
  EXPECT_EQ(e.Endschalterrichtung, v.Endschalterrichtung);
  EXPECT_EQ(e.Schalterpegel, v.Schalterpegel);

  // With "OK" the dialog's fields win over the reset values.
  e.Eilgang_XY = 800;
  e.Eilgang_Z = 300;
  e.Ausgabeform = 0;
  Maschinendaten_Modell m = modell();
  m.Ausgabeform_Waehlen(4);
  // The choice also put 500 into Eilgang_XY. OK then writes the dialog's loaded 800 over it.
  EXPECT_EQ(e.Eilgang_XY, 500);
  ASSERT_TRUE(m.OK());
  EXPECT_EQ(e.Eilgang_XY, 800);
  EXPECT_EQ(e.Eilgang_Z, 300);
  EXPECT_EQ(e.Z_Pause, v.Z_Pause);
  EXPECT_EQ(e.Ausgabeform, 4);
}

// Checking Ausgabe_in_Datei sets GCode_in_Datei and selects output type 7 through the hook.
// Choosing another type unchecks the box and clears the setting again.
TEST_F(Maschinendaten, Ausgabe_in_Datei_waehlt_Beamicon_und_Richtung_Takt_nimmt_es_zurueck) {
  Maschinendaten_Modell m = modell();
  m.Box_Setzen(B::Ausgabe_in_Datei, true);
  EXPECT_EQ(e.GCode_in_Datei, 1);
  EXPECT_EQ(m.Ausgabeform, 7);
  EXPECT_EQ(e.Ausgabeform, 7);
  EXPECT_EQ(gewaehlt, std::vector<int>{7});
  m.Ausgabeform_Waehlen(0);
  EXPECT_FALSE(m.Haken(B::Ausgabe_in_Datei));
  EXPECT_EQ(e.GCode_in_Datei, 0);
  EXPECT_EQ(gewaehlt, (std::vector<int>{7, 0}));

  // The other settings that take effect at once.
  m.Box_Setzen(B::ToolTexte, true);
  // ToolTexte is stored inverted: checked is -1 and unchecked is 1.
  EXPECT_EQ(e.ToolTexte, -1);
  m.Box_Setzen(B::ToolTexte, false);
  EXPECT_EQ(e.ToolTexte, 1);
  m.Endschalterabfrage_Waehlen(1);
  EXPECT_EQ(e.Endschalterabfrage, 1);
  // Everything else waits for "OK".
  m.Feld_Aendern(F::Maximal_XY, "900");
  m.Box_Setzen(B::Kreis_in_Strecken, false);
  m.Box_Setzen(B::Drehrichtung_X, false);
  // Fields and the other boxes only reach e at OK. Until then Signale_Init is not called.
  EXPECT_EQ(e.Eilgang_XY, 500);
  EXPECT_EQ(e.Kreis_in_Strecken, 1);
  EXPECT_EQ(e.Drehrichtung[X], 1);
  EXPECT_EQ(signale, 0);
}

// Daten_Uebernehmen fills the tool switch fields from RefPosition, in the steps of each axis. X:
// 1234 × 0,01 = 12,34. Y: -50 × 0,01 = -0,5. Z with pitch 4 is 0,02 mm per step, so 7 steps show
// as 0,14. OK stores the same step counts.
TEST_F(Maschinendaten, Datenuebernahme_nimmt_die_Referenzposition) {
  u.p.Pos.RefPosition = {1234, -50, 7};
  e.Spindelsteigung[Z] = 4;
  Maschinendaten_Modell m = modell();
  m.Daten_Uebernehmen();
  EXPECT_EQ(m.Feld(F::Werkzeugschalter_X), "12,34");
  EXPECT_EQ(m.Feld(F::Werkzeugschalter_Y), "-0,5");
  EXPECT_EQ(m.Feld(F::Werkzeugschalter_Z), "0,14");
  ASSERT_TRUE(m.OK());
  EXPECT_EQ(e.Werkzeugschalter, (std::array<long, 3>{1234, -50, 7}));
}

// Worked values at OK. G55 -1,2345 is cut to -1234 thousandths and G59 0,0004 to 0. Port 3BC is
// 956. Pitch 2,5 over 400 steps is 0,00625 mm per step, so Spiel_X 0,0125 is 2 steps and
// Werkzeugschalter_X 10 mm is 1600 steps. The untouched Spiel_Z stays at 1 step. The fields for
// 150,9, 1200,7 and 1500,8 keep only the whole part.
TEST_F(Maschinendaten, OK_speichert_alle_Felder_und_die_Datei_liest_sich_ohne_Meldung_zurueck) {
  Maschinendaten_Modell m = modell();
  const std::vector<std::pair<F, const char*>> eingaben = {
      {F::G55_X, "-1,2345"},   {F::G56_Y, "1,001"},      {F::G59_Z, "0,0004"},    {F::Portadresse, "3BC"},
      {F::Steigung_X, "2,5"},   {F::Stepper_X, "400"},    {F::Spiel_X, "0,0125"},  {F::Spiel_Y, "0"},
      {F::Rampenschritte, "500"}, {F::Verfahrweg_Z, "150,9"}, {F::Maximal_XY, "1200,7"}, {F::Minimal_Z, "15"},
      {F::HPGL_Y, "39,5"},      {F::Bogen_Strecke, "1500,8"}, {F::Linienabstand, "250"}, {F::Bogen_Grad, "3"},
      {F::Referenzgeschwindigkeit, "180,5"}, {F::Sicherheitsabstand, "2,0019"}, {F::Werkzeugschalter_X, "10"},
  };
  for (const auto& [f, text] : eingaben) m.Feld_Aendern(f, text);
  m.Ausgabeform_Waehlen(3);
  m.Feld_Aendern(F::COM, "5");
  m.Box_Setzen(B::Negation_Rampe, true);
  m.Box_Setzen(B::U_gleich_X, true);
  m.Box_Setzen(B::Drehrichtung_Y, false);
  m.Box_Setzen(B::Kreis_in_Strecken, false);
  m.Rampenprofil = 1;
  m.Kontur_Beginn = 0;

  ASSERT_TRUE(m.OK());
  EXPECT_EQ(u.p.Pos.G5n_Nullpunkt[0][X], -1234);
  EXPECT_EQ(u.p.Pos.G5n_Nullpunkt[1][Y], 1001);
  EXPECT_EQ(u.p.Pos.G5n_Nullpunkt[4][Z], 0);
  EXPECT_EQ(e.Portbasis, 956);
  EXPECT_EQ(e.Spindelsteigung[X], 2.5);
  EXPECT_EQ(e.Schritte_pro_Umdrehung[X], 400);
  // 0,0125 mm at 0,00625 mm per step.
  EXPECT_EQ(e.SpielSteps, (std::array<long, 3>{2, 0, 1}));
  EXPECT_EQ(e.Rampenlaenge, 500);
  EXPECT_EQ(e.Rampenprofil, 1);
  // The ramp table is recomputed from the chosen profile and length.
  EXPECT_EQ(e.Rampentabelle, Rampentabelle_Berechnen(1, 500));
  EXPECT_EQ(e.Arbeitsbereich[Z], 150);
  EXPECT_EQ(e.Eilgang_XY, 1200);
  EXPECT_EQ(e.Grundgeschwindigkeit_Z, 15);
  EXPECT_EQ(e.HPGL_Faktor_Y, 39.5);
  EXPECT_EQ(e.Bogen_Strecke, 1500);
  EXPECT_EQ(e.Linienabstand, 250);
  EXPECT_EQ(e.Referenzgeschwindigkeit, 180);  // read up to the comma
  EXPECT_EQ(e.Endschalterabstand, 2001);
  EXPECT_EQ(e.Werkzeugschalter[X], 1600);
  EXPECT_EQ(e.Werkzeugschalter_Fest, -1);
  EXPECT_EQ(e.COM_Port, 5);
  // A checked negation box gives {1, 0}, and an unchecked one gives {0, 1}.
  EXPECT_EQ(e.Negation[Signal_Rampe], (std::array<int, 2>{1, 0}));
  EXPECT_EQ(e.Negation[Signal_Spindel], (std::array<int, 2>{0, 1}));
  EXPECT_EQ(e.U_gleich_X, 1);
  EXPECT_EQ(e.Drehrichtung, (std::array<long, 3>{1, -1, 1}));
  EXPECT_EQ(e.Kreis_in_Strecken, 0);
  EXPECT_EQ(e.Kontur_Beginn, 0);
  // Signale_Init runs once, after a successful OK.
  EXPECT_EQ(signale, 1);
  EXPECT_TRUE(u.ob.Meldungen.empty());

  // The file written reads back to the same record, with no error.
  Fehlerzustand fehler;
  const auto text = Textdatei_Lesen(u.p.Orte.Einstellungsdatei(), fehler);
  ASSERT_TRUE(text);
  Einstellungen gelesen;
  // The record is prefilled with defaults for another folder, so the comparison only passes if the
  // file supplies the values.
  Einstellungen_Vorgaben(gelesen, "anders");
  EXPECT_FALSE(Einstellungen_aus_Text(*text, gelesen).Anstehend());
  // These three fields are copied from e, so they take no part in the comparison.
  gelesen.Spiel_mm = e.Spiel_mm;
  gelesen.LetzteDatei = e.LetzteDatei;
  gelesen.LetzterImportpfad = e.LetzterImportpfad;
  EXPECT_EQ(gelesen, e);
}

// A zero Eilgang_Z loaded from e is refused at OK. Abgelehnt names that field, and one message is
// given. e keeps its values, no file is written, and Signale_Init is not called.
TEST_F(Maschinendaten, OK_mit_unmoeglichem_Wert_bleibt_offen_und_schreibt_nichts) {
  e.Eilgang_Z = 0;  // from an old file
  Maschinendaten_Modell m = modell();
  m.Feld_Aendern(F::Maximal_XY, "900");
  EXPECT_FALSE(m.OK());
  EXPECT_EQ(m.Abgelehnt, F::Maximal_Z);
  EXPECT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(e.Eilgang_XY, 500);
  EXPECT_FALSE(std::filesystem::exists(u.p.Orte.Einstellungsdatei()));
  EXPECT_EQ(signale, 0);
  // Corrected, it goes through.
  m.Feld_Aendern(F::Maximal_Z, "250");
  ASSERT_TRUE(m.OK());
  EXPECT_EQ(e.Eilgang_Z, 250);
  EXPECT_EQ(e.Eilgang_XY, 900);
}

// Hexadresse reads hex with surrounding spaces and either case. It rejects empty text, non-hex
// digits, signs and overlong text. Tausendstel_Abgeschnitten cuts toward zero, so -1,2345 gives
// -1234 and 2,0019 gives 2001.
TEST_F(Maschinendaten, Zahlhelfer) {
  EXPECT_EQ(Hexadresse("378"), 888);
  EXPECT_EQ(Hexadresse("3bc"), 956);
  EXPECT_EQ(Hexadresse(" 278 "), 632);
  for (const char* schlecht : {"", "G", "-1", "+1", "123456789"}) EXPECT_FALSE(Hexadresse(schlecht)) << schlecht;
  EXPECT_EQ(Hexadresse_Text(956), "3BC");
  EXPECT_EQ(Tausendstel_Abgeschnitten(-1.2345), -1234);
  EXPECT_EQ(Tausendstel_Abgeschnitten(1.001), 1001);
  EXPECT_EQ(Tausendstel_Abgeschnitten(2.0019), 2001);
}

// The echo wait defaults to 10 and sits on page 1. It is enabled for output type 7 but not for 4,
// and the accepted range is 0,1 to 3600.
TEST_F(Maschinendaten, Echo_Wartezeit_nur_bei_G_Code_und_mit_Bereich) {
  Maschinendaten_Modell m = modell();
  EXPECT_EQ(m.Feld(F::Echo_Wartezeit), "10");
  EXPECT_EQ(Angabe(F::Echo_Wartezeit).Seite, 1);
  m.Ausgabeform_Waehlen(4);
  EXPECT_FALSE(m.Frei(F::Echo_Wartezeit));
  m.Ausgabeform_Waehlen(7);
  EXPECT_TRUE(m.Frei(F::Echo_Wartezeit));
  // Outside 0,1 .. 3600 s: the message and the last good text.
  EXPECT_FALSE(tippen(m, F::Echo_Wartezeit, "0,05"));
  EXPECT_EQ(m.Feld(F::Echo_Wartezeit), "10");
  // A good value left in the field reaches e only at OK.
  EXPECT_TRUE(tippen(m, F::Echo_Wartezeit, "2,5"));
  ASSERT_TRUE(m.OK());
  EXPECT_EQ(e.Echo_Wartezeit, 2.5);
}

}  // namespace
}  // namespace nczam
