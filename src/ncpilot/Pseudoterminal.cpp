// A pseudo-terminal pair with a simulated controller on its far end: the real serial code opens
// the slave device, the controller answers each line on the master side from its own thread.
#include "ncpilot/Pseudoterminal.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace nczam {

Pseudoterminalpaar Pseudoterminal_Oeffnen() {
  Pseudoterminalpaar paar;
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    paar.Fehler = std::string("Pseudoterminal: ") + std::strerror(errno);
    if (master >= 0) ::close(master);
    return paar;
  }
  char name[128];
  if (::ptsname_r(master, name, sizeof name) != 0) {
    paar.Fehler = std::string("Pseudoterminal: ") + std::strerror(errno);
    ::close(master);
    return paar;
  }
  // The slave starts raw, so that nothing is echoed by the line discipline before the port
  // under test sets its own modes.
  const int slave = ::open(name, O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    termios t{};
    if (::tcgetattr(slave, &t) == 0) {
      ::cfmakeraw(&t);
      ::tcsetattr(slave, TCSANOW, &t);
    }
    ::close(slave);
  }
  paar.Master = master;
  paar.Geraet = name;
  return paar;
}

bool Pseudoterminal_Schreiben(int fd, std::string_view bytes) {
  size_t geschrieben = 0;
  while (geschrieben < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    geschrieben += static_cast<size_t>(n);
  }
  return true;
}

Simulierte_Gegenstelle::Simulierte_Gegenstelle() {
  Pseudoterminalpaar paar = Pseudoterminal_Oeffnen();
  master_ = paar.Master;
  geraet_ = std::move(paar.Geraet);
  fehler_ = std::move(paar.Fehler);
}

Simulierte_Gegenstelle::~Simulierte_Gegenstelle() {
  Anhalten();
  if (master_ >= 0) ::close(master_);
}

void Simulierte_Gegenstelle::Starten(Antwortregel regel) {
  if (master_ < 0 || laeuft_) return;
  regel_ = regel ? std::move(regel) : [](const std::string& z) { return z + "\r\n"; };
  laeuft_ = true;
  faden_ = std::thread([this] { lauf(); });
}

void Simulierte_Gegenstelle::Anhalten() {
  laeuft_ = false;
  if (faden_.joinable()) faden_.join();
}

void Simulierte_Gegenstelle::Senden(const std::string& bytes) { schreiben(bytes); }

std::vector<std::string> Simulierte_Gegenstelle::Zeilen() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zeilen_;
}

void Simulierte_Gegenstelle::schreiben(const std::string& bytes) {
  std::lock_guard<std::mutex> l(schreibsperre_);
  Pseudoterminal_Schreiben(master_, bytes);
}

void Simulierte_Gegenstelle::lauf() {
  std::string zeile;
  char puffer[4096];
  while (laeuft_) {
    pollfd p{master_, POLLIN, 0};
    const int bereit = ::poll(&p, 1, 20);
    if (bereit <= 0) continue;
    const ssize_t n = ::read(master_, puffer, sizeof puffer);
    if (n <= 0) {
      // EIO while no one holds the slave open: wait for the port under test.
      ::usleep(2000);
      continue;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (puffer[i] != '\r') {
        zeile.push_back(puffer[i]);
        continue;
      }
      {
        std::lock_guard<std::mutex> l(sperre_);
        zeilen_.push_back(zeile);
      }
      ++zeilenzahl_;
      const std::string antwort = regel_(zeile);
      if (!antwort.empty()) schreiben(antwort);
      zeile.clear();
    }
  }
}

}  // namespace nczam
