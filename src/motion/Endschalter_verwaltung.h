// Switch inputs and the stop check of every step; the main window's switch lamps.
#pragma once

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// Status register bits of the switches X, Y, Z, W, NOT AUS.
inline constexpr std::array<std::uint8_t, 5> kSchalterbit = {16, 32, 64, 8, 128};

// Reads the switches once and sets Abbruch from them (normal sense, or the opposite sense while
// Referenzschalter is backed off), lets window events run at most every 10 ms, turns a pending
// Stopp_Anforderung into Abbruch; on a stop: lamps and task bar.
void Endschalter_Pruefen(Kern& k, Bewegung& b);

// The five lamps X, Y, Z, W and Abbruch: red when set, else green.
void Lampen_Aktualisieren(Kern& k, Bewegung& b);

}  // namespace nczam
