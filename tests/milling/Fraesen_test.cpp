// The milling run on the simulated machine: passes, braking, object range, tool change, messages, whole jobs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Fraesumgebung.h"
#include "core/Achsformeln.h"

namespace nczam {
namespace {

using test::Auftrag_Fuellen;
using test::Fraesobjekt;
using test::Fraespunkt;
using test::Fraesumgebung;

// A square of 5 mm from (1 mm, 1 mm), closed.
Fraesobjekt quadrat(double tiefe = 1000, double zustellung = 1000) {
  Fraesobjekt o;
  o.Punkte = {{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}, {1000, 6000, 180}, {1000, 1000, 270}};
  o.Tiefe = tiefe;
  o.Zustellung = zustellung;
  return o;
}

TEST(Durchgaenge, Tiefe_in_Zustellungen) {
  struct Fall {
    double tiefe, zustellung;
    std::vector<long> tiefen;  // steps of 10 µm
  };
  const std::vector<Fall> faelle = {
      // The pass at the full depth asks for one more at the same depth.
      {3000, 1000, {100, 200, 300, 300}},
      {2500, 1000, {100, 200, 250}},
      {800, 1000, {80}},
  };
  for (const Fall& c : faelle) {
    Fraesumgebung u;
    u.Fraesen({quadrat(c.tiefe, c.zustellung)});
    EXPECT_EQ(u.Tiefen(), c.tiefen) << c.tiefe;
    ASSERT_EQ(u.f.Bericht.size(), 1u);
    EXPECT_EQ(u.f.Bericht[0].Durchgaenge, static_cast<long>(c.tiefen.size()));
    // Each pass: 500 up, 500 down, plunge and back, the square's 2000; the first also
    // 100 + 100 to the start point.
    long schritte = 200;
    for (const long t : c.tiefen) schritte += 1000 + 2 * t + 2000;
    EXPECT_EQ(u.f.Bericht[0].Schritte, schritte);
    EXPECT_FALSE(u.k().Stopp.Abbruch);
  }
}

// Six segments all to +X +Y (no axis reverses), with the given angles; the flags with which
// each segment was driven.
std::vector<bool> bremsungen(std::vector<double> winkel, double schwelle = 15) {
  Fraesumgebung u;
  u.f.Winkel = schwelle;
  Fraesobjekt o;
  o.Punkte.push_back({0, 0, 0});
  for (size_t i = 0; i < winkel.size(); ++i)
    o.Punkte.push_back({static_cast<double>(i + 1) * 5000, static_cast<double>(i + 1) * 1000, winkel[i]});
  u.Fraesen({o});
  std::vector<bool> b;
  for (size_t i = 1; i <= winkel.size(); ++i) b.push_back(u.f.Segmentliste[i].Bremst);
  return b;
}

TEST(Bremsen, An_Knicken_ab_der_Schwelle_und_an_den_letzten_beiden) {
  // A 90° turn before segment 4 brakes segment 3; the last two always brake.
  EXPECT_EQ(bremsungen({5, 10, 15, 105, 110, 115}), (std::vector<bool>{false, false, true, false, true, true}));
  // Below the threshold nothing but the end brakes.
  EXPECT_EQ(bremsungen({5, 10, 24, 38, 50, 60}), (std::vector<bool>{false, false, false, false, true, true}));
  // Exactly the threshold brakes; a threshold of 45 does not at 30.
  EXPECT_EQ(bremsungen({5, 10, 25, 40, 45, 50}), (std::vector<bool>{false, true, true, false, true, true}));
  EXPECT_EQ(bremsungen({5, 10, 40, 70, 75, 80}, 45), (std::vector<bool>{false, false, false, false, true, true}));
  // 359 to 1 is a difference of 358, no wrap at 360.
  EXPECT_EQ(bremsungen({355, 357, 359, 1, 3, 5}), (std::vector<bool>{false, false, true, false, true, true}));
}

TEST(Bremsen, An_Umkehr_einer_Achse) {
  Fraesumgebung u;
  Fraesobjekt o;
  // Same angle throughout, but Y turns back after segment 2.
  o.Punkte = {{0, 0, 10}, {5000, 1000, 10}, {10000, 2000, 10}, {15000, 1000, 10}, {20000, 0, 10}, {25000, 0, 10}};
  u.Fraesen({o});
  std::vector<bool> b;
  for (size_t i = 1; i <= 5; ++i) b.push_back(u.f.Segmentliste[i].Bremst);
  // Segment 4 has Y direction −1 like segment 3 and Y direction +1 in segment 5 (no Y move
  // counts as +1): a reversal again.
  EXPECT_EQ(b, (std::vector<bool>{false, true, false, true, true}));
}

TEST(Bremsen, Gebremst_ist_langsamer_an_der_Ecke) {
  // The step interval at the end of a braked segment is the start frequency's, at an
  // unbraked one the feed's.
  auto letzter_abstand = [](std::vector<double> winkel) {
    Fraesumgebung u;
    Fraesobjekt o;
    o.Vorschub_XY = 1200;  // 2000 steps/s
    o.Punkte = {{0, 0, 0}, {10000, 0, winkel[0]}, {20000, 0, winkel[1]}, {30000, 0, winkel[2]}, {40000, 0, winkel[3]}};
    u.Fraesen({o});
    // X steps of the contour from x = 0 at depth; the interval before the step that ends
    // segment 2 at x = 2000.
    long x = 0, z = 0;
    std::uint64_t vorige = 0, abstand = 0;
    for (const auto& s : u.Maschine().Schritte) {
      if (s.K == Kanal_Z) z += s.Richtung;
      if (s.K != Kanal_X || z >= 0) continue;
      x += s.Richtung;
      if (x == 2000) abstand = s.Zeit - vorige;
      vorige = s.Zeit;
    }
    return abstand;
  };
  const auto ohne = letzter_abstand({360, 360, 360, 360});
  const auto mit = letzter_abstand({360, 360, 270, 270});
  EXPECT_NEAR(static_cast<double>(ohne), 500'000, 5'000);  // ns at 2000 steps/s
  EXPECT_GT(mit, 5 * ohne);
}

TEST(Objektbereich, Ab_und_bis) {
  struct Fall {
    double ab, bis;
    std::vector<long> objekte;
  };
  const std::vector<Fall> faelle = {
      {0, 0, {1, 2, 3, 4}},
      {3, 0, {3, 4}},
      {0, 3, {1, 2, 3}},
      {2, 3, {2, 3}},
      {2.5, 0, {2, 3, 4}},  // halves to even: 2
      {-4, 0, {1, 2, 3, 4}},
  };
  for (const Fall& c : faelle) {
    Fraesumgebung u;
    u.f.Fraesen_ab = c.ab;
    u.f.Fraesen_bis = c.bis;
    u.Fraesen({quadrat(), quadrat(), quadrat(), quadrat()});
    std::vector<long> gefraest;
    for (const auto& b : u.f.Bericht) gefraest.push_back(b.Nummer);
    EXPECT_EQ(gefraest, c.objekte) << c.ab << " " << c.bis;
    // Only the first object asks for its tool.
    long fragen = 0;
    for (const auto& m : u.ob().Meldungen) fragen += m.Titel == "Werkzeug";
    EXPECT_EQ(fragen, 1);
  }
}

TEST(Werkzeugwechsel, Nein_haelt_an_und_Weiter_setzt_mit_dem_Objekt_fort) {
  Fraesumgebung u;
  Fraesobjekt zweites = quadrat();
  zweites.Werkzeug = "2 Fräser";
  zweites.Durchmesser = 6000;
  // First tool: yes; second: no.
  u.ob().Antworten = {Antwort::OK, Antwort::Ja, Antwort::Nein};
  u.Fraesen({quadrat(), zweites, quadrat()});
  ASSERT_EQ(u.f.Bericht.size(), 1u);
  EXPECT_TRUE(u.f.Werkzeugwechsel_Offen);
  EXPECT_EQ(u.f.Letztes_Objekt, 1);
  EXPECT_EQ(u.anzeige.Werkzeugwechsel, 1);
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Weiter]);
  EXPECT_EQ(u.anzeige.Weiter_fokussiert, 1);
  const auto& frage = u.ob().Meldungen[2];
  EXPECT_EQ(frage.Text, "Ist das Werkzeug mit der Bezeichnung: 2 Fräser ,\r Durchmesser von 6 mm eingespannt");
  EXPECT_EQ(frage.Kn, Knoepfe::JaNein);
  EXPECT_EQ(u.ob().Meldungen[3].Text, " Bitte Werkzeug wechseln und Material-Oberflächen Nullpunkt anfahren");
  // The end moves stop at a pending tool change: the tool stays up over the first object.
  EXPECT_EQ(u.k().Pos.IstPosition[Z], 0);
  EXPECT_NE(u.k().Pos.IstPosition[X], 0);

