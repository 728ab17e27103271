// Acceleration ramp tables: the three speed profiles as tables of factors from 0 to about 1.
#include "core/Rampentabelle.h"

#include <algorithm>
#include <cmath>

#include "core/Einstellungen.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

// The value as the settings file holds it: 15 significant digits.
double wie_gespeichert(double wert) { return Punktzahl_Lesen(Zahl_als_Text_Punkt(wert)).value_or(0); }

}  // namespace

std::vector<double> Rampentabelle_Berechnen(int profil, int laenge) {
  const int l = std::clamp(laenge, 0, Rampenlaenge_Max);
  std::vector<double> tabelle(static_cast<size_t>(l) + 1, 0.0);
  if (l == 0) return tabelle;
  const double schritt = 90.0 / l;
  // COS² and EXP walk a running value entry by entry.
  switch (profil) {
    case Rampe_EXP: {  // EXP: 1 - exp(-b / 18), b from 1 growing by 90 / L
      double b = 1;
      for (int i = 1; i <= l; ++i) {
        b += schritt;
        tabelle[static_cast<size_t>(i)] = wie_gespeichert(1.0 - std::exp(-b / 18.0));
      }
      break;
    }
    case Rampe_Linear: {
      // i / L. A running sum of 1 / L drifts in the last digits (120 × 1/120 gives
      // 0.999999999999999); the quotient keeps the steps even and ends at exactly 1.
      for (int i = 1; i <= l; ++i) tabelle[static_cast<size_t>(i)] = wie_gespeichert(static_cast<double>(i) / l);
      break;
    }
    default: {  // COS²: cos² of an angle from 91° dropping by 90 / L, π taken as 3.1415
      double winkel = 91;
      for (int i = 1; i <= l; ++i) {
        winkel -= schritt;
        const double c = std::cos(winkel * 3.1415 / 180.0);
        tabelle[static_cast<size_t>(i)] = wie_gespeichert(c * c);
      }
      break;
    }
  }
  return tabelle;
}

}  // namespace nczam
