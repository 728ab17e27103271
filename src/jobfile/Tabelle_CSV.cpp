// The point table as CSV: a header of the 24 column names, then one line per row.
#include "jobfile/Tabelle_CSV.h"

namespace nczam {

namespace {

void zelle_anhaengen(std::string& text, const std::string& zelle) {
  if (zelle.find_first_of(",\"\r\n") == std::string::npos) {
    text += zelle;
    return;
  }
  text += '"';
  for (char c : zelle) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace

std::string Tabelle_als_CSV(const Punkttabelle& t) {
  std::string text;
  for (int s = 0; s < Spaltenanzahl; ++s) {
    if (s > 0) text += ',';
    text += Spaltennamen[static_cast<std::size_t>(s)];
  }
  text += '\n';
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    for (int s = 0; s < Spaltenanzahl; ++s) {
      if (s > 0) text += ',';
      zelle_anhaengen(text, t.Zelle(r, s));
    }
    text += '\n';
  }
  return text;
}

}  // namespace nczam
