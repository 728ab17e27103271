// The point table: every point of the job as rows of 24 text cells, with its cursor and row operations.
#include "core/Punkttabelle.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>

#include "core/Tabellenprotokoll.h"
#include "core/Zahlentext.h"

namespace nczam {

using namespace zellkodierung;

// Names listed in column order, so entry s names column s; the column constants used below (Pen,
// NR, ZStepDaten, Objekt) index this same order.
const std::array<const char*, Spaltenanzahl> Spaltennamen = {
    "Objekt",     "Pen",        "Farbe",     "XPos",       "YPos",        "ZPos",
    "Korektur",   "XYmin",      "Zmin",      "Z_Max_Zu",   "Werkzeug_Art", "Durchmesser",
    "Winkel",     "XKorektur",  "YKorektur", "XStepDaten", "YStepDaten",  "ZStepDaten",
    "NR",         "I",          "J",         "K",          "R",           "Auswahl"};

namespace {

// Reads the 16-bit kind from bits 32 to 47 of a marker cell. For example, markierung(Art_Label, 7)
// reads back as kind Art_Label with payload 7.
std::uint64_t art(std::uint64_t z) { return (z >> 32) & 0xFFFF; }
// The low 32 bits of a marker: a pool index for Art_Text, the label number for Art_Label.
std::uint32_t nutzlast(std::uint64_t z) { return static_cast<std::uint32_t>(z & 0xFFFF'FFFFULL); }
// Builds a marker from the Tag bits, the kind and the payload. The kind must fit in 16 bits for
// art to read it back unchanged.
std::uint64_t markierung(std::uint64_t a, std::uint32_t n) { return Tag | (a << 32) | n; }
// A pool text is a marker (not a number) of kind Art_Text. Its payload indexes texte_ of the table
// that wrote it.
bool ist_pooltext(std::uint64_t z) { return !Ist_Zahl(z) && art(z) == Art_Text; }

// Numbers are stored as the raw bits of the double, and cells are compared by bit equality in
// abweichung, Kennungen_Lesen and Kommt_Vor.
std::uint64_t zahl_bits(double wert) {
  // -0.0 == 0 is true, so assigning 0.0 folds negative zero into positive zero; otherwise the two
  // would encode to different bits.
  if (wert == 0) wert = 0.0;  // no negative zero in cells
  return std::bit_cast<std::uint64_t>(wert);
}
// Inverse of zahl_bits: reinterprets the stored bits as a double.
double bits_zahl(std::uint64_t b) { return std::bit_cast<double>(b); }

// Canonical whole-number text: optional "-", digits without leading zeros, below 1e15.
bool ganzzahltext(std::string_view t, double& wert) {
  // Accepts "0", "42", "-7". Rejects "007", "-0", "-", "+5" and anything over 15 digits, so every
  // accepted text is the only spelling of its value.
  std::size_t i = 0;
  const bool negativ = !t.empty() && t[0] == '-';
  if (negativ) i = 1;
  const std::size_t ziffern = t.size() - i;
  // An empty text or a lone "-" gives zero digits. The 15-digit cap keeps v inside long long and
  // the value exactly representable as a double.
  if (ziffern == 0 || ziffern > 15) return false;
  // A leading zero is allowed only for "0" itself. This rules out "-0", whose value would decode
  // back as "0".
  if (t[i] == '0' && (ziffern > 1 || negativ)) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    // Cannot overflow: at most 15 digits gives v below 1e15.
    v = v * 10 + (t[i] - '0');
  }
  // With the checks above, "-12" yields -12 and decodes back through Zahl_als_Text as the same
  // text.
  wert = static_cast<double>(negativ ? -v : v);
  return true;
}

// The encoding of a text that does not need the pool: the empty text, the program's own
// number text, a job file's line label. Every other text is a pool text.
std::optional<std::uint64_t> zahlkodierung(std::string_view text) {
  // The empty text needs no pool slot and always encodes to the Leer constant.
  if (text.empty()) return Leer;
  double wert = 0;
  // A whole-number text becomes the number's bits directly, so "12" costs no pool entry outside
  // text columns.
  if (ganzzahltext(text, wert)) return zahl_bits(wert);
  // "N" + digits without leading zeros: a job file's line label.
  if (text.size() >= 2 && text.size() <= 11 && text[0] == 'N' && !(text[1] == '0' && text.size() > 2)) {
    // Size 2 to 11 means 1 to 10 digits after 'N'. "N0" passes; "N05" was refused by the
    // leading-zero test.
    std::uint64_t n = 0;
    bool ok = true;
    for (std::size_t i = 1; i < text.size() && ok; ++i) {
      ok = text[i] >= '0' && text[i] <= '9';
      // n also takes a value for a non-digit, but ok then turns false and the result is discarded.
      // Ten digits cannot overflow a 64-bit value.
      n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    // Ten digits can exceed 32 bits, for example "N4294967296"; such a label falls through and
    // becomes a pool text.
    if (ok && n <= 0xFFFF'FFFFULL) return markierung(Art_Label, static_cast<std::uint32_t>(n));
  }
  // A fraction in the program's own number text.
  if (text.find(',') != std::string_view::npos && text.size() < 32) {
    // Only digits, commas and minus signs are tried as fractions. Anything else, such as a space
    // or a dot, stays a pool text.
    bool nur_zahlzeichen = true;
    for (char c : text) nur_zahlzeichen = nur_zahlzeichen && ((c >= '0' && c <= '9') || c == ',' || c == '-');
    if (nur_zahlzeichen) {
      // Accepted only when Zahl_als_Text writes the parsed value back as exactly this text. Any
      // spelling it would not reproduce stays a pool text, so decoding always returns the original
      // string.
      if (auto v = nczam::Zahl_Lesen(text); v && Zahl_als_Text(*v) == text) return zahl_bits(*v);
    }
  }
  // No compact form: the caller interns the text in the pool.
  return std::nullopt;
}

// Row numbers in the object index are stored as uint32, so the index is only built for tables
// whose row count fits.
constexpr long kMax_Indexzeilen = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// Builds Spaltenanzahl columns, each constructed with Zellenspalte(Leer). The index-sequence
// expansion repeats the constructor call once per column.
std::array<Zellenspalte, Spaltenanzahl> Punkttabelle::leere_spalten() {
  return [&]<std::size_t... S>(std::index_sequence<S...>) {
    return std::array<Zellenspalte, Spaltenanzahl>{((void)S, Zellenspalte(zellkodierung::Leer))...};
  }(std::make_index_sequence<Spaltenanzahl>{});
}

namespace {
// Process-wide counter starting at 1. Each table takes the next value as its poolnummer_; being
// atomic, tables created on different threads still get distinct numbers.
std::atomic<std::uint64_t> naechste_poolnummer{1};
}  // namespace

// Slot 0 of the pool is the empty text, so text_nummer("") returns 0 without growing the pool.
Punkttabelle::Punkttabelle() : spalten_(leere_spalten()), poolnummer_(naechste_poolnummer++) {
  texte_.emplace_back();
  text_nummern_.emplace(std::string(), 0);
}

void Punkttabelle::Punkttabelle_Leeren() {
  // The record hears of the whole-table replacement before any cell is cleared.
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Ersetzung();
  // The text pool stays: it holds a few row kinds and tool names, and text ids taken with
  // Kennung keep their meaning across a new import.
  for (auto& spalte : spalten_) spalte.Leeren();
  // Rows are gone, but the pool keeps every text, so existing pool markers and Textkennung values
  // still decode.
  anzahl_ = 0;
  // The object index is released, and Objekt_Zeilenbereich rebuilds it on demand.
  objektindex_.Freigeben();
  AktuellesObjekt = 1;
  AktuelleZeile = 2;
  // Bumping the change counter makes plan_.stand stale, so the next single-row append rebuilds its
  // plan.
  ++aenderungen_;
}

// --- Cells ---

std::uint32_t Punkttabelle::text_nummer(std::string_view text) {
  // Interning: a known text returns its existing number. Heterogeneous lookup with the string_view
  // avoids building a std::string on a hit.
  if (auto it = text_nummern_.find(text); it != text_nummern_.end()) return it->second;
  // A new text takes the next index. No shown code removes pool entries, so numbers stay stable
  // for the table's lifetime.
  const auto nummer = static_cast<std::uint32_t>(texte_.size());
  texte_.emplace_back(text);
  text_nummern_.emplace(std::string(text), nummer);
  return nummer;
}

// Const lookup that never grows the pool. An unknown text gives Kein_Text, which no cell of a text
// column holds.
std::uint32_t Punkttabelle::text_nummer_suchen(std::string_view text) const {
  const auto it = text_nummern_.find(text);
  return it == text_nummern_.end() ? Kein_Text : it->second;
}

std::uint64_t Punkttabelle::zelle_aus_text(int spalte, std::string_view text) {
  // Text columns always get a pool marker, even for "12" or "N5". Other columns try the compact
  // number or label form first.
  return Ist_Textspalte(spalte) ? markierung(Art_Text, text_nummer(text)) : kodieren(text);
}

std::uint64_t Punkttabelle::kodieren(std::string_view text) {
  if (auto z = zahlkodierung(text)) return *z;
  return markierung(Art_Text, text_nummer(text));
}

// Reverses the encodings: numbers are formatted by Zahl_als_Text, labels are rebuilt as "N" plus
// digits, and any other marker kind decodes to the empty text.
std::string Punkttabelle::dekodieren(std::uint64_t z) const {
  if (Ist_Zahl(z)) return Zahl_als_Text(bits_zahl(z));
  switch (art(z)) {
    case Art_Text:
      return texte_[nutzlast(z)];
    case Art_Label: {
      // 'N' plus at most 10 digits of a uint32 fits in the 16-byte buffer; to_chars writes after
      // the 'N'.
      char puffer[16] = {'N'};
      const auto ergebnis = std::to_chars(puffer + 1, puffer + sizeof puffer, nutzlast(z));
      return std::string(puffer, ergebnis.ptr);
    }
    default:
      return {};
  }
}

std::uint64_t Punkttabelle::text_zelle(int spalte, std::uint64_t z) {
  // Keeps the invariant that text columns hold only pool markers. For example, a number 5 copied
  // raw into a text column is re-interned as the pool text "5", so searches by
  // markierung(Art_Text, text_) still find it.
  if (!Ist_Textspalte(spalte) || ist_pooltext(z)) return z;
  return markierung(Art_Text, text_nummer(dekodieren(z)));
}

void Punkttabelle::roh_setzen(long zeile, int spalte, std::uint64_t z) {
  const std::uint64_t zelle = text_zelle(spalte, z);
  // The record receives the old value before the write, and only if the cell actually changes.
  if (haken_.Protokoll != nullptr) protokoll_zelle(zeile, spalte, zelle);
  // Table rows are 1-based, column storage is 0-based. No change count here: callers bump
  // aenderungen_ once after all their writes.
  spalten_[static_cast<std::size_t>(spalte)].Schreiben(static_cast<std::size_t>(zeile - 1), zelle, zeilen_n());
}

void Punkttabelle::entwurf_setzen(Punktzeile& zeile, int spalte, std::uint64_t z) {
  // Fills a row that is not yet in the table. No record entry and no change count, since the table
  // itself is untouched.
  zeile.zellen_[static_cast<std::size_t>(spalte)] = text_zelle(spalte, z);
}

std::string Punkttabelle::Zelle(long zeile, int spalte) const {
  // Positions outside the table read as the empty text.
  if (!gueltig(zeile, spalte)) return {};
  return dekodieren(roh(zeile, spalte));
}

void Punkttabelle::Entwurf_Zelle(Punktzeile& zeile, int spalte, std::string_view text) {
  if (spalte < 0 || spalte >= Spaltenanzahl) return;
  // A bad column index leaves the draft row unchanged.
  zeile.zellen_[static_cast<std::size_t>(spalte)] = zelle_aus_text(spalte, text);
}

void Punkttabelle::Zelle_Setzen(long zeile, int spalte, std::string_view text) {
  if (!gueltig(zeile, spalte)) return;
  const std::uint64_t z = zelle_aus_text(spalte, text);
  if (haken_.Protokoll != nullptr) protokoll_zelle(zeile, spalte, z);
  spalten_[static_cast<std::size_t>(spalte)].Schreiben(static_cast<std::size_t>(zeile - 1), z, zeilen_n());
  ++aenderungen_;
  // NR holds the object numbers, so changing it makes the object index stale.
  if (spalte == NR) objektindex_.Verwerfen();
}

void Punkttabelle::zahl_als_text_setzen(long zeile, int spalte, double wert) {
  Zelle_Setzen(zeile, spalte, Zahl_als_Text(wert));
}

// Formats first, then encodes, so the cell holds exactly what the formatter writes.
std::uint64_t Punkttabelle::kodieren_zahltext(double wert) { return kodieren(Zahl_als_Text(wert)); }

double Punkttabelle::zahlwert_text(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return 0;
  const std::uint64_t z = roh(zeile, spalte);
  // Numbers are truncated toward zero: a cell holding 2,7 reads as 2, and -2,7 as -2.
  if (Ist_Zahl(z)) return std::trunc(bits_zahl(z));
  // Labels and other non-number markers read as 0.
  if (art(z) != Art_Text) return 0;  // a line label starting with "N"
  return nczam::Zahlwert(texte_[nutzlast(z)]);
}

std::optional<double> Punkttabelle::zahl_lesen_text(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return std::nullopt;
  const std::uint64_t z = roh(zeile, spalte);
  // Unlike zahlwert_text, the fraction is kept. Other cells are decoded and parsed, which can
  // yield nullopt.
  if (Ist_Zahl(z)) return bits_zahl(z);
  return nczam::Zahl_Lesen(dekodieren(z));
}

bool Punkttabelle::Zelle_Ist(long zeile, int spalte, std::string_view text) const {
  // A position outside the table matches only the empty text.
  if (!gueltig(zeile, spalte)) return text.empty();
  const std::uint64_t z = roh(zeile, spalte);
  // Pool texts are compared in place, without building a string.
  if (ist_pooltext(z)) return texte_[nutzlast(z)] == text;
  return dekodieren(z) == text;
}

Textkennung Punkttabelle::Kennung(std::string_view text) {
  // The text joins the pool, so the id stays valid whatever is written later.
  Textkennung k;
  // The text is interned even when it is numeric, so text_ matches text columns and zelle_ matches
  // the others. For example, "12" gets the pool number of "12" as text_ and the number bits of 12
  // as zelle_.
  k.text_ = text_nummer(text);
  if (auto z = zahlkodierung(text)) {
    k.zelle_ = *z;
  } else {
    k.zelle_ = markierung(Art_Text, k.text_);
  }
  return k;
}

Textkennung Punkttabelle::Kennung_Suchen(std::string_view text) const {
  // Lookup only, without growing the pool. An unknown text gets Kein_Text as text_; if it also has
  // no compact form, zelle_ keeps Textkennung's default.
  Textkennung k;
  k.text_ = text_nummer_suchen(text);
  if (auto z = zahlkodierung(text)) {
    k.zelle_ = *z;
  } else if (k.text_ != Kein_Text) {
    k.zelle_ = markierung(Art_Text, k.text_);
  }
  return k;
}

// --- Rows ---

void Punkttabelle::zeile_anhaengen_roh(const std::array<std::uint64_t, Spaltenanzahl>& zellen) {
  // Order: the record first, then one append per column, then the count, so the record sees the
  // row number before it exists.
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Einfuegung(anzahl_ + 1, 1);
  for (int s = 0; s < Spaltenanzahl; ++s) spalten_[static_cast<std::size_t>(s)].Anhaengen(zellen[static_cast<std::size_t>(s)], zeilen_n());
  ++anzahl_;
  zeilen_geaendert();
}

long Punkttabelle::Zeile_Anhaengen() {
  // Every cell starts as Leer, the encoding of the empty text.
  std::array<std::uint64_t, Spaltenanzahl> leer{};
  leer.fill(zellkodierung::Leer);
  zeile_anhaengen_roh(leer);
  return anzahl_;
}

void Punkttabelle::plan_bauen() {
  // plan_.breit lists the columns of width 1, then 4, then 8. ende_1, ende_4 and ende_8 are the
  // running end positions of each group in that list.
  std::uint8_t k = 0;
  for (const unsigned breite : {1U, 4U, 8U}) {
    // A column whose width is none of 1, 4 or 8 is not listed, and a single-row fast append never
    // touches it.
    for (std::size_t s = 0; s < Spaltenanzahl; ++s)
      if (spalten_[s].Breite() == breite) plan_.breit[k++] = static_cast<std::uint8_t>(s);
    (breite == 1 ? plan_.ende_1 : breite == 4 ? plan_.ende_4 : plan_.ende_8) = k;
  }
  for (std::size_t s = 0; s < Spaltenanzahl; ++s) {
    // Width 0 marks a uniform column. It gets its single value and an all-ones mask, while wide
    // columns get mask 0 so abweichung ignores them.
    const bool breit = spalten_[s].Breite() != 0;
    plan_.einheitlich[s] = breit ? 0 : spalten_[s].Einheitlich();
    plan_.maske[s] = breit ? 0 : ~std::uint64_t{0};
  }
}

namespace {
// Bits set when a cell of a uniform column differs from its one cell: the 24 cells two at a
// time, without a branch.
std::uint64_t abweichung(const std::uint64_t* zellen, const std::uint64_t* einheitlich, const std::uint64_t* maske) {
  using Paar = std::uint64_t __attribute__((vector_size(16)));
  // GCC vector extension with two 64-bit lanes. The result is zero exactly when every masked
  // column equals its uniform value.
  Paar summe{};
  for (std::size_t s = 0; s < Spaltenanzahl; s += 2) {
    Paar z, e, m;
    // memcpy loads each pair without requiring the 16-byte alignment of the vector type.
    std::memcpy(&z, zellen + s, sizeof z);
    std::memcpy(&e, einheitlich + s, sizeof e);
    std::memcpy(&m, maske + s, sizeof m);
    summe |= (z ^ e) & m;
  }
  return summe[0] | summe[1];
}
// The loop steps two columns at a time, so an odd column count would read one past the end.
static_assert(Spaltenanzahl % 2 == 0);
}  // namespace

long Punkttabelle::Zeile_Anhaengen(const Punktzeile& zeile) {
  // Appended along a plan: the uniform columns only compared with the row, the others given
  // their cell, width by width. A row that differs from a uniform column goes through every
  // column.
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Einfuegung(anzahl_ + 1, 1);
  // The row count before this append, passed to each column append.
  const std::size_t n = zeilen_n();
  // Any change since the last append may have changed a column's form: the plan is made anew
  // from the columns then (24 reads).
  if (plan_.stand != aenderungen_) plan_bauen();
  const std::uint64_t* zellen = zeile.zellen_.data();
  // An empty table always takes the general path, as does any row that differs from a uniform
  // column.
  if (anzahl_ != 0 && abweichung(zellen, plan_.einheitlich.data(), plan_.maske.data()) == 0) {
    // A cell that does not take the common way may widen its column: the plan is made anew.
    bool neu = false;
    // Fallback when a width-specific append refuses the cell. The general append may widen the
    // column, and neu records that so the plan is rebuilt.
    auto allgemein = [&](std::size_t s, unsigned breite) {
      spalten_[s].Anhaengen(zellen[s], n);
      neu |= spalten_[s].Breite() != breite;
    };
    std::size_t k = 0;
    // The three loops walk plan_.breit in one pass; k carries on from one width group into the
    // next.
    for (; k < plan_.ende_1; ++k) {
      const std::size_t s = plan_.breit[k];
      if (!spalten_[s].Anhaengen_1(zellen[s])) allgemein(s, 1);
    }
    for (; k < plan_.ende_4; ++k) {
      const std::size_t s = plan_.breit[k];
      if (!spalten_[s].Anhaengen_4(zellen[s])) allgemein(s, 4);
    }
    for (; k < plan_.ende_8; ++k) {
      const std::size_t s = plan_.breit[k];
      if (!spalten_[s].Anhaengen_8(zellen[s])) allgemein(s, 8);
    }
    if (neu) plan_bauen();
  } else {
    // General path: every column, including the uniform ones, gets the cell. A uniform column may
    // stop being uniform, so the plan is always rebuilt.
    for (std::size_t s = 0; s < Spaltenanzahl; ++s) spalten_[s].Anhaengen(zellen[s], n);
    plan_bauen();
  }
  ++anzahl_;
  zeilen_geaendert();
  // Set after zeilen_geaendert, so whatever that call changes, the plan counts as current for the
  // next append.
  plan_.stand = aenderungen_;
  return anzahl_;
}

void Punkttabelle::Zeilen_Anhaengen(std::span<const Punktzeile> zeilen, std::uint32_t verschieden) {
  // verschieden has one bit per column: bit s set means rows after the first may differ from the
  // first in column s. 32 bits must cover every column.
  static_assert(Spaltenanzahl <= 32);
  if (zeilen.empty()) return;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Einfuegung(anzahl_ + 1, static_cast<long>(zeilen.size()));
  const std::size_t n = zeilen_n(), anzahl = zeilen.size();
  if (plan_.stand != aenderungen_) plan_bauen();
  // The uniform columns are passed over when no row differs from them: the first row is
  // compared in each, the others only in those where they may differ from it.
  std::uint64_t abweichend = n == 0 ? 1 : abweichung(zeilen[0].zellen_.data(), plan_.einheitlich.data(), plan_.maske.data());
  alignas(16) std::array<std::uint64_t, Spaltenanzahl> maske{};
  bool vergleichen = false;
  for (std::size_t s = 0; s < Spaltenanzahl; ++s) {
    // Uniform columns whose bit is clear are checked against the first row only. For example,
    // verschieden = 0 skips the per-row loop entirely.
    maske[s] = ((verschieden >> s) & 1U) != 0 ? plan_.maske[s] : 0;
    vergleichen |= maske[s] != 0;
  }
  // Stops at the first row that differs, since one differing row already selects the general path.
  for (std::size_t i = 1; vergleichen && i < anzahl && abweichend == 0; ++i)
    abweichend = abweichung(zeilen[i].zellen_.data(), plan_.einheitlich.data(), maske.data());
  auto spalte_anhaengen = [&](std::size_t s) {
    spalten_[s].Anhaengen_Viele(anzahl, n, [&zeilen, s](std::size_t i) { return zeilen[i].zellen_[s]; });
  };
  if (abweichend != 0) {
    // General path: each column appends all rows in one call.
    for (std::size_t s = 0; s < Spaltenanzahl; ++s) spalte_anhaengen(s);
  } else {
    // Fast path: only the listed wide columns receive the rows; uniform columns get no call.
    for (std::size_t k = 0; k < plan_.ende_8; ++k) spalte_anhaengen(plan_.breit[k]);
  }
  anzahl_ += static_cast<long>(anzahl);
  zeilen_geaendert();
  // Columns may have widened: the next append makes the plan anew.
}

void Punkttabelle::Zeile_Einfuegen_An(long i) { Zeilen_Einfuegen_An(i, 1); }

void Punkttabelle::Zeile_Entfernen(long i) {
  // Out-of-range row numbers are ignored.
  if (i < 1 || i > anzahl_) return;
  if (haken_.Protokoll != nullptr) {
    // The record takes a bitmap of removed rows plus the first removed index, the same form
    // Zeilen_Entfernen passes.
    std::vector<bool> weg(zeilen_n());
    weg[static_cast<std::size_t>(i - 1)] = true;
    haken_.Protokoll->Entfernung(weg, static_cast<std::size_t>(i - 1));
  }
  for (auto& spalte : spalten_) spalte.Entfernen_An(static_cast<std::size_t>(i - 1));
  --anzahl_;
  zeilen_geaendert();
}

void Punkttabelle::Zeile_Kopie_Anhaengen(long i) {
  if (i < 1 || i > anzahl_) return;
  std::array<std::uint64_t, Spaltenanzahl> zellen{};
  // Raw cells of this same table, so pool markers stay valid without re-interning.
  for (int s = 0; s < Spaltenanzahl; ++s) zellen[static_cast<std::size_t>(s)] = roh(i, s);
  // The copy's Objekt cell is replaced by its NR cell.
  zellen[Objekt] = zellen[NR];
  zeile_anhaengen_roh(zellen);
}

void Punkttabelle::Zeile_Kopie_Einfuegen(long i) {
  if (i < 1 || i > anzahl_) return;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Einfuegung(i, 1);
  const auto stelle = static_cast<std::size_t>(i - 1);
  for (int s = 0; s < Spaltenanzahl; ++s) {
    // Columns Objekt through ZStepDaten and NR are copied; I, J, K, R and Auswahl start empty.
    // This relies on NR coming after ZStepDaten in the column order.
    const bool kopiert = s <= ZStepDaten || s == NR;
    auto& spalte = spalten_[static_cast<std::size_t>(s)];
    // Lesen runs before Einfuegen as its argument, so the copy lands at row i and the original
    // moves to i+1.
    spalte.Einfuegen(stelle, 1, kopiert ? spalte.Lesen(stelle) : zellkodierung::Leer, zeilen_n());
  }
  ++anzahl_;
  zeilen_geaendert();
}

void Punkttabelle::Zellen_Kopieren(long von, long nach, int erste_spalte, int letzte_spalte) {
  if (!gueltig(von, erste_spalte) || !gueltig(nach, letzte_spalte) || erste_spalte > letzte_spalte) return;
  // Through roh_setzen, so text columns keep pool markers and the record sees each changed cell.
  for (int s = erste_spalte; s <= letzte_spalte; ++s) roh_setzen(nach, s, roh(von, s));
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
}

void Punkttabelle::Zellen_Tauschen(long a, long b, int erste_spalte, int letzte_spalte) {
  if (!gueltig(a, erste_spalte) || !gueltig(b, letzte_spalte) || !gueltig(b, erste_spalte) ||
      !gueltig(a, letzte_spalte) || erste_spalte > letzte_spalte) {
    return;
  }
  for (int s = erste_spalte; s <= letzte_spalte; ++s) {
    // The value of row a is saved before it is overwritten, so the two rows swap rather than both
    // ending up with b's value.
    const std::uint64_t x = roh(a, s);
    roh_setzen(a, s, roh(b, s));
    roh_setzen(b, s, x);
  }
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
}

void Punkttabelle::Zelle_Uebertragen(long zeile, int von_spalte, int nach_spalte) {
  if (!gueltig(zeile, von_spalte) || !gueltig(zeile, nach_spalte)) return;
  // The copy crosses columns, so roh_setzen re-interns it when the target is a text column.
  roh_setzen(zeile, nach_spalte, roh(zeile, von_spalte));
  ++aenderungen_;
  if (nach_spalte == NR) objektindex_.Verwerfen();
}

// Numbers, labels and the empty text mean the same in every table; pool texts are looked up
// again in this table's pool.
std::uint64_t Punkttabelle::uebernommen(const Punkttabelle& quelle, long von, int spalte) {
  const std::uint64_t z = quelle.roh(von, spalte);
  // Pool numbers are per table, so the source text is looked up, or added, in this table's pool.
  if (ist_pooltext(z)) return markierung(Art_Text, text_nummer(quelle.texte_[nutzlast(z)]));
  return text_zelle(spalte, z);
}

void Punkttabelle::Zellen_Uebernehmen(const Punkttabelle& quelle, long von, long nach, int erste_spalte,
                                      int letzte_spalte) {
  if (&quelle == this) {
    // Within one table the raw cells are already valid, so no re-interning is needed.
    Zellen_Kopieren(von, nach, erste_spalte, letzte_spalte);
    return;
  }
  if (!quelle.gueltig(von, erste_spalte) || !gueltig(nach, letzte_spalte) || erste_spalte > letzte_spalte) return;
  for (int s = erste_spalte; s <= letzte_spalte; ++s) roh_setzen(nach, s, uebernommen(quelle, von, s));
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
}

long Punkttabelle::Zeile_Anhaengen_Aus(const Punkttabelle& quelle, long von) {
  if (von < 1 || von > quelle.Zeilenanzahl()) return 0;
  std::array<std::uint64_t, Spaltenanzahl> zellen{};
  for (int s = 0; s < Spaltenanzahl; ++s)
    zellen[static_cast<std::size_t>(s)] = &quelle == this ? roh(von, s) : uebernommen(quelle, von, s);
  zeile_anhaengen_roh(zellen);
  return anzahl_;
}

// --- Many rows at once ---

bool Punkttabelle::ist_reihenfolge(std::span<const long> reihenfolge) const {
  // A valid order has exactly anzahl_ entries, each from 1 to anzahl_, none repeated. For 3 rows,
  // {2,3,1} passes; {1,1,3} and {1,2} fail.
  const auto n = static_cast<std::size_t>(anzahl_);
  if (reihenfolge.size() != n) return false;
  std::vector<bool> gesehen(n);
  for (const long r : reihenfolge) {
    if (r < 1 || r > anzahl_) return false;
    const auto j = static_cast<std::size_t>(r - 1);
    if (gesehen[j]) return false;
    gesehen[j] = true;
  }
  return true;
}

bool Punkttabelle::Zeilen_Umordnen(std::span<const long> reihenfolge) {
  if (!ist_reihenfolge(reihenfolge)) return false;
  // reihenfolge[r-1] is the old row that becomes new row r, as the gathering in Zellen_Umordnen
  // and Zeilen_Einsetzen shows.
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Umordnung(reihenfolge, 0, Spaltenanzahl - 1);
  // Column by column: each gathers its cells into a new block of its own width.
  for (auto& spalte : spalten_) spalte.Umordnen(reihenfolge);
  zeilen_geaendert();
  return true;
}

bool Punkttabelle::Zellen_Umordnen(std::span<const long> quelle, int erste_spalte, int letzte_spalte) {
  if (erste_spalte < 0 || letzte_spalte >= Spaltenanzahl || erste_spalte > letzte_spalte) return false;
  if (!ist_reihenfolge(quelle)) return false;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Umordnung(quelle, erste_spalte, letzte_spalte);
  // Only the given columns move, so the row count is unchanged and a plain change count suffices
  // instead of zeilen_geaendert.
  for (int s = erste_spalte; s <= letzte_spalte; ++s) spalten_[static_cast<std::size_t>(s)].Umordnen(quelle);
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
  return true;
}

bool Punkttabelle::Spalten_Umordnen(const std::array<std::span<const long>, Spaltenanzahl>& quellen) {
  // An empty span leaves its column as it is. A span with the same data pointer and size as an
  // earlier one is validated only once.
  for (std::size_t s = 0; s < quellen.size(); ++s) {
    if (quellen[s].empty()) continue;
    bool geprueft = false;
    for (std::size_t f = 0; f < s && !geprueft; ++f)
      geprueft = quellen[f].data() == quellen[s].data() && quellen[f].size() == quellen[s].size();
    if (!geprueft && !ist_reihenfolge(quellen[s])) return false;
  }
  if (haken_.Protokoll != nullptr) {
    // Each run of neighbouring columns with one order as one reordering.
    for (std::size_t s = 0; s < quellen.size();) {
      // Groups neighbouring columns that share one span. For example, columns 3 to 5 with one
      // order give a single Umordnung(q, 3, 5).
      std::size_t e = s + 1;
      while (e < quellen.size() && quellen[e].data() == quellen[s].data() && quellen[e].size() == quellen[s].size()) ++e;
      if (!quellen[s].empty())
        haken_.Protokoll->Umordnung(quellen[s], static_cast<int>(s), static_cast<int>(e - 1));
      s = e;
    }
  }
  // Set when NR moves, so the object index is dropped only when needed.
  bool nr = false;
  for (std::size_t s = 0; s < quellen.size(); ++s) {
    if (quellen[s].empty()) continue;
    spalten_[s].Umordnen(quellen[s]);
    nr = nr || s == NR;
  }
  ++aenderungen_;
  if (nr) objektindex_.Verwerfen();
  return true;
}

bool Punkttabelle::Zeilen_Umkehren(long erste, long letzte) {
  if (erste < 1 || letzte > anzahl_ || erste > letzte) return false;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Umkehrung(erste, letzte);
  // Passes a 0-based start and an exclusive end: rows 2 to 4 become indices 1 up to 4.
  for (auto& spalte : spalten_) spalte.Umkehren(static_cast<std::size_t>(erste - 1), static_cast<std::size_t>(letzte));
  zeilen_geaendert();
  return true;
}

bool Punkttabelle::Zeilen_Einfuegen_An(long i, long anzahl) {
  // i = anzahl_ + 1 inserts at the end. Inserting zero rows succeeds without touching the record.
  if (i < 1 || i > anzahl_ + 1 || anzahl < 0) return false;
  if (anzahl == 0) return true;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Einfuegung(i, anzahl);
  for (auto& spalte : spalten_) spalte.Einfuegen(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(anzahl), zellkodierung::Leer,
                                               zeilen_n());
  anzahl_ += anzahl;
  zeilen_geaendert();
  return true;
}

long Punkttabelle::Zeilen_Entfernen(std::span<const long> zeilen) {
  // Out-of-range and repeated row numbers are skipped. For example, {3, 3, 9} on 5 rows removes
  // only row 3 and returns 1.
  const auto n = static_cast<std::size_t>(anzahl_);
  std::vector<bool> weg(n);
  std::size_t anzahl = 0;
  std::size_t erste = n;
  for (const long z : zeilen) {
    if (z < 1 || z > anzahl_) continue;
    const auto j = static_cast<std::size_t>(z - 1);
    if (weg[j]) continue;
    weg[j] = true;
    ++anzahl;
    // erste is the smallest 0-based removed index; columns start their sweep there.
    erste = std::min(erste, j);
  }
  if (anzahl == 0) return 0;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Entfernung(weg, erste);
  // One sweep per column from the first removed row: each block of kept cells moves up in one copy.
  for (auto& spalte : spalten_) spalte.Entfernen(weg, erste);
  anzahl_ -= static_cast<long>(anzahl);
  zeilen_geaendert();
  return static_cast<long>(anzahl);
}

bool Punkttabelle::Zahlen_Ausdehnung(int spalte, long erste, long letzte, double& kleinste, double& groesste) const {
  // The range is clamped to the table. Text columns have no numeric extent and return false.
  erste = std::max(erste, 1L);
  letzte = std::min(letzte, anzahl_);
  if (spalte < 0 || spalte >= Spaltenanzahl || Ist_Textspalte(spalte)) return false;
  // An empty range returns true and leaves kleinste and groesste as the caller set them.
  if (erste > letzte) return true;
  return spalten_[static_cast<std::size_t>(spalte)].Zahlen_Ausdehnung(static_cast<std::size_t>(erste - 1),
                                                                   static_cast<std::size_t>(letzte), kleinste, groesste);
}

bool Punkttabelle::Ganzzahlen_Verschieben(int spalte, long erste, long letzte, double um) {
  erste = std::max(erste, 1L);
  letzte = std::min(letzte, anzahl_);
  if (spalte < 0 || spalte >= Spaltenanzahl || Ist_Textspalte(spalte)) return false;
  // Only whole shifts below 1e15 in size are allowed; NaN also fails the fabs test. For example,
  // um = 2,5 returns false.
  if (!(std::fabs(um) < 1e15) || um != std::trunc(um)) return false;
  if (erste > letzte) return true;
  if (!spalten_[static_cast<std::size_t>(spalte)].Ganzzahlen_Verschieben(
          static_cast<std::size_t>(erste - 1), static_cast<std::size_t>(letzte), static_cast<std::int64_t>(um)))
    return false;
  // The record hears of the shift only after the column accepted it, so a refused shift leaves no
  // entry.
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Verschiebung(spalte, erste, letzte, um);
  ++aenderungen_;
  if (spalte == NR) objektindex_.Verwerfen();
  return true;
}

bool Punkttabelle::Zahlwerte_Lesen(int spalte, long erste, long letzte, double* ziel) const {
  // Unlike its neighbours, no clamping: erste and letzte must already lie within the table.
  if (erste > letzte) return true;
  if (!Ist_Textspalte(spalte) && spalten_[static_cast<std::size_t>(spalte)].Ganzzahlen_Lesen(
                                     static_cast<std::size_t>(erste - 1), static_cast<std::size_t>(letzte), ziel))
    return true;
  // Fallback row by row through Zahlwert. ziel is still filled; false only says the column's
  // whole-number read was not used.
  for (long r = erste; r <= letzte; ++r) *ziel++ = Zahlwert(r, spalte);
  return false;
}

void Punkttabelle::Kennungen_Lesen(int spalte, long erste, long letzte, std::span<const Textkennung> kennungen,
                                   std::uint8_t* ziel) const {
  // Cells are read in blocks of 1024 into a stack buffer instead of one call per row.
  constexpr long kBlock = 1024;
  std::array<std::uint64_t, kBlock> zellen;
  std::array<std::uint64_t, 8> gesucht{};
  // At most 8 ids are searched; any further ids are ignored.
  const std::size_t n = std::min<std::size_t>(kennungen.size(), gesucht.size());
  for (std::size_t i = 0; i < n; ++i)
    gesucht[i] = Ist_Textspalte(spalte) ? markierung(Art_Text, kennungen[i].text_) : kennungen[i].zelle_;
  for (long von = erste; von <= letzte; von += kBlock) {
    const long bis = std::min(letzte, von + kBlock - 1);
    spalten_[static_cast<std::size_t>(spalte)].Lesen_Viele(static_cast<std::size_t>(von - 1),
                                                          static_cast<std::size_t>(bis), zellen.data());
    for (long r = von; r <= bis; ++r) {
      const std::uint64_t z = zellen[static_cast<std::size_t>(r - von)];
      std::uint8_t treffer = 0;
      // Counting down lets the lowest matching index win. For ids {"G00","M30"}, a row holding M30
      // gets 2, and a row holding neither gets 0.
      for (std::size_t i = n; i-- > 0;)
        if (z == gesucht[i]) treffer = static_cast<std::uint8_t>(i + 1);
      *ziel++ = treffer;
    }
  }
}

bool Punkttabelle::Kommt_Vor(int spalte, long erste, long letzte, const Textkennung& kennung) const {
  erste = std::max(erste, 1L);
  letzte = std::min(letzte, anzahl_);
  if (spalte < 0 || spalte >= Spaltenanzahl || erste > letzte) return false;
  // Text columns hold only pool markers, so they are searched by the pool number; other columns by
  // the compact cell.
  const std::uint64_t zelle = Ist_Textspalte(spalte) ? markierung(Art_Text, kennung.text_) : kennung.zelle_;
  return spalten_[static_cast<std::size_t>(spalte)].Kommt_Vor(static_cast<std::size_t>(erste - 1),
                                                            static_cast<std::size_t>(letzte), zelle);
}

void Punkttabelle::Zeilen_Reservieren(long anzahl) {
  if (anzahl <= anzahl_) return;
  try {
    // Each column reserves room for the full count, not for the rows to add.
    for (auto& spalte : spalten_) spalte.Reservieren(static_cast<std::size_t>(anzahl));
  } catch (const std::exception&) {
    // Only a hint: without the room the rows still grow as they come.
  }
}

// --- Objects ---

void Punkttabelle::Objektindex::Freigeben() {
  // Assigning an empty vector releases its memory, unlike clear.
  laeufe_ = {};
  gueltig_ = false;
  gefragt_ = false;
  offen_ = false;
}

void Punkttabelle::Objektindex::Beginnen(long zeilen) {
  laeufe_.clear();
  // grenze_ is the highest object number the index records; larger values set ausserhalb_.
  grenze_ = zeilen;
  ausserhalb_ = false;
  gueltig_ = false;
  offen_ = false;
}

void Punkttabelle::Objektindex::lauf_abschliessen() {
  if (!offen_) return;
  offen_ = false;
  // NaN fails the comparison, so it also returns here.
  if (!(wert_ == std::trunc(wert_))) return;  // a fraction (or NaN) is never an object number
  // Negative or too-large numbers are not indexed. The flag makes later lookups of such numbers
  // answer Unbekannt instead of Keiner.
  if (wert_ < 0 || wert_ > static_cast<double>(grenze_)) {
    ausserhalb_ = true;
    return;
  }
  const auto nummer = static_cast<std::size_t>(wert_);
  // The vector is indexed by object number, so it grows to the largest number seen.
  if (nummer >= laeufe_.size()) laeufe_.resize(nummer + 1);
  Lauf& lauf = laeufe_[nummer];
  // erste == 0 marks a free slot, since rows start at 1.
  if (lauf.erste != 0) return;  // only the first run of a number counts
  lauf.erste = static_cast<std::uint32_t>(erste_);
  lauf.letzte = static_cast<std::uint32_t>(letzte_);
}

void Punkttabelle::Objektindex::Abschliessen() {
  lauf_abschliessen();
  // Closes the last open run; shrink_to_fit then drops the spare capacity left by resize.
  laeufe_.shrink_to_fit();
  gueltig_ = true;
}

Punkttabelle::Objektindex::Antwort Punkttabelle::Objektindex::Suchen(long n, long& erste, long& letzte) const {
  // Out of range: if a value outside the range was seen, only a scan can answer.
  if (n < 0 || n > grenze_) return ausserhalb_ ? Antwort::Unbekannt : Antwort::Keiner;
  const auto nummer = static_cast<std::size_t>(n);
  if (nummer >= laeufe_.size() || laeufe_[nummer].erste == 0) return Antwort::Keiner;
  erste = laeufe_[nummer].erste;
  letzte = laeufe_[nummer].letzte;
  return Antwort::Treffer;
}

long Punkttabelle::Objekte_Nummerieren() {
  const long n = Zeilenanzahl();
  // An empty table leaves the numbering alone and returns the current Objektanzahl.
  if (n == 0) return Objektanzahl;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Nummerierung_Vorher();
  // A Pen cell is a pool number; a text the pool lacks looks up as Kein_Text, which no cell holds.
  const std::uint32_t g00 = text_nummer_suchen("G00");
  const std::uint32_t m30 = text_nummer_suchen("M30");
  // The index is rebuilt alongside the numbering only when row numbers fit its uint32 fields.
  const bool mit_index = n <= kMax_Indexzeilen;
  if (mit_index) {
    objektindex_.Beginnen(n);
    // Row 1's NR is not rewritten, but its existing value opens the first run.
    if (n >= 2) objektindex_.Zeile(1, Zahlwert(1, NR));
  }
  const Zellenspalte& pen = spalten_[Pen];
  Zellenspalte& nr = spalten_[NR];
  const std::uint64_t g00_zelle = markierung(Art_Text, g00);
  const std::uint64_t m30_zelle = markierung(Art_Text, m30);
  long k = 0;
  // Rows 2 to n-1 get the count of G00 and M30 rows seen so far, including the row itself. With
  // Pen G00, G01, M30, G01 in rows 2 to 5, NR becomes 1, 1, 2, 2.
  for (long i = 2; i <= n - 1; ++i) {
    const auto stelle = static_cast<std::size_t>(i - 1);
    const std::uint64_t art_zelle = pen.Lesen(stelle);
    if (art_zelle == g00_zelle || art_zelle == m30_zelle) ++k;
    // Written straight to the column, bypassing the per-cell record; the record is told before and
    // after instead.
    nr.Schreiben(stelle, zahl_bits(static_cast<double>(k)), zeilen_n());
    if (mit_index) objektindex_.Zeile(i, static_cast<double>(k));
  }
  // The last row gets k+1: 3 in the example above, while the function returns k = 2.
  nr.Schreiben(static_cast<std::size_t>(n - 1), zahl_bits(static_cast<double>(k + 1)), zeilen_n());
  if (mit_index) {
    objektindex_.Abschliessen();
  } else {
    objektindex_.Verwerfen();
  }
  Objektanzahl = k;
  ++aenderungen_;
  if (haken_.Protokoll != nullptr) haken_.Protokoll->Nummerierung_Nachher();
  return k;
}

// --- Change record ---

void Protokollhaken::melden() const noexcept {
  // Reports a full replacement when a record is attached.
  if (Protokoll != nullptr) Protokoll->Ersetzung();
}

void Punkttabelle::protokoll_zelle(long zeile, int spalte, std::uint64_t neu) {
  const std::uint64_t alt = roh(zeile, spalte);
  // Unchanged cells leave no entry; the old value is what the record keeps.
  if (alt != neu) haken_.Protokoll->Zelle(zeile, spalte, alt);
}

void Punkttabelle::Spalte_Tauschen(int spalte, Zellenspalte& andere) {
  if (spalte < 0 || spalte >= Spaltenanzahl) return;
  // The whole column is exchanged with the caller's column without a record entry. The change
  // count makes the append plan stale.
  std::swap(spalten_[static_cast<std::size_t>(spalte)], andere);
  ++aenderungen_;
  if (spalte == NR) objektindex_.Verwerfen();
}

void Punkttabelle::Zellen_Roh_Lesen(int spalte, long erste, long letzte, std::uint64_t* ziel) const {
  // No range or column checks: the caller passes valid positions and receives the encoded cells as
  // stored.
  if (erste > letzte) return;
  spalten_[static_cast<std::size_t>(spalte)].Lesen_Viele(static_cast<std::size_t>(erste - 1),
                                                        static_cast<std::size_t>(letzte), ziel);
}

void Punkttabelle::Zellen_Roh_Schreiben(int spalte, long erste, std::span<const std::uint64_t> zellen) {
  // The whole block must lie within existing rows, or nothing is written.
  if (zellen.empty() || spalte < 0 || spalte >= Spaltenanzahl || erste < 1 ||
      erste + static_cast<long>(zellen.size()) - 1 > anzahl_)
    return;
  Zellenspalte& s = spalten_[static_cast<std::size_t>(spalte)];
  if (haken_.Protokoll != nullptr) {
    std::vector<std::uint64_t> alt(zellen.size());
    s.Lesen_Viele(static_cast<std::size_t>(erste - 1), static_cast<std::size_t>(erste - 1) + zellen.size(), alt.data());
    // The record gets the old block in one entry rather than one per cell.
    haken_.Protokoll->Zellen(spalte, erste, alt);
  }
  const std::size_t n = zeilen_n();
  auto i = static_cast<std::size_t>(erste - 1);
  // Cells are written as given, without text_zelle, so a text column must receive this table's
  // pool markers.
  for (const std::uint64_t z : zellen) s.Schreiben(i++, z, n);
  ++aenderungen_;
  if (spalte == NR) objektindex_.Verwerfen();
}

Punktzeile Punkttabelle::Zeile_Roh(long zeile) const {
  Punktzeile p;
  // An out-of-range row returns a default-constructed Punktzeile.
  if (zeile < 1 || zeile > anzahl_) return p;
  for (int s = 0; s < Spaltenanzahl; ++s) p.zellen_[static_cast<std::size_t>(s)] = roh(zeile, s);
  return p;
}

void Punkttabelle::Zeilen_Einsetzen(std::span<const long> zeilen, std::span<const Punktzeile> inhalt) {
  // zeilen holds the final positions of the new rows, in ascending order, within the enlarged
  // table of neu rows.
  const std::size_t k = std::min(zeilen.size(), inhalt.size());
  if (k == 0) return;
  const long alt = anzahl_;
  const long neu = alt + static_cast<long>(k);
  // Appended behind the others, then each row moved to its place in one reordering; the
  // record hears of it as one insertion.
  Tabellenprotokoll* const protokoll = haken_.Protokoll;
  // The record is detached so the append and the reorder leave no entries. Wieder reattaches it on
  // every exit, including an exception.
  haken_.Protokoll = nullptr;
  struct Wieder {
    Protokollhaken& h;
    Tabellenprotokoll* p;
    ~Wieder() { h.Protokoll = p; }
  } wieder{haken_, protokoll};
  Zeilen_Anhaengen(inhalt.first(k));
  std::vector<long> reihenfolge(static_cast<std::size_t>(neu));
  long naechste_alte = 1;
  std::size_t j = 0;
  // Example: 3 old rows and zeilen {2,5} give the order [1,4,2,3,5], so new rows 4 and 5 end up at
  // positions 2 and 5.
  for (long r = 1; r <= neu; ++r) {
    if (j < k && zeilen[j] == r) {
      reihenfolge[static_cast<std::size_t>(r - 1)] = alt + static_cast<long>(j) + 1;
      ++j;
    } else {
      reihenfolge[static_cast<std::size_t>(r - 1)] = naechste_alte++;
    }
  }
  Zeilen_Umordnen(reihenfolge);
  if (protokoll != nullptr) protokoll->Einsetzung(zeilen.first(k));
}

Zeilenbereich Punkttabelle::bereich_melden(long anzahl) {
  Bereich_Anzahl = anzahl;
  Zeilenbereich b;
  b.Letzte = Bereich_Letzte;
  b.Anzahl = anzahl;
  // The range ends at Bereich_Letzte and spans anzahl rows. For Letzte 12 and anzahl 4, Erste is
  // 9; with anzahl 0, Erste is one past Letzte.
  b.Erste = std::labs(Bereich_Letzte - anzahl) + 1;
  return b;
}

Zeilenbereich Punkttabelle::Objekt_Zeilenbereich(long n) {
  const long zeilen = Zeilenanzahl();
  // Tables too large for the index always scan.
  if (zeilen > kMax_Indexzeilen) return Objekt_Zeilenbereich_Suchlauf(n);
  if (!objektindex_.Gueltig()) {
    // The index is rebuilt lazily over rows 1 to zeilen-1, the same rows the scan covers; the last
    // row is left out.
    if (!objektindex_.Neu_Aufbauen()) return Objekt_Zeilenbereich_Suchlauf(n);
    objektindex_.Beginnen(zeilen);
    for (long i = 1; i <= zeilen - 1; ++i) objektindex_.Zeile(i, Zahlwert(i, NR));
    objektindex_.Abschliessen();
  }
  long erste = 0;
  long letzte = 0;
  switch (objektindex_.Suchen(n, erste, letzte)) {
    case Objektindex::Antwort::Treffer:
      // Bereich_Letzte is only updated on a hit. Keiner leaves the previous value in place.
      Bereich_Letzte = letzte;
      return bereich_melden(letzte - erste + 1);
    case Objektindex::Antwort::Keiner:
      return bereich_melden(0);
    case Objektindex::Antwort::Unbekannt:
      break;
  }
  // Unbekannt: a value out of range was seen, so only a scan can answer.
  return Objekt_Zeilenbereich_Suchlauf(n);
}

Zeilenbereich Punkttabelle::Objekt_Zeilenbereich_Suchlauf(long n) {
  long anzahl = 0;
  const long zeilen = Zeilenanzahl();
  // Counts only the first run of rows whose NR equals n. For NR 0,1,1,2,1 and n = 1, it returns 2
  // rows ending at row 3.
  for (long i = 1; i <= zeilen - 1; ++i) {
    if (Zahlwert(i, NR) == static_cast<double>(n)) {
      ++anzahl;
      Bereich_Letzte = i;
    }
    // After a match, Bereich_Letzte equals i, so the first non-matching row ends the scan.
    if (anzahl > 0 && i > Bereich_Letzte) break;
  }
  return bereich_melden(anzahl);
}

}  // namespace nczam
