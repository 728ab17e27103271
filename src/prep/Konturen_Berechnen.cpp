// The tool-radius contour offset: directions, offset points, corner intersections of offset lines
// and of the offset circles of arc rows (centre kept, radius corrected), the open and closed
// object rules.
#include "prep/Konturen_Berechnen.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Shell.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Number cells as this module reads them: Zahl_Lesen, an empty, unreadable or infinite cell as 0.
double zahl(const Punkttabelle& t, long zeile, int spalte) {
  const auto v = t.Zahl_Lesen(zeile, spalte);
  return v && std::isfinite(*v) ? *v : 0.0;
}

bool gleich(Konturpunkt a, Konturpunkt b) { return a.X == b.X && a.Y == b.Y; }

// Offset direction: w + a, reduced by 360 once when above 360.
double seitenwinkel(double w, double a) {
  const double s = w + a;
  return s > 360 ? s - 360 : s;
}

Konturpunkt abgerundet(Konturpunkt p) { return {std::floor(p.X), std::floor(p.Y)}; }

// Slope in slope-intercept form; a difference of exactly 0 counts as 0.0001.
double steigung(double dy, double dx) {
  if (dy == 0) dy = 0.0001;
  if (dx == 0) dx = 0.0001;
  return dy / dx;
}

// Directions that differ by less than a thousandth of a degree (the corner then lies within
// far less than a micrometre of both offset lines) or by 180 degrees within that.
double richtungsabstand(double w1, double w2) {
  const double d = std::fmod(std::fabs(w1 - w2), 360.0);
  return std::min(d, 360.0 - d);
}
bool kehrt_um(double w1, double w2) { return std::fabs(richtungsabstand(w1, w2) - 180.0) < 1e-3; }
bool fast_gleich(double w1, double w2) { return w1 != w2 && richtungsabstand(w1, w2) < 1e-3; }

// The crossing as both coordinates, or none when the lines never meet.
struct Schnitt {
  bool Gefunden = false;
  double X = 0;
  double Y = 0;
};

Schnitt schnitt(Konturpunkt p1, Konturpunkt p2, Konturpunkt p3, Konturpunkt p4, double w1, double w2) {
  if (kehrt_um(w1, w2)) return {};
  const double m1 = steigung(p1.Y - p2.Y, p1.X - p2.X);
  const double m2 = steigung(p3.Y - p4.Y, p3.X - p4.X);
  if (m1 == m2) return {};
  const double b1 = p1.Y - m1 * p1.X;
  const double b2 = p4.Y - m2 * p4.X;
  const double x = (b2 - b1) / (m1 - m2);
  const double y = b1 + m1 * x;
  if (!std::isfinite(x) || !std::isfinite(y)) return {};
  return {true, std::floor(x), std::floor(y)};
}

// The offset of a segment of direction w: the vector from a point to its offset point.
Konturpunkt versatz(double r, double w, double seite) {
  const double s = seitenwinkel(w, seite);
  return {Versatz_X(r, s), Versatz_Y(r, s)};
}

Konturpunkt plus(Konturpunkt p, Konturpunkt v) { return {p.X + v.X, p.Y + v.Y}; }

// Both coordinates of the crossing as Schnittpunkt_X and Schnittpunkt_Y give them, the crossing
// computed once.
Konturpunkt schnittpunkt(Konturpunkt p1, Konturpunkt p2, Konturpunkt p3, Konturpunkt p4, double w1, double w2) {
  // 1. Same direction: the lines continue each other.
  const bool x_fertig = w1 == w2 && p3.X == p2.X;
  const bool y_fertig = w1 == w2 && p3.Y == p2.Y;
  if (x_fertig && y_fertig) return p3;
  if (fast_gleich(w1, w2)) return p3;
  // 2.-5. The crossing; none (turning back): the end of the first line.
  const Schnitt s = schnitt(p1, p2, p3, p4, w1, w2);
  return {x_fertig ? p3.X : s.Gefunden ? s.X : std::floor(p2.X), y_fertig ? p3.Y : s.Gefunden ? s.Y : std::floor(p2.Y)};
}

// The corrected point of vertex v between the segment a->v (direction w1, offset o1) and v->b
// (w2, o2).
Konturpunkt ecke(Konturpunkt a, Konturpunkt v, Konturpunkt b, double w1, double w2, Konturpunkt o1, Konturpunkt o2) {
  const Konturpunkt p1 = plus(a, o1), p2 = plus(v, o1);
  const Konturpunkt p3 = plus(v, o2), p4 = plus(b, o2);
  return abgerundet(schnittpunkt(p1, p2, p3, p4, w1, w2));
}

