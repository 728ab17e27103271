// Object operations and transforms on 1,000,000 point rows: to the back, reversal, copy, delete,
// move, scaling, rotation, mirroring, start point; medians of several runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Importtabelle.h"
#include "core/Kern.h"
#include "edit/Doppelte_Punkte.h"
#include "edit/Objektoperationen.h"
#include "edit/Transformationen.h"
#include "prep/Zeichnungsnullpunkt.h"
#include "Stille_Oberflaeche.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

// The table also holds a start row and an end row around these point rows.
constexpr long kPunktzeilen = 1'000'000;
constexpr int kLaeufe = 7;

void fuellen(Punkttabelle& t, long punkte_je_objekt, long jedes) {
  bench::Markierte_Objekte_Fuellen(t, kPunktzeilen, punkte_je_objekt, jedes);
}

double median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  return werte[werte.size() / 2];
}

// Median milliseconds of kLaeufe runs of tun, each on a fresh copy of vorlage.
template <typename Tun>
double median_ms(Kern& k, const Punkttabelle& vorlage, Tun tun) {
  std::vector<double> zeiten;
  for (int i = 0; i < kLaeufe; ++i) {
    // The copy is made before the clock starts, so its cost is left out and each destructive
    // operation, such as a delete or a reversal, starts from the same table.
    k.Tabelle = vorlage;
    const auto start = Uhr::now();
    tun();
    zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
  }
  return median(zeiten);
}

void melden(const char* name, double wert, const char* einheit) { std::printf("%s = %.1f %s\n", name, wert, einheit); }

}  // namespace

int main() {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  // The same Ausdehnungen object is passed to every call that takes one, in every block below.
  Ausdehnungen ausdehnung;
  std::printf("# %ld Punktzeilen; Median von %d Laeufen, jeder auf einer frischen Kopie der Tabelle\n", kPunktzeilen,
              kLaeufe);

  // Objects of 10 rows, every tenth marked: 10,000 marked objects of 100,000.
  {
    Punkttabelle vorlage;
    fuellen(vorlage, 10, 10);
    std::printf("# %ld Objekte zu 10 Zeilen, jedes zehnte markiert (10000 Objekte)\n", vorlage.Objektanzahl);
    melden("Objekt_nach_hinten_10000_markierte", median_ms(k, vorlage, [&] { Objekt_nach_hinten(k); }), "ms");
    melden("Fraesrichtung_umkehren_10000_markierte", median_ms(k, vorlage, [&] { Fraesrichtung_umkehren(k); }), "ms");
    melden("Objekt_kopieren_10000_markierte", median_ms(k, vorlage, [&] { Objekt_kopieren(k); }), "ms");
    melden("Loeschen_10000_markierte", median_ms(k, vorlage, [&] { Markierte_und_aktuelles_entfernen(k); }), "ms");
    // The timed run covers both the move and the recomputation of the zero point and material that
    // follows it.
    melden("Verschieben_mit_Nullpunkt_10000_markierte", median_ms(k, vorlage, [&] {
             Markierte_verschieben(k, -5000, 2500);
             Nullpunkt_und_Material_vorbelegen(k.Tabelle, ausdehnung);
           }),
           "ms");
  }

  // Objects of 100 rows, all marked: 10,000 objects, every row moves.
  {
    Punkttabelle vorlage;
    // With jedes = 1, (NR − 1) % 1 is 0 for every object, so all objects are marked.
    fuellen(vorlage, 100, 1);
    std::printf("# %ld Objekte zu 100 Zeilen, alle markiert\n", vorlage.Objektanzahl);
    melden("Objekt_nach_hinten_alle_10000", median_ms(k, vorlage, [&] { Objekt_nach_hinten(k); }), "ms");
    melden("Fraesrichtung_umkehren_alle_10000", median_ms(k, vorlage, [&] { Fraesrichtung_umkehren(k); }), "ms");
    melden("Objekt_kopieren_alle_10000", median_ms(k, vorlage, [&] { Objekt_kopieren(k); }), "ms");
    melden("Objekte_skalieren_alle", median_ms(k, vorlage, [&] { Objekte_skalieren(k, ausdehnung, 50, 50, 100); }),
           "ms");
    melden("Objekte_drehen_alle", median_ms(k, vorlage, [&] { Objekte_drehen(k, ausdehnung, 30); }), "ms");
    melden("Objekte_spiegeln_alle", median_ms(k, vorlage, [&] { Objekte_spiegeln(k, ausdehnung); }), "ms");
    melden("Doppelte_Punkte_loeschen_1000000_Zeilen", median_ms(k, vorlage, [&] { Doppelte_Punkte_loeschen(k); }),
           "ms");
    melden("Nullpunkt_und_Material_vorbelegen_1000000_Zeilen",
           median_ms(k, vorlage, [&] { Nullpunkt_und_Material_vorbelegen(k.Tabelle, ausdehnung); }), "ms");
  }

  // One closed object of 1,000,000 rows turned to start at its middle point.
  {
    Punkttabelle vorlage;
    // Passing kPunktzeilen as the object size means only i = 0 starts an object, so the whole
    // table is one object.
    bench::Importtabelle_Fuellen(vorlage, kPunktzeilen, kPunktzeilen, [](long) {});
    // Rows 2 and kPunktzeilen + 1 are the first and last point rows, and copying X and Y between
    // them closes the contour.
    vorlage.Zellen_Kopieren(2, kPunktzeilen + 1, XPos, YPos);
    vorlage.Objekte_Nummerieren();
    vorlage.AktuellesObjekt = 1;
    // The point rows run from 2 to 1,000,001, so row 500,000 lies near the middle.
    vorlage.AktuelleZeile = kPunktzeilen / 2;
    melden("Punkt_als_Startpunkt_Objekt_1000000_Zeilen", median_ms(k, vorlage, [&] { Punkt_als_Startpunkt(k); }),
           "ms");
    // This run also works on a fresh copy, so it is not affected by the start point moved in the
    // run before it.
    melden("Anfangspunkt_einen_vor_Objekt_1000000_Zeilen", median_ms(k, vorlage, [&] { Anfangspunkt_einen_vor(k); }),
           "ms");
  }
  return 0;
}
