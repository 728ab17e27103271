// Byte-wide access to the printer port's data, status and control registers.
#include "motion/Portzugriff.h"
#include "motion/Systemfehler.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#if defined(__linux__)
#include <linux/parport.h>
#include <linux/ppdev.h>
#endif
#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
// NCZAM_PORT_IO is defined only for Linux on x86, where sys/io.h provides ioperm, inb and outb; on
// other targets Direkter_Port only records an error text.
#define NCZAM_PORT_IO 1
#endif

namespace nczam {

namespace {

std::string fehlertext(int nummer) { return Systemfehler_Text(nummer); }

}  // namespace

std::optional<Portangabe> Portangabe_Lesen(const std::string& text) {
  if (text == "sim") return Portangabe{};
  if (text == "io") return Portangabe{Portangabe::Art::Direkt, {}};
  if (text == "ppdev") return Portangabe{Portangabe::Art::Ppdev, "/dev/parport0"};
  // A "ppdev:" prefix needs a non-empty device after it: "ppdev:/dev/parport1" gives the device
  // "/dev/parport1", while a bare "ppdev:" gives no value.
  if (text.rfind("ppdev:", 0) == 0 && text.size() > 6) return Portangabe{Portangabe::Art::Ppdev, text.substr(6)};
  return std::nullopt;
}

Ppdev_Port::Ppdev_Port(const std::string& geraet, const long& basis) : geraet_(geraet), basis_(basis) {
#if defined(__linux__)
  fd_ = ::open(geraet.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) {
    fehler_ = fehlertext(errno);
    return;
  }
  // The port must be claimed before the data and control ioctls can be used; if the claim fails,
  // the descriptor is closed and reset to -1, so the destructor never releases a port that was not
  // claimed.
  if (::ioctl(fd_, PPCLAIM) != 0) {
    fehler_ = "der Port lässt sich nicht belegen (" + fehlertext(errno) + ")";
    ::close(fd_);
    fd_ = -1;
  }
#else
  fehler_ = "ppdev gibt es nur unter Linux";
#endif
}

Ppdev_Port::~Ppdev_Port() {
#if defined(__linux__)
  if (fd_ >= 0) {
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
  }
#endif
}

void Ppdev_Port::PortOut(std::uint16_t adresse, std::uint8_t wert) {
#if defined(__linux__)
  // A port that failed to open ignores writes, and PortIn then returns 0.
  if (fd_ < 0) return;
  unsigned char b = wert;
  // The register is the address minus the current basis: basis 0x378 and address 0x37A give 2, the
  // control register. An address with no matching register, including status, writes nothing.
  const long reg = static_cast<long>(adresse) - basis_;
  if (reg == Register_Daten)
    ::ioctl(fd_, PPWDATA, &b);
  else if (reg == Register_Steuer)
    ::ioctl(fd_, PPWCONTROL, &b);
#else
  (void)adresse;
  (void)wert;
#endif
}

std::uint8_t Ppdev_Port::PortIn(std::uint16_t adresse) {
  // Starts at 0, so an address outside the three registers reads as 0.
  unsigned char b = 0;
#if defined(__linux__)
  if (fd_ < 0) return 0;
  const long reg = static_cast<long>(adresse) - basis_;
  if (reg == Register_Status)
    ::ioctl(fd_, PPRSTATUS, &b);
  else if (reg == Register_Steuer)
    ::ioctl(fd_, PPRCONTROL, &b);
  else if (reg == Register_Daten)
    ::ioctl(fd_, PPRDATA, &b);
#else
  (void)adresse;
#endif
  return b;
}

Direkter_Port::Direkter_Port(long basis) : basis_(static_cast<unsigned long>(basis)) {
#if defined(NCZAM_PORT_IO)
  // The three registers basis, basis + 1 and basis + 2 must all fit below 0x10000, so 0xFFFD is
  // the highest accepted basis.
  if (basis <= 0 || basis > 0xFFFF - 2) {
    fehler_ = "die Portadresse " + std::to_string(basis) + " ist ungültig";
    return;
  }
  if (::ioperm(basis_, 3, 1) != 0) {
    fehler_ = "kein Zugriff auf die Portadressen (" + fehlertext(errno) + "; nur für root)";
    return;
  }
  offen_ = true;
#else
  fehler_ = "direkter Portzugriff geht nur auf x86-Rechnern unter Linux";
#endif
}

Direkter_Port::~Direkter_Port() {
#if defined(NCZAM_PORT_IO)
  // Permission is given back only when ioperm granted it at opening.
  if (offen_) ::ioperm(basis_, 3, 0);
#endif
}

void Direkter_Port::PortOut(std::uint16_t adresse, std::uint8_t wert) {
#if defined(NCZAM_PORT_IO)
  if (offen_ && adresse >= basis_ && adresse <= basis_ + 2) outb(wert, adresse);
#else
  (void)adresse;
  (void)wert;
#endif
}

std::uint8_t Direkter_Port::PortIn(std::uint16_t adresse) {
#if defined(NCZAM_PORT_IO)
  if (offen_ && adresse >= basis_ && adresse <= basis_ + 2) return inb(adresse);
#else
  (void)adresse;
#endif
  return 0;
}

std::string Direkter_Port::Bezeichnung() const { return "Portadresse " + std::to_string(basis_); }

}  // namespace nczam