// --- Arc rows ---------------------------------------------------------------------------------
// An arc row keeps its centre; its corrected ends lie on one circle about it (the arc's radius
// plus or minus the tool radius), so that an arc written from the corrected points stays an arc.

struct Kreis {
  Konturpunkt M;
  double Radius = 0;
};

double abstand(Konturpunkt a, Konturpunkt b) {
  const double dx = a.X - b.X, dy = a.Y - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

// Nearest point of the circle to p (p itself when it is the centre).
Konturpunkt auf_kreis(const Kreis& k, Konturpunkt p) {
  const double d = abstand(p, k.M);
  if (d == 0) return p;
  return {k.M.X + k.Radius * (p.X - k.M.X) / d, k.M.Y + k.Radius * (p.Y - k.M.Y) / d};
}

// The crossing of two circles nearest to p; none when they do not meet.
bool kreisschnitt(const Kreis& a, const Kreis& b, Konturpunkt p, Konturpunkt& ergebnis) {
  const double d = abstand(a.M, b.M);
  if (d == 0 || d > a.Radius + b.Radius || d < std::fabs(a.Radius - b.Radius)) return false;
  const double l = (a.Radius * a.Radius - b.Radius * b.Radius + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, a.Radius * a.Radius - l * l));
  const double ex = (b.M.X - a.M.X) / d, ey = (b.M.Y - a.M.Y) / d;
  const Konturpunkt fuss{a.M.X + l * ex, a.M.Y + l * ey};
  const Konturpunkt s1{fuss.X - h * ey, fuss.Y + h * ex};
  const Konturpunkt s2{fuss.X + h * ey, fuss.Y - h * ex};
  ergebnis = abstand(s1, p) <= abstand(s2, p) ? s1 : s2;
  return true;
}

// The whole-µm point near q that lies closest to every given circle.
Konturpunkt rasterpunkt(Konturpunkt q, const Kreis* kreise, int anzahl) {
  const Konturpunkt naechster{std::round(q.X), std::round(q.Y)};
  Konturpunkt bester = naechster;
  double beste_abweichung = INFINITY, bester_abstand = INFINITY;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const Konturpunkt g{naechster.X + dx, naechster.Y + dy};
      double abweichung = 0;
      for (int i = 0; i < anzahl; ++i)
        abweichung = std::max(abweichung, std::fabs(abstand(g, kreise[i].M) - kreise[i].Radius));
      const double zu_q = abstand(g, q);
      if (abweichung < beste_abweichung - 1e-9 ||
          (abweichung < beste_abweichung + 1e-9 && zu_q < bester_abstand)) {
        bester = g;
        beste_abweichung = abweichung;
        bester_abstand = zu_q;
      }
    }
  }
  return bester;
}

// The circle an arc row's corrected ends lie on: the mean distance of its raw ends from the
// centre, plus the tool radius on the outer side, minus it on the inner side (at least 0). The
// centre is on the left of a counter-clockwise arc ("G03"), on the right of a clockwise one.
// False for an arc with an end at its centre.
bool bogenkreis(Konturpunkt anfang, Konturpunkt ende, Konturpunkt mitte, bool gegen_uhrzeiger, bool links,
                double r, Kreis& k) {
  const double ra = abstand(anfang, mitte), re = abstand(ende, mitte);
  if (ra == 0 || re == 0) return false;
  const bool innen = gegen_uhrzeiger == links;
  k.M = mitte;
  k.Radius = std::max(0.0, (ra + re) / 2 + (innen ? -r : r));
  return true;
}

// --- One object -------------------------------------------------------------------------------

// Rows whose Winkel cell was written in this pass, by direction: a direction met again is
// copied from there, which costs far less than turning it into text (drawings repeat their
// directions: rectangles, arrays of the same part).
class Winkelablage {
 public:
  Winkelablage() : plaetze_(kPlaetze) {}
  long& Platz(std::int64_t m) {
    Eintrag& e = plaetze_[static_cast<std::size_t>((static_cast<std::uint64_t>(m) * 0x9E3779B97F4A7C15ULL) >> 52)];
    if (e.M != m) e = {m, 0};
    return e.Zeile;
  }

 private:
  static constexpr std::size_t kPlaetze = 4096;
  struct Eintrag {
    std::int64_t M = -1;
    long Zeile = 0;
  };
  std::vector<Eintrag> plaetze_;
};

