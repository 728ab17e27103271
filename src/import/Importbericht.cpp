// The import report: counting the objects built and the text shown after an import.
#include "import/Importbericht.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
  // The point rows lie between the start row and the end row; an object is a run of rows with
  // the same NR. Closed: it ends where it starts and goes somewhere (or holds an arc after its
  // first row). The columns are read a block at a time.
  const long letzte_zeile = t.Zeilenanzahl() - 1;
  const std::array<Textkennung, 2> boegen = {t.Kennung_Suchen("G02"), t.Kennung_Suchen("G03")};
  constexpr long kBlock = 4096;
  std::array<double, kBlock> nrn, xs, ys;
  std::array<std::uint8_t, kBlock> arten;
  bool offen = false, weg = false, bogen = false;
  double nr = 0, x0 = 0, y0 = 0, x = 0, y = 0;
  auto abschliessen = [&] {
    const bool zurueck = x == x0 && y == y0;
    ++bericht.Objekte;
    ++((zurueck && (weg || bogen)) ? bericht.Geschlossene_Objekte : bericht.Offene_Objekte);
  };
  for (long von = 2; von <= letzte_zeile; von += kBlock) {
    const long bis = std::min(letzte_zeile, von + kBlock - 1);
    t.Zahlwerte_Lesen(NR, von, bis, nrn.data());
    t.Zahlwerte_Lesen(XPos, von, bis, xs.data());
    t.Zahlwerte_Lesen(YPos, von, bis, ys.data());
    t.Kennungen_Lesen(Pen, von, bis, boegen, arten.data());
    for (long i = 0; i <= bis - von; ++i) {
      const auto j = static_cast<std::size_t>(i);
      if (!offen || nrn[j] != nr) {
        if (offen) abschliessen();  // x, y: the last row of the object before
        offen = true;
        nr = nrn[j];
        x0 = xs[j];
        y0 = ys[j];
        weg = bogen = false;
      } else {
        weg = weg || xs[j] != x0 || ys[j] != y0;
        bogen = bogen || arten[j] != 0;
      }
      x = xs[j];
      y = ys[j];
    }
  }
  if (offen) abschliessen();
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
