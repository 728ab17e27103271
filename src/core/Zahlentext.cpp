// Number text rules of the program: cell text, the two parse rules, rounding and read-out formats.
#include "core/Zahlentext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace nczam {

namespace {

// Shortest decimal text of the value rounded to 15 significant digits, "." as separator.
std::string kurzform(double wert) {
  if (std::isnan(wert)) return "NaN";
  if (std::isinf(wert)) return wert < 0 ? "-Inf" : "Inf";
  if (wert == 0) return "0";
  // Whole numbers within the exactly representable range are plain digits.
  if (wert == std::trunc(wert) && std::fabs(wert) < 1e15) {
    char puffer[32];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(wert));
    (void)fehler;
    return std::string(puffer, ende);
  }
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.14e", wert);  // 15 significant digits
  // Split mantissa and exponent, then lay the digits out without exponent where usual.
  std::string s(puffer);
  const auto e_pos = s.find('e');
  const int exponent = std::atoi(s.c_str() + e_pos + 1);
  std::string mantisse = s.substr(0, e_pos);
  const bool negativ = mantisse[0] == '-';
  if (negativ) mantisse.erase(0, 1);
  std::string ziffern;
  for (char c : mantisse)
    if (c != '.') ziffern.push_back(c);
  while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
  std::string ergebnis;
  if (exponent >= 15 || exponent < -5) {
    ergebnis = ziffern.substr(0, 1);
    if (ziffern.size() > 1) ergebnis += "." + ziffern.substr(1);
    char exp_text[16];
    std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    ergebnis += exp_text;
  } else if (exponent < 0) {
    ergebnis = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + ziffern;
  } else {
    const auto ganz = static_cast<size_t>(exponent) + 1;
    if (ziffern.size() <= ganz) {
      ergebnis = ziffern + std::string(ganz - ziffern.size(), '0');
    } else {
      ergebnis = ziffern.substr(0, ganz) + "." + ziffern.substr(ganz);
    }
  }
  return negativ ? "-" + ergebnis : ergebnis;
}

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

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

double Zahlwert(std::string_view text) {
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
  double wert = std::strtod(zahl.c_str(), nullptr);
  if (!std::isfinite(wert)) return 0;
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
  const double wert = std::strtod(zahl.c_str(), nullptr);
  if (!std::isfinite(wert)) return std::nullopt;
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
// A scaled value that lies within binary noise of a whole number is that number: 0.07 steps
// of 0.01 mm must cut to 0.07, not to 0.06999 or -0.07001.
double ganz_oder(double skaliert, double (*schnitt)(double)) {
  const double naechste = std::nearbyint(skaliert);
  if (std::fabs(skaliert - naechste) <= 1e-9 * std::max(1.0, std::fabs(skaliert))) return naechste;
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
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.3f", mm);
  std::string s(puffer);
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
