// The rules of the header/footer editor and of the direct command field: letters typed as capitals, loading and saving the text.
#pragma once

#include <string>

#include "core/Kern.h"
#include "gcode/Kopf_Fuss_Datei.h"

namespace nczam {

// A typed character in the header/footer editor: a to n, p, s and u to z become capitals (o, q,
// r, t stay as typed); after "(" nothing is converted until Enter. zeilenende: the key was
// Enter; in_klammer carries the state from key to key.
char32_t Kopf_Fuss_Zeichen(char32_t zeichen, bool zeilenende, bool& in_klammer);

// A typed character in the manual window's direct command field: a to m, p, s and u to z become
// capitals (n, o, q, r, t stay as typed).
char32_t Direktbefehl_Zeichen(char32_t zeichen);

// The editor's caption: "Kopf Zeilen" or "Fuß Zeilen".
const char* Kopf_Fuss_Titel(Kopf_oder_Fuss welche);

// The text the editor opens with: the file's fields, one per line. When the file cannot be
// read an empty file is written; when reading failed with an error (not merely a missing
// file) the message "Bitte neu eintragen" with the error's description is shown, title "Fehler".
std::string Kopf_Fuss_Laden(Kern& k, Kopf_oder_Fuss welche);

// "Übernehmen": writes the text, one file line per text line. False when it cannot be written
// (reported through the error report).
bool Kopf_Fuss_Uebernehmen(Kern& k, Kopf_oder_Fuss welche, const std::string& text);

}  // namespace nczam
