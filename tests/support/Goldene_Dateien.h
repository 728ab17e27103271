// Golden files: a folder per case with its input ("eingabe") and the expected output ("erwartet"),
// and a folder "schlecht" of bad inputs, each with its expected message in "<name>.erwartet".
// With NCZAM_ERWARTET_NEU=1 the expected files are written from what the program produced, for
// review with git diff.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace nczam::test {

inline bool Erwartet_Neu_Schreiben() {
  const char* wert = std::getenv("NCZAM_ERWARTET_NEU");
  return wert != nullptr && std::string_view(wert) == "1";
}

// The case folders below ordner (without "schlecht"), sorted by name.
inline std::vector<std::filesystem::path> Faelle(const std::filesystem::path& ordner) {
  std::vector<std::filesystem::path> faelle;
  for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
    if (eintrag.is_directory() && eintrag.path().filename() != "schlecht") faelle.push_back(eintrag.path());
  std::sort(faelle.begin(), faelle.end());
  return faelle;
}

// The bad inputs in ordner/schlecht, sorted by name.
inline std::vector<std::filesystem::path> Schlechte_Eingaben(const std::filesystem::path& ordner) {
  std::vector<std::filesystem::path> eingaben;
  const auto schlecht = ordner / "schlecht";
  if (!std::filesystem::is_directory(schlecht)) return eingaben;
  for (const auto& eintrag : std::filesystem::directory_iterator(schlecht))
    if (eintrag.is_regular_file() && eintrag.path().extension() != ".erwartet") eingaben.push_back(eintrag.path());
  std::sort(eingaben.begin(), eingaben.end());
  return eingaben;
}

// The file where the expected message of a bad input stands.
inline std::filesystem::path Erwartete_Meldung(const std::filesystem::path& eingabe) {
  auto pfad = eingabe;
  pfad += ".erwartet";
  return pfad;
}

// Compares what the program produced with the expected file, byte for byte; names the first
// line that differs. With NCZAM_ERWARTET_NEU=1 it writes the expected file instead.
inline ::testing::AssertionResult Wie_Erwartet(const std::filesystem::path& erwartet, const std::string& ist) {
  if (Erwartet_Neu_Schreiben()) {
    std::ofstream(erwartet, std::ios::binary) << ist;
    return ::testing::AssertionSuccess() << erwartet.string() << " neu geschrieben";
  }
  std::ifstream in(erwartet, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << erwartet.string() << " fehlt (NCZAM_ERWARTET_NEU=1 legt sie an)";
  const std::string soll{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (soll == ist) return ::testing::AssertionSuccess();
  const auto stelle = static_cast<size_t>(std::mismatch(soll.begin(), soll.end(), ist.begin(), ist.end()).first - soll.begin());
  const size_t zeilenanfang = stelle == 0 || soll.rfind('\n', stelle - 1) == std::string::npos ? 0 : soll.rfind('\n', stelle - 1) + 1;
  auto zeile_ab = [](const std::string& text, size_t von) {
    if (von >= text.size()) return std::string("(Dateiende)");
    return text.substr(von, text.find('\n', von) - von);
  };
  return ::testing::AssertionFailure() << erwartet.string() << ": erste Abweichung in Zeile "
                                       << 1 + std::count(soll.begin(), soll.begin() + static_cast<std::ptrdiff_t>(zeilenanfang), '\n')
                                       << "\n  erwartet: \"" << zeile_ab(soll, zeilenanfang) << "\"\n  ist:      \""
                                       << zeile_ab(ist, zeilenanfang) << "\"";
}

}  // namespace nczam::test
