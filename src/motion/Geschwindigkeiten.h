// Step timing and speed profiles: waiting on the stopwatch, feeds to step frequencies, the ramp, priority.
#pragma once

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// Busy-waits until the elapsed time of the stopwatch reaches frist (ms); the last measured
// elapsed time is kept in Letzte_Zeit.
void Warten_Bis(Bewegung& b, double frist);
// The time (ms on the stopwatch) just after an edge was written, kept in Letzte_Zeit. The
// drivers wait for each edge's deadline with Warten_Bis and take the next deadline from this
// reading: a late edge (window events, a pre-empted process) delays the ones after it and is
// never made up by shorter spacings, and a pulse is never shorter than its set length, also
// when the process was held between the wait and the write.
double Flanke_Gesetzt(Bewegung& b);

// Feed in mm/min to steps/s for the axis, cut to 0.01, at least 1. A feed of 0 shows
// "X Y Vorschub fehlt" or "Z Vorschub fehlt", sets Abbruch and gives 0.
double Achsfrequenz(Kern& k, Achse a, double vorschub);

// Speed set-ups: target frequencies from the rapid, the switch-approach or the current feeds,
// then the start frequencies.
void Eilgang_Einstellen(Kern& k, Bewegung& b);
void Referenzgeschwindigkeit_Einstellen(Kern& k, Bewegung& b);
void Vorschub_Einstellen(Kern& k, Bewegung& b);
void Startfrequenzen_Einstellen(Kern& k, Bewegung& b);
void Startfrequenz_Begrenzen(Bewegung& b);

// The share of the path the fastest axis travels (1 with Bahnkorrektur off).
double Bahnfaktor(const Bewegung& b, long dx, long dy, long dz);

// The master step after which the move brakes.
void Bremsbeginn_Berechnen(const Kern& k, Bewegung& b);

// One step along the ramp: Frequenz, Rampenindex, Rampenrichtung and the ramp-active flag.
void Rampenschritt(const Kern& k, Bewegung& b);

// Time of one master step at the current Frequenz, ms.
double Schrittzeit(const Bewegung& b);

// Realtime priority on or off. Where the system refuses it, one warning in the run, and the
// move goes on at normal priority.
void Prioritaet_Setzen(Kern& k, Bewegung& b, bool an);

// The desktop's task bar, hidden while the machine runs (Taskleiste_Zeigen is the shell's).
void Taskleiste_Verbergen(Bewegung& b);

}  // namespace nczam
