// Number text rules of the program: cell text, the two parse rules, rounding and read-out formats.
#include "core/Zahlentext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace nczam {

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// Whole numbers up to this size are exact in a double; beyond it they are rounded like fractions.
constexpr double kExaktGanz = 9007199254740992.0;  // 2^53

// Number text with "." as separator and never an exponent: whole numbers up to 2^53 exactly,
// every other value in the shortest form of the value rounded to 15 significant digits. A value
// that is no number or infinite is written "0", a text every reader takes (a file holding "NaN"
// would stop the settings reader). Built from to_chars only, so the locale changes nothing.
std::string kurzform(double wert) {
  if (!std::isfinite(wert) || wert == 0) return "0";
  if (wert == std::trunc(wert) && std::fabs(wert) <= kExaktGanz) {
    char puffer[24];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(wert));
    return std::string(puffer, ergebnis.ptr);
  }
  // "d.dddddddddddddde-xx": 15 significant digits, correctly rounded.
  char puffer[40];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14);
  const std::string_view s(puffer, static_cast<size_t>(ergebnis.ptr - puffer));
  const auto e_pos = s.find('e');
  std::string_view exp_text = s.substr(e_pos + 1);
  if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
  const bool negativ = s.front() == '-';
  std::string ziffern;
  for (const char c : s.substr(0, e_pos))
    if (ist_ziffer(c)) ziffern.push_back(c);
  while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
  std::string text = negativ ? "-" : "";
  if (exponent < 0) {
    text += "0.";
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text += ziffern;
  } else {
    const auto ganz = static_cast<size_t>(exponent) + 1;
    if (ziffern.size() <= ganz) {
      text += ziffern;
      text.append(ganz - ziffern.size(), '0');
    } else {
      text += ziffern.substr(0, ganz);
      text += '.';
      text += ziffern.substr(ganz);
    }
  }
  return text;
}

}  // namespace

std::string Zahl_als_Text_Punkt(double wert) { return kurzform(wert); }

std::string Zahl_als_Text(double wert) {
  std::string s = kurzform(wert);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string Zahl_mit_Vorzeichenstelle(double wert) {
  std::string s = kurzform(wert);
  return s[0] == '-' ? s : " " + s;
}

std::optional<double> Punktzahl_Lesen(std::string_view text) {
  // Check the form and find the decimal power of the first non-zero digit: from_chars leaves
  // the value alone when it is out of range, and only the power tells overflow from underflow.
  size_t i = 0;
  bool negativ = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';
  const size_t zahl_anfang = i;
  long stellen_vorne = 0;  // integer digits from the first non-zero one on
  size_t punkt = 0, erste_hinten = 0;  // the point; the first non-zero digit when none is before it
  bool ziffer = false, nicht_null = false;
  for (; i < text.size() && ist_ziffer(text[i]); ++i) {
    ziffer = true;
    nicht_null = nicht_null || text[i] != '0';
    if (nicht_null) ++stellen_vorne;
  }
  if (i < text.size() && text[i] == '.') {
    punkt = i;
    for (++i; i < text.size() && ist_ziffer(text[i]); ++i) {
      ziffer = true;
      if (!nicht_null && text[i] != '0') {
        nicht_null = true;
        erste_hinten = i;
      }
    }
  }
  if (!ziffer) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exp_negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) exp_negativ = text[i++] == '-';
    const size_t exp_anfang = i;
    for (; i < text.size() && ist_ziffer(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000L);
    if (i == exp_anfang) return std::nullopt;
    if (exp_negativ) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  if (!nicht_null) return 0.0;

  double wert = 0;
  const auto ergebnis = std::from_chars(text.data() + zahl_anfang, text.data() + text.size(), wert);
  if (ergebnis.ec == std::errc::result_out_of_range) {
    const long potenz = stellen_vorne > 0 ? stellen_vorne - 1 : -static_cast<long>(erste_hinten - punkt);
    wert = potenz + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ergebnis.ec != std::errc{} || ergebnis.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return negativ && wert != 0 ? -wert : wert;
}

double Zahlwert(std::string_view text) {
  const double wert = Zahlwert_Unbegrenzt(text);
  return std::isfinite(wert) ? wert : 0.0;
}

double Zahlwert_Unbegrenzt(std::string_view text) {
  // Collect the characters of the leading number, skipping blanks between them.
  std::string zahl;
  size_t i = 0;
  auto blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  blanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) zahl.push_back(text[i++]);
  bool hat_ziffer = false;
  auto ziffernfolge = [&] {
    for (;;) {
      blanks();
      if (i < text.size() && ist_ziffer(text[i])) {
        zahl.push_back(text[i++]);
        hat_ziffer = true;
      } else {
        break;
      }
    }
  };
  ziffernfolge();
  if (i < text.size() && text[i] == '.') {
    zahl.push_back(text[i++]);
    ziffernfolge();
  }
  if (!hat_ziffer) return 0;
  blanks();
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    std::string exp = "e";
    while (j < text.size() && text[j] == ' ') ++j;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exp.push_back(text[j++]);
    bool exp_ziffer = false;
    for (;;) {
      while (j < text.size() && text[j] == ' ') ++j;
      if (j < text.size() && ist_ziffer(text[j])) {
        exp.push_back(text[j++]);
        exp_ziffer = true;
      } else {
        break;
      }
    }
    if (exp_ziffer) zahl += exp;
  }
  const double wert = Punktzahl_Lesen(zahl).value_or(0);
  return wert == 0 ? 0.0 : wert;
}

