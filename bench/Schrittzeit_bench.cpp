// Step timing of the step/direction driver on the real clock: each step edge against its deadline, the achieved rate, the loop's own cost; and with window-event rounds on the simulated machine.
//
// A 20,000-step X move at full speed (no ramp) at 5, 20 and 40 kHz on a port that time-stamps
// every register write. Each step edge is written after a wait whose deadline the driver set
// from the time of the edge before it, plus half a step time; its deviation is how much later
// than that deadline it reached the port (the loop's work before the write included). The loop's own cost is the
// time of the move outside the busy waits, per step.
//
// Then the same move at 20 kHz on the simulated machine (real clock, pulses shorter than 90 %
// of half a step lost) with a window-event round of 1 ms every 10 ms: the deviation of every
// edge from its deadline (those right after a round come about 1 ms late by design; they are
// also left out in a second figure), the shortest step spacing against the step time (below 1
// would be catching up), the shortest high time, and the pulses lost or collapsed.
#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Rampentabelle.h"
#include "core/Zahlentext.h"
#include "motion/Ausgabe.h"
#include "motion/Bewegung.h"
#include "motion/Fahren.h"
#include "motion/Geschwindigkeiten.h"
#include "Stille_Oberflaeche.h"
#include "motion/Simulierte_Maschine.h"

namespace {

using namespace nczam;

constexpr long kSchritte = 20'000;
// With the event rounds: 0.75 s of steps and rounds, within the kernel's realtime budget.
constexpr long kSchritte_Ereignisse = 15'000;

// The monotonic clock, adding up the time spent inside the busy waits.
class Messuhr : public Uhr {
 public:
  std::uint64_t Zaehler() override { return echt_.Zaehler(); }
  std::uint64_t Frequenz() const override { return echt_.Frequenz(); }
  std::uint64_t Warten_Bis_Zaehler(std::uint64_t ziel) override {
    const std::uint64_t von = echt_.Zaehler();
    const std::uint64_t bis = echt_.Warten_Bis_Zaehler(ziel);
    gewartet += bis - von;
    letztes_ziel = ziel;
    return bis;
  }
  std::uint64_t gewartet = 0;
  std::uint64_t letztes_ziel = 0;  // the deadline of the last wait, as the loop set it

 private:
  Monotone_Uhr echt_;
};

// Records the time and byte of every data-register write into memory reserved beforehand.
class Stempelport : public Portzugriff {
 public:
  Stempelport(Messuhr& uhr, std::uint16_t daten) : uhr_(uhr), daten_(daten) { eintraege.reserve(3 * kSchritte); }
  void PortOut(std::uint16_t adresse, std::uint8_t wert) override {
    if (adresse == daten_) eintraege.push_back({uhr_.Zaehler(), wert, uhr_.letztes_ziel});
  }
  std::uint8_t PortIn(std::uint16_t) override { return 16 | 32 | 64 | 8; }  // no switch set
  std::string Bezeichnung() const override { return "Zeitstempel"; }
  struct Eintrag {
    std::uint64_t zeit;
    std::uint8_t wert;
    std::uint64_t frist;  // deadline of the wait before the write
  };
  std::vector<Eintrag> eintraege;

