// Scripted window system and main-window display for tests: record what the logic shows, answer from a script.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Oberflaeche.h"
#include "core/Shellanzeige.h"

namespace nczam::test {

// One message box shown by the logic, with every argument it was called with.
struct Gezeigte_Meldung {
  std::string Text;
  std::string Titel;
  Symbol Sym;
  Knoepfe Kn;
};

// One file dialog call; Speichern is true for save, false for open.
struct Dateidialog_Aufruf {
  bool Speichern;
  std::string Titel;
  std::string Filter;
  int Vorbelegt;
  std::string Vorschlag;
};

class Test_Oberflaeche : public Oberflaeche {
 public:
  // Recorded
  std::vector<Gezeigte_Meldung> Meldungen;
  std::vector<Dateidialog_Aufruf> Dateidialoge;
  // Every cursor code in call order, so tests can compare the whole sequence.
  std::vector<int> Zeiger;
  int Ereignisrunden = 0;
  // These maps keep only the last value set per command.
  std::map<Befehl, bool> Freigaben;
  std::map<Befehl, bool> Haken;
  std::map<Befehl, std::string> Tooltips;
  std::map<Befehl, std::string> Texte;
  std::string Titel;
  std::vector<std::string> Geoeffnete_Urls;
  int Taskleiste_gezeigt = 0;

  // Script: answers of the next message boxes (OK when empty) and of the next file dialogs
  // (cancel when empty).
  std::deque<Antwort> Antworten;
  // A nullopt entry answers its dialog as cancelled.
  std::deque<std::optional<Dateiauswahl>> Dateiantworten;

  Antwort Meldung(const std::string& text, const std::string& titel, Symbol symbol, Knoepfe knoepfe) override {
    Meldungen.push_back({text, titel, symbol, knoepfe});
    // With no scripted answer, boxes with OK or OK/Cancel return OK and any other button set
    // returns Ja.
    if (Antworten.empty()) return knoepfe == Knoepfe::OK || knoepfe == Knoepfe::OKAbbrechen ? Antwort::OK : Antwort::Ja;
    const Antwort a = Antworten.front();
    Antworten.pop_front();
    return a;
  }
  std::optional<Dateiauswahl> Datei_Oeffnen(const std::string& titel, const std::string& filter, int vorbelegt,
                                            const std::string& vorschlag) override {
    // When Vorgabe_Nehmen yields a choice, it is returned at once: no dialog call is recorded and
    // no script entry is used.
    if (auto vorgabe = Vorgabe_Nehmen()) return vorgabe;
    return dialog(false, titel, filter, vorbelegt, vorschlag);
  }
  std::optional<Dateiauswahl> Datei_Speichern(const std::string& titel, const std::string& filter, int vorbelegt,
                                              const std::string& vorschlag) override {
    return dialog(true, titel, filter, vorbelegt, vorschlag);
  }
  void Mauszeiger(int code) override { Zeiger.push_back(code); }
  void Ereignisse_Abarbeiten() override { ++Ereignisrunden; }
  void Befehl_Freigeben(Befehl befehl, bool frei) override { Freigaben[befehl] = frei; }
  void Befehl_Haken(Befehl befehl, bool haken) override { Haken[befehl] = haken; }
  void Tooltip_Setzen(Befehl befehl, const std::string& text) override { Tooltips[befehl] = text; }
  void Befehl_Text_Setzen(Befehl befehl, const std::string& text) override { Texte[befehl] = text; }
  void Titel_Setzen(const std::string& titel) override { Titel = titel; }
  // Records the address and always reports success.
  bool Url_Oeffnen(const std::string& url) override {
    Geoeffnete_Urls.push_back(url);
    return true;
  }
  void Taskleiste_Zeigen() override { ++Taskleiste_gezeigt; }

 private:
  // Records the call first, then consumes one script entry; an empty script means cancel.
  std::optional<Dateiauswahl> dialog(bool speichern, const std::string& titel, const std::string& filter,
                                     int vorbelegt, const std::string& vorschlag) {
    Dateidialoge.push_back({speichern, titel, filter, vorbelegt, vorschlag});
    if (Dateiantworten.empty()) return std::nullopt;
    auto a = Dateiantworten.front();
    Dateiantworten.pop_front();
    return a;
  }
};

// Records what the logic shows in the main window.
class Test_Shellanzeige : public Shellanzeige {
 public:
  std::map<Feld, std::string> Felder;
  std::map<Element, bool> Elemente;
  std::optional<bool> Modusknopf;
  std::string Overlay;

  void Feld_Setzen(Feld feld, const std::string& text) override { Felder[feld] = text; }
  void Element_Zeigen(Element element, bool sichtbar) override { Elemente[element] = sichtbar; }
  void Overlay_Text(const std::string& text) override { Overlay = text; }
  void Modusknopf_Gedrueckt(bool gedrueckt) override { Modusknopf = gedrueckt; }
};

}  // namespace nczam::test
