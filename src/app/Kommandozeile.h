// Options shared by both executables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nczam {

struct Startoptionen {
  std::optional<std::filesystem::path> Einstellungsordner;  // --einstellungen ORDNER
  bool Hilfe = false;                                       // --help
  bool Version = false;                                     // --version
  std::vector<std::string> Rest;                            // everything else, in order
  std::string Fehler;                                       // German text of a wrong option
};

Startoptionen Startoptionen_Lesen(const std::vector<std::string>& argumente);

// The folder of the running executable.
std::filesystem::path Programmordner_Ermitteln(const char* argv0);

}  // namespace nczam
