// Where the program keeps its settings files.
#pragma once

#include <filesystem>
#include <optional>

#include "core/Ablageorte.h"

namespace nczam {

// The program's folder when it is writable (a portable install), otherwise
// $XDG_CONFIG_HOME/nc-zam (default ~/.config/nc-zam); an explicit folder overrides both.
Ablageorte Ablageorte_Bestimmen(const std::filesystem::path& programmordner,
                                const std::optional<std::filesystem::path>& vorgabe);

}  // namespace nczam
