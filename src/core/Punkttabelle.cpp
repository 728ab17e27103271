// The point table: every point of the job as rows of 24 text cells, with its cursor and row operations.
#include "core/Punkttabelle.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <limits>

#include "core/Zahlentext.h"

namespace nczam {

using namespace zellkodierung;

const std::array<const char*, Spaltenanzahl> Spaltennamen = {
    "Objekt",     "Pen",        "Farbe",     "XPos",       "YPos",        "ZPos",
    "Korektur",   "XYmin",      "Zmin",      "Z_Max_Zu",   "Werkzeug_Art", "Durchmesser",
    "Winkel",     "XKorektur",  "YKorektur", "XStepDaten", "YStepDaten",  "ZStepDaten",
    "NR",         "I",          "J",         "K",          "R",           "Auswahl"};

namespace {

std::uint64_t art(std::uint64_t z) { return (z >> 32) & 0xFFFF; }
std::uint32_t nutzlast(std::uint64_t z) { return static_cast<std::uint32_t>(z & 0xFFFF'FFFFULL); }
std::uint64_t markierung(std::uint64_t a, std::uint32_t n) { return Tag | (a << 32) | n; }
bool ist_pooltext(std::uint64_t z) { return !Ist_Zahl(z) && art(z) == Art_Text; }

std::uint64_t zahl_bits(double wert) {
  if (wert == 0) wert = 0.0;  // no negative zero in cells
  return std::bit_cast<std::uint64_t>(wert);
}
double bits_zahl(std::uint64_t b) { return std::bit_cast<double>(b); }

// Canonical whole-number text: optional "-", digits without leading zeros, below 1e15.
bool ganzzahltext(std::string_view t, double& wert) {
  std::size_t i = 0;
  const bool negativ = !t.empty() && t[0] == '-';
  if (negativ) i = 1;
  const std::size_t ziffern = t.size() - i;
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

// The encoding of a text that does not need the pool: the empty text, the program's own
// number text, a job file's line label. Every other text is a pool text.
std::optional<std::uint64_t> zahlkodierung(std::string_view text) {
  if (text.empty()) return Leer;
  double wert = 0;
  if (ganzzahltext(text, wert)) return zahl_bits(wert);
  // "N" + digits without leading zeros: a job file's line label.
  if (text.size() >= 2 && text.size() <= 11 && text[0] == 'N' && !(text[1] == '0' && text.size() > 2)) {
    std::uint64_t n = 0;
    bool ok = true;
    for (std::size_t i = 1; i < text.size() && ok; ++i) {
      ok = text[i] >= '0' && text[i] <= '9';
      n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (ok && n <= 0xFFFF'FFFFULL) return markierung(Art_Label, static_cast<std::uint32_t>(n));
  }
  // A fraction in the program's own number text.
  if (text.find(',') != std::string_view::npos && text.size() < 32) {
    bool nur_zahlzeichen = true;
    for (char c : text) nur_zahlzeichen = nur_zahlzeichen && ((c >= '0' && c <= '9') || c == ',' || c == '-');
    if (nur_zahlzeichen) {
      if (auto v = nczam::Zahl_Lesen(text); v && Zahl_als_Text(*v) == text) return zahl_bits(*v);
    }
  }
  return std::nullopt;
}

constexpr long kMax_Indexzeilen = std::numeric_limits<std::uint32_t>::max();
// How many rows ahead a gather asks for the row it will read.
constexpr std::size_t kVorauslesen = 16;

}  // namespace

Punkttabelle::Punkttabelle() {
  texte_.emplace_back();
  text_nummern_.emplace(std::string(), 0);
}

void Punkttabelle::Punkttabelle_Leeren() {
  // The text pool stays: it holds a few row kinds and tool names, and text ids taken with
  // Kennung keep their meaning across a new import.
  zeilen_.clear();
  zeilen_.shrink_to_fit();
  objektindex_.Freigeben();
  AktuellesObjekt = 1;
  AktuelleZeile = 2;
  ++aenderungen_;
}

// --- Cells ---

std::uint32_t Punkttabelle::text_nummer(std::string_view text) {
  if (auto it = text_nummern_.find(text); it != text_nummern_.end()) return it->second;
  const auto nummer = static_cast<std::uint32_t>(texte_.size());
  texte_.emplace_back(text);
  text_nummern_.emplace(std::string(text), nummer);
  return nummer;
}

std::uint32_t Punkttabelle::text_nummer_suchen(std::string_view text) const {
  const auto it = text_nummern_.find(text);
  return it == text_nummern_.end() ? Kein_Text : it->second;
}

std::uint64_t Punkttabelle::kodieren(std::string_view text) {
  if (auto z = zahlkodierung(text)) return *z;
  return markierung(Art_Text, text_nummer(text));
}

std::string Punkttabelle::dekodieren(std::uint64_t z) const {
  if (Ist_Zahl(z)) return Zahl_als_Text(bits_zahl(z));
  switch (art(z)) {
    case Art_Text:
      return texte_[nutzlast(z)];
    case Art_Label: {
      char puffer[16] = {'N'};
      const auto ergebnis = std::to_chars(puffer + 1, puffer + sizeof puffer, nutzlast(z));
      return std::string(puffer, ergebnis.ptr);
    }
    default:
      return {};
  }
}

// A cell as 64 bits, whatever its column: Pen and Auswahl give their pool text's encoding.
std::uint64_t Punkttabelle::roh(const Punktzeile& zeile, int spalte) const {
  if (spalte == Pen) return markierung(Art_Text, zeile.pen_);
  if (spalte == Auswahl) return markierung(Art_Text, zeile.auswahl_);
  return zeile.zahlen_[Zahlplatz(spalte)];
}

void Punkttabelle::roh_setzen(Punktzeile& zeile, int spalte, std::uint64_t z) {
  if (Ist_Textspalte(spalte)) {
    const std::uint32_t nummer = ist_pooltext(z) ? nutzlast(z) : text_nummer(dekodieren(z));
    (spalte == Pen ? zeile.pen_ : zeile.auswahl_) = nummer;
  } else {
    zeile.zahlen_[Zahlplatz(spalte)] = z;
  }
}

std::string Punkttabelle::Zelle(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return {};
  return dekodieren(roh(zeile_an(zeile), spalte));
}

void Punkttabelle::Zelle_Setzen(long zeile, int spalte, std::string_view text) {
  if (!gueltig(zeile, spalte)) return;
  Punktzeile& z = zeile_an(zeile);
  if (spalte == Pen) {
    z.pen_ = text_nummer(text);
  } else if (spalte == Auswahl) {
    z.auswahl_ = text_nummer(text);
  } else {
    z.zahlen_[Zahlplatz(spalte)] = kodieren(text);
  }
  ++aenderungen_;
  if (spalte == NR) objektindex_.Verwerfen();
}

void Punkttabelle::zahl_als_text_setzen(long zeile, int spalte, double wert) {
  Zelle_Setzen(zeile, spalte, Zahl_als_Text(wert));
}

std::uint64_t Punkttabelle::kodieren_zahltext(double wert) { return kodieren(Zahl_als_Text(wert)); }

double Punkttabelle::zahlwert_text(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return 0;
  const std::uint64_t z = roh(zeile_an(zeile), spalte);
  if (Ist_Zahl(z)) return std::trunc(bits_zahl(z));
  if (art(z) != Art_Text) return 0;  // a line label starting with "N"
  return nczam::Zahlwert(texte_[nutzlast(z)]);
}

std::optional<double> Punkttabelle::zahl_lesen_text(long zeile, int spalte) const {
  if (!gueltig(zeile, spalte)) return std::nullopt;
  const std::uint64_t z = roh(zeile_an(zeile), spalte);
  if (Ist_Zahl(z)) return bits_zahl(z);
  return nczam::Zahl_Lesen(dekodieren(z));
}

bool Punkttabelle::Zelle_Ist(long zeile, int spalte, std::string_view text) const {
  if (!gueltig(zeile, spalte)) return text.empty();
  const std::uint64_t z = roh(zeile_an(zeile), spalte);
  if (ist_pooltext(z)) return texte_[nutzlast(z)] == text;
  return dekodieren(z) == text;
}

Textkennung Punkttabelle::Kennung(std::string_view text) {
  // The text joins the pool, so the id stays valid whatever is written later.
  Textkennung k;
  k.text_ = text_nummer(text);
  if (auto z = zahlkodierung(text)) {
    k.zelle_ = *z;
  } else {
    k.zelle_ = markierung(Art_Text, k.text_);
  }
  return k;
}

// --- Rows ---

long Punkttabelle::Zeile_Anhaengen() {
  zeilen_.emplace_back();
  zeilen_geaendert();
  return Zeilenanzahl();
}

long Punkttabelle::Zeile_Anhaengen(const Punktzeile& zeile) {
  zeilen_.push_back(zeile);
  zeilen_geaendert();
  return Zeilenanzahl();
}

void Punkttabelle::Zeile_Einfuegen_An(long i) { Zeilen_Einfuegen_An(i, 1); }

void Punkttabelle::Zeile_Entfernen(long i) {
  if (i < 1 || i > Zeilenanzahl()) return;
  zeilen_.erase(zeilen_.begin() + (i - 1));
  zeilen_geaendert();
}

void Punkttabelle::Zeile_Kopie_Anhaengen(long i) {
  if (i < 1 || i > Zeilenanzahl()) return;
  Punktzeile neu = zeile_an(i);
  neu.zahlen_[Zahlplatz(Objekt)] = neu.zahlen_[Zahlplatz(NR)];
  zeilen_.push_back(neu);
  zeilen_geaendert();
}

void Punkttabelle::Zeile_Kopie_Einfuegen(long i) {
  if (i < 1 || i > Zeilenanzahl()) return;
  Punktzeile neu;
  const Punktzeile& alt = zeile_an(i);
  for (int s = Objekt; s <= ZStepDaten; ++s) roh_setzen(neu, s, roh(alt, s));
  roh_setzen(neu, NR, roh(alt, NR));
  zeilen_.insert(zeilen_.begin() + (i - 1), neu);
  zeilen_geaendert();
}

void Punkttabelle::Zellen_Kopieren(long von, long nach, int erste_spalte, int letzte_spalte) {
  if (!gueltig(von, erste_spalte) || !gueltig(nach, letzte_spalte) || erste_spalte > letzte_spalte) return;
  for (int s = erste_spalte; s <= letzte_spalte; ++s) roh_setzen(zeile_an(nach), s, roh(zeile_an(von), s));
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
}

void Punkttabelle::Zellen_Tauschen(long a, long b, int erste_spalte, int letzte_spalte) {
  if (!gueltig(a, erste_spalte) || !gueltig(b, letzte_spalte) || !gueltig(b, erste_spalte) ||
      !gueltig(a, letzte_spalte) || erste_spalte > letzte_spalte) {
    return;
  }
  Punktzeile& za = zeile_an(a);
  Punktzeile& zb = zeile_an(b);
  for (int s = erste_spalte; s <= letzte_spalte; ++s) {
    const std::uint64_t x = roh(za, s);
    roh_setzen(za, s, roh(zb, s));
    roh_setzen(zb, s, x);
  }
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
}

void Punkttabelle::Zelle_Uebertragen(long zeile, int von_spalte, int nach_spalte) {
  if (!gueltig(zeile, von_spalte) || !gueltig(zeile, nach_spalte)) return;
  Punktzeile& z = zeile_an(zeile);
  roh_setzen(z, nach_spalte, roh(z, von_spalte));
  ++aenderungen_;
  if (nach_spalte == NR) objektindex_.Verwerfen();
}

// Numbers, labels and the empty text mean the same in every table; pool texts are looked up
// again in this table's pool.
void Punkttabelle::zelle_uebernehmen(const Punkttabelle& quelle, const Punktzeile& von, Punktzeile& nach,
                                     int spalte) {
  std::uint64_t z = quelle.roh(von, spalte);
  if (ist_pooltext(z)) z = markierung(Art_Text, text_nummer(quelle.texte_[nutzlast(z)]));
  roh_setzen(nach, spalte, z);
}

void Punkttabelle::Zellen_Uebernehmen(const Punkttabelle& quelle, long von, long nach, int erste_spalte,
                                      int letzte_spalte) {
  if (&quelle == this) {
    Zellen_Kopieren(von, nach, erste_spalte, letzte_spalte);
    return;
  }
  if (!quelle.gueltig(von, erste_spalte) || !gueltig(nach, letzte_spalte) || erste_spalte > letzte_spalte) return;
  for (int s = erste_spalte; s <= letzte_spalte; ++s) zelle_uebernehmen(quelle, quelle.zeile_an(von), zeile_an(nach), s);
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
}

long Punkttabelle::Zeile_Anhaengen_Aus(const Punkttabelle& quelle, long von) {
  if (von < 1 || von > quelle.Zeilenanzahl()) return 0;
  if (&quelle == this) {
    zeilen_.push_back(zeile_an(von));
  } else {
    Punktzeile neu;
    for (int s = 0; s < Spaltenanzahl; ++s) zelle_uebernehmen(quelle, quelle.zeile_an(von), neu, s);
    zeilen_.push_back(neu);
  }
  zeilen_geaendert();
  return Zeilenanzahl();
}

// --- Many rows at once ---

bool Punkttabelle::ist_reihenfolge(std::span<const long> reihenfolge) const {
  const std::size_t n = zeilen_.size();
  if (reihenfolge.size() != n) return false;
  std::vector<bool> gesehen(n);
  for (const long r : reihenfolge) {
    if (r < 1 || r > Zeilenanzahl()) return false;
    const auto j = static_cast<std::size_t>(r - 1);
    if (gesehen[j]) return false;
    gesehen[j] = true;
  }
  return true;
}

bool Punkttabelle::Zeilen_Umordnen(std::span<const long> reihenfolge) {
  if (!ist_reihenfolge(reihenfolge)) return false;
  const std::size_t n = zeilen_.size();
  // Each cycle of the permutation moves its rows one after the other, one row held aside.
  // The places of a cycle are listed first, so that the rows can be asked for ahead of their
  // move: otherwise every move waits for its row to come from memory.
  std::vector<bool> offen(n, true);  // rows not yet in their new place
  std::vector<std::size_t> kreis;
  Punktzeile* const d = zeilen_.data();
  for (std::size_t start = 0; start < n; ++start) {
    if (!offen[start]) continue;
    offen[start] = false;
    auto q = static_cast<std::size_t>(reihenfolge[start] - 1);
    if (q == start) continue;
    kreis.clear();
    kreis.push_back(start);
    while (q != start) {
      kreis.push_back(q);
      offen[q] = false;
      q = static_cast<std::size_t>(reihenfolge[q] - 1);
    }
    const Punktzeile beiseite = d[start];
    const std::size_t m = kreis.size();
    for (std::size_t i = 0; i + 1 < m; ++i) {
      if (i + kVorauslesen < m) __builtin_prefetch(d + kreis[i + kVorauslesen]);
      d[kreis[i]] = d[kreis[i + 1]];
    }
    d[kreis[m - 1]] = beiseite;
  }
  zeilen_geaendert();
  return true;
}

bool Punkttabelle::Zellen_Umordnen(std::span<const long> quelle, int erste_spalte, int letzte_spalte) {
  if (erste_spalte < 0 || letzte_spalte >= Spaltenanzahl || erste_spalte > letzte_spalte) return false;
  if (!ist_reihenfolge(quelle)) return false;
  const std::size_t n = zeilen_.size();
  const auto breite = static_cast<std::size_t>(letzte_spalte - erste_spalte + 1);
  // Only the rows that take another row's cells: a reordering that leaves most rows in
  // place costs what it moves.
  std::size_t bewegt = 0;
  for (std::size_t j = 0; j < n; ++j) bewegt += static_cast<std::size_t>(quelle[j]) != j + 1 ? 1U : 0U;
  std::vector<std::uint64_t, Grossseiten_Zuteiler<std::uint64_t>> puffer(bewegt * breite);
  const Punktzeile* const alt = zeilen_.data();
  std::size_t p = 0;
  for (std::size_t j = 0; j < n; ++j) {
    if (static_cast<std::size_t>(quelle[j]) == j + 1) continue;
    if (j + kVorauslesen < n) __builtin_prefetch(alt + (quelle[j + kVorauslesen] - 1));
    const Punktzeile& von = alt[quelle[j] - 1];
    for (std::size_t s = 0; s < breite; ++s) puffer[p++] = roh(von, erste_spalte + static_cast<int>(s));
  }
  p = 0;
  for (std::size_t j = 0; j < n; ++j) {
    if (static_cast<std::size_t>(quelle[j]) == j + 1) continue;
    for (std::size_t s = 0; s < breite; ++s) roh_setzen(zeilen_[j], erste_spalte + static_cast<int>(s), puffer[p++]);
  }
  ++aenderungen_;
  if (erste_spalte <= NR && NR <= letzte_spalte) objektindex_.Verwerfen();
  return true;
}

bool Punkttabelle::Zeilen_Umkehren(long erste, long letzte) {
  if (erste < 1 || letzte > Zeilenanzahl() || erste > letzte) return false;
  std::reverse(zeilen_.begin() + (erste - 1), zeilen_.begin() + letzte);
  zeilen_geaendert();
  return true;
}

bool Punkttabelle::Zeilen_Einfuegen_An(long i, long anzahl) {
  if (i < 1 || i > Zeilenanzahl() + 1 || anzahl < 0) return false;
  if (anzahl == 0) return true;
  zeilen_.insert(zeilen_.begin() + (i - 1), static_cast<std::size_t>(anzahl), Punktzeile{});
  zeilen_geaendert();
  return true;
}

long Punkttabelle::Zeilen_Entfernen(std::span<const long> zeilen) {
  const std::size_t n = zeilen_.size();
  std::vector<bool> weg(n);
  std::size_t anzahl = 0;
  std::size_t erste = n;
  for (const long z : zeilen) {
    if (z < 1 || z > Zeilenanzahl()) continue;
    const auto j = static_cast<std::size_t>(z - 1);
    if (weg[j]) continue;
    weg[j] = true;
    ++anzahl;
    erste = std::min(erste, j);
  }
  if (anzahl == 0) return 0;
  // One sweep from the first removed row: each block of kept rows moves up in one copy.
  Punktzeile* const d = zeilen_.data();
  std::size_t ziel = erste;
  for (std::size_t i = erste; i < n;) {
    if (weg[i]) {
      ++i;
      continue;
    }
    std::size_t ende = i + 1;
    while (ende < n && !weg[ende]) ++ende;
    std::copy(d + i, d + ende, d + ziel);
    ziel += ende - i;
    i = ende;
  }
  zeilen_.resize(ziel);
  zeilen_geaendert();
  return static_cast<long>(anzahl);
}

void Punkttabelle::Zeilen_Reservieren(long anzahl) {
  if (anzahl <= Zeilenanzahl()) return;
  try {
    zeilen_.reserve(static_cast<std::size_t>(anzahl));
  } catch (const std::exception&) {
    // Only a hint: without the room the rows still grow one by one.
  }
}

// --- Objects ---

void Punkttabelle::Objektindex::Freigeben() {
  laeufe_ = {};
  gueltig_ = false;
  gefragt_ = false;
  offen_ = false;
}

void Punkttabelle::Objektindex::Beginnen(long zeilen) {
  laeufe_.clear();
  grenze_ = zeilen;
  ausserhalb_ = false;
  gueltig_ = false;
  offen_ = false;
}

void Punkttabelle::Objektindex::lauf_abschliessen() {
  if (!offen_) return;
  offen_ = false;
  if (!(wert_ == std::trunc(wert_))) return;  // a fraction (or NaN) is never an object number
  if (wert_ < 0 || wert_ > static_cast<double>(grenze_)) {
    ausserhalb_ = true;
    return;
  }
  const auto nummer = static_cast<std::size_t>(wert_);
  if (nummer >= laeufe_.size()) laeufe_.resize(nummer + 1);
  Lauf& lauf = laeufe_[nummer];
  if (lauf.erste != 0) return;  // only the first run of a number counts
  lauf.erste = static_cast<std::uint32_t>(erste_);
  lauf.letzte = static_cast<std::uint32_t>(letzte_);
}

void Punkttabelle::Objektindex::Abschliessen() {
  lauf_abschliessen();
  laeufe_.shrink_to_fit();
  gueltig_ = true;
}

Punkttabelle::Objektindex::Antwort Punkttabelle::Objektindex::Suchen(long n, long& erste, long& letzte) const {
  if (n < 0 || n > grenze_) return ausserhalb_ ? Antwort::Unbekannt : Antwort::Keiner;
  const auto nummer = static_cast<std::size_t>(n);
  if (nummer >= laeufe_.size() || laeufe_[nummer].erste == 0) return Antwort::Keiner;
  erste = laeufe_[nummer].erste;
  letzte = laeufe_[nummer].letzte;
  return Antwort::Treffer;
}

long Punkttabelle::Objekte_Nummerieren() {
  const long n = Zeilenanzahl();
  if (n == 0) return Objektanzahl;
  // A Pen cell is a pool number; a text the pool lacks looks up as Kein_Text, which no cell holds.
  const std::uint32_t g00 = text_nummer_suchen("G00");
  const std::uint32_t m30 = text_nummer_suchen("M30");
  const bool mit_index = n <= kMax_Indexzeilen;
  if (mit_index) {
    objektindex_.Beginnen(n);
    if (n >= 2) objektindex_.Zeile(1, Zahlwert(1, NR));
  }
  const std::size_t nr = Zahlplatz(NR);
  long k = 0;
  for (long i = 2; i <= n - 1; ++i) {
    Punktzeile& z = zeile_an(i);
    if (z.pen_ == g00 || z.pen_ == m30) ++k;
    z.zahlen_[nr] = zahl_bits(static_cast<double>(k));
    if (mit_index) objektindex_.Zeile(i, static_cast<double>(k));
  }
  zeile_an(n).zahlen_[nr] = zahl_bits(static_cast<double>(k + 1));
  if (mit_index) {
    objektindex_.Abschliessen();
  } else {
    objektindex_.Verwerfen();
  }
  Objektanzahl = k;
  ++aenderungen_;
  return k;
}

Zeilenbereich Punkttabelle::bereich_melden(long anzahl) {
  Bereich_Anzahl = anzahl;
  Zeilenbereich b;
  b.Letzte = Bereich_Letzte;
  b.Anzahl = anzahl;
  b.Erste = std::labs(Bereich_Letzte - anzahl) + 1;
  return b;
}

Zeilenbereich Punkttabelle::Objekt_Zeilenbereich(long n) {
  const long zeilen = Zeilenanzahl();
  if (zeilen > kMax_Indexzeilen) return Objekt_Zeilenbereich_Suchlauf(n);
  if (!objektindex_.Gueltig()) {
    if (!objektindex_.Neu_Aufbauen()) return Objekt_Zeilenbereich_Suchlauf(n);
    objektindex_.Beginnen(zeilen);
    for (long i = 1; i <= zeilen - 1; ++i) objektindex_.Zeile(i, Zahlwert(i, NR));
    objektindex_.Abschliessen();
  }
  long erste = 0;
  long letzte = 0;
  switch (objektindex_.Suchen(n, erste, letzte)) {
    case Objektindex::Antwort::Treffer:
      Bereich_Letzte = letzte;
      return bereich_melden(letzte - erste + 1);
    case Objektindex::Antwort::Keiner:
      return bereich_melden(0);
    case Objektindex::Antwort::Unbekannt:
      break;
  }
  return Objekt_Zeilenbereich_Suchlauf(n);
}

Zeilenbereich Punkttabelle::Objekt_Zeilenbereich_Suchlauf(long n) {
  long anzahl = 0;
  const long zeilen = Zeilenanzahl();
  for (long i = 1; i <= zeilen - 1; ++i) {
    if (Zahlwert(i, NR) == static_cast<double>(n)) {
      ++anzahl;
      Bereich_Letzte = i;
    }
    if (anzahl > 0 && i > Bereich_Letzte) break;
  }
  return bereich_melden(anzahl);
}

}  // namespace nczam
