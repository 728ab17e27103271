// The simulated machine: decodes what each interface type writes into axis positions, drives the switch inputs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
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

// What the simulated machine can be made to do while it runs: a STOP request or a lost link
// (passed to Bei_Ereignis), the emergency stop or one axis's limit switch pressed.
enum class Simulationsereignis { Stopp, Not_Aus, Endschalter_X, Endschalter_Y, Endschalter_Z, Verbindung_weg };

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
  // An axis switch held pressed by hand (the panel, a planned event), wherever the axis is.
  std::array<bool, 3> Endschalter_Gedrueckt{};
  bool Endschalter_in_Kette = false;
  // Step pulses (high time) shorter than this are not taken by the drivers: lost steps.
  double Mindestpuls_ms = 0;
  // Whether each step is recorded with its time.
  bool Aufzeichnen = true;

  // After `schritt` step pulses in all (every axis counted, since the machine was made) the event
  // happens: the emergency stop or that axis's limit switch is pressed and stays pressed until
  // Schalter_Loslassen(); Stopp and Verbindung_weg call Bei_Ereignis. Several events may be
  // planned; each happens once.
  void Ereignis_Planen(Simulationsereignis art, long schritt);
  void Schalter_Loslassen();
  std::function<void(Simulationsereignis)> Bei_Ereignis;
  // Step pulses of X, Y and Z so far.
  long Schrittpulse() const { return pulse_; }

  // The spindle and coolant outputs as the machine sees them: the step/direction interface
  // has them on control bits 0 and 1 (through the negation options); the other interfaces
  // carry motor phases there and have none, so these read off.
  bool Spindel_An() const;
  bool Wasser_An() const;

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
  void ereignisse_pruefen();
  bool steuerausgang(std::size_t signal) const;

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
  long pulse_ = 0;
  struct geplant {
    Simulationsereignis Art;
    long Schritt;
  };
  std::vector<geplant> geplant_;
};

}  // namespace nczam
