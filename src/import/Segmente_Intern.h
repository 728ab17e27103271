// Pieces the plain and the indexed joining passes share: points, the meeting test, window events.
#pragma once

#include <chrono>
#include <cmath>

#include "core/Kern.h"
#include "import/Segmente_verbinden.h"

namespace nczam::segmente {

struct Punkt3 {
  double X = 0, Y = 0, Z = 0;
};

// Two points meet when they lie within the tolerance in X, Y and Z, each strictly (a box).
inline bool Treffen(const Punkt3& p, const Punkt3& q, double toleranz) {
  return std::fabs(p.X - q.X) < toleranz && std::fabs(p.Y - q.Y) < toleranz && std::fabs(p.Z - q.Z) < toleranz;
}

// Lets window events run during a pass, at most every Ereignisabstand_ms, so that the progress
// window's timer and its button act without slowing the pass down.
class Dienst {
 public:
  Dienst(Kern& k, Segmentzustand& s);
  void Pruefen();
  void Jetzt();

 private:
  Kern& k_;
  Segmentzustand& s_;
  std::chrono::steady_clock::time_point letzte_;
};

}  // namespace nczam::segmente
