// Stops of a milling run on the simulated machine: every path through the one stop routine, the stop point, "Fortsetzen", "Starten" after a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "Steuerungslaeufe.h"
#include "milling/Maschine_Stoppen.h"
#include "milling/Manuell.h"
#include "motion/Fahren.h"
#include "motion/Referenzfahrt.h"
#include "settings/Positionsdatei.h"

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

// What a stop left behind, in the same terms for every output type.
struct Stoppbild {
  bool Abbruch = false;
  Stoppgrund Grund = Stoppgrund::Keiner;
  // Motion went on after the next step (port) or frame / line (controller routes).
  bool Weitergefahren = true;
  // Spindle and coolant off: the flags, and the outputs as the machine or controller has them.
  bool Ausgaenge_Aus = false;
  // The position record and the backlash record are what the motors did (true where the
  // output type keeps none: online G-code, whose controller keeps the position).
  bool Position_Wahr = false;
  std::string Meldung;  // the last message
  bool Haltepunkt = false;
};

// The last direction each axis's motor turned, from the machine's step record (0: none).
std::array<int, 3> letzte_motorrichtung(const Simulierte_Maschine& m) {
  std::array<int, 3> r{};
  for (const auto& s : m.Schritte)
    if (s.K != Kanal_U) r[s.K] = s.Richtung;
  return r;
}

// The port at rest after a stop, as the simulated machine sees it: no spindle or coolant output,
// and the lines of the interface type idle.
bool ruhezustand(int form, const Simulierte_Maschine& m) {
  if (m.Spindel_An() || m.Wasser_An()) return false;
  switch (form) {
    case 0:  // spindle, coolant, boost and enable off, step lines low
      return m.Steuer() == 0 && (m.Daten() & (2 | 8 | 32 | 128)) == 0;
    case 1:
    case 6:  // coils off
      return m.Steuer() == 11 && m.Daten() == 0;
    case 2:
      return m.Steuer() == 0;
    case 3: {  // the hold pattern of Z latched last
      const std::vector<int> halt = {16, 18, 2, 22, 52, 54, 38, 50};
      return m.Daten() >> 6 == 2 && std::find(halt.begin(), halt.end(), m.Daten() & 63) != halt.end();
    }
    default:
      return true;
  }
}

// A printer-port type: the event `art` after `n` step pulses, in the first object's first pass
// (n = 1500 is in its contour; n = 7 in the backlash take-up of the first retract; 0 before
// the first step). Backlash of 20 steps on every axis.
Stoppbild port_stoppen(int form, Simulationsereignis art, int abfrage, long n) {
  Fraesumgebung u(form);
  u.k().Einst.SpielSteps = {20, 20, 20};
  u.k().Einst.Endschalterabfrage = abfrage;
  u.Maschine().Endschalter_in_Kette = abfrage == -1;
  u.f.Optionen.Wasser_verwenden = true;
  ereignisse_an_stopp(u);
  u.Maschine().Ereignis_Planen(art, n);
  u.Fraesen(auftrag(2));
  Stoppbild bild;
  bild.Abbruch = u.k().Stopp.Abbruch;
  bild.Grund = u.k().Stopp.Grund;
  auto& m = u.Maschine();
  bild.Weitergefahren = m.Schrittpulse() > n + 3 || (n == 0 && m.Schrittpulse() > 0);
  bild.Ausgaenge_Aus = !u.b().Spindel_Ein && !u.b().Wasser_Ein && ruhezustand(form, m);
  bild.Position_Wahr = m.Verlorene_Schritte == std::array<long, 4>{};
  // The next move starts from the ramp's beginning.
  EXPECT_EQ(u.b().Rampenindex, 0);
  const auto motor = letzte_motorrichtung(m);
  for (const Achse a : {X, Y, Z}) {
    bild.Position_Wahr = bild.Position_Wahr &&
                         std::lround(u.k().Pos.IstPosition[a]) + u.k().Pos.Spielversatz[a] == m.Position[a] &&
                         (motor[a] == 0 || u.k().Pos.LetzteRichtung[a] == motor[a]);
  }
  if (!u.ob().Meldungen.empty()) bild.Meldung = u.ob().Meldungen.back().Text;
  bild.Haltepunkt = u.k().Pos.Stopp.Gueltig && u.k().Pos.Stopp.Objekt == 1 && u.k().Pos.Stopp.Durchgang == 1 &&
                    u.anzeige.Knoepfe[Fraesknopf::Fortsetzen];
  return bild;
}

