// Stopwatch, feeds to step frequencies, path factor, braking point and the ramp.
#include <gtest/gtest.h>

#include <vector>

#include "Bewegungsumgebung.h"
#include "motion/Ausgabe.h"
#include "motion/Geschwindigkeiten.h"

namespace nczam {
namespace {

using test::Bewegungsumgebung;

// On the simulated clock the calibration is 0 and Warten_Bis advances Letzte_Zeit to the deadline,
// never short of it; a deadline already behind it leaves Letzte_Zeit as it was.
TEST(Stoppuhr, Warten_Bis_auf_der_simulierten_Uhr_kommt_genau_an_und_merkt_die_Zeit) {
  Bewegungsumgebung u;
  u.b.Timer.Calibrieren();
  EXPECT_EQ(u.b.Timer.Kalibrierung(), 0);
  u.b.Timer.Start();
  u.b.Letzte_Zeit = 0;
  Warten_Bis(u.b, 0.11);
  EXPECT_NEAR(u.b.Letzte_Zeit, 0.11, 1e-6);
  EXPECT_GE(u.b.Letzte_Zeit, 0.11);
  // A deadline already passed does not wait.
  const double vorher = u.b.Letzte_Zeit;
  Warten_Bis(u.b, 0.05);
  EXPECT_EQ(u.b.Letzte_Zeit, vorher);
  Warten_Bis(u.b, 2.5);
  EXPECT_NEAR(u.b.Letzte_Zeit, 2.5, 1e-6);
}

// Each reading costs 7 counts, so calibration measures 7; the Start and Halt readings are also 7
// apart, and subtracting the calibration leaves a run time of 0.
TEST(Stoppuhr, Die_Kalibrierung_geht_von_jeder_Laufzeit_ab) {
  // A clock that moves on by 7 counts at every reading.
  struct Zaehluhr : Uhr {
    std::uint64_t t = 0;
    std::uint64_t Zaehler() override { return t += 7; }
    std::uint64_t Frequenz() const override { return 1000; }  // counts of 1 ms
  } uhr;
  xTimer x;
  x.Class_Initialize(uhr);
  x.Calibrieren();
  EXPECT_DOUBLE_EQ(x.Kalibrierung(), 7.0);
  x.Start();
  x.Halt();
  EXPECT_DOUBLE_EQ(x.RunTime(), 0.0);
}

// The expected values give 5/3 steps per second per feed unit, cut to two decimals (1.666… → 1.66,
// 833.333… → 833.33), and a result below 1, such as 0.5 → 0.833, comes out as 1; none of these
// feeds adds a message.
TEST(Achsfrequenz, Vorschub_zu_Schritten_je_Sekunde) {
  struct Fall {
    double vorschub;
    double erwartet;
  };
  for (const Fall f : {Fall{300, 500}, Fall{1, 1.66}, Fall{0.5, 1}, Fall{500, 833.33}}) {
    Bewegungsumgebung u;
    EXPECT_DOUBLE_EQ(Achsfrequenz(u.k, X, f.vorschub), f.erwartet) << f.vorschub;
    EXPECT_TRUE(u.ob.Meldungen.empty());
  }
}

// A zero feed returns 0, adds one message per call and sets Abbruch; the Y call's message names
// both X and Y.
TEST(Achsfrequenz, Ohne_Vorschub_Meldung_und_Abbruch) {
  Bewegungsumgebung u;
  EXPECT_EQ(Achsfrequenz(u.k, Y, 0), 0);
  EXPECT_EQ(Achsfrequenz(u.k, Z, 0), 0);
  ASSERT_EQ(u.ob.Meldungen.size(), 2u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "X Y Vorschub fehlt");
  EXPECT_EQ(u.ob.Meldungen[1].Text, "Z Vorschub fehlt");
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_EQ(u.ob.Meldungen[0].Sym, Symbol::Information);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
}

// A zero spindle pitch gives 1 step per second rather than a division by zero.
TEST(Achsfrequenz, Achse_ohne_Steigung_laeuft_langsam_statt_unendlich_schnell) {
  Bewegungsumgebung u;
  u.k.Einst.Spindelsteigung[X] = 0;
  EXPECT_EQ(Achsfrequenz(u.k, X, 300), 1);
}

// Rapid traverse sets each start frequency to a tenth of its target and turns path correction off;
// a programmed feed turns it on.
TEST(Einstellungen, Eilgang_Vorschub_Referenz_und_Startfrequenzen) {
  Bewegungsumgebung u;
  Eilgang_Einstellen(u.k, u.b);
  EXPECT_DOUBLE_EQ(u.b.Zielfrequenz[X], 833.33);
  EXPECT_DOUBLE_EQ(u.b.Zielfrequenz[Z], 333.33);
  EXPECT_DOUBLE_EQ(u.b.Startfrequenz[X], 83.33);
  EXPECT_DOUBLE_EQ(u.b.Startfrequenz[Z], 33.33);
  EXPECT_FALSE(u.b.Bahnkorrektur);

  u.b.Vorschub_XY = 100;  // 166.66 steps/s, cut to whole steps
  u.b.Vorschub_Z = 50;
  Vorschub_Einstellen(u.k, u.b);
  EXPECT_EQ(u.b.Zielfrequenz[X], 166);
  EXPECT_EQ(u.b.Zielfrequenz[Z], 83);
  EXPECT_TRUE(u.b.Bahnkorrektur);

  // A minimum at or above the target: the start becomes target − 1, never below 1.
  u.k.Einst.Referenzgeschwindigkeit = 50;  // 83.33, as the minimum X/Y
  u.k.Einst.Grundgeschwindigkeit_Z = 100;
  Referenzgeschwindigkeit_Einstellen(u.k, u.b);
  EXPECT_NEAR(u.b.Startfrequenz[X], 82.33, 1e-9);
  EXPECT_NEAR(u.b.Startfrequenz[Z], 82.33, 1e-9);
  // A target of 1 with a start of 5 clamps the start to 1, not to target − 1 = 0.
  u.b.Zielfrequenz[X] = 1;
  u.b.Startfrequenz[X] = 5;
  Startfrequenz_Begrenzen(u.b);
  EXPECT_EQ(u.b.Startfrequenz[X], 1);
}

// A zero minimum X/Y speed makes the rapid setting fail with a message and Abbruch.
TEST(Einstellungen, Mindestgeschwindigkeit_0_laesst_jede_Einstellung_scheitern) {
  Bewegungsumgebung u;
  u.k.Einst.Grundgeschwindigkeit_XY = 0;
  Eilgang_Einstellen(u.k, u.b);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
  EXPECT_FALSE(u.ob.Meldungen.empty());
}

// Single-axis and zero-length moves give factor 1; 100/100 in X and Y gives 0.707, and 30/40 gives
// 0.799.
TEST(Bahnfaktor, Anteil_der_schnellsten_Achse) {
  struct Fall {
    long dx, dy, dz;
    double erwartet;
  };
  Bewegungsumgebung u;
  u.b.Bahnkorrektur = true;
  for (const Fall f : {Fall{100, 100, 0, 0.707}, Fall{30, 40, 0, 0.799}, Fall{0, 0, 500, 1}, Fall{0, 0, 0, 1},
                       Fall{500, 0, 0, 1}, Fall{0, 300, 300, 0.707}, Fall{100, 100, 141, 0.707 * 0.707}}) {
    EXPECT_DOUBLE_EQ(Bahnfaktor(u.b, f.dx, f.dy, f.dz), f.erwartet) << f.dx << " " << f.dy << " " << f.dz;
  }
  u.b.Bahnkorrektur = false;
  // With correction off the same 30/40 move gives 1.
  EXPECT_EQ(Bahnfaktor(u.b, 30, 40, 0), 1);
}

TEST(Rampe, Schrittzeit_bei_voller_Geschwindigkeit) {
  Bewegungsumgebung u;
  u.b.Frequenz = 500;
  u.b.Bahnfaktor = 1;
  EXPECT_DOUBLE_EQ(Schrittzeit(u.b), 2.0);
  u.b.Bahnfaktor = 0.5;
  EXPECT_DOUBLE_EQ(Schrittzeit(u.b), 4.0);
}

// The ramp as a driver runs it: one step before the loop, then one per master step.
std::vector<int> indizes(Bewegungsumgebung& u, long n) {
  std::vector<int> i;
  u.b.Masterschritte = n;
  u.b.Schrittzaehler = 1;
  Bremsbeginn_Berechnen(u.k, u.b);
  Rampenschritt(u.k, u.b);
  for (long s = 1; s <= n; ++s) {
    u.b.Schrittzaehler = s;
    Rampenschritt(u.k, u.b);
    i.push_back(u.b.Rampenindex);
  }
  return i;
}

// With a length of 90 and 1000 steps, braking starts at 1000 − 90 = 910.
TEST(Rampe, Tausend_Schritte_mit_L_90_beschleunigen_fahren_bremsen) {
  Bewegungsumgebung u;
  u.Tabelle_Neu(Rampe_Linear, 90);
  u.b.Master_Startfrequenz = 100;
  u.b.Master_Zielfrequenz = 1000;
  u.b.Bremsen = true;
  u.b.Rampenindex = 0;
  const auto i = indizes(u, 1000);
  EXPECT_EQ(u.b.Bremsbeginn, 910);
  // Index after step s (1-based): climbs to 90, holds, runs back down in the last 90 steps.
  EXPECT_EQ(i[0], 3);
  EXPECT_EQ(i[86], 89);   // step 87
  EXPECT_EQ(i[87], 90);   // step 88: the top (one more step, clamped by the next ramp step)
  EXPECT_EQ(i[909], 90);  // step 910: still at speed
  EXPECT_EQ(i[910], 89);  // step 911: braking
  EXPECT_EQ(i[999], 0);
  for (size_t s = 89; s < 910; ++s) ASSERT_EQ(i[s], 90) << s + 1;
  for (size_t s = 910; s < 1000; ++s) ASSERT_EQ(i[s], static_cast<int>(999 - s)) << s + 1;
  // After the last braked step the frequency is start + (target − start) × entry 1 = 100 + 900 ×
  // entry 1, not the start frequency.
  EXPECT_DOUBLE_EQ(u.b.Frequenz, 100 + 900 * u.k.Einst.Rampentabelle[1]);
}

TEST(Rampe, Kurze_Bewegung_bremst_ab_der_Mitte_und_ohne_Bremsen_endet_sie_schnell) {
  Bewegungsumgebung u;
  u.Tabelle_Neu(Rampe_COS2, 90);
  u.b.Bremsen = true;
  u.b.Rampenindex = 10;
  u.b.Masterschritte = 100;
  Bremsbeginn_Berechnen(u.k, u.b);
  EXPECT_EQ(u.b.Bremsbeginn, 40);  // 100 − 10 − 50
  u.b.Rampenindex = 0;
  u.b.Masterschritte = 5;
  Bremsbeginn_Berechnen(u.k, u.b);
  EXPECT_EQ(u.b.Bremsbeginn, 3);  // 5 − 0 − 2 (2.5 to even)
  u.b.Masterschritte = 1;
  Bremsbeginn_Berechnen(u.k, u.b);
  EXPECT_EQ(u.b.Bremsbeginn, 1);

  // Without braking the index stays at the top, 90, so the move ends at the target frequency with
  // the ramp flag cleared.
  u.b.Bremsen = false;
  u.b.Rampenindex = 0;
  u.b.Master_Zielfrequenz = 800;
  u.b.Master_Startfrequenz = 80;
  const auto i = indizes(u, 200);
  EXPECT_EQ(i.back(), 90);
  EXPECT_EQ(u.b.Frequenz, 800);
  EXPECT_FALSE(u.b.Rampe_Aktiv);
}

// With a one-entry table the first step already reaches index 1 and the target frequency.
TEST(Rampe, Laenge_1_faehrt_sofort_mit_Zielfrequenz) {
  Bewegungsumgebung u;
  u.Tabelle_Neu(Rampe_COS2, 1);
  u.b.Master_Startfrequenz = 100;
  u.b.Master_Zielfrequenz = 1000;
  u.b.Bremsen = false;
  u.b.Rampenindex = 0;
  indizes(u, 3);
  EXPECT_EQ(u.b.Rampenindex, 1);
  EXPECT_EQ(u.b.Frequenz, 1000);
  // Braked steps use start + (target − start) × entry 1.
  u.b.Bremsen = true;
  u.b.Schrittzaehler = 5;
  u.b.Bremsbeginn = 1;
  Rampenschritt(u.k, u.b);
  EXPECT_DOUBLE_EQ(u.b.Frequenz, 100 + 900 * u.k.Einst.Rampentabelle[1]);
  EXPECT_TRUE(u.b.Rampe_Aktiv);
}

// With start and target both 0 the frequency is held at 0.001, so Schrittzeit never divides by
// zero.
TEST(Rampe, Frequenz_wird_nie_0) {
  Bewegungsumgebung u;
  u.b.Master_Startfrequenz = 0;
  u.b.Master_Zielfrequenz = 0;
  u.b.Schrittzaehler = 1;
  Rampenschritt(u.k, u.b);
  EXPECT_EQ(u.b.Frequenz, 0.001);
}

// A refused real-time request warns only once across three tries and leaves Echtzeit_An false; a
// granted request calls Echtzeit once, and switching back calls Normal once.
TEST(Prioritaet, Verweigerte_Echtzeit_warnt_einmal_und_die_Fahrt_geht_weiter) {
  struct Verweigert : Prozessprioritaet {
    int normal = 0;
    bool Echtzeit(std::string& grund) override {
      grund = "nicht erlaubt";
      return false;
    }
    void Normal() override { ++normal; }
  };
  struct Gewaehrt : Prozessprioritaet {
    int an = 0, normal = 0;
    bool Echtzeit(std::string&) override { return ++an, true; }
    void Normal() override { ++normal; }
  };
  Bewegungsumgebung u;
  u.b.Prioritaet = std::make_unique<Verweigert>();
  for (int i = 0; i < 3; ++i) {
    Prioritaet_Setzen(u.k, u.b, true);
    Prioritaet_Setzen(u.k, u.b, false);
  }
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_NE(u.ob.Meldungen[0].Text.find("nicht erlaubt"), std::string::npos);
  EXPECT_FALSE(u.b.Echtzeit_An);

  auto* g = new Gewaehrt;
  u.b.Prioritaet.reset(g);
  Prioritaet_Setzen(u.k, u.b, true);
  EXPECT_TRUE(u.b.Echtzeit_An);
  Prioritaet_Setzen(u.k, u.b, false);
  EXPECT_EQ(g->an, 1);
  EXPECT_EQ(g->normal, 1);
  EXPECT_FALSE(u.b.Echtzeit_An);
}

}  // namespace
}  // namespace nczam
