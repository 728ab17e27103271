// Curves of a DXF drawing as points within a tolerance of the curve.
#include "import/Import_DXF_Kurven.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace nczam {

namespace {

// No curve yields more points than this (a drawing gone wild would otherwise fill the memory);
// beyond it the pieces are taken as they are.
constexpr std::size_t kHoechstens_Punkte = 400000;
// Each piece handed to Abtaster::teilen is halved at most this many times, so a piece ends as at
// most 2^20 chords.
constexpr int kTiefste_Teilung = 20;

// The distance from p to the segment a–b, not to the infinite line: the projection parameter t is
// clamped to [0, 1], and a zero-length chord measures from a. Example: a=(0,0), b=(10,0), p=(15,3)
// gives t=1.5, clamped to 1, distance hypot(5,3)≈5.83.
double abstand_zur_sehne(DXF_Punkt p, DXF_Punkt a, DXF_Punkt b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// Holds references to the caller's curve and output vector, so it must not outlive the
// Kurve_Abtasten call that builds it; `grenze` is a size of `punkte` itself, not a count of new
// points.
struct Abtaster {
  const std::function<DXF_Punkt(double)>& kurve;
  double toleranz;
  std::vector<DXF_Punkt>& punkte;
  std::size_t grenze;

  // Appends the points after pa up to and including pb, never pa, which the caller has already
  // pushed. Whatever the tolerance, depth or limit, pb is always appended, so each piece still
  // ends on its end point.
  void teilen(double ta, double tb, DXF_Punkt pa, DXF_Punkt pb, int tiefe) {
    const double h = (tb - ta) / 4;
    const DXF_Punkt p1 = kurve(ta + h), p2 = kurve(ta + 2 * h), p3 = kurve(ta + 3 * h);
    const double d = std::max({abstand_zur_sehne(p1, pa, pb), abstand_zur_sehne(p2, pa, pb), abstand_zur_sehne(p3, pa, pb)});
    // Not a number (a curve gone wild) is taken as close enough: halving would not end.
    if (!(d > toleranz) || tiefe >= kTiefste_Teilung || punkte.size() >= grenze) {
      punkte.push_back(pb);
      return;
    }
    // Left half first, sharing p2 as the joint, keeps the points in parameter order: the left call
    // ends with p2 and the right one starts after it.
    teilen(ta, ta + 2 * h, pa, p2, tiefe + 1);
    teilen(ta + 2 * h, tb, p2, pb, tiefe + 1);
  }
};

}  // namespace

// The limit is counted from the vector's size on entry, so appending to a non-empty vector still
// allows kHoechstens_Punkte new points; past it the remaining pieces each add only their end
// point.
void Kurve_Abtasten(const std::function<DXF_Punkt(double)>& kurve, double t0, double t1, int teile, double toleranz,
                    std::vector<DXF_Punkt>& punkte) {
  teile = std::max(teile, 1);
  Abtaster a{kurve, toleranz, punkte, punkte.size() + kHoechstens_Punkte};
  DXF_Punkt p = kurve(t0);
  punkte.push_back(p);
  for (int i = 0; i < teile; ++i) {
    const double ta = t0 + (t1 - t0) * i / teile;
    // The last end is set to t1 itself so that rounding in the division cannot leave the curve
    // short of t1.
    const double tb = i + 1 == teile ? t1 : t0 + (t1 - t0) * (i + 1) / teile;
    const DXF_Punkt q = kurve(tb);
    a.teilen(ta, tb, p, q, 0);
    p = q;
  }
}

// The checks run in this order so that each later one may index what the earlier ones proved
// present. The degree limit of 25 matches the 26-entry arrays in Nurbs_Punkt. Example: degree 3
// with 4 control points needs 8 knots.
std::optional<std::string> Nurbs_Pruefen(const DXF_Nurbs& n) {
  const std::size_t k = n.Kontrollpunkte.size();
  if (n.Grad < 1 || n.Grad > 25) return "der Grad " + std::to_string(n.Grad) + " ist keiner";
  if (k < static_cast<std::size_t>(n.Grad) + 1)
    return std::to_string(k) + " Kontrollpunkte sind zu wenige für den Grad " + std::to_string(n.Grad);
  if (n.Knoten.size() != k + static_cast<std::size_t>(n.Grad) + 1)
    return std::to_string(n.Knoten.size()) + " Knoten passen nicht zu " + std::to_string(k) +
           " Kontrollpunkten vom Grad " + std::to_string(n.Grad);
  for (std::size_t i = 0; i < n.Knoten.size(); ++i)
    if (!std::isfinite(n.Knoten[i]) || (i > 0 && n.Knoten[i] < n.Knoten[i - 1])) return "die Knoten steigen nicht an";
  // The domain [u_p, u_k] must have length; knots 0,0,0,0,1,1,1,1 with p=3 and k=4 give u_3=0 and
  // u_4=1.
  if (!(n.Knoten[k] > n.Knoten[static_cast<std::size_t>(n.Grad)])) return "die Knoten lassen keinen Bereich";
  if (!n.Gewichte.empty()) {
    if (n.Gewichte.size() != k) return "die Zahl der Gewichte passt nicht zu den Kontrollpunkten";
    for (const double g : n.Gewichte)
      if (!(g > 0) || !std::isfinite(g)) return "ein Gewicht ist nicht positiv";
  }
  return std::nullopt;
}

DXF_Punkt Nurbs_Punkt(const DXF_Nurbs& n, double t) {
  const std::size_t p = static_cast<std::size_t>(n.Grad);
  const std::size_t k = n.Kontrollpunkte.size();
  t = std::clamp(t, n.Knoten[p], n.Knoten[k]);
  // The knot span [u_s, u_s+1) that holds t, within p .. k-1 (the end of the domain in the last).
  std::size_t s = static_cast<std::size_t>(std::upper_bound(n.Knoten.begin() + static_cast<std::ptrdiff_t>(p),
                                                            n.Knoten.begin() + static_cast<std::ptrdiff_t>(k), t) -
                                           n.Knoten.begin());
  // upper_bound finds the first knot above t among indices p..k-1, and the span is the one before
  // it, clamped to p..k-1. With knots 0,0,0,0,1,1,1,1, both t=0.5 and t=1 give index 4, so s=3:
  // the domain's end falls in the last span.
  s = std::clamp(s, p + 1, k) - 1;
  // de Boor in homogeneous coordinates.
  double x[26], y[26], w[26];
  // Loads the p+1 control points of span s, each multiplied by its weight, with the weight itself
  // as a third coordinate.
  for (std::size_t j = 0; j <= p; ++j) {
    const std::size_t i = s - p + j;
    const double g = n.Gewichte.empty() ? 1.0 : n.Gewichte[i];
    x[j] = n.Kontrollpunkte[i].X * g;
    y[j] = n.Kontrollpunkte[i].Y * g;
    w[j] = g;
  }
  // j runs downward so that x[j-1] still holds the previous level's value when x[j] is updated;
  // since j ≥ r ≥ 1 the unsigned count never wraps. A zero knot gap from repeated knots gives a=0.
  for (std::size_t r = 1; r <= p; ++r) {
    for (std::size_t j = p; j >= r; --j) {
      const std::size_t i = s - p + j;
      const double nenner = n.Knoten[i + p - r + 1] - n.Knoten[i];
      const double a = nenner > 0 ? (t - n.Knoten[i]) / nenner : 0;
      x[j] = (1 - a) * x[j - 1] + a * x[j];
      y[j] = (1 - a) * y[j - 1] + a * y[j];
      w[j] = (1 - a) * w[j - 1] + a * w[j];
    }
  }
  // Back from homogeneous coordinates; Nurbs_Pruefen has made every weight positive, so w[p] is
  // above zero.
  return {x[p] / w[p], y[p] / w[p]};
}

void Nurbs_Abtasten(const DXF_Nurbs& n, double toleranz, std::vector<DXF_Punkt>& punkte) {
  const std::size_t p = static_cast<std::size_t>(n.Grad);
  const std::size_t k = n.Kontrollpunkte.size();
  const std::function<DXF_Punkt(double)> kurve = [&n](double t) { return Nurbs_Punkt(n, t); };
  // Span by span: a curve may turn sharply at a knot, and each span is smooth.
  bool erster = true;
  // Each later span drops its first point, because that point was already appended as the end of
  // the previous span.
  for (std::size_t s = p; s < k; ++s) {
    const double a = n.Knoten[s], b = n.Knoten[s + 1];
    // Repeated knots leave spans of zero length, which add nothing.
    if (!(b > a)) continue;
    std::vector<DXF_Punkt> stueck;
    Kurve_Abtasten(kurve, a, b, static_cast<int>(p) + 1, toleranz, stueck);
    punkte.insert(punkte.end(), stueck.begin() + (erster ? 0 : 1), stueck.end());
    erster = false;
  }
}

void Fitpunkte_Abtasten(const std::vector<DXF_Punkt>& fitpunkte, DXF_Punkt anfangstangente, DXF_Punkt endtangente,
                        double toleranz, std::vector<DXF_Punkt>& punkte) {
  // Points that repeat their predecessor add nothing and would give a zero chord.
  std::vector<DXF_Punkt> q;
  for (const DXF_Punkt& p : fitpunkte)
    if (q.empty() || p != q.back()) q.push_back(p);
  if (q.size() < 2) {
    punkte.insert(punkte.end(), q.begin(), q.end());
    return;
  }
  const std::size_t n = q.size();
  std::vector<double> u(n, 0.0);
  // Since repeated points were removed above, every gap between neighbouring u values is above
  // zero, so no division by h0, h1 or h below is by zero.
  for (std::size_t i = 1; i < n; ++i) u[i] = u[i - 1] + std::hypot(q[i].X - q[i - 1].X, q[i].Y - q[i - 1].Y);
  auto einheit = [](DXF_Punkt t) -> std::optional<DXF_Punkt> {
    const double l = std::hypot(t.X, t.Y);
    if (!(l > 0) || !std::isfinite(l)) return std::nullopt;
    return DXF_Punkt{t.X / l, t.Y / l};
  };
  const auto ta = einheit(anfangstangente), te = einheit(endtangente);
  // Second derivatives m of each coordinate from the tridiagonal system of a cubic spline; at a
  // given tangent the first derivative is that unit vector (the parameter runs along the chords).
  auto zweite = [&](auto wert, std::optional<double> d0, std::optional<double> d1) {
    // Rows 0 and n-1 default to b=1, r=0, so a free end gets second derivative 0.
    std::vector<double> a(n, 0.0), b(n, 1.0), c(n, 0.0), r(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const double h0 = u[i] - u[i - 1], h1 = u[i + 1] - u[i];
      a[i] = h0 / 6;
      b[i] = (h0 + h1) / 3;
      c[i] = h1 / 6;
      r[i] = (wert(i + 1) - wert(i)) / h1 - (wert(i) - wert(i - 1)) / h0;
    }
    const double hs = u[1] - u[0], he = u[n - 1] - u[n - 2];
    if (d0) {
      b[0] = hs / 3;
      c[0] = hs / 6;
      r[0] = (wert(1) - wert(0)) / hs - *d0;
    }
    if (d1) {
      a[n - 1] = he / 6;
      b[n - 1] = he / 3;
      r[n - 1] = *d1 - (wert(n - 1) - wert(n - 2)) / he;
    }
    // Forward elimination of the tridiagonal system, then back substitution from n-2 down to 0.
    for (std::size_t i = 1; i < n; ++i) {
      const double f = a[i] / b[i - 1];
      b[i] -= f * c[i - 1];
      r[i] -= f * r[i - 1];
    }
    std::vector<double> m(n, 0.0);
    m[n - 1] = r[n - 1] / b[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) m[i] = (r[i] - c[i] * m[i + 1]) / b[i];
    return m;
  };
  auto opt = [](const std::optional<DXF_Punkt>& t, bool x) -> std::optional<double> {
    if (!t) return std::nullopt;
    return x ? t->X : t->Y;
  };
  const auto mx = zweite([&](std::size_t i) { return q[i].X; }, opt(ta, true), opt(te, true));
  const auto my = zweite([&](std::size_t i) { return q[i].Y; }, opt(ta, false), opt(te, false));
  const std::function<DXF_Punkt(double)> kurve = [&](double t) {
    // Finds the piece with u[i] ≤ t < u[i+1], clamped to 0..n-2 so that t=u[n-1] uses the last
    // piece.
    std::size_t i = static_cast<std::size_t>(std::upper_bound(u.begin(), u.end(), t) - u.begin());
    i = std::clamp<std::size_t>(i, 1, n - 1) - 1;
    const double h = u[i + 1] - u[i];
    const double A = (u[i + 1] - t) / h, B = (t - u[i]) / h;
    auto f = [&](double y0, double y1, double m0, double m1) {
      return A * y0 + B * y1 + ((A * A * A - A) * m0 + (B * B * B - B) * m1) * h * h / 6;
    };
    return DXF_Punkt{f(q[i].X, q[i + 1].X, mx[i], mx[i + 1]), f(q[i].Y, q[i + 1].Y, my[i], my[i + 1])};
  };
  punkte.push_back(q[0]);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::vector<DXF_Punkt> stueck;
    // Two starting pieces per span between fit points; overwriting the last point puts the curve
    // exactly through q[i+1], and the first point, equal to the previous end, is skipped.
    Kurve_Abtasten(kurve, u[i], u[i + 1], 2, toleranz, stueck);
    stueck.back() = q[i + 1];  // through the fit point itself
    punkte.insert(punkte.end(), stueck.begin() + 1, stueck.end());
  }
}