// One segment of the object as the corner rule sees it: segment j runs from vertex j-1 to j.
struct Element {
  bool Bogen = false;  // an arc row with a circle (its ends off its centre)
  Kreis K;             // the offset circle of an arc
  bool Gegen = false;  // counter-clockwise
};

// Working rows of one object, kept between objects so that a whole table reuses them.
struct Konturpuffer {
  std::vector<Konturpunkt> P;  // vertex i = row f + i; open objects also hold the row after
  std::vector<double> W;
  std::vector<Konturpunkt> O;  // offset vector of each row's direction
  std::vector<Konturpunkt> K;
  std::vector<Element> Elemente;  // segment j of an object with arc rows
  Winkelablage Ablage;
};

// The tool side of the object's first row: +90 left (2), -90 right (1).
double seite_von(int korrektur) { return korrektur == 2 ? 90.0 : -90.0; }

void versaetze(double r, double seite, Konturpuffer& p) {
  p.O.resize(p.W.size());
  for (std::size_t i = 0; i < p.W.size(); ++i) p.O[i] = versatz(r, p.W[i], seite);
}

void punkte_lesen(const Punkttabelle& t, long f, long bis, Konturpuffer& p) {
  p.P.resize(static_cast<std::size_t>(bis - f + 1));
  for (long r = f; r <= bis; ++r) p.P[static_cast<std::size_t>(r - f)] = {zahl(t, r, XPos), zahl(t, r, YPos)};
  p.K.assign(static_cast<std::size_t>(bis - f + 1), Konturpunkt{});
}

// A direction as cell text: it is a whole number of 1/100000 degree up to 360, so its text is
// the whole degrees and up to five decimals.
void winkel_setzen(Punkttabelle& t, long zeile, double w, Winkelablage& ablage) {
  const auto alt = t.Zahl_Lesen(zeile, Winkel);
  if (alt && *alt == w) return;  // recomputed unchanged: nothing to write
  const double m = std::round(w * 100000);
  if (!(m >= 0 && m <= 36000000) || m / 100000 != w) {
    t.Zelle_Setzen_Zahl(zeile, Winkel, w);
    return;
  }
  long& frueher = ablage.Platz(static_cast<std::int64_t>(m));
  if (frueher != 0 && frueher != zeile && t.Zahl_Lesen(frueher, Winkel) == w) {
    t.Zellen_Kopieren(frueher, zeile, Winkel, Winkel);
    return;
  }
  frueher = zeile;
  auto ganz = static_cast<long>(m) / 100000, bruch = static_cast<long>(m) % 100000;
  if (bruch == 0) {
    t.Zelle_Setzen_Zahl(zeile, Winkel, static_cast<double>(ganz));
    return;
  }
  char text[16];
  int laenge = 0;
  char ziffern[8];
  int z = 0;
  do {
    ziffern[z++] = static_cast<char>('0' + ganz % 10);
    ganz /= 10;
  } while (ganz > 0);
  while (z > 0) text[laenge++] = ziffern[--z];
  text[laenge++] = ',';
  int stellen = 5;
  while (bruch % 10 == 0) {
    bruch /= 10;
    --stellen;
  }
  for (int i = stellen - 1; i >= 0; --i) {
    text[laenge + i] = static_cast<char>('0' + bruch % 10);
    bruch /= 10;
  }
  laenge += stellen;
  t.Zelle_Setzen(zeile, Winkel, std::string_view(text, static_cast<std::size_t>(laenge)));
}

void ergebnis_schreiben(Punkttabelle& t, long f, long n, Konturpuffer& p) {
  for (long i = 0; i <= n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    winkel_setzen(t, f + i, p.W[u], p.Ablage);
    t.Zelle_Setzen_Zahl(f + i, XKorektur, p.K[u].X);
    t.Zelle_Setzen_Zahl(f + i, YKorektur, p.K[u].Y);
  }
}

// --- Corners at arcs -----------------------------------------------------------------------
// At a vertex next to an arc row the corrected point is where the two offset elements meet: the
// offset line of a straight segment, the offset circle of an arc (its centre kept, its radius
// corrected), taking the crossing nearest the vertex. Tangent corners, corners that turn back,
// and corners whose offset elements do not meet (a gap at an outside corner) take the point of
// the arc's offset circle beside the vertex, as a line corner without a crossing takes the
// offset point of the vertex; so an arc row's corrected ends always lie on its circle.

