// Stops of a milling run on the simulated machine: every path through the one stop routine, the stop point, "Fortsetzen", "Starten" after a stop.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "Fraesumgebung.h"
#include "milling/Maschine_Stoppen.h"
#include "milling/Manuell.h"

namespace nczam {
namespace {

using test::Auftrag_Fuellen;
using test::Fraesobjekt;
using test::Fraesumgebung;

// A rectangle of 10 × 2 mm at (x, 1 mm), 1,5 mm deep in passes of 1 mm: two passes.
Fraesobjekt rechteck(double x, double tiefe = 1500) {
  Fraesobjekt o;
  o.Punkte = {{x, 1000, 0}, {x + 10000, 1000, 360}, {x + 10000, 3000, 90}, {x, 3000, 180}, {x, 1000, 270}};
  o.Tiefe = tiefe;
  o.Zustellung = 1000;
  return o;
}

std::vector<Fraesobjekt> auftrag(int objekte) {
  std::vector<Fraesobjekt> a;
  for (int i = 0; i < objekte; ++i) a.push_back(rechteck(1000.0 + 15000.0 * i, i % 2 == 0 ? 1500 : 2500));
  return a;
}

// Machine steps of a stretch of the recording replayed from a start position: each position
// below the surface, per depth the points reached there.
struct Schnitte {
  std::map<long, std::set<std::pair<long, long>>> Punkte;  // z → (x, y)
  std::array<long, 3> Pos{};
  void Abspielen(const std::vector<Schrittaufzeichnung>& schritte, std::size_t ab = 0) {
    for (std::size_t i = ab; i < schritte.size(); ++i) {
      const auto& s = schritte[i];
      if (s.K == Kanal_U) continue;
      Pos[s.K] += s.Richtung;
      if (Pos[Z] < 0) Punkte[Pos[Z]].insert({Pos[X], Pos[Y]});
    }
  }
};

// The one stop routine from the simulated machine's events, as the window's buttons and the
// link call it.
void ereignisse_an_stopp(Fraesumgebung& u) {
  u.Maschine().Bei_Ereignis = [&u](Simulationsereignis e) {
    Maschine_Stoppen(u.k(), u.b(), u.f,
                     e == Simulationsereignis::Stopp ? Stoppgrund::Stopp : Stoppgrund::Verbindung_weg);
  };
}

long objektzahl(const std::vector<Objektbericht>& bericht, long nummer) {
  long n = 0;
  for (const auto& o : bericht)
    if (o.Nummer == nummer) n += o.Durchgaenge;
  return n;
}

TEST(Stoppwege, Jeder_Weg_haelt_an_schaltet_die_Ausgaenge_ab_meldet_und_merkt_den_Haltepunkt) {
  struct Fall {
    Simulationsereignis Art;
    int Abfrage;  // Endschalterabfrage
    Stoppgrund Grund;
    const char* Text;
  };
  const Fall faelle[] = {
      {Simulationsereignis::Stopp, -1, Stoppgrund::Stopp, "Gestoppt: STOP"},
      // With only the chain wired the machine cannot tell a NOT AUS from a limit switch.
      {Simulationsereignis::Not_Aus, -1, Stoppgrund::Not_Aus, "Gestoppt: NOT AUS oder Endschalter"},
      {Simulationsereignis::Not_Aus, 1, Stoppgrund::Not_Aus, "Gestoppt: NOT AUS"},
      {Simulationsereignis::Endschalter_X, 1, Stoppgrund::Endschalter_X, "Gestoppt: Endschalter X"},
      {Simulationsereignis::Endschalter_Y, 1, Stoppgrund::Endschalter_Y, "Gestoppt: Endschalter Y"},
      {Simulationsereignis::Endschalter_Z, 1, Stoppgrund::Endschalter_Z, "Gestoppt: Endschalter Z"},
      {Simulationsereignis::Endschalter_X, -1, Stoppgrund::Not_Aus, "Gestoppt: NOT AUS oder Endschalter"},
      {Simulationsereignis::Verbindung_weg, -1, Stoppgrund::Verbindung_weg,
       "Gestoppt: Verbindung zur Steuerung unterbrochen"},
  };
  for (const int form : {0, 1, 2, 3, 6}) {
    for (const Fall& fall : faelle) {
      const std::string name = "Form " + std::to_string(form) + ", " + fall.Text;
      Fraesumgebung u(form);
      u.k().Einst.Endschalterabfrage = fall.Abfrage;
      u.Maschine().Endschalter_in_Kette = fall.Abfrage == -1;
      u.f.Optionen.Wasser_verwenden = true;
      ereignisse_an_stopp(u);
      // In the contour of the first object's first pass (retract, approach and plunge take 1300 pulses).
      u.Maschine().Ereignis_Planen(fall.Art, 1500);
      u.Fraesen(auftrag(2));
      EXPECT_TRUE(u.k().Stopp.Abbruch) << name;
      EXPECT_EQ(u.k().Stopp.Grund, fall.Grund) << name;
      // Motion ended at the next step: at most one master step (three axes) after the event.
      EXPECT_LE(u.Maschine().Schrittpulse(), 1503) << name;
      EXPECT_FALSE(u.b().Spindel_Ein) << name;
      EXPECT_FALSE(u.b().Wasser_Ein) << name;
      EXPECT_FALSE(u.Maschine().Spindel_An()) << name;
      EXPECT_FALSE(u.Maschine().Wasser_An()) << name;
      // The counted position is where the motors are.
      for (const Achse a : {X, Y, Z})
        EXPECT_EQ(static_cast<long>(u.k().Pos.IstPosition[a]), u.Maschine().Position[a]) << name;
      ASSERT_FALSE(u.ob().Meldungen.empty()) << name;
      const auto& m = u.ob().Meldungen.back();
      EXPECT_EQ(m.Titel, "STOP") << name;
      EXPECT_EQ(m.Text.rfind(std::string(fall.Text) + "\rSpindel und Wasser sind aus.", 0), 0u) << m.Text;
      EXPECT_TRUE(u.k().Pos.Stopp.Gueltig) << name;
      EXPECT_EQ(u.k().Pos.Stopp.Objekt, 1) << name;
      EXPECT_EQ(u.k().Pos.Stopp.Durchgang, 1) << name;
      EXPECT_EQ(u.k().Pos.Stopp.Zeile, 2) << name;
      // No end moves: the machine stays where it stopped, below the surface.
      EXPECT_LT(u.Maschine().Position[Z], 0) << name;
      EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Fortsetzen]) << name;
      EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Starten]) << name;
    }
  }
}

