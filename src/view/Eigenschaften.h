// The fields of the properties window: the machining data of the current object at its current point.
#pragma once

#include <array>
#include <string>

#include "core/Kern.h"

namespace nczam {

inline constexpr int Eigenschaftsfelder = 11;

// Captions of the eleven fields, in field order.
extern const std::array<const char*, Eigenschaftsfelder> Eigenschaftstitel;

// Fills the fields from the current row. With no current object (0): object 0, zeros and
// "keine", and false (the main window stays enabled). Otherwise true; the fields 1 to 10 are
// filled only when the current row lies between the start and the end row and belongs to the
// current object, else they keep their texts.
bool Eigenschaften_Laden(Kern& k, std::array<std::string, Eigenschaftsfelder>& felder);

}  // namespace nczam
