// The move dialog "Objekt verschieben": X and Y offsets in mm for the marked objects and the current one.
#pragma once

#include <QDialog>
#include <QPointer>

#include "core/Kern.h"
#include "edit/Verschieben_Modell.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

class QLineEdit;
class QPushButton;

namespace nczam {

class Verschieben_Fenster : public QDialog {
  Q_OBJECT

 public:
  // Shown over the main window, which stays disabled until the dialog closes; the focus then
  // goes to the main window's button "HoehenBTN".
  static Verschieben_Fenster* Oeffnen(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung,
                                      QWidget* hauptfenster);

  Verschieben_Fenster(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung);

 public:
  // "abbrechen", Escape and the window's close button: redraw and close.
  void reject() override;

 private:
  void ok();

  Kern& k_;
  Ansichtszustand& ansicht_;
  Vorbereitungszustand& vorbereitung_;
  Verschieben_Modell modell_;
  QLineEdit* x_ = nullptr;
  QLineEdit* y_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace nczam
