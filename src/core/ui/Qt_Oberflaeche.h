// Qt implementation of the window-system interface: message boxes, file dialogs, pointer, commands.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "core/Oberflaeche.h"

class QAction;
class QWidget;

namespace nczam {

// The parts of the main window that the logic reaches, handed over once the window is built.
struct Fensterteile {
  QWidget* Hauptfenster = nullptr;
  std::map<Befehl, QAction*> Menueeintraege;  // the menu entry of a command
  std::map<Befehl, QAction*> Knoepfe;         // its tool button (may be the menu entry itself)
};

class Qt_Oberflaeche : public Oberflaeche {
 public:
  // Whether the operation behind a command is built; a command that is not stays disabled.
  using Gebaut_Pruefung = std::function<bool(Befehl)>;

  explicit Qt_Oberflaeche(Gebaut_Pruefung gebaut);

  // Takes the window's parts and brings every command to its requested and built state.
  void Anbinden(Fensterteile teile);
  const Fensterteile& Teile() const { return teile_; }
  // Brings every command to its requested and built state again (after commands were registered).
  void Freigaben_Anwenden();

  // The enabling the logic asked for last (no value: never asked; the command then counts as
  // requested). The effective state of the actions is this and "built".
  std::optional<bool> Freigabe_Angefordert(Befehl b) const;

  Antwort Meldung(const std::string& text, const std::string& titel, Symbol symbol,
                  Knoepfe knoepfe) override;
  std::optional<Dateiauswahl> Datei_Oeffnen(const std::string& titel, const std::string& filter, int vorbelegt,
                                            const std::string& vorschlag) override;
  std::optional<Dateiauswahl> Datei_Speichern(const std::string& titel, const std::string& filter, int vorbelegt,
                                              const std::string& vorschlag) override;
  void Mauszeiger(int code) override;
  void Ereignisse_Abarbeiten() override;
  void Befehl_Freigeben(Befehl befehl, bool frei) override;
  void Befehl_Haken(Befehl befehl, bool haken) override;
  void Tooltip_Setzen(Befehl befehl, const std::string& text) override;
  void Befehl_Text_Setzen(Befehl befehl, const std::string& text) override;
  void Titel_Setzen(const std::string& titel) override;
  bool Url_Oeffnen(const std::string& url) override;
  void Taskleiste_Zeigen() override;

 private:
  std::optional<Dateiauswahl> dateidialog(bool speichern, const std::string& titel, const std::string& filter,
                                          int vorbelegt, const std::string& vorschlag);
  void freigabe_anwenden(Befehl b);
  QAction* menueeintrag(Befehl b) const;
  QAction* knopf(Befehl b) const;

  Gebaut_Pruefung gebaut_;
  Fensterteile teile_;
  std::map<Befehl, bool> angefordert_;
};

}  // namespace nczam
