// The printer-port output drivers of the four interface types and the idle initialisation.
#include "motion/Ausgabe.h"

#include <algorithm>

#include "motion/Achsen.h"
#include "motion/Endschalter_verwaltung.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/Schrittplan.h"
#include "motion/Treibertabellen.h"

namespace nczam {

namespace {

std::uint16_t adresse(const Kern& k, std::uint16_t reg) {
  return static_cast<std::uint16_t>(k.Einst.Portbasis + reg);
}

void daten(Kern& k, Bewegung& b, std::uint8_t wert) { Port(k, b).PortOut(adresse(k, Register_Daten), wert); }
void steuer(Kern& k, Bewegung& b, std::uint8_t wert) { Port(k, b).PortOut(adresse(k, Register_Steuer), wert); }

// Control bit 0 up and down: the SMC board latches the data byte.
void strobe(Kern& k, Bewegung& b) {
  steuer(k, b, 1);
  steuer(k, b, 0);
}

int dreh(const Kern& k, size_t a) { return k.Einst.Drehrichtung[a] < 0 ? -1 : 1; }

// One step of a phase counter with wrap-around over n phases.
void phase_weiter(int& zaehler, int schritt, int n) {
  zaehler += schritt;
  if (zaehler >= n) zaehler = 0;
  if (zaehler < 0) zaehler = n - 1;
}

std::uint8_t u8(int wert) { return static_cast<std::uint8_t>(wert); }

}  // namespace

void Signale_Init(Kern& k, Bewegung& b) {
  b.Rampe_Aktiv = false;
  b.Fahrt_Aktiv = false;
  switch (k.Einst.Ausgabeform) {
    case 1:
    case 6:
      steuer(k, b, 11);
      daten(k, b, 0);
      break;
    case 3:
      strobe(k, b);
      daten(k, b, 82);
      strobe(k, b);
      daten(k, b, 146);
      strobe(k, b);
      break;
    default:
      break;
  }
}

namespace {

void smc_halten(Kern& k, Bewegung& b) {
  for (const Achse a : {X, Y, Z}) {
    const auto i = static_cast<size_t>(b.Phasenzaehler_SMC[a]);
    daten(k, b, u8(kSMC_Halt[i] + kSMC_Zusatz[i] + kSMC_Achswahl[a]));
    strobe(k, b);
  }
}

}  // namespace

void Ausgaenge_Aus(Kern& k, Bewegung& b) {
  b.Spindel_Ein = false;
  b.Wasser_Ein = false;
  b.Rampe_Aktiv = false;
  b.Fahrt_Aktiv = false;
  switch (k.Einst.Ausgabeform) {
    case 0:
      b.Letztes_Steuerbyte = Steuerbyte(k, b);
      steuer(k, b, b.Letztes_Steuerbyte);
      b.Letztes_Datenbyte = u8(b.Letztes_Datenbyte & ~(kTaktbit[X] | kTaktbit[Y] | kTaktbit[Z] | kU_Taktbit));
      daten(k, b, b.Letztes_Datenbyte);
      break;
    case 1:
    case 6:
      steuer(k, b, 11);
      daten(k, b, 0);
      break;
    case 2:
      steuer(k, b, 0);
      break;
    case 3:
      smc_halten(k, b);
      break;
    default:
      break;
  }
}

std::uint8_t Steuerbyte(const Kern& k, const Bewegung& b) {
  const std::array<bool, 4> flags = {b.Spindel_Ein, b.Wasser_Ein, b.Rampe_Aktiv, b.Fahrt_Aktiv};
  int byte = 0;
  for (size_t s = 0; s < 4; ++s)
    if (k.Einst.Negation[s][flags[s] ? 1 : 0] != 0) byte |= 1 << s;
  return u8(byte);
}

std::array<bool, 3> Schrittachsen(Kern& k, Bewegung& b) {
  std::array<bool, 3> schritt{};
  for (const Achse a : {X, Y, Z}) {
    if (b.Naechster_Schritt[a] != b.Schrittzaehler) continue;
    schritt[a] = true;
    b.Schwelle[a] += b.Verhaeltnis[a];
    ++b.Gemachte_Schritte[a];
    b.Naechster_Schritt[a] = Naechster_Schritt_Berechnen(b, a);
    Schritt_Zaehlen(k, a);
  }
  return schritt;
}

void Fahrt_Beginnen(Kern& k, Bewegung& b) {
  b.Schrittzaehler = 1;
  Bremsbeginn_Berechnen(k, b);
  Rampenschritt(k, b);
  b.Timer.Calibrieren();
  b.Timer.Start();
  b.Letzte_Zeit = 0;
}

//  Step/direction, one master step (S = Schrittzeit):
//
//  step  ___|‾‾‾‾‾‾‾‾‾|_________|‾‾‾‾
//           |  S / 2  |  S / 2  |
//     wait, step high  low, then switch check and window events
//
// Each edge waits for its deadline and the next deadline is taken from the time the edge went
// out: the high time is never cut short by window events (they run only after the low edge),
// and a step that comes late delays the steps after it.
void AUSGABE_Richtung_Takt(Kern& k, Bewegung& b) {
  Fahrt_Beginnen(k, b);
  // A switch set or a stop pending before the move lets no step out.
  Endschalter_Pruefen(k, b);
  if (k.Stopp.Abbruch) return;
  // 1. Direction lines settle before the first step when starting slowly.
  double frist = 0.11;
  b.Fahrt_Aktiv = true;
  if (b.Rampenindex < 5) {
    daten(k, b, b.Richtungsbyte);
    b.Letztes_Datenbyte = b.Richtungsbyte;
  }
  const bool u = k.Einst.U_gleich_X != 0;
  // 2. The master steps.
  for (long n = 1; n <= b.Masterschritte; ++n) {
    b.Schrittzaehler = n;
    const auto achsen = Schrittachsen(k, b);
    int takt = 0;
    for (size_t a = 0; a < 3; ++a)
      if (achsen[a]) takt |= kTaktbit[a];
    if (achsen[X] && u) takt |= kU_Taktbit;
    Rampenschritt(k, b);
    b.Letztes_Steuerbyte = Steuerbyte(k, b);
    steuer(k, b, b.Letztes_Steuerbyte);
    Warten_Bis(b, frist);
    b.Letztes_Datenbyte = u8(b.Richtungsbyte + takt);
    daten(k, b, b.Letztes_Datenbyte);
    const double hoch = Flanke_Gesetzt(b);
    Warten_Bis(b, hoch + Schrittzeit(b) / 2);
    b.Letztes_Datenbyte = b.Richtungsbyte;
    daten(k, b, b.Letztes_Datenbyte);
    const double tief = Flanke_Gesetzt(b);
    frist = std::max(hoch + Schrittzeit(b), tief + Schrittzeit(b) / 2);
    Endschalter_Pruefen(k, b);
    if (k.Stopp.Abbruch) return;
  }
  // 3. Flags off, control written, the last data byte again.
  b.Rampe_Aktiv = false;
  b.Fahrt_Aktiv = false;
  b.Letztes_Steuerbyte = Steuerbyte(k, b);
  steuer(k, b, b.Letztes_Steuerbyte);
  daten(k, b, b.Letztes_Datenbyte);
}

void AUSGABE_D_H_B(Kern& k, Bewegung& b, bool halbschritte) {
  Fahrt_Beginnen(k, b);
  const int phasen = halbschritte ? 8 : 4;
  // A counter the half-step driver left above 3 goes to the full step of the same rotor
  // position (half-step index ÷ 2: the full-step patterns are the odd half steps).
  if (!halbschritte)
    for (int& z : b.Phasenzaehler_HB)
      if (z > 3) z /= 2;
  double frist = 0;
  for (long n = 1; n <= b.Masterschritte; ++n) {
    b.Schrittzaehler = n;
    Endschalter_Pruefen(k, b);
    if (k.Stopp.Abbruch) return;
    const auto achsen = Schrittachsen(k, b);
    for (const Achse a : {X, Y, Z})
      if (achsen[a]) phase_weiter(b.Phasenzaehler_HB[a], k.Pos.Richtung[a] * dreh(k, a), phasen);
    Rampenschritt(k, b);
    const auto p = [&](Achse a) { return static_cast<size_t>(b.Phasenzaehler_HB[a]); };
    Warten_Bis(b, frist);
    if (halbschritte) {
      steuer(k, b, kHalb_Z[p(Z)]);
      daten(k, b, u8(kHalb_X[p(X)] + kHalb_Y[p(Y)]));
    } else {
      steuer(k, b, kVoll_Z[p(Z)]);
      daten(k, b, u8(kVoll_X[p(X)] + kVoll_Y[p(Y)]));
    }
    frist = Flanke_Gesetzt(b) + Schrittzeit(b);
  }
}

void AUSGABE_SMC_800_1500(Kern& k, Bewegung& b) {
  Fahrt_Beginnen(k, b);
  double frist = 0;
  for (long n = 1; n <= b.Masterschritte; ++n) {
    b.Schrittzaehler = n;
    Endschalter_Pruefen(k, b);
    if (k.Stopp.Abbruch) return;
    const auto achsen = Schrittachsen(k, b);
    // One slot per axis, a third of the step time each, whether the axis steps or not.
    for (const Achse a : {X, Y, Z}) {
      Warten_Bis(b, frist);
      if (achsen[a]) {
        int& z = b.Phasenzaehler_SMC[a];
        phase_weiter(z, k.Pos.Richtung[a] * dreh(k, a), 8);
        const auto i = static_cast<size_t>(z);
        daten(k, b, u8(kSMC_Lauf[i] + kSMC_Zusatz[i] + kSMC_Achswahl[a]));
        strobe(k, b);
      }
      frist = Flanke_Gesetzt(b) + Schrittzeit(b) / 3;
    }
    Rampenschritt(k, b);
  }
  // Current reduction at standstill: the hold pattern of each axis.
  smc_halten(k, b);
}

void AUSGABE_Optimum(Kern& k, Bewegung& b) {
  constexpr double kPuls = 0.015;
  Fahrt_Beginnen(k, b);
  Endschalter_Pruefen(k, b);
  if (k.Stopp.Abbruch) return;
  double frist = 0;
  for (long n = 1; n <= b.Masterschritte; ++n) {
    b.Schrittzaehler = n;
    const auto achsen = Schrittachsen(k, b);
    // 1. A pulse per stepping axis on the control register: 0.015 ms high, 0.015 ms low.
    int p = 0;
    for (const Achse a : {X, Y, Z}) {
      if (!achsen[a]) continue;
      const int richtung = k.Pos.Richtung[a] == 1 ? 1 : 0;
      Warten_Bis(b, frist);
      steuer(k, b, u8(richtung + (2 << static_cast<int>(a))));
      Warten_Bis(b, Flanke_Gesetzt(b) + kPuls);
      steuer(k, b, 0);
      frist = Flanke_Gesetzt(b) + kPuls;
      p += 2;
    }
    // 2.-4. The rest of the step time.
    Warten_Bis(b, frist);
    const double jetzt = Flanke_Gesetzt(b);
    const double rest = Schrittzeit(b) - kPuls * p;
    if (rest < kPuls) {
      k.Ob.Meldung(" geschwindigkeit zu groß", "NC ZAM", Symbol::Keins, Knoepfe::OK);
      k.Stopp.Abbruch = true;
      return;
    }
    frist = jetzt + rest;
    // 5./6.
    Endschalter_Pruefen(k, b);
    if (k.Stopp.Abbruch) return;
    Rampenschritt(k, b);
  }
}

}  // namespace nczam
