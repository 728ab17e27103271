// A serial port in memory for tests: records what is written, answers through a scripted far end.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

class Speicher_Schnittstelle : public Serielle_Schnittstelle {
 public:
  // Everything written, in order.
  std::string Gesendet;
  // The far end: called with each written piece, returns the bytes it answers (they arrive
  // after Verzoegerung, with the next wait or event round).
  std::function<std::string(const std::string&)> Gegenstelle;
  // How long the far end takes to answer.
  std::chrono::milliseconds Verzoegerung{0};
  // On the simulated clock every wait passes at once: a wait for data moves the clock on to
  // the next answer due (at most by the wait's time), a pause by its time. Off: the system's
  // clock, and a wait without data sleeps one millisecond.
  bool Simulierte_Zeit = false;
  // Settings of the last opening; opening fails with this text when it is not empty.
  Leitungseinstellung Einstellung;
  std::string Oeffnungsfehler;
  int Oeffnungen = 0;

  bool Oeffnen(const Leitungseinstellung& einstellung, std::string& fehler) override;
  void Schliessen() override { offen_ = false; }
  bool Offen() const override { return offen_; }
  void Schreiben(std::string_view bytes) override;
  long Wartend() override;
  std::string Lesen(long hoechstens = 0) override;
  void Eingang_Leeren() override;
  // Delivers the bytes that arrived since the last event; without any, lets the time pass (one
  // millisecond of the system's clock, or up to ms of the simulated one).
  bool Warten_auf_Daten(int ms) override;
  std::string Geraet() const override { return "speicher"; }
  std::chrono::steady_clock::time_point Jetzt() const override;
  void Schlafen(std::chrono::milliseconds dauer) override;

  // Bytes from the far end, outside of any write (a status message).
  void Ankunft(const std::string& bytes);
  // Delivers arrived bytes as a receive event: what letting window events run does.
  void Ereignisse() { Warten_auf_Daten(0); }
  // Moves the simulated clock on.
  void Vorstellen(std::chrono::milliseconds dauer) { sim_zeit_ += dauer; }

 private:
  // Answers whose time has come move into the input buffer.
  void faellige_annehmen();

  bool offen_ = false;
  std::string eingang_;
  bool neu_ = false;
  // Answers on their way: arrival time and bytes.
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> unterwegs_;
  // The simulated clock starts an hour after the clock's zero, so that "long ago" exists.
  std::chrono::steady_clock::time_point sim_zeit_ = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
};

}  // namespace nczam
