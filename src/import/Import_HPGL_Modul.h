// The HPGL reader: the pen instructions of 2-D plotter files into the point table, one object
// for each stretch the pen draws without being lifted.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Kern.h"
#include "import/Importbericht.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

// State of the reader that carries over from instruction to instruction. Positions are kept in
// plotter units (as the plotter moves) and, for the rows, in µm.
struct HPGL_Leser {
  bool Stift_unten = false;   // PD (or PR) lowered the pen, PU, SP or IN lifted it
  bool Relativ = false;       // PR mode: every pair is relative to the pen position
  bool Objekt_offen = false;  // the pen drew into the current object and was not lifted since
  bool Nummer_frei = false;   // the object counter's number holds no row yet (after PU)
  double X = 0, Y = 0;        // pen position, plotter units
  double X_um = 0, Y_um = 0;  // the same in µm, as the rows take it

  // Scaling: plotter units = Versatz + user units × Faktor (SC); P1 and P2 of IP.
  bool Skaliert = false;
  double Versatz_X = 0, Versatz_Y = 0, Faktor_X = 1, Faktor_Y = 1;
  std::array<double, 4> Skalierung{};  // the last SC's limits (or factors), kept for a later IP
  int Skalierungsart = 0;              // 0 anisotropic, 1 isotropic, 2 point factor
  double Links = 50, Unten = 50;       // where an isotropic drawing lies in its room, percent
  bool Skalierung_benutzt = false;     // some pair was read in user units
  double P1_X = 0, P1_Y = 0, P2_X = 10000, P2_Y = 10000;
  bool P_gesetzt = false;  // IP gave P1 and P2

  char Endzeichen = '\x03';  // label terminator (DT)

  // What the reader passed over, by mnemonic (two upper-case letters), counted while reading
  // and handed to the report at the end.
  std::array<long, 26 * 26> Uebergangen{};
  // The report, when the caller wants one: what was passed over, the warnings.
  Importbericht* Bericht = nullptr;
  // The rows of the drawing, gathered and appended a block at a time; none: each at once.
  Zeilenstapel* Stapel = nullptr;
};

// Plotter units to µm with the factors "HPGL umrechnen Wert" (units per metre): X and Y of the
// pending row. False and a pending error when a value × 1000 leaves the 32-bit range or a
// factor is 0.
bool HPGL_Koordinaten_umrechnen(Kern& k, std::string_view x_text, std::string_view y_text);

// Reads the file LetzteDatei into the point table: start row, the drawing, end row, zero shift.
// False after an error (pending in k.Fehler, its description starting with "Zeile N: "): the
// rows read so far stay, without end row and without zero shift; a file that cannot be read
// leaves the start row alone. bericht, when given, receives what was passed over and the
// warnings.
bool HPGL_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht* bericht = nullptr);

// Reads HPGL text (what HPGL_Datei_lesen does after opening the file, without the zero shift).
bool HPGL_Text_lesen(Kern& k, std::string_view text, Importbericht* bericht = nullptr);

}  // namespace nczam
