// The locale of a German desktop for the life of the object; the previous locale after it.
#pragma once

#include <clocale>
#include <string>

namespace nczam::test {

class Deutsches_Gebietsschema {
 public:
  Deutsches_Gebietsschema() : vorher_(std::setlocale(LC_ALL, nullptr)) {
    // Only a locale that really writes a decimal comma makes a test of it worth running.
    aktiv_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr && std::localeconv()->decimal_point == std::string(",");
  }
  ~Deutsches_Gebietsschema() { std::setlocale(LC_ALL, vorher_.c_str()); }
  Deutsches_Gebietsschema(const Deutsches_Gebietsschema&) = delete;
  Deutsches_Gebietsschema& operator=(const Deutsches_Gebietsschema&) = delete;

  bool Aktiv() const { return aktiv_; }
  static constexpr const char* kFehlt =
      "Gebietsschema de_DE.UTF-8 ist nicht installiert (Paket locales-all, siehe scripts/setup)";

 private:
  std::string vorher_;
  bool aktiv_ = false;
};

}  // namespace nczam::test
