// The rules of the heights dialog.
#include "prep/Hoehen_Modell.h"

#include <cmath>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "prep/Objektlisten.h"

namespace nczam {

// Thickness 3 mm with colour "4" gives floor(3000 / 4) / 1000 = 0.75, and colour "1" gives 3.5.
// "0.5", NaN or non-numeric text give no value.
std::optional<double> Automatische_Hoehe(double dicke_mm, const std::string& farbe) {
  const auto c = Zahl_Lesen(farbe);
  if (!c || !(*c >= 1) || !std::isfinite(*c)) return std::nullopt;
  if (*c == 1) return dicke_mm + 0.5;
  return std::floor(1000 * dicke_mm / *c) / 1000;
}

void Hoehen_Modell::Laden(Kern& k) {
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  const Punkttabelle& t = k.Tabelle;
  Eintraege.clear();
  for (long r : Objekt_Anfangszeilen(t))
    Eintraege.push_back({t.Zelle(r, NR), Zahl_als_Text(t.Zahl_Lesen(r, ZPos).value_or(0) / 1000), t.Zelle(r, Farbe)});
  Label1 = Objektzahl_Text(Eintraege.size());
  Dicke = Materialdicke(t);
  Label6 = Materialdicke_Text(Dicke);
  Automatisch = false;
  Gleiche_Farben = false;
  // The selection is reset before Waehlen, so an initial choice that is out of range leaves
  // nothing selected.
  Auswahl = -1;
  Text1.clear();
  Waehlen(Anfangsauswahl(t.AktuellesObjekt, Eintraege.size()));
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  Ok_frei = !Materialdaten_fehlen(k);
}

void Hoehen_Modell::Waehlen(int eintrag) {
  // An index that is out of range is ignored and the previous selection stays.
  if (eintrag < 0 || static_cast<std::size_t>(eintrag) >= Eintraege.size()) return;
  Auswahl = eintrag;
  Text1 = Eintraege[static_cast<std::size_t>(eintrag)].Hoehe;
}

void Hoehen_Modell::Text1_Aendern(const std::string& text) {
  Text1 = text;
  // With nothing selected, only the field text changes.
  if (Auswahl < 0) return;
  const std::string farbe = Eintraege[static_cast<std::size_t>(Auswahl)].Farbe;
  Eintraege[static_cast<std::size_t>(Auswahl)].Hoehe = text;
  if (!Gleiche_Farben) return;
  for (Eintrag& e : Eintraege)
    if (e.Farbe == farbe) e.Hoehe = text;
}

void Hoehen_Modell::Text1_Verlassen() {
  if (Text1.empty()) Text1_Aendern("0");
}

// With three entries and Auswahl 2, selection wraps to 0 and the result is false. With Auswahl -1,
// entry 0 is selected and the result is true.
bool Hoehen_Modell::Naechster_Eintrag() {
  if (Eintraege.empty()) return false;
  if (Auswahl + 1 < static_cast<int>(Eintraege.size())) {
    Waehlen(Auswahl + 1);
    return true;
  }
  Waehlen(0);
  return false;
}

void Hoehen_Modell::Automatisch_Setzen(bool an) {
  Automatisch = an;
  if (!an) return;
  Gleiche_Farben = true;
  // Dicke is in µm. Entries whose colour yields no value keep their height.
  const double dicke_mm = Dicke / 1000;
  for (Eintrag& e : Eintraege)
    if (const auto h = Automatische_Hoehe(dicke_mm, e.Farbe)) e.Hoehe = Zahl_als_Text(*h);
  Waehlen(0);
}

void Hoehen_Modell::Gleiche_Farben_Setzen(bool an) { Gleiche_Farben = an || Automatisch; }

void Hoehen_Modell::Uebernehmen(Kern& k) const {
  if (Eintraege.empty()) return;
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  Punkttabelle& t = k.Tabelle;
  std::size_t e = 0;
  double objekt = Zahlwert(Eintraege[0].Objekt);
  double hoehe = Zahlwert(Komma_zu_Punkt(Eintraege[0].Hoehe)) * 1000;
  for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r) {
    const double nr = t.Zahlwert(r, NR);
    // A row with a positive object number different from the current one moves to the next entry.
    // Rows with NR 0 keep the current height. Once the entries run out, the last height continues.
    if (nr > 0 && nr != objekt && e + 1 < Eintraege.size()) {
      ++e;
      objekt = Zahlwert(Eintraege[e].Objekt);
      hoehe = Zahlwert(Komma_zu_Punkt(Eintraege[e].Hoehe)) * 1000;
    }
    t.Zelle_Setzen_Zahl(r, ZPos, hoehe);
  }
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

}  // namespace nczam
