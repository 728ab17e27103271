// The backlash record under a stop; step timing under window-event rounds; read-outs during long
// moves. Every stop path on every output type is one table in tests/milling/Fraesen_Stopp_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Bewegungsumgebung.h"
#include "core/Zahlentext.h"
#include "motion/Ausgabe.h"
#include "motion/Fahren.h"

namespace nczam {
namespace {

using test::Bewegungsumgebung;

TEST(Stopp, Spielausgleich_unter_gesetztem_Abbruch_bewegt_nichts_und_merkt_nichts) {
  Bewegungsumgebung u(0);
  u.k.Einst.SpielSteps = {20, 20, 20};
  u.k.Pos.LetzteRichtung = {1, 1, 1};
  u.k.Stopp.Stoppen(Stoppgrund::Endschalter_X);
  u.Richtung(-1, -1, 1);
  Spiel_Ausgleichen(u.k, u.b);
  EXPECT_EQ(u.Maschine().Schrittpulse(), 0);
  EXPECT_EQ(u.k.Pos.LetzteRichtung, (std::array<int, 3>{1, 1, 1}));
  // Cleared, the same take-up is driven in full and recorded.
  u.k.Stopp.Zuruecksetzen();
  Spiel_Ausgleichen(u.k, u.b);
  EXPECT_EQ(u.Maschine().Schrittpulse(), 40);
  EXPECT_EQ(u.k.Pos.LetzteRichtung, (std::array<int, 3>{-1, -1, 1}));
  EXPECT_EQ(u.k.Pos.IstPosition, (std::array<double, 3>{0, 0, 0}));
}

// Window events that take their time: each round moves the simulated clock on.
struct Ereignisrunden {
  explicit Ereignisrunden(Bewegungsumgebung& u, std::uint64_t dauer_ns) {
    auto* uhr = static_cast<Simulierte_Uhr*>(u.b.Takt.get());
    u.ob.Bei_Ereignissen = [uhr, dauer_ns, this] {
      ++Runden;
      uhr->Vorstellen(dauer_ns);
    };
  }
  int Runden = 0;
};

TEST(Schrittzeit, Ereignisrunden_lassen_keinen_Puls_zusammenfallen_und_nichts_wird_aufgeholt) {
  struct Fall {
    int form;
    double frequenz;  // steps/s at full speed
    std::uint64_t runde_ns;
  };
  const Fall faelle[] = {
      {0, 833, 800'000}, {0, 20000, 1'000'000}, {1, 833, 800'000}, {6, 5000, 1'000'000},
      {2, 5000, 1'000'000}, {3, 2000, 1'000'000},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.form);
    SCOPED_TRACE(f.frequenz);
    const auto fahren = [&](bool ereignisse, int* runden) {
      Bewegungsumgebung u(f.form);
      u.b.Zielfrequenz = {f.frequenz, f.frequenz, f.frequenz};
      u.b.Startfrequenz = {f.frequenz - 1, f.frequenz - 1, f.frequenz - 1};
      u.b.Rampenindex = u.k.Einst.Rampenlaenge;
      u.b.Bremsen = false;
      auto& m = u.Maschine();
      // The drivers take no pulse shorter than 95 % of half a step.
      if (f.form == 0) m.Mindestpuls_ms = 0.95 * 500.0 / f.frequenz;
      Ereignisrunden r(u, ereignisse ? f.runde_ns : 0);
      u.Richtung(1, 1, 1);
      Strecke_Fahren(u.k, u.b, 3000, 0, 0);
      EXPECT_FALSE(u.k.Stopp.Abbruch);
      EXPECT_EQ(m.Position[X], 3000);
      EXPECT_EQ(m.Verlorene_Schritte[X], 0);
      EXPECT_EQ(u.k.Pos.IstPosition[X], 3000);
      if (runden) *runden = r.Runden;
      return m.Schritte;
    };
    int runden = 0;
    const auto ruhig = fahren(false, nullptr);
    const auto gestoert = fahren(true, &runden);
    ASSERT_EQ(gestoert.size(), ruhig.size());
    // Every step at least as far from the one before as without the events (to the rounding
    // of deadlines to whole nanoseconds).
    for (size_t i = 1; i < gestoert.size(); ++i) {
      const auto abstand = [](const std::vector<Schrittaufzeichnung>& s, size_t j) {
        return static_cast<double>(s[j].Zeit - s[j - 1].Zeit);
      };
      ASSERT_GE(abstand(gestoert, i), abstand(ruhig, i) - 10) << i;  // ns rounding
    }
    // Rounds about every 10 ms of the (now longer) move.
    const double dauer_ms = static_cast<double>(gestoert.back().Zeit - gestoert.front().Zeit) / 1e6;
    EXPECT_GE(runden, static_cast<int>(dauer_ms / 11));
    EXPECT_LE(runden, static_cast<int>(dauer_ms / 10) + 2);
  }
}

TEST(Schrittzeit, Positionen_waehrend_langer_Fahrten_hoechstens_alle_100_ms) {
  Bewegungsumgebung u(0);
  u.b.Zielfrequenz = {1000, 1000, 1000};
  u.b.Startfrequenz = {999, 999, 999};
  u.b.Rampenindex = u.k.Einst.Rampenlaenge;
  u.b.Bremsen = false;
  u.Richtung(1, 1, 1);
  std::vector<double> x;  // the X read-out at each showing, mm
  Strecke_Fahren(u.k, u.b, 2000, 0, 0);  // 2 s
  for (const auto& t : u.anzeige.Positionen) x.push_back(Zahlwert(t.Ist[X]));
  // About 20 during the move, one after it.
  ASSERT_GE(x.size(), 19u);
  EXPECT_LE(x.size(), 22u);
  for (size_t i = 1; i + 1 < x.size(); ++i) {
    EXPECT_GE(x[i] - x[i - 1], 0.99 * 100 * 0.01 - 1e-9) << i;  // 100 steps of 10 µm at least
  }
  EXPECT_DOUBLE_EQ(x.back(), 20);
}

}  // namespace
}  // namespace nczam