  // "Weiter": object 2 asks again (yes), object 3 has the other tool again and asks (yes).
  const size_t vorher = u.ob().Meldungen.size();
  Weiter(u.k(), u.b(), u.f);
  EXPECT_FALSE(u.f.Werkzeugwechsel_Offen);
  ASSERT_EQ(u.f.Bericht.size(), 3u);
  EXPECT_EQ(u.f.Bericht[1].Nummer, 2);
  EXPECT_EQ(u.f.Bericht[2].Nummer, 3);
  long fragen = 0;
  for (size_t i = vorher; i < u.ob().Meldungen.size(); ++i) fragen += u.ob().Meldungen[i].Titel == "Werkzeug";
  EXPECT_EQ(fragen, 2);
  // End moves done: back at the material zero.
  EXPECT_EQ(u.k().Pos.IstPosition, (std::array<double, 3>{0, 0, 0}));
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Starten]);
  EXPECT_FALSE(u.anzeige.Knoepfe[Fraesknopf::Weiter]);
}

TEST(Werkzeugwechsel, Fraesbezug_gesetzt_fraest_nichts) {
  Fraesumgebung u;
  u.k().Einst.Fraesbezug = 0;
  Auftrag_Fuellen(u.k().Tabelle, {quadrat()});
  Weiter(u.k(), u.b(), u.f);
  EXPECT_TRUE(u.f.Bericht.empty());
  ASSERT_FALSE(u.ob().Meldungen.empty());
  EXPECT_EQ(u.ob().Meldungen[0].Titel, "Noch in Arbeit!");
}

