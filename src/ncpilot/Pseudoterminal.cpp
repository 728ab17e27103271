// A pseudo-terminal pair with a simulated controller on its far end: the real serial code opens
// the slave device, the controller answers each line on the master side from its own thread.
#include "ncpilot/Pseudoterminal.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace nczam {

Simulierte_Gegenstelle::Simulierte_Gegenstelle() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    fehler_ = std::string("Pseudoterminal: ") + std::strerror(errno);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    return;
  }
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) {
    fehler_ = std::string("Pseudoterminal: ") + std::strerror(errno);
    ::close(master_);
    master_ = -1;
    return;
  }
  geraet_ = name;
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
  size_t geschrieben = 0;
  while (geschrieben < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + geschrieben, bytes.size() - geschrieben);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    geschrieben += static_cast<size_t>(n);
  }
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
