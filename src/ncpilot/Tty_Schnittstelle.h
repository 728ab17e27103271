// A serial device of the system (a COM port, a USB adapter, a pseudo-terminal) reached directly
// through the terminal interface, without a window system: the command-line program's port.
#pragma once

#include <string>

#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

class Tty_Schnittstelle : public Serielle_Schnittstelle {
 public:
  explicit Tty_Schnittstelle(std::string geraet) : geraet_(std::move(geraet)) {}
  ~Tty_Schnittstelle() override;
  Tty_Schnittstelle(const Tty_Schnittstelle&) = delete;
  Tty_Schnittstelle& operator=(const Tty_Schnittstelle&) = delete;

  bool Oeffnen(const Leitungseinstellung& einstellung, std::string& fehler) override;
  void Schliessen() override;
  bool Offen() const override { return fd_ >= 0; }
  // Writes everything, waiting while the device's output buffer is full (at most one second;
  // a line that takes nothing for that long counts as gone: the port closes with an event).
  void Schreiben(std::string_view bytes) override;
  // What the device has received, taken from the system at every call.
  long Wartend() override;
  std::string Lesen(long hoechstens = 0) override;
  void Eingang_Leeren() override;
  // A device that hangs up (the far end of a pseudo-terminal closed, an adapter pulled) closes
  // the port and reports the error event "Das Gerät ist nicht mehr erreichbar (abgezogen?)."
  bool Warten_auf_Daten(int ms) override;
  std::string Geraet() const override { return geraet_; }

 private:
  // Reads what is waiting in the system into eingang_; false when the device is gone.
  bool abholen();
  void verloren();

  std::string geraet_;
  int fd_ = -1;
  bool nullen_verwerfen_ = false;
  std::string eingang_;
};

}  // namespace nczam
