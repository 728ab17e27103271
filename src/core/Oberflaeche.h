// The window system as the logic sees it: messages, file dialogs, pointer, events, caption, command enabling.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/Befehle.h"

namespace nczam {

enum class Symbol { Keins, Information, Frage, Fehler, Warnung };
enum class Knoepfe { OK, OKAbbrechen, JaNein, JaNeinAbbrechen };
enum class Antwort { OK, Ja, Nein, Abbrechen };

// A chosen file: its path and the 1-based entry of the filter list that was chosen.
struct Dateiauswahl {
  std::string Pfad;
  int Filtereintrag = 1;
};

// Pointer codes of Mauszeiger_Beschaeftigt.
inline constexpr int Zeiger_Normal = 0;
inline constexpr int Zeiger_Kreuz = 2;
inline constexpr int Zeiger_Beschaeftigt = 11;

class Oberflaeche {
 public:
  virtual ~Oberflaeche() = default;

  // Message box; "\r" in the text is a line break.
  virtual Antwort Meldung(const std::string& text, const std::string& titel, Symbol symbol,
                          Knoepfe knoepfe) = 0;

  // File dialogs. filter in the form "Name|*.EXT|Name|*.EXT"; vorbelegt is the 1-based entry
  // preset (0: none); vorschlag the proposed path or name. No value: cancelled.
  virtual std::optional<Dateiauswahl> Datei_Oeffnen(const std::string& titel, const std::string& filter,
                                                    int vorbelegt, const std::string& vorschlag) = 0;
  virtual std::optional<Dateiauswahl> Datei_Speichern(const std::string& titel, const std::string& filter,
                                                      int vorbelegt, const std::string& vorschlag) = 0;

  // Pointer shape: Zeiger_Normal, Zeiger_Beschaeftigt or another shape code.
  virtual void Mauszeiger(int code) = 0;
  // Lets pending window events run (timers, STOP buttons, serial receive).
  virtual void Ereignisse_Abarbeiten() = 0;

  // Enabling, check mark and button tooltip of a command.
  virtual void Befehl_Freigeben(Befehl befehl, bool frei) = 0;
  virtual void Befehl_Haken(Befehl befehl, bool haken) = 0;
  virtual void Tooltip_Setzen(Befehl befehl, const std::string& text) = 0;
  // The caption of a command's menu entry (and its button's tooltip) while the program runs.
  virtual void Befehl_Text_Setzen(Befehl /*befehl*/, const std::string& /*text*/) {}

  virtual void Titel_Setzen(const std::string& titel) = 0;
  virtual bool Url_Oeffnen(const std::string& url) = 0;
  // Releases a confined mouse cursor and shows the desktop's task bar, where there is one.
  virtual void Taskleiste_Zeigen() = 0;

  // A file chosen ahead (named on the command line, dropped on the window): the next open
  // dialog answers with it instead of asking. nullopt withdraws it.
  void Datei_Vorgeben(std::optional<Dateiauswahl> datei) { vorgabe_ = std::move(datei); }

 protected:
  // The file chosen ahead, once; an open dialog asks for it first.
  std::optional<Dateiauswahl> Vorgabe_Nehmen() {
    std::optional<Dateiauswahl> v;
    v.swap(vorgabe_);
    return v;
  }

 private:
  std::optional<Dateiauswahl> vorgabe_;
};

}  // namespace nczam
