// The DXF entities read whole before they are drawn: polylines with their vertices, splines,
// ellipses, block inserts, and every entity inside a block.
#include "import/Import_DXF_Elemente.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Fehler.h"
#include "core/Zahlentext.h"

namespace nczam::dxf {

// --- Entities read whole before they are drawn: polylines with their vertices, splines,
// ellipses, block inserts, and every entity inside a block. ---

// One group of such an entity. False after a conversion error.
bool element_gruppe(DXF_Leser& l, Element& e, int code, std::string_view wert) {
  auto ganz = [&](long& ziel) {
    const auto v = ganzzahl(wert);
    if (!v) {
      ueberlauf(l, wert);
      return false;
    }
    ziel = *v;
    return true;
  };
  const double v = (code >= 10 && code < 60) || code == 230 ? zahl(wert) : 0;
  switch (code) {
    case 2: e.G2 = std::string(ohne_blanks(wert)); break;
    case 10: e.P10.push_back({v, 0}); e.Ausbuchtungen.push_back(0); break;
    case 20: if (!e.P10.empty()) e.P10.back().Y = v; break;
    case 11: e.P11.push_back({v, 0}); break;
    case 21: if (!e.P11.empty()) e.P11.back().Y = v; break;
    case 12: e.P12.X = v; break;
    case 22: e.P12.Y = v; break;
    case 13: e.P13.X = v; break;
    case 23: e.P13.Y = v; break;
    case 40: e.G40.push_back(v); break;
    case 41: e.G41.push_back(v); break;
    case 42:
      e.G42.push_back(v);
      if (!e.Ausbuchtungen.empty()) e.Ausbuchtungen.back() = v;
      break;
    case 44: e.G44 = v; break;
    case 45: e.G45 = v; break;
    case 50: e.G50 = v; e.Hat_G50 = true; break;
    case 51: e.G51 = v; e.Hat_G51 = true; break;
    case 62: e.Hat_G62 = true; return ganz(e.G62);
    case 66: return ganz(e.G66);
    case 70: return ganz(e.G70);
    case 71: e.Hat_G71 = true; return ganz(e.G71);
    case 230: e.G230 = v; break;
    default: break;
  }
  return true;
}

// The chord tolerance of curves (µm): the farthest the arcs of the settings' circle resolution
// come from their circle, at the radius limit (5° steps: 9.5 µm by default), or at the segment
// length beyond it, whichever is less; at least 1 µm.
double toleranz(const Einstellungen& e) {
  const double r = std::fabs(e.Bogen_Grenze);
  const double grad = std::clamp(e.Bogen_Grad, 0.02, 90.0);
  double t = r * (1 - std::cos(grad / 2 * kGrad));
  if (r > 0) t = std::min(t, e.Bogen_Strecke * e.Bogen_Strecke / (8 * r));
  if (!(t >= 1)) t = 1;
  return t;
}

void warnen(DXF_Leser& l, long zeile, const std::string& text) {
  if (l.Bericht) l.Bericht->Warnen("Zeile " + std::to_string(zeile) + ": " + text);
}

void uebergehen(DXF_Leser& l, std::string_view name) {
  if (l.Bericht) l.Bericht->Uebergehen(name.empty() ? std::string_view("(ohne Namen)") : name);
}

// Points (µm) as one object: a rapid move to the first, straight moves to the others, and
// back to the first when the object is closed.
void punkte_ausgeben(DXF_Leser& l, const std::vector<DXF_Punkt>& p, bool geschlossen) {
  if (p.empty()) return;
  DXF_Zustand& z = l.Z;
  werte_loeschen(z);
  l.k.Vorlage.Objektzaehler += 1;
  bewegung(l, "G00");
  for (const DXF_Punkt& q : p) {
    ausgeben(l, q.X, q.Y, 0);
    bewegung(l, "G01");
  }
  if (geschlossen && p.back() != p.front()) ausgeben(l, p.front().X, p.front().Y, 0);
  werte_loeschen(z);
  bewegung(l, "G00");
}

void punkte_legen(const Lage& m, std::vector<DXF_Punkt>& p) {
  for (DXF_Punkt& q : p) q = m(q);
}

// A polyline (vertices in the drawing's units) as a lightweight polyline is read: the same
// rows, bulge arcs cut by the arc code. Placed by a non-similar placing, its arcs are cut by
// the tolerance instead and then placed.
void polylinie_zeichnen(DXF_Leser& l, const std::vector<Scheitelpunkt>& s, bool geschlossen, const Lage& m,
                        std::string_view name) {
  if (s.size() < 2) {
    uebergehen(l, std::string(name) + (s.empty() ? " (ohne Punkte)" : " (ein Punkt)"));
    return;
  }
  if (!m.Aehnlich()) {
    const double tol = toleranz(l.k.Einst) / m.Mass();
    std::vector<DXF_Punkt> p{s[0].P};
    for (std::size_t i = 0; i + 1 < s.size(); ++i) Ausbuchtung_Abtasten(s[i].P, s[i + 1].P, s[i].Ausbuchtung, tol, p);
    if (geschlossen) Ausbuchtung_Abtasten(s.back().P, s.front().P, s.back().Ausbuchtung, tol, p);
    punkte_legen(m, p);
    punkte_ausgeben(l, p, geschlossen);
    return;
  }
  DXF_Zustand& z = l.Z;
  const double spiegel = m.Gespiegelt() ? -1 : 1;
  z.Unterklasse = "AcDbPolyline";
  z.Elementname = "LWPOLYLINE";
  l.k.Vorlage.Objektzaehler += 1;
  bewegung(l, "G00");
  z.Punktanzahl = z.Verbleibend = static_cast<long>(s.size());
  flags_setzen(l, geschlossen ? 1 : 0);
  for (const Scheitelpunkt& p : s) {
    DXF_Punkt q = m(p.P);
    // The drawing's own coordinates are cut to whole µm as every coordinate it gives; placed
    // ones are rounded, so that a closing arc ends on its first vertex as in the drawing.
    if (m.Modell)
      q = {Abschneiden_Inline(q.X), Abschneiden_Inline(q.Y)};
    else
      q = {Runden_Gerade_Inline(q.X), Runden_Gerade_Inline(q.Y)};
    x_setzen(l, q.X);
    y_setzen(l, q.Y, true);
    if (p.Ausbuchtung != 0) z.Ausbuchtung = p.Ausbuchtung * spiegel;
  }
  element_beenden(l);
}

bool block_zeichnen(DXF_Leser& l, const Element& einfuegung, const Lage& m);

// An entity read whole, placed by m. False after an error.
bool element_zeichnen(DXF_Leser& l, const Element& e, const Lage& lage) {
  DXF_Zustand& z = l.Z;
  const std::string& n = e.Name;
  // An arc, a circle or a flat polyline whose plane is seen from below (extrusion 0, 0, -1, as
  // a CAD program stores a mirrored one) lies mirrored in X; the ellipse takes it itself.
  const bool von_unten = e.G230 < 0 && (n == "ARC" || n == "CIRCLE" || n == "LWPOLYLINE" ||
                                        (n == "POLYLINE" && (e.G70 & 8) == 0));
  const Lage m = von_unten ? lage.Nach(Lage{-1, 0, 0, 0, 1, 0, false}) : lage;
  if (e.Hat_G62) l.Farbe = e.G62 == 0 && l.Block_Farbe >= 0 ? l.Block_Farbe : e.G62;
  const double tol = toleranz(l.k.Einst) / std::max(m.Mass(), 1e-300);
  auto erster = [](const std::vector<double>& v, double sonst) { return v.empty() ? sonst : v.front(); };
  if (n == "LINE" || n == "POINT") {
    werte_loeschen(z);
    const DXF_Punkt p = m(e.P10.empty() ? DXF_Punkt{} : e.P10.front());
    z.X = p.X;
    z.Y = p.Y;
    if (n == "POINT") {
      punkt(l);
      return true;
    }
    const DXF_Punkt q = m(e.P11.empty() ? DXF_Punkt{} : e.P11.front());
    z.X2 = q.X;
    z.Y2 = q.Y;
    l.k.Vorlage.Objektzaehler += 1;
    linie(l);
    return true;
  }
  if (n == "ARC" || n == "CIRCLE") {
    const DXF_Punkt c = e.P10.empty() ? DXF_Punkt{} : e.P10.front();
    const double r = erster(e.G40, 0);
    const bool kreis_ = n == "CIRCLE";
    double a = kreis_ ? 0 : std::fmod(e.G50, 360.0), b = kreis_ ? 360 : std::fmod(e.G51, 360.0);
    if (!std::isfinite(a) || !std::isfinite(b)) return true;
    if (m.Aehnlich()) {
      werte_loeschen(z);
      const DXF_Punkt mc = m(c);
      z.X = mc.X;
      z.Y = mc.Y;
      z.Radius = r * std::sqrt(m.a * m.a + m.d * m.d);
      if (kreis_) {
        kreis(l);
        return true;
      }
      double a2 = m.Richtung(a), b2 = m.Richtung(b);
      if (m.Gespiegelt()) std::swap(a2, b2);
      if (a2 < 0) a2 += 360;
      if (b2 < 0) b2 += 360;
      z.Startwinkel = T(a2);
      z.Endwinkel = T(b2);
      l.k.Vorlage.Objektzaehler += 1;
      bogen(l);
      return true;
    }
    if (!kreis_ && b <= a) b += 360;
    std::vector<DXF_Punkt> p;
    Ellipse_Abtasten(c, {r, 0}, 1, a * kGrad, b * kGrad, false, tol, p);
    punkte_legen(m, p);
    punkte_ausgeben(l, p, kreis_);
    return true;
  }
  if (n == "LWPOLYLINE") {
    std::vector<Scheitelpunkt> s;
    for (std::size_t i = 0; i < e.P10.size(); ++i) s.push_back({e.P10[i], e.Ausbuchtungen[i], 0});
    polylinie_zeichnen(l, s, (e.G70 & 1) != 0, m, n);
    return true;
  }
  if (n == "POLYLINE") {
    if ((e.G70 & (16 | 64)) != 0) {  // a mesh or a polyface: surfaces, no contour
      uebergehen(l, "POLYLINE (Netz)");
      return true;
    }
    std::vector<Scheitelpunkt> s;
    for (const Scheitelpunkt& p : e.Scheitel)
      if ((p.Flags & 16) == 0) s.push_back(p);  // without the frame of a spline-fit polyline
    polylinie_zeichnen(l, s, (e.G70 & 1) != 0, m, n);
    return true;
  }
  if (n == "ELLIPSE") {
    const double verhaeltnis = erster(e.G40, 1);
    if (e.P10.empty() || e.P11.empty() || !(verhaeltnis > 0) || !(verhaeltnis <= 1.000001)) {
      warnen(l, e.Zeile, "ELLIPSE ohne Mittelpunkt, Hauptachse oder mit einem Achsverhältnis außerhalb (0, 1] übergangen.");
      return true;
    }
    const double t0 = erster(e.G41, 0), t1 = erster(e.G42, 2 * std::numbers::pi);
    const bool voll = std::fabs(std::fabs(t1 - t0) - 2 * std::numbers::pi) < 1e-9 || t1 == t0;
    std::vector<DXF_Punkt> p;
    Ellipse_Abtasten(e.P10.front(), e.P11.front(), verhaeltnis, t0, voll ? t0 + 2 * std::numbers::pi : t1, e.G230 < 0,
                     tol, p);
    punkte_legen(m, p);
    punkte_ausgeben(l, p, voll);
    return true;
  }
  if (n == "SPLINE") {
    std::vector<DXF_Punkt> p;
    if (!e.P10.empty()) {
      DXF_Nurbs nurbs{e.Hat_G71 ? static_cast<int>(std::clamp(e.G71, -1L, 1000L)) : 3, e.G40, e.P10, e.G41};
      if ((e.G70 & 4) == 0 && !nurbs.Gewichte.empty() && nurbs.Gewichte.size() != nurbs.Kontrollpunkte.size())
        nurbs.Gewichte.clear();
      if (const auto grund = Nurbs_Pruefen(nurbs)) {
        warnen(l, e.Zeile, "SPLINE übergangen: " + *grund + ".");
        return true;
      }
      Nurbs_Abtasten(nurbs, tol, p);
    } else if (!e.P11.empty()) {
      std::vector<DXF_Punkt> fit = e.P11;
      if ((e.G70 & 1) != 0 && fit.front() != fit.back()) fit.push_back(fit.front());
      Fitpunkte_Abtasten(fit, e.P12, e.P13, tol, p);
    } else {
      warnen(l, e.Zeile, "SPLINE ohne Kontroll- und Fitpunkte übergangen.");
      return true;
    }
    const bool geschlossen = p.size() > 2 && p.front() == p.back();
    punkte_legen(m, p);
    punkte_ausgeben(l, p, geschlossen);
    return true;
  }
  if (n == "INSERT") return block_zeichnen(l, e, m);
  return true;
}

// Blocks inside blocks end here, and so do drawings whose inserts would read more groups than
// any drawing has (a few inserts of inserts of inserts multiply).
constexpr std::size_t kTiefste_Verschachtelung = 64;
constexpr long kHoechstens_Blockgruppen = 20000000;

bool block_zeichnen(DXF_Leser& l, const Element& e, const Lage& m) {
  const auto block = l.Bloecke.find(e.G2);
  if (block == l.Bloecke.end()) {
    warnen(l, e.Zeile, "INSERT des Blocks „" + e.G2 + "“, den die Zeichnung nicht enthält, übergangen.");
    return true;
  }
  for (std::size_t i = 0; i < l.Einfuegekette.size(); ++i) {
    if (l.Einfuegekette[i] != e.G2) continue;
    std::string kette;
    for (std::size_t j = i; j < l.Einfuegekette.size(); ++j) kette += l.Einfuegekette[j] + " → ";
    fehler(l, Fehlernummer::Ungueltiger_Aufruf, e.Zeile,
           "Der Block „" + e.G2 + "“ fügt sich selbst ein (" + kette + e.G2 + "); die Zeichnung ist fehlerhaft.");
    return false;
  }
  if (l.Einfuegekette.size() >= kTiefste_Verschachtelung) {
    fehler(l, Fehlernummer::Ungueltiger_Aufruf, e.Zeile,
           "Die Blöcke sind mehr als " + std::to_string(kTiefste_Verschachtelung) + " Ebenen tief ineinander eingefügt.");
    return false;
  }
  const double sx = e.G41.empty() ? 1 : e.G41.front(), sy = e.G42.empty() ? 1 : e.G42.front();
  const double w = e.G50 * kGrad;
  const long spalten = std::max(1L, e.G70), reihen = std::max(1L, e.G71);
  if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(w) || sx == 0 || sy == 0) return true;
  const DXF_Punkt ort = e.P10.empty() ? DXF_Punkt{} : e.P10.front();
  const double cw = std::cos(w), sw = std::sin(w);
  const long farbe_vorher = l.Block_Farbe;
  l.Einfuegekette.push_back(e.G2);
  for (long r = 0; r < reihen; ++r) {
    for (long s = 0; s < spalten; ++s) {
      l.Einfuegungen += std::max(1L, static_cast<long>(block->second.Gruppen.size()));
      if (l.Einfuegungen > kHoechstens_Blockgruppen) {
        fehler(l, Fehlernummer::Ueberlauf, e.Zeile,
               "Überlauf: die eingefügten Blöcke der Zeichnung ergäben mehr als " +
                   std::to_string(kHoechstens_Blockgruppen) + " Gruppen.");
        return false;
      }
      // Block point p: base point off, scaled, turned, moved to the insertion point (and the
      // place of this copy in a grid of copies), all of it mirrored for a view from below.
      const double ox = static_cast<double>(s) * e.G44, oy = static_cast<double>(r) * e.G45;
      Lage einf;
      einf.a = cw * sx;
      einf.b = -sw * sy;
      einf.d = sw * sx;
      einf.e = cw * sy;
      const double bx = block->second.Basis_X, by = block->second.Basis_Y;
      einf.c = ort.X + cw * ox - sw * oy - (einf.a * bx + einf.b * by);
      einf.f = ort.Y + sw * ox + cw * oy - (einf.d * bx + einf.e * by);
      if (e.G230 < 0) {
        einf.a = -einf.a;
        einf.b = -einf.b;
        einf.c = -einf.c;
      }
      const Lage gesamt = m.Nach(einf);
      if (e.Hat_G62) l.Block_Farbe = e.G62;
      const long zeile = l.Zeile;
      const bool gut = block_elemente_lesen(l, block->second.Gruppen, gesamt);
      l.Zeile = zeile;
      l.Block_Farbe = farbe_vorher;
      if (!gut) return false;
    }
  }
  l.Einfuegekette.pop_back();
  return true;
}

}  // namespace nczam::dxf
