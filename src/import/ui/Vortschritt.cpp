// The progress window of the joining: two bars for the objects compared and the button "abbrechen".
#include "import/ui/Vortschritt.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "core/ui/Fensterhilfen.h"

namespace nczam {

namespace {

// Clamps into the int range a QProgressBar takes: a negative value shows as 0, and a long beyond
// int's limit shows as that limit.
int balkenwert(long wert) { return static_cast<int>(std::clamp(wert, 0L, static_cast<long>(std::numeric_limits<int>::max()))); }

}  // namespace

// Title bar without close or other buttons; it stays above the main window.
Vortschritt::Vortschritt(QWidget* hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Vortschritt"));
  setWindowTitle(QStringLiteral("Bitte warten es werden Objekte zusammengefast"));
  setWindowModality(Qt::ApplicationModal);
  auto* spalte = new QVBoxLayout(this);
  balken_a_ = new QProgressBar;
  balken_a_->setObjectName(QStringLiteral("ProgressBar1"));
  balken_b_ = new QProgressBar;
  balken_b_->setObjectName(QStringLiteral("ProgressBar2"));
  auto* abbrechen = new QPushButton(QStringLiteral("abbrechen"));
  abbrechen->setObjectName(QStringLiteral("Command1"));
  // Enter does not press "abbrechen" when the button has focus.
  abbrechen->setAutoDefault(false);
  spalte->addWidget(balken_a_);
  spalte->addWidget(balken_b_);
  spalte->addWidget(abbrechen, 0, Qt::AlignHCenter);
  setMinimumWidth(420);
  connect(abbrechen, &QPushButton::clicked, this, [this] {
    // Only sets the flag; the passes read it between their steps and stop there.
    if (zustand_ != nullptr) zustand_->Verbinden_Abbruch = true;
  });
  takt_ = new QTimer(this);
  takt_->setInterval(1000);
  connect(takt_, &QTimer::timeout, this, &Vortschritt::Auffrischen);
}

void Vortschritt::Laden(Segmentzustand& zustand) {
  zustand_ = &zustand;
  // Clears the flag, so a click from the previous pass does not stop this one. The bars are set
  // before showing.
  zustand.Verbinden_Abbruch = false;
  Auffrischen();
  show();
  Immer_Oben(this);
  takt_->start();
}

void Vortschritt::Entladen() {
  takt_->stop();
  hide();
  // With no state, Auffrischen does nothing and closing is allowed again.
  zustand_ = nullptr;
}

void Vortschritt::Auffrischen() {
  if (zustand_ == nullptr) return;
  // The maximum is at least 1, so an empty table (K = 0) still gives the bars a range.
  const long k = std::max(zustand_->K, 1L);
  balken_a_->setMaximum(balkenwert(k));
  balken_b_->setMaximum(balkenwert(k));
  balken_a_->setValue(balkenwert(std::min(zustand_->A, k)));
  // For example, K = 10 and B = 11 shows B as 9.
  balken_b_->setValue(balkenwert(std::min(zustand_->B, k - 1)));
}

// No close box: the window goes when its pass ends; Escape does not close it either.
void Vortschritt::closeEvent(QCloseEvent* ereignis) {
  if (zustand_ != nullptr) ereignis->ignore();
  else QDialog::closeEvent(ereignis);
}

void Vortschritt::keyPressEvent(QKeyEvent* ereignis) {
  if (ereignis->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(ereignis);
}

}  // namespace nczam
