// The point table: every point of the job as rows of 24 text cells, with its cursor and row operations.
#include "core/Punkttabelle.h"

#include <cmath>
#include <cstring>

#include "core/Zahlentext.h"

namespace nczam {

const std::array<const char*, Spaltenanzahl> Spaltennamen = {
    "Objekt",     "Pen",        "Farbe",     "XPos",       "YPos",        "ZPos",
    "Korektur",   "XYmin",      "Zmin",      "Z_Max_Zu",   "Werkzeug_Art", "Durchmesser",
    "Winkel",     "XKorektur",  "YKorektur", "XStepDaten", "YStepDaten",  "ZStepDaten",
    "NR",         "I",          "J",         "K",          "R",           "Auswahl"};

// Cell encoding. A cell is 64 bits: either the bits of a double (the number whose program
// number text the cell holds) or a tagged NaN that no stored number ever has:
//   kTag | (kind << 32) | payload
// kind 0: empty text; kind 1: text pool index; kind 2: "N" followed by the payload digits
// (the line labels of loaded job files).
namespace {
constexpr std::uint64_t kTag = 0xFFF8'0000'0000'0000ULL;
constexpr std::uint64_t kTagMaske = 0xFFFF'0000'0000'0000ULL;
constexpr std::uint64_t kLeer = kTag;
constexpr std::uint64_t kArtText = 1;
constexpr std::uint64_t kArtLabel = 2;

bool ist_markiert(std::uint64_t z) { return (z & kTagMaske) == kTag; }
std::uint64_t art(std::uint64_t z) { return (z >> 32) & 0xFFFF; }
std::uint32_t nutzlast(std::uint64_t z) { return static_cast<std::uint32_t>(z & 0xFFFF'FFFFULL); }
std::uint64_t markierung(std::uint64_t a, std::uint32_t n) { return kTag | (a << 32) | n; }

std::uint64_t zahl_bits(double wert) {
  if (wert == 0) wert = 0.0;  // no negative zero in cells
  std::uint64_t b;
  std::memcpy(&b, &wert, sizeof b);
  return b;
}
double bits_zahl(std::uint64_t b) {
  double wert;
  std::memcpy(&wert, &b, sizeof wert);
  return wert;
}

// Canonical whole-number text: optional "-", digits without leading zeros, below 1e15.
bool ganzzahltext(std::string_view t, double& wert) {
  size_t i = 0;
  const bool negativ = !t.empty() && t[0] == '-';
  if (negativ) i = 1;
  const size_t ziffern = t.size() - i;
  if (ziffern == 0 || ziffern > 15) return false;
  if (t[i] == '0' && (ziffern > 1 || negativ)) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  wert = static_cast<double>(negativ ? -v : v);
  return true;
}
}  // namespace

Punktzeile::Punktzeile() { Zellen.fill(kLeer); }

Punkttabelle::Punkttabelle() = default;

void Punkttabelle::Punkttabelle_Leeren() {
  zeilen_.clear();
  zeilen_.shrink_to_fit();
  texte_.clear();
  text_nummern_.clear();
  AktuellesObjekt = 1;
  AktuelleZeile = 2;
  ++aenderungen_;
}

std::uint64_t Punkttabelle::text_index(std::string_view text) {
  std::string schluessel(text);
  auto it = text_nummern_.find(schluessel);
  if (it != text_nummern_.end()) return markierung(kArtText, it->second);
  const auto nummer = static_cast<std::uint32_t>(texte_.size());
  texte_.push_back(schluessel);
  text_nummern_.emplace(std::move(schluessel), nummer);
  return markierung(kArtText, nummer);
}

std::uint64_t Punkttabelle::kodieren(std::string_view text) {
  if (text.empty()) return kLeer;
  double wert;
  if (ganzzahltext(text, wert)) return zahl_bits(wert);
  // "N" + digits without leading zeros: a job file's line label.
  if (text.size() >= 2 && text.size() <= 10 && text[0] == 'N' && !(text[1] == '0' && text.size() > 2)) {
    std::uint64_t n = 0;
    bool ok = true;
    for (size_t i = 1; i < text.size() && ok; ++i) {
      ok = text[i] >= '0' && text[i] <= '9';
      n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (ok && n <= 0xFFFF'FFFFULL) return markierung(kArtLabel, static_cast<std::uint32_t>(n));
  }
  // A fraction in the program's own number text.
  if (text.find(',') != std::string_view::npos && text.size() < 32) {
    bool nur_zahlzeichen = true;
    for (char c : text) nur_zahlzeichen = nur_zahlzeichen && ((c >= '0' && c <= '9') || c == ',' || c == '-');
    if (nur_zahlzeichen) {
      if (auto v = nczam::Zahl_Lesen(text); v && Zahl_als_Text(*v) == text) return zahl_bits(*v);
    }
  }
  return text_index(text);
}

std::string Punkttabelle::dekodieren(std::uint64_t z) const {
  if (!ist_markiert(z)) return Zahl_als_Text(bits_zahl(z));
  switch (art(z)) {
    case kArtText:
      return texte_[nutzlast(z)];
    case kArtLabel:
      return "N" + std::to_string(nutzlast(z));
    default:
      return {};
  }
}

std::string Punkttabelle::Zelle(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return {};
  return dekodieren(zeilen_[static_cast<size_t>(zeile - 1)].Zellen[static_cast<size_t>(spalte)]);
}

void Punkttabelle::Zelle_Setzen(long zeile, int spalte, std::string_view text) {
  if (!gueltig(zeile, spalte)) return;
  zeilen_[static_cast<size_t>(zeile - 1)].Zellen[static_cast<size_t>(spalte)] = kodieren(text);
  ++aenderungen_;
}

void Punkttabelle::Zelle_Setzen_Zahl(long zeile, int spalte, double wert) {
  if (!gueltig(zeile, spalte)) return;
  if (std::isfinite(wert) && wert == std::trunc(wert) && std::fabs(wert) < 1e15) {
    zeilen_[static_cast<size_t>(zeile - 1)].Zellen[static_cast<size_t>(spalte)] = zahl_bits(wert);
    ++aenderungen_;
  } else {
    Zelle_Setzen(zeile, spalte, Zahl_als_Text(wert));
  }
}

double Punkttabelle::Zahlwert(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return 0;
  const auto z = zeilen_[static_cast<size_t>(zeile - 1)].Zellen[static_cast<size_t>(spalte)];
  if (!ist_markiert(z)) {
    const double wert = bits_zahl(z);
    if (wert == std::trunc(wert) && std::fabs(wert) < 1e15) return wert;
  } else if (art(z) != kArtText) {
    return 0;  // empty, or a line label starting with "N"
  }
  return nczam::Zahlwert(dekodieren(z));
}

std::optional<double> Punkttabelle::Zahl_Lesen(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return std::nullopt;
  const auto z = zeilen_[static_cast<size_t>(zeile - 1)].Zellen[static_cast<size_t>(spalte)];
  if (!ist_markiert(z)) return bits_zahl(z);
  return nczam::Zahl_Lesen(dekodieren(z));
}

bool Punkttabelle::Zelle_Ist(long zeile, int spalte, std::string_view text) const {
  if (!gueltig(zeile, spalte)) return text.empty();
  const auto z = zeilen_[static_cast<size_t>(zeile - 1)].Zellen[static_cast<size_t>(spalte)];
  if (ist_markiert(z) && art(z) == kArtText) return texte_[nutzlast(z)] == text;
  if (z == kLeer) return text.empty();
  return dekodieren(z) == text;
}

long Punkttabelle::Zeile_Anhaengen() {
  zeilen_.emplace_back();
  ++aenderungen_;
  return Zeilenanzahl();
}

void Punkttabelle::Zeile_Einfuegen_An(long i) {
  if (i < 1 || i > Zeilenanzahl() + 1) return;
  zeilen_.insert(zeilen_.begin() + (i - 1), Punktzeile{});
  ++aenderungen_;
}

void Punkttabelle::Zeile_Entfernen(long i) {
  if (i < 1 || i > Zeilenanzahl()) return;
  zeilen_.erase(zeilen_.begin() + (i - 1));
  ++aenderungen_;
}

void Punkttabelle::Zeile_Kopie_Anhaengen(long i) {
  if (i < 1 || i > Zeilenanzahl()) return;
  Punktzeile neu = zeilen_[static_cast<size_t>(i - 1)];
  neu.Zellen[Objekt] = neu.Zellen[NR];
  zeilen_.push_back(neu);
  ++aenderungen_;
}

void Punkttabelle::Zeile_Kopie_Einfuegen(long i) {
  if (i < 1 || i > Zeilenanzahl()) return;
  Punktzeile neu;
  const auto& alt = zeilen_[static_cast<size_t>(i - 1)];
  for (int s = Objekt; s <= ZStepDaten; ++s) neu.Zellen[static_cast<size_t>(s)] = alt.Zellen[static_cast<size_t>(s)];
  neu.Zellen[NR] = alt.Zellen[NR];
  zeilen_.insert(zeilen_.begin() + (i - 1), neu);
  ++aenderungen_;
}

void Punkttabelle::Zellen_Kopieren(long von, long nach, int erste_spalte, int letzte_spalte) {
  if (!gueltig(von, erste_spalte) || !gueltig(nach, letzte_spalte)) return;
  for (int s = erste_spalte; s <= letzte_spalte; ++s)
    zeilen_[static_cast<size_t>(nach - 1)].Zellen[static_cast<size_t>(s)] =
        zeilen_[static_cast<size_t>(von - 1)].Zellen[static_cast<size_t>(s)];
  ++aenderungen_;
}

long Punkttabelle::Objekte_Nummerieren() {
  const long n = Zeilenanzahl();
  if (n == 0) return Objektanzahl;
  // Object starts are found by the pooled texts "G00" and "M30" (a Pen cell is never a number).
  const auto g00 = text_nummern_.find("G00");
  const auto m30 = text_nummern_.find("M30");
  const std::uint64_t kennung_g00 = g00 == text_nummern_.end() ? 0 : markierung(kArtText, g00->second);
  const std::uint64_t kennung_m30 = m30 == text_nummern_.end() ? 0 : markierung(kArtText, m30->second);
  long k = 0;
  for (long i = 2; i <= n - 1; ++i) {
    auto& zellen = zeilen_[static_cast<size_t>(i - 1)].Zellen;
    if (zellen[Pen] == kennung_g00 || zellen[Pen] == kennung_m30) ++k;
    zellen[NR] = zahl_bits(static_cast<double>(k));
  }
  zeilen_[static_cast<size_t>(n - 1)].Zellen[NR] = zahl_bits(static_cast<double>(k + 1));
  Objektanzahl = k;
  ++aenderungen_;
  return k;
}

Zeilenbereich Punkttabelle::Objekt_Zeilenbereich(long n) {
  long anzahl = 0;
  const long zeilen = Zeilenanzahl();
  for (long i = 1; i <= zeilen - 1; ++i) {
    if (Zahlwert(i, NR) == static_cast<double>(n)) {
      ++anzahl;
      Bereich_Letzte = i;
    }
    if (anzahl > 0 && i > Bereich_Letzte) break;
  }
  Bereich_Anzahl = anzahl;
  Zeilenbereich b;
  b.Letzte = Bereich_Letzte;
  b.Anzahl = anzahl;
  b.Erste = std::labs(Bereich_Letzte - anzahl) + 1;
  return b;
}

}  // namespace nczam
