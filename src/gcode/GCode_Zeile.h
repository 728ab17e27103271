// The single output path of the G-code lines: number text, file mode with line numbers, online mode.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"

namespace nczam {

// A number as the G-code output writes it: shortest form of the value rounded to 15
// significant digits, no trailing zeros, integers without a decimal point, "." as separator.
std::string GCode_Zahl(double wert);
// Appends GCode_Zahl(wert) to text.
void GCode_Zahl_Anhaengen(std::string& text, double wert);

// The bytes of a line in the file and on the serial line: Windows-1252; a character without a
// Windows-1252 byte becomes "?".
std::string GCode_Win1252(std::string_view zeile);

// Text for the inside of a comment: "(" and ")" become "[" and "]", so that a name cannot end
// the comment early or open one inside it.
std::string GCode_Kommentartext(std::string_view text);

// Writes or sends one line: nothing when Abbruch is set; commas become points; the line is
// shown in the receive field; in file mode it gets "N" + counter × 10 + " " from the second line
// on (never a line that is just "%", the mark of the program's start and end, which a reader
// takes only on its own) and a CR LF; online with the port open it goes through the send
// protocol.
void GCode_Zeile(Kern& k, GCode_Zustand& g, std::string_view text);

// Creates (overwrites) the output file; Zeilenzaehler := 0. False and a pending error 75 when
// it cannot be created.
bool GCode_Datei_Oeffnen(Kern& k, GCode_Zustand& g, const std::filesystem::path& pfad);
// Closes the file; every line written stands whole in it. False and a pending error 75 when a
// write failed.
bool GCode_Datei_Schliessen(Kern& k, GCode_Zustand& g);

}  // namespace nczam