// Corners whose elements' directions differ by less than this (radians) count as tangent.
constexpr double kTangential = 0.1 * 3.14159265358979323846 / 180;

struct Vektor2 {
  double X = 0;
  double Y = 0;
};

Vektor2 einheit(double x, double y) {
  const double l = std::hypot(x, y);
  return l > 0 ? Vektor2{x / l, y / l} : Vektor2{};
}

// The direction of travel on an arc about m at the point q.
Vektor2 bogenrichtung(Konturpunkt m, Konturpunkt q, bool gegen_uhrzeiger) {
  const Vektor2 radial = einheit(q.X - m.X, q.Y - m.Y);
  return gegen_uhrzeiger ? Vektor2{-radial.Y, radial.X} : Vektor2{radial.Y, -radial.X};
}

// The crossings of the line through q with direction d (a unit vector) and the circle k, the
// one nearest to v; none when they do not meet.
bool linie_kreis(Konturpunkt q, Vektor2 d, const Kreis& k, Konturpunkt v, Konturpunkt& ergebnis) {
  const double fx = q.X - k.M.X, fy = q.Y - k.M.Y;
  const double b = fx * d.X + fy * d.Y;
  const double c = fx * fx + fy * fy - k.Radius * k.Radius;
  const double diskriminante = b * b - c;
  if (k.Radius <= 0 || diskriminante < 0) return false;
  const double w = std::sqrt(diskriminante);
  const Konturpunkt s1{q.X + (-b - w) * d.X, q.Y + (-b - w) * d.Y};
  const Konturpunkt s2{q.X + (-b + w) * d.X, q.Y + (-b + w) * d.Y};
  ergebnis = abstand(s1, v) <= abstand(s2, v) ? s1 : s2;
  return std::isfinite(ergebnis.X) && std::isfinite(ergebnis.Y);
}

// The whole-µm corner of the unit cell around the crossing q that lies closest to its circles,
// then to its line (through l with direction d, when there is one), then to q: within 1 µm of q
// in each coordinate, and within half a µm of each circle.
Konturpunkt schnitt_rasterpunkt(Konturpunkt q, const Kreis* kreise, int anzahl, const Konturpunkt* l, Vektor2 d) {
  Konturpunkt bester{std::floor(q.X), std::floor(q.Y)};
  double beste[3] = {INFINITY, INFINITY, INFINITY};
  for (const double x : {std::floor(q.X), std::ceil(q.X)}) {
    for (const double y : {std::floor(q.Y), std::ceil(q.Y)}) {
      const Konturpunkt g{x, y};
      double wert[3] = {0, 0, abstand(g, q)};
      for (int i = 0; i < anzahl; ++i)
        wert[0] = std::max(wert[0], std::fabs(abstand(g, kreise[i].M) - kreise[i].Radius));
      if (l != nullptr) wert[1] = std::fabs((g.X - l->X) * d.Y - (g.Y - l->Y) * d.X);
      bool besser = false;
      for (int s = 0; s < 3; ++s) {
        if (wert[s] < beste[s] - 1e-9) {
          besser = true;
          break;
        }
        if (wert[s] > beste[s] + 1e-9) break;
      }
      if (besser) {
        bester = g;
        std::copy(std::begin(wert), std::end(wert), std::begin(beste));
      }
    }
  }
  return bester;
}

// The corner of an arc-side vertex when the offset elements do not meet or meet tangentially:
// the point of the arc's offset circle beside the vertex; with two arcs, the crossing of their
// circles nearest to the middle of their two such points.
Konturpunkt bogenecke_ohne_schnitt(const Kreis* kreise, int anzahl, Konturpunkt roh) {
  Konturpunkt ziel = auf_kreis(kreise[0], roh);
  if (anzahl == 2) {
    const Konturpunkt zweites = auf_kreis(kreise[1], roh);
    const Konturpunkt mitte{(ziel.X + zweites.X) / 2, (ziel.Y + zweites.Y) / 2};
    Konturpunkt schnittpunkt;
    if (kreisschnitt(kreise[0], kreise[1], mitte, schnittpunkt)) ziel = schnittpunkt;
  }
  return rasterpunkt(ziel, kreise, anzahl);
}

