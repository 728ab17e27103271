// Manual jogging on the simulated machine: keys, distances, zero points, approaches, stop reset, outputs.
#include <gtest/gtest.h>

#include "Fraesumgebung.h"
#include "Deutsches_Gebietsschema.h"
#include "Temp_Ordner.h"
#include "core/Achsformeln.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Online.h"
#include "milling/Manuell.h"
#include "milling/Manuell_GCode.h"
#include "motion/Ausgabe.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

using test::Fraesumgebung;
using namespace std::chrono_literals;

// Each key is tried on a fresh environment, so every expected offset is measured from zero: 0,1 mm
// at 10 µm per step gives 10 steps. 4/6 move X, 2/8 move Y, 0/5 move Z, 1/3/7/9 move X and Y
// together, and 'x' moves nothing.
TEST(Jogtaste, Tasten_bewegen_die_Achsen) {
  struct Fall {
    char taste;
    std::array<long, 3> weg;  // steps of 10 µm
  };
  const Fall faelle[] = {{'4', {-10, 0, 0}}, {'6', {10, 0, 0}}, {'2', {0, -10, 0}}, {'8', {0, 10, 0}}, {'0', {0, 0, -10}},
                         {'5', {0, 0, 10}},  {'1', {-10, -10, 0}}, {'3', {10, -10, 0}}, {'7', {-10, 10, 0}}, {'9', {10, 10, 0}},
                         {'x', {0, 0, 0}}};
  for (const Fall& c : faelle) {
    Fraesumgebung u;
    Handbetrieb h;
    h.Schrittweite = "0,1";
    Jogtaste(u.k(), u.b(), h, c.taste);
    const auto& p = u.Maschine().Position;
    EXPECT_EQ((std::array<long, 3>{p[X], p[Y], p[Z]}), c.weg) << c.taste;
  }
}

TEST(Jogtaste, Kleinster_Schritt_Schrittweite_und_Stopp) {
  Fraesumgebung u;
  Handbetrieb h;
  // 0,001 mm is less than one step, yet the key below still moves X by exactly one step.
  h.Schrittweite = "0,001";
  Jogtaste(u.k(), u.b(), h, '6');
  EXPECT_EQ(u.Maschine().Position[X], 1);
  // The test expects "+" to turn "0,001" into "1,00", and "-" to turn that into "0,01".
  Jogtaste(u.k(), u.b(), h, '+');
  EXPECT_EQ(h.Schrittweite, "1,00");
  Jogtaste(u.k(), u.b(), h, '-');
  EXPECT_EQ(h.Schrittweite, "0,01");
  // "s" with no move running: the next move stops at its first check.
  Jogtaste(u.k(), u.b(), h, 's');
  EXPECT_TRUE(u.k().Stopp.Stopp_Anforderung);
  // The stop request is already pending, so this jog sets Abbruch and X gains at most one more
  // step.
  Jogtaste(u.k(), u.b(), h, '6');
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  EXPECT_LE(u.Maschine().Position[X], 2);
  // Nothing moves until the stop is reset.
  Jogtaste(u.k(), u.b(), h, '6');
  EXPECT_LE(u.Maschine().Position[X], 2);
  // The reset clears Abbruch, and lamp 4 is expected to read 0. Only after that does the next jog
  // move again.
  NotAus_Zuruecksetzen(u.k(), u.b());
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_EQ(u.u.anzeige.Lampen[4], 0);
  Jogtaste(u.k(), u.b(), h, '6');
  EXPECT_GE(u.Maschine().Position[X], 2);
}

TEST(Strecke_Verfahren, Eine_Fahrt_und_Felder_auf_0) {
  Fraesumgebung u;
  Handbetrieb h;
  h.Strecke = {"1,5", "-2", "0"};
  // "1,5" mm and "-2" mm become 150 and -200 steps of 10 µm. IstPosition is kept in the same
  // steps, and each field is reset to "0" after the move.
  Strecke_Verfahren(u.k(), u.b(), h);
  EXPECT_EQ(u.Maschine().Position[X], 150);
  EXPECT_EQ(u.Maschine().Position[Y], -200);
  EXPECT_EQ(u.k().Pos.IstPosition, (std::array<double, 3>{150, -200, 0}));
  EXPECT_EQ(h.Strecke, (std::array<std::string, 3>{"0", "0", "0"}));
}

