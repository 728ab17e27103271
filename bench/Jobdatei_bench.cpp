// Job files of 1,000,000 point rows: saving and loading in both forms, median of several runs.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Punkttabelle.h"
#include "Importtabelle.h"
#include "jobfile/Jobdatei.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kPunktzeilen = 1'000'000;
constexpr long kPunkteJeObjekt = 20;
constexpr int kLaeufe = 5;

// A table as a DXF import leaves it, with tools, feeds and depths assigned per object.
void fuellen(Punkttabelle& t) {
  bench::Importtabelle_Fuellen(t, kPunktzeilen, kPunkteJeObjekt, [&t](long r) {
    t.Zelle_Setzen_Zahl(r, ZPos, 1500);
    t.Zelle_Setzen(r, XYmin, "300,5");
    t.Zelle_Setzen_Zahl(r, Zmin, 100);
    t.Zelle_Setzen_Zahl(r, Z_Max_Zu, 1000);
    t.Zelle_Setzen_Zahl(r, Durchmesser, 3000);
    t.Zelle_Setzen(r, Werkzeug_Art, "2 Schaftfräser, 3 mm");
  });
}

// Processor time of this process (user and system), seconds: on a busy machine it shows what
// the work itself costs, where the wall time also holds the waits for a processor.
double prozesszeit() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Zeiten {
  double wand;
  double prozessor;
};

template <typename Tun>
Zeiten median_sekunden(Tun tun) {
  std::vector<double> wand, prozessor;
  for (int i = 0; i < kLaeufe; ++i) {
    const auto start = Uhr::now();
    const double p0 = prozesszeit();
    if (!tun()) {
      std::fprintf(stderr, "Lauf fehlgeschlagen\n");
      std::exit(1);
    }
    prozessor.push_back(prozesszeit() - p0);
    wand.push_back(std::chrono::duration<double>(Uhr::now() - start).count());
  }
  std::sort(wand.begin(), wand.end());
  std::sort(prozessor.begin(), prozessor.end());
  return {wand[wand.size() / 2], prozessor[prozessor.size() / 2]};
}

void melden(const char* name, double wert, const char* einheit) { std::printf("%s = %.3f %s\n", name, wert, einheit); }
void melden(const std::string& name, Zeiten z) {
  melden(name.c_str(), z.wand, "s");
  melden((name + "_prozessorzeit").c_str(), z.prozessor, "s");
}

}  // namespace

int main() {
  Punkttabelle t;
  fuellen(t);
  const auto ordner = std::filesystem::temp_directory_path();
  std::printf("# %ld Zeilen, Median von %d Laeufen, Dateien in %s\n", t.Zeilenanzahl(), kLaeufe, ordner.c_str());
  for (const bool gcode : {false, true}) {
    const auto datei = ordner / (gcode ? "nczam-bench.ZMG" : "nczam-bench.ZMW");
    const std::string form = gcode ? "ZMG" : "ZMW";
    Fehlerzustand f;
    const Zeiten schreiben = median_sekunden([&] {
      return gcode ? ZMG_Schreiben(t, datei, Jobzeilen::Alle, f) : ZMW_Schreiben(t, datei, f);
    });
    Punkttabelle gelesen;
    const Zeiten lesen = median_sekunden([&] {
      gelesen.Punkttabelle_Leeren();
      return gcode ? ZMG_Lesen(gelesen, datei, f) : ZMW_Lesen(gelesen, datei, f);
    });
    // The same without the file: the text form built and taken apart in memory.
    std::string text;
    const Zeiten nur_text = median_sekunden([&] {
      auto t2 = gcode ? ZMG_Text(t, Jobzeilen::Alle, f) : ZMW_Text(t, f);
      if (t2) text = std::move(*t2);
      return t2.has_value();
    });
    const Zeiten nur_zerlegen = median_sekunden([&] {
      gelesen.Punkttabelle_Leeren();
      return gcode ? ZMG_aus_Text(gelesen, text, f) : ZMW_aus_Text(gelesen, text, f);
    });
    melden(form + "_Schreiben", schreiben);
    melden(form + "_Lesen", lesen);
    melden(form + "_Text_bauen", nur_text);
    melden(form + "_Text_zerlegen", nur_zerlegen);
    melden((form + "_Dateigroesse").c_str(), static_cast<double>(std::filesystem::file_size(datei)) / 1e6, "MB");
    if (gelesen.Zeilenanzahl() != t.Zeilenanzahl()) {
      std::fprintf(stderr, "%s: %ld Zeilen gelesen statt %ld\n", form.c_str(), gelesen.Zeilenanzahl(), t.Zeilenanzahl());
      return 1;
    }
    std::filesystem::remove(datei);
  }
  return 0;
}
