// Undo and redo on 1,000,000 point rows: a move of all objects, deleting 10,000 marked objects, a
// scale; the time of each undo and redo (median of several runs) and the memory of one step.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

#include "Importtabelle.h"
#include "Stille_Oberflaeche.h"
#include "core/Kern.h"
#include "edit/Objektoperationen.h"
#include "edit/Transformationen.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kPunktzeilen = 1'000'000;
constexpr int kLaeufe = 5;

void fuellen(Punkttabelle& t, long punkte_je_objekt, long jedes) {
  bench::Markierte_Objekte_Fuellen(t, kPunktzeilen, punkte_je_objekt, jedes);
}

double median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  return werte[werte.size() / 2];
}

double ms_seit(Uhr::time_point start) { return std::chrono::duration<double, std::milli>(Uhr::now() - start).count(); }

// Processor time of this thread: on a machine shared with other work the wall clock also
// counts the time the thread waited for a core.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Ergebnis {
  double Rueckgaengig_ms = 0, Wiederholen_ms = 0;
  double Rueckgaengig_cpu_ms = 0, Wiederholen_cpu_ms = 0;
  double Schritt_kB = 0;
};

// The command as one step on a fresh copy of vorlage, then its undo and redo timed.
Ergebnis messen(Kern& k, const Punkttabelle& vorlage, const std::function<void()>& befehl) {
  std::vector<double> rueck, vor, rueck_cpu, vor_cpu;
  Ergebnis e;
  for (int i = 0; i < kLaeufe; ++i) {
    k.Tabelle = vorlage;
    k.Rueckgaengig.Leeren();
    k.Rueckgaengig.Beginnen("Befehl");
    befehl();
    k.Rueckgaengig.Beenden();
    e.Schritt_kB = static_cast<double>(k.Rueckgaengig.Bytes_Letzter_Schritt()) / 1024;
    auto start = Uhr::now();
    double cpu = cpu_ms();
    if (!k.Rueckgaengig.Rueckgaengig()) std::printf("# kein Schritt\n");
    rueck.push_back(ms_seit(start));
    rueck_cpu.push_back(cpu_ms() - cpu);
    start = Uhr::now();
    cpu = cpu_ms();
    k.Rueckgaengig.Wiederholen();
    vor.push_back(ms_seit(start));
    vor_cpu.push_back(cpu_ms() - cpu);
  }
  e.Rueckgaengig_ms = median(rueck);
  e.Wiederholen_ms = median(vor);
  e.Rueckgaengig_cpu_ms = median(rueck_cpu);
  e.Wiederholen_cpu_ms = median(vor_cpu);
  return e;
}

void melden(const char* name, const Ergebnis& e) {
  std::printf("%s_rueckgaengig = %.1f ms\n", name, e.Rueckgaengig_ms);
  std::printf("%s_wiederholen = %.1f ms\n", name, e.Wiederholen_ms);
  std::printf("%s_rueckgaengig_cpu = %.1f ms\n", name, e.Rueckgaengig_cpu_ms);
  std::printf("%s_wiederholen_cpu = %.1f ms\n", name, e.Wiederholen_cpu_ms);
  std::printf("%s_schritt = %.1f kB\n", name, e.Schritt_kB);
}

}  // namespace

int main() {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  k.Rueckgaengig.Einschalten();
  Ausdehnungen ausdehnung;
  std::printf("# %ld Punktzeilen; Median von %d Laeufen\n", kPunktzeilen, kLaeufe);
  {
    Punkttabelle vorlage;
    fuellen(vorlage, 100, 1);
    std::printf("# %ld Objekte zu 100 Zeilen, alle markiert\n", vorlage.Objektanzahl);
    melden("Verschieben_alle_Objekte", messen(k, vorlage, [&] {
             Markierte_verschieben(k, -5000, 2500);
             Nullpunkt_und_Material_vorbelegen(k.Tabelle, ausdehnung);
           }));
    melden("Skalieren_alle_Objekte", messen(k, vorlage, [&] { Objekte_skalieren(k, ausdehnung, 50, 50, 100); }));
  }
  {
    Punkttabelle vorlage;
    fuellen(vorlage, 10, 10);
    std::printf("# %ld Objekte zu 10 Zeilen, jedes zehnte markiert (10000 Objekte)\n", vorlage.Objektanzahl);
    melden("Loeschen_10000_markierte_Objekte", messen(k, vorlage, [&] { Markierte_und_aktuelles_entfernen(k); }));
  }
  {
    // Object 5000 of 10,000 (100 rows) marked and moved.
    Punkttabelle vorlage;
    fuellen(vorlage, 100, kPunktzeilen);
    for (long r = 2; r < vorlage.Zeilenanzahl(); ++r) {
      vorlage.Demarkieren(r);
      if (vorlage.Zahlwert(r, NR) == 5000) vorlage.Markieren(r);
    }
    vorlage.AktuellesObjekt = 5000;
    // A small move that leaves the drawing's extents (and so its zero point) as they are.
    const Ergebnis e = messen(k, vorlage, [&] {
      Markierte_verschieben(k, 10, 10);
      Nullpunkt_und_Material_vorbelegen(k.Tabelle, ausdehnung);
    });
    std::printf("Verschieben_ein_Objekt_100_Zeilen_schritt = %.2f kB\n", e.Schritt_kB);
  }
  return 0;
}
