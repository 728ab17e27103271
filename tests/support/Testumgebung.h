// A fresh program for one test: its own temporary settings folder and a scripted window system.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "core/Programm.h"

namespace nczam::test {

struct Testumgebung {
  Temp_Ordner ordner;
  Test_Oberflaeche ob;
  Programm p{ob};
  Testumgebung() {
    p.Orte.Programmordner = ordner.Pfad();
    p.Orte.Einstellungsordner = ordner.Pfad();
  }
};

inline std::string Datei_Bytes(const std::filesystem::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Datei_Anlegen(const std::filesystem::path& pfad, const std::string& bytes) {
  std::ofstream(pfad, std::ios::binary) << bytes;
}

}  // namespace nczam::test
