// Where the program keeps its settings files.
#pragma once

#include <filesystem>
#include <optional>

#include "core/Ablageorte.h"

namespace nczam {

// Whether the program runs as an installed program: from a system bin folder (/usr/bin,
// /usr/local/bin, /bin) or from the bin folder of an installation, i.e. one with
// <programmordner>/../share/nc-zam beside it.
bool Installiertes_Programm(const std::filesystem::path& programmordner);

// An explicit folder first; otherwise the program's folder when it is writable and the program
// is not installed (a portable copy); otherwise $XDG_CONFIG_HOME/nc-zam (default
// ~/.config/nc-zam). An installed program keeps its settings per user even where it may write
// into its own folder (root under /usr/bin).
Ablageorte Ablageorte_Bestimmen(const std::filesystem::path& programmordner,
                                const std::optional<std::filesystem::path>& vorgabe);

}  // namespace nczam
