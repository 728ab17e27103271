// The reference run and the tool-length zeroing on the simulated machine's switches.
#include <gtest/gtest.h>

#include "Bewegungsumgebung.h"
#include "motion/Endschalter_Definition.h"
#include "motion/Fahren.h"
#include "motion/Referenzfahrt.h"

namespace nczam {
namespace {

// Switches 5 mm below X and Y and 3 mm above Z (10 µm per step), no backlash, the machine as
// after start-up (all positions 0).
struct Referenzumgebung : test::Bewegungsumgebung {
  explicit Referenzumgebung(int abfrage) {
    k.Einst.Endschalterabfrage = abfrage;
    k.Einst.SpielSteps = {0, 0, 0};
    Simulierte_Maschine& m = Maschine();
    m.Endschalter[X] = Achsschalter{-500};
    m.Endschalter[Y] = Achsschalter{-500};
    m.Endschalter[Z] = Achsschalter{std::numeric_limits<long>::min(), 300};
    m.Endschalter_in_Kette = abfrage == -1;
  }
};

TEST(Referenzfahrt, Vom_Start_Z_Y_X_frei_und_Sicherheitsabstand) {
  Referenzumgebung u(1);
  u.k.Pos.IstPosition = {0, 0, 0};
  Referenzfahrt(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  // Released one step off the switch, then 2 mm further.
  EXPECT_EQ(u.Maschine().Position[X], -499 + 200);
  EXPECT_EQ(u.Maschine().Position[Y], -499 + 200);
  EXPECT_EQ(u.Maschine().Position[Z], 299 - 200);
  EXPECT_EQ(u.k.Pos.RefPosition, (std::array<long, 3>{0, 0, 0}));
  EXPECT_EQ(u.k.Pos.IstPosition, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(u.b.Referenzschalter, 0);
  // Z first, then Y, then X.
  const auto& s = u.Maschine().Schritte;
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.front().K, Kanal_Z);
  EXPECT_EQ(s.back().K, Kanal_X);
}

TEST(Referenzfahrt, Endschalter_am_positiven_Ende_setzt_den_Arbeitsbereich) {
  Referenzumgebung u(1);
  u.k.Einst.Endschalterrichtung[X] = 1;
  u.k.Einst.Arbeitsbereich[X] = 420;
  u.Maschine().Endschalter[X] = Achsschalter{std::numeric_limits<long>::min(), 700};
  Referenzfahrt(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_EQ(u.k.Pos.RefPosition[X], 42000);
  EXPECT_EQ(u.k.Pos.IstPosition[X], 42000);
}

TEST(Referenzfahrt, Schalter_nicht_gefunden_oder_nicht_frei) {
  // The switch lies beyond five safety distances (10 mm): not found, Y and X are not tried.
  Referenzumgebung u(1);
  u.Maschine().Endschalter[Z] = Achsschalter{std::numeric_limits<long>::min(), 1500};
  Referenzfahrt(u.k, u.b);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
  ASSERT_EQ(u.ob.Meldungen.size(), 2u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Referenz Schalter der Achse 3 wurde nicht angefahren ");
  EXPECT_EQ(u.ob.Meldungen[1].Text, "Notaus oder Endschalter wurde gedrückt \rX:0 Y:0 Z:0 W:0NOT AUS:1\r1 = Gesesetzt");
  EXPECT_EQ(u.Maschine().Position[X], 0);

  // A switch wider than the safety distance is not released by the back-off.
  Referenzumgebung v(1);
  v.Maschine().Endschalter[Z] = Achsschalter{std::numeric_limits<long>::min(), -1000};
  Referenzfahrt(v.k, v.b);
  EXPECT_TRUE(v.k.Stopp.Abbruch);
  ASSERT_FALSE(v.ob.Meldungen.empty());
  EXPECT_EQ(v.ob.Meldungen[0].Text, "Referenz Schalter der Achse 3 wurde nicht frei gefahren");
}

TEST(Referenzfahrt, Nur_NOT_AUS_Kette_zaehlt_ohne_Freifahren) {
  Referenzumgebung u(-1);
  Referenzfahrt(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  // Z stops where the chain opens; the two moves that follow stop at their first check, one
  // step on each (the step/direction driver checks after the step). The chain stays open on
  // the Z switch, so Y and X stop at once the same way.
  EXPECT_EQ(u.Maschine().Position[Z], 302);
  EXPECT_EQ(u.Maschine().Position[Y], -3);
  EXPECT_EQ(u.Maschine().Position[X], -3);
  EXPECT_EQ(u.k.Pos.RefPosition, (std::array<long, 3>{0, 0, 0}));
}

TEST(Werkzeug_Nullen, Auf_dem_W_Schalter) {
  Referenzumgebung u(1);
  u.Maschine().Werkzeugschalter = Achsschalter{-800};
  u.b.W_Hoehe = 50;
  Werkzeug_Nullen(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_EQ(u.Maschine().Position[Z], -799 + 200);
  EXPECT_EQ(u.k.Pos.IstPosition[Z], 200 - 50);

  // Fixed switch place: up to the reference height, over the switch, down by its offset.
  Referenzumgebung v(1);
  v.k.Einst.Werkzeugschalter_Fest = 1;
  v.k.Einst.Werkzeugschalter = {300, -200, 400};
  v.k.Pos.RefPosition = {1000, 1000, -100};
  v.Maschine().Endschalter = {};
  v.Maschine().Werkzeugschalter = Achsschalter{-600};
  Werkzeug_Nullen(v.k, v.b);
  EXPECT_FALSE(v.k.Stopp.Abbruch);
  EXPECT_EQ(v.Maschine().Position[X], -700);
  EXPECT_EQ(v.Maschine().Position[Y], -1200);
  EXPECT_EQ(v.Maschine().Position[Z], -599 + 200);

  Referenzumgebung w(1);
  Werkzeug_Nullen(w.k, w.b);
  EXPECT_TRUE(w.k.Stopp.Abbruch);
  ASSERT_EQ(w.ob.Meldungen.size(), 2u);
  EXPECT_EQ(w.ob.Meldungen[1].Text.rfind("Notaus oder Endschalter gedrückt \r", 0), 0u);
}

}  // namespace
}  // namespace nczam

namespace nczam {
namespace {

TEST(Endschalter_Definition, Anlernen_Negieren_und_Lesen) {
  test::Bewegungsumgebung u;
  Simulierte_Maschine& m = u.Maschine();
  const auto vorgabe = u.k.Einst.Schalterpegel;
  // All inputs idle: the defaults already read as not set.
  Endschalter_Definieren(u.k, u.b);
  EXPECT_EQ(u.k.Einst.Schalterpegel, vorgabe);
  EXPECT_EQ(Schalter_Lesen(u.k, u.b), (std::array<int, 5>{0, 0, 0, 0, 0}));
  // Whatever the wiring: the X switch held and the emergency stop pressed while teaching
  // count as not set afterwards, and the opposite levels as set.
  m.Endschalter[X] = Achsschalter{0};
  m.NOT_AUS_Gedrueckt = true;
  EXPECT_EQ(Schalter_Lesen(u.k, u.b), (std::array<int, 5>{1, 0, 0, 0, 1}));
  EXPECT_TRUE(u.k.Stopp.Abbruch);
  Endschalter_Definieren(u.k, u.b);
  EXPECT_EQ(Schalter_Lesen(u.k, u.b), (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  m.Endschalter[X].reset();
  m.NOT_AUS_Gedrueckt = false;
  EXPECT_EQ(Schalter_Lesen(u.k, u.b), (std::array<int, 5>{1, 0, 0, 0, 1}));

  // Negating twice restores the table; each button swaps only its switches.
  const auto vorher = u.k.Einst.Schalterpegel;
  NOT_AUS_Negieren(u.k);
  EXPECT_EQ(Schalter_Lesen(u.k, u.b), (std::array<int, 5>{1, 0, 0, 0, 0}));
  NOT_AUS_Negieren(u.k);
  EXPECT_EQ(u.k.Einst.Schalterpegel, vorher);
  Endschalter_Negieren(u.k);
  W_Schalter_Negieren(u.k);
  EXPECT_EQ(Schalter_Lesen(u.k, u.b), (std::array<int, 5>{0, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace nczam

namespace nczam {
namespace {

TEST(Referenzfahrt, Simulierte_Schalter_aus_den_Einstellungen) {
  // Standing 30 mm in X, 20 mm in Y from the reference zero and 10 mm below it in Z.
  test::Bewegungsumgebung u;
  u.k.Einst.Endschalterabfrage = 1;
  u.k.Einst.SpielSteps = {0, 0, 0};
  u.k.Pos.RefPosition = {3000, 2000, -1000};
  Simulierte_Schalter_Einrichten(u.k, u.b);
  Referenzfahrt(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  // Each axis backed off 2 mm from its switch at the old reference zero.
  EXPECT_EQ(u.Maschine().Position[X], -3000 + 1 + 200);
  EXPECT_EQ(u.Maschine().Position[Y], -2000 + 1 + 200);
  EXPECT_EQ(u.Maschine().Position[Z], 1000 - 1 - 200);
  // The tool-length switch at the bottom of the 100 mm Z work area, found from 50 mm down
  // (the approach goes down as far again).
  u.k.Pos.Richtung[Z] = -1;
  Z_Fahren(u.k, u.b, 5000);
  Werkzeug_Nullen(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_EQ(u.Maschine().Position[Z], 1000 - 10000 + 1 + 200);
  // Switches already there stay.
  test::Bewegungsumgebung v;
  v.Maschine().Endschalter[X] = Achsschalter{-7};
  Simulierte_Schalter_Einrichten(v.k, v.b);
  EXPECT_EQ(v.Maschine().Endschalter[X]->Unten, -7);
  EXPECT_FALSE(v.Maschine().Endschalter[Y]);
}

}  // namespace
}  // namespace nczam