TEST(Nullpunkte, Setzen_und_Waehlen) {
  // The German locale makes the position texts use a decimal comma.
  test::Deutsches_Gebietsschema gebietsschema;
  Fraesumgebung u;
  Kern& k = u.k();
  k.Pos.RefPosition[X] = 1000;
  k.Pos.IstPosition[X] = 300;
  // RefPosition 1000 steps (10 mm) becomes the X zero point. IstPosition is then expected to show
  // 0,000 even though it held 300 steps.
  Nullpunkt_Setzen(k, u.b(), X);
  EXPECT_EQ(k.Pos.Nullpunkt_mm[X], 10);
  EXPECT_EQ(Positionsformat(mm_X(k.Einst, k.Pos.IstPosition[X])), "0,000");

  // G55 with X 12,6 mm at RefPosition 12,6 mm: the reference is taken as 13 mm.
  k.Pos.G5n_Nullpunkt[0] = {12600, 0, 0};
  k.Pos.RefPosition = {1260, 0, 0};
  Nullpunkt_Waehlen(k, u.b(), 55);
  EXPECT_EQ(k.Pos.Nullpunkt_mm[X], 12.6);
  // 13,0 − 12,6 gives the 0,400 shown.
  EXPECT_EQ(Positionsformat(mm_X(k.Einst, k.Pos.IstPosition[X])), "0,400");

  // G54 without a table: the message and zero.
  Nullpunkt_Waehlen(k, u.b(), 54);
  // Exactly one message is expected, so no other message is raised on the way.
  ASSERT_EQ(u.ob().Meldungen.size(), 1u);
  EXPECT_EQ(u.ob().Meldungen[0].Text, "Keine Daten zum Einlesen vorhanden");
  EXPECT_EQ(k.Pos.Nullpunkt_mm, (std::array<double, 3>{0, 0, 0}));

  // All axes: stored in the start row, and G54 reads them back.
  Nullpunkt_Setzen_Alle(k, u.b());
  // The table is still empty here, so storing fails with this message.
  EXPECT_EQ(u.ob().Meldungen.back().Text, "Daten können nicht hinterlegt\rwerden Datei nicht geöfnet");
  // Once the table is filled, RefPosition is written to row 1 in tenfold units: 2505 → "25050",
  // -300 → "-3000", 10 → "100".
  test::Auftrag_Fuellen(k.Tabelle, {});
  k.Pos.RefPosition = {2505, -300, 10};
  Nullpunkt_Setzen_Alle(k, u.b());
  EXPECT_EQ(k.Tabelle.Zelle(1, XPos), "25050");
  EXPECT_EQ(k.Tabelle.Zelle(1, YPos), "-3000");
  EXPECT_EQ(k.Tabelle.Zelle(1, ZPos), "100");
  k.Pos.Nullpunkt_mm = {0, 0, 0};
  // G54 reads row 1 back in mm: 25050 → 25,05, -3000 → -3, 100 → 0,1.
  Nullpunkt_Waehlen(k, u.b(), 54);
  EXPECT_EQ(k.Pos.Nullpunkt_mm, (std::array<double, 3>{25.05, -3, 0.1}));
}

