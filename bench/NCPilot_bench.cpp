// The NC Pilot link: the frames of a 1,000,000-segment job built into a port that takes
// everything, and frames per second to the simulated controller on a pseudo-terminal whose buffer
// is always free. Median of three runs; the processor time of the same runs beside it.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/Kern.h"
#include "milling/Fraesen_NCPilot.h"
#include "motion/Bewegung.h"
#include "ncpilot/NCP_Rahmen.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/NCP_Verbindung.h"
#include "ncpilot/Tty_Schnittstelle.h"
#include "Stille_Oberflaeche.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

// Each run of auftrag_messen mills one object of this many segments: auftrag_fuellen writes a G00
// row and then kSegmente G01 rows.
constexpr long kSegmente = 1'000'000;
// steuerung_messen makes six NCP_Bewegung calls per frame, 30,000 calls in all, and expects the
// frame counter to have advanced by 5,000 mod 256, which is 136.
constexpr long kRahmen_an_Steuerung = 5'000;

// A port that takes every byte and never answers.
class Schluckport : public Serielle_Schnittstelle {
 public:
  // This counts every byte written since the last reset; main divides it by 64 to report a frame
  // count.
  long long Bytes = 0;
  // The line settings are ignored, so opening always succeeds.
  bool Oeffnen(const Leitungseinstellung&, std::string&) override { return offen_ = true; }
  void Schliessen() override { offen_ = false; }
  bool Offen() const override { return offen_; }
  void Schreiben(std::string_view b) override { Bytes += static_cast<long long>(b.size()); }
  // No bytes are ever waiting and Warten_auf_Daten always returns false, so no reply reaches the
  // receive path.
  long Wartend() override { return 0; }
  std::string Lesen(long) override { return {}; }
  void Eingang_Leeren() override {}
  bool Warten_auf_Daten(int) override { return false; }
  std::string Geraet() const override { return "schlucken"; }

 private:
  bool offen_ = false;
};

// User and system time are added together. For example, 1 s plus 500,000 µs gives 1500 ms.
double prozessorzeit_ms() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

struct Messung {
  double ms = 0;
  double cpu_ms = 0;
};

// Runs are sorted by wall time only, and cpu_ms is taken from that same run rather than being a
// median of its own. With three runs the result is index 1.
Messung median(std::vector<Messung> m) {
  std::sort(m.begin(), m.end(), [](const Messung& a, const Messung& b) { return a.ms < b.ms; });
  return m[m.size() / 2];
}

// One object of kSegmente short segments, turning now and then, in the step columns.
void auftrag_fuellen(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  t.Punkttabelle_Leeren();
  // One start row, kSegmente + 1 motion rows and one end row make kSegmente + 3 rows.
  t.Zeilen_Reservieren(kSegmente + 3);
  const auto zeile = [&t](const char* pen, long nr) {
    const long r = t.Zeile_Anhaengen();
    t.Zelle_Setzen(r, Pen, pen);
    t.Zelle_Setzen_Zahl(r, NR, static_cast<double>(nr));
    return r;
  };
  zeile("%100", 0);
  long x = 0, y = 0;
  // With rows numbered from 1, the G00 ends up on row 2 and the last G01 on row kSegmente + 2,
  // which is the range that auftrag_messen passes.
  for (long i = 0; i <= kSegmente; ++i) {
    const long r = zeile(i == 0 ? "G00" : "G01", 1);
    x += 3 + i % 5;
    // y climbs for 50 rows and then falls for 50, and the Winkel value of 34 or 326 switches at
    // the same row. For example, rows from i=50 to i=99 get y -= 2 and Winkel 326.
    y += (i / 50) % 2 == 0 ? 2 : -2;
    t.Zelle_Setzen_Zahl(r, XStepDaten, static_cast<double>(x));
    t.Zelle_Setzen_Zahl(r, YStepDaten, static_cast<double>(y));
    t.Zelle_Setzen_Zahl(r, ZStepDaten, 100);
    t.Zelle_Setzen_Zahl(r, Winkel, (i / 50) % 2 == 0 ? 34 : 326);
  }
  zeile("M30", 2);
}

// The object milled in one pass through the move entry into the port that takes everything.
Messung auftrag_messen(Kern& k, Bewegung& b, NCP_Zustand& n, Schluckport& port) {
  // With this much buffer room the frame builder never waits. The counter and byte count are reset
  // so that each run counts only its own frames.
  n.Freie_Rahmen = 1'000'000'000;
  n.Rahmenzaehler = 0;
  port.Bytes = 0;
  std::array<double, 2> letzte{0, 0};
  NCP_Objektdaten d;
  d.Zustellung = 100000;  // deeper than the object: one pass
  d.Vorschub_XY = 600;
  d.Vorschub_Z = 300;
  const double cpu = prozessorzeit_ms();
  const auto beginn = Uhr::now();
  NCP_Objekt_Fraesen(k, b, n, d, letzte, 2, kSegmente + 2);
  const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - beginn).count();
  return {ms, prozessorzeit_ms() - cpu};
}

