// A serial port in memory for tests: records what is written, answers through a scripted far end.
#include "ncpilot/Speicher_Schnittstelle.h"

#include <chrono>
#include <thread>

namespace nczam {

bool Speicher_Schnittstelle::Oeffnen(const Leitungseinstellung& einstellung, std::string& fehler) {
  ++Oeffnungen;
  Einstellung = einstellung;
  if (!Oeffnungsfehler.empty()) {
    fehler = Oeffnungsfehler;
    offen_ = false;
    return false;
  }
  offen_ = true;
  return true;
}

void Speicher_Schnittstelle::Schreiben(std::string_view bytes) {
  if (!offen_) return;
  const std::string stueck(bytes);
  Gesendet += stueck;
  if (Gegenstelle) Ankunft(Gegenstelle(stueck));
}

std::string Speicher_Schnittstelle::Lesen(long hoechstens) {
  return Vorne_Entnehmen(eingang_, hoechstens);
}

void Speicher_Schnittstelle::Ankunft(const std::string& bytes) {
  if (bytes.empty()) return;
  eingang_ += bytes;
  neu_ = true;
}

bool Speicher_Schnittstelle::Warten_auf_Daten(int ms) {
  if (!neu_) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  }
  neu_ = false;
  Empfang_Melden();
  return true;
}

}  // namespace nczam
