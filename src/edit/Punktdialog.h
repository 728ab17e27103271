// The point dialog "Punkt verschieben" without its window: field filling, empty fields, and moving the current point.
#pragma once

#include <optional>
#include <string>

#include "core/Kern.h"

namespace nczam {

// The three fields and the labels that show the point's absolute place.
struct Punktfelder {
  std::string X, Y, Z;
  std::string Label_X, Label_Y, Label_Z;
};

// True when the dialog may open: the current row is a point row.
bool Punktdialog_Moeglich(const Kern& k);

// The fields for the mode ("Relativ": zeros; "Absolut": the current point in machine
// coordinates, Z as the point's depth), the labels always absolute. Stores the mode in
// Punktmodus_Relativ.
Punktfelder Punktfelder_Fuellen(Kern& k, bool relativ);

// The text of a field that was left empty: "0" in "Relativ", the absolute value in "Absolut".
std::string Leeres_Punktfeld(const Kern& k, bool relativ, int spalte);

// "OK": the current row's XPos, YPos, ZPos moved by the fields ("Relativ") or set to them
// ("Absolut"), each floored to whole µm. Empty fields follow Leeres_Punktfeld. No value when
// the point moved; otherwise the German text that says which field is no number (nothing
// changes then).
std::optional<std::string> Punkt_Uebernehmen(Kern& k, bool relativ, const std::string& x, const std::string& y,
                                             const std::string& z);

}  // namespace nczam
