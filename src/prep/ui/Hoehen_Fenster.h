// The heights dialog "Opjekte höhen zuweisung": a depth per object, by hand or from the colour.
#pragma once

#include <QDialog>

#include "prep/Hoehen_Modell.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nczam {

class Hoehen_Fenster : public QDialog {
 public:
  explicit Hoehen_Fenster(Kern& k);

 private:
  void listen_fuellen();
  void hoehen_zeigen();
  void auswahl_zeigen();
  void text1_enter();

  Kern& k_;
  Hoehen_Modell m_;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QCheckBox* automatisch_ = nullptr;
  QCheckBox* gleiche_farben_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace nczam