TEST(Stoppwege, Spindel_an_waehrend_der_Fahrt_und_aus_im_Moment_des_Stopps) {
  Fraesumgebung u;
  bool an_beim_stopp = false;
  u.Maschine().Bei_Ereignis = [&](Simulationsereignis) {
    an_beim_stopp = u.Maschine().Spindel_An();
    Maschine_Stoppen(u.k(), u.b(), u.f, Stoppgrund::Stopp);
    // Off at once, before the driver's next write.
    EXPECT_FALSE(u.Maschine().Spindel_An());
  };
  u.Maschine().Ereignis_Planen(Simulationsereignis::Stopp, 1500);
  u.Fraesen(auftrag(1));
  EXPECT_TRUE(an_beim_stopp);
  EXPECT_FALSE(u.Maschine().Spindel_An());
}

TEST(Stoppwege, Steuerungsweg_haelt_einmal_an_und_das_Objekt_wird_Haltepunkt) {
  Fraesumgebung u(4);
  std::vector<Stoppgrund> angehalten;
  u.f.NC_Pilot.Anhalten = [&](Stoppgrund g) { angehalten.push_back(g); };
  // The controller reports a stop while the second object goes out.
  u.f.NC_Pilot.Objekt = [&](long erste, long, long) {
    if (erste > 2) Maschine_Stoppen(u.k(), u.b(), u.f, Stoppgrund::Steuerung);
  };
  u.Fraesen(auftrag(3));
  EXPECT_EQ(angehalten, (std::vector<Stoppgrund>{Stoppgrund::Steuerung}));
  EXPECT_TRUE(u.k().Pos.Stopp.Gueltig);
  EXPECT_EQ(u.k().Pos.Stopp.Objekt, 2);
  EXPECT_EQ(u.k().Pos.Stopp.Durchgang, 1);
  ASSERT_FALSE(u.ob().Meldungen.empty());
  EXPECT_EQ(u.ob().Meldungen.back().Text.rfind("Gestoppt: Steuerung meldet Stopp\r", 0), 0u);
  // The route resumes the stopped object.
  EXPECT_TRUE(Fortsetzen_Moeglich(u.k()));
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Fortsetzen]);
}

