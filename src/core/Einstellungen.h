// The settings record: every value of the main settings file, as plain data.
#pragma once

#include <array>
#include <string>

namespace nczam {

struct Einstellungen {
  int Ausgabeform = 0;
  int Objektnummern_Zoom = 0;
  int Objektnummern_anzeigen = 0;
  std::string LetzteDatei;
  std::string LetzterImportpfad;
  std::array<double, 3> Spindelsteigung{2, 2, 2};
  std::array<long, 3> Schritte_pro_Umdrehung{200, 200, 200};
  std::array<std::string, 5> R_Parameter{"0", "0", "0", "0", "0"};
};

}  // namespace nczam
