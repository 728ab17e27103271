// How the settings cut arcs into segments, shared by the readers that cut arcs.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Einstellungen.h"

namespace nczam {

// The angle (degrees) each segment of an arc of radius r (µm) spans: the set degrees up to the
// radius limit, the set segment length above it, 0.2° for radii above 1 m. At least 0.02°: each
// step must move the angle on by 0.01° after it is cut to hundredths, and a step of 0 or below
// (a segment longer than half the circle) would never end.
inline double Bogen_Schrittwinkel(const Einstellungen& e, double r) {
  double d;
  if (std::fabs(r) <= e.Bogen_Grenze) {
    d = e.Bogen_Grad;
  } else if (std::fabs(r) > 1000000) {
    d = 0.2;
  } else {
    d = std::sin(e.Bogen_Strecke / std::fabs(r)) * 180.0 / std::numbers::pi;
  }
  return std::max(d, 0.02);
}

}  // namespace nczam
