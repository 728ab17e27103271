// Curves of a DXF drawing as points: NURBS splines (control points, knots, weights), splines
// through fit points, ellipses and arcs, cut into chords no farther than a tolerance from the
// curve. Plain geometry in the drawing's own units; the reader scales and places the points.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nczam {

struct DXF_Punkt {
  double X = 0, Y = 0;
  friend bool operator==(const DXF_Punkt&, const DXF_Punkt&) = default;
};

// The curve P(t) on [t0, t1] as points, the first at t0, the last at t1: the interval is cut
// into `teile` equal pieces and each piece halved until the curve between two neighbouring
// points lies within `toleranz` of their chord (checked at a quarter, the middle and three
// quarters of the piece), at most 2^20 pieces deep. The points are appended to `punkte`.
void Kurve_Abtasten(const std::function<DXF_Punkt(double)>& kurve, double t0, double t1, int teile, double toleranz,
                    std::vector<DXF_Punkt>& punkte);

// A NURBS curve of the given degree. Empty weights mean all 1.
struct DXF_Nurbs {
  int Grad = 3;
  std::vector<double> Knoten;
  std::vector<DXF_Punkt> Kontrollpunkte;
  std::vector<double> Gewichte;
};

// Why the curve cannot be evaluated (a German sentence), or nothing when it can.
std::optional<std::string> Nurbs_Pruefen(const DXF_Nurbs& n);
// The point at t (within the knots' domain; clamped to it). Only after Nurbs_Pruefen found nothing.
DXF_Punkt Nurbs_Punkt(const DXF_Nurbs& n, double t);
// The whole curve as points within the tolerance.
void Nurbs_Abtasten(const DXF_Nurbs& n, double toleranz, std::vector<DXF_Punkt>& punkte);

// The cubic spline through the fit points (parameter by chord length), with the given start
// and end tangents where they are set (a zero vector is none), else with free ends. Fewer than
// two distinct points give those points.
void Fitpunkte_Abtasten(const std::vector<DXF_Punkt>& fitpunkte, DXF_Punkt anfangstangente, DXF_Punkt endtangente,
                        double toleranz, std::vector<DXF_Punkt>& punkte);

// The ellipse about `mitte` with the end of its major axis at mitte + hauptachse, the minor
// axis `verhaeltnis` times as long and a quarter turn counter-clockwise of it (clockwise when
// `gespiegelt`), from parameter t0 to t1 (radians; t1 below t0 goes on through 2π).
void Ellipse_Abtasten(DXF_Punkt mitte, DXF_Punkt hauptachse, double verhaeltnis, double t0, double t1, bool gespiegelt,
                      double toleranz, std::vector<DXF_Punkt>& punkte);

// The arc from p0 to p1 whose bulge (tangent of a quarter of its included angle, negative
// clockwise) is `ausbuchtung`, without p0, ending with p1.
void Ausbuchtung_Abtasten(DXF_Punkt p0, DXF_Punkt p1, double ausbuchtung, double toleranz, std::vector<DXF_Punkt>& punkte);

}  // namespace nczam
