// The progress window of the joining: two bars for the objects compared and the button "abbrechen".
#pragma once

#include <QDialog>

#include "import/Segmente_verbinden.h"

class QProgressBar;
class QTimer;

namespace nczam {

// Loaded for each pass of the joining and unloaded at its end. It stays on top, has no close
// box, and keeps the other windows from input while it is shown; its timer shows the pass's A
// and B once a second, as far as the window events run during the pass.
class Vortschritt : public QDialog, public Verbindungsanzeige {
  Q_OBJECT

 public:
  explicit Vortschritt(QWidget* hauptfenster);

  void Laden(Segmentzustand& zustand) override;
  void Entladen() override;

  // The bars as the timer shows them: A at most K, B at most K − 1.
  void Auffrischen();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  Segmentzustand* zustand_ = nullptr;
  QProgressBar* balken_a_ = nullptr;
  QProgressBar* balken_b_ = nullptr;
  QTimer* takt_ = nullptr;
};

}  // namespace nczam
