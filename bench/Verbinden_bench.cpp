// Joining loose segments: shuffled segments in random directions that form closed ten-sided
// contours, joined by the three passes; median time at 10,000, 100,000 and 1,000,000 segments.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Zahlentext.h"
#include "import/Segmente_verbinden.h"
#include "Stille_Oberflaeche.h"

namespace nczam {
namespace {

using Uhr = std::chrono::steady_clock;

constexpr int kEcken = 10;

// Start row, one object of two rows per segment (a G00 and a G01 row, as a DXF LINE), end row.
// The contours are decagons of radius 4 mm on a 10 mm grid.
void zeichnung(Punkttabelle& t, long segmente, unsigned saat) {
  std::mt19937 zufall(saat);
  const long konturen = segmente / kEcken;
  const long spalten = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(konturen))));
  struct Strecke {
    double x1, y1, x2, y2;
  };
  std::vector<Strecke> strecken;
  strecken.reserve(static_cast<std::size_t>(segmente));
  for (long c = 0; c < konturen; ++c) {
    const double mx = 10000.0 * static_cast<double>(c % spalten), my = 10000.0 * static_cast<double>(c / spalten);
    auto ecke = [&](int i, double& x, double& y) {
      const double w = 2 * 3.141592653589793 * (i % kEcken) / kEcken;
      x = std::floor(mx + 4000 * std::cos(w));
      y = std::floor(my + 4000 * std::sin(w));
    };
    for (int i = 0; i < kEcken; ++i) {
      Strecke s{};
      ecke(i, s.x1, s.y1);
      ecke(i + 1, s.x2, s.y2);
      if (zufall() % 2 == 0) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
      strecken.push_back(s);
    }
  }
  std::shuffle(strecken.begin(), strecken.end(), zufall);
  t.Punkttabelle_Leeren();
  t.Zeilen_Reservieren(2 * segmente + 2);
  auto zeile = [&t](const char* pen, long nr, double x, double y) {
    const long r = t.Zeile_Anhaengen();
    for (int s = Objekt; s <= R; ++s)
      if (s != Pen && s != Werkzeug_Art) t.Zelle_Setzen_Zahl(r, s, 0);
    t.Zelle_Setzen_Zahl(r, Objekt, static_cast<double>(nr));
    t.Zelle_Setzen(r, Pen, pen);
    t.Zelle_Setzen_Zahl(r, Farbe, 1);
    t.Zelle_Setzen_Zahl(r, XPos, x);
    t.Zelle_Setzen_Zahl(r, YPos, y);
    t.Zelle_Setzen_Zahl(r, NR, static_cast<double>(nr));
    t.Zelle_Setzen(r, Werkzeug_Art, "1 (Fräser)");
  };
  zeile("%100", 0, 0, 0);
  long nr = 0;
  for (const Strecke& s : strecken) {
    ++nr;
    zeile("G00", nr, s.x1, s.y1);
    zeile("G01", nr, s.x2, s.y2);
  }
  zeile("M30", nr + 1, 0, 0);
  t.Objekte_Nummerieren();
}

void melden(const std::string& name, double wert, const char* einheit) {
  std::printf("%s = %s %s\n", name.c_str(), Zahl_als_Text_Punkt(std::round(wert * 1000) / 1000).c_str(), einheit);
}

}  // namespace
}  // namespace nczam

int main(int argc, char** argv) {
  using namespace nczam;
  // An argument: only that many segments (for a profiler).
  std::vector<long> groessen = {10'000L, 100'000L, 1'000'000L};
  if (argc > 1) groessen = {static_cast<long>(Zahlwert(argv[1]))};
  std::printf("# lose Strecken, die geschlossene Zehnecke bilden, gemischt und in zufaelliger Richtung\n");
  for (const long segmente : groessen) {
    const int laeufe = segmente >= 1'000'000 ? 3 : 5;
    std::vector<double> zeiten, rechenzeiten;
    long objekte = 0;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
      bench::Stille_Oberflaeche ob;
      Kern k(ob);
      zeichnung(k.Tabelle, segmente, static_cast<unsigned>(lauf + 1));
      Ansichtszustand a;
      Verbindezustand v;
      Segmentzustand s;
      const auto start = Uhr::now();
      const std::clock_t rechenstart = std::clock();
      DXF_Daten_zusammenfassen(k, a, v, s);
      zeiten.push_back(std::chrono::duration<double>(Uhr::now() - start).count());
      rechenzeiten.push_back(static_cast<double>(std::clock() - rechenstart) / CLOCKS_PER_SEC);
      objekte = k.Tabelle.Objektanzahl;
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::sort(rechenzeiten.begin(), rechenzeiten.end());
    const std::string name = segmente >= 1'000'000 ? "1M" : std::to_string(segmente / 1000) + "k";
    melden("verbinden_" + name, zeiten[zeiten.size() / 2], "s");
    // The processor time of the process: on a shared machine the wall time also counts the
    // time other programs had the processor.
    melden("verbinden_" + name + "_cpu", rechenzeiten[rechenzeiten.size() / 2], "s");
    melden("verbinden_" + name + "_objekte", static_cast<double>(objekte), "Objekte");
  }
  return 0;
}
