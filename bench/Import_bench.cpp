// The DXF and HPGL readers on large drawings: throughput (median of several runs, wall and
// processor time) and the peak resident memory of one DXF import, measured in a child process.
//
//   bench_import              all figures
//   bench_import --dxf DATEI  (the child) imports DATEI once and ends
//   bench_import --hpgl DATEI imports DATEI once (for a profiler)
//   bench_import --dateien    writes the two drawings into the temporary folder and ends
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "import/Import_DXF_Modul.h"
#include "import/Import_HPGL_Modul.h"
#include "Importzeichnungen.h"
#include "Stille_Oberflaeche.h"

namespace {

using namespace nczam;
using bench::dxf_zeichnung;
using bench::hpgl_zeichnung;
using Uhr = std::chrono::steady_clock;

constexpr std::size_t kDXF_Bytes = 50u << 20;
constexpr std::size_t kHPGL_Bytes = 50u << 20;
constexpr int kLaeufe = 5;

std::filesystem::path anlegen(const std::string& name, const std::string& text) {
  const auto pfad = std::filesystem::temp_directory_path() / name;
  std::ofstream(pfad, std::ios::binary) << text;
  return pfad;
}

double prozesszeit() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Processor time of this process in user and in system mode (page faults, zeroing new memory).
void rechenzeiten(double& benutzer, double& system) {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  benutzer = static_cast<double>(r.ru_utime.tv_sec) + static_cast<double>(r.ru_utime.tv_usec) / 1e6;
  system = static_cast<double>(r.ru_stime.tv_sec) + static_cast<double>(r.ru_stime.tv_usec) / 1e6;
}

struct Zeiten {
  double wand, prozessor, benutzer, system;
  long zeilen;
};

template <class Lesen>
Zeiten median(Lesen lesen) {
  std::vector<double> wand, prozessor, benutzer, system;
  long zeilen = 0;
  for (int i = 0; i < kLaeufe; ++i) {
    bench::Stille_Oberflaeche ob;
    Kern k(ob);
    double b0 = 0, s0 = 0, b1 = 0, s1 = 0;
    rechenzeiten(b0, s0);
    const auto start = Uhr::now();
    const double p0 = prozesszeit();
    if (!lesen(k)) {
      std::fprintf(stderr, "Lauf fehlgeschlagen\n");
      std::exit(1);
    }
    prozessor.push_back(prozesszeit() - p0);
    wand.push_back(std::chrono::duration<double>(Uhr::now() - start).count());
    rechenzeiten(b1, s1);
    benutzer.push_back(b1 - b0);
    system.push_back(s1 - s0);
    zeilen = k.Tabelle.Zeilenanzahl();
  }
  auto mitte = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  return {mitte(wand), mitte(prozessor), mitte(benutzer), mitte(system), zeilen};
}

bool dxf_lesen(Kern& k, const std::filesystem::path& datei) {
  k.Einst.LetzteDatei = datei.string();
  long farbe = 0;
  Ausdehnungen a;
  return DXF_Datei_lesen(k, farbe, a);
}

void durchsatz(const char* name, std::size_t bytes, const Zeiten& z) {
  const double mb = static_cast<double>(bytes) / 1e6;
  std::printf("%s_zeilen = %ld rows\n", name, z.zeilen);
  std::printf("%s = %.1f MB/s\n", name, mb / z.wand);
  std::printf("%s_prozessorzeit = %.1f MB/s\n", name, mb / z.prozessor);
  std::printf("%s_benutzerzeit = %.3f s\n", name, z.benutzer);
  std::printf("%s_systemzeit = %.3f s\n", name, z.system);
}

// The peak resident memory of this process so far, in bytes (VmHWM: it starts anew with exec,
// where the rusage figure of a child keeps the parent's size from before the exec).
long eigener_spitzenspeicher() {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile))
    if (zeile.rfind("VmHWM:", 0) == 0) return std::stol(zeile.substr(6)) * 1024L;
  return -1;
}

