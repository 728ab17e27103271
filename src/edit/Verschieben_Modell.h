// Rules of the move dialog "Objekt verschieben": its two fields and the offsets they give.
#pragma once

#include <optional>
#include <string>

namespace nczam {

// The offsets in µm, whole micrometres.
struct Versatz {
  double X = 0;
  double Y = 0;
};

class Verschieben_Modell {
 public:
  // "verschieben in X :" and "verschieben in Y :", in mm.
  std::string X = "0";
  std::string Y = "0";

  // The offsets of the fields: an empty field counts as 0; each value × 1000 goes through its
  // number text and is read back up to the decimal comma, so a fraction of a µm is dropped. No
  // value when a field holds no number; fehlerfeld then names it (0: X, 1: Y).
  std::optional<Versatz> Versatz_Lesen(int& fehlerfeld) const;
};

// The message for a field that holds no number.
std::string Verschieben_Fehlertext(const std::string& feldtext);

// The editing dialogs' message for a field that holds no number: the text, then what to enter
// ("den Weg in mm") and two examples ("-5 oder 2,5").
std::string Keine_Zahl_Text(const std::string& feldtext, const std::string& eingabe, const std::string& beispiele);

}  // namespace nczam
