// The main settings file: defaults, reading item by item, writing all keys in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Einstellungen.h"
#include "core/Kern.h"

namespace nczam {

// Every field of the main file to its default; LetzteDatei and LetzterImportpfad to the program's folder.
void Einstellungen_Vorgaben(Einstellungen& e, const std::string& programmordner);
// The machine group of the defaults alone.
void Maschinen_Vorgaben(Einstellungen& e);

// Defaults, then the main file; on failure writes the file at once and reports it.
void Einstellungen_Lesen(Kern& k);
// Writes the main file, all keys in order, replacing it. False (and a pending error) on failure.
bool Einstellungen_Schreiben(Kern& k);

// The lines of the main file for the record, keys in order, each followed by its values.
std::vector<std::string> Einstellungen_Zeilen(const Einstellungen& e);
// Reads the text of a main file into the record. Fields whose key is missing keep their
// values. Returns the error that stopped the read (none pending on success); the fields read
// before it keep their new values, the ramp table changes only when it was read whole.
Fehlerzustand Einstellungen_aus_Text(std::string_view text, Einstellungen& e);

}  // namespace nczam
