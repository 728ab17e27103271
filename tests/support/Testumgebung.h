// A fresh program state for one test: its own temporary settings folder and a scripted window system.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "core/Kern.h"

namespace nczam::test {

// Zustand: the Kern, or the whole Programm in the tests of the top floor.
template <class Zustand>
struct Umgebung_fuer {
  Temp_Ordner ordner;
  Test_Oberflaeche ob;
  Test_Shellanzeige anzeige;
  Zustand p{ob, anzeige};
  Umgebung_fuer() {
    p.Orte.Programmordner = ordner.Pfad();
    p.Orte.Einstellungsordner = ordner.Pfad();
  }
};

using Testumgebung = Umgebung_fuer<Kern>;

inline std::string Datei_Bytes(const std::filesystem::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Datei_Anlegen(const std::filesystem::path& pfad, const std::string& bytes) {
  std::ofstream(pfad, std::ios::binary) << bytes;
}

}  // namespace nczam::test
