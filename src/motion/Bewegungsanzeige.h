// What the motion layer shows: switch lamps and their timer, read-outs of the other windows, task bar, port.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace nczam {

// The read-outs beyond the main window's position fields, formatted.
struct Positionstexte {
  std::array<std::string, 3> Ist;        // IstPosition X, Y, Z
  std::array<std::string, 3> Ref;        // RefPosition X, Y, Z
  std::array<std::string, 3> Nullpunkt;  // Nullpunkt_mm X, Y, Z ("L54 R1=" .. "L54 R3=")
};

// Every call does nothing here: a window overrides what it shows, a test what it records.
class Bewegungsanzeige {
 public:
  virtual ~Bewegungsanzeige() = default;

  // Lamp 0..4 (X, Y, Z, W, NOT AUS): red when set, else green.
  virtual void Lampe_Setzen(std::size_t, bool) {}
  // The main window's one-shot lamp timer; when it runs out the window calls Lampen_Aktualisieren.
  virtual void Lampentimer_Starten(int) {}
  virtual void Lampentimer_Stoppen() {}
  // The read-outs of the manual and reference windows.
  virtual void Positionen_Zeigen(const Positionstexte&) {}
  // Hides the desktop's task bar while the machine runs, where the desktop has one.
  virtual void Taskleiste_Verbergen() {}
  // Which port the machine is driven through.
  virtual void Port_Zeigen(const std::string&) {}
};

}  // namespace nczam