TEST(Haltepunkt, Kontur_fertig_geht_zum_naechsten_Durchgang_oder_Objekt) {
  Fraesumgebung u;
  Auftrag_Fuellen(u.k().Tabelle, auftrag(2));
  // Object 1 on rows 2..6, object 2 on rows 7..11.
  Stopppunkt_Setzen(u.k(), {1, 1, 2}, false, true);
  EXPECT_EQ(std::tie(u.k().Pos.Stopp.Objekt, u.k().Pos.Stopp.Durchgang, u.k().Pos.Stopp.Zeile),
            std::make_tuple(1L, 1L, 2L));
  Stopppunkt_Setzen(u.k(), {1, 1, 2}, true, true);
  EXPECT_EQ(u.k().Pos.Stopp.Durchgang, 2);
  Stopppunkt_Setzen(u.k(), {1, 2, 2}, true, false);
  EXPECT_EQ(std::tie(u.k().Pos.Stopp.Objekt, u.k().Pos.Stopp.Durchgang, u.k().Pos.Stopp.Zeile),
            std::make_tuple(2L, 1L, 7L));
  // After the last object's last pass there is nothing left to resume.
  Stopppunkt_Setzen(u.k(), {2, 3, 7}, true, false);
  EXPECT_FALSE(u.k().Pos.Stopp.Gueltig);
}

// Mills the job once without a stop; then again, stopped after each of the given step counts
// (counted within each run) and resumed each time, on the same machine.
struct Vergleichslauf {
  explicit Vergleichslauf(int objekte) : jobs(auftrag(objekte)) {
    ganz.Fraesen(jobs);
    EXPECT_FALSE(ganz.k().Stopp.Abbruch);
    voll.Abspielen(ganz.Maschine().Schritte);
  }
  std::vector<Fraesobjekt> jobs;
  Fraesumgebung ganz;
  Schnitte voll;
};

