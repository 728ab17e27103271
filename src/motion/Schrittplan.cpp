// The master step of an axis's next step, from its threshold rule in exact whole numbers.
#include "motion/Schrittplan.h"

#include <cstdint>

namespace nczam {

long Naechster_Schritt_Berechnen(const Bewegung& b, Achse a) {
  const long d = b.Achsschritte[a];
  const long j = b.Gemachte_Schritte[a];
  if (d <= 0 || j >= d || b.Masterschritte <= 0) return 0;
  const auto n = static_cast<std::uint64_t>(b.Masterschritte);
  const auto dd = static_cast<std::uint64_t>(d);
  const auto jj = static_cast<std::uint64_t>(j);
  if (b.Beginnt_bei_1[a]) return static_cast<long>(1 + jj * n / dd);
  return static_cast<long>((2 * jj + 1) * n / (2 * dd));
}

}  // namespace nczam
