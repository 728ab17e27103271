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

TEST(Referenzfahrt, Nur_NOT_AUS_jede_Achse_faehrt_die_Kette_wieder_zu) {
  Referenzumgebung u(-1);
  Referenzfahrt(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  // Each axis stops where the chain opens, backs off until it closes and one safety distance
  // on, so the next axis starts with the chain closed: the same places as with three switches.
  EXPECT_EQ(u.Maschine().Position[Z], 299 - 200);
  EXPECT_EQ(u.Maschine().Position[Y], -499 + 200);
  EXPECT_EQ(u.Maschine().Position[X], -499 + 200);
  EXPECT_EQ(u.k.Pos.RefPosition, (std::array<long, 3>{0, 0, 0}));
  EXPECT_EQ(u.Maschine().PortIn(889) & 128, 0);
}

TEST(Referenzfahrt, Offene_Kette_vor_einer_Achse_beendet_die_Lauf_mit_Meldung) {
  // The emergency stop pressed (or the chain held open elsewhere): nothing moves, no
  // reference position is set.
  Referenzumgebung u(-1);
  u.k.Pos.RefPosition = {10, 20, -30};
  u.Maschine().NOT_AUS_Gedrueckt = true;
  Referenzfahrt(u.k, u.b);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
  EXPECT_EQ(u.k.Stopp.Grund, Stoppgrund::Not_Aus);
  ASSERT_FALSE(u.ob.Meldungen.empty());
  EXPECT_EQ(u.ob.Meldungen[0].Text.rfind("Die NOT-AUS-Kette ist offen: die Referenzfahrt der Achse Z", 0), 0u);
  EXPECT_EQ(u.Maschine().Schrittpulse(), 0);
  EXPECT_EQ(u.k.Pos.RefPosition, (std::array<long, 3>{10, 20, -30}));

}

TEST(Referenzfahrt, Gestoppt_oder_am_falschen_Schalter_nur_die_fertigen_Achsen_bekommen_ihre_Referenz) {
  struct Fall {
    Simulationsereignis ereignis;
    long schritt;  // pulses: Z needs 300 + 1 + 200
    Stoppgrund grund;
    const char* meldung;
  };
  const Fall faelle[] = {
      {Simulationsereignis::Not_Aus, 600, Stoppgrund::Not_Aus, "Notaus oder Endschalter wurde gedrückt "},
      {Simulationsereignis::Stopp, 600, Stoppgrund::Stopp, "Die Referenzfahrt wurde gestoppt."},
      {Simulationsereignis::Endschalter_X, 600, Stoppgrund::Endschalter_X,
       "Die Referenzfahrt der Achse Y hielt am Schalter X statt an ihrem eigenen."},
      // With the step that reaches Z's switch, and during Z's back-off: Z is not done either.
      {Simulationsereignis::Stopp, 300, Stoppgrund::Stopp, "Die Referenzfahrt wurde gestoppt."},
      {Simulationsereignis::Stopp, 301, Stoppgrund::Stopp, "Die Referenzfahrt wurde gestoppt."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.schritt);
    SCOPED_TRACE(static_cast<int>(f.grund));
    Referenzumgebung u(1);
    u.k.Pos.RefPosition = {10, 20, -30};
    auto& m = u.Maschine();
    m.Bei_Ereignis = [&](Simulationsereignis) { u.k.Stopp.Stopp_Anforderung = true; };
    m.Ereignis_Planen(f.ereignis, f.schritt);
    const long y_abstand = u.k.Pos.RefPosition[Y] - m.Position[Y];
    Referenzfahrt(u.k, u.b);
    EXPECT_TRUE(u.k.Stopp.Abbruch);
    EXPECT_EQ(u.k.Stopp.Grund, f.grund);
    ASSERT_FALSE(u.ob.Meldungen.empty());
    EXPECT_EQ(u.ob.Meldungen[0].Text.rfind(f.meldung, 0), 0u) << u.ob.Meldungen[0].Text;
    // Counting went on for the stopped axis; no reference was set for it.
    EXPECT_EQ(u.k.Pos.RefPosition[Y] - m.Position[Y], y_abstand);
    EXPECT_EQ(u.k.Pos.RefPosition[X], 10);
    if (f.schritt > 500) {
      EXPECT_EQ(u.k.Pos.RefPosition[Z], 0);
      EXPECT_EQ(m.Position[Z], 99);
    } else {
      EXPECT_EQ(u.k.Pos.RefPosition[Z], -30 + m.Position[Z]);
    }
  }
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
  // Each axis backed off its switch and ended on the reference zero the machine was made at:
  // the switches sit one safety distance (and a step) beyond it.
  EXPECT_EQ(u.Maschine().Position[X], -3000);
  EXPECT_EQ(u.Maschine().Position[Y], -2000);
  EXPECT_EQ(u.Maschine().Position[Z], 1000);
  EXPECT_EQ(u.k.Pos.RefPosition, (std::array<long, 3>{0, 0, 0}));
  // A second run finds the same places; the machine never stood inside a switch.
  Referenzfahrt(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_EQ(u.Maschine().Position[Z], 1000);
  EXPECT_EQ(u.Maschine().Verlorene_Schritte, (std::array<long, 4>{0, 0, 0, 0}));
  // The tool-length switch at the bottom of the 100 mm Z work area, found from 50 mm down
  // (the approach goes down as far again).
  u.k.Pos.Richtung[Z] = -1;
  Spiel_Ausgleichen(u.k, u.b);
  Z_Fahren(u.k, u.b, 5000);
  Werkzeug_Nullen(u.k, u.b);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_EQ(u.Maschine().Position[Z], 1000 - 10000 + 1 + 200);
  // With only the chain wired (the default), from a fresh start as well: Z never referenced
  // stands the tool-change height and the safety distance (and a step) below its top.
  test::Bewegungsumgebung k;
  k.k.Einst.SpielSteps = {0, 0, 0};
  Simulierte_Schalter_Einrichten(k.k, k.b);
  EXPECT_EQ(k.Maschine().PortIn(889) & 128, 0);
  Referenzfahrt(k.k, k.b);
  EXPECT_FALSE(k.k.Stopp.Abbruch);
  EXPECT_TRUE(k.ob.Meldungen.empty());
  EXPECT_EQ(k.Maschine().Position, (std::array<long, 4>{0, 0, 500 + 200 + 1, 0}));
  EXPECT_EQ(k.k.Pos.Referenziert, (std::array<bool, 3>{true, true, true}));
  // Switches already there stay.
  test::Bewegungsumgebung v;
  v.Maschine().Endschalter[X] = Achsschalter{-7};
  Simulierte_Schalter_Einrichten(v.k, v.b);
  EXPECT_EQ(v.Maschine().Endschalter[X]->Unten, -7);
  EXPECT_FALSE(v.Maschine().Endschalter[Y]);
}

}  // namespace
}  // namespace nczam
