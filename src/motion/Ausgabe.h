// The printer-port output drivers of the four interface types and the idle initialisation.
#pragma once

#include <array>
#include <cstdint>

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// Outputs to their idle state: ramp and move flags off; H-bridge coils off; SMC hold patterns.
// The step/direction registers are left as they are until the next move.
void Signale_Init(Kern& k, Bewegung& b);

// Spindle and coolant off at once, and the port left at rest in the way of the interface type:
// step/direction: spindle, coolant, boost and enable off on the control register, step lines
// low; H-bridge: all coils off; SMC: the hold patterns; the test interface: all lines low. The
// NC Pilot and the G-code output only get their flags cleared here; their own links carry the
// stop. Ramp and move flags are cleared as well.
void Ausgaenge_Aus(Kern& k, Bewegung& b);

// The step/direction control byte: spindle, coolant, ramp and move flags, each through its
// negation option.
std::uint8_t Steuerbyte(const Kern& k, const Bewegung& b);

// The axes that step at master step Schrittzaehler; their thresholds grow, their steps are
// counted (X, Y, Z).
std::array<bool, 3> Schrittachsen(Kern& k, Bewegung& b);

// The common preamble of the drivers: braking point, first ramp step, stopwatch started.
void Fahrt_Beginnen(Kern& k, Bewegung& b);

void AUSGABE_Richtung_Takt(Kern& k, Bewegung& b);
// Half steps (8 phases) or full steps (4 phases).
void AUSGABE_D_H_B(Kern& k, Bewegung& b, bool halbschritte);
void AUSGABE_SMC_800_1500(Kern& k, Bewegung& b);
void AUSGABE_Optimum(Kern& k, Bewegung& b);

}  // namespace nczam
