// Clocks of the step loops: the monotonic clock of the program and a simulated clock for tests.
#include "motion/Uhr.h"

#include <ctime>

namespace nczam {

std::uint64_t Monotone_Uhr::Zaehler() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(t.tv_nsec);
}

}  // namespace nczam
