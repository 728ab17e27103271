// The zero shift after an import, done in two sweeps, against its steps one after the other.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {
namespace {

TEST(Nullpunkt_nach_dem_Import, Wie_die_Schritte_einzeln) {
  const char* pens[] = {"G00", "G01", "G02", "G03"};
  const char* texte[] = {"", "abc", "2,75", "-1,5", "1E20", "N7"};
  std::mt19937 zufall(11);
  auto wahl = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
  // The last rounds as a drawing comes in: many rows, the points whole numbers (shifted in
  // bulk, the arc cells of arc rows one by one), the arc cells anything.
  for (int runde = 0; runde < 36; ++runde) {
    const bool ganz = runde >= 30;
    Punkttabelle t;
    const long zeilen = ganz ? wahl(4000, 9000) : wahl(3, 60);
    for (long r = 1; r <= zeilen; ++r) {
      t.Zeile_Anhaengen();
      t.Zelle_Setzen(r, Pen, r == 1 ? "%100" : (r == zeilen ? "M30" : pens[wahl(0, 3)]));
      for (const int s : {XPos, YPos, ZPos, I, J, K}) {
        const bool punkt = s == XPos || s == YPos || s == ZPos;
        switch (ganz && punkt ? 5 : wahl(0, 5)) {
          case 0: t.Zelle_Setzen(r, s, texte[wahl(0, 5)]); break;
          case 1: t.Zelle_Setzen_Zahl(r, s, wahl(-500, 500) + 0.25 * wahl(0, 3)); break;  // HPGL fractions
          case 2: t.Zelle_Setzen_Zahl(r, s, 1e15 * wahl(-3, 3)); break;
          default: t.Zelle_Setzen_Zahl(r, s, wahl(-100000, 100000)); break;
        }
      }
    }
    Punkttabelle schritte = t;
    Ausdehnungen a, b;
    Nullpunkt_und_Material_vorbelegen(t, a);
    Ausdehnung_X(schritte, b);
    Nullpunkt_X_setzen(schritte, b);
    Ausdehnung_Y(schritte, b);
    Nullpunkt_Y_setzen(schritte, b);
    Ausdehnung_Y(schritte, b);
    schritte.Zelle_Setzen_Zahl(1, Zmin, b.Y.Groesste + 5000);
    Ausdehnung_X(schritte, b);
    schritte.Zelle_Setzen_Zahl(1, Z_Max_Zu, b.X.Groesste + 5000);
    Ausdehnung_Z(schritte, b);
    schritte.Zelle_Setzen_Zahl(1, XYmin, b.Z.Groesste);
    for (long r = 1; r <= zeilen; ++r)
      for (int s = 0; s < Spaltenanzahl; ++s) ASSERT_EQ(t.Zelle(r, s), schritte.Zelle(r, s)) << runde << " " << r << " " << s;
    for (const auto& [x, y] : {std::pair{a.X, b.X}, {a.Y, b.Y}, {a.Z, b.Z}}) {
      EXPECT_EQ(x.Kleinste, y.Kleinste) << runde;
      EXPECT_EQ(x.Groesste, y.Groesste) << runde;
    }
  }
}

}  // namespace
}  // namespace nczam