void Ellipse_Abtasten(DXF_Punkt mitte, DXF_Punkt hauptachse, double verhaeltnis, double t0, double t1, bool gespiegelt,
                      double toleranz, std::vector<DXF_Punkt>& punkte) {
  constexpr double kVoll = 2 * std::numbers::pi;
  if (!std::isfinite(t0) || !std::isfinite(t1)) return;
  t0 = std::fmod(t0, kVoll);
  t1 = std::fmod(t1, kVoll);
  // fmod keeps the sign, and an end at or below the start is carried one turn on; equal values
  // become the full ellipse. Example: t0=3π/2, t1=π/2 gives t1=5π/2, a sweep of π.
  if (t1 <= t0 + 1e-12) t1 += kVoll;
  const double s = gespiegelt ? -1.0 : 1.0;
  // The major axis turned a quarter turn and scaled by the ratio; s reverses the turn.
  const DXF_Punkt neben{-hauptachse.Y * verhaeltnis * s, hauptachse.X * verhaeltnis * s};
  const std::function<DXF_Punkt(double)> kurve = [&](double t) {
    const double c = std::cos(t), si = std::sin(t);
    return DXF_Punkt{mitte.X + c * hauptachse.X + si * neben.X, mitte.Y + c * hauptachse.Y + si * neben.Y};
  };
  // One starting piece per π/4 of sweep: a full ellipse starts from 8 pieces.
  Kurve_Abtasten(kurve, t0, t1, std::max(1, static_cast<int>(std::ceil((t1 - t0) / (std::numbers::pi / 4)))), toleranz,
                 punkte);
}

