// The bytes of the drivers: direction byte, control byte, phase tables, SMC latch, Optimum pulses, idle outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bewegungsumgebung.h"
#include "motion/Ausgabe.h"
#include "motion/Fahren.h"

namespace nczam {
namespace {

using test::Bewegungsumgebung;
using Zugriffe = std::vector<std::string>;

TEST(Richtung_Takt, Schritt_und_Richtungsbits) {
  struct Fall {
    const char* name;
    int u;
    std::array<int, 3> richtung;
    std::array<long, 3> schritte;
    Zugriffe erwartet;
  };
  const Fall faelle[] = {
      // X and Z stepping, Y direction negative: 1 + 2 + 16 + 32, then 17.
      {"X und Z", 0, {1, -1, 1}, {1, 0, 1}, {"D17", "S12", "D51", "D17", "S0", "D17"}},
      // U repeats X: 1 + 2 + 64 + 128, then 65.
      {"U gleich X", 1, {1, -1, -1}, {1, 0, 0}, {"D65", "S12", "D195", "D65", "S0", "D65"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Type 0 writes the direction and step bits to the data register and the spindle, coolant and
    // ramp bits to the control register.
    Bewegungsumgebung u(0);
    u.k.Einst.U_gleich_X = f.u;
    u.k.Pos.Richtung = f.richtung;
    auto& port = u.Aufzeichnung();
    Strecke_Einrichten(u.k, u.b, f.schritte[0], f.schritte[1], f.schritte[2]);
    // The writes are compared in order: direction byte, control byte, step pulse, direction byte
    // again, control 0, direction byte.
    EXPECT_EQ(port.Schreibzugriffe, f.erwartet);
  }
}

TEST(Richtung_Takt, Drehrichtung_kehrt_das_Richtungsbit_um) {
  Bewegungsumgebung u(0);
  u.k.Einst.Drehrichtung = {-1, 1, 1};
  u.Richtung(1, 1, -1);
  // Drehrichtung -1 turns X's +1 negative and Z is -1, so only Y's direction bit 4 remains.
  Strecke_Einrichten(u.k, u.b, 0, 0, 0);
  EXPECT_EQ(u.b.Richtungsbyte, 4);
}

TEST(Richtung_Takt, Steuerbyte_mit_Negation) {
  Bewegungsumgebung u(0);
  u.b.Spindel_Ein = true;
  u.b.Wasser_Ein = false;
  u.b.Rampe_Aktiv = true;
  u.b.Fahrt_Aktiv = true;
  // Spindle on is 1, and the active ramp and move add 12, giving 13. Negating the spindle inverts
  // its bit: on gives 12, and off with coolant also negated gives 1 + 2 + 12 = 15.
  EXPECT_EQ(Steuerbyte(u.k, u.b), 13);
  u.k.Einst.Negation[Signal_Spindel] = {1, 0};
  EXPECT_EQ(Steuerbyte(u.k, u.b), 12);
  u.b.Spindel_Ein = false;
  u.k.Einst.Negation[Signal_Wasser] = {1, 0};
  EXPECT_EQ(Steuerbyte(u.k, u.b), 15);
}

TEST(Richtung_Takt, Ohne_Schritte_nur_Steuer_und_letztes_Datenbyte) {
  Bewegungsumgebung u(0);
  u.b.Letztes_Datenbyte = 42;
  u.b.Rampenindex = 50;  // no direction byte before the first step
  u.b.Spindel_Ein = true;
  u.b.Wasser_Ein = true;
  auto& port = u.Aufzeichnung();
  // With no steps, only the control byte (spindle + coolant = 3) and the stored last data byte are
  // written.
  Strecke_Einrichten(u.k, u.b, 0, 0, 0);
  EXPECT_EQ(port.Schreibzugriffe, (Zugriffe{"S3", "D42"}));
}

TEST(H_Bruecke, Phasenzaehler_laufen_um) {
  Bewegungsumgebung u(1);
  u.b.Phasenzaehler_HB = {7, 0, 0};
  u.Richtung(1, 1, -1);
  auto& port = u.Aufzeichnung();
  Strecke_Einrichten(u.k, u.b, 1, 0, 1);
  // The eight-state counters wrap: X 7 + 1 → 0, and Z 0 − 1 → 7.
  EXPECT_EQ(u.b.Phasenzaehler_HB, (std::array<int, 3>{0, 0, 7}));
  // Z counter 7: control 2; X 0 and Y 0: data 1 + 16.
  EXPECT_EQ(port.Schreibzugriffe, (Zugriffe{"S2", "D17"}));
}

TEST(H_Bruecke, Drehrichtung_dreht_den_Phasenlauf) {
  Bewegungsumgebung u(1);
  u.k.Einst.Drehrichtung = {-1, 1, 1};
  u.Richtung(1, 1, 1);
  // X turned by Drehrichtung runs backwards: 0 − 2 wraps to 6.
  Strecke_Einrichten(u.k, u.b, 2, 0, 0);
  EXPECT_EQ(u.b.Phasenzaehler_HB[X], 6);
}

TEST(H_Bruecke, Vollschritt_nimmt_einen_Halbschrittzaehler_in_seine_Tabelle) {
  Bewegungsumgebung u(6);
  u.b.Phasenzaehler_HB = {7, 4, 5};
  u.Richtung(1, 1, 1);
  auto& port = u.Aufzeichnung();
  Strecke_Einrichten(u.k, u.b, 1, 0, 0);
  // 7 → 3 (same rotor position, pattern 9) and one step on: 0; Y 4 → 2; Z 5 → 2.
  EXPECT_EQ(u.b.Phasenzaehler_HB, (std::array<int, 3>{0, 2, 2}));
  EXPECT_EQ(port.Schreibzugriffe, (Zugriffe{"S1", "D165"}));
}

TEST(H_Bruecke, Ohne_Schritte_wird_nichts_geschrieben) {
  Bewegungsumgebung u(1);
  auto& port = u.Aufzeichnung();
  Strecke_Einrichten(u.k, u.b, 0, 0, 0);
  EXPECT_TRUE(port.Schreibzugriffe.empty());
}

TEST(SMC, Y_Schritt_mit_Achswahl_und_Strobe_dann_Haltemuster) {
  Bewegungsumgebung u(3);
  u.b.Phasenzaehler_SMC = {0, 2, 0};
  u.Richtung(1, 1, 1);
  auto& port = u.Aufzeichnung();
  Strecke_Einrichten(u.k, u.b, 0, 1, 0);
  // The Y counter advances from 2 to 3. Each pattern is latched with a strobe of S1 then S0.
  EXPECT_EQ(u.b.Phasenzaehler_SMC[Y], 3);
  EXPECT_EQ(port.Schreibzugriffe, (Zugriffe{"D77", "S1", "S0",                      // run pattern 9 + 4 + 64
                                            "D16", "S1", "S0", "D86", "S1", "S0",  // hold X, Y (18 + 4 + 64)
                                            "D144", "S1", "S0"}));
}

TEST(SMC, Ohne_Schritte_die_drei_Haltemuster) {
  Bewegungsumgebung u(3);
  auto& port = u.Aufzeichnung();
  Strecke_Einrichten(u.k, u.b, 0, 0, 0);
  // Each of the three hold patterns is latched with its own S1/S0 strobe.
  EXPECT_EQ(port.Schreibzugriffe, (Zugriffe{"D16", "S1", "S0", "D80", "S1", "S0", "D144", "S1", "S0"}));
}

TEST(Optimum, Restzeit_nach_den_Pulsen) {
  // Schrittzeit 0.05 ms: one axis leaves 0.02 ms, two axes −0.01 ms.
  for (const int achsen : {1, 2}) {
    Bewegungsumgebung u(2);
    u.Tabelle_Neu(Rampe_Linear, 1);
    u.b.Zielfrequenz = {20000, 20000, 20000};
    u.b.Startfrequenz = {19999, 19999, 19999};
    u.b.Bremsen = false;
    u.Richtung(1, -1, 1);
    auto& port = u.Aufzeichnung();
    // With one axis the pulse fits into the step time. With two it does not, so a message is
    // raised, the move stops, and every line is set low.
    Strecke_Einrichten(u.k, u.b, 1, achsen == 2 ? 1 : 0, 0);
    if (achsen == 1) {
      EXPECT_TRUE(u.ob.Meldungen.empty());
      EXPECT_FALSE(u.k.Stopp.Abbruch);
      EXPECT_EQ(port.Schreibzugriffe, (Zugriffe{"S3", "S0"}));
    } else {
      ASSERT_EQ(u.ob.Meldungen.size(), 1u);
      EXPECT_EQ(u.ob.Meldungen[0].Text, " geschwindigkeit zu groß");
      EXPECT_EQ(u.ob.Meldungen[0].Kn, Knoepfe::OK);
      EXPECT_TRUE(u.k.Stopp.Abbruch);
      // X up with direction +1, Y with direction 0; then, stopped, all lines low.
      EXPECT_EQ(port.Schreibzugriffe, (Zugriffe{"S3", "S0", "S4", "S0", "S0"}));
    }
  }
}

TEST(Signale_Init, Ruhezustand_je_Ausgabeform) {
  struct Fall {
    int form;
    Zugriffe erwartet;
  };
  const Fall faelle[] = {
      {0, {}},
      {1, {"S11", "D0"}},
      {6, {"S11", "D0"}},
      {3, {"S1", "S0", "D82", "S1", "S0", "D146", "S1", "S0"}},
      {2, {}},
      {7, {}},
  };
  for (const Fall& f : faelle) {
    Bewegungsumgebung u(f.form);
    u.b.Rampe_Aktiv = u.b.Fahrt_Aktiv = true;
    u.b.Phasenzaehler_HB = {3, 3, 3};
    auto& port = u.Aufzeichnung();
    // Rampe_Aktiv and Fahrt_Aktiv are cleared for every type and the H-bridge counters stay as
    // they were. Types 0, 2 and 7 write nothing.
    Signale_Init(u.k, u.b);
    EXPECT_EQ(port.Schreibzugriffe, f.erwartet) << f.form;
    EXPECT_FALSE(u.b.Rampe_Aktiv);
    EXPECT_FALSE(u.b.Fahrt_Aktiv);
    EXPECT_EQ(u.b.Phasenzaehler_HB, (std::array<int, 3>{3, 3, 3}));
  }
}

TEST(Ausgaenge_Aus, Jede_Ausgabeform_auf_ihre_Weise) {
  // Spindle and coolant on, a move stopped with the step lines high (X, Y up) and the
  // phase counters somewhere: what each type writes to put everything off at once.
  struct Fall {
    int form;
    Zugriffe erwartet;
  };
  const Fall faelle[] = {
      {0, {"S0", "D5"}},
      {1, {"S11", "D0"}},
      {6, {"S11", "D0"}},
      {3, {"D54", "S1", "S0", "D80", "S1", "S0", "D144", "S1", "S0"}},
      {2, {"S0"}},
      {4, {}},
      {7, {}},
  };
  for (const Fall& f : faelle) {
    Bewegungsumgebung u(f.form);
    u.b.Spindel_Ein = u.b.Wasser_Ein = u.b.Rampe_Aktiv = u.b.Fahrt_Aktiv = true;
    // For type 0 the test expects 143 to become 5: bits 1 and 4 stay, and bits 2, 8 and 128 are
    // cleared.
    u.b.Letztes_Datenbyte = 1 | 2 | 4 | 8 | 128;
    u.b.Phasenzaehler_SMC = {5, 0, 0};
    auto& port = u.Aufzeichnung();
    Ausgaenge_Aus(u.k, u.b);
    EXPECT_EQ(port.Schreibzugriffe, f.erwartet) << f.form;
    EXPECT_FALSE(u.b.Spindel_Ein || u.b.Wasser_Ein || u.b.Rampe_Aktiv || u.b.Fahrt_Aktiv) << f.form;
    EXPECT_FALSE(port.Maschine().Spindel_An()) << f.form;
    EXPECT_FALSE(port.Maschine().Wasser_An()) << f.form;
  }
  // With every output negated the off levels are the high ones.
  Bewegungsumgebung u(0);
  // All four outputs are negated, so the control byte written is 15 while the machine still
  // reports the spindle off.
  u.k.Einst.Negation = {{{1, 0}, {1, 0}, {1, 0}, {1, 0}}};
  u.b.Spindel_Ein = true;
  auto& port = u.Aufzeichnung();
  Ausgaenge_Aus(u.k, u.b);
  EXPECT_EQ(port.Schreibzugriffe.front(), "S15");
  EXPECT_FALSE(port.Maschine().Spindel_An());
}

}  // namespace
}  // namespace nczam
