// Where the program keeps its settings files.
#include "settings/Ablageorte.h"

#include <array>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace nczam {

bool Installiertes_Programm(const std::filesystem::path& programmordner) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  // weakly_canonical resolves the parts that exist; if it fails, a lexical normalisation still
  // turns /usr/./bin into /usr/bin for the comparison below.
  fs::path ordner = fs::weakly_canonical(programmordner, fehler);
  if (fehler) ordner = programmordner.lexically_normal();
  for (const char* system : std::array{"/usr/bin", "/usr/local/bin", "/bin"}) {
    if (ordner == fs::path(system)) return true;
  }
  // Any error while checking the share folder counts as not installed.
  return fs::is_directory(ordner.parent_path() / "share" / "nc-zam", fehler);
}

Ablageorte Ablageorte_Bestimmen(const std::filesystem::path& programmordner,
                                const std::optional<std::filesystem::path>& vorgabe) {
  Ablageorte orte;
  orte.Programmordner = programmordner;
  if (vorgabe) {
    orte.Einstellungsordner = *vorgabe;
  } else if (::access(programmordner.c_str(), W_OK) == 0 && !Installiertes_Programm(programmordner)) {
    orte.Einstellungsordner = programmordner;
  } else {
    std::filesystem::path basis;
    // An empty variable counts as unset; the temporary folder is the last resort when neither is
    // set.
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
  // A failure to create the folder is ignored here; the chosen path is returned either way.
  std::filesystem::create_directories(orte.Einstellungsordner, fehler);
  return orte;
}

}  // namespace nczam
