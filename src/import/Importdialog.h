// The file choice shared by the import commands: dialog, caption, last paths, menu enabling.
#pragma once

#include <optional>
#include <string>

#include "core/Kern.h"

namespace nczam {

// The last import path without its extension: the first "." at or after the fifth-last
// character is cut off with everything after it. No value for a path shorter than five.
std::optional<std::string> Importpfad_ohne_Endung(const std::string& pfad);

// The file choice of an import: the file dialog (title, filter with its preset entry, 0 for
// none; folder and name from the last import path); the chosen file becomes the last import
// path. No value when the command ends there: cancelled or a short path (the error pending),
// or an empty name or the bare pattern muster ("*.plt"), which set the caption "NC-ZAM " + the
// name as well.
std::optional<std::string> Importdatei_Waehlen(Kern& k, const std::string& titel, const std::string& filter,
                                               int vorbelegt, const std::string& muster);

// What a successful import makes of its file: the current file LetzteDatei, the caption
// "NC-ZAM " + the file, and the menus ("&Speichern" off; "Speichern &unter", "Hinzufügen von
// Daten", "markierte Teile Speichern" on). A failed import leaves all three as they were, with
// the drawing they belong to.
void Importdatei_Uebernehmen(Kern& k, const std::string& pfad);

}  // namespace nczam
