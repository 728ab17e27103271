// Duplicate point removal: inside runs of straight moves only, one-point objects merged, renumbered.
#include "edit/Doppelte_Punkte.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "core/Zahlentext.h"

#include "Testtabelle.h"
#include "Testumgebung.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// xpos_danach also counts the start and end rows that Tabelle_Fuellen puts around the given rows.
// entfernt is the count Doppelte_Punkte_loeschen must return.
struct Fall {
  const char* name;
  double toleranz;
  std::initializer_list<test::Testzeile> zeilen;
  V xpos_danach;  // XPos of every row afterwards, start and end row included
  long entfernt;
};

// A G01 point is dropped only when it lies within the tolerance of the kept point before it on
// every axis and the next row is also a G01. In the first case 15 lies within 20 of 0 and is
// dropped, while 100 is not. A G00 one-point object right before another G00 within the tolerance
// is merged into the earlier one.
TEST(Doppelte_Punkte_loeschen, Faelle) {
  const Fall faelle[] = {
      {"innerhalb der Toleranz", 20, {{"G00", 0}, {"G01", 15}, {"G01", 100}, {"G01", 200}}, V{"0", "0", "100", "200", "0"}, 1},
      {"ausserhalb der Toleranz", 10, {{"G00", 0}, {"G01", 15}, {"G01", 100}, {"G01", 200}}, V{"0", "0", "15", "100", "200", "0"}, 0},
      {"Toleranz 0 wird 20", 0, {{"G00", 0}, {"G01", 15}, {"G01", 100}, {"G01", 200}}, V{"0", "0", "100", "200", "0"}, 1},
      {"letzter Punkt eines Objekts bleibt", 20, {{"G00", 0}, {"G01", 100}, {"G01", 105}, {"G00", 500}, {"G01", 600}},
       V{"0", "0", "100", "105", "500", "600", "0"}, 0},
      {"neben einem Bogen bleibt", 20, {{"G00", 0}, {"G01", 10}, {"G03", 200}, {"G01", 300}}, V{"0", "0", "10", "200", "300", "0"}, 0},
      {"mehrere hintereinander", 20, {{"G00", 0}, {"G01", 5}, {"G01", 10}, {"G01", 15}, {"G01", 100}, {"G01", 200}},
       V{"0", "0", "100", "200", "0"}, 3},
      {"Y und Z zaehlen mit", 20, {{"G00", 0, 0, 0}, {"G01", 5, 30, 0}, {"G01", 6, 0, 40}, {"G01", 100}, {"G01", 200}},
       V{"0", "0", "5", "6", "100", "200", "0"}, 0},
      {"Einpunktobjekt am Ort des naechsten", 20, {{"G00", 0}, {"G00", 10}, {"G01", 100}, {"G01", 200}},
       V{"0", "0", "100", "200", "0"}, 1},
      {"zwei Einpunktobjekte am selben Ort", 20, {{"G00", 0}, {"G00", 0}, {"G00", 0}, {"G01", 100}, {"G01", 300}},
       V{"0", "0", "100", "300", "0"}, 2},
  };
  for (const auto& f : faelle) {
    // A fresh environment for each case, so one case's table or settings never carry into the
    // next.
    test::Testumgebung u;
    u.p.Einst.Doppelpunktabstand = f.toleranz;
    test::Tabelle_Fuellen(u.p.Tabelle, f.zeilen);
    EXPECT_EQ(Doppelte_Punkte_loeschen(u.p), f.entfernt) << f.name;
    EXPECT_EQ(Spalte(u.p.Tabelle, XPos), f.xpos_danach) << f.name;
    EXPECT_EQ(u.anzeige.Overlay, "") << f.name;
  }
}

