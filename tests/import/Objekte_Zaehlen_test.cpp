// Counting the objects of the import report: open and closed objects of large tables (read a
// block at a time) against a count that reads every cell by itself.
#include <gtest/gtest.h>

#include <random>

#include "core/Punkttabelle.h"
#include "import/Importbericht.h"

namespace nczam {
namespace {

// Each run of rows with the same NR is an object; closed when it ends where it starts and
// goes somewhere, or holds an arc after its first row.
void schlicht_zaehlen(const Punkttabelle& t, long& objekte, long& offen, long& geschlossen) {
  objekte = offen = geschlossen = 0;
  for (long r = 2; r <= t.Zeilenanzahl() - 1;) {
    const double nr = t.Zahlwert(r, NR);
    const double x0 = t.Zahlwert(r, XPos), y0 = t.Zahlwert(r, YPos);
    bool weg = false, bogen = false;
    long letzte = r;
    for (; letzte <= t.Zeilenanzahl() - 1 && t.Zahlwert(letzte, NR) == nr; ++letzte) {
      weg = weg || t.Zahlwert(letzte, XPos) != x0 || t.Zahlwert(letzte, YPos) != y0;
      bogen = bogen || (letzte > r && (t.Zelle_Ist(letzte, Pen, "G02") || t.Zelle_Ist(letzte, Pen, "G03")));
    }
    --letzte;
    const bool zurueck = t.Zahlwert(letzte, XPos) == x0 && t.Zahlwert(letzte, YPos) == y0;
    ++objekte;
    ++((zurueck && (weg || bogen)) ? geschlossen : offen);
    r = letzte + 1;
  }
}

TEST(Objekte_Zaehlen, Grosse_Tabellen_wie_Zelle_fuer_Zelle) {
  std::mt19937 zufall(3);
  auto wahl = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
  for (int runde = 0; runde < 8; ++runde) {
    Punkttabelle t;
    const bool ohne_boegen = runde == 0;  // G02 and G03 then missing from the table's texts
    const long zeilen = runde == 1 ? 3 : wahl(3000, 12000);
    long nr = 0;
    double x0 = 0, y0 = 0;
    for (long r = 1; r <= zeilen; ++r) {
      t.Zeile_Anhaengen();
      const bool anfang = r == 2 || wahl(0, 5) == 0;
      if (anfang) ++nr;
      const char* pen = anfang ? "G00" : (ohne_boegen || wahl(0, 6) != 0 ? "G01" : (wahl(0, 1) == 0 ? "G02" : "G03"));
      t.Zelle_Setzen(r, Pen, r == 1 ? "%100" : (r == zeilen ? "M30" : pen));
      t.Zelle_Setzen_Zahl(r, NR, static_cast<double>(r == zeilen ? nr + 1 : nr));
      double x = wahl(0, 3), y = wahl(0, 3);
      if (anfang) x0 = x, y0 = y;
      if (wahl(0, 2) == 0) x = x0, y = y0;  // back at the start
      // Now and then a fraction or a text: those cells are read one by one.
      if (runde % 2 == 1 && wahl(0, 40) == 0) {
        t.Zelle_Setzen(r, XPos, wahl(0, 1) == 0 ? "abc" : "1,75");
      } else {
        t.Zelle_Setzen_Zahl(r, XPos, x);
      }
      t.Zelle_Setzen_Zahl(r, YPos, y);
    }
    long objekte = 0, offen = 0, geschlossen = 0;
    schlicht_zaehlen(t, objekte, offen, geschlossen);
    Importbericht b;
    Objekte_Zaehlen(t, b);
    EXPECT_EQ(b.Zeilen, zeilen) << runde;
    EXPECT_EQ(b.Objekte, objekte) << runde;
    EXPECT_EQ(b.Offene_Objekte, offen) << runde;
    EXPECT_EQ(b.Geschlossene_Objekte, geschlossen) << runde;
    if (zeilen > 3) {
      EXPECT_GT(geschlossen, 0) << runde;
    }
  }
}

}  // namespace
}  // namespace nczam
