// The position file: position counters, last directions, the G55..G59 offsets and the stop point of a stopped run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Kern.h"

namespace nczam {

// Reads the position file and derives the zero position in mm and the directions; on failure
// zeroes the positions, writes the file at once and reports the error.
void Positionen_Lesen(Kern& k);
// Writes the position file, replacing it. False (and a pending error) on failure.
bool Positionen_Schreiben(Kern& k);

// The lines of the position file, keys in order, each followed by its values.
std::vector<std::string> Positionen_Zeilen(const Positionen& pos);
// Reads the text of a position file into the stored fields (offsets, RefPosition,
// IstPosition, LetzteRichtung, the stop point); fields whose key is missing keep their values. Returns the
// error that stopped the read (none pending on success).
Fehlerzustand Positionen_aus_Text(std::string_view text, Positionen& pos);

}  // namespace nczam
