// The scaling dialog "Skalieren": percentages for X, Y and Z, their coupling, old and new size.
#pragma once

#include <QDialog>

#include <array>

#include "core/Kern.h"
#include "edit/Skalieren_Modell.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nczam {

class Skalieren_Fenster : public QDialog {
  Q_OBJECT

 public:
  // Shown over the main window, which stays disabled until the dialog closes.
  static Skalieren_Fenster* Oeffnen(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung,
                                    QWidget* hauptfenster);

  Skalieren_Fenster(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung);

 private:
  // Texts, enabling, check boxes and sizes from the model.
  void anzeigen();
  void enter(Skalierfeld von);
  void ok();

  Kern& k_;
  Ansichtszustand& ansicht_;
  Vorbereitungszustand& vorbereitung_;
  Skalieren_Modell modell_;
  std::array<QLineEdit*, 3> felder_{};
  std::array<QLabel*, 3> alt_{};
  std::array<QLabel*, 3> neu_{};
  QCheckBox* xy_ = nullptr;
  QCheckBox* z_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace nczam
