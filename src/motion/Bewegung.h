// The motion layer's state: port and clock, speeds, the prepared move, the ramp, output flags, switches.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Kern.h"
#include "motion/Bewegungsanzeige.h"
#include "motion/Portzugriff.h"
#include "motion/Prioritaet.h"
#include "motion/Uhr.h"
#include "motion/xTimer.h"

namespace nczam {

struct Bewegung {
  // A simulated clock, no port yet (the first access makes the simulated machine), no
  // priority changes: what the tests and the command-line program start from.
  Bewegung();
  Bewegung(const Bewegung&) = delete;
  Bewegung& operator=(const Bewegung&) = delete;
  ~Bewegung();

  // Platform. The clock is declared before the port, which may keep a reference to it.
  std::unique_ptr<Uhr> Takt;
  std::unique_ptr<Portzugriff> Port;
  std::unique_ptr<Prozessprioritaet> Prioritaet;  // none: the priority is left as it is
  Bewegungsanzeige* Anzeige;
  xTimer Timer;
  double Letzte_Zeit = 0;  // last measured elapsed time of Warten_Bis, ms
  bool Echtzeit_An = false;
  bool Prioritaet_Gewarnt = false;
  // The port the start-up opens, and whether the simulated machine then runs on the real clock.
  Portangabe Portwahl;
  bool Echte_Uhr = false;

  // Speed record, steps/s, and the feeds Vorschub_Einstellen converts (mm/min).
  std::array<double, 3> Zielfrequenz{1, 1, 1};
  std::array<double, 3> Startfrequenz{1, 1, 1};
  bool Bahnkorrektur = true;
  double Vorschub_XY = 0;
  double Vorschub_Z = 0;

  // Prepared move.
  long Masterschritte = 0;
  std::array<double, 3> Verhaeltnis{};
  std::array<double, 3> Schwelle{};
  std::uint8_t Richtungsbyte = 0;
  double Bahnfaktor = 1;
  double Master_Zielfrequenz = 1;
  double Master_Startfrequenz = 1;
  bool Bremsen = true;
  // The exact step plan behind the thresholds: the steps of each axis, the steps it has made,
  // whether its first threshold is 1 (the master, or raised), and the master step of its next
  // step.
  std::array<long, 3> Achsschritte{};
  std::array<long, 3> Gemachte_Schritte{};
  std::array<bool, 3> Beginnt_bei_1{};
  std::array<long, 3> Naechster_Schritt{};

  // Ramp state, kept across moves.
  int Rampenindex = 0;
  int Rampenrichtung = 0;
  double Frequenz = 1;
  long Schrittzaehler = 1;
  long Bremsbeginn = 1;

  // Output flags; Rampe_Aktiv is the ramp-active flag of Rampenschritt.
  bool Spindel_Ein = false;
  bool Wasser_Ein = false;
  bool Rampe_Aktiv = false;
  bool Fahrt_Aktiv = false;

  // Phase counters (H-bridge, shared by half and full steps; SMC) and the last register bytes
  // of the step/direction driver; they live for the whole run.
  std::array<int, 3> Phasenzaehler_HB{};
  std::array<int, 3> Phasenzaehler_SMC{};
  std::uint8_t Letztes_Datenbyte = 0;
  std::uint8_t Letztes_Steuerbyte = 0;

  // Switch states X, Y, Z, W (1 = set); the fifth state is Abbruch. Referenzschalter: the
  // switch that stopped a reference approach, 0 normally.
  std::array<int, 4> Schalterzustand{};
  int Referenzschalter = 0;
  // Height of the tool-length switch W below the material surface, Z steps (the manual
  // window's "Verrechnungswert i mm").
  long W_Hoehe = 0;
  // Clock counts when window events last ran inside the switch check and when it last showed
  // the positions; kept across moves, so that a run of short moves serves them as well.
  std::uint64_t Letzte_Ereignisse = 0;
  std::uint64_t Letzte_Anzeige = 0;

  // Moves of the NC Pilot type go to the controller link, moves of the G-code type to the
  // G-code output; each installs its hook. Without one the move drives nothing.
  std::function<void(long dx, long dy, long dz)> NC_Pilot_Fahren;
  std::function<void(long dx, long dy, long dz)> GCode_Fahren;

 private:
  Bewegungsanzeige keine_anzeige_;
};

// Makes the clock the one of the step loops (the stopwatch reads its frequency).
void Uhr_Setzen(Bewegung& b, std::unique_ptr<Uhr> uhr);

// The port, made as the simulated machine at the first access when none is set.
Portzugriff& Port(Kern& k, Bewegung& b);

// Opens the chosen port. The simulated machine runs on the real clock when echte_uhr is set
// (the desktop program), else on the simulated clock; a hardware port always on the real
// clock. A port that cannot be opened is reported in German, and the simulated machine takes
// its place. Returns false then.
bool Port_Oeffnen(Kern& k, Bewegung& b, const Portangabe& angabe, bool echte_uhr);

}  // namespace nczam
