// The window system of nc-zam-cli: messages go to the error output, dialogs are cancelled.
#pragma once

#include <iostream>

#include "core/Oberflaeche.h"

namespace nczam {

// Answers each window request without a window: messages are printed to standard error, file
// dialogs return no choice, and the other window calls do nothing.
class Konsolen_Oberflaeche : public Oberflaeche {
 public:
  // Set by any error message and never cleared; the "einstellungen" command turns it into exit
  // code 1.
  bool Fehler_gezeigt = false;

  Antwort Meldung(const std::string& text, const std::string& titel, Symbol symbol, Knoepfe knoepfe) override {
    // Carriage returns become newlines, so multi-line texts print as separate lines on the
    // terminal.
    std::string zeilen = text;
    for (char& c : zeilen)
      if (c == '\r') c = '\n';
    std::cerr << titel << ": " << zeilen << "\n";
    // An error is recognised by its symbol or by the title "Fehler", the title main gives an
    // escaped exception.
    if (symbol == Symbol::Fehler || titel == "Fehler") Fehler_gezeigt = true;
    // Without a person to ask, questions take their cautious answer.
    switch (knoepfe) {
      case Knoepfe::OK: return Antwort::OK;
      case Knoepfe::OKAbbrechen: return Antwort::Abbrechen;
      case Knoepfe::JaNein: return Antwort::Nein;
      case Knoepfe::JaNeinAbbrechen: return Antwort::Abbrechen;
    }
    // Reached only for a Knoepfe value outside the four cases above.
    return Antwort::OK;
  }
  // No file can be picked, so callers see the dialog as cancelled.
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

}  // namespace nczam
