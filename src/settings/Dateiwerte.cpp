// Value lines of the settings files: the written forms of numbers and texts, checked reading.
#include "settings/Dateiwerte.h"

#include <charconv>
#include <cmath>

#include "core/Fehler.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }
// The number in C form ("." decimal), or empty when the text is no number.
std::string c_zahl(std::string_view s) {
  s = Ohne_Randblanks(s);
  std::string zahl;
  size_t i = 0;
  // Example: " -12,5E3 " becomes "-12.5e3", and ",5" becomes ".5" because digits after the
  // separator count as well.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) zahl.push_back(s[i++]);
  bool ziffern = false;
  while (i < s.size() && ziffer(s[i])) {
    zahl.push_back(s[i++]);
    ziffern = true;
  }
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    zahl.push_back('.');
    ++i;
    while (i < s.size() && ziffer(s[i])) {
      zahl.push_back(s[i++]);
      ziffern = true;
    }
  }
  // A sign or a separator without any digit ("-", ".") is no number.
  if (!ziffern) return {};
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    zahl.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) zahl.push_back(s[i++]);
    const size_t start = i;
    while (i < s.size() && ziffer(s[i])) zahl.push_back(s[i++]);
    // An exponent mark needs at least one digit, so "1e" and "1e+" are rejected.
    if (i == start) return {};
  }
  // The whole trimmed text must be used up, so "12a" gives an empty result.
  return i == s.size() ? zahl : std::string{};
}

}  // namespace

std::string Ganzzahl_Wert(long long wert) {
  // Twenty-four characters hold any long long, whose longest form has twenty characters.
  char puffer[24];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
  // Example: 500 gives " 500 " and -5 gives "-5 ", the blank standing in the sign's place.
  return (wert < 0 ? "" : " ") + std::string(puffer, ergebnis.ptr) + " ";
}

std::string Reell_Wert(double wert) {
  const std::string text = Zahl_als_Text(wert);
  return (text[0] == '-' ? "" : " ") + text + " ";
}

long Reell_Lesen(std::string_view element, double& wert) {
  // An item that is empty or only blanks reads as 0 without an error.
  if (Ohne_Randblanks(element).empty()) {
    wert = 0;
    return 0;
  }
  const std::string zahl = c_zahl(element);
  if (zahl.empty()) return Fehlernummer::Typen_unvertraeglich;
  const auto gelesen = Punktzahl_Lesen(zahl);
  if (!gelesen) return Fehlernummer::Typen_unvertraeglich;
  const double w = *gelesen;
  if (!std::isfinite(w)) return Fehlernummer::Ueberlauf;
  // Comparing with zero turns -0.0 into 0.0, so "-0" is stored as 0.
  wert = w == 0 ? 0.0 : w;
  return 0;
}

long Ganzzahl_Lesen(std::string_view element, long long minimum, long long maximum, long long& wert) {
  double w = 0;
  if (const long fehler = Reell_Lesen(element, w)) return fehler;
  // The range is checked on the rounded double before the cast, so no value outside [minimum,
  // maximum] reaches it; "2,5" gives 2, and "300" with a range of 0 .. 255 gives Ueberlauf.
  const double gerundet = Runden_Gerade(w);
  if (gerundet < static_cast<double>(minimum) || gerundet > static_cast<double>(maximum)) return Fehlernummer::Ueberlauf;
  wert = static_cast<long long>(gerundet);
  return 0;
}

}  // namespace nczam