// After the call the setting 0 is stored as 20. The two G00 rows at 0 merge, so the count of
// objects falls from 2 to 1. The table had 6 rows before, start and end included, so PunktNr shows
// 6 - 2 = 4.
TEST(Doppelte_Punkte_loeschen, Nummeriert_neu_und_zeigt_die_Objektzahl) {
  test::Testumgebung u;
  u.p.Einst.Doppelpunktabstand = 0;
  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00", 0}, {"G00", 0}, {"G01", 100}, {"G01", 200}});
  ASSERT_EQ(u.p.Tabelle.Objektanzahl, 2);
  Doppelte_Punkte_loeschen(u.p);
  EXPECT_EQ(u.p.Einst.Doppelpunktabstand, 20) << "the setting itself becomes 20";
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 1);
  EXPECT_EQ(Spalte(u.p.Tabelle, NR), (V{"0", "1", "1", "1", "2"}));
  EXPECT_EQ(u.anzeige.Felder[Feld::Anzahl], "1");
  EXPECT_EQ(u.anzeige.Felder[Feld::PunktNr], "4") << "N - 2 of the table before";
}

// A table of only a start row and an M30 returns 0, and its change counter stays the same, so
// nothing was written.
TEST(Doppelte_Punkte_loeschen, Weniger_als_drei_Zeilen_bleiben_unberuehrt) {
  test::Testumgebung u;
  u.p.Tabelle.Zelle_Setzen(u.p.Tabelle.Zeile_Anhaengen(), Pen, "%100");
  u.p.Tabelle.Zelle_Setzen(u.p.Tabelle.Zeile_Anhaengen(), Pen, "M30");
  const auto stand = u.p.Tabelle.Aenderungsstand();
  EXPECT_EQ(Doppelte_Punkte_loeschen(u.p), 0);
  EXPECT_EQ(u.p.Tabelle.Aenderungsstand(), stand);
  EXPECT_EQ(u.anzeige.Overlay, "");
}

// The two passes as written, reading every cell by itself: the measure for the passes that
// read the columns a block at a time.
long schlicht_loeschen(Punkttabelle& t, double toleranz) {
  const long n = t.Zeilenanzahl();
  // Each coordinate is rounded with Runden_Gerade before it is compared.
  auto punkt = [&t](long z) {
    return std::array<double, 3>{Runden_Gerade(t.Zahlwert(z, XPos)), Runden_Gerade(t.Zahlwert(z, YPos)),
                                 Runden_Gerade(t.Zahlwert(z, ZPos))};
  };
  // Close means within the tolerance on all three axes, with a difference equal to the tolerance
  // still counting as close.
  auto nahe = [toleranz](const std::array<double, 3>& a, const std::array<double, 3>& b) {
    for (std::size_t i = 0; i < 3; ++i)
      if (std::fabs(a[i] - b[i]) > toleranz) return false;
    return true;
  };
  // Indexed by row number from 1 to n, so slot 0 stays unused.
  std::vector<bool> weg(static_cast<std::size_t>(n) + 1, false);
  // Returns the next row after z that is not flagged, or 0 when there is none; a 0 ends both
  // passes.
  auto nach = [&](long z) {
    for (++z; z <= n; ++z)
      if (!weg[static_cast<std::size_t>(z)]) return z;
    return 0L;
  };
  long anzahl = 0;
  std::array<double, 3> a{};
  // First pass: r is the last kept row, b the candidate and c the row after it. The point a is
  // updated only when r is a G00 or G01, so after an arc it keeps the earlier point. An M30 in any
  // of the three rows ends the pass. When b is dropped, r stays and the old c becomes the new b.
  for (long r = 2, b = nach(r), c = nach(b); r != 0 && b != 0 && c != 0; c = nach(b)) {
    if (t.Zelle_Ist(r, Pen, "M30") || t.Zelle_Ist(b, Pen, "M30") || t.Zelle_Ist(c, Pen, "M30")) break;
    if (t.Zelle_Ist(r, Pen, "G00") || t.Zelle_Ist(r, Pen, "G01")) a = punkt(r);
    if (t.Zelle_Ist(b, Pen, "G01") && t.Zelle_Ist(c, Pen, "G01") && nahe(a, punkt(b))) {
      weg[static_cast<std::size_t>(b)] = true;
      ++anzahl;
    } else {
      r = b;
    }
    b = c;
  }
  // Second pass from row 1: a G00 followed by a nearby G00 loses the later one. r stays, so
  // several one-point objects at one place collapse onto the first.
  for (long r = 1, b = nach(r); r != 0 && b != 0 && !t.Zelle_Ist(r, Pen, "M30"); b = nach(b)) {
    if (t.Zelle_Ist(r, Pen, "G00") && t.Zelle_Ist(b, Pen, "G00") && nahe(punkt(r), punkt(b))) {
      weg[static_cast<std::size_t>(b)] = true;
      ++anzahl;
    } else {
      r = b;
    }
  }
  std::vector<long> zeilen;
  for (long z = 1; z <= n; ++z)
    if (weg[static_cast<std::size_t>(z)]) zeilen.push_back(z);
  // All flagged rows go in one ascending call, and only then are the objects renumbered.
  t.Zeilen_Entfernen(zeilen);
  t.Objekte_Nummerieren();
  return anzahl;
}

