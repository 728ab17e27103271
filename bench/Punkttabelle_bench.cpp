// Point table on 1,000,000 imported rows: memory per row, renumbering, object lookups, cell reads, bulk row operations.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/Punkttabelle.h"
#include "Importtabelle.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kPunktzeilen = 1'000'000;
constexpr long kPunkteJeObjekt = 20;

long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile))
    if (zeile.rfind("VmRSS:", 0) == 0) return std::stol(zeile.substr(6));
  return -1;
}

// A table as a DXF import leaves it: start row, objects of a G00 row and G01/G03 rows, end row.
void fuellen(Punkttabelle& t) { bench::Importtabelle_Fuellen(t, kPunktzeilen, kPunkteJeObjekt, [](long) {}); }

double sekunden_seit(Uhr::time_point start) {
  return std::chrono::duration<double>(Uhr::now() - start).count();
}

// Seconds of the fastest of the given runs (the machine is shared: slower runs measure the
// other programs); vorbereiten runs untimed before each.
template <typename Vorbereiten, typename Tun>
double beste_sekunden(int laeufe, Vorbereiten vorbereiten, Tun tun) {
  double beste = 1e30;
  for (int i = 0; i < laeufe; ++i) {
    vorbereiten();
    const auto start = Uhr::now();
    tun();
    beste = std::min(beste, sekunden_seit(start));
  }
  return beste;
}
template <typename Tun>
double beste_sekunden(int laeufe, Tun tun) {
  return beste_sekunden(laeufe, [] {}, tun);
}

void melden(const char* name, double wert, const char* einheit) { std::printf("%s = %.3f %s\n", name, wert, einheit); }

}  // namespace