// The corrected corners of rows f..f+n that touch an arc row. seg_versatz(j) and seg_winkel(j)
// give the offset vector and direction of the straight segment j.
template <class Versatz_von>
void boegen_anpassen(Punkttabelle& t, long f, long n, bool geschlossen, double r, bool links, int beginn,
                     Konturpuffer& p, Versatz_von versatz_von) {
  const Textkennung g02 = t.Kennung("G02"), g03 = t.Kennung("G03");
  bool boegen = false;
  for (long i = 1; i <= n && !boegen; ++i) boegen = t.Zelle_Ist(f + i, Pen, g02) || t.Zelle_Ist(f + i, Pen, g03);
  if (!boegen) return;
  const auto P = [&p](long i) { return p.P[static_cast<std::size_t>(i)]; };
  std::vector<Element>& el = p.Elemente;
  el.assign(static_cast<std::size_t>(n + 1), Element{});
  for (long j = 1; j <= n; ++j) {
    Element& e = el[static_cast<std::size_t>(j)];
    e.Gegen = t.Zelle_Ist(f + j, Pen, g03);
    if (!e.Gegen && !t.Zelle_Ist(f + j, Pen, g02)) continue;
    const Konturpunkt mitte{zahl(t, f + j, I), zahl(t, f + j, J)};
    e.Bogen = bogenkreis(P(j - 1), P(j), mitte, e.Gegen, links, r, e.K);
  }
  // The direction of travel of segment j at its end (am_ende) or its start, none for a straight
  // segment of zero length.
  const auto richtung = [&](long j, bool am_ende) {
    const Element& e = el[static_cast<std::size_t>(j)];
    if (e.Bogen) return bogenrichtung(e.K.M, am_ende ? P(j) : P(j - 1), e.Gegen);
    return einheit(P(j).X - P(j - 1).X, P(j).Y - P(j - 1).Y);
  };
  const long letzte_ecke = geschlossen ? n - 1 : n;
  for (long i = 0; i <= letzte_ecke; ++i) {
    const long ein = geschlossen ? (i == 0 ? n : i) : (i >= 1 ? i : 0);
    const long aus = i + 1 <= n ? i + 1 : 0;
    const Element* e_ein = ein > 0 ? &el[static_cast<std::size_t>(ein)] : nullptr;
    const Element* e_aus = aus > 0 ? &el[static_cast<std::size_t>(aus)] : nullptr;
    const bool bogen_ein = e_ein != nullptr && e_ein->Bogen, bogen_aus = e_aus != nullptr && e_aus->Bogen;
    if (!bogen_ein && !bogen_aus) continue;
    std::array<Kreis, 2> kreise;
    int anzahl = 0;
    if (bogen_ein) kreise[static_cast<std::size_t>(anzahl++)] = e_ein->K;
    if (bogen_aus) kreise[static_cast<std::size_t>(anzahl++)] = e_aus->K;
    const Konturpunkt v = P(i);
    Konturpunkt& ergebnis = p.K[static_cast<std::size_t>(i)];
    // The end of an open object on an arc: beside the end point on the offset circle, and, as
    // at a straight end, R before or after it along the circle (a quarter turn at most).
    if (e_ein == nullptr || e_aus == nullptr) {
      const Element& e = e_ein != nullptr ? *e_ein : *e_aus;
      const Kreis& k = e.K;
      double drehung = 0;
      if (beginn != 1 && k.Radius > 0) drehung = std::min(r / k.Radius, kPi / 2);
      // Before the start or after the end lengthens (2), the other way shortens (0).
      const bool laenger = beginn == 2;
      const bool anfang = e_ein == nullptr;
      double vorzeichen = e.Gegen ? 1 : -1;  // counter-clockwise: along the angle
      if (anfang == laenger) vorzeichen = -vorzeichen;
      const double winkel = std::atan2(v.Y - k.M.Y, v.X - k.M.X) + vorzeichen * drehung;
      const Konturpunkt ziel{k.M.X + k.Radius * std::cos(winkel), k.M.Y + k.Radius * std::sin(winkel)};
      ergebnis = rasterpunkt(abstand(v, k.M) == 0 ? v : ziel, kreise.data(), anzahl);
      continue;
    }
    // A corner: tangent or turning back, a line of zero length beside the arc: the arc's point.
    const auto leer = [&](long j) { return !el[static_cast<std::size_t>(j)].Bogen && gleich(P(j - 1), P(j)); };
    const Vektor2 d_ein = richtung(ein, true), d_aus = richtung(aus, false);
    const double winkel = std::atan2(d_ein.X * d_aus.Y - d_ein.Y * d_aus.X, d_ein.X * d_aus.X + d_ein.Y * d_aus.Y);
    if (leer(ein) || leer(aus) || std::fabs(winkel) < kTangential || std::fabs(winkel) > kPi - kTangential) {
      ergebnis = bogenecke_ohne_schnitt(kreise.data(), anzahl, v);
      continue;
    }
    // The crossing of the two offset elements nearest to the vertex.
    Konturpunkt schnitt;
    bool gefunden;
    std::optional<Konturpunkt> linie;
    Vektor2 d{};
    if (bogen_ein && bogen_aus) {
      gefunden = kreisschnitt(kreise[0], kreise[1], v, schnitt);
    } else {
      const long gerade = bogen_ein ? aus : ein;
      linie = plus(v, versatz_von(gerade));
      d = bogen_ein ? d_aus : d_ein;
      gefunden = linie_kreis(*linie, d, kreise[0], v, schnitt);
    }
    ergebnis = gefunden ? schnitt_rasterpunkt(schnitt, kreise.data(), anzahl, linie ? &*linie : nullptr, d)
                        : bogenecke_ohne_schnitt(kreise.data(), anzahl, v);
  }
  if (geschlossen) p.K[static_cast<std::size_t>(n)] = p.K[0];
}

