// Streaming 10,000 G-code lines online over the QSerialPort code and a pseudo-terminal to a
// simulated controller that echoes at once; each line waits for its echo. Median of three runs.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Stille_Oberflaeche.h"
#include "core/Kern.h"
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Zeile.h"
#include "ncpilot/Pseudoterminal.h"
#include "ncpilot/ui/Qt_Serielle_Schnittstelle.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr int kZeilen = 10'000;
constexpr int kLaeufe = 3;

// Letting window events run is Qt's event loop; messages are kept and shown.
class Qt_Ereignisse : public bench::Stille_Oberflaeche {
 public:
  Antwort Meldung(const std::string& text, const std::string& titel, Symbol symbol, Knoepfe knoepfe) override {
    std::fprintf(stderr, "Meldung: %s\n", text.c_str());
    return Stille_Oberflaeche::Meldung(text, titel, symbol, knoepfe);
  }
  void Ereignisse_Abarbeiten() override { QCoreApplication::processEvents(); }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<double> raten;
  for (int lauf = 0; lauf < kLaeufe; ++lauf) {
    Qt_Ereignisse ob;
    Kern k(ob);
    Simulierte_Gegenstelle gegenstelle;
    if (gegenstelle.Geraet().empty()) {
      std::fprintf(stderr, "%s\n", gegenstelle.Fehler().c_str());
      return 1;
    }
    gegenstelle.Starten();
    Qt_Serielle_Schnittstelle port(gegenstelle.Geraet());
    GCode_Zustand g;
    g.Port = &port;
    port.Bei_Empfang = [&k, &g] { Antwort_Auswerten(k, g); };
    if (!GCode_Verbindung_Oeffnen(k, g)) return 1;
    std::vector<std::string> zeilen;
    for (int i = 0; i < kZeilen; ++i)
      zeilen.push_back("G01 X" + GCode_Zahl(i * 0.137) + " Y" + GCode_Zahl(250 - i * 0.021) + " Z-1.5");
    const auto start = Uhr::now();
    for (const auto& z : zeilen) GCode_Zeile(k, g, z);
    const double sekunden = std::chrono::duration<double>(Uhr::now() - start).count();
    if (k.Stopp.Abbruch || !ob.Meldungen.empty()) {
      std::fprintf(stderr, "Übertragung abgebrochen\n");
      return 1;
    }
    raten.push_back(kZeilen / sekunden);
  }
  std::sort(raten.begin(), raten.end());
  std::printf("gcode_online_10000_zeilen = %.0f Zeilen/s\n", raten[raten.size() / 2]);
  return 0;
}
