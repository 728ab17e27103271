// Where the program lives and where its settings files are kept.
#pragma once

#include <filesystem>

namespace nczam {

struct Ablageorte {
  std::filesystem::path Programmordner;
  std::filesystem::path Einstellungsordner;
  std::filesystem::path Einstellungsdatei() const { return Einstellungsordner / "NC-ZAM-Win XP Parameter.INI"; }
  std::filesystem::path Positionsdatei() const { return Einstellungsordner / "NC-ZAM-Pos.INI"; }
};

}  // namespace nczam
