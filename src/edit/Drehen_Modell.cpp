// Rules of the rotation dialog "Drehen Opjeckt": the angle field.
#include "edit/Drehen_Modell.h"

#include <cmath>

#include "core/Zahlentext.h"
#include "edit/Verschieben_Modell.h"

namespace nczam {

double Drehen_Modell::Winkelwert() const { return Zahl_Lesen(Winkel).value_or(0.0); }

std::optional<std::string> Drehen_Modell::Fehler() const {
  if (Winkel.empty()) return std::nullopt;
  const std::optional<double> wert = Zahl_Lesen(Winkel);
  if (wert && std::isfinite(*wert)) return std::nullopt;
  return Keine_Zahl_Text(Winkel, "den Winkel in °", "90 oder -45");
}

}  // namespace nczam
