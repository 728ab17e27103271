// The window system of the bench programs: no windows, every question answered yes (a message
// with only "OK" with OK), the message texts kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Oberflaeche.h"

namespace nczam::bench {

class Stille_Oberflaeche : public Oberflaeche {
 public:
  std::vector<std::string> Meldungen;
  Antwort Meldung(const std::string& text, const std::string&, Symbol, Knoepfe k) override {
    Meldungen.push_back(text);
    return k == Knoepfe::OK ? Antwort::OK : Antwort::Ja;
  }
  std::optional<Dateiauswahl> Datei_Oeffnen(const std::string&, const std::string&, int, const std::string&) override {
    return std::nullopt;
  }
  std::optional<Dateiauswahl> Datei_Speichern(const std::string&, const std::string&, int, const std::string&) override {
    return std::nullopt;
  }
  void Mauszeiger(int) override {}
  void Ereignisse_Abarbeiten() override {}
  void Befehl_Freigeben(Befehl, bool) override {}
  void Befehl_Haken(Befehl, bool) override {}
  void Tooltip_Setzen(Befehl, const std::string&) override {}
  void Titel_Setzen(const std::string&) override {}
  bool Url_Oeffnen(const std::string&) override { return false; }
  void Taskleiste_Zeigen() override {}
};

}  // namespace nczam::bench
