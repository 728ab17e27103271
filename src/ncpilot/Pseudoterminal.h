// A pseudo-terminal pair with a simulated controller on its far end: the real serial code opens
// the slave device, the controller answers each line on the master side from its own thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nczam {

// A freshly opened pseudo-terminal pair: the master's descriptor and the slave's device, which
// starts raw. Master is -1 and Fehler says why when it could not be opened.
struct Pseudoterminalpaar {
  int Master = -1;
  std::string Geraet, Fehler;
};
Pseudoterminalpaar Pseudoterminal_Oeffnen();

// Writes all bytes to the descriptor, piece by piece as it takes them; false when it fails.
bool Pseudoterminal_Schreiben(int fd, std::string_view bytes);

class Simulierte_Gegenstelle {
 public:
  // The answer to one line (without its carriage return); the default echoes it with CR LF.
  // An empty answer is silence. Set before Starten; it runs on the controller's thread.
  using Antwortregel = std::function<std::string(const std::string& zeile)>;

  // Opens the pair. Geraet() is empty and Fehler() says why when it failed.
  Simulierte_Gegenstelle();
  ~Simulierte_Gegenstelle();
  Simulierte_Gegenstelle(const Simulierte_Gegenstelle&) = delete;
  Simulierte_Gegenstelle& operator=(const Simulierte_Gegenstelle&) = delete;

  const std::string& Geraet() const { return geraet_; }
  const std::string& Fehler() const { return fehler_; }

  void Starten(Antwortregel regel = {});
  void Anhalten();
  // Bytes the controller sends of its own accord.
  void Senden(const std::string& bytes);
  // The lines received so far.
  std::vector<std::string> Zeilen() const;
  long Zeilenzahl() const { return zeilenzahl_.load(); }

 private:
  void lauf();
  void schreiben(const std::string& bytes);

  int master_ = -1;
  std::string geraet_, fehler_;
  Antwortregel regel_;
  std::thread faden_;
  std::atomic<bool> laeuft_{false};
  std::atomic<long> zeilenzahl_{0};
  mutable std::mutex sperre_;
  std::vector<std::string> zeilen_;
  std::mutex schreibsperre_;
};

}  // namespace nczam