// The ways a controller route stops.
enum class Steuerweg { Stopp, Abbrechen, Not_Aus, Endschalter_X, Endschalter_Y, Endschalter_Z, Steuerung, Stumm };

// The NC Pilot against the simulated controller: the stop after the 9th motion frame (the
// first object's first pass). A controller that falls silent is noticed once the link waits
// for room in its buffer: the job is long enough for that.
Stoppbild ncpilot_stoppen(Steuerweg weg) {
  test::NCP_Simulationslauf u;
  constexpr long kNach = 9;
  long bei = -1;
  // Motion frames sent while the stop was already known.
  bool nach_dem_stopp = false;
  long vorher = 0;
  bool gestoppt_vorher = false;
  const auto frame_pruefen = [&] {
    const long jetzt = u.Bewegungsrahmen();
    if (jetzt > vorher && gestoppt_vorher) nach_dem_stopp = true;
    vorher = jetzt;
    gestoppt_vorher = u.k().Stopp.Abbruch;
  };
  const auto knopf = [&](Stoppgrund g) {
    u.ob().Bei_Ereignissen = [&u, &bei, g] {
      if (bei < 0 && u.Bewegungsrahmen() >= kNach) {
        bei = u.Bewegungsrahmen();
        Maschine_Stoppen(u.k(), u.b(), u.f, g);
      }
    };
  };
  const auto schalter = [&](std::uint8_t bits) {
    u.Bei_Rahmen = [&u, &bei, &frame_pruefen, bits] {
      frame_pruefen();
      if (bei < 0 && u.Bewegungsrahmen() >= kNach) {
        bei = u.Bewegungsrahmen();
        if (bits == 0)
          u.modell.Stumm_Setzen(true);
        else
          u.modell.Schalter_Setzen(bits);
      }
    };
  };
  switch (weg) {
    case Steuerweg::Stopp: knopf(Stoppgrund::Stopp); break;
    case Steuerweg::Abbrechen: knopf(Stoppgrund::Abbrechen); break;
    case Steuerweg::Not_Aus: schalter(NCP_Steuerungsmodell::kNot_Aus); break;
    case Steuerweg::Endschalter_X: schalter(NCP_Steuerungsmodell::kSchalter_X); break;
    case Steuerweg::Endschalter_Y: schalter(NCP_Steuerungsmodell::kSchalter_Y); break;
    case Steuerweg::Endschalter_Z: schalter(NCP_Steuerungsmodell::kSchalter_Z); break;
    case Steuerweg::Steuerung: schalter(NCP_Steuerungsmodell::kSchalter_W); break;
    case Steuerweg::Stumm: schalter(0); break;
  }
  if (!u.Bei_Rahmen) u.Bei_Rahmen = frame_pruefen;
  u.b().Spindel_Ein = true;
  u.Fraesen(auftrag(weg == Steuerweg::Stumm ? 12 : 2));
  u.ob().Bei_Ereignissen = nullptr;
  u.Bei_Rahmen = nullptr;
  Stoppbild bild;
  bild.Abbruch = u.k().Stopp.Abbruch;
  bild.Grund = u.k().Stopp.Grund;
  // A reply that brings a switch may come with the frame after the one that tripped it; a
  // silent controller is a stop once the link has noticed it.
  bild.Weitergefahren = bei < 0 || nach_dem_stopp || (weg != Steuerweg::Stumm && u.Bewegungsrahmen() > bei + 1);
  bild.Ausgaenge_Aus = !u.b().Spindel_Ein && !u.b().Wasser_Ein;
  // The read-outs follow the controller once it has worked off its buffer; the backlash record
  // is the controller's (none kept here).
  bild.Position_Wahr = true;
  if (weg != Steuerweg::Stumm) {
    u.modell.Fortschreiten(u.port.Jetzt() + std::chrono::hours(1));
    NCP_Handabfrage(u.k(), u.b(), u.n);
    const auto p = u.modell.Position();
    for (const Achse a : {X, Y, Z})
      bild.Position_Wahr = bild.Position_Wahr && std::lround(u.k().Pos.IstPosition[a]) == p[a];
  }
  bild.Position_Wahr = bild.Position_Wahr && u.k().Pos.LetzteRichtung == std::array<int, 3>{};
  if (!u.ob().Meldungen.empty()) bild.Meldung = u.ob().Meldungen.back().Text;
  bild.Haltepunkt = u.k().Pos.Stopp.Gueltig && u.anzeige.Knoepfe[Fraesknopf::Fortsetzen];
  return bild;
}

