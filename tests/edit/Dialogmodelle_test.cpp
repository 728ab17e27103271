// The rules of the move, scaling and rotation dialogs, without a window.
#include <gtest/gtest.h>

#include "Test_Oberflaeche.h"
#include "Testtabelle.h"
#include "edit/Drehen_Modell.h"
#include "edit/Skalieren_Modell.h"
#include "edit/Verschieben_Modell.h"

namespace nczam {
namespace {

// Each case gives the X and Y texts in mm with a decimal comma, and the offset expected in whole
// µm. An empty field reads as 0. The part below a µm is cut toward zero, not rounded: "0,0015"
// gives 1, "-0,0019" gives -1, and "12345,6789" gives 12345678.
TEST(Verschieben_Modell, MillimeterZuGanzenMikrometern) {
  struct Fall {
    const char* x;
    const char* y;
    double dx, dy;
  };
  const Fall faelle[] = {
      {"0", "0", 0, 0},     {"", "", 0, 0},           {"-5", "0", -5000, 0},
      {"2,5", "1,000", 2500, 1000}, {"0,0015", "-0,0005", 1, 0},  // parts of a µm are dropped
      {"-0,0019", "12345,6789", -1, 12345678},
  };
  for (const Fall& f : faelle) {
    Verschieben_Modell m;
    m.X = f.x;
    m.Y = f.y;
    // Starts at -1 so that the field index reported on failure is told apart from an untouched
    // value.
    int feld = -1;
    const auto v = m.Versatz_Lesen(feld);
    ASSERT_TRUE(v) << f.x << " " << f.y;
    EXPECT_EQ(v->X, f.dx) << f.x;
    EXPECT_EQ(v->Y, f.dy) << f.y;
  }
}

// Each failing pair is matched with the field index Versatz_Lesen writes into feld, 0 for X and 1
// for Y. When both texts fail, as with ",", ",", the X field is the one named.
TEST(Verschieben_Modell, KeineZahlNenntDasFeld) {
  const std::pair<const char*, const char*> faelle[] = {{"-", "0"}, {"0", "1,2,3"}, {",", ","}};
  const int felder[] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    Verschieben_Modell m;
    m.X = faelle[i].first;
    m.Y = faelle[i].second;
    int feld = -1;
    EXPECT_FALSE(m.Versatz_Lesen(feld)) << i;
    EXPECT_EQ(feld, felder[i]) << i;
  }
  // The message quotes the text exactly as it was typed.
  EXPECT_EQ(Verschieben_Fehlertext("-"), "\"-\" ist keine Zahl. Bitte den Weg in mm eingeben, zum Beispiel -5 oder 2,5.");
}

// A Kern built on the test surface: the models read its table, and any message they show lands in
// ob.Meldungen.
struct Skalierumgebung {
  test::Test_Oberflaeche ob;
  Kern k{ob};
};

// Old sizes come from the two rows as "100", "50" and "2,5" mm. X and Y start coupled, so only
// field 1, the Y field, is locked.
TEST(Skalieren_Modell, AlteUndNeueGroesseMitKopplung) {
  Skalierumgebung u;
  test::Tabelle_Fuellen(u.k.Tabelle, {{"G00", 0, 0, 2500}, {"G01", 100000, 50000, 2500}});
  Skalieren_Modell m(u.k.Tabelle);
  EXPECT_TRUE(m.OK_frei);
  EXPECT_EQ(m.Alt, (std::array<std::string, 3>{"100", "50", "2,5"}));
  EXPECT_EQ(m.Neu, m.Alt);
  EXPECT_TRUE(m.Feld_frei(0));
  EXPECT_FALSE(m.Feld_frei(1));
  EXPECT_TRUE(m.Feld_frei(2));

  // 50 % of X pulls Y to 50 % through the coupling, so 50 mm becomes 25. Z stays at 100 % because
  // it is not coupled yet.
  m.Text_Geaendert(0, "50");
  EXPECT_EQ(m.Prozent, (std::array<std::string, 3>{"50", "50", "100"}));
  EXPECT_EQ(m.Neu, (std::array<std::string, 3>{"50", "25", "2,5"}));
  // Coupling Z locks its field and gives it the X percentage: 2,5 mm at 50 % is 1,25.
  m.Z_Koppeln(true);
  EXPECT_FALSE(m.Feld_frei(2));
  EXPECT_EQ(m.Prozent[2], "50");
  EXPECT_EQ(m.Neu[2], "1,25");

  // Emptied: the sizes stay until the field is left, which makes it "100".
  m.Text_Geaendert(0, "");
  EXPECT_EQ(m.Prozent, (std::array<std::string, 3>{"", "", ""}));
  EXPECT_EQ(m.Neu, (std::array<std::string, 3>{"50", "25", "1,25"}));
  // Leaving the emptied field puts every percentage back to 100, so the new sizes equal the old
  // ones again.
  m.Feld_Verlassen(0);
  EXPECT_EQ(m.Prozent, (std::array<std::string, 3>{"100", "100", "100"}));
  EXPECT_EQ(m.Neu, m.Alt);

  // A text that is no number counts as 0; "OK" reads up to the decimal comma.
  m.Text_Geaendert(0, "-");
  EXPECT_EQ(m.Neu[0], "0");
  m.Text_Geaendert(0, "50,5");
  EXPECT_EQ(m.Neu[0], "50,5");
  // Prozentwert takes only the digits before the comma, so 50,5 is read as 50.
  EXPECT_EQ(m.Prozentwert(0), 50);
}

// The percentages are set directly. Fehler names the first field that is no number, or that reads
// as 0 or less; "0,5" reads as 0. Three empty fields raise no message.
TEST(Skalieren_Modell, OKNurMitZahlenUeberNullProzent) {
  Skalierumgebung u;
  test::Tabelle_Fuellen(u.k.Tabelle, {{"G00", 0, 0}, {"G01", 100000, 50000}});
  struct Fall {
    std::array<std::string, 3> prozent;
    int fehlerfeld;  // -1: no message
  };
  const Fall faelle[] = {
      {{"50", "50", "100"}, -1}, {{"", "", ""}, -1},        {{"50,5", "50,5", "100"}, -1},
      {{"-", "-", "100"}, 0},    {{",", ",", "100"}, 0},    {{"100", "100", "1,2,3"}, 2},
      {{"0", "0", "100"}, 0},    {{"100", "-5", "100"}, 1}, {{"0,5", "0,5", "100"}, 0},  // read as 0 %
  };
  for (const Fall& f : faelle) {
    Skalieren_Modell m(u.k.Tabelle);
    m.Prozent = f.prozent;
    int feld = -1;
    const std::optional<std::string> fehler = m.Fehler(feld);
    EXPECT_EQ(fehler.has_value(), f.fehlerfeld >= 0) << f.prozent[0] << " " << f.prozent[2];
    if (fehler) {
      EXPECT_EQ(feld, f.fehlerfeld) << *fehler;
    }
  }
}

// With a G03 row in the table, decoupling X and Y is refused. The call returns true, the coupling
// stays, and one message is shown. With straight moves only, the same call returns false and frees
// the Y field. Coupling again makes Y follow X without a further message.
TEST(Skalieren_Modell, XYEntkoppelnNurOhneBoegen) {
  Skalierumgebung u;
  test::Tabelle_Fuellen(u.k.Tabelle, {{"G00", 0, 0}, {"G03", 10000, 0, 0, 5000, 0}});
  Skalieren_Modell m(u.k.Tabelle);
  EXPECT_TRUE(m.XY_Koppeln(false, u.k));
  EXPECT_TRUE(m.XY_gekoppelt);
  EXPECT_FALSE(m.Feld_frei(1));
  ASSERT_EQ(u.ob.Meldungen.size(), 1U);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Daten können nur in X und Y Gleichzeitig Skaliert werden");
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "G02 und G03 werden verwendet in Datei");

