// The motion layer's display in the main window: the five switch lamps, their one-shot timer, the port in the status line.
#include "motion/ui/Qt_Bewegungsanzeige.h"

#include <QLabel>
#include <QStatusBar>

namespace nczam {

Qt_Bewegungsanzeige::Qt_Bewegungsanzeige(std::function<void()> abgelaufen) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [f = std::move(abgelaufen)] {
    if (f) f();
  });
}

void Qt_Bewegungsanzeige::Lampe_Setzen(std::size_t nr, bool rot) {
  if (nr >= teile_.Lampen.size() || teile_.Lampen[nr] == nullptr) return;
  QLabel* l = teile_.Lampen[nr];
  const int radius = l->width() / 2;
  l->setProperty("rot", rot);
  l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #6e6e6e; border-radius: %2px;")
                       .arg(rot ? QStringLiteral("#e02020") : QStringLiteral("#20b020"))
                       .arg(radius));
}

void Qt_Bewegungsanzeige::Lampentimer_Starten(int ms) { timer_.start(ms); }

void Qt_Bewegungsanzeige::Lampentimer_Stoppen() { timer_.stop(); }

void Qt_Bewegungsanzeige::Port_Zeigen(const std::string& port) {
  if (teile_.Statuszeile != nullptr)
    teile_.Statuszeile->showMessage(QStringLiteral("Port: ") + QString::fromStdString(port));
}

}  // namespace nczam
