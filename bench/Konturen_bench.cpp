// The contour offset over 1,000,000 rows in 10,000 objects: median time of Konturen_alle_berechnen.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Zahlentext.h"
#include "prep/Konturen_Berechnen.h"
#include "prep/Konturpruefung.h"
#include "Stille_Oberflaeche.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kObjekte = 10'000;
constexpr long kZeilen_je_Objekt = 100;
constexpr int kLaeufe = 9;

// Closed polygons of 99 corners, every tenth row an arc about the centre; the correction
// alternates left and right, tools of 3 and 6 mm. Same shapes: eleven circle sizes (5 to 15 mm)
// repeated over the sheet, as an array of parts; otherwise every object has its own size and
// its corners a few µm of jitter, so that hardly a direction repeats.
void fuellen(Punkttabelle& t, bool gleiche_formen) {
  t.Punkttabelle_Leeren();
  t.Zeilen_Reservieren(kObjekte * kZeilen_je_Objekt + 2);
  const auto zeile = [&t](const char* pen, double x, double y, long nr, int korrektur, double durchmesser) {
    const long r = t.Zeile_Anhaengen();
    for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
    t.Zelle_Setzen(r, Pen, pen);
    t.Zelle_Setzen_Zahl(r, XPos, x);
    t.Zelle_Setzen_Zahl(r, YPos, y);
    t.Zelle_Setzen_Zahl(r, NR, static_cast<double>(nr));
    t.Zelle_Setzen_Zahl(r, Korektur, korrektur);
    t.Zelle_Setzen_Zahl(r, Durchmesser, durchmesser);
    return r;
  };
  zeile("%100", 0, 0, 0, 0, 0);
  const double pi = 4 * std::atan(1.0);
  for (long o = 1; o <= kObjekte; ++o) {
    const double mx = static_cast<double>((o % 100) * 40000), my = static_cast<double>((o / 100) * 40000);
    const double radius =
        gleiche_formen ? 5000 + static_cast<double>(o % 11) * 1000 : 5000 + static_cast<double>(o) * 1.37;
    const int korrektur = o % 2 == 0 ? 1 : 2;
    const double durchmesser = o % 3 == 0 ? 6000 : 3000;
    for (long i = 0; i < kZeilen_je_Objekt; ++i) {
      const double a = 2 * pi * static_cast<double>(i % (kZeilen_je_Objekt - 1)) / (kZeilen_je_Objekt - 1);
      const bool bogen = i % 10 == 9;
      const bool schluss = i == kZeilen_je_Objekt - 1;  // back at the first corner
      const double zittern =
          gleiche_formen || schluss || i == 0 ? 0 : static_cast<double>((o * 7919 + i * 104729) % 13);
      const long r = zeile(i == 0 ? "G00" : bogen ? "G03" : "G01", std::floor(mx + radius * std::cos(a)) + zittern,
                           std::floor(my + radius * std::sin(a)) - zittern, o, korrektur, durchmesser);
      if (bogen) {
        t.Zelle_Setzen_Zahl(r, I, mx);
        t.Zelle_Setzen_Zahl(r, J, my);
      }
    }
  }
  zeile("M30", 0, 0, 0, 0, 0);
  t.Objekte_Nummerieren();
}

void melden(const char* name, double wert, const char* einheit) {
  char puffer[64];
  const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 1);
  std::printf("%s = %.*s %s\n", name, static_cast<int>(e.ptr - puffer), puffer, einheit);
}

double median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  return werte[werte.size() / 2];
}

// CPU time of this thread in ms: on a shared machine it counts only the time the computation
// had the processor.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Medians of the first computation on a fresh table and of a repeated one: wall and CPU time.
void messen(Kern& k, bool gleiche_formen, const std::string& name) {
  std::vector<double> erste, erste_cpu, wiederholt, wiederholt_cpu;
  const auto einmal = [&k](std::vector<double>& wand, std::vector<double>& cpu) {
    const auto start = Uhr::now();
    const double cpu_start = cpu_ms();
    Konturen_alle_berechnen(k);
    cpu.push_back(cpu_ms() - cpu_start);
    wand.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
  };
  for (int i = 0; i < kLaeufe; ++i) {
    fuellen(k.Tabelle, gleiche_formen);  // every Winkel and corrected cell still "0"
    einmal(erste, erste_cpu);
    einmal(wiederholt, wiederholt_cpu);
  }
  melden((name).c_str(), median(erste), "ms");
  melden((name + "_cpu").c_str(), median(erste_cpu), "ms");
  melden((name + "_wiederholt").c_str(), median(wiederholt), "ms");
  melden((name + "_wiederholt_cpu").c_str(), median(wiederholt_cpu), "ms");
}

}  // namespace

int main() {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  messen(k, false, "konturen_alle_berechnen_verschiedene_formen");
  messen(k, true, "konturen_alle_berechnen_gleiche_formen");
  const auto start = Uhr::now();
  const auto fehler = Konturen_Pruefen(k.Tabelle);
  melden("konturen_pruefen", std::chrono::duration<double, std::milli>(Uhr::now() - start).count(), "ms");
  melden("konturen_pruefen_gemeldete_objekte", static_cast<double>(fehler.size()), "");
  return 0;
}