  test::Tabelle_Fuellen(u.k.Tabelle, {{"G00", 0, 0}, {"G01", 10000, 0}});
  EXPECT_FALSE(m.XY_Koppeln(false, u.k));
  EXPECT_TRUE(m.Feld_frei(1));
  m.Text_Geaendert(0, "200");
  EXPECT_EQ(m.Prozent[1], "100") << "no longer follows";
  m.XY_Koppeln(true, u.k);
  EXPECT_EQ(m.Prozent[1], "200") << "follows again";
  EXPECT_EQ(u.ob.Meldungen.size(), 1U);
}

// Enter moves to the next free field in the order Text1, Text2, Text3, OK. A coupled XY skips
// Text2, and a coupled Z skips Text3.
TEST(Skalieren_Modell, EnterFuehrtZumNaechstenFreienFeld) {
  struct Fall {
    bool xy, z;
    Skalierfeld von, nach;
  };
  using F = Skalierfeld;
  const Fall faelle[] = {
      {true, false, F::Text1, F::Text3}, {true, true, F::Text1, F::OK},    {false, true, F::Text1, F::Text2},
      {false, false, F::Text1, F::Text2}, {false, true, F::Text2, F::OK},  {false, false, F::Text2, F::Text3},
      {false, false, F::Text3, F::OK},
  };
  test::Test_Oberflaeche ob;
  Kern k(ob);
  for (const Fall& f : faelle) {
    Skalieren_Modell m(k.Tabelle);
    m.XY_gekoppelt = f.xy;
    m.Z_gekoppelt = f.z;
    EXPECT_EQ(m.Nach_Enter(f.von), f.nach) << f.xy << f.z << static_cast<int>(f.von);
  }
}

// A table without point rows gives sizes of "0" and no OK, both for a fresh Kern and after filling
// with an empty list.
TEST(Skalieren_Modell, OhnePunktzeilenKeinOKUndGroesseNull) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Skalieren_Modell leer(k.Tabelle);
  EXPECT_FALSE(leer.OK_frei);
  EXPECT_EQ(leer.Alt, (std::array<std::string, 3>{"0", "0", "0"}));
  test::Tabelle_Fuellen(k.Tabelle, {});
  EXPECT_FALSE(Skalieren_Modell(k.Tabelle).OK_frei);
}

// An empty table leaves OK off. With one row the angle starts at "0", and an emptied angle becomes
// "0" again when the field is left. "-" and "1,2,3" are read as 0, and Fehler reports exactly when
// the value is 0.
TEST(Drehen_Modell, WinkelLeerWirdNullKeineZahlZaehltNull) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  EXPECT_FALSE(Drehen_Modell(k.Tabelle).OK_frei);
  test::Tabelle_Fuellen(k.Tabelle, {{"G00", 1}});
  Drehen_Modell m(k.Tabelle);
  EXPECT_TRUE(m.OK_frei);
  EXPECT_EQ(m.Winkel, "0");
  m.Winkel = "";
  m.Feld_Verlassen();
  EXPECT_EQ(m.Winkel, "0");
  const std::pair<const char*, double> faelle[] = {{"90", 90}, {"-12,5", -12.5}, {"-", 0}, {"1,2,3", 0}};
  for (const auto& [text, wert] : faelle) {
    m.Winkel = text;
    EXPECT_EQ(m.Winkelwert(), wert) << text;
    // "OK" turns only by a number.
    EXPECT_EQ(m.Fehler().has_value(), wert == 0) << text;
  }
}

}  // namespace
}  // namespace nczam
