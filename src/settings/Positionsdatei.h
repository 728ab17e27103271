// The position file: position counters, last directions and the G55..G59 offsets.
#pragma once

#include "core/Programm.h"

namespace nczam {

// Reads the position file and derives the zero position in mm and the directions; on failure
// zeroes the positions, writes the file at once and reports the error.
void Positionen_Lesen(Programm& p);
// Writes the position file, replacing it. False (and a pending error) on failure.
bool Positionen_Schreiben(Programm& p);

}  // namespace nczam