// Drawings of thousands of rows (the passes read them in blocks) with runs of close points,
// one-point objects, arcs; coordinates whole numbers, or with fractions and texts among them;
// an M30 at the end, halfway or none.
TEST(Doppelte_Punkte_loeschen, Grosse_Tabellen_wie_Zelle_fuer_Zelle) {
  // G01 appears four times of seven, so runs of straight moves are common.
  const char* pens[] = {"G00", "G01", "G01", "G01", "G01", "G02", "G03"};
  const char* texte[] = {"", "abc", "2,75", "-1,5"};
  std::mt19937 zufall(5);
  auto wahl = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
  for (int runde = 0; runde < 8; ++runde) {
    test::Testumgebung u;
    Punkttabelle& t = u.p.Tabelle;
    // Odd rounds mix in X values with 0,5 in about one row of ten, and texts in Y or Z in about
    // one row of fifty-one.
    const bool gemischt = runde % 2 == 1;
    const long zeilen = wahl(3000, 12000);
    double x = 0, y = 0;
    for (long r = 1; r <= zeilen; ++r) {
      t.Zeile_Anhaengen();
      // Some tables end without M30, some have one halfway (the passes stop there).
      const bool m30 = (r == zeilen && runde % 4 != 3) || (runde % 4 == 2 && r == zeilen / 2);
      t.Zelle_Setzen(r, Pen, r == 1 ? "%100" : (m30 ? "M30" : pens[wahl(0, 6)]));
      x += wahl(-30, 30);
      y += wahl(-30, 30);
      t.Zelle_Setzen_Zahl(r, XPos, gemischt && wahl(0, 9) == 0 ? x + 0.5 : x);
      t.Zelle_Setzen_Zahl(r, YPos, y);
      if (gemischt && wahl(0, 50) == 0)
        t.Zelle_Setzen(r, wahl(0, 1) == 0 ? YPos : ZPos, texte[wahl(0, 3)]);
      else
        t.Zelle_Setzen_Zahl(r, ZPos, wahl(0, 20) == 0 ? -1000 : 0);
    }
    // Numbered before the copy, so the reference starts from the same table.
    t.Objekte_Nummerieren();
    Punkttabelle erwartet = t;
    u.p.Einst.Doppelpunktabstand = 20;
    const long anzahl = Doppelte_Punkte_loeschen(u.p);
    EXPECT_GT(anzahl, 0) << runde;
    // The count, the number of rows and every cell must match the cell-by-cell passes.
    EXPECT_EQ(anzahl, schlicht_loeschen(erwartet, 20)) << runde;
    ASSERT_EQ(t.Zeilenanzahl(), erwartet.Zeilenanzahl()) << runde;
    for (long r = 1; r <= t.Zeilenanzahl(); ++r)
      for (int s = 0; s < Spaltenanzahl; ++s) ASSERT_EQ(t.Zelle(r, s), erwartet.Zelle(r, s)) << runde << " " << r << " " << s;
  }
}

}  // namespace
}  // namespace nczam
