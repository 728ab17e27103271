// The DXF reader against drawings written by the programs users have (tests/import/faelle/lesen/
// dxf_inkscape_*, dxf_pstoedit_*, dxf_ezdxf_*, made by korpus_dxf.py), checked against the
// drawing's true geometry: how many objects and how many of them closed, every point read on
// the true curve, and every curve covered by the chords read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "import/Import_DXF_Kurven.h"
#include "import/Import_DXF_Modul.h"

namespace nczam {
namespace {

const std::filesystem::path kLesen = std::filesystem::path(NCZAM_FAELLE) / "lesen";
constexpr double kPi = std::numbers::pi;

// A true curve as a fine polyline (µm) and what the writing program itself loses on it: a
// circle written as four Bézier arcs lies up to 0.027 % of its radius off, a coordinate written
// with six digits up to a micrometre.
struct Form {
  const char* name;
  std::vector<DXF_Punkt> p;
  double zugabe = 0;
};

Form kurve(const char* name, double zugabe, auto f, double t0, double t1, int n = 2000) {
  Form form{name, {}, zugabe};
  for (int i = 0; i <= n; ++i) {
    const DXF_Punkt q = f(t0 + (t1 - t0) * i / n);
    form.p.push_back({q.X * 1000, q.Y * 1000});
  }
  return form;
}

Form kreis(const char* name, double x, double y, double r, double zugabe_je_radius, double zugabe = 0) {
  return kurve(name, zugabe + zugabe_je_radius * r * 1000,
               [=](double t) { return DXF_Punkt{x + r * std::cos(t), y + r * std::sin(t)}; }, 0, 2 * kPi);
}

Form ellipse(const char* name, double x, double y, double ax, double ay, double verhaeltnis, double t0, double t1,
             double zugabe = 0) {
  return kurve(name, zugabe, [=](double t) {
    return DXF_Punkt{x + ax * std::cos(t) - ay * verhaeltnis * std::sin(t), y + ay * std::cos(t) + ax * verhaeltnis * std::sin(t)};
  }, t0, t1);
}

Form bezier(const char* name, std::vector<DXF_Punkt> p, double zugabe = 0) {
  return kurve(name, zugabe, [p](double t) {
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(t), (p.size() - 1) / 3 - 1);
    const double u = t - static_cast<double>(i), v = 1 - u;
    const DXF_Punkt* q = &p[3 * i];
    return DXF_Punkt{v * v * v * q[0].X + 3 * v * v * u * q[1].X + 3 * v * u * u * q[2].X + u * u * u * q[3].X,
                     v * v * v * q[0].Y + 3 * v * v * u * q[1].Y + 3 * v * u * u * q[2].Y + u * u * u * q[3].Y};
  }, 0, static_cast<double>((p.size() - 1) / 3));
}

// Straight pieces and arcs as one polyline of the true geometry, placed by a turn, scale and shift.
struct Platz {
  double x = 0, y = 0, winkel = 0, s = 1;
  DXF_Punkt operator()(DXF_Punkt p) const {
    const double w = winkel * kPi / 180;
    return {x + s * (p.X * std::cos(w) - p.Y * std::sin(w)), y + s * (p.X * std::sin(w) + p.Y * std::cos(w))};
  }
  Platz nach(const Platz& innen) const {  // innen first, then this
    const DXF_Punkt o = (*this)({innen.x, innen.y});
    return {o.X, o.Y, winkel + innen.winkel, s * innen.s};
  }
};

Form zug(const char* name, const std::vector<std::vector<DXF_Punkt>>& stuecke, const Platz& platz = {}) {
  Form form{name, {}, 0};
  for (const auto& stueck : stuecke)
    for (const DXF_Punkt& q : stueck) {
      const DXF_Punkt r = platz(q);
      form.p.push_back({r.X * 1000, r.Y * 1000});
    }
  return form;
}

std::vector<DXF_Punkt> strecke(DXF_Punkt a, DXF_Punkt b) {
  std::vector<DXF_Punkt> p;
  for (int i = 0; i <= 200; ++i) p.push_back({a.X + (b.X - a.X) * i / 200, a.Y + (b.Y - a.Y) * i / 200});
  return p;
}

std::vector<DXF_Punkt> bogen(DXF_Punkt m, double r, double a0, double a1) {
  std::vector<DXF_Punkt> p;
  for (int i = 0; i <= 2000; ++i) {
    const double a = (a0 + (a1 - a0) * i / 2000) * kPi / 180;
    p.push_back({m.X + r * std::cos(a), m.Y + r * std::sin(a)});
  }
  return p;
}

double abstand_zur_strecke(DXF_Punkt p, DXF_Punkt a, DXF_Punkt b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

double abstand(DXF_Punkt p, const std::vector<DXF_Punkt>& zug) {
  double d = 1e300;
  for (std::size_t i = 0; i + 1 < zug.size(); ++i) d = std::min(d, abstand_zur_strecke(p, zug[i], zug[i + 1]));
  if (zug.size() == 1) d = std::hypot(p.X - zug[0].X, p.Y - zug[0].Y);
  return d;
}

struct Objekt {
  std::vector<DXF_Punkt> p;
  bool geschlossen() const { return p.size() > 2 && p.front() == p.back(); }
};

struct Gelesen {
  std::vector<Objekt> objekte;
  Importbericht bericht;
};

// The drawing read without its zero shift: the rows in the drawing's own place.
Gelesen lesen(const std::string& fall) {
  test::Testumgebung u;
  long farbe = 0;
  Gelesen g;
  DXF_Leser l{u.p, farbe, {}, false, {}};
  l.Bericht = &g.bericht;
  const std::string text = test::Datei_Bytes(kLesen / fall / "eingabe.dxf");
  EXPECT_TRUE(DXF_Abschnitte_lesen(l, text)) << fall << ": " << l.Fehlertext;
  const Punkttabelle& t = u.p.Tabelle;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    if (t.Zelle_Ist(r, Pen, "G00") || g.objekte.empty()) g.objekte.emplace_back();
    g.objekte.back().p.push_back({t.Zahlwert(r, XPos), t.Zahlwert(r, YPos)});
  }
  return g;
}

struct Erwartung {
  const char* fall;
  std::size_t objekte, geschlossen;
  std::vector<Form> formen;
  // How far a chord may leave the curve: the reader's tolerance (9.5 µm with the default
  // settings) where it cuts the curves, more where the writing program cut them itself.
  double sehne;
  // How far the points the writing program put into the file lie off the curve, beyond what
  // the forms allow already (0 for every program but one that flattens curves coarsely).
  double schreiber = 0;
};

void pruefen(const Erwartung& e) {
  SCOPED_TRACE(e.fall);
  const Gelesen g = lesen(e.fall);
  EXPECT_EQ(g.objekte.size(), e.objekte);
  EXPECT_EQ(static_cast<std::size_t>(std::count_if(g.objekte.begin(), g.objekte.end(),
                                                   [](const Objekt& o) { return o.geschlossen(); })),
            e.geschlossen);
  // Every object lies on one form: every point within 2 µm (and what the writer lost) of it.
  for (std::size_t i = 0; i < g.objekte.size(); ++i) {
    const Objekt& o = g.objekte[i];
    const Form* beste = nullptr;
    double beste_abweichung = 1e300;
    for (const Form& f : e.formen) {
      double d = 0;
      for (const DXF_Punkt& p : o.p) d = std::max(d, abstand(p, f.p) - f.zugabe);
      if (d < beste_abweichung) {
        beste_abweichung = d;
        beste = &f;
      }
    }
    EXPECT_LE(beste_abweichung, 2.0 + e.schreiber) << "Objekt " << i + 1 << " ab (" << o.p.front().X << ", " << o.p.front().Y
                                     << "), am nächsten an " << (beste ? beste->name : "-");
  }
  // Every form is covered by the chords read: nothing lost, nothing cut off.
  std::vector<DXF_Punkt> sehnen_mitten;
  for (const Form& f : e.formen) {
    double schlechteste = 0;
    for (std::size_t k = 0; k < f.p.size(); k += 5) {
      double d = 1e300;
      for (const Objekt& o : g.objekte) d = std::min(d, abstand(f.p[k], o.p));
      schlechteste = std::max(schlechteste, d - f.zugabe);
    }
    EXPECT_LE(schlechteste, e.sehne + 2.0) << f.name;
  }
}

// The drawing of korpus_dxf.py as Inkscape and pstoedit write it (y up, millimetres).
std::vector<Form> zeichnung(double kreiszugabe, double zugabe) {
  return {kreis("Kreis 1", 30, 120, 8, kreiszugabe, zugabe),
          kreis("Kreis 2", 70, 120, 5, kreiszugabe, zugabe),
          bezier("Kurve", {{20, 50}, {40, 90}, {80, 10}, {100, 50}}, zugabe),
          bezier("Tropfen", {{120, 130}, {150, 150}, {180, 110}, {160, 90}, {140, 70}, {110, 100}, {120, 130}}, zugabe),
          ellipse("Ellipse", 150, 40, 30, 0, 0.5, 0, 2 * kPi, kreiszugabe * 30000 + zugabe)};
}

constexpr double kBezierkreis = 0.00028;  // 4 Bézier arcs a circle: 0.027 % of its radius

TEST(DXF_Korpus, Inkscape) {
  // R14: every Bézier arc a SPLINE (6 to a circle or an ellipse, 1 and 2 to the curves);
  // the "z" of each closed path a polyline of one point, passed over.
  pruefen({"dxf_inkscape_r14", 21, 0, zeichnung(kBezierkreis, 0), 9.6});
  const Gelesen r14 = lesen("dxf_inkscape_r14");
  EXPECT_EQ(r14.bericht.Uebergangen.at("LWPOLYLINE (ein Punkt)"), 4);
  EXPECT_EQ(r14.bericht.Einheiten, "");  // set by DXF_Datei_lesen only
  // R12: every piece a LINE, group codes not right-aligned; Inkscape cuts the curves itself,
  // its chords up to 65 µm off them.
  pruefen({"dxf_inkscape_r12", 216, 0, zeichnung(kBezierkreis, 0), 70});
}

TEST(DXF_Korpus, Pstoedit) {
  // pstoedit writes six digits: up to 1 µm off at coordinates above 100 mm.
  // The R12 driver flattens the curves itself, its points up to 38 µm off them, its chords up
  // to 0.15 mm.
  pruefen({"dxf_pstoedit_dxf", 5, 4, zeichnung(kBezierkreis, 1.0), 150, 40});
  pruefen({"dxf_pstoedit_dxf_14", 19, 0, zeichnung(kBezierkreis, 1.0), 9.6});
  pruefen({"dxf_pstoedit_dxf_s", 19, 0, zeichnung(kBezierkreis, 1.0), 9.6});
  for (const char* fall : {"dxf_pstoedit_dxf", "dxf_pstoedit_dxf_14", "dxf_pstoedit_dxf_s"}) {
    const Gelesen g = lesen(fall);
    EXPECT_EQ(g.bericht.Uebergangen.count("TEXT"), 1u) << fall;
  }
}

TEST(DXF_Korpus, Ezdxf_R12_Polylinien_und_Bloecke) {
  // The slot of block SCHLITZ (base point (15, 5)): two lines, two half circles of radius 5.
  const std::vector<std::vector<DXF_Punkt>> schlitz = {
      strecke({-5, -5}, {5, -5}), bogen({5, 0}, 5, -90, 90), strecke({5, 5}, {-5, 5}), bogen({-5, 0}, 5, 90, 270)};
  const Platz paar{20, 60, 30, 2};
  std::vector<Form> formen = {
      zug("Rechteck", {strecke({0, 0}, {60, 0}), strecke({60, 0}, {60, 40}), strecke({60, 40}, {0, 40}),
                       strecke({0, 40}, {0, 0})}),
      // Bulge -0.5 from (70, 0) to (90, 0): clockwise through 4·atan(0.5) = 106.26° about
      // (80, -7.5), above the chord.
      zug("offen", {bogen({80, -7.5}, 12.5, 180 - 36.8699, 36.8699), strecke({90, 0}, {90, 20})}),
      zug("3-D", {strecke({100, 0}, {120, 10}), strecke({120, 10}, {140, 0}), strecke({140, 0}, {140, 30})}),
      zug("Schlitz 1", schlitz, paar.nach({0, 0, 0, 1})),
      zug("Schlitz 2", schlitz, paar.nach({30, 0, 90, 0.5})),
  };
  // Bulge arcs are cut as arcs are, 2 mm segments beyond the radius limit: 40 µm from the
  // arc of 12.5 mm.
  pruefen({"dxf_ezdxf_r12_polylinien_bloecke", 5, 3, formen, 41});
}

TEST(DXF_Korpus, Ezdxf_Kurven) {
  const double a = 30 * kPi / 180;
  std::vector<Form> formen = {
      kreis("NURBS-Kreis", 50, 50, 20, 0),
      ellipse("Viertel", 100, 100, 40 * std::cos(a), 40 * std::sin(a), 0.5, 0, kPi / 2),
      ellipse("Ellipse", 180, 110, 0, 15, 0.6, 0, 2 * kPi),
  };
  const Gelesen g = lesen("dxf_ezdxf_kurven");
  ASSERT_EQ(g.objekte.size(), 4u);
  // The spline through fit points (the second object) passes through each of them.
  for (const DXF_Punkt fit : {DXF_Punkt{100, 20}, DXF_Punkt{120, 50}, DXF_Punkt{150, 30}, DXF_Punkt{170, 60}})
    EXPECT_LE(abstand({fit.X * 1000, fit.Y * 1000}, g.objekte[1].p), 1.0) << fit.X << "," << fit.Y;
  formen.push_back(zug("Fitpunkte", {g.objekte[1].p}));
  for (DXF_Punkt& p : formen.back().p) p = {p.X / 1000, p.Y / 1000};
  pruefen({"dxf_ezdxf_kurven", 4, 2, formen, 9.6});
}

}  // namespace
}  // namespace nczam
