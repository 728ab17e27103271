// The one-sweep object operations against their row-by-row rules on random tables: the same rows,
// cells, marks and cursor.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Test_Oberflaeche.h"
#include "core/Shell.h"
#include "edit/Objektoperationen.h"
#include "prep/Konturen_Berechnen.h"

namespace nczam {
namespace {

// --- The rules row by row, each removal and append moving the rest of the table ---

void nach_hinten_zeilenweise(Kern& k) {
  // Marks the current object's rows and copies each marked row to the end in table order. It then
  // moves the old end row behind the copies and removes the originals. Finally it clears all
  // marks, renumbers, and makes the last object current with its first row as the current row.
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (n < 2) return;
  const long c = t.AktuellesObjekt;
  // The upper bound n - 1 is the old row count, so appended copies are never visited again.
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zahlwert(r, NR) == static_cast<double>(c) && !t.Markiert(r)) t.Markieren(r);
    if (t.Markiert(r)) t.Zeile_Kopie_Anhaengen(r);
  }
  // Copying the end row and removing the original keeps "M30" as the last row, behind the copies.
  if (t.Zelle_Ist(n, Pen, "M30")) {
    t.Zeile_Kopie_Anhaengen(n);
    t.Zeile_Entfernen(n);
  }
  // Removing from the back keeps lower row numbers pointing at the same rows.
  for (long r = n - 1; r >= 2; --r)
    if (t.Markiert(r)) t.Zeile_Entfernen(r);
  for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r) t.Demarkieren(r);
  Objekte_Nummerieren(k);
  t.AktuellesObjekt = t.Objektanzahl;
  t.AktuelleZeile = t.Objekt_Zeilenbereich(t.AktuellesObjekt).Erste;
}

// Works like the move to the back, but the originals stay and each is unmarked once its copy is
// appended. The current object becomes the number of the row just before the end row, which is the
// last copy.
void kopieren_zeilenweise(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (n < 2) return;
  const long c = t.AktuellesObjekt;
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zahlwert(r, NR) == static_cast<double>(c) && !t.Markiert(r)) t.Markieren(r);
    if (t.Markiert(r)) {
      t.Zeile_Kopie_Anhaengen(r);
      t.Demarkieren(r);
    }
  }
  if (t.Zelle_Ist(n, Pen, "M30")) {
    t.Zeile_Kopie_Anhaengen(n);
    t.Zeile_Entfernen(n);
  }
  Objekte_Nummerieren(k);
  t.AktuellesObjekt = static_cast<long>(t.Zahlwert(t.Zeilenanzahl() - 1, NR));
}

// Walks from row N - 1 down to 2 and removes every row of the current object and every marked row.
// The start and end rows are never reached, and rows below a removed one keep their numbers.
void loeschen_zeilenweise(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long c = t.AktuellesObjekt;
  for (long r = t.Zeilenanzahl() - 1; r >= 2; --r) {
    const bool aktuell = t.Zahlwert(r, NR) == static_cast<double>(c);
    if ((aktuell && !t.Markiert(r)) || t.Markiert(r)) t.Zeile_Entfernen(r);
  }
  Objekte_Nummerieren(k);
}

// Each repetition inserts a row behind the object, removes its first row and copies the new
// first row into the inserted one (cells 1 to 22, and its mark).
void startpunkt_zeilenweise(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  // Returns unless there is a current object with rows, the current row lies inside it after its
  // first row, and its first and last points coincide.
  if (t.AktuellesObjekt == 0) return;
  const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
  if (b.Anzahl == 0) return;
  const long f = b.Erste;
  const long l = b.Letzte;
  if (t.AktuelleZeile <= f || t.AktuelleZeile > l) return;
  if (t.Zelle(f, XPos) != t.Zelle(l, XPos) || t.Zelle(f, YPos) != t.Zelle(l, YPos)) return;
  // The repetition count is how far the current row lies past the first: first row 2 with current
  // row 4 rotates twice.
  for (long i = 0; i < t.AktuelleZeile - f; ++i) {
    t.Zeile_Einfuegen_An(l + 1);
    t.Zeile_Entfernen(f);
    t.Zellen_Kopieren(f, l, Pen, R);
    t.Zelle_Setzen(l, Auswahl, t.Zelle(f, Auswahl));
  }
  // The new first row must open the object with G00. The contour of rows f to l is then
  // recomputed.
  t.Zelle_Setzen(f, Pen, "G00");
  Kontur_Objekt_berechnen(k, f, l);
}

// --- Random tables ---

