// One column of the point table: its cells as 64-bit codes, each column stored only as wide as
// its content needs. A column whose cells are all alike holds one code and no bytes per row; a
// column of few distinct cells (row kinds, colours, depths) one byte per row; a column of whole
// numbers (coordinates in micrometres, object numbers) four bytes per row; anything else eight.
// A column widens by itself when a cell does not fit and never narrows while it has rows.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace nczam {

class Zellenspalte {
 public:
  explicit Zellenspalte(std::uint64_t leer) : leer_(leer), konst_(leer) {}
  Zellenspalte(const Zellenspalte& andere);
  Zellenspalte& operator=(const Zellenspalte& andere);
  Zellenspalte(Zellenspalte&& andere) noexcept;
  Zellenspalte& operator=(Zellenspalte&& andere) noexcept;
  ~Zellenspalte();

  // The calls that may widen the column take n, the table's row count: a uniform column
  // (width 0) keeps no count of its own.

  // Bytes per row: 0, 1, 4 or 8.
  unsigned Breite() const { return breite_; }
  // The cell of every row while the width is 0.
  std::uint64_t Einheitlich() const { return konst_; }

  std::uint64_t Lesen(std::size_t i) const {
    switch (breite_) {
      case 0:
        return konst_;
      case 1:
        return woerter_[daten_[i]];
      case 4: {
        std::int32_t c;
        std::memcpy(&c, daten_ + 4 * i, 4);
        if (c < kErster_Wert) return woerter_[static_cast<std::uint32_t>(c) - kErster_Code];
        return std::bit_cast<std::uint64_t>(static_cast<double>(c));
      }
      default: {
        std::uint64_t z;
        std::memcpy(&z, daten_ + 8 * i, 8);
        return z;
      }
    }
  }

  void Schreiben(std::size_t i, std::uint64_t zelle, std::size_t n) {
    switch (breite_) {
      case 0:
        if (zelle == konst_) return;
        break;
      case 1:
        if (zelle == letzte_zelle_ && letzte_nummer_ != kErster_Code) {
          daten_[i] = static_cast<unsigned char>(letzte_nummer_);
          return;
        }
        break;
      case 4: {
        std::int32_t c;
        if (ganz32(zelle, c)) {
          std::memcpy(daten_ + 4 * i, &c, 4);
          return;
        }
        break;
      }
      default:
        std::memcpy(daten_ + 8 * i, &zelle, 8);
        return;
    }
    schreiben_kodiert(i, zelle, n);
  }

  // Appends a cell after the n there are.
  void Anhaengen(std::uint64_t zelle, std::size_t n) {
    // The common cases inline: the one cell of a uniform column, a whole number, the last word.
    switch (breite_) {
      case 0:
        if (zelle == konst_ && n != 0) return;
        break;
      case 1:
        if (n_ < platz_ && zelle == letzte_zelle_ && letzte_nummer_ != kErster_Code) {
          daten_[n_++] = static_cast<unsigned char>(letzte_nummer_);
          return;
        }
        break;
      case 4: {
        std::int32_t c;
        if (n_ < platz_ && ganz32(zelle, c)) {
          std::memcpy(daten_ + 4 * n_++, &c, 4);
          return;
        }
        break;
      }
      default:
        if (n_ < platz_) {
          std::memcpy(daten_ + 8 * n_++, &zelle, 8);
          return;
        }
        break;
    }
    anhaengen_langsam(zelle, n);
  }

  // Appends of a column known to be 1, 4 or 8 bytes wide, in their common case (room left; the
  // last two words, a whole number): false, and nothing done, when the cell needs Anhaengen.
  bool Anhaengen_1(std::uint64_t zelle) {
    if (n_ >= platz_) return false;
    if (zelle == letzte_zelle_ && letzte_nummer_ != kErster_Code) {
      daten_[n_++] = static_cast<unsigned char>(letzte_nummer_);
      return true;
    }
    if (zelle == vorletzte_zelle_ && vorletzte_nummer_ != kErster_Code) {
      std::swap(letzte_zelle_, vorletzte_zelle_);
      std::swap(letzte_nummer_, vorletzte_nummer_);
      daten_[n_++] = static_cast<unsigned char>(letzte_nummer_);
      return true;
    }
    return false;
  }
  bool Anhaengen_4(std::uint64_t zelle) {
    std::int32_t c;
    if (n_ >= platz_ || !ganz32(zelle, c)) return false;
    std::memcpy(daten_ + 4 * n_++, &c, 4);
    return true;
  }
  bool Anhaengen_8(std::uint64_t zelle) {
    if (n_ >= platz_) return false;
    std::memcpy(daten_ + 8 * n_++, &zelle, 8);
    return true;
  }

