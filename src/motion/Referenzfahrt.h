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

}  // namespace nczam
