// The point dialog "Punkt verschieben": moves the current point by or to the typed coordinates.
#pragma once

#include <QDialog>

#include "core/Kern.h"
#include "view/Ansicht.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nczam {

class Punkte_Fenster : public QDialog {
  Q_OBJECT

 public:
  // Opens the dialog for the current point; nothing when the current row is no point row.
  static Punkte_Fenster* Oeffnen(Kern& k, Ansichtszustand& a, QWidget* hauptfenster);

  Punkte_Fenster(Kern& k, Ansichtszustand& a, QWidget* hauptfenster);

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  bool relativ() const;
  void fuellen();
  void ok();

  Kern& k_;
  Ansichtszustand& a_;
  QWidget* hauptfenster_;
  QRadioButton* relativ_ = nullptr;
  QRadioButton* absolut_ = nullptr;
  QLineEdit* x_ = nullptr;
  QLineEdit* y_ = nullptr;
  QLineEdit* z_ = nullptr;
  QLabel* label_x_ = nullptr;
  QLabel* label_y_ = nullptr;
  QLabel* label_z_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// "Punkt verschieben" and the right click on a grabbed point open the dialog.
void Punktfenster_Registrieren(Kern& k, Ansichtszustand& a, QWidget* hauptfenster);

}  // namespace nczam
