// The point table as CSV: a header of the 24 column names, then one line per row.
#pragma once

#include <string>

#include "core/Punkttabelle.h"

namespace nczam {

// Cells separated by ",", lines ended by LF, UTF-8; a cell holding a comma, a quote or a line
// break stands in double quotes, a quote inside doubled.
std::string Tabelle_als_CSV(const Punkttabelle& t);

}  // namespace nczam