// Objects of 1 to 6 rows with straight and arc segments, half of them closed, some rows marked
// one by one and some objects as a whole; labels, depths and arc cells vary; sometimes a "M30"
// stands between the point rows.
void zufallstabelle(Punkttabelle& t, std::mt19937& zufall) {
  // Returns a uniform whole number from 0 to bis inclusive.
  auto wuerfel = [&zufall](int bis) { return std::uniform_int_distribution<int>(0, bis)(zufall); };
  t.Punkttabelle_Leeren();
  auto zeile = [&](const char* pen, int x, int y) {
    const long r = t.Zeile_Anhaengen();
    t.Zelle_Setzen(r, Objekt, "L" + std::to_string(wuerfel(99)));
    t.Zelle_Setzen(r, Pen, pen);
    t.Zelle_Setzen_Zahl(r, XPos, x);
    t.Zelle_Setzen_Zahl(r, YPos, y);
    t.Zelle_Setzen_Zahl(r, ZPos, wuerfel(3) * 500);
    t.Zelle_Setzen_Zahl(r, I, wuerfel(9));
    t.Zelle_Setzen_Zahl(r, J, wuerfel(9));
    t.Zelle_Setzen_Zahl(r, R, wuerfel(9));
    return r;
  };
  zeile("%100", 0, 0);
  const int objekte = 1 + wuerfel(7);
  for (int o = 0; o < objekte; ++o) {
    const int laenge = 1 + wuerfel(5);
    // A closed object needs at least three points, and its last point then repeats the first at
    // x0, y0.
    const bool geschlossen = wuerfel(1) == 0 && laenge > 2;
    const bool ganz_markiert = wuerfel(3) == 0;
    const int x0 = wuerfel(20);
    const int y0 = wuerfel(20);
    for (int p = 0; p < laenge; ++p) {
      const char* pen = p == 0 ? "G00" : (wuerfel(2) == 0 ? "G03" : (wuerfel(1) == 0 ? "G02" : "G01"));
      const bool letzter = p == laenge - 1;
      const long r = letzter && geschlossen ? zeile(pen, x0, y0) : (p == 0 ? zeile(pen, x0, y0) : zeile(pen, wuerfel(20), wuerfel(20)));
      if (ganz_markiert || wuerfel(6) == 0) t.Markieren(r);
    }
    if (wuerfel(12) == 0) zeile("M30", 0, 0);
  }
  zeile("M30", 0, 0);
  t.Objekte_Nummerieren();
  // The current object is drawn from 0 to one past the number of objects generated.
  t.AktuellesObjekt = wuerfel(objekte + 1);
  const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
  // When the object has rows, the current row falls inside it; otherwise it is a row from 2 to 5.
  t.AktuelleZeile = b.Anzahl > 0 ? b.Erste + wuerfel(static_cast<int>(b.Anzahl)) : 2 + wuerfel(3);
}

// Compares the row count and every cell, stopping at the first difference. It then compares the
// current object, the current row and the object count.
void gleich(const Punkttabelle& a, const Punkttabelle& b, const std::string& fall) {
  ASSERT_EQ(a.Zeilenanzahl(), b.Zeilenanzahl()) << fall;
  for (long r = 1; r <= a.Zeilenanzahl(); ++r)
    for (int s = 0; s < Spaltenanzahl; ++s)
      ASSERT_EQ(a.Zelle(r, s), b.Zelle(r, s)) << fall << ": row " << r << ", column " << Spaltennamen[static_cast<std::size_t>(s)];
  EXPECT_EQ(a.AktuellesObjekt, b.AktuellesObjekt) << fall;
  EXPECT_EQ(a.AktuelleZeile, b.AktuelleZeile) << fall;
  EXPECT_EQ(a.Objektanzahl, b.Objektanzahl) << fall;
}

TEST(Objektoperationen_Vergleich, EinDurchlaufGleichZeilenweise) {
  struct Operation {
    const char* name;
    void (*schnell)(Kern&);
    void (*zeilenweise)(Kern&);
  };
  const Operation operationen[] = {
      {"Objekt_nach_hinten", Objekt_nach_hinten, nach_hinten_zeilenweise},
      {"Objekt_kopieren", [](Kern& k) { Objekt_kopieren(k); }, kopieren_zeilenweise},
      {"Loeschen", Markierte_und_aktuelles_entfernen, loeschen_zeilenweise},
      {"Punkt_als_Startpunkt", Punkt_als_Startpunkt, startpunkt_zeilenweise},
  };
  for (const Operation& op : operationen) {
    // The same seed for every operation means each one sees the same 400 tables.
    std::mt19937 zufall(4711);
    for (int lauf = 0; lauf < 400; ++lauf) {
      test::Test_Oberflaeche ob;
      Kern a(ob);
      Kern b(ob);
      // The generator is copied before either table is drawn, so both tables come out identical
      // while zufall moves on to the next run.
      std::mt19937 kopie = zufall;
      zufallstabelle(a.Tabelle, zufall);
      zufallstabelle(b.Tabelle, kopie);
      op.schnell(a);
      op.zeilenweise(b);
      gleich(a.Tabelle, b.Tabelle, std::string(op.name) + " #" + std::to_string(lauf));
      // Stops at the first failing table instead of reporting every later run.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace nczam
