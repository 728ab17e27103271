// The tools dialog "Zuweisung der Werkzeuge": tool, feeds, infeed and correction side per object.
#pragma once

#include <QDialog>

#include <array>

#include "prep/Werkzeug_Modell.h"
#include "view/Ansicht.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace nczam {

class Werkzeug_Fenster : public QDialog {
 public:
  Werkzeug_Fenster(Kern& k, Ansichtszustand& a);

 private:
  void listen_zeigen();
  void auswahl_zeigen();
  void ok();

  Kern& k_;
  Ansichtszustand& a_;
  Werkzeug_Modell m_;
  QListWidget* objekte_ = nullptr;
  QListWidget* hoehen_ = nullptr;
  std::array<QListWidget*, Werkzeugfeldanzahl> listen_{};
  QListWidget* kontur_ = nullptr;
  std::array<QLineEdit*, Werkzeugfeldanzahl> felder_{};
  std::array<QRadioButton*, 3> optionen_{};  // by correction code
  QCheckBox* gleiche_hoehen_ = nullptr;
};

}  // namespace nczam
