// The rules of the header/footer editor and of the direct command field: letters typed as capitals, loading and saving the text.
#include "gcode/Kopf_Fuss_Editor.h"

#include <system_error>

#include "core/Shell.h"

namespace nczam {

namespace {

// Only valid for 'a' to 'z'; each caller checks that range before calling.
char32_t gross(char32_t c) { return c - U'a' + U'A'; }

}  // namespace

// The "(" itself is not a letter and comes back unchanged, but it sets in_klammer. For example,
// typing "g1 (abc" gives "G1 (abc", and the next Enter clears the state.
char32_t Kopf_Fuss_Zeichen(char32_t zeichen, bool zeilenende, bool& in_klammer) {
  if (zeilenende) {
    in_klammer = false;
    return zeichen;
  }
  if (zeichen == U'(') in_klammer = true;
  if (in_klammer || zeichen < U'a' || zeichen > U'z') return zeichen;
  if (zeichen == U'o' || zeichen == U'q' || zeichen == U'r' || zeichen == U't') return zeichen;
  return gross(zeichen);
}

char32_t Direktbefehl_Zeichen(char32_t zeichen) {
  if (zeichen < U'a' || zeichen > U'z') return zeichen;
  if (zeichen == U'n' || zeichen == U'o' || zeichen == U'q' || zeichen == U'r' || zeichen == U't') return zeichen;
  return gross(zeichen);
}

const char* Kopf_Fuss_Titel(Kopf_oder_Fuss welche) {
  return welche == Kopf_oder_Fuss::Kopf ? "Kopf Zeilen" : "Fuß Zeilen";
}

std::string Kopf_Fuss_Laden(Kern& k, Kopf_oder_Fuss welche) {
  const auto pfad = Kopf_Fuss_Pfad(k.Orte, welche);
  std::error_code ec;
  if (!std::filesystem::exists(pfad, ec)) {
    // A missing footer is the first start's: it begins with the program end.
    const std::string_view vorgabe = welche == Kopf_oder_Fuss::Fuss ? kFuss_Vorgabe : std::string_view();
    // Errors from writing the default go into a local Fehlerzustand, so k.Fehler stays clear and
    // the editor opens anyway.
    Fehlerzustand f;
    Kopf_Fuss_Schreiben(pfad, vorgabe, f);
    return std::string(vorgabe);
  }
  const auto felder = Kopf_Fuss_Lesen(pfad, k.Fehler);
  if (!felder) {
    // The description is copied first, because Loeschen clears it before the message is shown.
    const std::string beschreibung = k.Fehler.Beschreibung;
    k.Fehler.Loeschen();
    Fehlerzustand f;
    // The unreadable file is replaced by an empty one, so the next open finds a readable file.
    Kopf_Fuss_Schreiben(pfad, "", f);
    k.Ob.Meldung("Bitte neu eintragen\r" + beschreibung, "Fehler", Symbol::Keins, Knoepfe::OK);
    return "";
  }
  std::string text;
  // Fields are joined with LF, so a file line with commas opens as several editor lines.
  for (size_t i = 0; i < felder->size(); ++i) {
    if (i > 0) text += '\n';
    text += (*felder)[i];
  }
  return text;
}

bool Kopf_Fuss_Uebernehmen(Kern& k, Kopf_oder_Fuss welche, const std::string& text) {
  if (Kopf_Fuss_Schreiben(Kopf_Fuss_Pfad(k.Orte, welche), text, k.Fehler)) return true;
  Fehlermeldung_Zeigen(k);
  return false;
}

}  // namespace nczam
