// The link log: every line sent and every answer received, with its time, the last few thousand kept.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "core/Fehler.h"

namespace nczam {

class Verbindungsprotokoll {
 public:
  enum class Richtung { Gesendet, Empfangen, Meldung };
  struct Eintrag {
    std::chrono::system_clock::time_point Zeit;
    Richtung Art;
    std::string Text;
  };

  explicit Verbindungsprotokoll(std::size_t hoechstens = 5000) : hoechstens_(hoechstens) {}

  void Eintragen(Richtung art, std::string text);
  const std::deque<Eintrag>& Eintraege() const { return eintraege_; }
  void Leeren() { eintraege_.clear(); }

  // One line per entry: "hh:mm:ss.mmm > text" (sent), "<" (received), "!" (a note of the link);
  // control characters shown as <CR>, <LF> or <xx>. Times in UTC.
  std::string Als_Text() const;
  bool Schreiben(const std::filesystem::path& datei, Fehlerzustand& fehler) const;

 private:
  std::size_t hoechstens_;
  std::deque<Eintrag> eintraege_;
};

}  // namespace nczam