TEST(Anfahren, G54_Reihenfolge_und_G53) {
  // Below the zero: Z up first, then X and Y; above it: X and Y first.
  for (const double z : {-200.0, 200.0}) {
    Fraesumgebung u;
    u.k().Pos.IstPosition = {300, -100, z};
    Handbetrieb h;
    G54_Anfahren(u.k(), u.b(), h);
    EXPECT_EQ(u.k().Pos.IstPosition, (std::array<double, 3>{0, 0, 0})) << z;
    const auto& s = u.Maschine().Schritte;
    ASSERT_FALSE(s.empty());
    // z = -200 must start with a Z step, and z = 200 must end with one. Both runs still end at
    // IstPosition 0.
    EXPECT_EQ(s.front().K == Kanal_Z, z < 0) << z;
    EXPECT_EQ(s.back().K == Kanal_Z, z > 0) << z;
  }
  Fraesumgebung u;
  u.k().Pos.RefPosition = {400, -300, -100};
  Handbetrieb h;
  // RefPosition Z is -100 here, so the move to 0 starts with a Z step, as in the below-zero case.
  G53_Anfahren(u.k(), u.b(), h);
  EXPECT_EQ(u.k().Pos.RefPosition, (std::array<long, 3>{0, 0, 0}));
  EXPECT_EQ(u.Maschine().Schritte.front().K, Kanal_Z);
}

TEST(Ausgaenge, Spindel_und_Wasser_sofort_ins_Steuerregister) {
  Fraesumgebung u;
  Handbetrieb h;
  h.Spindel = true;
  // The control register carries spindle as 1 and coolant as 2, so both on reads 3.
  Spindel_Wasser_Schalten(u.k(), u.b(), h);
  EXPECT_EQ(u.Maschine().Steuer(), 1);
  h.Wasser = true;
  Spindel_Wasser_Schalten(u.k(), u.b(), h);
  EXPECT_EQ(u.Maschine().Steuer(), 3);
  h.Spindel = h.Wasser = false;
  Spindel_Wasser_Schalten(u.k(), u.b(), h);
  EXPECT_EQ(u.Maschine().Steuer(), 0);
}

TEST(Ausgaenge, Andere_Ausgabearten_schalten_auf_ihre_Weise) {
  // The printer-port interfaces without spindle and coolant lines (H-bridge: the control
  // register carries Z coils), the NC Pilot and a G-code file: nothing is written, on is
  // refused with a message, the flags stay off.
  for (const int form : {1, 2, 3, 6, 4, 7}) {
    SCOPED_TRACE(form);
    Fraesumgebung u(form);
    // GCode_in_Datei = 1 makes type 7 a G-code file rather than the online link.
    u.k().Einst.GCode_in_Datei = 1;
    auto& m = u.Maschine();
    // The idle levels are set first, so the comparison below is against the initialised register
    // values.
    Signale_Init(u.k(), u.b());
    const auto steuer = m.Steuer(), daten = m.Daten();
    Handbetrieb h;
    h.Spindel = h.Wasser = true;
    Spindel_Wasser_Schalten(u.k(), u.b(), h);
    EXPECT_EQ(m.Steuer(), steuer);
    EXPECT_EQ(m.Daten(), daten);
    EXPECT_FALSE(u.b().Spindel_Ein || u.b().Wasser_Ein);
    // Only the switch-on request raises a message. Switching off below adds none.
    ASSERT_EQ(u.ob().Meldungen.size(), 1u);
    EXPECT_EQ(u.ob().Meldungen[0].Titel, "Spindel / Wasser");
    h.Spindel = h.Wasser = false;
    Spindel_Wasser_Schalten(u.k(), u.b(), h);
    EXPECT_EQ(u.ob().Meldungen.size(), 1u);
    EXPECT_EQ(m.Steuer(), steuer);
  }
}

