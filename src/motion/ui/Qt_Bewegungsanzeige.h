// The motion layer's display in the main window: the five switch lamps, their one-shot timer, the port in the status line.
#pragma once

#include <QTimer>

#include <array>
#include <functional>

#include "motion/Bewegungsanzeige.h"

class QLabel;
class QStatusBar;

namespace nczam {

struct Bewegungsteile {
  std::array<QLabel*, 5> Lampen{};  // X, Y, Z, W, NOT AUS
  QStatusBar* Statuszeile = nullptr;
};

class Qt_Bewegungsanzeige : public Bewegungsanzeige {
 public:
  // abgelaufen runs when the lamp timer runs out (the window calls Lampen_Aktualisieren there).
  explicit Qt_Bewegungsanzeige(std::function<void()> abgelaufen);
  void Anbinden(Bewegungsteile teile) { teile_ = teile; }

  void Lampe_Setzen(std::size_t nr, bool rot) override;
  void Lampentimer_Starten(int ms) override;
  void Lampentimer_Stoppen() override;
  void Port_Zeigen(const std::string& port) override;

  const QTimer& Lampentimer() const { return timer_; }

 private:
  Bewegungsteile teile_;
  QTimer timer_;
};

}  // namespace nczam
