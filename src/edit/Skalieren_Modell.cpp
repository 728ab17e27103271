// Rules of the scaling dialog "Skalieren": percentages, the coupling of X/Y and Z, old and new size.
#include "edit/Skalieren_Modell.h"

#include <cmath>

#include "core/Zahlentext.h"
#include "edit/Verschieben_Modell.h"
#include "edit/Transformationen.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

// OK is enabled only for tables with at least three rows. The largest X, Y and Z values are in µm
// and are divided by 1000 into the mm shown under "alte Größe". For example, a largest X of 25000
// µm shows as 25.
Skalieren_Modell::Skalieren_Modell(const Punkttabelle& t) {
  OK_frei = t.Zeilenanzahl() >= 3;
  if (OK_frei) {
    Ausdehnungen a;
    Ausdehnung_X(t, a);
    Ausdehnung_Y(t, a);
    Ausdehnung_Z(t, a);
    alt_mm_ = {a.X.Groesste / 1000, a.Y.Groesste / 1000, a.Z.Groesste / 1000};
  }
  // Without point rows the extents keep their start values; the sizes show 0 instead.
  for (int i = 0; i < 3; ++i) {
    Alt[static_cast<std::size_t>(i)] = Zahl_als_Text(alt_mm_[static_cast<std::size_t>(i)]);
    // Prozent starts as "100", so at first each new size equals its old size.
    neu_zeigen(i);
  }
}

bool Skalieren_Modell::Feld_frei(int feld) const {
  if (feld == 1) return !XY_gekoppelt;
  if (feld == 2) return !Z_gekoppelt;
  return true;
}

void Skalieren_Modell::neu_zeigen(int feld) {
  const auto i = static_cast<std::size_t>(feld);
  // An empty field leaves its last new size on screen until the field gets text again or is left
  // (Feld_Verlassen fills in "100").
  if (Prozent[i].empty()) return;
  // A text that is no number counts as 0.
  const double prozent = Zahl_Lesen(Prozent[i]).value_or(0.0);
  // The new size is the old size times the percentage over 100. For example, 25 mm at 50 % shows
  // 12.5 mm.
  Neu[i] = Zahl_als_Text(alt_mm_[i] / 100 * prozent);
}

void Skalieren_Modell::Text_Geaendert(int feld, const std::string& text) {
  if (feld < 0 || feld > 2) return;
  Prozent[static_cast<std::size_t>(feld)] = text;
  neu_zeigen(feld);
  // Only a change in Text1 drives the coupled fields. Edits in Text2 or Text3 stay in that field.
  if (feld != 0) return;
  if (XY_gekoppelt) {
    Prozent[1] = text;
    neu_zeigen(1);
  }
  if (Z_gekoppelt) {
    Prozent[2] = text;
    neu_zeigen(2);
  }
}

void Skalieren_Modell::Feld_Verlassen(int feld) {
  if (feld < 0 || feld > 2 || !Prozent[static_cast<std::size_t>(feld)].empty()) return;
  Text_Geaendert(feld, "100");
}

bool Skalieren_Modell::XY_Koppeln(bool an, Kern& k) {
  // When arcs are present, uncoupling is refused and an is forced back to true. Text2 then takes
  // Text1's value below.
  if (!an && Boegen_vorhanden(k.Tabelle)) {
    k.Ob.Meldung("Daten können nur in X und Y Gleichzeitig Skaliert werden", "G02 und G03 werden verwendet in Datei",
                 Symbol::Information, Knoepfe::OK);
    an = true;
  }
  XY_gekoppelt = an;
  // Coupling copies Text1's current text into the coupled field at once, even if that text is
  // empty.
  if (an) Text_Geaendert(1, Prozent[0]);
  return XY_gekoppelt;
}

void Skalieren_Modell::Z_Koppeln(bool an) {
  Z_gekoppelt = an;
  if (an) Text_Geaendert(2, Prozent[0]);
}

// A coupled field is skipped. For example, with X/Y and Z both coupled, Enter in Text1 goes
// straight to OK.
Skalierfeld Skalieren_Modell::Nach_Enter(Skalierfeld von) const {
  switch (von) {
    case Skalierfeld::Text1:
      if (!XY_gekoppelt) return Skalierfeld::Text2;
      return Z_gekoppelt ? Skalierfeld::OK : Skalierfeld::Text3;
    case Skalierfeld::Text2:
      return Z_gekoppelt ? Skalierfeld::OK : Skalierfeld::Text3;
    case Skalierfeld::Text3:
    case Skalierfeld::OK:
      break;
  }
  return Skalierfeld::OK;
}

double Skalieren_Modell::Prozentwert(int feld) const {
  if (feld < 0 || feld > 2) return 0;
  const std::string& text = Prozent[static_cast<std::size_t>(feld)];
  // An empty field reads as 100. Any other text is read by Zahlwert only up to a decimal comma.
  return text.empty() ? 100 : Zahlwert(text);
}

std::optional<std::string> Skalieren_Modell::Fehler(int& fehlerfeld) const {
  for (int i = 0; i < 3; ++i) {
    const std::string& text = Prozent[static_cast<std::size_t>(i)];
    if (text.empty()) continue;
    // fehlerfeld is set before each check, so it names the failing field. When no message comes
    // back, it only names the last non-empty field.
    fehlerfeld = i;
    const std::optional<double> wert = Zahl_Lesen(text);
    if (!wert || !std::isfinite(*wert)) return Keine_Zahl_Text(text, "den Anteil in %", "50 oder 200");
    // A percentage of 0 or below would fold the drawing into a point or turn its arcs inside out.
    if (!(Prozentwert(i) > 0))
      return "\"" + text + "\" ergibt keinen Anteil über 0 %. Bitte den Anteil in % eingeben, zum Beispiel 50 oder 200.";
  }
  return std::nullopt;
}

}  // namespace nczam
