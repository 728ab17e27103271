// The simulated machine: decodes what each interface type writes into axis positions, drives the switch inputs.
#include "motion/Simulierte_Maschine.h"

#include <cstdlib>

namespace nczam {

namespace {

constexpr std::array<int, 8> kFolge = {1, 5, 4, 6, 2, 10, 8, 9};
constexpr std::array<int, 4> kVollfolge = {5, 6, 10, 9};
constexpr std::array<int, 8> kLauf = {24, 9, 3, 13, 60, 45, 39, 41};
constexpr std::array<int, 8> kHalt = {16, 18, 2, 22, 52, 54, 38, 50};

// Index of an H-bridge coil pattern (X pins) in the half-step or the full-step sequence: -1
// for no current, -2 for a pattern outside the sequence.
int h_index(int muster, bool halbschritte) {
  if (muster == 0) return -1;
  if (halbschritte) {
    for (int i = 0; i < 8; ++i)
      if (kFolge[static_cast<size_t>(i)] == muster) return i;
  } else {
    for (int i = 0; i < 4; ++i)
      if (kVollfolge[static_cast<size_t>(i)] == muster) return i;
  }
  return -2;
}

// Phase index of an SMC pattern with its addend (run or hold), -1 for none.
int smc_index(int muster) {
  for (int i = 0; i < 8; ++i)
    if (kLauf[static_cast<size_t>(i)] == muster || kHalt[static_cast<size_t>(i)] == muster) return i;
  return -1;
}

}  // namespace

Simulierte_Maschine::Simulierte_Maschine(const Einstellungen& einst, Uhr& uhr) : einst_(einst), uhr_(uhr) {}

std::uint8_t Simulierte_Maschine::Status() const {
  // Pin levels, true = high (switch open).
  std::array<bool, 4> offen{true, true, true, true};
  bool kette_offen = NOT_AUS_Gedrueckt;
  for (size_t a = 0; a < 3; ++a) {
    const bool gesetzt = Endschalter_Gedrueckt[a] || (Endschalter[a] && Endschalter[a]->Gesetzt(Position[a]));
    if (!gesetzt) continue;
    if (Endschalter_in_Kette)
      kette_offen = true;
    else
      offen[a] = false;
  }
  if (Werkzeugschalter && Werkzeugschalter->Gesetzt(Position[Kanal_Z])) offen[3] = false;
  // Status bits 4, 5, 6, 3 follow pins 13, 12, 10, 15; bit 7 is pin 11 inverted.
  std::uint8_t s = 0;
  if (offen[0]) s |= 16;
  if (offen[1]) s |= 32;
  if (offen[2]) s |= 64;
  if (offen[3]) s |= 8;
  if (kette_offen) s |= 128;  // pin 11 low
  return s;
}

std::uint8_t Simulierte_Maschine::PortIn(std::uint16_t adresse) {
  const long reg = static_cast<long>(adresse) - einst_.Portbasis;
  if (reg == Register_Status) return Status();
  if (reg == Register_Daten) return daten_;
  if (reg == Register_Steuer) return steuer_;
  return 0xFF;
}

void Simulierte_Maschine::schritt(Kanal k, int richtung, std::uint64_t zeit) {
  Position[k] += richtung;
  letzte_richtung_[k] = richtung;
  if (Aufzeichnen) Schritte.push_back({zeit, k, richtung});
  if (k != Kanal_U) {
    ++pulse_;
    if (!geplant_.empty()) ereignisse_pruefen();
  }
}

void Simulierte_Maschine::Ereignis_Planen(Simulationsereignis art, long schritt) {
  geplant_.push_back({art, schritt});
  ereignisse_pruefen();
}

void Simulierte_Maschine::Schalter_Loslassen() {
  NOT_AUS_Gedrueckt = false;
  Endschalter_Gedrueckt = {false, false, false};
}

void Simulierte_Maschine::ereignisse_pruefen() {
  // Taken out before it happens: Bei_Ereignis may plan the next one.
  for (size_t i = 0; i < geplant_.size();) {
    if (geplant_[i].Schritt > pulse_) {
      ++i;
      continue;
    }
    const Simulationsereignis art = geplant_[i].Art;
    geplant_.erase(geplant_.begin() + static_cast<std::ptrdiff_t>(i));
    switch (art) {
      case Simulationsereignis::Not_Aus: NOT_AUS_Gedrueckt = true; break;
      case Simulationsereignis::Endschalter_X: Endschalter_Gedrueckt[Kanal_X] = true; break;
      case Simulationsereignis::Endschalter_Y: Endschalter_Gedrueckt[Kanal_Y] = true; break;
      case Simulationsereignis::Endschalter_Z: Endschalter_Gedrueckt[Kanal_Z] = true; break;
      case Simulationsereignis::Stopp:
      case Simulationsereignis::Verbindung_weg:
        if (Bei_Ereignis) Bei_Ereignis(art);
        break;
    }
    i = 0;
  }
}

bool Simulierte_Maschine::steuerausgang(std::size_t signal) const {
  if (einst_.Ausgabeform != 0) return false;
  const int pegel = (steuer_ >> signal) & 1;
  // The control bit is Negation[signal][flag]: the flag whose entry matches the level.
  const auto& n = einst_.Negation[signal];
  if (n[0] == n[1]) return false;
  return (n[1] != 0 ? 1 : 0) == pegel;
}

bool Simulierte_Maschine::Spindel_An() const { return steuerausgang(Signal_Spindel); }
bool Simulierte_Maschine::Wasser_An() const { return steuerausgang(Signal_Wasser); }

void Simulierte_Maschine::takt_flanken(std::uint8_t alt, std::uint8_t neu, const std::array<std::uint8_t, 4>& taktbits,
                                       const std::array<int, 4>& richtungen, std::uint64_t zeit) {
  for (size_t k = 0; k < 4; ++k) {
    const std::uint8_t bit = taktbits[k];
    if (bit == 0) continue;
    const bool war = (alt & bit) != 0, ist = (neu & bit) != 0;
    if (!war && ist) {
      anstieg_[k] = zeit;
      schritt(static_cast<Kanal>(k), richtungen[k], zeit);
    } else if (war && !ist && Mindestpuls_ms > 0) {
      const double breite = static_cast<double>(zeit - anstieg_[k]) * 1000.0 / static_cast<double>(uhr_.Frequenz());
      if (breite < Mindestpuls_ms) {
        Position[k] -= letzte_richtung_[k];
        ++Verlorene_Schritte[k];
        if (Aufzeichnen && !Schritte.empty()) Schritte.pop_back();
      }
    }
  }
}

void Simulierte_Maschine::phase(Kanal k, int neu, int phasen) {
  int& alt = phase_[k];
  if (neu < 0) {  // coils off or a pattern outside the sequence: the rotor stays where it is
    if (neu == -2) ++Verlorene_Schritte[k];
    return;
  }
  const int d = ((neu - alt) % phasen + phasen) % phasen;
  alt = neu;
  if (d == 0) return;
  const int dreh = einst_.Drehrichtung[k] < 0 ? -1 : 1;
  if (d == 1)
    schritt(k, dreh, uhr_.Zaehler());
  else if (d == phasen - 1)
    schritt(k, -dreh, uhr_.Zaehler());
  else
    ++Verlorene_Schritte[k];
}

void Simulierte_Maschine::smc_uebernehmen() {
  const int achse = daten_ >> 6;
  if (achse > 2) return;
  const Kanal k = static_cast<Kanal>(achse);
  if ((daten_ & 63) == 0) return;  // no current
  const int neu = smc_index(daten_ & 63);
  int& alt = smc_phase_[k];
  if (neu < 0) {
    ++Verlorene_Schritte[k];
    return;
  }
  const int d = ((neu - alt) % 8 + 8) % 8;
  alt = neu;
  const int dreh = einst_.Drehrichtung[k] < 0 ? -1 : 1;
  if (d == 1)
    schritt(k, dreh, uhr_.Zaehler());
  else if (d == 7)
    schritt(k, -dreh, uhr_.Zaehler());
  else if (d != 0)
    ++Verlorene_Schritte[k];
}

void Simulierte_Maschine::PortOut(std::uint16_t adresse, std::uint8_t wert) {
  const long reg = static_cast<long>(adresse) - einst_.Portbasis;
  if (reg != Register_Daten && reg != Register_Steuer) return;
  const std::uint8_t alt_daten = daten_, alt_steuer = steuer_;
  (reg == Register_Daten ? daten_ : steuer_) = wert;
  const auto dreh = [this](size_t a) { return einst_.Drehrichtung[a] < 0 ? -1 : 1; };

  switch (einst_.Ausgabeform) {
    case 0: {  // step/direction: a step at each rising step edge, in the direction on its line
      if (reg != Register_Daten) return;
      const auto r = [&](std::uint8_t bit, size_t a) { return ((wert & bit) ? 1 : -1) * dreh(a); };
      takt_flanken(alt_daten, daten_, {2, 8, 32, 128}, {r(1, 0), r(4, 1), r(16, 2), r(64, 0)}, uhr_.Zaehler());
      return;
    }
    case 1:
    case 6: {  // H-bridge: phase sequences, X and Y on the data nibbles, Z on control xor 11
      const bool halb = einst_.Ausgabeform == 1;
      const int phasen = halb ? 8 : 4;
      if (reg == Register_Daten) {
        phase(Kanal_X, h_index(wert & 15, halb), phasen);
        phase(Kanal_Y, h_index(wert >> 4, halb), phasen);
      } else {
        phase(Kanal_Z, h_index((wert ^ 11) & 15, halb), phasen);
      }
      return;
    }
    case 2: {  // Optimum test: everything on the control register, direction bit without Drehrichtung
      if (reg != Register_Steuer) return;
      const int r = (wert & 1) ? 1 : -1;
      takt_flanken(alt_steuer, steuer_, {2, 4, 8, 0}, {r, r, r, 0}, uhr_.Zaehler());
      return;
    }
    case 3:  // SMC: the data byte is latched for its axis by a strobe on control bit 0
      if (reg == Register_Steuer && (alt_steuer & 1) && !(wert & 1)) smc_uebernehmen();
      return;
    default:
      return;
  }
}

}  // namespace nczam
