// Zoom and pan of the plan view: the view window, its limits and the scroll bars.
#include "view/Zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "view/Bild_Verwaltung.h"
#include "view/Zeiger_Verwaltung.h"

namespace nczam {

namespace {

// Zoom_plus and Zoom_Rad stop zooming in once the view window is narrower or lower than this many
// view units.
constexpr double kKleinste_Ansicht = 100;
// A zoom box narrower or lower than this many view units is ignored by box_setzen.
constexpr double kKleinste_Box = 30;
// Lowest left edge that box_setzen and Ansicht_auf_Punkt_zentrieren give the view window.
constexpr double kLinker_Rand = -60;
// Margin in view units added on each side of the current object's box by Zoom_Objekt, so the box
// grows by 200 units either way.
constexpr double kObjektrand = 100;

// NaN is the only value unequal to itself and maps to 0; everything else is clamped to [0,
// INT_MAX] and truncated, so 12.9 gives 12 and -5 gives 0.
int ganz(double v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// Steps 2 to 4 of the zoom box: true when the view window changed.
bool box_setzen(Ansichtszustand& a, double x1, double x2, double y1, double y2) {
  // Sizes without sign, so the box may be dragged in any direction.
  const double bw = std::abs(x2 - x1);
  const double bh = std::abs(y2 - y1);
  if (bw < kKleinste_Box || bh < kKleinste_Box) return false;
  Ansichtsfenster& f = a.Fenster;
  // The top left corner comes from the smaller coordinates, whichever corner the drag began at.
  f.Links = static_cast<float>(std::max(std::min(x1, x2), kLinker_Rand));
  f.Oben = static_cast<float>(std::min(y1, y2));
  // The smaller ratio makes the whole box fit while keeping the window's aspect ratio. For a 1000
  // × 800 window and a 200 × 100 box the ratios are 5 and 8, so the factor is 5 and the window
  // becomes 200 × 160. The surplus lies right of and below the box.
  const double faktor = std::min(f.Breite / bw, f.Hoehe / bh);
  f.Breite = static_cast<float>(f.Breite / faktor);
  f.Hoehe = static_cast<float>(f.Hoehe / faktor);
  return true;
}

// Returns to the select pointer mode with the cross cursor and shows that mode.
void zoombox_beenden(const Kern& k, Ansichtszustand& a) {
  a.Zeigermodus = Zeiger_Waehlen;
  a.Flaeche->Zeiger_Setzen(Flaechenzeiger::Kreuz);
  Modus_Zeigen(k, a);
}

}  // namespace

// The window becomes exactly the picture's bounds, which Zoom_minus, Zoom_Rad and
// Ansicht_auf_Punkt_zentrieren compare against.
void Ansicht_zuruecksetzen(Ansichtszustand& a) {
  a.Fenster = {static_cast<float>(a.Bild_Links), static_cast<float>(a.Bild_Oben), static_cast<float>(a.Bild_Breite),
               static_cast<float>(a.Bild_Hoehe)};
  a.Gezoomt = false;
  a.Flaeche->Rollbalken_Verbergen();
  a.Flaeche->Fokus_Nehmen();
}

void Rollbalken_anpassen(Ansichtszustand& a) {
  // While minimised nothing changes, not even Gezoomt.
  if (a.Flaeche->Minimiert()) return;
  const Ansichtsfenster& f = a.Fenster;
  Rollbalkenstand w;
  // The horizontal value is the window's left edge measured from the picture's left edge, kept in
  // [0, Maximum]. With Bild_Links -60 and Links 440 it is 500.
  w.Maximum = ganz(std::round(a.Bild_Breite));
  // The bars count from the picture's top left corner, the margin included.
  w.Wert = std::min(ganz(std::max(0.0, static_cast<double>(f.Links) - a.Bild_Links)), w.Maximum);
  // A page is the visible width and a small step a tenth of it; both are at least 1.
  w.Grosser_Schritt = std::max(1, ganz(f.Breite));
  w.Kleiner_Schritt = std::max(1, ganz(f.Breite / 10));
  Rollbalkenstand s;
  s.Maximum = ganz(std::round(a.Bild_Hoehe));
  s.Wert = std::min(ganz(std::floor(std::max(0.0, static_cast<double>(f.Oben) - a.Bild_Oben))), s.Maximum);
  s.Grosser_Schritt = std::max(1, ganz(f.Hoehe));
  s.Kleiner_Schritt = std::max(1, ganz(f.Hoehe / 10));
  // Set whenever the bars are set, whether or not the window is smaller than the picture.
  a.Gezoomt = true;
  a.Flaeche->Rollbalken_Setzen(w, s);
}

void Zoom_plus(Kern& k, Ansichtszustand& a) {
  Ansichtsfenster& f = a.Fenster;
  if (f.Breite < kKleinste_Ansicht || f.Hoehe < kKleinste_Ansicht) return;
  // A quarter shift and then halving keeps the centre. Links 0 and Breite 1000 give Links 250 and
  // Breite 500, centre still 500.
  f.Links += f.Breite / 4;
  f.Oben += f.Hoehe / 4;
  f.Breite /= 2;
  f.Hoehe /= 2;
  Rollbalken_anpassen(a);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

void Zoom_minus(Kern& k, Ansichtszustand& a) {
  Ansichtsfenster& f = a.Fenster;
  // The enlarged size is tested first; a window larger than the picture falls back to the whole
  // picture.
  const float breite = 1.5F * f.Breite;
  const float hoehe = 1.5F * f.Hoehe;
  if (breite > a.Bild_Breite || hoehe > a.Bild_Hoehe) {
    Ansicht_zuruecksetzen(a);
  } else {
    // The inverse shift of Zoom_plus keeps the centre. Links 250 and Breite 500 give Links 125 and
    // Breite 750, centre 500.
    f.Links -= f.Breite / 4;
    f.Oben -= f.Hoehe / 4;
    f.Breite = breite;
    f.Hoehe = hoehe;
    Rollbalken_anpassen(a);
  }
  // Runs in both branches, so zooming out always ends a waiting zoom-box mode.
  zoombox_beenden(k, a);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

void Zoom_Rechteck(Kern& k, Ansichtszustand& a, double x1, double x2, double y1, double y2) {
  // A box with no extent is a plain click and zooms in by 2 about the current centre.
  if (x1 == x2 && y1 == y2) {
    Zoom_plus(k, a);
    return;
  }
  // A box that is too small leaves the window, the bars and the pointer unchanged.
  if (!box_setzen(a, x1, x2, y1, y2)) return;
  Rollbalken_anpassen(a);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

void Zoom_Objekt(Kern& k, Ansichtszustand& a) {
  Punkttabelle& t = k.Tabelle;
  // Needs a positive object number and at least one row in its range.
  if (t.AktuellesObjekt <= 0) return;
  const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
  if (b.Anzahl <= 0) return;
  // The table bounds are seeded from the first row, then widened over the remaining rows.
  double x_min = t.Zahlwert(b.Erste, XPos), x_max = x_min;
  double y_min = t.Zahlwert(b.Erste, YPos), y_max = y_min;
  for (long z = b.Erste + 1; z <= b.Letzte; ++z) {
    const double x = t.Zahlwert(z, XPos);
    const double y = t.Zahlwert(z, YPos);
    x_min = std::min(x_min, x);
    x_max = std::max(x_max, x);
    y_min = std::min(y_min, y);
    y_max = std::max(y_max, y);
  }
  const double links = Sicht_X(a, x_min), rechts = Sicht_X(a, x_max);
  // The largest table y is passed as the box's top and the smallest as its bottom.
  const double oben = Sicht_Y(a, y_max), unten = Sicht_Y(a, y_min);
  // The corners are passed crosswise. box_setzen uses min and abs, so only the enlarged extent
  // matters.
  Zoom_Rechteck(k, a, rechts + kObjektrand, links - kObjektrand, oben - kObjektrand, unten + kObjektrand);
}

void Zoom_Material(Kern& k, Ansichtszustand& a) {
  if (k.Tabelle.Leer()) {
    Ansicht_zuruecksetzen(a);
    return;
  }
  // Row 1 holds the material's sizes; they are divided by 1000 and scaled by Massstab. The result
  // of box_setzen is ignored, and no scroll bars or redraw follow here.
  const double laenge = k.Tabelle.Zahlwert(1, Z_Max_Zu) / 1000.0;
  const double breite = k.Tabelle.Zahlwert(1, Zmin) / 1000.0;
  box_setzen(a, 0, laenge * a.Massstab + 100, a.Bildhoehe + 50.0, a.Bildhoehe - breite * a.Massstab - 50);
}

void Zoom_Rad(Kern& k, Ansichtszustand& a, Sichtpunkt zeiger, bool hinein) {
  Ansichtsfenster& f = a.Fenster;
  // Half the window to zoom in, one and a half times to zoom out, the same steps as Zoom_plus and
  // Zoom_minus.
  const double faktor = hinein ? 0.5 : 1.5;
  if (hinein && (f.Breite < kKleinste_Ansicht || f.Hoehe < kKleinste_Ansicht)) return;
  // Same limit as Zoom_minus: a window larger than the picture means the whole picture.
  if (!hinein && (1.5 * f.Breite > a.Bild_Breite || 1.5 * f.Hoehe > a.Bild_Hoehe)) {
    Ansicht_zuruecksetzen(a);
  } else {
    // The picture point under the pointer stays under it.
    f.Links = static_cast<float>(zeiger.X - (zeiger.X - f.Links) * faktor);
    // Scales the distance from the pointer to the edge. With the pointer at X 600, Links 200 and
    // factor 0.5, the new Links is 600 − 400 × 0.5 = 400.
    f.Oben = static_cast<float>(zeiger.Y - (zeiger.Y - f.Oben) * faktor);
    f.Breite = static_cast<float>(f.Breite * faktor);
    f.Hoehe = static_cast<float>(f.Hoehe * faktor);
    Rollbalken_anpassen(a);
  }
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

// The inverse of Rollbalken_anpassen: the bar value is an offset from the picture's left or top
// edge.
void Rollbalken_Geaendert(Kern& k, Ansichtszustand& a, bool waagrecht, int wert) {
  if (waagrecht)
    a.Fenster.Links = static_cast<float>(wert + a.Bild_Links);
  else
    a.Fenster.Oben = static_cast<float>(wert + a.Bild_Oben);
  Ansicht_neu_zeichnen(k, a);
}

void Ansicht_auf_Punkt_zentrieren(Kern& k, Ansichtszustand& a) {
  Ansichtsfenster& f = a.Fenster;
  // The current row is capped at the row count; the z >= 1 test below skips an empty table.
  const long z = std::min(k.Tabelle.AktuelleZeile, k.Tabelle.Zeilenanzahl());
  // Only a zoomed view moves. With the width and height both equal to the picture's, the window
  // stays as it is, but the redraw still happens.
  if (f.Breite != static_cast<float>(a.Bild_Breite) && f.Hoehe != static_cast<float>(a.Bild_Hoehe) && z >= 1) {
    const double x = k.Tabelle.Zahlwert(z, XPos);
    const double y = k.Tabelle.Zahlwert(z, YPos);
    const double arbeitsbereich_y = static_cast<double>(k.Einst.Arbeitsbereich[1]);
    // The table x is divided by 1000, shifted by the origin, scaled, and then half the window is
    // subtracted so the point lands in the middle.
    f.Links = static_cast<float>(std::max(a.Massstab * (x / 1000 + a.Nullpunkt_X) - f.Breite / 2.0, kLinker_Rand));
    // Vertical positions count down from the work area's height, so a larger table y gives a
    // smaller Oben.
    f.Oben = static_cast<float>(a.Massstab * (arbeitsbereich_y - (y / 1000 + a.Nullpunkt_Y)) -
                                Runden_Gerade(f.Hoehe / 2.0));
  }
  // Redraws are enabled again before the redraw.
  a.Neuzeichnen_aus = false;
  Ansicht_neu_zeichnen(k, a);
}

void Ansicht_Groesse_Geaendert(Kern& k, Ansichtszustand& a) {
  // The scale is computed first, so the reset takes the new picture bounds.
  Massstab_berechnen(k, a);
  Ansicht_zuruecksetzen(a);
  if (!a.Flaeche->Minimiert()) {
    // Contours are recomputed only in contour mode and only when a callback is set.
    if (k.Shell.Konturmodus && a.Konturen_Berechnen) a.Konturen_Berechnen();
    Ansicht_neu_zeichnen(k, a);
  }
  // The surface is shown again even when minimised, so later drawing reaches the screen.
  a.Flaeche->Zeigen();
}

}  // namespace nczam
