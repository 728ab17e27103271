// Writing the G-code file of a 1,000,000-row job, median of several runs: one pass per object,
// and two passes per object.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Importtabelle.h"
#include "core/Kern.h"
#include "gcode/GCode_Schreiber.h"
#include "Stille_Oberflaeche.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kPunktzeilen = 1'000'000;
constexpr long kPunkteJeObjekt = 20;
constexpr int kLaeufe = 5;

// A DXF-like table with tools, feeds, depths and corrected points (whole µm, so the written
// coordinates carry up to three decimals).
void fuellen(Punkttabelle& t, double zustellung) {
  // The callback fills in each row r that the table filler passes it. The corrected point is the
  // point plus r % 997 µm in X and r % 331 µm in Y; for row 1000 that is +3 µm and +7 µm, so
  // written coordinates are not round millimetres.
  bench::Importtabelle_Fuellen(t, kPunktzeilen, kPunkteJeObjekt, [&t, zustellung](long r) {
    t.Zelle_Setzen_Zahl(r, ZPos, 1500);
    t.Zelle_Setzen_Zahl(r, XYmin, 300);
    t.Zelle_Setzen_Zahl(r, Zmin, 100);
    // The infeed comes from main as 2000, then 1000. Against the depth of 1500 set above, that
    // gives one pass per object, then two.
    t.Zelle_Setzen_Zahl(r, Z_Max_Zu, zustellung);
    t.Zelle_Setzen_Zahl(r, Durchmesser, 3000);
    t.Zelle_Setzen(r, Werkzeug_Art, "2 Schaftfräser, 3 mm");
    t.Zelle_Setzen_Zahl(r, XKorektur, t.Zahlwert(r, XPos) + 1.0 * static_cast<double>(r % 997));
    t.Zelle_Setzen_Zahl(r, YKorektur, t.Zahlwert(r, YPos) + 1.0 * static_cast<double>(r % 331));
  });
  t.Objekte_Nummerieren();
}

// Median wall time; cpu gets the median processor time of the runs (user and system), which a
// loaded machine disturbs less.
double median_sekunden(Kern& k, const std::filesystem::path& datei, double& zeilen, double& cpu) {
  std::vector<double> zeiten, cpu_zeiten;
  for (int i = 0; i < kLaeufe; ++i) {
    // A new state for each run, so the line count read after the run belongs to that run alone.
    GCode_Zustand g;
    // std::clock counts processor time of the whole process, not wall time.
    const std::clock_t cpu_start = std::clock();
    const auto start = Uhr::now();
    if (!GCode_Datei_Schreiben(k, g, GCode_Optionen{}, datei)) {
      std::fprintf(stderr, "Schreiben fehlgeschlagen: %s\n", k.Fehler.Beschreibung.c_str());
      std::exit(1);
    }
    zeiten.push_back(std::chrono::duration<double>(Uhr::now() - start).count());
    cpu_zeiten.push_back(static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC);
    // Overwritten on every run. The table is the same each time, so the last count stands for all
    // runs.
    zeilen = g.Zeilenzaehler;
  }
  std::sort(zeiten.begin(), zeiten.end());
  std::sort(cpu_zeiten.begin(), cpu_zeiten.end());
  // With five sorted runs, index 2 is the median.
  cpu = cpu_zeiten[cpu_zeiten.size() / 2];
  return zeiten[zeiten.size() / 2];
}

}  // namespace

int main() {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  k.Einst.Spiel_mm = {0.01, 0.01, 0.01};
  // The process id in the folder name keeps benchmarks running at the same time from writing into
  // each other's folder.
  const auto ordner = std::filesystem::temp_directory_path() / ("nczam_gcode_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  // The settings folder points into the temporary folder, so whatever is stored there is removed
  // with it at the end.
  k.Orte.Einstellungsordner = ordner;
  const auto datei = ordner / "auftrag.nc";
  double zeilen = 0;
  double cpu = 0;

  fuellen(k.Tabelle, 2000);
  const double ein_durchgang = median_sekunden(k, datei, zeilen, cpu);
  std::printf("gcode_schreiben_1000000_zeilen = %.3f s\n", ein_durchgang);
  std::printf("gcode_schreiben_1000000_zeilen_cpu = %.3f s\n", cpu);
  std::printf("gcode_zeilen_1000000_zeilen = %.0f Zeilen\n", zeilen);
  // The file size is that of the last run's file, in decimal megabytes.
  std::printf("gcode_dateigroesse_1000000_zeilen = %.1f MB\n",
              static_cast<double>(std::filesystem::file_size(datei)) / 1e6);

  // Each run then overwrites the same auftrag.nc.
  fuellen(k.Tabelle, 1000);
  const double zwei_durchgaenge = median_sekunden(k, datei, zeilen, cpu);
  std::printf("gcode_schreiben_1000000_zeilen_2_durchgaenge = %.3f s\n", zwei_durchgaenge);
  std::printf("gcode_schreiben_1000000_zeilen_2_durchgaenge_cpu = %.3f s\n", cpu);
  std::printf("gcode_zeilen_1000000_zeilen_2_durchgaenge = %.0f Zeilen\n", zeilen);

  std::filesystem::remove_all(ordner);
  return 0;
}
