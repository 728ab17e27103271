// The machine position record: position counters, directions, zero points and the G55..G59 offsets.
#pragma once

#include <array>
#include <cstddef>

namespace nczam {

enum Achse : std::size_t { X = 0, Y = 1, Z = 2 };

// Where a milling run stopped, kept so that "Fortsetzen" can resume it (also after a restart
// of the program): the object, its pass (1 = first) and the table row the object starts at.
struct Stopppunkt {
  bool Gueltig = false;
  long Objekt = 0;
  long Durchgang = 0;
  long Zeile = 0;
};

struct Positionen {
  std::array<double, 3> IstPosition{};     // steps from the material zero, whole-numbered
  std::array<long, 3> RefPosition{};       // steps from the reference zero
  std::array<int, 3> Richtung{1, 1, 1};    // direction of the next move, +1 or -1
  std::array<int, 3> LetzteRichtung{};     // direction of the last move, +1, -1 or 0
  // Backlash take-up steps the motors made since the material zero of the last run was set (they
  // are not counted in IstPosition): the motors stand at IstPosition + Spielversatz.
  std::array<long, 3> Spielversatz{};
  // Axes whose reference position a reference run has set (RefPosition is then true to the
  // machine; before that it only counts from wherever the program began).
  std::array<bool, 3> Referenziert{};
  std::array<double, 3> Nullpunkt_mm{};    // material zero (G54) as a reference position, mm
  bool Ausgabe_Aktiv = true;               // false: moves are only computed (dry run)
  // Zero-point offsets G55 to G59, X, Y, Z in µm.
  std::array<std::array<double, 3>, 5> G5n_Nullpunkt{};
  // Position tracked by the G-code writer, mm.
  std::array<double, 3> GCode_Position{};
  // The stop point of the last stopped milling run (none after a run that ended normally).
  Stopppunkt Stopp{};
};

}  // namespace nczam
