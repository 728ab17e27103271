// Value lines of the settings files: the written forms of numbers and texts, checked reading.
#pragma once

#include <string>
#include <string_view>

#include "core/Elementleser.h"

namespace nczam {

// Integer value line: a blank before zero and positive values, one blank after (" 500 ", "-5 ").
std::string Ganzzahl_Wert(long long wert);
// Real value line: as an integer, with "," before a fraction (" 1 ", " 12,5 ", "-0,25 ").
std::string Reell_Wert(double wert);
// Text value lines: Text_Wert of core/Elementleser.h.

// Reading a number item: an optional sign, digits with "." or "," before the fraction, an
// optional exponent; blanks at both ends allowed; an empty item is 0. The result is 0 or the
// error number: 13 when the item is no number, 6 when it is beyond the range of a real.
long Reell_Lesen(std::string_view element, double& wert);
// As Reell_Lesen, rounded to the nearest integer (halves to even); 6 when the result lies
// outside [minimum, maximum]. wert is set only on success.
long Ganzzahl_Lesen(std::string_view element, long long minimum, long long maximum, long long& wert);

}  // namespace nczam
