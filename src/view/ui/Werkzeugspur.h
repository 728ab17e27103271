// The path the tool has driven in a milling run, traced over the drawing of the plan view.
#pragma once

#include <array>
#include <vector>

#include "view/Ansicht.h"

class QPainter;

namespace nczam {

class Bildspeicher;

// Points in µm of the drawing's coordinates, appended as the run reports them; drawing them
// costs one pass over the points, and points falling on the same pixel are joined.
class Werkzeugspur {
 public:
  void Loeschen() { punkte_.clear(); }
  void Anfuegen(double x_um, double y_um) { punkte_.push_back({x_um, y_um}); }
  const std::vector<std::array<double, 2>>& Punkte() const { return punkte_; }

  // Draws the path as a line with the view's present transform over the picture.
  void Zeichnen(QPainter& maler, const Ansichtszustand& a, const Bildspeicher& bild) const;

 private:
  std::vector<std::array<double, 2>> punkte_;
};

}  // namespace nczam