// kRahmen_an_Steuerung frames of six XY segments each to the simulated controller.
Messung steuerung_messen(Kern& k, Bewegung& b, NCP_Zustand& n, bool& ok) {
  NCP_Simulierte_Steuerung sim;
  // An empty device name means the pseudo-terminal could not be set up, so the simulator's error
  // is printed and the run is marked failed.
  if (sim.Geraet().empty()) {
    std::fprintf(stderr, "%s\n", sim.Fehler().c_str());
    ok = false;
    return {};
  }
  // A controller whose buffer is always free and that keeps no record never holds back the sender,
  // so only the send path is measured.
  sim.Modell([](NCP_Steuerungsmodell& m) {
    m.Puffer_immer_frei_Setzen(true);
    m.Aufzeichnen = false;
  });
  sim.Starten();
  Tty_Schnittstelle port(sim.Geraet());
  // n.Port points at this local port and is set back to nullptr before the function returns, so it
  // never points at a destroyed port.
  port.Bei_Empfang = [&] { NCP_Empfangen(k, b, n); };
  n.Port = &port;
  k.Stopp.Abbruch = false;
  if (!NCP_Port_Oeffnen(k, n)) {
    ok = false;
    return {};
  }
  NCP_Weckfolge(n);
  NCP_Warten(k, n, std::chrono::milliseconds(50));
  // Both counters are read after the wake sequence and the 50 ms wait, so only the frames of the
  // timed loop are compared.
  const long vorher = n.Rahmenzaehler;
  const long neu_vorher = n.Neuverbindungen;
  // Every frame written, polls included, and what the controller had taken before.
  long geschrieben = 0;
  n.Mitschrift = [&geschrieben](bool gesendet, std::string_view) { geschrieben += gesendet ? 1 : 0; };
  long genommen_vorher = 0;
  // The controller's count before the loop is subtracted later, so frames taken during waking are
  // not counted as taken.
  sim.Modell([&](NCP_Steuerungsmodell& m) { genommen_vorher = m.Rahmenzahl(); });
  const double cpu = prozessorzeit_ms();
  const auto beginn = Uhr::now();
  for (long i = 0; i < kRahmen_an_Steuerung * 6 && !k.Stopp.Abbruch; ++i) NCP_Bewegung(k, b, n, 5, 3, 0);
  // Counted until the controller has taken the last frame.
  for (long genommen = 0; genommen < geschrieben;) {
    sim.Modell([&](NCP_Steuerungsmodell& m) { genommen = m.Rahmenzahl() - genommen_vorher; });
    if (genommen < geschrieben) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (Uhr::now() - beginn > std::chrono::seconds(30)) break;
  }
  n.Mitschrift = nullptr;
  const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - beginn).count();
  const double cpu_ms = prozessorzeit_ms() - cpu;
  std::fprintf(stderr, "Neuverbindungen: %ld\n", n.Neuverbindungen - neu_vorher);
  // The counter wraps at 256, so the difference is taken mod 256. For example, from 250 to 130
  // gives (130 − 250 + 256) % 256 = 136.
  const long gesendet = (n.Rahmenzaehler - vorher + 256) % 256;
  ok = !k.Stopp.Abbruch && gesendet == kRahmen_an_Steuerung % 256;
  NCP_Port_Schliessen(n);
  n.Port = nullptr;
  return {ms, cpu_ms};
}

}  // namespace

int main() {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  k.Einst.Ausgabeform = 4;
  Bewegung b;
  NCP_Zustand n;
  NCP_Fahrhaken_Einrichten(k, b, n);
  n.Zeiten.Stille = std::chrono::milliseconds(3000);

  auftrag_fuellen(k);
  Schluckport schluck;
  std::string fehler;
  // n.Port stays on this port through all three runs of auftrag_messen, and steuerung_messen
  // replaces it afterwards.
  schluck.Oeffnen(NCP_Leitungseinstellung(), fehler);
  n.Port = &schluck;
  std::vector<Messung> auftrag;
  for (int i = 0; i < 3; ++i) auftrag.push_back(auftrag_messen(k, b, n, schluck));
  // Bytes is reset at the start of each run, so this frame count comes from the last run.
  const long long rahmen = schluck.Bytes / 64;
  const Messung a = median(auftrag);
  std::printf("ncpilot_rahmen_bauen_1000000_segmente = %.1f ms\n", a.ms);
  std::printf("ncpilot_rahmen_bauen_1000000_segmente_prozessorzeit = %.1f ms\n", a.cpu_ms);
  std::printf("ncpilot_rahmen_bauen_1000000_segmente_rahmen = %lld Rahmen\n", rahmen);

  std::vector<Messung> steuerung;
  for (int i = 0; i < 3; ++i) {
    bool ok = true;
    steuerung.push_back(steuerung_messen(k, b, n, ok));
    if (!ok) {
      std::fprintf(stderr, "Übertragung an die simulierte Steuerung abgebrochen\n");
      for (const auto& m : ob.Meldungen) std::fprintf(stderr, "Meldung: %s\n", m.c_str());
      return 1;
    }
  }
  const Messung s = median(steuerung);
  // For example, 5,000 frames in 2,500 ms gives 2,000 frames per second.
  std::printf("ncpilot_rahmen_an_steuerung = %.0f Rahmen/s\n", kRahmen_an_Steuerung * 1000.0 / s.ms);
  std::printf("ncpilot_rahmen_an_steuerung_prozessorzeit = %.1f ms\n", s.cpu_ms);
  std::printf("ncpilot_rahmen_an_steuerung_dauer = %.1f ms\n", s.ms);
  return 0;
}
