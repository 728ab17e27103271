// The material dialog "Daten des verwendeten Materials": six workpiece fields in millimetres.
#pragma once

#include <QDialog>

#include <array>

#include "prep/Materialdaten_Modell.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

class QLineEdit;
class QPushButton;

namespace nczam {

class Materialdaten_Fenster : public QDialog {
 public:
  Materialdaten_Fenster(Kern& k, Vorbereitungszustand& v, Ansichtszustand& a);

 private:
  void ok();
  void abbrechen();

  Kern& k_;
  Vorbereitungszustand& v_;
  Ansichtszustand& a_;
  Materialdaten_Modell m_;
  std::array<QLineEdit*, Materialfeldanzahl> felder_{};
  QPushButton* ok_ = nullptr;
  QPushButton* anfahren_ = nullptr;
};

}  // namespace nczam