TEST(Ausgaenge, GCode_online_schaltet_mit_M3_M5_M8_M9) {
  Fraesumgebung u(7);
  GCode_Zustand g;
  Speicher_Schnittstelle port;
  g.Port = &port;
  g.Grenzen.Wiederholzeit = 20ms;
  g.Grenzen.Antwortzeit = 5ms;
  std::vector<std::string> zeilen;
  port.Gegenstelle = [&](const std::string& s) {
    // The last character, the terminator the sender appends, is dropped, so only the bare command
    // is compared.
    zeilen.push_back(s.substr(0, s.size() - 1));
    return s + "\n";
  };
  port.Bei_Empfang = [&] { Antwort_Auswerten(u.k(), g); };
  Handbetrieb h;
  h.Spindel = true;
  // The port is not open yet, so the request is refused with a message and the spindle flag stays
  // off.
  GCode_Spindel_Wasser_Schalten(u.k(), u.b(), g, h);
  ASSERT_EQ(u.ob().Meldungen.size(), 1u);
  EXPECT_EQ(u.ob().Meldungen[0].Text, "Port ist nicht geöfnet");
  EXPECT_FALSE(u.b().Spindel_Ein);
  std::string fehler;
  ASSERT_TRUE(port.Oeffnen(GCode_Leitungseinstellung(), fehler));
  GCode_Spindel_Wasser_Schalten(u.k(), u.b(), g, h);
  h.Wasser = true;
  GCode_Spindel_Wasser_Schalten(u.k(), u.b(), g, h);
  EXPECT_TRUE(u.b().Spindel_Ein && u.b().Wasser_Ein);
  h.Spindel = h.Wasser = false;
  GCode_Spindel_Wasser_Schalten(u.k(), u.b(), g, h);
  EXPECT_FALSE(u.b().Spindel_Ein || u.b().Wasser_Ein);
  // Only changes are sent. The second call keeps the spindle on and sends only M8, and switching
  // both off sends M5 then M9.
  EXPECT_EQ(zeilen, (std::vector<std::string>{"M3", "M8", "M5", "M9"}));
  // Nothing reached the printer port.
  EXPECT_EQ(u.Maschine().Steuer(), 0);
  EXPECT_EQ(u.ob().Meldungen.size(), 1u);
}

TEST(Manuelle_Felder, Regeln) {
  test::Deutsches_Gebietsschema gebietsschema;
  Fraesumgebung u;
  Kern& k = u.k();
  Handbetrieb h;
  // One step of 10 µm shows as "0,01". Empty input and input below one step fall back to that
  // text.
  EXPECT_EQ(Ein_Schritt_Text(k), "0,01");
  EXPECT_EQ(Schrittweite_Verlassen(k, h, ""), "0,01");
  EXPECT_EQ(Schrittweite_Verlassen(k, h, "0,001"), "0,01");
  EXPECT_EQ(Schrittweite_Verlassen(k, h, "2,5"), "2,5");
  // The test expects "300,6" to store 301 for XY, and Z to be set to 150 when its field is empty.
  EXPECT_EQ(Jog_Z_Verlassen(k, h, "300,6", ""), "150");
  EXPECT_EQ(k.Einst.Manuell_XY, 301);
  EXPECT_EQ(k.Einst.Manuell_Z, 150);
  EXPECT_EQ(Frequenz_Text(k, X, 300), "500 Hz");
  EXPECT_EQ(Verrechnungswert_Verlassen(k, u.b(), ""), "0");
  // 1,5 mm is stored as W_Hoehe = 150 steps and shown again as "1,5".
  EXPECT_EQ(Verrechnungswert_Verlassen(k, u.b(), "1,5"), "1,5");
  EXPECT_EQ(u.b().W_Hoehe, 150);
  EXPECT_EQ(Verrechnungswert_Text(k, u.b()), "1,5");
}

TEST(Manuell_Ende, Werkzeugwechsel_macht_die_Spitze_zum_Z_Nullpunkt) {
  Fraesumgebung u;
  test::Temp_Ordner ordner;
  u.k().Orte = {ordner.Pfad(), ordner.Pfad()};
  Handbetrieb h;
  h.Werkzeugwechsel = true;
  // With Werkzeugwechsel set, opening turns output on. Closing turns it off, zeroes only Z of
  // IstPosition, and writes the position file in the temporary folder.
  Manuell_Oeffnen(u.k(), u.b(), h);
  EXPECT_TRUE(u.k().Pos.Ausgabe_Aktiv);
  u.k().Pos.IstPosition = {10, 20, -30};
  Manuell_Ende(u.k(), u.b(), h);
  EXPECT_FALSE(u.k().Pos.Ausgabe_Aktiv);
  EXPECT_EQ(u.k().Pos.IstPosition, (std::array<double, 3>{10, 20, 0}));
  EXPECT_TRUE(std::filesystem::exists(u.k().Orte.Positionsdatei()));
}

}  // namespace
}  // namespace nczam
