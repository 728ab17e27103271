// Conversions between micrometres, motor steps and millimetres for one axis.
#include "core/Achsformeln.h"

#include <cmath>
#include <limits>

#include "core/Zahlentext.h"

namespace nczam {

// Example: 400 steps, pitch 1.5 mm, 200 steps per revolution gives 400 × 1.5 ÷ 200 = 3.0 mm. A
// zero divisor or zero pitch gives 0 before any division.
double mm_Achse(double steps, double steigung, double schritte_pro_umdrehung) {
  if (steigung == 0 || schritte_pro_umdrehung == 0) return 0;
  const double mm = Abrunden_auf(steps * steigung / schritte_pro_umdrehung, 5);
  // -0.0 compares equal to 0, so a negative zero after rounding comes back as plain 0.0.
  return mm == 0 ? 0.0 : mm;
}

long Steps_Achse(double mikrometer, double steigung, double schritte_pro_umdrehung) {
  if (steigung == 0 || schritte_pro_umdrehung == 0) return 0;
  // Example: pitch 1.5 mm with 200 steps per revolution is 7.5 µm per step. Then 1000 µm gives
  // 133.33, which rounds to 133 steps, and 18.75 µm gives 2.5, which rounds to the even 2.
  const double steps = Runden_Gerade(mikrometer / (1000.0 * steigung / schritte_pro_umdrehung));
  // Infinite or NaN input, e.g. an infinite micrometre value, yields 0 steps instead of an
  // undefined conversion.
  if (!std::isfinite(steps)) return 0;
  // The result is clamped to the int range, although the return type is long.
  if (steps > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (steps < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<long>(steps);
}

// These overloads look up the axis's pitch and steps per revolution in the settings and pass them
// to the plain formulas above.
double mm_Achse(const Einstellungen& e, Achse a, double steps) {
  return mm_Achse(steps, e.Spindelsteigung[a], static_cast<double>(e.Schritte_pro_Umdrehung[a]));
}
double mm_X(const Einstellungen& e, double steps) { return mm_Achse(e, X, steps); }
double mm_Y(const Einstellungen& e, double steps) { return mm_Achse(e, Y, steps); }
double mm_Z(const Einstellungen& e, double steps) { return mm_Achse(e, Z, steps); }

long Steps_Achse(const Einstellungen& e, Achse a, double um) {
  return Steps_Achse(um, e.Spindelsteigung[a], static_cast<double>(e.Schritte_pro_Umdrehung[a]));
}
long Steps_X(const Einstellungen& e, double um) { return Steps_Achse(e, X, um); }
long Steps_Y(const Einstellungen& e, double um) { return Steps_Achse(e, Y, um); }
long Steps_Z(const Einstellungen& e, double um) { return Steps_Achse(e, Z, um); }

}  // namespace nczam
