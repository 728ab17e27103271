// The G-code reader: the moves G0 to G3 of a simple G-code file, heights turned into depths.
#pragma once

#include <string_view>

#include "core/Kern.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

struct Importbericht;

// Reader state, modal from line to line (µm; feed in mm/min).
struct GCode_Leser {
  double X = 0, Y = 0, Z = 0;
  double I = 0, J = 0, K = 0;
  double Vorschub = 0;
  long M = 0;
  bool Bewegung = false;  // the line holds a motion word
  // The rows of the file, gathered and appended a block at a time; none: each at once.
  Zeilenstapel* Stapel = nullptr;
};

// Reads the lines of G-code text and appends a row for every line whose first G word is G0 to
// G3, up to the line with M30. Arc centres (I, J, K relative to the arc's start, as G-code
// writes them) become absolute. False and a pending error when a value leaves the 32-bit range.
bool GCode_Zeilen_lesen(Kern& k, std::string_view text);

// Heights to depths below the highest point: ZPos := H - ZPos (K of arc rows likewise).
void GCode_Tiefe_umrechnen(Punkttabelle& t);

// Reads the file LetzteDatei into the point table: start row, moves, end row, zero shift,
// depths, thickness, the first move rapid. False after an error (pending in k.Fehler): the
// rows read so far stay, without end row and normalisation.
bool GCode_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht* bericht = nullptr);

}  // namespace nczam