TEST(Fortsetzen, Angehalten_und_fortgesetzt_fraest_jeden_Abschnitt_wie_ohne_Halt) {
  Vergleichslauf v(3);
  std::mt19937 zufall(24);
  const long gesamt = v.ganz.Maschine().Schrittpulse();
  for (int versuch = 0; versuch < 12; ++versuch) {
    const long halt = std::uniform_int_distribution<long>(50, gesamt - 50)(zufall);
    Fraesumgebung u;
    ereignisse_an_stopp(u);
    u.Maschine().Ereignis_Planen(versuch % 2 == 0 ? Simulationsereignis::Stopp : Simulationsereignis::Not_Aus, halt);
    u.Fraesen(v.jobs);
    ASSERT_TRUE(u.k().Stopp.Abbruch) << halt;
    Schnitte erst;
    erst.Abspielen(u.Maschine().Schritte);
    const auto bericht1 = u.f.Bericht;
    if (!u.k().Pos.Stopp.Gueltig) {
      // Stopped after the last contour: everything is cut.
      EXPECT_EQ(erst.Punkte, v.voll.Punkte) << halt;
      continue;
    }
    const Stopppunkt s = u.k().Pos.Stopp;
    const std::array<long, 3> stand = erst.Pos;
    const std::size_t ab = u.Maschine().Schritte.size();
    // The NOT AUS is released and reset in the manual window.
    u.Maschine().Schalter_Loslassen();
    NotAus_Zuruecksetzen(u.k(), u.b());
    Fortsetzen(u.k(), u.b(), u.f);
    ASSERT_FALSE(u.k().Stopp.Abbruch) << halt;
    EXPECT_FALSE(u.k().Pos.Stopp.Gueltig);
    // First straight up where it stopped, to the tool-change height (5 mm).
    Schnitte danach;
    danach.Pos = stand;
    const auto& schritte = u.Maschine().Schritte;
    std::size_t i = ab;
    for (; i < schritte.size() && danach.Pos[Z] < 500; ++i) {
      ASSERT_EQ(schritte[i].K, Kanal_Z) << halt;
      ASSERT_EQ(schritte[i].Richtung, 1) << halt;
      ++danach.Pos[Z];
    }
    danach.Abspielen(schritte, i);
    // Together the two runs cut the same points at the same depths, no deeper, nowhere else,
    // and end at the material zero.
    Schnitte zusammen = erst;
    for (const auto& [z, punkte] : danach.Punkte) zusammen.Punkte[z].insert(punkte.begin(), punkte.end());
    EXPECT_EQ(zusammen.Punkte, v.voll.Punkte) << halt;
    EXPECT_EQ(danach.Pos, (std::array<long, 3>{0, 0, 0})) << halt;
    // Objects before the stopped one are not milled again, the ones after only once; of the
    // stopped object only the interrupted pass is repeated.
    for (long n = 1; n <= 3; ++n) {
      const long ohne = objektzahl(v.ganz.f.Bericht, n), vorher = objektzahl(bericht1, n),
                 nachher = objektzahl(u.f.Bericht, n);
      if (n < s.Objekt) {
        EXPECT_EQ(std::make_pair(vorher, nachher), std::make_pair(ohne, 0L)) << halt;
      } else if (n > s.Objekt) {
        EXPECT_EQ(std::make_pair(vorher, nachher), std::make_pair(0L, ohne)) << halt;
      } else {
        EXPECT_EQ(nachher, ohne - s.Durchgang + 1) << halt;
        EXPECT_GE(vorher, s.Durchgang - 1) << halt;
        EXPECT_LE(vorher, s.Durchgang) << halt;
      }
    }
  }
}

