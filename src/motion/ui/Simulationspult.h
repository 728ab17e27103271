// The panel of the simulated machine: emergency stop and limit switches pressed by hand, spindle and coolant as lamps.
#pragma once

#include <QDialog>
#include <QTimer>

#include <array>

#include "core/Kern.h"
#include "motion/Bewegung.h"

class QLabel;
class QPushButton;

namespace nczam {

class Simulierte_Maschine;

// A small window beside the others (no owner is disabled): a button each for NOT AUS and the
// limit switches X, Y and Z, held pressed until clicked again, "Alle loslassen", and lamps for
// the spindle and coolant outputs as the machine sees them on its port. It reads the machine
// every 100 ms; while the machine moves that happens in the moves' event rounds, so a switch
// pressed here stops the move at its next step.
class Simulationspult : public QDialog {
  Q_OBJECT

 public:
  Simulationspult(Kern& k, Bewegung& b, QWidget* eltern = nullptr);

  // One tick: the buttons follow the switches (an event may have pressed one), the lamps the port.
  void Aktualisieren();

 private:
  Simulierte_Maschine* maschine() const;

  Kern& k_;
  Bewegung& b_;
  QTimer takt_;
  QPushButton* not_aus_ = nullptr;
  std::array<QPushButton*, 3> endschalter_{};
  QPushButton* loslassen_ = nullptr;
  QLabel* spindel_ = nullptr;
  QLabel* wasser_ = nullptr;
  QLabel* hinweis_ = nullptr;
};

// Registers the command that opens the panel (menu "Maschinen Daten"); it is enabled only while
// the port is the simulated machine. One panel at a time; it goes with the main window.
void Simulationspult_Registrieren(Kern& k, Bewegung& b, QWidget* hauptfenster);

}  // namespace nczam