// Peak resident memory of a child that imports the file once, in bytes, and the bytes each
// row of its table takes over all columns.
long spitzenspeicher(const std::filesystem::path& datei, unsigned* zeilenbreite = nullptr) {
  const std::string befehl = "/proc/" + std::to_string(getpid()) + "/exe --dxf '" + datei.string() + "'";
  FILE* kind = popen(befehl.c_str(), "r");
  if (!kind) return -1;
  long bytes = -1;
  unsigned breite = 0;
  if (std::fscanf(kind, "%ld %u", &bytes, &breite) != 2) bytes = -1;
  if (zeilenbreite) *zeilenbreite = breite;
  return pclose(kind) == 0 ? bytes : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dxf") == 0) {
    bench::Stille_Oberflaeche ob;
    Kern k(ob);
    if (!dxf_lesen(k, argv[2])) return 1;
    std::printf("%ld\n", eigener_spitzenspeicher());
    unsigned breite = 0;
    for (int s = 0; s < Spaltenanzahl; ++s) breite += k.Tabelle.Spaltenbreite(s);
    std::printf("%u\n", breite);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--hpgl") == 0) {  // for a profiler
    bench::Stille_Oberflaeche ob;
    Kern k(ob);
    k.Einst.LetzteDatei = argv[2];
    Ausdehnungen a;
    return HPGL_Datei_lesen(k, a) ? 0 : 1;
  }
  const auto dxf = anlegen("nczam-bench.dxf", dxf_zeichnung(kDXF_Bytes));
  const auto hpgl = anlegen("nczam-bench.plt", hpgl_zeichnung(kHPGL_Bytes));
  if (argc == 2 && std::strcmp(argv[1], "--dateien") == 0) return 0;  // for a profiler
  const auto dxf_bytes = static_cast<std::size_t>(std::filesystem::file_size(dxf));
  const auto hpgl_bytes = static_cast<std::size_t>(std::filesystem::file_size(hpgl));
  std::printf("# DXF %zu Bytes, HPGL %zu Bytes, Median von %d Laeufen (Datei im Seitencache)\n", dxf_bytes, hpgl_bytes,
              kLaeufe);
  const Zeiten dxf_zeiten = median([&](Kern& k) { return dxf_lesen(k, dxf); });
  const long dxf_zeilen = dxf_zeiten.zeilen;
  durchsatz("dxf_import", dxf_bytes, dxf_zeiten);
  durchsatz("hpgl_import", hpgl_bytes, median([&](Kern& k) {
              k.Einst.LetzteDatei = hpgl.string();
              Ausdehnungen a;
              return HPGL_Datei_lesen(k, a);
            }));
  unsigned zeilenbreite = 0;
  const long spitze = spitzenspeicher(dxf, &zeilenbreite);
  const auto leere_datei = anlegen("nczam-bench-leer.dxf", "  0\nEOF\n");
  const long leer = spitzenspeicher(leere_datei);
  std::filesystem::remove(leere_datei);
  std::printf("dxf_import_spitzenspeicher = %.1f MB\n", static_cast<double>(spitze) / 1e6);
  std::printf("dxf_import_spitzenspeicher_leer = %.1f MB\n", static_cast<double>(leer) / 1e6);
  std::printf("dxf_import_tabelle_je_zeile = %u B\n", zeilenbreite);
  if (dxf_zeilen > 0)
    std::printf("dxf_import_spitzenspeicher_je_zeile = %.0f B\n", static_cast<double>(spitze) / static_cast<double>(dxf_zeilen));
  std::printf("dxf_import_spitzenspeicher_je_dateigroesse = %.2f ratio\n",
              static_cast<double>(spitze) / static_cast<double>(dxf_bytes));
  std::filesystem::remove(dxf);
  std::filesystem::remove(hpgl);
  return spitze > 0 ? 0 : 1;
}
