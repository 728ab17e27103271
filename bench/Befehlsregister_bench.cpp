// A command run through the register on a table of 1,000,000 point rows: what saving the table
// for putting it back after an exception costs a command; medians of several runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Importtabelle.h"
#include "Stille_Oberflaeche.h"
#include "core/Kern.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kPunktzeilen = 1'000'000;
constexpr int kLaeufe = 9;

double median_ms(Befehlsregister& r, Befehl b) {
  std::vector<double> zeiten;
  for (int i = 0; i < kLaeufe; ++i) {
    const auto start = Uhr::now();
    r.Ausfuehren(b);
    zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
  }
  std::sort(zeiten.begin(), zeiten.end());
  return zeiten[zeiten.size() / 2];
}

}  // namespace

int main() {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  bench::Importtabelle_Fuellen(k.Tabelle, kPunktzeilen, 50, [](long) {});
  k.Befehle.Registrieren(Befehl::Info, [] {});
  // A command after one that changed the table: the table is copied before it.
  long zeile = 2;
  k.Befehle.Registrieren(Befehl::Zoom_Plus, [&] { k.Tabelle.Zelle_Setzen_Zahl(zeile++, XPos, 1); });
  std::printf("befehl_nach_aenderung_1m_zeilen = %.2f ms\n", median_ms(k.Befehle, Befehl::Zoom_Plus));
  // A command while the table stays as it is: the copy taken before is still good.
  std::printf("befehl_leer_1m_zeilen = %.4f ms\n", median_ms(k.Befehle, Befehl::Info));
  // The same command without the saving: what the register itself costs.
  k.Befehle.Absichern({});
  std::printf("befehl_leer_ohne_sicherung = %.4f ms\n", median_ms(k.Befehle, Befehl::Info));
  return 0;
}
