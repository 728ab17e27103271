// The import as a user meets it: `nc-zam-cli importieren` of a 35 MB DXF (LINE, ARC,
// LWPOLYLINE) and of a 23 MB HPGL file, run as a process of its own (start, settings, read, zero
// shift, duplicate points, report, exit), beside the reader alone in this process, and the steps
// after the reader one by one. Medians of several runs, the files in the page cache.
//
//   bench_importbefehl             all figures
//   bench_importbefehl --dateien   writes the two drawings into the temporary folder and ends
//   bench_importbefehl --cli PFAD  runs that command line program instead of the one built here
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Shell.h"
#include "edit/Doppelte_Punkte.h"
#include "import/Import_DXF_Modul.h"
#include "import/Import_HPGL_Modul.h"
#include "import/Importbericht.h"
#include "Importzeichnungen.h"
#include "Stille_Oberflaeche.h"

extern char** environ;

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr std::size_t kDXF_Bytes = 35u << 20;
constexpr std::size_t kHPGL_Bytes = 23u << 20;
constexpr int kLaeufe = 7;

std::filesystem::path anlegen(const std::filesystem::path& pfad, const std::string& text) {
  std::ofstream(pfad, std::ios::binary) << text;
  return pfad;
}

double sekunden_seit(Uhr::time_point start) { return std::chrono::duration<double>(Uhr::now() - start).count(); }

// Processor time of this process: on a shared machine the wall time also counts the time other
// programs had the processor.
double prozesszeit() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void melden(const std::string& name, double wert, const char* einheit) {
  std::printf("%s = %.3f %s\n", name.c_str(), wert, einheit);
}

// One run of the command line program; false when it fails. zeit: wall time, rechenzeit: its
// processor time (user and system), systemzeit: the system's share (page faults of the fresh
// process above all), seitenfehler: its page faults.
bool befehl(const std::vector<std::string>& argumente, const std::filesystem::path& fehlerausgabe, double& zeit,
            double& rechenzeit, double& systemzeit, double& seitenfehler) {
  std::vector<char*> argv;
  for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 2, fehlerausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = Uhr::now();
  pid_t kind = 0;
  const int fehler = posix_spawn(&kind, argv[0], &aktionen, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&aktionen);
  if (fehler != 0) return false;
  int status = 0;
  rusage r{};
  if (wait4(kind, &status, 0, &r) != kind) return false;
  zeit = sekunden_seit(start);
  rechenzeit = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  systemzeit = static_cast<double>(r.ru_stime.tv_sec) + static_cast<double>(r.ru_stime.tv_usec) / 1e6;
  seitenfehler = static_cast<double>(r.ru_minflt + r.ru_majflt);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The steps of `importieren` after process start, in this process, each timed.
struct Schritte {
  std::vector<double> lesen, lesen_prozessor, doppelte, nummerieren, zaehlen, bericht, abbau;
};

void schritte_messen(const std::filesystem::path& datei, bool hpgl, Schritte& s) {
  bench::Stille_Oberflaeche ob;
  auto k = std::make_unique<Kern>(ob);
  k->Einst.LetzteDatei = datei.string();
  Ausdehnungen a;
  auto start = Uhr::now();
  double p0 = prozesszeit();
  long farbe = 0;
  const bool gelesen = hpgl ? HPGL_Datei_lesen(*k, a) : DXF_Datei_lesen(*k, farbe, a);
  s.lesen.push_back(sekunden_seit(start));
  s.lesen_prozessor.push_back(prozesszeit() - p0);
  if (!gelesen) {
    std::fprintf(stderr, "Lesen fehlgeschlagen: %s\n", datei.c_str());
    std::exit(1);
  }
  Importbericht b;
  p0 = prozesszeit();
  if (hpgl) b.Doppelte_Punkte = Doppelte_Punkte_loeschen(*k);
  s.doppelte.push_back(prozesszeit() - p0);
  p0 = prozesszeit();
  Objekte_Nummerieren(*k);
  s.nummerieren.push_back(prozesszeit() - p0);
  p0 = prozesszeit();
  Objekte_Zaehlen(k->Tabelle, b);
  s.zaehlen.push_back(prozesszeit() - p0);
  p0 = prozesszeit();
  const std::string text = Importbericht_Text(b);
  s.bericht.push_back(prozesszeit() - p0);
  p0 = prozesszeit();
  k.reset();
  s.abbau.push_back(prozesszeit() - p0);
  if (text.empty()) std::exit(1);
}

void messen(const char* name, const std::filesystem::path& datei, bool hpgl, const std::string& cli,
            const std::filesystem::path& ordner) {
  const double mb = static_cast<double>(std::filesystem::file_size(datei)) / 1e6;
  Schritte s;
  for (int i = 0; i < kLaeufe; ++i) schritte_messen(datei, hpgl, s);
  std::vector<double> zeiten, rechenzeiten, systemzeiten, seitenfehler;
  const auto fehlerausgabe = ordner / "bericht.txt";
  for (int i = 0; i < kLaeufe; ++i) {
    double zeit = 0, rechenzeit = 0, systemzeit = 0, fehler = 0;
    if (!befehl({cli, "--einstellungen", (ordner / "einstellungen").string(), "importieren", datei.string()},
                fehlerausgabe, zeit, rechenzeit, systemzeit, fehler)) {
      std::ifstream f(fehlerausgabe);
      std::stringstream text;
      text << f.rdbuf();
      std::fprintf(stderr, "%s fehlgeschlagen:\n%s\n", cli.c_str(), text.str().c_str());
      std::exit(1);
    }
    zeiten.push_back(zeit);
    rechenzeiten.push_back(rechenzeit);
    systemzeiten.push_back(systemzeit);
    seitenfehler.push_back(fehler);
  }
  const std::string n = name;
  melden(n + "_leser", mb / median(s.lesen), "MB/s");
  melden(n + "_befehl", mb / median(zeiten), "MB/s");
  melden(n + "_befehl_prozessorzeit", mb / median(rechenzeiten), "MB/s");
  melden(n + "_leser_prozessorzeit", mb / median(s.lesen_prozessor), "MB/s");
  melden(n + "_befehl_zeit", median(zeiten), "s");
  melden(n + "_befehl_prozessor", median(rechenzeiten), "s");
  // The reader alone runs in this process on memory earlier runs already faulted in; the
  // command pays for every page of its table and file anew, in the system's time.
  melden(n + "_befehl_systemzeit", median(systemzeiten), "s");
  melden(n + "_befehl_seitenfehler", median(seitenfehler), "Anzahl");
  // The steps by processor time: reading (zero shift included) and what the command does after it.
  melden(n + "_schritt_lesen", median(s.lesen_prozessor), "s");
  melden(n + "_schritt_doppelte_punkte", median(s.doppelte), "s");
  melden(n + "_schritt_nummerieren", median(s.nummerieren), "s");
  melden(n + "_schritt_objekte_zaehlen", median(s.zaehlen), "s");
  melden(n + "_schritt_bericht", median(s.bericht), "s");
  melden(n + "_schritt_abbau", median(s.abbau), "s");
}

}  // namespace