 private:
  Messuhr& uhr_;
  std::uint16_t daten_;
};

std::string zahl(double wert, int dezimalen) { return Zahl_als_Text_Punkt(Runden_Gerade(wert * std::pow(10, dezimalen)) / std::pow(10, dezimalen)); }

void melden(const std::string& name, double wert, const char* einheit, int dezimalen = 3) {
  std::printf("%s = %s %s\n", name.c_str(), zahl(wert, dezimalen).c_str(), einheit);
}

double quantil(std::vector<double> w, double q) {
  std::sort(w.begin(), w.end());
  const auto i = static_cast<size_t>(std::min<double>(static_cast<double>(w.size() - 1), std::ceil(q * static_cast<double>(w.size())) - 1));
  return w[i];
}

void messen(double frequenz, bool& echtzeit) {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  Bewegung b;
  k.Einst.Ausgabeform = 0;
  k.Einst.Rampentabelle = Rampentabelle_Berechnen(k.Einst.Rampenprofil, k.Einst.Rampenlaenge);
  auto uhr = std::make_unique<Messuhr>();
  Messuhr& messuhr = *uhr;
  Uhr_Setzen(b, std::move(uhr));
  auto port = std::make_unique<Stempelport>(messuhr, static_cast<std::uint16_t>(k.Einst.Portbasis));
  Stempelport& stempel = *port;
  b.Port = std::move(port);
  b.Prioritaet = std::make_unique<Linux_Prioritaet>();
  // Full speed from the first step: the ramp at its end, no braking, one axis.
  Eilgang_Einstellen(k, b);
  b.Zielfrequenz = {frequenz, frequenz, frequenz};
  b.Startfrequenz = {frequenz - 1, frequenz - 1, frequenz - 1};
  b.Rampenindex = k.Einst.Rampenlaenge;
  b.Bremsen = false;
  k.Pos.Richtung = {1, 1, 1};

  const std::uint64_t beginn = messuhr.Zaehler();
  Strecke_Fahren(k, b, kSchritte, 0, 0);
  const std::uint64_t ende = messuhr.Zaehler();
  echtzeit = echtzeit && ob.Meldungen.empty();

  // Rising and falling step edges in order.
  std::vector<std::uint64_t> hoch, tief;
  for (const auto& e : stempel.eintraege) (e.wert & 2 ? hoch : tief).push_back(e.zeit);
  // Each step edge against the deadline of the wait before it, as the step loop set it.
  std::vector<double> abweichung;
  std::uint64_t letzte_frist = 0;
  for (const auto& e : stempel.eintraege) {
    if (e.frist != 0 && e.frist != letzte_frist) abweichung.push_back((static_cast<double>(e.zeit) - static_cast<double>(e.frist)) / 1000.0);
    letzte_frist = e.frist;
  }

  double summe = 0;
  for (const double x : abweichung) summe += x;
  const double rate = static_cast<double>(hoch.size() - 1) * 1e9 / static_cast<double>(hoch.back() - hoch.front());
  const std::string n = "schritt_" + zahl(frequenz / 1000, 0) + "kHz_";
  melden(n + "abweichung_median", quantil(abweichung, 0.5), "us");
  melden(n + "abweichung_p99", quantil(abweichung, 0.99), "us");
  melden(n + "abweichung_p999", quantil(abweichung, 0.999), "us");
  melden(n + "abweichung_max", quantil(abweichung, 1.0), "us");
  melden(n + "abweichung_mittel", summe / static_cast<double>(abweichung.size()), "us");
  melden(n + "rate", rate, "Hz", 1);
  melden(n + "rate_fehler", (rate - frequenz) / frequenz * 100, "%");
  melden(n + "schleife_je_schritt", static_cast<double>(ende - beginn - messuhr.gewartet) / kSchritte / 1000.0, "us");
}

// Window events that take 1 ms of busy time per round (the switch check runs a round at most
// every 10 ms).
class Ereignisoberflaeche : public bench::Stille_Oberflaeche {
 public:
  void Ereignisse_Abarbeiten() override {
    ++Runden;
    const std::uint64_t ende = uhr_.Zaehler() + 1'000'000;
    uhr_.Warten_Bis_Zaehler(ende);
    Letztes_Ende = uhr_.Zaehler();
  }
  long Runden = 0;
  std::uint64_t Letztes_Ende = 0;

 private:
  Monotone_Uhr uhr_;
};

// The simulated machine behind a port that stamps every data write with its time, the deadline
// of the wait before it, and whether an event round came since the last write.
class Stempelmaschine : public Portzugriff {
 public:
  Stempelmaschine(const Einstellungen& e, Messuhr& uhr, Ereignisoberflaeche& ob)
      : maschine(e, uhr), uhr_(uhr), ob_(ob), basis_(static_cast<std::uint16_t>(e.Portbasis)) {
    eintraege.reserve(3 * kSchritte);
    maschine.Aufzeichnen = false;
  }
  void PortOut(std::uint16_t adresse, std::uint8_t wert) override {
    if (adresse == basis_) {
      const bool nach_runde = ob_.Runden != runden_;
      runden_ = ob_.Runden;
      eintraege.push_back({uhr_.Zaehler(), wert, uhr_.letztes_ziel, nach_runde});
    }
    maschine.PortOut(adresse, wert);
  }
  std::uint8_t PortIn(std::uint16_t adresse) override { return maschine.PortIn(adresse); }
  std::string Bezeichnung() const override { return "simulierte Maschine mit Zeitstempeln"; }
  struct Eintrag {
    std::uint64_t zeit;
    std::uint8_t wert;
    std::uint64_t frist;
    bool nach_runde;
  };
  std::vector<Eintrag> eintraege;
  Simulierte_Maschine maschine;