TEST(Meldungen, Fehlende_Zustellung_ueberspringt_das_Objekt) {
  Fraesumgebung u;
  u.Fraesen({quadrat(1000, 0), quadrat()});
  ASSERT_EQ(u.f.Bericht.size(), 1u);
  EXPECT_EQ(u.f.Bericht[0].Nummer, 2);
  bool gemeldet = false;
  for (const auto& m : u.ob().Meldungen)
    if (m.Titel == "Daten Fehlen") {
      gemeldet = true;
      EXPECT_EQ(m.Text, "Es wurde keine\rWerkzeugzustellung angegeben\rfür dieses 1 Objekt");
      EXPECT_EQ(m.Sym, Symbol::Information);
    }
  EXPECT_TRUE(gemeldet);
}

TEST(Meldungen, Stop_nach_jedem_Objekt) {
  // A single pass asks nothing; two passes ask once; No stops the run.
  for (const bool mehrere : {false, true}) {
    Fraesumgebung u;
    u.f.Optionen.Stop_nach_jedem_Objekt = true;
    u.ob().Antworten = {Antwort::OK, Antwort::Ja, Antwort::Nein};
    u.Fraesen({quadrat(mehrere ? 2000 : 800, 1000), quadrat(800, 1000)});
    long fragen = 0;
    for (const auto& m : u.ob().Meldungen) fragen += m.Titel == "STOP" && m.Kn == Knoepfe::JaNein;
    EXPECT_EQ(fragen, mehrere ? 1 : 0);
    EXPECT_EQ(u.k().Stopp.Abbruch, mehrere);
    EXPECT_EQ(u.f.Bericht.size(), mehrere ? 1u : 2u);
  }
}

