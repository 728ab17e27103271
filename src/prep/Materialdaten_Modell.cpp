// The rules of the material dialog: loading, defaults, writing whole micrometres to the start row.
#include "prep/Materialdaten_Modell.h"

#include <cmath>

#include "core/Zahlentext.h"
#include "prep/Konturen_Berechnen.h"

namespace nczam {

namespace {
// Indexed by Materialfeld, so the enum order fixes the columns: thickness in XYmin, width in Zmin,
// length in Z_Max_Zu, then the three reference-point positions.
constexpr std::array<int, Materialfeldanzahl> kSpalten = {XYmin, Zmin, Z_Max_Zu, XPos, YPos, ZPos};
// Labels in the same index order; Uebernehmen puts them in its error text.
constexpr std::array<const char*, Materialfeldanzahl> kNamen = {
    "Dicke des Werkstückes Z :",    "Breite des Werkstückes Y:",   " Länge des Werkstückes X:",
    "X Position vom Referenzpunkt :", "Y Position vom Referenzpunkt", "Z Position vom  Referenzpunkt"};
}  // namespace

// feld must be 0 to Materialfeldanzahl - 1; neither lookup checks the index.
int Materialfeld_Spalte(int feld) { return kSpalten[static_cast<std::size_t>(feld)]; }
const char* Materialfeld_Name(int feld) { return kNamen[static_cast<std::size_t>(feld)]; }

void Materialdaten_Modell::Laden(const Punkttabelle& t) {
  // Without rows there is no start row to write to, so both buttons stay disabled.
  OK_frei = !t.Leer();
  Anfahren_frei = OK_frei;
  for (int f = 0; f < Materialfeldanzahl; ++f) {
    const auto wert = t.Zahl_Lesen(1, Materialfeld_Spalte(f));
    // Cells hold µm and the fields show mm: 12500 is shown as 12.5 mm. A cell that is no number is
    // shown as 0.
    Felder[static_cast<std::size_t>(f)] = t.Leer() ? std::string() : Zahl_als_Text(wert.value_or(0) / 1000);
  }
}

std::string Materialdaten_Modell::Feld_Verlassen(const std::string& text) { return text.empty() ? "0" : text; }

std::string Materialdaten_Modell::Uebernehmen(Kern& k) const {
  Punkttabelle& t = k.Tabelle;
  // Without rows there is nothing to write; this counts as success.
  if (t.Leer()) return {};
  std::array<double, Materialfeldanzahl> werte{};
  for (int f = 0; f < Materialfeldanzahl; ++f) {
    const std::string& text = Felder[static_cast<std::size_t>(f)];
    const auto wert = Zahl_Lesen(text.empty() ? "0" : text);
    // The check is on the value times 1000, so a number that overflows only when scaled is also
    // refused.
    if (!wert || !std::isfinite(*wert * 1000))
      return std::string("Keine gültige Zahl bei \"") + Materialfeld_Name(f) + "\": " + text;
    // Floored, not rounded: 2.5009 mm gives 2500 µm, and -0.0005 mm gives -1 µm.
    werte[static_cast<std::size_t>(f)] = std::floor(*wert * 1000);
  }
  // Written only after all six fields have passed the check above, so a bad field leaves the start
  // row as it was.
  for (int f = 0; f < Materialfeldanzahl; ++f) t.Zelle_Setzen_Zahl(1, Materialfeld_Spalte(f), werte[static_cast<std::size_t>(f)]);
  if (k.Shell.Konturmodus) {
    const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
    // Anzahl 0 means the current object has no rows, and nothing is recomputed.
    if (b.Anzahl > 0) Kontur_Objekt_berechnen(k, b.Erste, b.Letzte);
  }
  return {};
}

void Materialpunkt_Anfordern(Vorbereitungszustand& v) { v.Materialpunkt_Anforderung = true; }
void Materialdialog_Abbrechen(Vorbereitungszustand& v) { v.Materialpunkt_Anforderung = false; }

}  // namespace nczam
