// The G-code reader: the moves G0 to G3 of a G-code file as CAM programs write it, heights
// turned into depths.
#pragma once

#include <string_view>

#include "core/Kern.h"
#include "import/Importbericht.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

// Reader state, modal from line to line (µm; feed in mm/min).
struct GCode_Leser {
  double X = 0, Y = 0, Z = 0;
  double Vorschub = 0;
  int Bewegung = -1;        // the motion mode: 0 to 3 (G0 to G3), -1 none, -2 a drilling cycle
  bool Inkrementell = false;  // G91: X, Y and Z are distances
  bool Mitte_absolut = false;  // G90.1: I, J and K are the centre itself
  bool Zoll = false;        // G20: lengths and feeds in inches
  bool Zoll_gelesen = false, Millimeter_gelesen = false;
  int Ebene = 17;           // G17, G18, G19
  bool Ende = false;        // M2 or M30 read
  long Zeile = 0;           // the line being read, 1-based
  int Ohne_Zahl = 0;        // words without their number so far
  // The report, when the caller wants one: what was passed over, the warnings.
  Importbericht* Bericht = nullptr;
  // The rows of the file, gathered and appended a block at a time; none: each at once.
  Zeilenstapel* Stapel = nullptr;
};

// Reads the lines of G-code text: comments in parentheses and after ";" are no words; every line
// with a motion word G0 to G3, or with coordinates while one of them is in force, appends a row,
// up to M2 or M30. Arc centres (I, J, K relative to the arc's start unless G90.1, or the radius
// R, negative for more than half a circle) become absolute. G20 inches become millimetres, G91
// distances positions. False and a pending error ("Zeile N: …") when a value leaves the 32-bit
// range.
bool GCode_Zeilen_lesen(Kern& k, std::string_view text, Importbericht* bericht = nullptr);

// Heights to depths below the highest point: ZPos := H - ZPos (K of arc rows likewise).
void GCode_Tiefe_umrechnen(Punkttabelle& t);

// Reads the file LetzteDatei into the point table: start row, moves, end row, zero shift,
// depths, thickness, the first move rapid. False after an error (pending in k.Fehler): the
// rows read so far stay, without end row and normalisation. bericht, when given, receives what
// was passed over, the warnings and the units.
bool GCode_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht* bericht = nullptr);

}  // namespace nczam
