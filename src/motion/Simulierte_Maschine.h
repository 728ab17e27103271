// The simulated machine: decodes what each interface type writes into axis positions, drives the switch inputs.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/Einstellungen.h"
#include "motion/Portzugriff.h"
#include "motion/Uhr.h"

namespace nczam {

// Channel of a recorded step: the three axes and the U output.
enum Kanal : std::size_t { Kanal_X = 0, Kanal_Y = 1, Kanal_Z = 2, Kanal_U = 3 };

struct Schrittaufzeichnung {
  std::uint64_t Zeit;  // clock count at the step edge
  Kanal K;
  int Richtung;        // +1 or -1 in axis coordinates
};

// A switch at one axis: set while the position is at or below Unten or at or above Oben.
struct Achsschalter {
  long Unten = std::numeric_limits<long>::min();
  long Oben = std::numeric_limits<long>::max();
  bool Gesetzt(long position) const { return position <= Unten || position >= Oben; }
};

// Coil patterns of all zeros carry no current and leave the rotor where it is; a pattern outside
// the sequence, or a jump of more than one step, is a lost step.
// Positions are in steps of the axis, in the axis's coordinates (the motor direction sense
// Drehrichtung is taken back out), counted from where the machine stood when it was made.
// Every switch pulls its pin low when set, as the default Schalterpegel expects.
class Simulierte_Maschine : public Portzugriff {
 public:
  // The settings are read at every access: Portbasis, Ausgabeform, Drehrichtung.
  Simulierte_Maschine(const Einstellungen& einst, Uhr& uhr);

  void PortOut(std::uint16_t adresse, std::uint8_t wert) override;
  std::uint8_t PortIn(std::uint16_t adresse) override;
  std::string Bezeichnung() const override { return "simulierte Maschine"; }

  // Switches: reference or limit switches of X, Y, Z (switch numbers 1..3), the tool-length
  // switch W on the Z position, the emergency-stop button. With Endschalter_in_Kette the
  // axis switches sit in the emergency-stop chain (the wiring of "Nur NOT AUS") and open it
  // as well.
  std::array<std::optional<Achsschalter>, 3> Endschalter;
  std::optional<Achsschalter> Werkzeugschalter;
  bool NOT_AUS_Gedrueckt = false;
  bool Endschalter_in_Kette = false;
  // Step pulses (high time) shorter than this are not taken by the drivers: lost steps.
  double Mindestpuls_ms = 0;
  // Whether each step is recorded with its time.
  bool Aufzeichnen = true;

  // Results.
  std::array<long, 4> Position{};            // X, Y, Z, U
  std::array<long, 4> Verlorene_Schritte{};  // by wrong phase sequence or too short a pulse
  std::vector<Schrittaufzeichnung> Schritte;
  std::uint8_t Daten() const { return daten_; }
  std::uint8_t Steuer() const { return steuer_; }
  // The status byte the switches give now.
  std::uint8_t Status() const;

 private:
  void schritt(Kanal k, int richtung, std::uint64_t zeit);
  void takt_flanken(std::uint8_t alt, std::uint8_t neu, const std::array<std::uint8_t, 4>& taktbits,
                    const std::array<int, 4>& richtungen, std::uint64_t zeit);
  void phase(Kanal k, int neu, int phasen);
  void smc_uebernehmen();

  const Einstellungen& einst_;
  Uhr& uhr_;
  std::uint8_t daten_ = 0;
  std::uint8_t steuer_ = 0;
  std::array<std::uint64_t, 4> anstieg_{};     // time of each channel's rising step edge
  std::array<int, 4> letzte_richtung_{};       // direction of that step, to take it back
  // Phases of the motors, H-bridge (in the sequence of the output type) and SMC: at rest in
  // phase 0, where the program's phase counters start.
  std::array<int, 3> phase_{};
  std::array<int, 3> smc_phase_{};
};

}  // namespace nczam
