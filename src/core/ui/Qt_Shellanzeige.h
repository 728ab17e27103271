// Qt implementation of the shell's display: fields, shown parts, overlay text and the mode button.
#pragma once

#include <QIcon>

#include <map>

#include "core/Shellanzeige.h"

class QAction;
class QLabel;
class QObject;
class QWidget;

namespace nczam {

// The parts of the main window that show what the shell reports, handed over once built.
struct Shellteile {
  std::map<Feld, QWidget*> Felder;       // QLineEdit, QPlainTextEdit or QLabel
  std::map<Element, QObject*> Elemente;  // a QWidget or a QAction to show and hide
  QAction* Modusknopf = nullptr;         // checkable; checked means point editing
  QIcon Modus_gedrueckt;
  QIcon Modus_los;
  QLabel* Overlay = nullptr;             // label over the work area
};

class Qt_Shellanzeige : public Shellanzeige {
 public:
  void Anbinden(Shellteile teile);
  const Shellteile& Teile() const { return teile_; }

  void Feld_Setzen(Feld feld, const std::string& text) override;
  void Element_Zeigen(Element element, bool sichtbar) override;
  void Overlay_Text(const std::string& text) override;
  void Modusknopf_Gedrueckt(bool gedrueckt) override;

 private:
  Shellteile teile_;
};

}  // namespace nczam