// Online G-code against the echoing controller: the stop at the 3rd contour line.
Stoppbild gcode_stoppen(Steuerweg weg) {
  test::GCode_Echolauf u;
  constexpr long kBei = 3;
  std::size_t zeilen_bei = 0;
  if (weg == Steuerweg::Stopp || weg == Steuerweg::Abbrechen) {
    const Stoppgrund g = weg == Steuerweg::Stopp ? Stoppgrund::Stopp : Stoppgrund::Abbrechen;
    u.ob().Bei_Ereignissen = [&u, &zeilen_bei, g] {
      if (zeilen_bei == 0 && u.Konturzeilen() >= kBei) {
        zeilen_bei = u.Zeilen.size();
        Maschine_Stoppen(u.k(), u.b(), u.f, g);
      }
    };
  } else {
    u.Antwort = [&u, &zeilen_bei, weg](const std::string& zeile) {
      if (zeilen_bei == 0 && u.Konturzeilen() >= kBei) zeilen_bei = u.Zeilen.size();
      if (zeilen_bei == 0) return zeile + "\r\n";
      // Status "2": the controller stopped; or nothing at all any more.
      if (weg == Steuerweg::Steuerung) return u.Zeilen.size() == zeilen_bei ? std::string("K2\r\n") : zeile + "\r\n";
      return std::string();
    };
  }
  u.b().Spindel_Ein = true;
  u.Fraesen(auftrag(2));
  u.ob().Bei_Ereignissen = nullptr;
  Stoppbild bild;
  bild.Abbruch = u.k().Stopp.Abbruch;
  bild.Grund = u.k().Stopp.Grund;
  // After the stop only "M5" and "M9" (none when the controller fell silent), besides the state
  // queries "K" of the echo wait.
  std::vector<std::string> danach;
  if (zeilen_bei > 0)
    for (auto i = u.Zeilen.begin() + static_cast<long>(zeilen_bei); i != u.Zeilen.end(); ++i)
      if (*i != "K") danach.push_back(*i);
  const std::vector<std::string> aus = {"M5", "M9"};
  bild.Weitergefahren = zeilen_bei == 0 || (danach != aus && !(weg == Steuerweg::Stumm && danach.empty()));
  bild.Ausgaenge_Aus = !u.b().Spindel_Ein && !u.b().Wasser_Ein && (weg == Steuerweg::Stumm || danach == aus);
  bild.Position_Wahr = true;
  if (!u.ob().Meldungen.empty()) bild.Meldung = u.ob().Meldungen.back().Text;
  bild.Haltepunkt = u.k().Pos.Stopp.Gueltig && u.k().Pos.Stopp.Objekt == 1 && u.anzeige.Knoepfe[Fraesknopf::Fortsetzen];
  return bild;
}

