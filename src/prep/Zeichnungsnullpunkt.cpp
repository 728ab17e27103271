// Drawing extents and the zero shift after every change of geometry: smallest X and Y to 0,
// the workpiece preset from the drawing.
#include "prep/Zeichnungsnullpunkt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace nczam {

namespace {

double lesen(const Punkttabelle& t, long zeile, int spalte) { return t.Zahl_Lesen(zeile, spalte).value_or(0.0); }

Ausdehnung ausdehnung(const Punkttabelle& t, int spalte) {
  Ausdehnung a;
  for (long z = 2; z <= t.Zeilenanzahl() - 1; ++z) {
    const double wert = lesen(t, z, spalte);
    a.Kleinste = std::min(a.Kleinste, wert);
    a.Groesste = std::max(a.Groesste, wert);
  }
  return a;
}

void verschieben(Punkttabelle& t, int spalte, int bogenspalte, double kleinste) {
  const Textkennung g02 = t.Kennung("G02");
  const Textkennung g03 = t.Kennung("G03");
  for (long z = 2; z <= t.Zeilenanzahl() - 1; ++z) {
    t.Zelle_Setzen_Zahl(z, spalte, std::trunc(lesen(t, z, spalte) - kleinste));
    if (t.Zelle_Ist(z, Pen, g02) || t.Zelle_Ist(z, Pen, g03))
      t.Zelle_Setzen_Zahl(z, bogenspalte, std::trunc(lesen(t, z, bogenspalte) - kleinste));
  }
}

}  // namespace

void Ausdehnung_X(const Punkttabelle& t, Ausdehnungen& a) { a.X = ausdehnung(t, XPos); }
void Ausdehnung_Y(const Punkttabelle& t, Ausdehnungen& a) { a.Y = ausdehnung(t, YPos); }
void Ausdehnung_Z(const Punkttabelle& t, Ausdehnungen& a) { a.Z = ausdehnung(t, ZPos); }

void Nullpunkt_X_setzen(Punkttabelle& t, const Ausdehnungen& a) { verschieben(t, XPos, I, a.X.Kleinste); }
void Nullpunkt_Y_setzen(Punkttabelle& t, const Ausdehnungen& a) { verschieben(t, YPos, J, a.Y.Kleinste); }
void Nullpunkt_Z_setzen(Punkttabelle& t, const Ausdehnungen& a) { verschieben(t, ZPos, K, a.Z.Kleinste); }

void Nullpunkt_und_Material_vorbelegen(Punkttabelle& t, Ausdehnungen& a) {
  // Without point rows the start values of the extents would become a workpiece of minus a
  // million metres: nothing is shifted and nothing preset.
  if (t.Zeilenanzahl() < 3) return;
  // The steps one after the other, column by column: the X shift touches neither Y nor Z, the
  // Y shift neither X nor Z, so every extent is the one the step would find. Columns of whole
  // numbers (every imported drawing) are read and shifted in bulk, others cell by cell.
  const long n = t.Zeilenanzahl();
  auto dazu = [&t, n](Ausdehnung& e, int spalte) {
    if (t.Zahlen_Ausdehnung(spalte, 2, n - 1, e.Kleinste, e.Groesste)) return;
    for (long r = 2; r <= n - 1; ++r) {
      const double wert = lesen(t, r, spalte);
      e.Kleinste = std::min(e.Kleinste, wert);
      e.Groesste = std::max(e.Groesste, wert);
    }
  };
  // 1./2. Extents before the shift (X, Y, and Z, which no shift changes).
  Ausdehnung x, y, z;
  dazu(x, XPos);
  dazu(y, YPos);
  dazu(z, ZPos);
  // Shift X, then Y, each cell as written read back for the extents after the shift.
  // Each column by itself: the point column in bulk (or cell by cell), the arc column in the
  // arc rows only, as verschieben does row by row.
  const std::array<Textkennung, 2> boegen = {t.Kennung("G02"), t.Kennung("G03")};
  const bool mit_boegen = t.Kommt_Vor(Pen, 2, n - 1, boegen[0]) || t.Kommt_Vor(Pen, 2, n - 1, boegen[1]);
  for (const auto& [spalte, bogenspalte, kleinste] : {std::tuple{XPos, I, x.Kleinste}, std::tuple{YPos, J, y.Kleinste}}) {
    if (!t.Ganzzahlen_Verschieben(spalte, 2, n - 1, -kleinste)) {
      for (long zeile = 2; zeile <= n - 1; ++zeile)
        t.Zelle_Setzen_Zahl(zeile, spalte, std::trunc(lesen(t, zeile, spalte) - kleinste));
    }
    if (!mit_boegen) continue;
    constexpr long kBlock = 4096;
    std::array<std::uint8_t, kBlock> arten;
    for (long von = 2; von <= n - 1; von += kBlock) {
      const long bis = std::min(n - 1, von + kBlock - 1);
      t.Kennungen_Lesen(Pen, von, bis, boegen, arten.data());
      for (long zeile = von; zeile <= bis; ++zeile)
        if (arten[static_cast<std::size_t>(zeile - von)] != 0)
          t.Zelle_Setzen_Zahl(zeile, bogenspalte, std::trunc(lesen(t, zeile, bogenspalte) - kleinste));
    }
  }
  Ausdehnung x_neu, y_neu;
  dazu(x_neu, XPos);
  dazu(y_neu, YPos);
  // 3./4. Width and length 5 mm beyond the drawing.
  a.Y = y_neu;
  t.Zelle_Setzen_Zahl(1, Zmin, a.Y.Groesste + 5000);
  a.X = x_neu;
  t.Zelle_Setzen_Zahl(1, Z_Max_Zu, a.X.Groesste + 5000);
  // 5. Thickness from the deepest object.
  a.Z = z;
  t.Zelle_Setzen_Zahl(1, XYmin, a.Z.Groesste);
}

}  // namespace nczam