int main(int argc, char** argv) {
  const auto ordner = std::filesystem::temp_directory_path() / ("nczam-bench-befehl-" + std::to_string(getpid()));
  std::filesystem::create_directories(ordner / "einstellungen");
  const auto dxf = anlegen(ordner / "zeichnung.dxf", bench::dxf_zeichnung(kDXF_Bytes));
  const auto hpgl = anlegen(ordner / "zeichnung.plt", bench::hpgl_zeichnung(kHPGL_Bytes));
  if (argc == 2 && std::strcmp(argv[1], "--dateien") == 0) {
    std::printf("%s\n%s\n", dxf.c_str(), hpgl.c_str());
    return 0;
  }
  const std::string cli = argc == 3 && std::strcmp(argv[1], "--cli") == 0 ? argv[2] : NCZAM_CLI;
  std::printf("# importieren: DXF %ju Bytes, HPGL %ju Bytes, Median von %d Laeufen (Dateien im Seitencache)\n",
              static_cast<std::uintmax_t>(std::filesystem::file_size(dxf)),
              static_cast<std::uintmax_t>(std::filesystem::file_size(hpgl)), kLaeufe);
  // Once without measuring: files and program in the page cache, the settings folder filled.
  double zeit = 0, rechenzeit = 0, systemzeit = 0, fehler = 0;
  befehl({cli, "--einstellungen", (ordner / "einstellungen").string(), "importieren", hpgl.string()},
         ordner / "bericht.txt", zeit, rechenzeit, systemzeit, fehler);
  messen("dxf_importieren", dxf, false, cli, ordner);
  messen("hpgl_importieren", hpgl, true, cli, ordner);
  std::filesystem::remove_all(ordner);
  return 0;
}
