// Rules of the move dialog "Objekt verschieben": its two fields and the offsets they give.
#include "edit/Verschieben_Modell.h"

#include "core/Zahlentext.h"

namespace nczam {

namespace {

std::optional<double> mikrometer(const std::string& feld) {
  const std::optional<double> mm = Zahl_Lesen(feld.empty() ? std::string("0") : feld);
  if (!mm) return std::nullopt;
  // The text has "," as decimal separator, which ends the number for Zahlwert.
  return Zahlwert(Zahl_als_Text(*mm * 1000));
}

}  // namespace

std::optional<Versatz> Verschieben_Modell::Versatz_Lesen(int& fehlerfeld) const {
  const std::optional<double> dx = mikrometer(X);
  if (!dx) {
    fehlerfeld = 0;
    return std::nullopt;
  }
  const std::optional<double> dy = mikrometer(Y);
  if (!dy) {
    fehlerfeld = 1;
    return std::nullopt;
  }
  return Versatz{*dx, *dy};
}

std::string Keine_Zahl_Text(const std::string& feldtext, const std::string& eingabe, const std::string& beispiele) {
  return "\"" + feldtext + "\" ist keine Zahl. Bitte " + eingabe + " eingeben, zum Beispiel " + beispiele + ".";
}

std::string Verschieben_Fehlertext(const std::string& feldtext) {
  return Keine_Zahl_Text(feldtext, "den Weg in mm", "-5 oder 2,5");
}

}  // namespace nczam
