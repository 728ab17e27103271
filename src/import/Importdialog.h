// The file choice shared by the import commands: dialog, caption, last paths, menu enabling.
#pragma once

#include <optional>
#include <string>

#include "core/Kern.h"

namespace nczam {

// The last import path without its extension: the first "." at or after the fifth-last
// character is cut off with everything after it. No value for a path shorter than five.
std::optional<std::string> Importpfad_ohne_Endung(const std::string& pfad);

// Steps 1 to 5 of an import: the file dialog (title, filter with its preset entry, 0 for none;
// folder and name from the last import path), the caption "NC-ZAM " + the chosen name, the last paths and the menus. No value
// when the command ends there: cancelled or a short path (the error pending), or an empty
// name or the bare pattern muster ("*.plt").
std::optional<std::string> Importdatei_Waehlen(Kern& k, const std::string& titel, const std::string& filter,
                                               int vorbelegt, const std::string& muster);

}  // namespace nczam
