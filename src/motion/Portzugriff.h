// Byte-wide access to the printer port's data, status and control registers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nczam {

class Portzugriff {
 public:
  virtual ~Portzugriff() = default;
  // Writes the byte to the register at adresse (data: Portbasis, control: Portbasis + 2).
  virtual void PortOut(std::uint16_t adresse, std::uint8_t wert) = 0;
  // Reads the register at adresse (status: Portbasis + 1).
  virtual std::uint8_t PortIn(std::uint16_t adresse) = 0;
  // What the port is, for the user ("simulierte Maschine", "/dev/parport0", ...).
  virtual std::string Bezeichnung() const = 0;
};

// Register offsets from Portbasis.
inline constexpr std::uint16_t Register_Daten = 0;
inline constexpr std::uint16_t Register_Status = 1;
inline constexpr std::uint16_t Register_Steuer = 2;

// The port chosen on the command line or in NCZAM_PORT.
struct Portangabe {
  enum class Art { Simuliert, Ppdev, Direkt } Typ = Art::Simuliert;
  std::string Geraet;  // the ppdev device file
};

// "sim", "ppdev:/dev/parportN" (plain "ppdev" means /dev/parport0) or "io"; no value for
// anything else.
std::optional<Portangabe> Portangabe_Lesen(const std::string& text);

// Linux ppdev on a device file: claims the port, data and control written, status read through
// the driver. The register is the address minus basis (which is read at every call).
class Ppdev_Port : public Portzugriff {
 public:
  // Opens and claims the port; on failure throws nothing and leaves Fehler() non-empty.
  Ppdev_Port(const std::string& geraet, const long& basis);
  ~Ppdev_Port() override;
  Ppdev_Port(const Ppdev_Port&) = delete;
  Ppdev_Port& operator=(const Ppdev_Port&) = delete;

  const std::string& Fehler() const { return fehler_; }
  void PortOut(std::uint16_t adresse, std::uint8_t wert) override;
  std::uint8_t PortIn(std::uint16_t adresse) override;
  std::string Bezeichnung() const override { return geraet_; }

 private:
  std::string geraet_;
  const long& basis_;
  int fd_ = -1;
  std::string fehler_;
};

// Direct port I/O at Portbasis with ioperm (root, x86 only). The permission is taken for the
// basis at opening; an address outside the three registers is ignored.
class Direkter_Port : public Portzugriff {
 public:
  explicit Direkter_Port(long basis);
  ~Direkter_Port() override;
  Direkter_Port(const Direkter_Port&) = delete;
  Direkter_Port& operator=(const Direkter_Port&) = delete;

  const std::string& Fehler() const { return fehler_; }
  void PortOut(std::uint16_t adresse, std::uint8_t wert) override;
  std::uint8_t PortIn(std::uint16_t adresse) override;
  std::string Bezeichnung() const override;

 private:
  unsigned long basis_;
  bool offen_ = false;
  std::string fehler_;
};

}  // namespace nczam