// Offset of a closed object into p.W and p.K (vertex n repeats vertex 0).
void geschlossen_rechnen(Kern& k, long f, long n, long l, Konturpuffer& p) {
  Punkttabelle& t = k.Tabelle;
  const int c = static_cast<int>(std::floor(zahl(t, f, Korektur)));
  punkte_lesen(t, f, l, p);
  p.W.assign(static_cast<std::size_t>(n + 1), 0.0);
  const auto P = [&p](long i) { return p.P[static_cast<std::size_t>(i)]; };
  // A single row has no segment: its point is its own corrected point.
  if (n == 0) {
    p.K[0] = abgerundet(P(0));
    return;
  }
  // 1. Directions: row i carries the segment arriving at it; row f the closing segment.
  for (long i = 0; i <= n; ++i) {
    const long vor = i == 0 ? n - 1 : i - 1;
    p.W[static_cast<std::size_t>(i)] = Richtungswinkel(P(vor).X - P(i).X, P(vor).Y - P(i).Y);
  }
  // 2. Consistency of the closing direction.
  if (p.W[0] != p.W[static_cast<std::size_t>(n)]) {
    p.W[static_cast<std::size_t>(n)] = p.W[0];
    k.Ob.Meldung("Winkel fehler im Modul Konturen Anfang ende", "NC ZAM", Symbol::Keins, Knoepfe::OK);
  }
  const double r = zahl(t, f, Durchmesser) / 2;
  const double seite = seite_von(c);
  versaetze(r, seite, p);
  // 3./4. Each vertex at the crossing of its incoming and outgoing offset lines. Segment j
  // (1..n) runs from vertex j-1 to j; segments of zero length are passed over to the nearest
  // segment with a direction.
  const auto leer = [&](long j) { return gleich(P(j - 1), P(j)); };
  for (long i = 0; i < n; ++i) {
    long ein = i == 0 ? n : i;
    long aus = i + 1;
    long schritte = 0;
    while (leer(ein) && ++schritte <= n) ein = ein == 1 ? n : ein - 1;
    schritte = 0;
    while (leer(aus) && ++schritte <= n) aus = aus == n ? 1 : aus + 1;
    if (leer(ein) || leer(aus)) {
      p.K[static_cast<std::size_t>(i)] = abgerundet(P(i));  // all points equal
      continue;
    }
    p.K[static_cast<std::size_t>(i)] =
        ecke(P(ein - 1), P(i), P(aus), p.W[static_cast<std::size_t>(ein)], p.W[static_cast<std::size_t>(aus)],
             p.O[static_cast<std::size_t>(ein)], p.O[static_cast<std::size_t>(aus)]);
  }
  // 5. The corrected contour is closed too.
  p.K[static_cast<std::size_t>(n)] = p.K[0];
  boegen_anpassen(t, f, n, true, r, c == 2, k.Einst.Kontur_Beginn, p,
                  [&p](long j) { return p.O[static_cast<std::size_t>(j)]; });
}