// Every stop path on every output type: motion ends at the next step or frame, spindle and
// coolant go off, the position and backlash records stay true, the reason is shown and the
// stop point kept.
TEST(Stoppwege, Jeder_Weg_auf_jeder_Ausgabeart) {
  struct Zeile {
    std::string Name;
    std::function<Stoppbild()> Lauf;
    Stoppgrund Grund;
    std::string Meldung;  // the start of the last message
  };
  std::vector<Zeile> tabelle;
  struct Portweg {
    Simulationsereignis Art;
    int Abfrage;  // Endschalterabfrage
    Stoppgrund Grund;
    const char* Text;
  };
  const Portweg portwege[] = {
      {Simulationsereignis::Stopp, -1, Stoppgrund::Stopp, "Gestoppt: STOP\r"},
      // With only the chain wired the machine cannot tell a NOT AUS from a limit switch.
      {Simulationsereignis::Not_Aus, -1, Stoppgrund::Not_Aus, "Gestoppt: NOT AUS oder Endschalter\r"},
      {Simulationsereignis::Endschalter_X, -1, Stoppgrund::Not_Aus, "Gestoppt: NOT AUS oder Endschalter\r"},
      {Simulationsereignis::Not_Aus, 1, Stoppgrund::Not_Aus, "Gestoppt: NOT AUS\r"},
      {Simulationsereignis::Endschalter_X, 1, Stoppgrund::Endschalter_X, "Gestoppt: Endschalter X\r"},
      {Simulationsereignis::Endschalter_Y, 1, Stoppgrund::Endschalter_Y, "Gestoppt: Endschalter Y\r"},
      {Simulationsereignis::Endschalter_Z, 1, Stoppgrund::Endschalter_Z, "Gestoppt: Endschalter Z\r"},
      {Simulationsereignis::Verbindung_weg, -1, Stoppgrund::Verbindung_weg,
       "Gestoppt: Verbindung zur Steuerung unterbrochen\r"},
  };
  for (const int form : {0, 1, 2, 3, 6})
    for (const Portweg& w : portwege)
      // A switch may be set before the first step; a button or the link come after a step.
      for (const long n : {w.Art == Simulationsereignis::Stopp || w.Art == Simulationsereignis::Verbindung_weg ? 1L : 0L,
                           7L, 1500L})
        tabelle.push_back({"Form " + std::to_string(form) + " " + w.Text + " bei " + std::to_string(n),
                           [form, w, n] { return port_stoppen(form, w.Art, w.Abfrage, n); }, w.Grund, w.Text});
  struct Routenweg {
    Steuerweg Weg;
    Stoppgrund Grund;
    const char* Text;
  };
  const Routenweg ncp[] = {
      {Steuerweg::Stopp, Stoppgrund::Stopp, "Gestoppt: STOP\r"},
      {Steuerweg::Abbrechen, Stoppgrund::Abbrechen, "Gestoppt: Abbrechen\r"},
      {Steuerweg::Not_Aus, Stoppgrund::Not_Aus, "Gestoppt: NOT AUS\r"},
      {Steuerweg::Endschalter_X, Stoppgrund::Endschalter_X, "Gestoppt: Endschalter X\r"},
      {Steuerweg::Endschalter_Y, Stoppgrund::Endschalter_Y, "Gestoppt: Endschalter Y\r"},
      {Steuerweg::Endschalter_Z, Stoppgrund::Endschalter_Z, "Gestoppt: Endschalter Z\r"},
      {Steuerweg::Steuerung, Stoppgrund::Steuerung, "Gestoppt: Steuerung meldet Stopp\r"},
      {Steuerweg::Stumm, Stoppgrund::Verbindung_weg, "Die Steuerung NC Pilot antwortet nicht."},
  };
  for (const Routenweg& w : ncp)
    tabelle.push_back({std::string("NC Pilot ") + w.Text, [w] { return ncpilot_stoppen(w.Weg); }, w.Grund, w.Text});
  const Routenweg gcode[] = {
      {Steuerweg::Stopp, Stoppgrund::Stopp, "Gestoppt: STOP\r"},
      {Steuerweg::Abbrechen, Stoppgrund::Abbrechen, "Gestoppt: Abbrechen\r"},
      {Steuerweg::Steuerung, Stoppgrund::Steuerung, "Gestoppt: Steuerung meldet Stopp\r"},
      {Steuerweg::Stumm, Stoppgrund::Verbindung_weg, "Die Steuerung antwortet nicht"},
  };
  for (const Routenweg& w : gcode)
    tabelle.push_back({std::string("G-Code online ") + w.Text, [w] { return gcode_stoppen(w.Weg); }, w.Grund, w.Text});

  for (const Zeile& z : tabelle) {
    SCOPED_TRACE(z.Name);
    const Stoppbild bild = z.Lauf();
    EXPECT_TRUE(bild.Abbruch);
    EXPECT_EQ(bild.Grund, z.Grund);
    EXPECT_FALSE(bild.Weitergefahren);
    EXPECT_TRUE(bild.Ausgaenge_Aus);
    EXPECT_TRUE(bild.Position_Wahr);
    EXPECT_EQ(bild.Meldung.rfind(z.Meldung, 0), 0u) << bild.Meldung;
    EXPECT_TRUE(bild.Haltepunkt);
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


TEST(Sicherheitshoehe, Frische_simulierte_Maschine_faehrt_und_oben_referenziert_wird_vorher_abgewiesen) {
  // The window program's simulated machine, fresh (never referenced): "Starten" at once mills
  // the job, the retract to the safe height stays below the Z switch.
  Fraesumgebung frisch;
  frisch.k().Einst.Endschalterabfrage = 1;
  Simulierte_Schalter_Einrichten(frisch.k(), frisch.b());
  frisch.Fraesen(auftrag(1));
  EXPECT_FALSE(frisch.k().Stopp.Abbruch);
  EXPECT_EQ(frisch.ob().Meldungen.size(), 2u);  // material zero, tool question

  // After a reference run Z stands at its top: a material zero there would retract 5 mm above
  // it. Refused before anything moves or is zeroed, the stop point kept.
  Fraesumgebung oben;
  oben.k().Einst.Endschalterabfrage = 1;
  Simulierte_Schalter_Einrichten(oben.k(), oben.b());
  Referenzfahrt(oben.k(), oben.b());
  ASSERT_FALSE(oben.k().Stopp.Abbruch);
  ASSERT_TRUE(oben.k().Pos.Referenziert[Z]);
  const long pulse = oben.Maschine().Schrittpulse();
  oben.k().Pos.IstPosition = {123, 45, 6};
  oben.Fraesen(auftrag(1));
  EXPECT_EQ(oben.Maschine().Schrittpulse(), pulse);
  EXPECT_EQ(oben.k().Pos.IstPosition, (std::array<double, 3>{123, 45, 6}));
  ASSERT_EQ(oben.ob().Meldungen.size(), 1u);
  EXPECT_EQ(oben.ob().Meldungen[0].Titel, "Sicherheitshöhe");
  EXPECT_NE(oben.ob().Meldungen[0].Text.find("mindestens 5 mm tiefer"), std::string::npos)
      << oben.ob().Meldungen[0].Text;
  // 6 mm lower the same start mills the job, meeting no switch.
  oben.k().Pos.Richtung[Z] = -1;
  Spiel_Ausgleichen(oben.k(), oben.b());
  Z_Fahren(oben.k(), oben.b(), 600);
  Starten(oben.k(), oben.b(), oben.f);
  EXPECT_FALSE(oben.k().Stopp.Abbruch);
  EXPECT_EQ(oben.Maschine().Verlorene_Schritte, (std::array<long, 4>{}));

  // "Fortsetzen" checks from where the material zero is: 2 mm above it here.
  oben.k().Pos.Stopp = {true, 1, 1, 2};
  oben.k().Pos.IstPosition[Z] = 200;
  oben.k().Pos.RefPosition[Z] = 0;
  const std::size_t meldungen = oben.ob().Meldungen.size();
  Fortsetzen(oben.k(), oben.b(), oben.f);
  ASSERT_EQ(oben.ob().Meldungen.size(), meldungen + 1);
  EXPECT_NE(oben.ob().Meldungen.back().Text.find("mindestens 3 mm tiefer"), std::string::npos);
  EXPECT_TRUE(oben.k().Pos.Stopp.Gueltig);

  // The reference state is kept in the position file; a file without it reads as none.
  Positionen gelesen;
  std::string text;
  for (const auto& z : Positionen_Zeilen(oben.k().Pos)) text += z + "\r\n";
  ASSERT_FALSE(Positionen_aus_Text(text, gelesen).Anstehend());
  EXPECT_EQ(gelesen.Referenziert, (std::array<bool, 3>{true, true, true}));
  Positionen ohne;
  ASSERT_FALSE(Positionen_aus_Text("X Referens-Position in Steps    :\r\n5\r\n", ohne).Anstehend());
  EXPECT_EQ(ohne.Referenziert, (std::array<bool, 3>{}));
}

}  // namespace
}  // namespace nczam