TEST(Stopp, STOP_waehrend_der_Fahrt_beendet_den_Lauf_und_laesst_das_Fenster_bedienbar) {
  Fraesumgebung u;
  int runden = 0;
  u.ob().Bei_Ereignissen = [&] {
    if (++runden == 3) u.k().Stopp.Stopp_Anforderung = true;
  };
  Fraesobjekt lang = quadrat();
  lang.Punkte = {{0, 0, 0}, {200000, 0, 360}};
  u.Fraesen({lang, quadrat()});
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  ASSERT_EQ(u.f.Bericht.size(), 1u);
  EXPECT_LT(u.Maschine().Position[X], 20000);
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Starten]);
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Ende]);
  // A new start begins afresh.
  u.ob().Bei_Ereignissen = nullptr;
  Starten(u.k(), u.b(), u.f);
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_EQ(u.f.Bericht.size(), 2u);
}

TEST(Ausgabewege, GCode_und_NC_Pilot_an_ihre_Haken) {
  for (const int form : {4, 7}) {
    Fraesumgebung u(form);
    u.Fraesen({quadrat(), quadrat()});
    ASSERT_EQ(u.ob().Meldungen.size(), 1u);
    EXPECT_NE(u.ob().Meldungen[0].Text.find("noch nicht verfügbar"), std::string::npos);
    EXPECT_TRUE(u.Maschine().Schritte.empty());
    EXPECT_TRUE(u.k().Stopp.Abbruch);

    Fraesumgebung v(form);
    std::vector<std::array<long, 3>> objekte;
    Ausgabeweg& weg = form == 7 ? v.f.GCode : v.f.NC_Pilot;
    weg.Objekt = [&](long erste, long letzte, long anzahl) { objekte.push_back({erste, letzte, anzahl}); };
    std::vector<std::string> wechsel;
    weg.Werkzeugwechsel = [&](const std::string& name, double) { wechsel.push_back(name); };
    v.Fraesen({quadrat(), quadrat()});
    EXPECT_EQ(objekte, (std::vector<std::array<long, 3>>{{2, 6, 4}, {7, 11, 4}}));
    // G-code writes the tool change; the NC Pilot is asked like the direct types.
    EXPECT_EQ(wechsel.size(), form == 7 ? 1u : 0u);
  }
}

// Distance of point p from segment a-b.
double abstand(std::array<double, 2> p, std::array<double, 2> a, std::array<double, 2> b) {
  const double vx = b[0] - a[0], vy = b[1] - a[1];
  const double l2 = vx * vx + vy * vy;
  double t = l2 == 0 ? 0 : ((p[0] - a[0]) * vx + (p[1] - a[1]) * vy) / l2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p[0] - a[0] - t * vx, p[1] - a[1] - t * vy);
}

