// The stopwatch of the step loops: start and stop counts on a clock, elapsed milliseconds.
#include "motion/xTimer.h"

namespace nczam {

void xTimer::Class_Initialize(Uhr& uhr) {
  uhr_ = &uhr;
  frequenz_ = uhr.Frequenz() == 0 ? 1 : uhr.Frequenz();
}

void xTimer::Start() { start_ = uhr_->Zaehler(); }

void xTimer::Halt() { stopp_ = uhr_->Zaehler(); }

double xTimer::RunTime() const {
  const double zaehler = stopp_ >= start_ ? static_cast<double>(stopp_ - start_) : -static_cast<double>(start_ - stopp_);
  return zaehler / static_cast<double>(frequenz_) * 1000.0 - kalibrierung_;
}

void xTimer::Calibrieren() {
  start_ = uhr_->Zaehler();
  stopp_ = uhr_->Zaehler();
  kalibrierung_ = static_cast<double>(stopp_ - start_) / static_cast<double>(frequenz_) * 1000.0;
}

}  // namespace nczam