  // Appends anzahl cells, zelle(0) to zelle(anzahl - 1), after the n there are: the width
  // looked at once for a run of cells rather than once a cell.
  template <class Zelle>
  void Anhaengen_Viele(std::size_t anzahl, std::size_t n, const Zelle& zelle) {
    std::size_t i = 0;
    while (i < anzahl) {
      switch (breite_) {
        case 0:
          // An empty column takes its first cell as its one cell, below.
          if (n + i != 0) {
            while (i < anzahl && zelle(i) == konst_) ++i;
          }
          break;
        case 1: {
          if (platz_ - n_ < anzahl - i) wachsen(n_ + (anzahl - i));
          // Held in locals: a store through daten_ may alias every member.
          unsigned char* const daten = daten_;
          std::size_t m = n_;
          for (; i < anzahl; ++i) {
            const std::uint64_t z = zelle(i);
            std::uint32_t code = letzte_nummer_;
            if (z != letzte_zelle_ || code == kErster_Code) {
              n_ = m;
              if (!wort_nummer(z, 256, code)) break;  // no room for another word: widens below
            }
            daten[m++] = static_cast<unsigned char>(code);
          }
          n_ = m;
          break;
        }
        case 4: {
          if (platz_ - n_ < anzahl - i) wachsen(n_ + (anzahl - i));
          unsigned char* const daten = daten_;
          std::size_t m = n_;
          for (; i < anzahl; ++i) {
            const std::uint64_t z = zelle(i);
            std::int32_t c;
            if (!ganz32(z, c)) {
              n_ = m;
              std::uint32_t nummer;
              if (!wort_nummer(z, kWoerter_4, nummer)) break;
              c = static_cast<std::int32_t>(kErster_Code + nummer);
            }
            std::memcpy(daten + 4 * m++, &c, 4);
          }
          n_ = m;
          break;
        }
        default:
          if (platz_ - n_ < anzahl - i) wachsen(n_ + (anzahl - i));
          for (unsigned char* const daten = daten_; i < anzahl; ++i) {
            const std::uint64_t z = zelle(i);
            std::memcpy(daten + 8 * n_++, &z, 8);
          }
          break;
      }
      if (i < anzahl) {
        anhaengen_langsam(zelle(i), n + i);
        ++i;
      }
    }
  }

  // anzahl cells holding zelle, inserted at i (0 .. n) of the n there are.
  void Einfuegen(std::size_t i, std::size_t anzahl, std::uint64_t zelle, std::size_t n);
  // Removes cell i.
  void Entfernen_An(std::size_t i);
  // Removes the flagged rows (weg has an entry per row; none before erste is flagged).
  void Entfernen(const std::vector<bool>& weg, std::size_t erste);
  // New cell i is the old cell quelle[i] - 1 (quelle a permutation of the rows 1 .. n).
  void Umordnen(std::span<const long> quelle);
  // Reverses the order of the cells erste .. letzte - 1.
  void Umkehren(std::size_t erste, std::size_t letzte);
  // Smallest and largest number of the cells erste .. letzte - 1 when each is a number kept
  // as one (no text); false, and nothing found, otherwise.
  bool Zahlen_Ausdehnung(std::size_t erste, std::size_t letzte, double& kleinste, double& groesste) const;
  // Adds um to the cells erste .. letzte - 1 when the column is four bytes wide, each of these
  // cells is a whole number standing for itself and each sum can too; false, and nothing
  // changed, otherwise (a column of few values keeps them as words: the caller then goes
  // cell by cell).
  bool Ganzzahlen_Verschieben(std::size_t erste, std::size_t letzte, std::int64_t um);
  // The cells erste .. letzte - 1 into ziel, as Lesen gives them, the width looked at once.
  void Lesen_Viele(std::size_t erste, std::size_t letzte, std::uint64_t* ziel) const;
  // The numbers of the cells erste .. letzte - 1 into ziel when each is a whole number standing
  // for itself (a four-byte column without words, or a uniform column of a whole number);
  // false otherwise, ziel then partly written.
  bool Ganzzahlen_Lesen(std::size_t erste, std::size_t letzte, double* ziel) const;
  // True when one of the cells erste .. letzte - 1 is this cell.
  bool Kommt_Vor(std::size_t erste, std::size_t letzte, std::uint64_t zelle) const;
  // Room for anzahl cells at the present width; a hint only.
  void Reservieren(std::size_t anzahl);
  // No rows, the narrowest form.
  void Leeren();

