// What an import found: the format and units it read, what it built, what it passed over and
// what it warns of. Filled by the readers and the import procedure; shown on the error output
// of the command-line program and in a window after a menu import that has something to say.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nczam {

class Punkttabelle;

struct Importbericht {
  std::string Datei;       // the file as the user named it
  std::string Format;      // "HPGL", "DXF", "G-Code"
  std::string Einheiten;   // the units of the file as the reader took them
  long Zeilen = 0;         // rows of the table, start and end row included
  long Objekte = 0, Offene_Objekte = 0, Geschlossene_Objekte = 0;
  long Verbindungen = 0;   // joins made by the segment joining (none without it)
  long Doppelte_Punkte = 0;  // duplicate points removed
  // Entities or instructions the reader knows of and passes over (text, hatches, unknown
  // instructions …), by their name in the file, with how often.
  std::map<std::string, long, std::less<>> Uebergangen;
  // Warnings, each a German sentence without the "Warnung: " in front.
  std::vector<std::string> Warnungen;

  void Uebergehen(std::string_view art, long anzahl = 1);
  void Warnen(std::string text);
  // True when the user should see the report after a menu import: a warning or anything
  // passed over.
  bool Hat_Hinweise() const { return !Warnungen.empty() || !Uebergangen.empty(); }
};

// Rows and objects of the table: an object is closed when it ends where it starts after
// leaving that point, or when it is a full arc row back to its start.
void Objekte_Zaehlen(const Punkttabelle& t, Importbericht& bericht);

// The report as lines ("Importbericht:" and indented fields, then the passed-over types and
// one "Warnung: " line per warning), each ending with "\n".
std::string Importbericht_Text(const Importbericht& bericht);

// What the window shows after a menu import: the passed-over types and the warnings.
std::string Importhinweise_Text(const Importbericht& bericht);

}  // namespace nczam