TEST(Ganzer_Auftrag, Jede_Schnittstelle_folgt_der_Kontur_und_endet_am_Materialnullpunkt) {
  Fraesobjekt dreieck;
  dreieck.Punkte = {{2000, 2000, 0}, {9000, 4500, 20}, {3500, 8000, 148}, {2000, 2000, 256}};
  dreieck.Tiefe = 1500;
  Fraesobjekt linie;
  linie.Punkte = {{12000, 500, 0}, {12030, 9000, 90}, {500, 9100, 180}};
  linie.Tiefe = 500;
  for (const int form : {0, 1, 2, 3, 6}) {
    Fraesumgebung u(form);
    u.Fraesen({quadrat(), dreieck, linie});
    ASSERT_FALSE(u.k().Stopp.Abbruch) << form;
    ASSERT_EQ(u.f.Bericht.size(), 3u);
    const Punkttabelle& t = u.k().Tabelle;
    // Every step below the surface lies within one step of the object's contour.
    std::array<long, 4> pos{};
    double weiteste = 0;
    long unten = 0;
    for (const auto& s : u.Maschine().Schritte) {
      if (s.K == Kanal_U) continue;
      pos[s.K] += s.Richtung;
      if (pos[Z] >= 0) continue;
      ++unten;
      const std::array<double, 2> p{static_cast<double>(pos[X]), static_cast<double>(pos[Y])};
      double naechste = 1e18;
      for (long r = 2; r < t.Zeilenanzahl() - 1; ++r) {
        if (t.Zelle(r + 1, Pen) != "G01") continue;
        naechste = std::min(naechste, abstand(p, {t.Zahlwert(r, XStepDaten), t.Zahlwert(r, YStepDaten)},
                                               {t.Zahlwert(r + 1, XStepDaten), t.Zahlwert(r + 1, YStepDaten)}));
      }
      weiteste = std::max(weiteste, naechste);
    }
    EXPECT_GT(unten, 3000) << form;
    EXPECT_LE(weiteste, 1.0) << form;
    EXPECT_EQ(u.Maschine().Verlorene_Schritte, (std::array<long, 4>{})) << form;
    EXPECT_EQ((std::array<long, 3>{pos[X], pos[Y], pos[Z]}), (std::array<long, 3>{0, 0, 0})) << form;
    EXPECT_EQ(u.k().Pos.IstPosition, (std::array<double, 3>{0, 0, 0})) << form;
    // The traced path starts afresh at the material zero and ends there.
    EXPECT_EQ(u.anzeige.Geloescht, 1);
    ASSERT_GT(u.anzeige.Weg.size(), 10u);
    EXPECT_EQ(u.anzeige.Weg.front(), (std::array<double, 2>{0, 0}));
    EXPECT_EQ(u.anzeige.Weg.back(), (std::array<double, 2>{0, 0}));
  }
}

TEST(Vorbereitung, Schrittspalten_aus_den_korrigierten_Punkten) {
  Fraesumgebung u;
  u.k().Einst.Spindelsteigung[Y] = 4;  // 20 µm per Y step
  Auftrag_Fuellen(u.k().Tabelle, {quadrat(2505)});
  EXPECT_TRUE(Fraesdaten_Vorbereiten(u.k(), u.b()));
  const Punkttabelle& t = u.k().Tabelle;
  EXPECT_EQ(t.Zelle(3, XStepDaten), "600");
  EXPECT_EQ(t.Zelle(3, YStepDaten), "50");
  EXPECT_EQ(t.Zelle(3, ZStepDaten), "250");  // 250,5 halves to even
  EXPECT_EQ(t.Zelle(t.Zeilenanzahl(), XStepDaten), "0");

  Fraesumgebung leer;
  EXPECT_FALSE(Fraesdaten_Vorbereiten(leer.k(), leer.b()));
}

TEST(Optionen, Gespeichert_und_gelesen) {
  Fraesumgebung u;
  u.f.Optionen.Werkzeugwechselhoehe_Anfahren = false;
  u.f.Optionen.Stopps_Einlegen = true;
  Fraesoptionen_Speichern(u.k(), u.f);
  EXPECT_EQ(u.k().Einst.Werkzeugwechselhoehe_Anfahren, 0);
  EXPECT_EQ(u.k().Einst.Stopps_Einlegen, 1);
  Fraeszustand g;
  Fraesoptionen_Laden(u.k(), g);
  EXPECT_FALSE(g.Optionen.Werkzeugwechselhoehe_Anfahren);
  EXPECT_TRUE(g.Optionen.Materialnullpunkt_Anfahren);
  EXPECT_TRUE(g.Optionen.Stopps_Einlegen);
}

TEST(Endfahrten, Stopps_und_Wechselhoehe) {
  Fraesumgebung u;
  u.f.Optionen.Stopps_Einlegen = true;
  u.f.Optionen.Materialnullpunkt_Anfahren = false;
  u.Fraesen({quadrat()});
  long stopps = 0;
  for (const auto& m : u.ob().Meldungen) stopps += m.Text == "STOP vor nächstem Schritt";
  EXPECT_EQ(stopps, 2);
  // Left at the tool-change height (5 mm) over the last point.
  EXPECT_EQ(u.k().Pos.IstPosition[Z], 500);
  EXPECT_EQ(u.k().Pos.IstPosition[X], 100);
}

}  // namespace
}  // namespace nczam