 private:
  // Codes of a four-byte column below kErster_Wert are places in woerter_; the others are
  // whole numbers themselves.
  static constexpr std::uint32_t kErster_Code = 0x8000'0000U;
  static constexpr std::uint32_t kWoerter_4 = 1U << 16;
  static constexpr std::int32_t kErster_Wert = std::numeric_limits<std::int32_t>::min() + static_cast<std::int32_t>(kWoerter_4);

  // A whole number of the four-byte range, as its code (a tagged text is a NaN and fails the
  // compare; the round trip keeps out -0 and fractions).
  static bool ganz32(std::uint64_t zelle, std::int32_t& c) {
    const double d = std::bit_cast<double>(zelle);
    if (!(d >= static_cast<double>(kErster_Wert) && d <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
      return false;
    c = static_cast<std::int32_t>(d);
    return std::bit_cast<std::uint64_t>(static_cast<double>(c)) == zelle;
  }
  void schreiben_kodiert(std::size_t i, std::uint64_t zelle, std::size_t n);
  // Smallest and largest code of a four-byte column over the cells erste .. letzte - 1.
  void codes_ausdehnung(std::size_t erste, std::size_t letzte, std::int32_t& kleinste, std::int32_t& groesste) const;
  void anhaengen_langsam(std::uint64_t zelle, std::size_t n);
  // The code of the cell at the present width (1 or 4); false when it does not fit.
  bool kodieren(std::uint64_t zelle, std::uint32_t& code);
  bool wort_nummer(std::uint64_t zelle, std::uint32_t grenze, std::uint32_t& nummer);
  void code_setzen(std::size_t i, std::uint32_t code) {
    if (breite_ == 1) {
      daten_[i] = static_cast<unsigned char>(code);
    } else {
      std::memcpy(daten_ + 4 * i, &code, 4);
    }
  }
  void verbreitern();
  void wachsen(std::size_t mindestens);
  // Takes a new block of room for platz cells of the given width, the old one freed.
  void speicher_wechseln(unsigned char* neu, std::size_t platz, unsigned breite);
  static unsigned char* holen(std::size_t bytes);

  std::uint64_t leer_;
  unsigned breite_ = 0;
  std::size_t n_ = 0;                // cells held (only counted from width 1 on)
  std::size_t platz_ = 0;            // room at daten_, in cells of breite_ bytes
  std::size_t vorgemerkt_ = 0;       // rows reserved for
  unsigned char* daten_ = nullptr;   // n_ codes of breite_ bytes
  std::uint64_t konst_;              // width 0: every cell
  // Widths 1 and 4: the cells behind the codes (width 4 only cells that are no whole number
  // of the 32-bit range).
  std::vector<std::uint64_t> woerter_;
  // The places of the words, found by the cell: open addressing over a power-of-two table of
  // place + 1 (0 = free), kept at most half full.
  class Wortverzeichnis {
   public:
    static constexpr std::uint32_t kKeine = 0xFFFF'FFFFU;
    void clear() {
      faecher_ = {};
      bits_ = 0;
      anzahl_ = 0;
    }
    std::uint32_t find(std::uint64_t zelle, const std::vector<std::uint64_t>& woerter) const {
      if (faecher_.empty()) return kKeine;
      const std::size_t maske = faecher_.size() - 1;
      for (std::size_t i = fach(zelle);; i = (i + 1) & maske) {
        const std::uint32_t f = faecher_[i];
        if (f == 0) return kKeine;
        if (woerter[f - 1] == zelle) return f - 1;
      }
    }
    void emplace(std::uint64_t zelle, std::uint32_t nummer, const std::vector<std::uint64_t>& woerter);

   private:
    void setzen(std::uint64_t zelle, std::uint32_t nummer);
    std::size_t fach(std::uint64_t zelle) const {
      return static_cast<std::size_t>((zelle * 0x9E37'79B9'7F4A'7C15ULL) >> (64 - bits_));
    }
    std::vector<std::uint32_t> faecher_;
    unsigned bits_ = 0;
    std::size_t anzahl_ = 0;
  };
  Wortverzeichnis wort_nummern_;
  std::uint64_t letzte_zelle_ = 0;   // the last cell coded by its place in woerter_
  std::uint32_t letzte_nummer_ = kErster_Code;  // its place; kErster_Code: none
  std::uint64_t vorletzte_zelle_ = 0;             // the one coded before it
  std::uint32_t vorletzte_nummer_ = kErster_Code;
};

}  // namespace nczam