// Offset of an open object into p.W and p.K.
void offen_rechnen(Kern& k, long f, long n, long l, Konturpuffer& p) {
  Punkttabelle& t = k.Tabelle;
  const int c = static_cast<int>(std::floor(zahl(t, f, Korektur)));
  punkte_lesen(t, f, l + 1, p);
  p.K.resize(static_cast<std::size_t>(n + 1));
  p.W.assign(static_cast<std::size_t>(n + 1), 0.0);
  const auto P = [&p](long i) { return p.P[static_cast<std::size_t>(i)]; };
  const auto W = [&p](long i) { return p.W[static_cast<std::size_t>(i)]; };
  // 1. Directions: row i carries the segment leaving it (the last row: toward the next row).
  for (long i = 0; i <= n; ++i) p.W[static_cast<std::size_t>(i)] = Richtungswinkel(P(i).X - P(i + 1).X, P(i).Y - P(i + 1).Y);
  const double r = zahl(t, f, Durchmesser) / 2;
  const double seite = seite_von(c);
  versaetze(r, seite, p);
  const auto O = [&p](long i) { return p.O[static_cast<std::size_t>(i)]; };
  // Segment j (0..n-1) runs from vertex j to j+1; those of zero length are passed over.
  const auto leer = [&](long j) { return gleich(P(j), P(j + 1)); };
  long erstes = 0, letztes = n - 1;
  while (erstes < n - 1 && leer(erstes)) ++erstes;
  while (letztes > 0 && leer(letztes)) --letztes;
  // 3. Inner vertices at the crossing of their offset lines.
  for (long i = 1; i < n; ++i) {
    long ein = i - 1, aus = i;
    while (ein >= 0 && leer(ein)) --ein;
    while (aus < n && leer(aus)) ++aus;
    Konturpunkt q;
    if (ein >= 0 && aus < n)
      q = ecke(P(ein), P(i), P(aus + 1), W(ein), W(aus), O(ein), O(aus));
    else if (aus < n)
      q = abgerundet(plus(P(i), O(aus)));
    else if (ein >= 0)
      q = abgerundet(plus(P(i), O(ein)));
    else
      q = abgerundet(P(i));
    p.K[static_cast<std::size_t>(i)] = q;
  }
  // 4./5. Start and end: R beside the end point, and R before, at or after it along the line.
  const int beginn = k.Einst.Kontur_Beginn;
  double e = 0;
  if (beginn == 2) e = c == 2 ? 45 : -45;
  if (beginn == 0) e = c == 2 ? -45 : 45;
  const double d = beginn == 1 ? r : std::sqrt(2.0) * r;
  const double s = seitenwinkel(W(erstes), seite + e);
  const double z = seitenwinkel(W(letztes), seite - e);
  p.K[0] = abgerundet({P(0).X + Versatz_X(d, s), P(0).Y + Versatz_Y(d, s)});
  p.K[static_cast<std::size_t>(n)] = abgerundet({P(n).X + Versatz_X(d, z), P(n).Y + Versatz_Y(d, z)});
  boegen_anpassen(t, f, n, false, r, c == 2, beginn, p,
                  [&p](long j) { return p.O[static_cast<std::size_t>(j - 1)]; });
}

bool geschlossen(const Punkttabelle& t, long f, long l) {
  return zahl(t, f, XPos) == zahl(t, l, XPos) && zahl(t, f, YPos) == zahl(t, l, YPos);
}

void objekt_rechnen(Kern& k, long f, long l, Konturpuffer& p) {
  Punkttabelle& t = k.Tabelle;
  const long zeilen = t.Zeilenanzahl();
  // Only point rows: the start and end rows belong to no object.
  f = std::max(f, 2L);
  l = std::min(l, zeilen - 1);
  if (f > l) return;
  const long n = l - f;
  // 1./2. The correction side of the first row; none, or a code above 2, copies the points.
  t.AktuellesObjekt = Ganzzahl_Abschneiden(t.Zahlwert(f, NR));
  const double c = zahl(t, f, Korektur);
  if (!(c >= 1 && c < 3)) {
    Kontur_ohne_Korektur(t, f, n);
    return;
  }
  // 3. Closed or open.
  if (geschlossen(t, f, l))
    geschlossen_rechnen(k, f, n, l, p);
  else
    offen_rechnen(k, f, n, l, p);
  ergebnis_schreiben(t, f, n, p);
}