 private:
  Messuhr& uhr_;
  Ereignisoberflaeche& ob_;
  std::uint16_t basis_;
  long runden_ = 0;
};

void messen_mit_ereignissen(double frequenz, bool& echtzeit) {
  Ereignisoberflaeche ob;
  Kern k(ob);
  Bewegung b;
  k.Einst.Ausgabeform = 0;
  k.Einst.Rampentabelle = Rampentabelle_Berechnen(k.Einst.Rampenprofil, k.Einst.Rampenlaenge);
  auto uhr = std::make_unique<Messuhr>();
  Messuhr& messuhr = *uhr;
  Uhr_Setzen(b, std::move(uhr));
  auto port = std::make_unique<Stempelmaschine>(k.Einst, messuhr, ob);
  Stempelmaschine& stempel = *port;
  const double schrittzeit_us = 1e6 / frequenz;
  stempel.maschine.Mindestpuls_ms = 0.9 * schrittzeit_us / 2 / 1000;
  b.Port = std::move(port);
  b.Prioritaet = std::make_unique<Linux_Prioritaet>();
  Eilgang_Einstellen(k, b);
  b.Zielfrequenz = {frequenz, frequenz, frequenz};
  b.Startfrequenz = {frequenz - 1, frequenz - 1, frequenz - 1};
  b.Rampenindex = k.Einst.Rampenlaenge;
  b.Bremsen = false;
  k.Pos.Richtung = {1, 1, 1};
  Strecke_Fahren(k, b, kSchritte_Ereignisse, 0, 0);
  echtzeit = echtzeit && ob.Meldungen.empty();

  // Each edge against the time the timing rule gives it from the edges before it: a high edge
  // one step time after the last high edge (and half a step after the last low edge), a low
  // edge half a step after its high edge.
  std::vector<double> abweichung, abweichung_ruhig;
  std::vector<std::uint64_t> hoch;
  double kuerzester_puls = 1e18;
  double letzte_hoch = -1, letzte_tief = -1;
  const double s_ns = 1e9 / frequenz;
  for (const auto& e : stempel.eintraege) {
    const double t = static_cast<double>(e.zeit);
    const bool ist_hoch = (e.wert & 2) != 0;
    double soll = -1;
    if (ist_hoch && letzte_hoch >= 0) soll = std::max(letzte_hoch + s_ns, letzte_tief + s_ns / 2);
    if (!ist_hoch && letzte_hoch >= 0 && letzte_tief < letzte_hoch) soll = letzte_hoch + s_ns / 2;
    if (soll >= 0) {
      const double d = (t - soll) / 1000.0;
      abweichung.push_back(d);
      if (!e.nach_runde) abweichung_ruhig.push_back(d);
    }
    if (ist_hoch) {
      hoch.push_back(e.zeit);
      letzte_hoch = t;
    } else if (letzte_hoch >= 0 && letzte_tief < letzte_hoch) {
      kuerzester_puls = std::min(kuerzester_puls, (t - letzte_hoch) / 1000.0);
      letzte_tief = t;
    }
  }
  double kuerzeste_folge = 1e18;
  for (size_t i = 1; i < hoch.size(); ++i)
    kuerzeste_folge = std::min(kuerzeste_folge, static_cast<double>(hoch[i] - hoch[i - 1]) / 1000.0);
  const auto& m = stempel.maschine;
  const long verloren = m.Verlorene_Schritte[0] + (kSchritte_Ereignisse - m.Position[0]);
  const std::string n = "ereignisse_" + zahl(frequenz / 1000, 0) + "kHz_";
  melden(n + "runden", static_cast<double>(ob.Runden), "", 0);
  melden(n + "abweichung_p99", quantil(abweichung, 0.99), "us");
  melden(n + "abweichung_max", quantil(abweichung, 1.0), "us");
  melden(n + "abweichung_ohne_runde_p99", quantil(abweichung_ruhig, 0.99), "us");
  melden(n + "abweichung_ohne_runde_max", quantil(abweichung_ruhig, 1.0), "us");
  melden(n + "kuerzeste_schrittfolge_je_schrittzeit", kuerzeste_folge / schrittzeit_us, "");
  melden(n + "kuerzester_puls_je_halbe_schrittzeit", kuerzester_puls / (schrittzeit_us / 2), "");
  melden(n + "verlorene_pulse", static_cast<double>(verloren), "", 0);
  melden(n + "schritte_gezaehlt", k.Pos.IstPosition[0], "", 0);
}

}  // namespace

int main() {
  bool echtzeit = true;
  std::printf("# %ld Schritte X, Richtung/Takt, ohne Rampe; Abweichung jeder Taktflanke von ihrer Frist\n",
              kSchritte);
  for (const double f : {5000.0, 20000.0, 40000.0}) {
    // A fresh realtime budget for each run: the kernel lets realtime tasks run 0.95 s of
    // every second by default (sched_rt_runtime_us) and holds them for the rest.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    messen(f, echtzeit);
  }
  std::printf("# %ld Schritte X, 20 kHz, simulierte Maschine, alle 10 ms eine Ereignisrunde von 1 ms\n",
              kSchritte_Ereignisse);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  messen_mit_ereignissen(20000.0, echtzeit);
  melden("echtzeit_prioritaet", echtzeit ? 1 : 0, "bool", 0);
  return 0;
}
