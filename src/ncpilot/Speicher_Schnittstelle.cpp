// A serial port in memory for tests: records what is written, answers through a scripted far end.
#include "ncpilot/Speicher_Schnittstelle.h"

#include <algorithm>
#include <thread>

namespace nczam {

bool Speicher_Schnittstelle::Oeffnen(const Leitungseinstellung& einstellung, std::string& fehler) {
  // Counts every attempt, failed ones too, and stores the settings before the failure check, so a
  // test sees what a failing open was asked for.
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
  // Writes to a closed port are dropped and never reach Gesendet.
  if (!offen_) return;
  const std::string stueck(bytes);
  Gesendet += stueck;
  if (!Gegenstelle) return;
  std::string antwort = Gegenstelle(stueck);
  if (antwort.empty()) return;
  // An answer goes straight into the input only when there is no delay and nothing is in flight;
  // otherwise it queues behind earlier answers, so with zero delay it still arrives after them.
  if (Verzoegerung.count() <= 0 && unterwegs_.empty())
    Ankunft(antwort);
  else
    unterwegs_.emplace_back(Jetzt() + Verzoegerung, std::move(antwort));
}

long Speicher_Schnittstelle::Wartend() {
  faellige_annehmen();
  return static_cast<long>(eingang_.size());
}

std::string Speicher_Schnittstelle::Lesen(long hoechstens) {
  faellige_annehmen();
  return Vorne_Entnehmen(eingang_, hoechstens);
}

void Speicher_Schnittstelle::Eingang_Leeren() {
  faellige_annehmen();
  eingang_.clear();
}

void Speicher_Schnittstelle::Ankunft(const std::string& bytes) {
  if (bytes.empty()) return;
  eingang_ += bytes;
  // neu_ marks bytes not yet delivered as a receive event; Warten_auf_Daten clears it.
  neu_ = true;
}

void Speicher_Schnittstelle::faellige_annehmen() {
  const auto jetzt = Jetzt();
  // Takes answers only from the front and stops at the first one not yet due.
  while (!unterwegs_.empty() && unterwegs_.front().first <= jetzt) {
    Ankunft(unterwegs_.front().second);
    unterwegs_.pop_front();
  }
}

bool Speicher_Schnittstelle::Warten_auf_Daten(int ms) {
  faellige_annehmen();
  if (!neu_ && ms > 0) {
    if (Simulierte_Zeit) {
      auto ziel = sim_zeit_ + std::chrono::milliseconds(ms);
      // Waiting 50 ms with an answer due in 20 ms moves the clock by 20 ms; std::max keeps the
      // clock from going back.
      if (!unterwegs_.empty()) ziel = std::min(ziel, unterwegs_.front().first);
      sim_zeit_ = std::max(sim_zeit_, ziel);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    faellige_annehmen();
  }
  if (!neu_) return false;
  // neu_ is cleared before the handler runs, so bytes that arrive during the handler count as new
  // for a later wait.
  neu_ = false;
  Empfang_Melden();
  return true;
}

std::chrono::steady_clock::time_point Speicher_Schnittstelle::Jetzt() const {
  return Simulierte_Zeit ? sim_zeit_ : std::chrono::steady_clock::now();
}

void Speicher_Schnittstelle::Schlafen(std::chrono::milliseconds dauer) {
  if (Simulierte_Zeit)
    sim_zeit_ += dauer;
  else
    std::this_thread::sleep_for(dauer);
}

}  // namespace nczam
