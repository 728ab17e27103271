// The two job file forms: the point-table form (ZMW, one value per line, and its legacy layout)
// and the G-code form (ZMG, one line per row); writers and readers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Fehler.h"
#include "core/Punkttabelle.h"

namespace nczam {

// Which rows ZMG_Schreiben writes.
enum class Jobzeilen { Alle, Markierte };

// --- The file text (lines ended by CR LF) ---

// The table in the point-table form. No value and a pending error when a cell would not read
// back as written (a line break in a cell, a row kind the reader takes for another layout, an
// end row that is not the last row, a coordinate that is no number).
std::optional<std::string> ZMW_Text(const Punkttabelle& t, Fehlerzustand& fehler);
// The table (all rows, or start row, marked rows and last row) in the G-code form. No value and
// a pending error when a row's line would not read back to the values written.
std::optional<std::string> ZMG_Text(const Punkttabelle& t, Jobzeilen zeilen, Fehlerzustand& fehler);

// Reads a point-table-form text into the table (which the caller has cleared); the legacy layout
// is recognised by its first value "0". False and a pending error (62 past the end) when the text
// ends early; the rows read so far stay.
bool ZMW_aus_Text(Punkttabelle& t, std::string_view text, Fehlerzustand& fehler);
// The legacy layout: clears the table and reads rows of 18 values up to the row of kind "M30".
bool ZMW_Alt_aus_Text(Punkttabelle& t, std::string_view text, Fehlerzustand& fehler);
// Appends the rows of a G-code-form text, labelled N10, N20, ... False and a pending error on a
// line whose value has no blank after it (5) or on empty lines at the end (62); the rows read so
// far stay.
bool ZMG_aus_Text(Punkttabelle& t, std::string_view text, Fehlerzustand& fehler);

// --- Files ---

// Write the table to the file, replacing it atomically; a file without write permission is
// refused with error 75 and left as it is.
bool ZMW_Schreiben(const Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler);
bool ZMG_Schreiben(const Punkttabelle& t, const std::filesystem::path& datei, Jobzeilen zeilen,
                   Fehlerzustand& fehler);
// Read a file (Windows-1252 or UTF-8, CR LF or LF) into the table; 53 when it is missing.
bool ZMW_Lesen(Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler);
bool ZMW_Lesen_Alt(Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler);
bool ZMG_Lesen(Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler);

// The form a file name asks for: true for the G-code form (".ZMG" in any case), false for the
// point-table form (".ZMW"), no value for any other name.
std::optional<bool> Gcodeform_nach_Endung(const std::filesystem::path& datei);

}  // namespace nczam
