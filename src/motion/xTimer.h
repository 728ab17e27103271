// The stopwatch of the step loops: start and stop counts on a clock, elapsed milliseconds.
#pragma once

#include <cstdint>

#include "motion/Uhr.h"

namespace nczam {

class xTimer {
 public:
  // Binds the stopwatch to a clock and reads its frequency once.
  void Class_Initialize(Uhr& uhr);
  void Start();
  void Halt();
  // Halt with a reading just taken (the one that ended a wait), saving a second reading.
  void Halt_Bei(std::uint64_t zaehler) { stopp_ = zaehler; }
  // (stop − start) ÷ frequency × 1000 − calibration, in ms.
  double RunTime() const;
  // The time between two back-to-back readings becomes the calibration.
  void Calibrieren();

  Uhr& Takt() const { return *uhr_; }
  std::uint64_t Startzaehler() const { return start_; }
  std::uint64_t Stoppzaehler() const { return stopp_; }
  std::uint64_t Frequenz() const { return frequenz_; }
  double Kalibrierung() const { return kalibrierung_; }

 private:
  Uhr* uhr_ = nullptr;
  std::uint64_t start_ = 0;
  std::uint64_t stopp_ = 0;
  std::uint64_t frequenz_ = 1;
  double kalibrierung_ = 0;
};

}  // namespace nczam