TEST(Fortsetzen, Viele_Halte_ueber_einem_langen_Auftrag_enden_am_Materialnullpunkt) {
  Fraesumgebung u;
  u.Maschine().Aufzeichnen = false;
  ereignisse_an_stopp(u);
  std::mt19937 zufall(1000);
  // A limit switch is left out: after one the next move backs off it, which a switch held by
  // hand never lets end.
  const Simulationsereignis arten[] = {Simulationsereignis::Stopp, Simulationsereignis::Not_Aus,
                                       Simulationsereignis::Verbindung_weg};
  // Stops closer together than a resume needs to get back into the material (about 1500 pulses)
  // as well as farther apart.
  std::uniform_int_distribution<long> abstand(1, 5000);
  const auto planen = [&] {
    u.Maschine().Ereignis_Planen(arten[zufall() % 3], u.Maschine().Schrittpulse() + abstand(zufall));
  };
  planen();
  u.Fraesen(auftrag(16));
  int halte = 0;
  while (u.k().Stopp.Abbruch && halte < 1000) {
    ++halte;
    ASSERT_FALSE(u.Maschine().Spindel_An());
    for (const Achse a : {X, Y, Z}) ASSERT_EQ(u.Maschine().Position[a], static_cast<long>(u.k().Pos.IstPosition[a]));
    u.Maschine().Schalter_Loslassen();
    NotAus_Zuruecksetzen(u.k(), u.b());
    if (halte < 1000) planen();
    if (u.k().Pos.Stopp.Gueltig)
      Fortsetzen(u.k(), u.b(), u.f);
    else
      EndOptionen(u.k(), u.b(), u.f);
  }
  EXPECT_GT(halte, 200);
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_EQ((std::array<long, 3>{u.Maschine().Position[X], u.Maschine().Position[Y], u.Maschine().Position[Z]}),
            (std::array<long, 3>{0, 0, 0}));
  EXPECT_EQ(u.k().Pos.IstPosition, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(u.Maschine().Verlorene_Schritte, (std::array<long, 4>{}));
}

TEST(Starten_nach_Halt, Fragt_und_Nein_laesst_alles_wie_es_ist) {
  Fraesumgebung u;
  ereignisse_an_stopp(u);
  u.Maschine().Ereignis_Planen(Simulationsereignis::Stopp, 1500);
  u.Fraesen(auftrag(2));
  ASSERT_TRUE(u.k().Pos.Stopp.Gueltig);
  const auto ist = u.k().Pos.IstPosition;
  const long pulse = u.Maschine().Schrittpulse();
  const std::size_t meldungen = u.ob().Meldungen.size();

  u.ob().Antworten = {Antwort::Nein};
  Starten(u.k(), u.b(), u.f);
  ASSERT_EQ(u.ob().Meldungen.size(), meldungen + 1);
  EXPECT_EQ(u.ob().Meldungen.back().Titel, "Starten");
  EXPECT_EQ(u.ob().Meldungen.back().Kn, Knoepfe::JaNein);
  EXPECT_NE(u.ob().Meldungen.back().Text.find("Objekt 1, Durchgang 1"), std::string::npos);
  EXPECT_EQ(u.k().Pos.IstPosition, ist);
  EXPECT_EQ(u.Maschine().Schrittpulse(), pulse);
  EXPECT_TRUE(u.k().Pos.Stopp.Gueltig);

  // Yes: a new run from here, with this position as the material zero.
  u.ob().Antworten = {Antwort::Ja};
  Starten(u.k(), u.b(), u.f);
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_FALSE(u.k().Pos.Stopp.Gueltig);
  EXPECT_EQ(u.f.Bericht.size(), 2u);
  EXPECT_FALSE(u.anzeige.Knoepfe[Fraesknopf::Fortsetzen]);
}

TEST(Fortsetzen, Ohne_Haltepunkt_mit_anderer_Tabelle_oder_anderer_Ausgabe_faehrt_nichts) {
  Fraesumgebung u;
  Auftrag_Fuellen(u.k().Tabelle, auftrag(2));
  Fraesdaten_Vorbereiten(u.k(), u.b());
  Fortsetzen(u.k(), u.b(), u.f);
  // Object 2 does not start on row 3.
  u.k().Pos.Stopp = {true, 2, 1, 3};
  Fortsetzen(u.k(), u.b(), u.f);
  u.k().Einst.Ausgabeform = 4;
  u.k().Pos.Stopp = {true, 2, 1, 7};
  Fortsetzen(u.k(), u.b(), u.f);
  ASSERT_EQ(u.ob().Meldungen.size(), 3u);
  EXPECT_EQ(u.ob().Meldungen[0].Text, "Es gibt keinen angehaltenen Lauf zum Fortsetzen.");
  EXPECT_NE(u.ob().Meldungen[1].Text.find("passt nicht zu den geladenen Daten"), std::string::npos);
  EXPECT_NE(u.ob().Meldungen[2].Text.find("nicht fortsetzen"), std::string::npos);
  EXPECT_EQ(u.Maschine().Schrittpulse(), 0);
}

}  // namespace
}  // namespace nczam
