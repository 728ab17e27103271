// The one stop of every path (buttons, keys, emergency stop, limit switches, controller, link, Abbrechen) and its report.
#pragma once

#include <string>

#include "core/Kern.h"
#include "milling/Fraeszustand.h"
#include "motion/Bewegung.h"

namespace nczam {

// The reason of a stop the motion layer made by itself: the reason it named, else what the
// switch inputs show (emergency stop, the limit switch of an axis), else a pending STOP request.
// Keiner when Abbruch came from an error that has shown its own message (a feed of 0).
Stoppgrund Stoppgrund_Ermitteln(Kern& k, Bewegung& b);

// Every stop path calls this, at once, also from window events during a move and more than once:
// Abbruch with the reason (the first reason is kept) so that the move ends at its next step and
// every following move is skipped; spindle and coolant off in the way of the output type, with
// the NC Pilot and online G-code through the route's own stop; the lamps.
void Maschine_Stoppen(Kern& k, Bewegung& b, Fraeszustand& f, Stoppgrund grund);

// The stop point of a run stopped at stelle. kontur_fertig: the pass's contour was driven to its
// end, so the run resumes with the next pass (mehr) or the next object, and with no object left
// there is nothing to resume.
void Stopppunkt_Setzen(Kern& k, const Laufstelle& stelle, bool kontur_fertig, bool mehr);

// The reason as the machine can tell it: with only the emergency-stop chain wired ("Nur NOT
// AUS") on the printer port, the limit switches open the same chain, so an emergency stop there
// reads "NOT AUS oder Endschalter". Otherwise Stoppgrund_Text.
std::string Stoppgrund_Text(const Kern& k, Stoppgrund grund);

// The text of a stop: "Gestoppt: <reason>", the outputs, and where "Fortsetzen" goes on.
std::string Stopp_Text(const Kern& k, Stoppgrund grund);

// After the stopped command or run has ended: the reason in a message (once per stop) and the
// position file written with the stop point (when the settings folder is known).
void Stopp_Melden(Kern& k, Bewegung& b, Fraeszustand& f);

}  // namespace nczam