int main() {
  volatile double senke = 0;  // keeps the reads of the loops below from being optimised away
  Punkttabelle t;
  const long vorher = resident_kib();
  fuellen(t);
  const long nachher = resident_kib();
  const auto zeilen = t.Zeilenanzahl();
  const double je_zeile = 1.0 / static_cast<double>(zeilen);
  std::printf("# %ld Zeilen, Objekte zu %ld Punkten; Zeiten: schnellster von mehreren Laeufen\n", zeilen, kPunkteJeObjekt);
  melden("Speicher_Tabelle", static_cast<double>(nachher - vorher) / 1024.0, "MB");
  melden("Speicher_je_Zeile_resident", static_cast<double>(nachher - vorher) * 1024.0 * je_zeile, "B");

  // 1. Renumbering (also builds the object index, which the memory per row includes).
  t.Objekte_Nummerieren();
  melden("Speicher_je_Zeile_mit_Objektindex", static_cast<double>(resident_kib() - vorher) * 1024.0 * je_zeile, "B");
  melden("Objekte_Nummerieren", 1e3 * beste_sekunden(9, [&] { t.Objekte_Nummerieren(); }), "ms");
  const long objekte = t.Objektanzahl;

  // 2. Object lookups: by the index after renumbering, and by walking the rows.
  std::vector<long> nummern(static_cast<std::size_t>(objekte));
  std::iota(nummern.begin(), nummern.end(), 1L);
  std::shuffle(nummern.begin(), nummern.end(), std::mt19937(7));
  const double alle = beste_sekunden(9, [&] {
    long summe = 0;
    for (const long n : nummern) summe += t.Objekt_Zeilenbereich(n).Erste;
    senke = static_cast<double>(summe);
  });
  melden("Objekt_Zeilenbereich_nach_Nummerieren", 1e6 * alle / static_cast<double>(objekte), "us");
  std::size_t naechste = 0;
  melden("Objekt_Zeilenbereich_erster_nach_Nummerieren",
         1e6 * beste_sekunden(
                   9, [&] { t.Objekte_Nummerieren(); },
                   [&] { senke = static_cast<double>(t.Objekt_Zeilenbereich(nummern[naechste++]).Erste); }),
         "us");
  const long mitte = objekte / 2;
  melden("Objekt_Zeilenbereich_Mitte_Suchlauf",
         1e3 * beste_sekunden(9, [&] { senke = static_cast<double>(t.Objekt_Zeilenbereich_Suchlauf(mitte).Erste); }),
         "ms");
  // After a hand-written NR the first lookup walks the rows, the second rebuilds the index.
  melden("Objekt_Zeilenbereich_Mitte_zweiter_nach_NR_Aenderung",
         1e3 * beste_sekunden(
                   9,
                   [&] {
                     t.Zelle_Setzen(2, NR, "1");
                     senke = static_cast<double>(t.Objekt_Zeilenbereich(mitte).Erste);
                   },
                   [&] { senke = static_cast<double>(t.Objekt_Zeilenbereich(mitte).Erste); }),
         "ms");

  // 3. Numeric cell reads: walking all rows in order, and again and again over rows in cache
  //    (four sums, so that the additions do not wait for each other).
  auto lesen = [&](long erste, long letzte) {
    double summe[4] = {0, 0, 0, 0};
    for (long i = erste; i + 3 <= letzte; i += 4)
      for (int k = 0; k < 4; ++k) summe[k] += t.Zahlwert(i + k, XPos);
    senke = summe[0] + summe[1] + summe[2] + summe[3];
  };
  const double lauf = beste_sekunden(9, [&] { lesen(1, zeilen); });
  melden("Zahlwert_Zelle_Lauf_ueber_alle_Zeilen", 1e9 * lauf * je_zeile, "ns");
  const double im_cache = beste_sekunden(9, [&] {
    for (int runde = 0; runde < 1000; ++runde) lesen(1, 1000);
  });
  melden("Zahlwert_Zelle_im_Cache", 1e9 * im_cache / 1e6, "ns");
  const Textkennung g00 = t.Kennung("G00");
  const double pen = beste_sekunden(9, [&] {
    long anzahl = 0;
    for (long i = 1; i <= zeilen; ++i) anzahl += t.Zelle_Ist(i, Pen, g00) ? 1 : 0;
    senke = static_cast<double>(anzahl);
  });
  melden("Pen_Vergleich_Lauf_ueber_alle_Zeilen", 1e9 * pen * je_zeile, "ns");

  // 4. Bulk row operations.
  const long objekt_zeilen = 100'000;
  const long objekt_anfang = zeilen / 2 - objekt_zeilen / 2;
  melden("Zeilen_Umkehren_100000",
         1e3 * beste_sekunden(11, [&] { t.Zeilen_Umkehren(objekt_anfang, objekt_anfang + objekt_zeilen - 1); }),
         "ms");

  std::vector<long> weg(static_cast<std::size_t>(zeilen - 2));
  std::iota(weg.begin(), weg.end(), 2L);
  std::shuffle(weg.begin(), weg.end(), std::mt19937(11));
  weg.resize(100'000);  // scattered over all point rows, in no order
  Punkttabelle kopie;
  melden("Zeilen_Entfernen_100000_verstreut",
         1e3 * beste_sekunden(
                   5, [&] { kopie = t; }, [&] { senke = static_cast<double>(kopie.Zeilen_Entfernen(weg)); }),
         "ms");
  melden("Zeilen_Einfuegen_100000_in_der_Mitte",
         1e3 * beste_sekunden(
                   5, [&] { kopie = t; }, [&] { kopie.Zeilen_Einfuegen_An(zeilen / 2, 100'000); }),
         "ms");
  std::vector<long> mischung(static_cast<std::size_t>(zeilen));
  std::iota(mischung.begin(), mischung.end(), 1L);
  std::shuffle(mischung.begin() + 1, mischung.end() - 1, std::mt19937(13));
  melden("Zeilen_Umordnen_alle_zufaellig",
         1e3 * beste_sekunden(3, [&] { kopie = t; }, [&] { kopie.Zeilen_Umordnen(mischung); }), "ms");
  return 0;
}
