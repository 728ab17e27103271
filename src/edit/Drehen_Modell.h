// Rules of the rotation dialog "Drehen Opjeckt": the angle field.
#pragma once

#include <optional>
#include <string>

#include "core/Punkttabelle.h"

namespace nczam {

class Drehen_Modell {
 public:
  // "OK" only with point rows.
  explicit Drehen_Modell(const Punkttabelle& t) : OK_frei(t.Zeilenanzahl() >= 3) {}

  // "Objekt um X ° drehen", degrees counter-clockwise.
  std::string Winkel = "0";
  bool OK_frei = false;

  // A field left empty becomes "0".
  void Feld_Verlassen() {
    if (Winkel.empty()) Winkel = "0";
  }
  // The angle as "OK" reads it (German number; a text that is no number counts as 0).
  double Winkelwert() const;
  // Before "OK" turns: the message when the field is no German number (an empty field counts
  // as "0"); no value when the angle may be used.
  std::optional<std::string> Fehler() const;
};

}  // namespace nczam
