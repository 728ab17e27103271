// A serial device of the system (a COM port, a USB adapter, a pseudo-terminal) reached directly
// through the terminal interface, without a window system: the command-line program's port.
#include "ncpilot/Tty_Schnittstelle.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace nczam {

namespace {

// Only these rates are mapped; any other gives B0, which Oeffnen turns into a refused setting.
speed_t geschwindigkeit(long baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
  }
}

// Turns an errno from open into the German message handed back to the caller.
std::string oeffnungsfehler(int nummer) {
  switch (nummer) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return "Das Gerät gibt es nicht.";
    case EACCES:
    case EPERM: return "Keine Berechtigung für das Gerät.";
    case EBUSY: return "Das Gerät ist schon geöffnet.";
    default: return "Das Gerät lässt sich nicht öffnen (Systemfehler " + std::to_string(nummer) + ").";
  }
}

}  // namespace

Tty_Schnittstelle::~Tty_Schnittstelle() { Schliessen(); }

bool Tty_Schnittstelle::Oeffnen(const Leitungseinstellung& e, std::string& fehler) {
  // Closing first drops a previous descriptor and any bytes still buffered from it.
  Schliessen();
  // Non-blocking, so reads and writes return at once; all waiting goes through poll.
  const int fd = ::open(geraet_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fehler = oeffnungsfehler(errno);
    return false;
  }
  termios t{};
  const speed_t baud = geschwindigkeit(e.Baudrate);
  // tcgetattr failing means the device is not a terminal; an unmapped rate is refused before any
  // setting is applied.
  if (::tcgetattr(fd, &t) != 0 || baud == B0) {
    fehler = baud == B0 ? "Das Gerät kann diese Einstellung nicht." : "Das Gerät ist keine serielle Schnittstelle.";
    ::close(fd);
    return false;
  }
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, baud);
  ::cfsetospeed(&t, baud);
  // Clears size, parity, stop-bit and flow-control bits so only the requested ones are set; CLOCAL
  // ignores the modem lines and CREAD enables the receiver.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  switch (e.Datenbits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    // Any data-bit count other than 5, 6 or 7 gets 8.
    default: t.c_cflag |= CS8; break;
  }
  // Parity M and S set no parity bits here, so those lines run without parity.
  if (e.Paritaet == 'E') t.c_cflag |= PARENB;
  if (e.Paritaet == 'O') t.c_cflag |= PARENB | PARODD;
  if (e.Stoppbits == 2) t.c_cflag |= CSTOPB;
  if (e.Handshaking == Handshake::RTS_CTS) t.c_cflag |= CRTSCTS;
  // With no minimum and no timer, read returns at once with what is there, or 0 when nothing is.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    fehler = "Das Gerät kann diese Einstellung nicht.";
    ::close(fd);
    return false;
  }
  ::tcflush(fd, TCIOFLUSH);
  fd_ = fd;
  nullen_verwerfen_ = e.Nullen_Verwerfen;
  eingang_.clear();
  return true;
}

void Tty_Schnittstelle::Schliessen() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  eingang_.clear();
}

void Tty_Schnittstelle::verloren() {
  Schliessen();
  // Closes before reporting, so the event handler already sees a closed port.
  Ereignis_Melden(Portereignis::Fehler, "Das Gerät ist nicht mehr erreichbar (abgezogen?).");
}

void Tty_Schnittstelle::Schreiben(std::string_view bytes) {
  // One deadline for the whole write, not per piece: partial writes continue, and EAGAIN or a
  // write of 0 waits up to 10 ms in poll until the second has passed, at which point the port
  // counts as lost.
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (fd_ >= 0 && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    // Any error other than a full buffer or an interruption closes the port at once.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      verloren();
      return;
    }
    if (std::chrono::steady_clock::now() >= frist) {
      verloren();
      return;
    }
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, 10);
  }
}

bool Tty_Schnittstelle::abholen() {
  if (fd_ < 0) return false;
  char puffer[4096];
  while (true) {
    // Reads until the system has nothing more; null bytes are dropped only when the settings ask
    // for it.
    const ssize_t n = ::read(fd_, puffer, sizeof puffer);
    if (n > 0) {
      for (ssize_t i = 0; i < n; ++i)
        if (puffer[i] != '\0' || !nullen_verwerfen_) eingang_.push_back(puffer[i]);
      continue;
    }
    // A terminal without waiting bytes answers 0 (no minimum, no timer) or EAGAIN.
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return true;
    if (errno == EINTR) continue;
    // An error such as EIO: the far end is gone.
    return false;
  }
}

long Tty_Schnittstelle::Wartend() {
  // When the device is gone, the bytes read before the loss are kept: verloren clears eingang_
  // through Schliessen, so they are moved aside and put back for the caller to read.
  if (fd_ >= 0 && !abholen()) {
    const auto rest = static_cast<long>(eingang_.size());
    std::string behalten = std::move(eingang_);
    verloren();
    eingang_ = std::move(behalten);
    return rest;
  }
  return static_cast<long>(eingang_.size());
}

std::string Tty_Schnittstelle::Lesen(long hoechstens) {
  Wartend();
  return Vorne_Entnehmen(eingang_, hoechstens);
}

void Tty_Schnittstelle::Eingang_Leeren() {
  // Drops the system's input, fetches whatever arrived in between, then empties the port's own
  // buffer.
  if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
  Wartend();
  eingang_.clear();
}

bool Tty_Schnittstelle::Warten_auf_Daten(int ms) {
  if (fd_ < 0) return false;
  // Only bytes added during this call count as new; bytes already buffered and not yet read do not
  // trigger an event.
  const size_t vorher = eingang_.size();
  Wartend();
  if (fd_ >= 0 && eingang_.size() == vorher && ms > 0) {
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, ms);
    if (r > 0) Wartend();
    // A hangup or error flag from poll with no new bytes closes the port and reports it; with new
    // bytes they are delivered first.
    if (fd_ >= 0 && r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && eingang_.size() == vorher) verloren();
  }
  // The receive handler runs only when this call added bytes, also when the port was lost after
  // reading them.
  if (eingang_.size() > vorher) {
    Empfang_Melden();
    return true;
  }
  return false;
}

}  // namespace nczam
