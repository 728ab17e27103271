// The reference-position window "Ref.Positionen" and the switch definition window "Endschalter und Sonderfunktionen".
#pragma once

#include <QDialog>
#include <QTimer>

#include <array>

#include "core/Kern.h"
#include "motion/Bewegung.h"
#include "motion/Bewegungsanzeige.h"

class QCheckBox;
class QLabel;

namespace nczam {

// Shows RefPosition; while open it is the motion display and refreshes with every
// Positionen_Anzeigen, handing everything on to the display it replaced.
class Positionen_Fenster : public QDialog, public Bewegungsanzeige {
  Q_OBJECT

 public:
  Positionen_Fenster(Kern& k, Bewegung& b, QWidget* eltern = nullptr);
  ~Positionen_Fenster() override;

  void Lampe_Setzen(std::size_t nr, bool rot) override { vorige_->Lampe_Setzen(nr, rot); }
  void Lampentimer_Starten(int ms) override { vorige_->Lampentimer_Starten(ms); }
  void Lampentimer_Stoppen() override { vorige_->Lampentimer_Stoppen(); }
  void Positionen_Zeigen(const Positionstexte& t) override;
  void Taskleiste_Verbergen() override { vorige_->Taskleiste_Verbergen(); }
  void Port_Zeigen(const std::string& p) override { vorige_->Port_Zeigen(p); }
  void done(int ergebnis) override;

 protected:
  void changeEvent(QEvent* ereignis) override;

 private:
  void zeigen();

  Kern& k_;
  Bewegung& b_;
  Bewegungsanzeige* vorige_;
  std::array<QLabel*, 3> werte_{};
};

// The five switch inputs live every 300 ms, teaching, negating, the X and Y switch sides.
class Endschalter_Fenster : public QDialog {
  Q_OBJECT

 public:
  Endschalter_Fenster(Kern& k, Bewegung& b, QWidget* eltern = nullptr);

  // One tick of the live display.
  void Anzeigen();
  const QTimer& Takt() const { return takt_; }

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  Kern& k_;
  Bewegung& b_;
  QTimer takt_;
  std::array<QLabel*, 5> schalter_{};
  QCheckBox* x_negativ_ = nullptr;
  QCheckBox* y_negativ_ = nullptr;
};

}  // namespace nczam
