// The import report: counting the objects built and the text shown after an import.
#include "import/Importbericht.h"

#include <utility>

#include "core/Punkttabelle.h"

namespace nczam {

void Importbericht::Uebergehen(std::string_view art, long anzahl) {
  auto it = Uebergangen.find(art);
  if (it == Uebergangen.end()) it = Uebergangen.emplace(std::string(art), 0).first;
  it->second += anzahl;
}

void Importbericht::Warnen(std::string text) { Warnungen.push_back(std::move(text)); }

void Objekte_Zaehlen(const Punkttabelle& t, Importbericht& bericht) {
  bericht.Zeilen = t.Zeilenanzahl();
  bericht.Objekte = bericht.Offene_Objekte = bericht.Geschlossene_Objekte = 0;
  // The point rows lie between the start row and the end row.
  for (long r = 2; r <= t.Zeilenanzahl() - 1;) {
    const double nr = t.Zahlwert(r, NR);
    const double x0 = t.Zahlwert(r, XPos), y0 = t.Zahlwert(r, YPos);
    bool weg = false, bogen = false;
    long letzte = r;
    for (; letzte <= t.Zeilenanzahl() - 1 && t.Zahlwert(letzte, NR) == nr; ++letzte) {
      weg = weg || t.Zahlwert(letzte, XPos) != x0 || t.Zahlwert(letzte, YPos) != y0;
      bogen = bogen || (letzte > r && (t.Zelle_Ist(letzte, Pen, "G02") || t.Zelle_Ist(letzte, Pen, "G03")));
    }
    --letzte;
    const bool zurueck = t.Zahlwert(letzte, XPos) == x0 && t.Zahlwert(letzte, YPos) == y0;
    ++bericht.Objekte;
    ++((zurueck && (weg || bogen)) ? bericht.Geschlossene_Objekte : bericht.Offene_Objekte);
    r = letzte + 1;
  }
}

std::string Importbericht_Text(const Importbericht& b) {
  auto zeile = [](const char* name, const std::string& wert) { return std::string("  ") + name + wert + "\n"; };
  return "Importbericht:\n" + (b.Datei.empty() ? std::string() : zeile("Datei:                ", b.Datei)) +
         zeile("Format:               ", b.Format) +
         zeile("Einheiten:            ", b.Einheiten) + zeile("Zeilen:               ", std::to_string(b.Zeilen)) +
         zeile("Objekte:              ", std::to_string(b.Objekte)) +
         zeile("offene Objekte:       ", std::to_string(b.Offene_Objekte)) +
         zeile("geschlossene Objekte: ", std::to_string(b.Geschlossene_Objekte)) +
         zeile("Verbindungen:         ", std::to_string(b.Verbindungen)) +
         zeile("doppelte Punkte:      ", std::to_string(b.Doppelte_Punkte) + " entfernt") +
         Importhinweise_Text(b);
}

std::string Importhinweise_Text(const Importbericht& b) {
  std::string text;
  for (const auto& [art, anzahl] : b.Uebergangen)
    text += "  übergangen:           " + art + " (" + std::to_string(anzahl) + ")\n";
  for (const auto& w : b.Warnungen) text += "Warnung: " + w + "\n";
  return text;
}

}  // namespace nczam
