// The panel beside the work area: position read-outs, object fields, limit-switch lamps, link frames.
#pragma once

#include <array>
#include <map>

#include "core/Shellanzeige.h"
#include "ncpilot/NCP_Verbindung.h"

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;
class QWidget;

namespace nczam {

struct Anzeigeteile {
  QWidget* Leiste = nullptr;
  std::map<Feld, QWidget*> Felder;
  std::array<QLabel*, 5> Lampen{};  // X, Y, Z, W, NOT AUS
  QToolButton* Init_Knopf = nullptr;
  QFrame* Empfangspuffer = nullptr;
  QProgressBar* Pufferstand = nullptr;
  QFrame* Daten_Emfangen = nullptr;
  QPlainTextEdit* Empfangene_Daten = nullptr;
};

// The NC Pilot link's display: the fill level of the controller's buffer on the progress bar of
// the frame "Empfangspuffer".
class Pufferanzeige : public NCP_Anzeige {
 public:
  void Anbinden(QProgressBar* balken) { balken_ = balken; }
  void Empfangspuffer(int prozent) override;

 private:
  QProgressBar* balken_ = nullptr;
};

// Builds the panel: framed groups from the top, their captions inside their frames, the fields of
// all groups in one column; below them the panel's own background. The "Init" button runs
// init_aktion. Both link frames start hidden.
Anzeigeteile Anzeigeleiste_Bauen(QAction* init_aktion);

}  // namespace nczam