void Ausbuchtung_Abtasten(DXF_Punkt p0, DXF_Punkt p1, double ausbuchtung, double toleranz, std::vector<DXF_Punkt>& punkte) {
  const double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
  const double c = std::hypot(dx, dy);
  // A zero bulge, a zero chord or a bulge that is not finite gives the straight segment to p1.
  if (ausbuchtung == 0 || !(c > 0) || !std::isfinite(ausbuchtung)) {
    punkte.push_back(p1);
    return;
  }
  // Example: p0=(0,0), p1=(10,0), bulge 1 give θ=π, r=5, h≈0 and centre (5,0); a0=π, so t=π/2
  // lands at (5,−5). A negative bulge makes θ and r negative, which puts the centre on the other
  // side and runs t downward, clockwise.
  const double theta = 4 * std::atan(ausbuchtung);  // signed included angle
  const double r = c / (2 * std::sin(theta / 2));   // signed
  // The centre lies on the perpendicular through the chord's middle.
  const double h = r * std::cos(theta / 2);
  const DXF_Punkt m{(p0.X + p1.X) / 2 - h * dy / c, (p0.Y + p1.Y) / 2 + h * dx / c};
  const double a0 = std::atan2(p0.Y - m.Y, p0.X - m.X);
  const double ra = std::fabs(r);
  const std::function<DXF_Punkt(double)> kurve = [&](double t) {
    return DXF_Punkt{m.X + ra * std::cos(a0 + t), m.Y + ra * std::sin(a0 + t)};
  };
  std::vector<DXF_Punkt> stueck;
  Kurve_Abtasten(kurve, 0, theta, std::max(1, static_cast<int>(std::ceil(std::fabs(theta) / (std::numbers::pi / 4)))),
                 toleranz, stueck);
  // Ends exactly on p1 and skips the point at t=0, which is p0, already in the caller's list.
  stueck.back() = p1;
  punkte.insert(punkte.end(), stueck.begin() + 1, stueck.end());
}

}  // namespace nczam
