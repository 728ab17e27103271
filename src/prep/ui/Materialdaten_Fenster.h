// The material dialog "Daten des verwendeten Materials": six workpiece fields in millimetres.
#pragma once

#include <QDialog>

#include <array>

#include "prep/Materialdaten_Modell.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

class QCloseEvent;
class QLineEdit;
class QPushButton;

namespace nczam {

class Materialdaten_Fenster : public QDialog {
 public:
  Materialdaten_Fenster(Kern& k, Vorbereitungszustand& v, Ansichtszustand& a);

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void ok();
  void abbrechen();
  // The approach button: the flag set, this dialog disabled, the manual window opened.
  void anfahren();

  Kern& k_;
  Vorbereitungszustand& v_;
  Ansichtszustand& a_;
  Materialdaten_Modell m_;
  std::array<QLineEdit*, Materialfeldanzahl> felder_{};
  QPushButton* ok_ = nullptr;
  QPushButton* anfahren_ = nullptr;
  // The manual window is open for the material point: the dialog waits for its "Ende".
  bool wartet_ = false;
};

}  // namespace nczam
