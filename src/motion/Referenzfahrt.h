// The reference run against the axis switches, one axis's reference approach, and the tool-length zeroing.
#pragma once

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// Z up, then Y, then X against their switches, each backed off by the safety distance; the
// reference positions are set when all three succeed. A failure is reported, Abbruch stays set.
void Referenzfahrt(Kern& k, Bewegung& b);

// 1 X, 2 Y, 3 Z upward, 4 W (Z downward). False when the switch was not found or not
// released (reported; Abbruch set).
bool Achse_Referenzieren(Kern& k, Bewegung& b, int achse);

// Tool-length zeroing on the W switch (first to its fixed place, when it has one).
void Werkzeug_Nullen(Kern& k, Bewegung& b);

// Gives a simulated machine that has no switches yet the switches of a real one, from the
// settings and the reference position it stands at: X and Y at their reference ends (the
// reference zero, or the far end of the work area with the switch on the positive side), Z at
// its reference zero above, the tool-length switch at the bottom of the Z work area; in the
// emergency-stop chain when only that is wired. Anything else is left as it is.
void Simulierte_Schalter_Einrichten(Kern& k, Bewegung& b);

}  // namespace nczam
