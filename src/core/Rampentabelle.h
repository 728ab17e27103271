// Acceleration ramp tables: the three speed profiles as tables of factors from 0 to about 1.
#pragma once

#include <vector>

namespace nczam {

// Longest ramp a table is built for (the length is a 16-bit value in the settings file).
inline constexpr int Rampenlaenge_Max = 32767;

// Table of laenge + 1 factors for profile 0 (COS², ends near 0.99970), 1 (EXP, near 0.99363)
// or 2 (linear, ends at exactly 1); entry 0 is 0.
// Other profile numbers give the COS² table. A length below 0 counts as 0, one above
// Rampenlaenge_Max as Rampenlaenge_Max. Each entry is kept at the 15 significant digits the
// settings file stores, so a computed table equals the same table read back from the file.
std::vector<double> Rampentabelle_Berechnen(int profil, int laenge);

}  // namespace nczam
