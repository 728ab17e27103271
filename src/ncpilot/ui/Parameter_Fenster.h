// The window "Einstellungen" (Parameter): the controller's parameter block on six pages, read from and written to the controller.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

#include "core/Kern.h"
#include "motion/Bewegung.h"
#include "ncpilot/NCP_Parameter.h"
#include "ncpilot/NCP_Verbindung.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace nczam {

class Parameter_Fenster : public QDialog, public Parameteranzeige {
  Q_OBJECT

 public:
  Parameter_Fenster(Kern& k, Bewegung& b, NCP_Zustand& n, QWidget* eltern = nullptr);
  ~Parameter_Fenster() override;

  // The opening exchange: parameter mode, the message, everything read.
  void Oeffnen();

  void Feld_Zeigen(std::size_t zeile) override;
  void Knoepfe_Freigeben(bool frei) override;
  void Seite_Zeigen(int gruppe) override;

  // Closing while an exchange runs cancels it and closes when it has ended; closing switches
  // the controller back into automatic operation.
  void done(int ergebnis) override;

  const Parameterzustand& Zustand() const { return p_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void seiten_bauen();
  // Each puts the fields of one parameter into its page's grid: caption in column 0, the field
  // over columns 1 to 4 (the four-value fields one each), unit in 5, the joined text in 6.
  void feldzeile(QGridLayout* raster, std::size_t zeile);
  void optionen(QGridLayout* raster, std::size_t zeile);
  void vierfelder(QGridLayout* raster, std::size_t zeile);
  void richtungsumkehr(QGridLayout* raster, std::size_t zeile);
  void reihenfolge(QGridLayout* raster, std::size_t zeile);
  // Runs an exchange; a close asked for meanwhile follows afterwards.
  void austausch(const std::function<void()>& was);

  Kern& k_;
  Bewegung& b_;
  NCP_Zustand& n_;
  Parameterzustand p_;

  QTabWidget* seiten_ = nullptr;
  std::array<QLineEdit*, kParameterzahl> text_{};
  std::array<std::vector<QRadioButton*>, kParameterzahl> optionen_{};
  std::array<std::array<QLineEdit*, 4>, 4> vierfelder_{};
  std::array<QCheckBox*, 4> umkehr_{};
  std::array<QLineEdit*, 4> reihenfolge_{};
  std::array<QCheckBox*, 4> negativ_{};
  QLineEdit* reihenfolge_text_ = nullptr;
  QPushButton* holen_ = nullptr;
  QPushButton* senden_ = nullptr;
  QPushButton* abbrechen_ = nullptr;
  bool laden_ = false;         // the window is showing the model: edit handlers stay quiet
  bool beschaeftigt_ = false;  // an exchange runs
  bool schliessen_wartet_ = false;
  bool geschlossen_ = false;
};

// Opens the window over eltern the way every dialog opens (eltern disabled until it closes),
// starts the opening exchange once it shows, and calls bei_ende after it has closed and
// switched the controller back (the machine settings dialog reloads its fields then).
Parameter_Fenster* Parameterfenster_Zeigen(Kern& k, Bewegung& b, NCP_Zustand& n, QWidget* eltern,
                                           std::function<void()> bei_ende = {});

}  // namespace nczam
