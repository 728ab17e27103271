// A serial port in memory for tests: records what is written, answers through a scripted far end.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

class Speicher_Schnittstelle : public Serielle_Schnittstelle {
 public:
  // Everything written, in order.
  std::string Gesendet;
  // The far end: called with each written piece, returns the bytes it answers at once (they
  // arrive with the next wait or event round).
  std::function<std::string(const std::string&)> Gegenstelle;
  // Settings of the last opening; opening fails with this text when it is not empty.
  Leitungseinstellung Einstellung;
  std::string Oeffnungsfehler;
  int Oeffnungen = 0;

  bool Oeffnen(const Leitungseinstellung& einstellung, std::string& fehler) override;
  void Schliessen() override { offen_ = false; }
  bool Offen() const override { return offen_; }
  void Schreiben(std::string_view bytes) override;
  long Wartend() override { return static_cast<long>(eingang_.size()); }
  std::string Lesen(long hoechstens = 0) override;
  void Eingang_Leeren() override { eingang_.clear(); }
  // Delivers the bytes that arrived since the last event; without any, sleeps one millisecond
  // (at most ms), as a real port would let the time pass.
  bool Warten_auf_Daten(int ms) override;
  std::string Geraet() const override { return "speicher"; }

  // Bytes from the far end, outside of any write (a status message).
  void Ankunft(const std::string& bytes);
  // Delivers arrived bytes as a receive event: what letting window events run does.
  void Ereignisse() { Warten_auf_Daten(0); }

 private:
  bool offen_ = false;
  std::string eingang_;
  bool neu_ = false;
};

}  // namespace nczam
