// The header and footer files of the G-code output: where they lie, their fields, writing them.
#include "gcode/Kopf_Fuss_Datei.h"

#include <system_error>

#include "core/Textdatei.h"

namespace nczam {

std::filesystem::path Kopf_Fuss_Pfad(const Ablageorte& orte, Kopf_oder_Fuss welche) {
  return orte.Einstellungsordner /
         (welche == Kopf_oder_Fuss::Kopf ? "NC-ZAM-G-codeKopf.INI" : "NC-ZAM-G-codeFuss.INI");
}

// Worked example: for the text `G90, "A,B" x` CR LF `M3` the first field is "G90" (the comma ends
// it). The second is skipped past its leading blank, runs from the quote to the next quote and
// becomes "A,B"; the remaining " x" is dropped up to the CR LF. The third field is "M3", and the
// loop ends at the end of the text.
std::vector<std::string> Kopf_Fuss_Felder(std::string_view text) {
  std::vector<std::string> felder;
  const auto zeilenende = [&text](size_t i) { return text[i] == '\r' || text[i] == '\n'; };
  // Steps over the delimiter at i (a comma or a line end) and returns the position after it.
  const auto trenner_ueberspringen = [&](size_t i) {
    // At the end of the text i stays as it is, so the outer loop ends and no empty field is added
    // after a final line end.
    if (i >= text.size()) return i;
    // CR LF counts as one line end, so it does not produce an empty field between the CR and the
    // LF.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2;
    return i + 1;
  };
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string feld;
    if (i < text.size() && text[i] == '"') {
      const size_t ende = text.find('"', i + 1);
      // A quote with no closing quote takes the rest of the text, line ends and commas included,
      // as one field.
      const size_t bis = ende == std::string_view::npos ? text.size() : ende;
      feld.assign(text.substr(i + 1, bis - i - 1));
      i = bis == text.size() ? bis : bis + 1;
      while (i < text.size() && text[i] != ',' && !zeilenende(i)) ++i;
    } else {
      const size_t anfang = i;
      while (i < text.size() && text[i] != ',' && !zeilenende(i)) ++i;
      feld.assign(text.substr(anfang, i - anfang));
    }
    felder.push_back(std::move(feld));
    i = trenner_ueberspringen(i);
  }
  return felder;
}

std::optional<std::vector<std::string>> Kopf_Fuss_Lesen(const std::filesystem::path& datei, Fehlerzustand& fehler) {
  std::error_code ec;
  // If the existence check itself fails, exists returns false, so the file is treated as missing:
  // no fields and no error.
  if (!std::filesystem::exists(datei, ec)) return std::vector<std::string>{};
  const auto text = Textdatei_Lesen(datei, fehler);
  if (!text) return std::nullopt;
  return Kopf_Fuss_Felder(*text);
}

bool Fussdatei_Anlegen(const Ablageorte& orte, Fehlerzustand& fehler) {
  // Without a settings folder (a state not set up by a start) nothing is written.
  if (orte.Einstellungsordner.empty()) return true;
  const auto pfad = Kopf_Fuss_Pfad(orte, Kopf_oder_Fuss::Fuss);
  std::error_code ec;
  // If the existence check fails, nothing is written either, and the result is still true.
  if (std::filesystem::exists(pfad, ec) || ec) return true;
  return Kopf_Fuss_Schreiben(pfad, kFuss_Vorgabe, fehler);
}

bool Kopf_Fuss_Schreiben(const std::filesystem::path& datei, std::string_view text, Fehlerzustand& fehler) {
  std::vector<std::string> zeilen;
  size_t i = 0;
  std::string zeile;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      zeilen.push_back(std::move(zeile));
      zeile.clear();
      i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2u : 1u;
      continue;
    }
    zeile.push_back(text[i++]);
  }
  // A last line without a line end is kept, while a final line end adds no empty line; empty lines
  // between two line ends are kept.
  if (!zeile.empty()) zeilen.push_back(std::move(zeile));
  return Textdatei_Schreiben(datei, zeilen, fehler);
}

}  // namespace nczam
