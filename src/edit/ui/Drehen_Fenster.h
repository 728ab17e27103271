// The rotation dialog "Drehen Opjeckt": the angle by which the marked objects and the current one turn.
#pragma once

#include <QDialog>

#include "core/Kern.h"
#include "edit/Drehen_Modell.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

class QLineEdit;
class QPushButton;

namespace nczam {

class Drehen_Fenster : public QDialog {
  Q_OBJECT

 public:
  // Shown over the main window, which stays disabled until the dialog closes.
  static Drehen_Fenster* Oeffnen(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung,
                                 QWidget* hauptfenster);

  Drehen_Fenster(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung);

 private:
  void ok();

  Kern& k_;
  Ansichtszustand& ansicht_;
  Vorbereitungszustand& vorbereitung_;
  Drehen_Modell modell_;
  QLineEdit* winkel_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace nczam
