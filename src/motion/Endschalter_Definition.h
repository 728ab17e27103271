// The switch definition: live states of the five inputs, teaching the idle levels, negating the level table.
#pragma once

#include <array>

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// Reads the status register once and sets the five states in the normal sense (X, Y, Z, W in
// Schalterzustand, the emergency stop in Abbruch). Returns the five states.
std::array<int, 5> Schalter_Lesen(Kern& k, Bewegung& b);

// Teach: every switch's present input level becomes the level at which it is not set.
void Endschalter_Definieren(Kern& k, Bewegung& b);

// Swaps the two level entries of the switches: "Not Aus negieren" (5), "W Endschalter
// negieren" (4), "Endschalter negieren" (1, 2, 3).
void NOT_AUS_Negieren(Kern& k);
void W_Schalter_Negieren(Kern& k);
void Endschalter_Negieren(Kern& k);

}  // namespace nczam