std::optional<double> Zahl_Lesen(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r')) --b;
  std::string zahl;
  size_t i = a;
  if (i < b && (text[i] == '-' || text[i] == '+')) zahl.push_back(text[i++]);
  bool ziffer = false, komma = false;
  for (; i < b; ++i) {
    const char c = text[i];
    if (ist_ziffer(c)) {
      zahl.push_back(c);
      ziffer = true;
    } else if (c == '.' && !komma) {
      continue;  // thousands separator
    } else if (c == ',' && !komma) {
      zahl.push_back('.');
      komma = true;
    } else {
      break;
    }
  }
  if (!ziffer) return std::nullopt;
  if (i < b && (text[i] == 'E' || text[i] == 'e')) {
    std::string exp = "e";
    size_t j = i + 1;
    if (j < b && (text[j] == '-' || text[j] == '+')) exp.push_back(text[j++]);
    const size_t start = j;
    while (j < b && ist_ziffer(text[j])) exp.push_back(text[j++]);
    if (j == start) return std::nullopt;
    zahl += exp;
    i = j;
  }
  if (i != b) return std::nullopt;
  const auto gelesen = Punktzahl_Lesen(zahl);
  if (!gelesen || !std::isfinite(*gelesen)) return std::nullopt;
  const double wert = *gelesen;
  return wert == 0 ? 0.0 : wert;
}

std::string Komma_zu_Punkt(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

double Runden_Gerade(double wert) {
  // nearbyint rounds in the current mode; the program never leaves round-to-nearest-even.
  return std::nearbyint(wert);
}

namespace {
// A scaled value within binary noise of a whole number is that number: -7 steps of 0.01 mm
// must cut to -0.07, not to -0.07001. Noise is a few units in the last place of the scaled
// value, nothing more: 12345678.99 is not near enough to 12345679.
constexpr double kRauschen_ulp = 4;

double ganz_oder(double skaliert, double (*schnitt)(double)) {
  const double naechste = std::nearbyint(skaliert);
  const double betrag = std::fabs(skaliert);
  const double ulp = std::nextafter(betrag, std::numeric_limits<double>::infinity()) - betrag;
  if (std::fabs(skaliert - naechste) <= kRauschen_ulp * ulp) return naechste;
  return schnitt(skaliert);
}
}  // namespace

double Abrunden_auf(double wert, int dezimalen) {
  const double faktor = std::pow(10.0, dezimalen);
  return ganz_oder(wert * faktor, [](double v) { return std::floor(v); }) / faktor;
}

double Abschneiden_auf(double wert, int dezimalen) {
  const double faktor = std::pow(10.0, dezimalen);
  return ganz_oder(wert * faktor, [](double v) { return std::trunc(v); }) / faktor;
}

long Ganzzahl_Abschneiden(double wert) {
  if (std::isnan(wert)) return 0;
  const double t = std::trunc(wert);
  if (t > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (t < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<long>(t);
}

std::string Positionsformat(double mm) {
  if (!std::isfinite(mm)) return "0,000";
  char puffer[400];  // the largest double has 309 integer digits
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, mm, std::chars_format::fixed, 3);
  std::string s(puffer, ergebnis.ptr);
  bool negativ = s[0] == '-';
  if (negativ) s.erase(0, 1);
  if (s == "0.000") negativ = false;
  const auto punkt = s.find('.');
  std::string ganz = s.substr(0, punkt);
  const std::string bruch = s.substr(punkt + 1);
  std::string gruppiert;
  for (size_t k = 0; k < ganz.size(); ++k) {
    if (k > 0 && (ganz.size() - k) % 3 == 0) gruppiert.push_back('.');
    gruppiert.push_back(ganz[k]);
  }
  return (negativ ? "-" : "") + gruppiert + "," + bruch;
}

}  // namespace nczam
