// The machine settings dialog "Maschinendaten / Einstellungen": eight pages under a tab strip.
#pragma once

#include <QDialog>

#include <array>

#include "settings/Maschinendaten_Modell.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace nczam {

// Created fresh each time it opens; loads its fields from the settings. The hooks reach the
// windows and layers above the settings (the controller link, the switch definition window,
// the parameter window, the port outputs); while one of those windows is open this dialog is
// disabled.
class Maschinendaten_Fenster : public QDialog {
 public:
  Maschinendaten_Fenster(Kern& k, Maschinendaten_Dienste dienste, QWidget* eltern = nullptr);
  ~Maschinendaten_Fenster() override;

  const Maschinendaten_Modell& Modell() const { return m_; }

 private:
  QWidget* seite_1();
  QWidget* seite_2();
  QWidget* seite_3();
  QWidget* seite_4();
  QWidget* seite_5();
  QWidget* seite_6();
  QWidget* seite_7();
  QWidget* seite_8();
  QLineEdit* feld(Maschinenfeld f, const QString& tooltip = {});
  QCheckBox* box(Maschinenbox b, const QString& text, const QString& tooltip = {});
  // Brings every control to the model's state.
  void zeigen();
  // Runs when a window opened from here has closed.
  void wieder_frei();
  // Fits the window to the pages shown and keeps it on the screen.
  void einpassen();
  void ok();

  Maschinendaten_Modell m_;
  QTabBar* reiter_ = nullptr;
  std::array<QWidget*, 9> seiten_{};
  std::array<QLineEdit*, Maschinenfeldanzahl> felder_{};
  std::array<QObject*, Maschinenfeldanzahl> fokus_{};  // the fields' focus filters
  std::array<QCheckBox*, Maschinenboxanzahl> boxen_{};
  QButtonGroup* ausgabeform_ = nullptr;
  QButtonGroup* abfrage_ = nullptr;
  QButtonGroup* profil_ = nullptr;
  QButtonGroup* kontur_ = nullptr;
  QPushButton* uebernahme_ = nullptr;
};

}  // namespace nczam
