// The header and footer files of the G-code output: where they lie, their fields, writing them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ablageorte.h"
#include "core/Fehler.h"

namespace nczam {

enum class Kopf_oder_Fuss { Kopf, Fuss };

// "NC-ZAM-G-codeKopf.INI" or "NC-ZAM-G-codeFuss.INI" in the folder of the settings files (the
// program's folder unless the program is installed or another folder was chosen).
std::filesystem::path Kopf_Fuss_Pfad(const Ablageorte& orte, Kopf_oder_Fuss welche);

// The fields of the text: a field ends at a comma or a line end (CR LF, LF or CR); leading
// blanks are skipped; a field that starts with a double quote runs to the closing quote, which
// is dropped, and the rest up to the next comma or line end is skipped. An empty line is an
// empty field; the line end at the very end of the text starts no further field.
std::vector<std::string> Kopf_Fuss_Felder(std::string_view text);

// The fields of the file. A missing file gives no fields and no error; a file that cannot be
// read gives nothing and a pending error.
std::optional<std::vector<std::string>> Kopf_Fuss_Lesen(const std::filesystem::path& datei, Fehlerzustand& fehler);

// The footer a first start writes: the program end "M30", so that a file ends as readers ask.
inline constexpr std::string_view kFuss_Vorgabe = "M30";

// Writes the footer file with kFuss_Vorgabe when there is none (a first start); an existing
// file, even an empty one, stays as it is. False with a pending error when it cannot be written.
bool Fussdatei_Anlegen(const Ablageorte& orte, Fehlerzustand& fehler);

// Writes the text, one file line per text line (line breaks CR LF, LF or CR), replacing the file.
bool Kopf_Fuss_Schreiben(const std::filesystem::path& datei, std::string_view text, Fehlerzustand& fehler);

}  // namespace nczam
