// Rules of the scaling dialog "Skalieren": percentages, the coupling of X/Y and Z, old and new size.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/Kern.h"

namespace nczam {

// The dialog's controls that Enter moves between.
enum class Skalierfeld { Text1, Text2, Text3, OK };

class Skalieren_Modell {
 public:
  // Reads the drawing's largest X, Y and Z for "alte Größe"; "OK" only with point rows.
  explicit Skalieren_Modell(const Punkttabelle& t);

  // Percentages X, Y, Z (Text1, Text2, Text3).
  std::array<std::string, 3> Prozent{"100", "100", "100"};
  // "X  und Y skalieren" (Check1): Text2 follows Text1. "Z skalieren" (Check2): Text3 follows Text1.
  bool XY_gekoppelt = true;
  bool Z_gekoppelt = false;
  // "alte Größe" (Label1..3) and "neue Größe" (Label8..10), in mm.
  std::array<std::string, 3> Alt;
  std::array<std::string, 3> Neu;
  bool OK_frei = false;

  // Whether a percentage field takes input: Text1 always, Text2 and Text3 when not coupled.
  bool Feld_frei(int feld) const;
  // A percentage field changed: coupled fields follow Text1; the new sizes of every changed
  // field that is not empty are shown again.
  void Text_Geaendert(int feld, const std::string& text);
  // A field left empty becomes "100".
  void Feld_Verlassen(int feld);
  // Check1 set or cleared. Clearing is refused on a drawing with arcs (the message is shown and
  // the box stays checked); the result is the box's state afterwards.
  bool XY_Koppeln(bool an, Kern& k);
  // Check2 set or cleared; setting it makes Text3 follow Text1 again.
  void Z_Koppeln(bool an);
  // Where Enter in a field goes.
  Skalierfeld Nach_Enter(Skalierfeld von) const;
  // The percentage of a field as "OK" reads it (Zahlwert: a decimal comma ends the number).
  double Prozentwert(int feld) const;
  // Before "OK" scales: the message for the first field (fehlerfeld 0 to 2) that is no German
  // number or whose percentage is not above 0; no value when all three may be used. An empty
  // field counts as "100".
  std::optional<std::string> Fehler(int& fehlerfeld) const;

 private:
  void neu_zeigen(int feld);

  std::array<double, 3> alt_mm_{};
};

}  // namespace nczam
