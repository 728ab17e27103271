// Where the program keeps its settings files.
#include "settings/Ablageorte.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace nczam {

Ablageorte Ablageorte_Bestimmen(const std::filesystem::path& programmordner,
                                const std::optional<std::filesystem::path>& vorgabe) {
  Ablageorte orte;
  orte.Programmordner = programmordner;
  if (vorgabe) {
    orte.Einstellungsordner = *vorgabe;
  } else if (::access(programmordner.c_str(), W_OK) == 0) {
    orte.Einstellungsordner = programmordner;
  } else {
    std::filesystem::path basis;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
      basis = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      basis = std::filesystem::path(home) / ".config";
    } else {
      basis = std::filesystem::temp_directory_path();
    }
    orte.Einstellungsordner = basis / "nc-zam";
  }
  std::error_code fehler;
  std::filesystem::create_directories(orte.Einstellungsordner, fehler);
  return orte;
}

}  // namespace nczam
