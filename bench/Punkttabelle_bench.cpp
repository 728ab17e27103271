// Point table: resident memory of 1,000,000 imported rows and the time to renumber them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/Punkttabelle.h"
#include "core/Zeilenvorlage.h"

namespace {

using namespace nczam;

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
void fuellen(Punkttabelle& t) {
  Zeilenvorlage v;
  std::string werkzeug;
  t.Punkttabelle_Leeren();
  Startzeile_Vorbereiten(v, werkzeug);
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  for (long i = 0; i < kPunktzeilen; ++i) {
    const bool anfang = i % kPunkteJeObjekt == 0;
    if (anfang) ++v.Objektzaehler;
    v.Pen_DXF = anfang ? "G00" : (i % 7 == 0 ? "G03" : "G01");
    v.Farbe = 1 + v.Objektzaehler % 15;
    v.X = static_cast<double>((i * 7919) % 400000);
    v.Y = static_cast<double>((i * 104729) % 300000);
    v.Bogen_I = v.Pen_DXF == "G03" ? v.X - 500 : 0;
    v.Bogen_J = v.Pen_DXF == "G03" ? v.Y + 250 : 0;
    v.Bogen_R = v.Pen_DXF == "G03" ? 559 : 0;
    Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  }
  Endzeile_Vorbereiten(v, werkzeug);
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
}

Punkttabelle& tabelle() {
  static Punkttabelle t;  // built once for all benchmarks of this program
  return t;
}

void BM_Objekte_Nummerieren(benchmark::State& state) {
  auto& t = tabelle();
  for (auto _ : state) benchmark::DoNotOptimize(t.Objekte_Nummerieren());
  state.counters["Zeilen"] = static_cast<double>(t.Zeilenanzahl());
}
BENCHMARK(BM_Objekte_Nummerieren)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_Objekt_Zeilenbereich_Mitte(benchmark::State& state) {
  auto& t = tabelle();
  const long mitte = kPunktzeilen / kPunkteJeObjekt / 2;
  for (auto _ : state) benchmark::DoNotOptimize(t.Objekt_Zeilenbereich(mitte));
}
BENCHMARK(BM_Objekt_Zeilenbereich_Mitte)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const long vorher = resident_kib();
  fuellen(tabelle());
  const long nachher = resident_kib();
  std::printf("Punkttabelle: %ld Zeilen, Speicher resident %.1f MB gesamt (%.1f MB fuer die Tabelle)\n",
              tabelle().Zeilenanzahl(), static_cast<double>(nachher) / 1024.0,
              static_cast<double>(nachher - vorher) / 1024.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
