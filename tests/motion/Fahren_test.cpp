// Moves: step distribution, master axis, backlash, dry run, stops, and whole moves on the simulated machine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Bewegungsumgebung.h"
#include "motion/Ausgabe.h"
#include "motion/Fahren.h"

namespace nczam {
namespace {

using test::Bewegungsumgebung;

// The master steps at which each axis steps, from the prepared record of a dry run.
std::array<std::vector<long>, 3> verteilung(Bewegungsumgebung& u, long dx, long dy, long dz) {
  u.k.Pos.Ausgabe_Aktiv = false;
  Strecke_Einrichten(u.k, u.b, dx, dy, dz);
  std::array<std::vector<long>, 3> schritte;
  for (long n = 1; n <= u.b.Masterschritte; ++n) {
    u.b.Schrittzaehler = n;
    const auto achsen = Schrittachsen(u.k, u.b);
    for (const Achse a : {X, Y, Z})
      if (achsen[a]) schritte[a].push_back(n);
  }
  return schritte;
}

TEST(Schrittverteilung, Leitachse_Verhaeltnis_Schwelle) {
  Bewegungsumgebung u;
  auto s = verteilung(u, 100, 25, 0);
  EXPECT_EQ(u.b.Masterschritte, 100);
  EXPECT_EQ(u.b.Verhaeltnis, (std::array<double, 3>{1, 4, 0}));
  ASSERT_EQ(s[Y].size(), 25u);
  for (size_t i = 0; i < 25; ++i) EXPECT_EQ(s[Y][i], static_cast<long>(2 + 4 * i));
  EXPECT_TRUE(s[Z].empty());
  EXPECT_EQ(s[X].size(), 100u);

  // dx = 3, dy = 2: threshold 0.75 raised to 1.
  Bewegungsumgebung u2;
  s = verteilung(u2, 3, 2, 0);
  EXPECT_EQ(u2.b.Verhaeltnis[Y], 1.5);
  EXPECT_EQ(s[Y], (std::vector<long>{1, 2}));

  // All equal: X leads, Y and Z step with it at every master step.
  Bewegungsumgebung u3;
  s = verteilung(u3, 7, 7, 7);
  EXPECT_EQ(s[X], s[Y]);
  EXPECT_EQ(s[X], s[Z]);

  // Only Z: Z leads, factor 1 even with path correction.
  Bewegungsumgebung u4;
  u4.b.Bahnkorrektur = true;
  s = verteilung(u4, 0, 0, 500);
  EXPECT_EQ(u4.b.Masterschritte, 500);
  EXPECT_EQ(s[Z].size(), 500u);
  EXPECT_EQ(u4.b.Bahnfaktor, 1);
  EXPECT_EQ(u4.b.Master_Zielfrequenz, u4.b.Zielfrequenz[Z]);

  // Ties between Y and Z go to Y.
  Bewegungsumgebung u5;
  s = verteilung(u5, 1, 9, 9);
  EXPECT_EQ(u5.b.Verhaeltnis[Y], 1);
  EXPECT_EQ(u5.b.Verhaeltnis[X], 9);
}

TEST(Schrittverteilung, Jede_Achse_macht_genau_ihre_Schritte) {
  Bewegungsumgebung u;
  for (const auto& d : {std::array<long, 3>{1000, 999, 1}, {17, 16, 15}, {1, 1000, 3}, {12345, 6789, 2}}) {
    const auto s = verteilung(u, d[0], d[1], d[2]);
    for (const Achse a : {X, Y, Z}) EXPECT_EQ(static_cast<long>(s[a].size()), d[a]) << d[0] << " " << d[1] << " " << d[2];
  }
}

TEST(Trockenlauf, Fuellt_den_Datensatz_und_faehrt_nichts) {
  Bewegungsumgebung u;
  auto& port = u.Aufzeichnung();
  u.k.Pos.Ausgabe_Aktiv = false;
  u.Richtung(-1, 1, 1);
  u.k.Einst.SpielSteps = {5, 0, 0};
  Spiel_Ausgleichen(u.k, u.b);
  Strecke_Fahren(u.k, u.b, 100, 25, 0);
  EXPECT_EQ(u.b.Masterschritte, 100);
  EXPECT_EQ(u.b.Schwelle[Y], 2);
  EXPECT_EQ(u.b.Richtungsbyte, 20);
  EXPECT_TRUE(port.Spur.empty());
  EXPECT_EQ(u.k.Pos.IstPosition, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(u.k.Pos.LetzteRichtung, (std::array<int, 3>{-1, 1, 1}));
  EXPECT_TRUE(u.anzeige.Positionen.empty());
}

TEST(Spiel, Umkehr_faehrt_das_Spiel_ohne_es_zu_zaehlen) {
  Bewegungsumgebung u;
  u.k.Einst.SpielSteps = {5, 0, 0};
  auto& m = u.Maschine();
  // The first move of an axis takes up backlash whatever its direction.
  u.Richtung(1, 1, 1);
  Spiel_Ausgleichen(u.k, u.b);
  EXPECT_EQ(m.Position[X], 5);
  Strecke_Fahren(u.k, u.b, 10, 0, 0);
  EXPECT_EQ(m.Position[X], 15);
  // Same direction: nothing to take up.
  Spiel_Ausgleichen(u.k, u.b);
  EXPECT_EQ(m.Position[X], 15);
  // Reversing X: five extra steps; IstPosition changes only by the move's own steps.
  u.b.Rampenindex = 60;
  u.Richtung(-1, 1, 1);
  Spiel_Ausgleichen(u.k, u.b);
  EXPECT_EQ(u.b.Rampenindex, 0);
  EXPECT_EQ(m.Position[X], 10);
  EXPECT_EQ(u.k.Pos.IstPosition[X], 10);
  EXPECT_EQ(u.k.Pos.RefPosition[X], 10);
  Strecke_Fahren(u.k, u.b, 4, 0, 0);
  EXPECT_EQ(m.Position[X], 6);
  EXPECT_EQ(u.k.Pos.IstPosition[X], 6);
  EXPECT_EQ(u.k.Pos.LetzteRichtung[X], -1);
  EXPECT_FALSE(u.anzeige.Positionen.empty());
}

TEST(NC_Pilot, Bewegung_geht_an_die_Steuerung_ohne_Port_und_ohne_Spiel) {
  Bewegungsumgebung u(4);
  auto& port = u.Aufzeichnung();
  std::array<long, 3> gesendet{};
  u.b.NC_Pilot_Fahren = [&](long dx, long dy, long dz) { gesendet = {dx, dy, dz}; };
  u.Richtung(-1, 1, -1);
  Spiel_Ausgleichen(u.k, u.b);
  Strecke_Fahren(u.k, u.b, 3, 4, 5);
  EXPECT_EQ(gesendet, (std::array<long, 3>{3, 4, 5}));
  EXPECT_TRUE(port.Spur.empty());
  EXPECT_EQ(u.k.Pos.LetzteRichtung, (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(u.anzeige.Positionen.empty());
}

TEST(GCode, Bewegung_geht_an_die_GCode_Ausgabe_ohne_Port) {
  Bewegungsumgebung u(7);
  auto& port = u.Aufzeichnung();
  std::array<long, 3> gesendet{};
  u.b.GCode_Fahren = [&](long dx, long dy, long dz) { gesendet = {dx, dy, dz}; };
  Strecke_Fahren(u.k, u.b, 7, 0, 2);
  EXPECT_EQ(gesendet, (std::array<long, 3>{7, 0, 2}));
  EXPECT_TRUE(port.Spur.empty());
  EXPECT_FALSE(u.anzeige.Positionen.empty());
}

TEST(Abbruch, Bewegung_bei_gesetztem_Abbruch_zeigt_nur_die_Taskleiste) {
  Bewegungsumgebung u;
  auto& port = u.Aufzeichnung();
  u.k.Stopp.Abbruch = true;
  Strecke_Fahren(u.k, u.b, 10, 0, 0);
  Z_Fahren(u.k, u.b, 10);
  EXPECT_EQ(u.ob.Taskleiste_gezeigt, 2);
  EXPECT_TRUE(port.Spur.empty());
  EXPECT_EQ(u.b.Masterschritte, 0);
}

// The axes' positions at every recorded step stay within one step of the straight line.
void pruefe_gerade(const Simulierte_Maschine& m, std::array<long, 3> d) {
  const long n = std::max({d[0], d[1], d[2]});
  std::array<long, 3> pos{};
  for (const auto& s : m.Schritte) {
    if (s.K == Kanal_U) continue;
    pos[s.K] += s.Richtung;
    const size_t master = d[0] == n ? 0 : (d[1] == n ? 1 : 2);
    const double anteil = static_cast<double>(std::labs(pos[master])) / static_cast<double>(n);
    for (size_t a = 0; a < 3; ++a)
      ASSERT_LE(std::fabs(static_cast<double>(std::labs(pos[a])) - anteil * static_cast<double>(d[a])), 1.0)
          << "Achse " << a << " bei Leitschritt " << pos[master];
  }
}

TEST(Simulierte_Maschine, Jede_Ausgabeform_faehrt_an_das_Ziel_auf_der_Geraden) {
  for (const int form : {0, 1, 2, 3, 6}) {
    SCOPED_TRACE(form);
    Bewegungsumgebung u(form);
    u.k.Einst.U_gleich_X = 1;
    u.k.Einst.Drehrichtung = {1, -1, 1};
    auto& m = u.Maschine();
    const std::array<long, 3> d{300, 117, 41};
    u.Richtung(1, -1, -1);
    Strecke_Fahren(u.k, u.b, d[0], d[1], d[2]);
    EXPECT_EQ(m.Position[X], 300);
    EXPECT_EQ(m.Position[Y], -117);
    EXPECT_EQ(m.Position[Z], -41);
    EXPECT_EQ(m.Verlorene_Schritte, (std::array<long, 4>{}));
    EXPECT_EQ(u.k.Pos.IstPosition, (std::array<double, 3>{300, -117, -41}));
    if (form == 0) {
      EXPECT_EQ(m.Position[Kanal_U], 300);
    }
    pruefe_gerade(m, d);
    // Back again, the other way round.
    u.Richtung(-1, 1, 1);
    Strecke_Fahren(u.k, u.b, d[0], d[1], d[2]);
    EXPECT_EQ(m.Position, (std::array<long, 4>{}));
    EXPECT_EQ(u.k.Pos.RefPosition, (std::array<long, 3>{0, 0, 0}));
    EXPECT_FALSE(u.k.Stopp.Abbruch);
    EXPECT_TRUE(u.ob.Meldungen.empty());
  }
}

TEST(Simulierte_Maschine, Schrittzeiten_folgen_der_Rampe) {
  Bewegungsumgebung u(0);
  u.Tabelle_Neu(Rampe_Linear, 10);
  u.b.Bremsen = true;
  auto& m = u.Maschine();
  u.Richtung(1, 1, 1);
  Strecke_Fahren(u.k, u.b, 100, 0, 0);
  ASSERT_EQ(m.Schritte.size(), 100u);
  const auto abstand = [&](size_t i) { return static_cast<double>(m.Schritte[i].Zeit - m.Schritte[i - 1].Zeit) / 1e6; };
  // Accelerating: each step faster than the last; at speed: 1/833.33 s; braking: slower again.
  EXPECT_GT(abstand(1), abstand(5));
  EXPECT_NEAR(abstand(50), 1000.0 / 833.33, 1e-3);
  EXPECT_GT(abstand(99), abstand(92));
}

TEST(Simulierte_Maschine, Endschalter_mitten_in_der_Fahrt_haelt_am_naechsten_Schritt) {
  for (const int form : {0, 1, 3}) {
    for (const int abfrage : {1, -1}) {
      SCOPED_TRACE(std::to_string(form) + " / " + std::to_string(abfrage));
      Bewegungsumgebung u(form);
      u.k.Einst.Endschalterabfrage = abfrage;
      auto& m = u.Maschine();
      m.Endschalter[X] = Achsschalter{-1000, 50};
      m.Endschalter_in_Kette = abfrage == -1;
      u.Richtung(1, 1, 1);
      Strecke_Fahren(u.k, u.b, 100, 10, 0);
      EXPECT_EQ(m.Position[X], 50);
      EXPECT_EQ(u.k.Pos.IstPosition[X], 50);
      EXPECT_TRUE(u.k.Stopp.Abbruch);
      EXPECT_EQ(u.anzeige.Lampen[0], 1);
      EXPECT_EQ(u.anzeige.Lampen[4], 1);
      EXPECT_EQ(u.b.Referenzschalter, abfrage == 1 ? 1 : 0);
      EXPECT_GE(u.ob.Taskleiste_gezeigt, 1);
      // The following moves of the command are skipped.
      Strecke_Fahren(u.k, u.b, 10, 0, 0);
      EXPECT_EQ(m.Position[X], 50);
    }
  }
}

TEST(Simulierte_Maschine, STOP_beendet_die_Fahrt_an_der_naechsten_Pruefung) {
  Bewegungsumgebung u(0);
  auto& m = u.Maschine();
  int runden = 0;
  long stand_bei_stopp = -1;
  u.ob.Bei_Ereignissen = [&] {
    if (++runden == 3) {
      u.k.Stopp.Stopp_Anforderung = true;
      stand_bei_stopp = m.Position[X];
    }
  };
  u.Richtung(1, 1, 1);
  u.b.Rampenindex = u.k.Einst.Rampenlaenge;  // at speed from the start
  Strecke_Fahren(u.k, u.b, 5000, 0, 0);
  EXPECT_EQ(runden, 3);
  EXPECT_EQ(m.Position[X], stand_bei_stopp);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
  EXPECT_FALSE(u.k.Stopp.Stopp_Anforderung);
  // Events ran about every 10 ms of machine time, not at every step (1.2 ms at speed).
  EXPECT_LT(runden * 5, stand_bei_stopp);
}


// A clock whose waits end a little late, as a busy-wait on a real machine does, and now and
// then very late (window events, a pre-empted process).
class Spaete_Uhr : public Simulierte_Uhr {
 public:
  std::uint64_t Warten_Bis_Zaehler(std::uint64_t ziel) override {
    ++wartezuege_;
    const std::uint64_t verspaetung = wartezuege_ == Grosse_Pause_bei ? 5'000'000 : Verspaetung_ns;
    Simulierte_Uhr::Warten_Bis_Zaehler(ziel);
    Vorstellen(verspaetung);
    return Zaehler();
  }
  std::uint64_t Verspaetung_ns = 300;
  long Grosse_Pause_bei = -1;

 private:
  long wartezuege_ = 0;
};

TEST(Simulierte_Maschine, Spaete_Flanken_verzoegern_die_folgenden_nie_ein_Aufholen) {
  // The step times of a 4000-step X move: on time, and with every wait 300 ns late and one
  // wait 5 ms late.
  const auto fahrt = [](int form, std::uint64_t verspaetung, long pause) {
    Bewegungsumgebung u(form);
    auto uhr = std::make_unique<Spaete_Uhr>();
    uhr->Verspaetung_ns = verspaetung;
    uhr->Grosse_Pause_bei = pause;
    Uhr_Setzen(u.b, std::move(uhr));
    u.b.Port.reset();
    auto& m = u.Maschine();
    u.Richtung(1, 1, 1);
    Strecke_Fahren(u.k, u.b, 4000, 0, 0);
    EXPECT_EQ(m.Schritte.size(), 4000u);
    std::vector<double> abstand;
    for (size_t i = 1; i < m.Schritte.size(); ++i)
      abstand.push_back(static_cast<double>(m.Schritte[i].Zeit - m.Schritte[i - 1].Zeit));
    return abstand;
  };
  for (const int form : {0, 1, 2, 3, 6}) {
    SCOPED_TRACE(form);
    const auto puenktlich = fahrt(form, 0, -1);
    const auto spaet = fahrt(form, 300, 2001);
    ASSERT_EQ(spaet.size(), puenktlich.size());
    // No step follows the one before it sooner than on time: lateness is never made up above
    // the set speed; the long pause delays one step and the rest follow at their own spacing.
    double mehr = 0;
    for (size_t i = 0; i < spaet.size(); ++i) {
      EXPECT_GE(spaet[i], puenktlich[i] - 2) << i;
      mehr += spaet[i] - puenktlich[i];
    }
    EXPECT_GT(mehr, 5'000'000.0);
  }
}

}  // namespace
}  // namespace nczam
