// Clocks of the step loops: the monotonic clock of the program and a simulated clock for tests.
#pragma once

#include <cstdint>

namespace nczam {

class Uhr {
 public:
  virtual ~Uhr() = default;
  // The present count.
  virtual std::uint64_t Zaehler() = 0;
  // Counts per second.
  virtual std::uint64_t Frequenz() const = 0;
  // Returns once the count has reached ziel, with the count last read. A real clock
  // busy-waits, never sleeps.
  virtual std::uint64_t Warten_Bis_Zaehler(std::uint64_t ziel) {
    std::uint64_t jetzt = Zaehler();
    while (jetzt < ziel) jetzt = Zaehler();
    return jetzt;
  }
};

// The system's monotonic clock in nanoseconds.
class Monotone_Uhr : public Uhr {
 public:
  std::uint64_t Zaehler() override;
  std::uint64_t Frequenz() const override { return 1'000'000'000; }
};

// A clock that stands still until a wait moves it on at once to the wait's end: moves on the
// simulated machine run at full speed and still see the step times they would have had.
class Simulierte_Uhr : public Uhr {
 public:
  std::uint64_t Zaehler() override { return jetzt_; }
  std::uint64_t Frequenz() const override { return 1'000'000'000; }
  std::uint64_t Warten_Bis_Zaehler(std::uint64_t ziel) override {
    if (ziel > jetzt_) jetzt_ = ziel;
    return jetzt_;
  }
  void Vorstellen(std::uint64_t nanosekunden) { jetzt_ += nanosekunden; }

 private:
  std::uint64_t jetzt_ = 0;
};

}  // namespace nczam
