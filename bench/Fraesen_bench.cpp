// Milling run on the simulated machine and clock: steps per second of a whole job, and the dry-run planning of one long pass.
//
// The job: 1,000 objects, each a closed 100-segment polygon on a circle of 11 mm radius
// (10 µm per step), one pass each; about 10 million counted steps in all. The steps per second
// are the counted steps of the run over its wall time (preparation of the step columns not
// included). The planning: one pass of a 10,000-segment object planned into the segment list,
// the median of 21 plans.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Rampentabelle.h"
#include "milling/Fraesen.h"
#include "motion/Bewegung.h"
#include "motion/Simulierte_Maschine.h"
#include "Stille_Oberflaeche.h"

namespace {

using namespace nczam;

// Appends one object: a closed polygon of n segments around (cx, cy), µm.
void kreis(Punkttabelle& t, double cx, double cy, double radius, long n) {
  for (long i = 0; i <= n; ++i) {
    const long r = t.Zeile_Anhaengen();
    const double w = 2 * 3.141592653589793 * static_cast<double>(i % n) / static_cast<double>(n);
    t.Zelle_Setzen(r, Pen, i == 0 ? "G00" : "G01");
    // No radius correction: the run's contour computation copies the points into the
    // corrected columns.
    t.Zelle_Setzen_Zahl(r, XPos, std::round(cx + radius * std::cos(w)));
    t.Zelle_Setzen_Zahl(r, YPos, std::round(cy + radius * std::sin(w)));
    t.Zelle_Setzen_Zahl(r, XKorektur, std::round(cx + radius * std::cos(w)));
    t.Zelle_Setzen_Zahl(r, YKorektur, std::round(cy + radius * std::sin(w)));
    t.Zelle_Setzen_Zahl(r, ZPos, 500);
    t.Zelle_Setzen_Zahl(r, Winkel, std::fmod(90 + 360.0 * (static_cast<double>(i) - 0.5) / static_cast<double>(n), 360));
    t.Zelle_Setzen_Zahl(r, XYmin, 1200);
    t.Zelle_Setzen_Zahl(r, Zmin, 300);
    t.Zelle_Setzen_Zahl(r, Z_Max_Zu, 1000);
    t.Zelle_Setzen(r, Werkzeug_Art, "1 Fräser");
    t.Zelle_Setzen_Zahl(r, Durchmesser, 3000);
  }
}

struct Lauf {
  bench::Stille_Oberflaeche ob;
  Kern k{ob};
  Bewegung b;
  Fraeszustand f;
  Lauf() {
    k.Einst.Rampentabelle = Rampentabelle_Berechnen(k.Einst.Rampenprofil, k.Einst.Rampenlaenge);
    static_cast<Simulierte_Maschine&>(Port(k, b)).Aufzeichnen = false;
  }
};

void tabelle(Punkttabelle& t, long objekte, long segmente, double radius) {
  t.Punkttabelle_Leeren();
  t.Zeile_Anhaengen();
  t.Zelle_Setzen(1, Pen, "%100");
  for (long o = 0; o < objekte; ++o) kreis(t, 15000 + static_cast<double>(o % 10) * 100, 15000, radius, segmente);
  t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "M30");
  t.Objekte_Nummerieren();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  using Uhrzeit = std::chrono::steady_clock;
  std::vector<double> raten;
  long schritte = 0;
  for (int durchlauf = 0; durchlauf < 3; ++durchlauf) {
    Lauf l;
    tabelle(l.k.Tabelle, 1000, 100, 11000);
    Fraesdaten_Vorbereiten(l.k, l.b);
    const auto von = Uhrzeit::now();
    Starten(l.k, l.b, l.f);
    const double s = std::chrono::duration<double>(Uhrzeit::now() - von).count();
    schritte = 0;
    for (const auto& o : l.f.Bericht) schritte += o.Schritte;
    if (l.k.Stopp.Abbruch || l.f.Bericht.size() != 1000) {
      std::fprintf(stderr, "Fraesen_bench: der Lauf wurde abgebrochen\n");
      return 1;
    }
    raten.push_back(static_cast<double>(schritte) / s);
  }
  std::printf("fraesen_schritte = %ld Schritte\n", schritte);
  std::printf("fraesen_schritte_pro_s = %.0f Schritte/s\n", median(raten));

  Lauf l;
  tabelle(l.k.Tabelle, 1, 10'000, 200'000);
  Fraesdaten_Vorbereiten(l.k, l.b);
  const Zeilenbereich z = l.k.Tabelle.Objekt_Zeilenbereich(1);
  std::vector<double> zeiten;
  for (int i = 0; i < 21; ++i) {
    const auto von = Uhrzeit::now();
    Durchgang_Planen(l.k, l.b, l.f, z.Erste, z.Letzte, z.Letzte - z.Erste, 50, 15, false);
    zeiten.push_back(std::chrono::duration<double, std::milli>(Uhrzeit::now() - von).count());
  }
  std::printf("planung_10000_segmente = %.3f ms\n", median(zeiten));
  return 0;
}