// Shows the object in progress in the field "Auswahl" at most every 50 ms and lets the window
// repaint: ten thousand objects would otherwise cost ten thousand repaints.
class Fortschritt {
 public:
  explicit Fortschritt(Kern& k) : k_(k) {}
  void Objekt(long nr) {
    const auto jetzt = std::chrono::steady_clock::now();
    if (gezeigt_ && jetzt - zuletzt_ < std::chrono::milliseconds(50)) return;
    gezeigt_ = true;
    zuletzt_ = jetzt;
    k_.Anzeige.Feld_Setzen(Feld::Auswahl, Zahl_als_Text(static_cast<double>(nr)));
    k_.Ob.Ereignisse_Abarbeiten();
  }

 private:
  Kern& k_;
  bool gezeigt_ = false;
  std::chrono::steady_clock::time_point zuletzt_{};
};

}  // namespace

double Richtungswinkel(double dx, double dy) {
  // 1./2. No travel, and travel along an axis.
  if (dx == 0 && dy == 0) return 0;
  if (dy == 0) return dx < 0 ? 360 : 180;
  if (dx == 0) return dy < 0 ? 90 : 270;
  // 3. The quadrant from the signs of the negative travel vector.
  double w = std::atan(dy / dx) * 180 / kPi;
  if (dx > 0)
    w += 180;
  else if (dy > 0)
    w += 360;
  // 4. Floored to 5 decimals.
  return std::floor(w * 100000) / 100000;
}

double Versatz_X(double r, double winkel) { return std::floor(1000 * r * std::cos(winkel * kPi / 180)) / 1000; }

double Versatz_Y(double r, double winkel) { return std::floor(1000 * r * std::sin(winkel * kPi / 180)) / 1000; }

double Schnittpunkt_X(Konturpunkt p1, Konturpunkt p2, Konturpunkt p3, Konturpunkt p4, double w1, double w2) {
  return schnittpunkt(p1, p2, p3, p4, w1, w2).X;
}

double Schnittpunkt_Y(Konturpunkt p1, Konturpunkt p2, Konturpunkt p3, Konturpunkt p4, double w1, double w2) {
  return schnittpunkt(p1, p2, p3, p4, w1, w2).Y;
}

void Kontur_ohne_Korektur(Punkttabelle& t, long f, long n) {
  for (long r = f; r <= f + n; ++r) {
    t.Zelle_Uebertragen(r, XPos, XKorektur);
    t.Zelle_Uebertragen(r, YPos, YKorektur);
  }
}

void Kontur_geschlossen(Kern& k, long f, long n, long l) {
  Konturpuffer p;
  geschlossen_rechnen(k, f, n, l, p);
  ergebnis_schreiben(k.Tabelle, f, n, p);
}

void Kontur_offen(Kern& k, long f, long n, long l) {
  Konturpuffer p;
  offen_rechnen(k, f, n, l, p);
  ergebnis_schreiben(k.Tabelle, f, n, p);
}

void Kontur_Objekt_berechnen(Kern& k, long erste, long letzte) {
  Konturpuffer p;
  objekt_rechnen(k, erste, letzte, p);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

struct Konturrechner::Puffer {
  Konturpuffer P;
};

Konturrechner::Konturrechner(Kern& k) : k_(k), puffer_(std::make_unique<Puffer>()) {}
Konturrechner::~Konturrechner() = default;

void Konturrechner::Objekt(long erste, long letzte) { objekt_rechnen(k_, erste, letzte, puffer_->P); }

void Konturen_alle_berechnen(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  // 1. The current object is kept.
  const long gemerkt = t.AktuellesObjekt;
  if (t.Leer()) {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return;
  }
  // 2. The start row: the material zero.
  t.Zelle_Uebertragen(1, XPos, XKorektur);
  t.Zelle_Uebertragen(1, YPos, YKorektur);
  // 3. Every object, from its "G00" row.
  const long n = t.Zeilenanzahl();
  const Textkennung g00 = t.Kennung("G00");
  Konturpuffer puffer;
  Fortschritt fortschritt(k);
  for (long r = 2; r <= n - 1; ++r) {
    if (!t.Zelle_Ist(r, Pen, g00)) continue;
    const long nr = Ganzzahl_Abschneiden(t.Zahlwert(r, NR));
    t.AktuellesObjekt = nr;
    fortschritt.Objekt(nr);
    const Zeilenbereich b = t.Objekt_Zeilenbereich(nr);
    if (b.Anzahl > 0) objekt_rechnen(k, b.Erste, b.Letzte, puffer);
  }
  // 4. Back to the current object and its rows.
  t.AktuellesObjekt = gemerkt;
  t.Objekt_Zeilenbereich(gemerkt);
}

}  // namespace nczam
