// One column of the point table, stored as narrow as its cells allow.
#include "core/Zellenspalte.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/Grossseiten.h"

namespace nczam {

namespace {

template <unsigned B>
void zelle_kopieren(unsigned char* nach, const unsigned char* von) {
  std::memcpy(nach, von, B);
}

// Swaps cell i with cell j - 1 from both ends inward until they meet: erste 0, letzte 4 swaps 0
// with 3, then 1 with 2. A range of fewer than two cells stays as it is. One-byte cells go through
// std::reverse, wider ones through a B-byte buffer.
template <unsigned B>
void umkehren(unsigned char* d, std::size_t erste, std::size_t letzte) {
  if constexpr (B == 1) {
    std::reverse(d + erste, d + letzte);
  } else {
    unsigned char a[B];
    for (std::size_t i = erste, j = letzte; i + 1 < j; ++i, --j) {
      std::memcpy(a, d + B * i, B);
      std::memcpy(d + B * i, d + B * (j - 1), B);
      std::memcpy(d + B * (j - 1), a, B);
    }
  }
}

// Writes quelle.size() cells: cell j of nach is cell quelle[j] - 1 of von, since the entries of
// quelle count rows from 1. For example, quelle {3, 1, 2} gives the old cells 2, 0, 1.
template <unsigned B>
void sammeln(unsigned char* nach, const unsigned char* von, std::span<const long> quelle) {
  const std::size_t n = quelle.size();
  for (std::size_t j = 0; j < n; ++j)
    zelle_kopieren<B>(nach + B * j, von + B * static_cast<std::size_t>(quelle[j] - 1));
}

}  // namespace

// Called after the new word is pushed onto woerter, so woerter.size() counts it. When one more
// entry would fill more than half the slots, the table is rebuilt with at least four slots per
// word (and at least 16), and every other word is placed again. Skipping nummer in that loop keeps
// the new word from being placed twice. The first call, on an empty table with one word, needs 8
// slots and gets 16.
void Zellenspalte::Wortverzeichnis::emplace(std::uint64_t zelle, std::uint32_t nummer,
                                            const std::vector<std::uint64_t>& woerter) {
  if (2 * (anzahl_ + 1) > faecher_.size()) {
    // Room for twice the words there are, every word placed anew.
    bits_ = 4;
    while ((std::size_t{1} << bits_) < 4 * (woerter.size() + 1)) ++bits_;
    faecher_.assign(std::size_t{1} << bits_, 0);
    anzahl_ = 0;
    for (std::uint32_t k = 0; k < woerter.size(); ++k)
      if (k != nummer) setzen(woerter[k], k);
  }
  setzen(zelle, nummer);
}

// Probes linearly from the hashed slot to the first free one and stores place + 1, so that 0 stays
// the mark of a free slot. Since emplace keeps the table at most half full, a free slot is always
// found.
void Zellenspalte::Wortverzeichnis::setzen(std::uint64_t zelle, std::uint32_t nummer) {
  const std::size_t maske = faecher_.size() - 1;
  std::size_t i = fach(zelle);
  while (faecher_[i] != 0) i = (i + 1) & maske;
  faecher_[i] = nummer + 1;
  ++anzahl_;
}

// Never asks Grossseiten_Holen for zero bytes.
unsigned char* Zellenspalte::holen(std::size_t bytes) {
  return static_cast<unsigned char*>(Grossseiten_Holen(std::max<std::size_t>(bytes, 1)));
}

// The copy gets room for exactly the rows there are (one at the least), not the room of a. A
// column without a block stays without one.
Zellenspalte::Zellenspalte(const Zellenspalte& a)
    : leer_(a.leer_),
      breite_(a.breite_),
      n_(a.n_),
      vorgemerkt_(a.vorgemerkt_),
      konst_(a.konst_),
      woerter_(a.woerter_),
      wort_nummern_(a.wort_nummern_),
      letzte_zelle_(a.letzte_zelle_),
      letzte_nummer_(a.letzte_nummer_),
      vorletzte_zelle_(a.vorletzte_zelle_),
      vorletzte_nummer_(a.vorletzte_nummer_) {
  if (a.daten_ != nullptr) {
    platz_ = std::max<std::size_t>(a.n_, 1);
    daten_ = holen(platz_ * breite_);
    std::memcpy(daten_, a.daten_, n_ * breite_);
  }
}

Zellenspalte& Zellenspalte::operator=(const Zellenspalte& a) {
  if (this != &a) {
    // The copy is built before anything of this column changes, so a throw while copying leaves
    // this column as it was.
    Zellenspalte kopie(a);
    *this = std::move(kopie);
  }
  return *this;
}

// Takes a's block and words and leaves a as an empty uniform column of its own leer_ cell. Its
// cache numbers are reset, so the letzte_zelle_ value it keeps can no longer match.
Zellenspalte::Zellenspalte(Zellenspalte&& a) noexcept
    : leer_(a.leer_),
      breite_(std::exchange(a.breite_, 0)),
      n_(std::exchange(a.n_, 0)),
      platz_(std::exchange(a.platz_, 0)),
      vorgemerkt_(std::exchange(a.vorgemerkt_, 0)),
      daten_(std::exchange(a.daten_, nullptr)),
      konst_(std::exchange(a.konst_, a.leer_)),
      woerter_(std::move(a.woerter_)),
      wort_nummern_(std::move(a.wort_nummern_)),
      letzte_zelle_(a.letzte_zelle_),
      letzte_nummer_(std::exchange(a.letzte_nummer_, kErster_Code)),
      vorletzte_zelle_(a.vorletzte_zelle_),
      vorletzte_nummer_(std::exchange(a.vorletzte_nummer_, kErster_Code)) {
  // Clearing makes a's words certainly empty, to match the width 0 it is left at.
  a.woerter_.clear();
  a.wort_nummern_.clear();
}

Zellenspalte& Zellenspalte::operator=(Zellenspalte&& a) noexcept {
  if (this != &a) {
    // The old block is freed with the size it was taken at, before the fields describing it are
    // overwritten.
    Grossseiten_Freigeben(daten_, platz_ * breite_);
    leer_ = a.leer_;
    breite_ = std::exchange(a.breite_, 0);
    n_ = std::exchange(a.n_, 0);
    platz_ = std::exchange(a.platz_, 0);
    vorgemerkt_ = std::exchange(a.vorgemerkt_, 0);
    daten_ = std::exchange(a.daten_, nullptr);
    konst_ = std::exchange(a.konst_, a.leer_);
    woerter_ = std::move(a.woerter_);
    wort_nummern_ = std::move(a.wort_nummern_);
    letzte_zelle_ = a.letzte_zelle_;
    vorletzte_zelle_ = a.vorletzte_zelle_;
    vorletzte_nummer_ = std::exchange(a.vorletzte_nummer_, kErster_Code);
    letzte_nummer_ = std::exchange(a.letzte_nummer_, kErster_Code);
    a.woerter_.clear();
    a.wort_nummern_.clear();
  }
  return *this;
}

Zellenspalte::~Zellenspalte() { Grossseiten_Freigeben(daten_, platz_ * breite_); }

void Zellenspalte::speicher_wechseln(unsigned char* neu, std::size_t platz, unsigned breite) {
  // Frees the old block with the old room and width, the ones it was taken at. Callers therefore
  // read all they need from the old block first, and verbreitern sets breite_ back to the old
  // width before calling.
  Grossseiten_Freigeben(daten_, platz_ * breite_);
  daten_ = neu;
  platz_ = platz;
  breite_ = breite;
}

// Also forgets the reservation and the words, so the column starts over as its leer_ cell.
void Zellenspalte::Leeren() {
  Grossseiten_Freigeben(daten_, platz_ * breite_);
  daten_ = nullptr;
  platz_ = 0;
  breite_ = 0;
  n_ = 0;
  vorgemerkt_ = 0;
  konst_ = leer_;
  woerter_.clear();
  wort_nummern_.clear();
  letzte_nummer_ = vorletzte_nummer_ = kErster_Code;
}

void Zellenspalte::wachsen(std::size_t mindestens) {
  // Room doubles, but never falls below what is asked, the reserved rows or 16 cells: platz_ 16
  // with mindestens 17 gives 32.
  std::size_t platz = std::max({mindestens, 2 * platz_, vorgemerkt_, std::size_t{16}});
  unsigned char* neu = holen(platz * breite_);
  if (n_ > 0) std::memcpy(neu, daten_, n_ * breite_);
  speicher_wechseln(neu, platz, breite_);
}

void Zellenspalte::Reservieren(std::size_t anzahl) {
  // At width 0 there is no block, so the reservation is only kept; verbreitern sizes the first
  // block by it.
  vorgemerkt_ = std::max(vorgemerkt_, anzahl);
  if (breite_ > 0 && anzahl > platz_) wachsen(anzahl);
}

// Finds or adds the place of zelle among the words, trying the last two cells coded before the
// hash table. Returns false, with nothing added, when the cell is new and grenze words exist
// already (256 at width 1, kWoerter_4 at width 4); the callers answer that by widening.
bool Zellenspalte::wort_nummer(std::uint64_t zelle, std::uint32_t grenze, std::uint32_t& nummer) {
  // letzte_nummer_ equal to kErster_Code means no cell is cached: places stay below kWoerter_4, so
  // a real place never takes that value.
  if (letzte_nummer_ != kErster_Code && zelle == letzte_zelle_) {
    nummer = letzte_nummer_;
    return true;
  }
  // Two cells in turn (an empty row filled in afterwards) are both found here.
  if (vorletzte_nummer_ != kErster_Code && zelle == vorletzte_zelle_) {
    std::swap(letzte_zelle_, vorletzte_zelle_);
    std::swap(letzte_nummer_, vorletzte_nummer_);
    nummer = letzte_nummer_;
    return true;
  }
  if (const std::uint32_t gefunden = wort_nummern_.find(zelle, woerter_); gefunden != Wortverzeichnis::kKeine) {
    nummer = gefunden;
  } else {
    if (woerter_.size() >= grenze) return false;
    nummer = static_cast<std::uint32_t>(woerter_.size());
    woerter_.push_back(zelle);
    wort_nummern_.emplace(zelle, nummer, woerter_);
  }
  // The cache shifts: the previous last cell becomes the one before.
  vorletzte_zelle_ = letzte_zelle_;
  vorletzte_nummer_ = letzte_nummer_;
  letzte_zelle_ = zelle;
  letzte_nummer_ = nummer;
  return true;
}

bool Zellenspalte::kodieren(std::uint64_t zelle, std::uint32_t& code) {
  // At width 1 the code is the word's place itself, 0 .. 255.
  if (breite_ == 1) return wort_nummer(zelle, 256, code);
  // Four bytes: a whole number of the range stands for itself; every other cell is looked up
  // among the words.
  std::int32_t c = 0;
  if (ganz32(zelle, c)) {
    code = static_cast<std::uint32_t>(c);
    return true;
  }
  std::uint32_t nummer = 0;
  if (!wort_nummer(zelle, kWoerter_4, nummer)) return false;
  // Word places are stored from kErster_Code up. Read as signed 32-bit numbers these are the
  // smallest values, below kErster_Wert, so they never clash with a whole number: place 0 is
  // stored as 0x8000'0000, the most negative int32.
  code = kErster_Code + nummer;
  return true;
}

void Zellenspalte::schreiben_kodiert(std::size_t i, std::uint64_t zelle, std::size_t n) {
  // A uniform column keeps no count. It takes the table's n here so that a widening below sizes
  // and fills the n rows there are.
  if (breite_ == 0) n_ = n;
  // Each widening moves one step (0 to 1, 1 to 4, 4 to 8), and eight bytes take any cell, so the
  // loop ends after at most three widenings.
  for (;;) {
    if (breite_ == 8) {
      std::memcpy(daten_ + 8 * i, &zelle, 8);
      return;
    }
    if (breite_ == 0) {
      if (zelle == konst_) return;
    } else {
      std::uint32_t code = 0;
      if (kodieren(zelle, code)) {
        code_setzen(i, code);
        return;
      }
    }
    verbreitern();
  }
}

void Zellenspalte::verbreitern() {
  // The new block holds at least the rows there are, the reservation and 16 cells.
  const std::size_t platz = std::max({n_, vorgemerkt_, std::size_t{16}});
  switch (breite_) {
    case 0: {
      unsigned char* neu = holen(platz);
      // Every existing row gets code 0, which is word 0, the old uniform cell, so the rows read as
      // before.
      std::memset(neu, 0, n_);
      speicher_wechseln(neu, platz, 1);
      woerter_.assign(1, konst_);
      wort_nummern_.clear();
      wort_nummern_.emplace(konst_, 0, woerter_);
      letzte_nummer_ = vorletzte_nummer_ = kErster_Code;
      return;
    }
    case 1: {
      // The words that are whole numbers become their own codes; the others stay words.
      const std::vector<std::uint64_t> alt = std::move(woerter_);
      woerter_.clear();
      wort_nummern_.clear();
      letzte_nummer_ = vorletzte_nummer_ = kErster_Code;
      breite_ = 4;  // codes below are taken at the new width
      std::array<std::uint32_t, 256> neuer_code{};
      // There are at most 256 old words, fewer than kWoerter_4, so each one gets a code here: a
      // whole word its own number, any other a place from kErster_Code up. For example, the words
      // {7.0, a text} become the codes {7, kErster_Code}.
      for (std::size_t k = 0; k < alt.size(); ++k) kodieren(alt[k], neuer_code[k]);
      // Set back to width 1 for speicher_wechseln, which frees the old block at the width it was
      // taken with.
      breite_ = 1;
      unsigned char* neu = holen(platz * 4);
      // Each row's byte, a place among the old words, picks its new four-byte code.
      for (std::size_t j = 0; j < n_; ++j) std::memcpy(neu + 4 * j, &neuer_code[daten_[j]], 4);
      speicher_wechseln(neu, platz, 4);
      return;
    }
    default: {
      unsigned char* neu = holen(platz * 8);
      for (std::size_t j = 0; j < n_; ++j) {
        // Read while the column is still four bytes wide and the words needed to decode are still
        // there; they are dropped only after the copy.
        const std::uint64_t z = Lesen(j);
        std::memcpy(neu + 8 * j, &z, 8);
      }
      speicher_wechseln(neu, platz, 8);
      woerter_.clear();
      wort_nummern_.clear();
      letzte_nummer_ = vorletzte_nummer_ = kErster_Code;
      return;
    }
  }
}

void Zellenspalte::anhaengen_langsam(std::uint64_t zelle, std::size_t n) {
  if (breite_ == 0) {
    if (n == 0) konst_ = zelle;  // an empty column takes its first cell as its one cell
    // A cell equal to the one cell needs no storage.
    if (zelle == konst_) return;
    n_ = n;
    verbreitern();
  }
  if (n_ == platz_) wachsen(n_ + 1);
  std::memset(daten_ + breite_ * n_, 0, breite_);  // a widening on the write copies this row too
  ++n_;
  Schreiben(n_ - 1, zelle, n_);
}

void Zellenspalte::Einfuegen(std::size_t i, std::size_t anzahl, std::uint64_t zelle, std::size_t n) {
  // As with appending, a uniform column takes the cell of an empty table and ignores cells equal
  // to its one cell; only a differing cell makes it take n as its count.
  if (breite_ == 0) {
    if (n == 0) konst_ = zelle;
    if (zelle == konst_) return;
    n_ = n;
  }
  // Nothing is done for zero cells or for a place past the end.
  if (anzahl == 0 || i > n_) return;
  std::uint32_t code = 0;
  // The cell's code is found once, widening until it fits, and is then written into every new row.
  for (;;) {
    if (breite_ == 8) break;
    if (breite_ != 0 && kodieren(zelle, code)) break;
    verbreitern();
  }
  if (n_ + anzahl > platz_) wachsen(n_ + anzahl);
  const unsigned b = breite_;
  // The rows from i on move up anzahl places: with n_ 5, i 2 and anzahl 3, rows 2 .. 4 move to 5
  // .. 7 and rows 2 .. 4 are then filled.
  std::memmove(daten_ + b * (i + anzahl), daten_ + b * i, b * (n_ - i));
  n_ += anzahl;
  for (std::size_t j = i; j < i + anzahl; ++j) {
    if (b == 8) {
      std::memcpy(daten_ + 8 * j, &zelle, 8);
    } else {
      code_setzen(j, code);
    }
  }
}

void Zellenspalte::Entfernen_An(std::size_t i) {
  // A uniform column keeps no rows; only the table's count shrinks.
  if (breite_ == 0 || i >= n_) return;
  if (breite_ > 0) std::memmove(daten_ + breite_ * i, daten_ + breite_ * (i + 1), breite_ * (n_ - i - 1));
  // Removing the last row returns the column to width 0 and its leer_ cell.
  if (--n_ == 0) Leeren();
}

namespace {

// Moves the kept cells of width B up over the removed ones from cell erste on; returns the new
// count. Short runs of kept cells (duplicate points removed every few rows) are copied cell by
// cell, long ones in one move.
template <unsigned B>
std::size_t behalten(unsigned char* daten, const std::vector<bool>& weg, std::size_t erste, std::size_t n) {
  // Rows before erste are never flagged and stay where they are.
  std::size_t ziel = erste;
  for (std::size_t i = erste; i < n;) {
    if (weg[i]) {
      ++i;
      continue;
    }
    std::size_t ende = i + 1;
    while (ende < n && !weg[ende]) ++ende;
    if (ende - i >= 16) {
      std::memmove(daten + B * ziel, daten + B * i, B * (ende - i));
      ziel += ende - i;
    } else {
      for (; i < ende; ++i, ++ziel) std::memmove(daten + B * ziel, daten + B * i, B);
    }
    i = ende;
  }
  return ziel;
}

}  // namespace

void Zellenspalte::Entfernen(const std::vector<bool>& weg, std::size_t erste) {
  if (breite_ == 0) return;
  switch (breite_) {
    case 1:
      n_ = behalten<1>(daten_, weg, erste, n_);
      break;
    case 4:
      n_ = behalten<4>(daten_, weg, erste, n_);
      break;
    default:
      n_ = behalten<8>(daten_, weg, erste, n_);
      break;
  }
  // When every row is removed, the column returns to width 0.
  if (n_ == 0) Leeren();
}

void Zellenspalte::Umordnen(std::span<const long> quelle) {
  if (breite_ == 0 || n_ == 0) return;
  // Gathered into a new block of the same room, because in place a cell could be overwritten
  // before it is read as the source of another.
  unsigned char* neu = holen(platz_ * breite_);
  switch (breite_) {
    case 1:
      sammeln<1>(neu, daten_, quelle);
      break;
    case 4:
      sammeln<4>(neu, daten_, quelle);
      break;
    default:
      sammeln<8>(neu, daten_, quelle);
      break;
  }
  speicher_wechseln(neu, platz_, breite_);
}

// On an empty range kleinste is left at the largest int32 and groesste at the smallest; its
// callers use it only with erste < letzte.
void Zellenspalte::codes_ausdehnung(std::size_t erste, std::size_t letzte, std::int32_t& kleinste,
                                    std::int32_t& groesste) const {
  std::int32_t k = std::numeric_limits<std::int32_t>::max(), g = std::numeric_limits<std::int32_t>::min();
  for (std::size_t i = erste; i < letzte; ++i) {
    std::int32_t c;
    std::memcpy(&c, daten_ + 4 * i, 4);
    k = std::min(k, c);
    g = std::max(g, c);
  }
  kleinste = k;
  groesste = g;
}

bool Zellenspalte::Zahlen_Ausdehnung(std::size_t erste, std::size_t letzte, double& kleinste,
                                     double& groesste) const {
  if (erste >= letzte) return true;
  // Cells whose top sixteen bits are 0xFFF8 count as no number, the tagged texts; every other bit
  // pattern is read as a double.
  auto ist_zahl = [](std::uint64_t z) { return (z & 0xFFFF'0000'0000'0000ULL) != 0xFFF8'0000'0000'0000ULL; };
  // Starts from the caller's values, so repeated calls widen one running range. On false those
  // values stay untouched.
  double k = kleinste, g = groesste;
  switch (breite_) {
    case 0: {
      if (!ist_zahl(konst_)) return false;
      const double w = std::bit_cast<double>(konst_);
      k = std::min(k, w);
      g = std::max(g, w);
      break;
    }
    case 4: {
      std::int32_t ck = 0, cg = 0;
      codes_ausdehnung(erste, letzte, ck, cg);
      // A smallest code at or above kErster_Wert means there is no word in the range, so the
      // smallest and largest codes are the smallest and largest values.
      if (ck >= kErster_Wert) {
        k = std::min(k, static_cast<double>(ck));
        g = std::max(g, static_cast<double>(cg));
        break;
      }
      [[fallthrough]];  // words among the cells: each read by itself
    }
    default:
      for (std::size_t i = erste; i < letzte; ++i) {
        const std::uint64_t z = Lesen(i);
        if (!ist_zahl(z)) return false;
        const double w = std::bit_cast<double>(z);
        k = std::min(k, w);
        g = std::max(g, w);
      }
      break;
  }
  kleinste = k;
  groesste = g;
  return true;
}

bool Zellenspalte::Ganzzahlen_Verschieben(std::size_t erste, std::size_t letzte, std::int64_t um) {
  if (erste >= letzte) return true;
  // A shift of 2^33 or more leaves the 32-bit range whatever the cells.
  if (breite_ != 4 || um <= -(std::int64_t{1} << 33) || um >= (std::int64_t{1} << 33)) return false;
  std::int32_t ck = 0, cg = 0;
  codes_ausdehnung(erste, letzte, ck, cg);
  // A word among the cells, or a sum below kErster_Wert or above the largest int32, gives false
  // before anything is written. ck + um is worked out in 64 bits.
  if (ck < kErster_Wert || ck + um < kErster_Wert || cg + um > std::numeric_limits<std::int32_t>::max()) return false;
  // Each sum lies between the smallest and the largest: the addition cannot leave the range.
  const auto summand = static_cast<std::uint32_t>(static_cast<std::int32_t>(um));
  for (std::size_t i = erste; i < letzte; ++i) {
    std::uint32_t c;
    std::memcpy(&c, daten_ + 4 * i, 4);
    c += summand;
    std::memcpy(daten_ + 4 * i, &c, 4);
  }
  return true;
}

void Zellenspalte::Lesen_Viele(std::size_t erste, std::size_t letzte, std::uint64_t* ziel) const {
  switch (breite_) {
    case 0:
      std::fill(ziel, ziel + (letzte - erste), konst_);
      return;
    case 1:
      for (std::size_t i = erste; i < letzte; ++i) *ziel++ = woerter_[daten_[i]];
      return;
    // Codes below kErster_Wert are places of words; the others are whole numbers, turned back into
    // a double's bits.
    case 4:
      for (std::size_t i = erste; i < letzte; ++i) {
        std::int32_t c;
        std::memcpy(&c, daten_ + 4 * i, 4);
        *ziel++ = c < kErster_Wert ? woerter_[static_cast<std::uint32_t>(c) - kErster_Code]
                                   : std::bit_cast<std::uint64_t>(static_cast<double>(c));
      }
      return;
    default:
      if (letzte > erste) std::memcpy(ziel, daten_ + 8 * erste, 8 * (letzte - erste));
      return;
  }
}

bool Zellenspalte::Ganzzahlen_Lesen(std::size_t erste, std::size_t letzte, double* ziel) const {
  switch (breite_) {
    case 0: {
      // A text fails here, and so does a number that is not whole or whose size is not below
      // 10^15; a NaN fails the size compare too.
      if ((konst_ & 0xFFFF'0000'0000'0000ULL) == 0xFFF8'0000'0000'0000ULL) return false;
      const double w = std::bit_cast<double>(konst_);
      if (!(std::fabs(w) < 1e15) || static_cast<double>(static_cast<std::int64_t>(w)) != w) return false;
      std::fill(ziel, ziel + (letzte - erste), w);
      return true;
    }
    case 4: {
      // Every code is written, words too, and false is returned afterwards if any was a word.
      bool wort = false;
      for (std::size_t i = erste; i < letzte; ++i) {
        std::int32_t c;
        std::memcpy(&c, daten_ + 4 * i, 4);
        wort |= c < kErster_Wert;
        *ziel++ = static_cast<double>(c);
      }
      return !wort;
    }
    // One-byte and eight-byte columns are never reported as whole numbers here.
    default:
      return false;
  }
}

bool Zellenspalte::Kommt_Vor(std::size_t erste, std::size_t letzte, std::uint64_t zelle) const {
  if (erste >= letzte) return false;
  switch (breite_) {
    case 0:
      return konst_ == zelle;
    case 1: {
      // A cell that is no word of the column can occur in no row. Otherwise its place is its byte
      // code, which is searched for directly.
      const std::uint32_t nummer = wort_nummern_.find(zelle, woerter_);
      if (nummer == Wortverzeichnis::kKeine) return false;
      const auto code = static_cast<unsigned char>(nummer);
      return std::find(daten_ + erste, daten_ + letzte, code) != daten_ + letzte;
    }
    default:
      // At four and eight bytes each cell is read and compared.
      for (std::size_t i = erste; i < letzte; ++i)
        if (Lesen(i) == zelle) return true;
      return false;
  }
}

void Zellenspalte::Umkehren(std::size_t erste, std::size_t letzte) {
  switch (breite_) {
    // All cells are alike, so reversing changes nothing.
    case 0:
      return;
    case 1:
      umkehren<1>(daten_, erste, letzte);
      return;
    case 4:
      umkehren<4>(daten_, erste, letzte);
      return;
    default:
      umkehren<8>(daten_, erste, letzte);
      return;
  }
}

}  // namespace nczam
