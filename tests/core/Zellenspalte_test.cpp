// One column of the point table against a plain vector of its cells: every change of width must
// leave each cell reading back bit for bit, and the bulk sweeps must answer as a cell by cell walk.
#include "core/Zellenspalte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace nczam {
namespace {

using Zellen = std::vector<std::uint64_t>;

constexpr std::uint64_t kLeer = 0xFFF8'0000'0000'0000ULL;  // the empty text cell
constexpr std::int64_t kKleinster_Code = std::numeric_limits<std::int32_t>::min() + 65536;
constexpr std::int64_t kGroesster_Code = std::numeric_limits<std::int32_t>::max();

constexpr std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
constexpr std::uint64_t text(std::uint64_t k) { return kLeer | k; }
constexpr bool ist_text(std::uint64_t z) { return (z & 0xFFFF'0000'0000'0000ULL) == kLeer; }
// The whole number of the cell when it is one (negative zero is not: it reads back otherwise).
bool ganz(std::uint64_t z, std::int64_t& wert) {
  const double d = std::bit_cast<double>(z);
  if (!(std::fabs(d) < 1e18)) return false;
  wert = static_cast<std::int64_t>(d);
  return bits(static_cast<double>(wert)) == z;
}

// Every cell of the model reads back from the column with the same bits.
::testing::AssertionResult gleich(const Zellenspalte& s, const Zellen& m) {
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (s.Lesen(i) != m[i]) {
      return ::testing::AssertionFailure() << "Zelle " << i << " von " << m.size() << ": " << std::hex << s.Lesen(i)
                                           << " statt " << m[i] << std::dec << " (Breite " << s.Breite() << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Cells drawn from pools that between them force every width.
class Zellenquelle {
 public:
  explicit Zellenquelle(unsigned saat) : zufall_(saat) {}

  std::mt19937_64& Zufall() { return zufall_; }
  std::size_t Wahl(std::size_t bis) { return std::uniform_int_distribution<std::size_t>(0, bis)(zufall_); }

  // Which pools are open changes now and then, so that a column also stays narrow for a while.
  void Neue_Lage() { lage_ = Wahl(3); }

  std::uint64_t Zelle() {
    const std::size_t pool = lage_ == 0 ? Wahl(1) : lage_ == 1 ? Wahl(3) : Wahl(8);
    switch (pool) {
      case 0: {  // a few repeated cells
        constexpr std::uint64_t wenige[] = {kLeer, 0, 0x4014'0000'0000'0000ULL /* 5 */, text(1)};
        return wenige[Wahl(3)];
      }
      case 1:  // the one byte words run out
      case 2: {  // many whole numbers of the four-byte codes
        const auto w = std::uniform_int_distribution<std::int64_t>(-3'000'000, 3'000'000)(zufall_);
        return bits(static_cast<double>(w));
      }
      case 3: {  // whole numbers at the edges of the codes and beyond them
        constexpr std::int64_t raender[] = {kKleinster_Code,     kKleinster_Code - 1,    kKleinster_Code + 1,
                                                   kGroesster_Code,     kGroesster_Code + 1,    std::numeric_limits<std::int32_t>::min(),
                                                   -2'147'483'648LL - 5, 4'000'000'000LL,       -999'999'999'999'999LL};
        return bits(static_cast<double>(raender[Wahl(8)] + static_cast<std::int64_t>(Wahl(2))));
      }
      case 4:  // fractions
        return bits(static_cast<double>(Wahl(200)) / 8.0 - 12.3);
      case 5:  // zero both ways
        return Wahl(1) == 0 ? bits(0.0) : bits(-0.0);
      case 6:  // texts and labels
        return text(Wahl(1) == 0 ? Wahl(40) : (std::uint64_t{1} << 32) | Wahl(40));
      case 7: {  // NaNs and infinities that are no texts
        constexpr std::uint64_t roh[] = {0x7FF8'0000'0000'0000ULL, 0x7FF0'0000'0000'0001ULL,
                                                0xFFF0'0000'0000'0001ULL, 0xFFF9'0000'0000'0000ULL,
                                                0xFFFF'FFFF'FFFF'FFFFULL, 0x7FF0'0000'0000'0000ULL,
                                                0xFFF0'0000'0000'0000ULL, 0xFFF7'FFFF'FFFF'FFFFULL};
        return roh[Wahl(7)];
      }
      default: {  // one of very many distinct whole numbers outside the codes
        const auto w = std::uniform_int_distribution<std::int64_t>(3'000'000'000LL, 9'000'000'000LL)(zufall_);
        return bits(static_cast<double>(Wahl(1) == 0 ? w : -w));
      }
    }
  }

 private:
  std::mt19937_64 zufall_;
  std::size_t lage_ = 0;
};

// Checks the bulk sweeps of one random range against the model; the shift may change both.
void sweeps_pruefen(Zellenspalte& s, Zellen& m, Zellenquelle& q) {
  const std::size_t n = m.size();
  std::size_t erste = q.Wahl(n), letzte = q.Wahl(n);
  if (q.Wahl(5) != 0 && erste > letzte) std::swap(erste, letzte);

  // Extents: the numbers of the range folded in (NaNs have no place), false for a text.
  bool mit_text = false;
  double k_modell = 7.0, g_modell = 7.0;
  for (std::size_t i = erste; i < letzte; ++i) {
    const double d = std::bit_cast<double>(m[i]);
    if (ist_text(m[i])) {
      mit_text = true;
    } else if (!std::isnan(d)) {
      k_modell = std::min(k_modell, d);
      g_modell = std::max(g_modell, d);
    }
  }
  double k = 7.0, g = 7.0;
  if (s.Zahlen_Ausdehnung(erste, letzte, k, g)) {
    ASSERT_FALSE(mit_text) << erste << ".." << letzte;
    ASSERT_EQ(k, k_modell) << erste << ".." << letzte;
    ASSERT_EQ(g, g_modell) << erste << ".." << letzte;
  } else {
    ASSERT_TRUE(erste < letzte) << "an empty range is always answered";
    ASSERT_EQ(k, 7.0);
    ASSERT_EQ(g, 7.0);
  }
  if (erste < letzte && mit_text) {
    double k2 = 7.0, g2 = 7.0;
    ASSERT_FALSE(s.Zahlen_Ausdehnung(erste, letzte, k2, g2));
  }

  // Occurrence of a cell of the range, of a pool cell and of one that is nowhere.
  const std::uint64_t gesucht[] = {erste < letzte ? m[erste + q.Wahl(letzte - erste - 1)] : kLeer, q.Zelle(),
                                   text(0xABCDEF)};
  for (const std::uint64_t z : gesucht) {
    bool modell = false;
    for (std::size_t i = erste; i < letzte; ++i) modell = modell || m[i] == z;
    ASSERT_EQ(s.Kommt_Vor(erste, letzte, z), modell) << std::hex << z << std::dec << " in " << erste << ".." << letzte;
  }

  // Shift of whole numbers: all or nothing.
  constexpr std::int64_t schritte[] = {0, 1, -1, 1000, -250'000, 2'147'000'000LL, -2'147'000'000LL};
  const std::int64_t um = schritte[q.Wahl(6)];
  bool moeglich = true;
  for (std::size_t i = erste; i < letzte; ++i) {
    std::int64_t w = 0;
    moeglich = moeglich && ganz(m[i], w) && w >= kKleinster_Code && w <= kGroesster_Code &&
               w + um >= kKleinster_Code && w + um <= kGroesster_Code;
  }
  const bool vierbyte = s.Breite() == 4;
  if (s.Ganzzahlen_Verschieben(erste, letzte, um)) {
    ASSERT_TRUE(moeglich) << erste << ".." << letzte << " um " << um;
    for (std::size_t i = erste; i < letzte; ++i) {
      std::int64_t w = 0;
      ganz(m[i], w);
      m[i] = bits(static_cast<double>(w + um));
    }
  } else {
    // Refused: the cells stay; a column of whole numbers in four-byte codes never refuses.
    ASSERT_FALSE(moeglich && (vierbyte || erste >= letzte)) << erste << ".." << letzte << " um " << um;
  }
  ASSERT_TRUE(gleich(s, m));
}

// A column that took more distinct cells than four bytes have words for, most of them gone
// again: it stays eight bytes wide while it has rows.
Zellenspalte acht_byte_spalte(Zellen& m) {
  Zellenspalte s(kLeer);
  for (std::uint64_t k = 0; k < 66000; ++k) {
    const std::uint64_t z = bits(static_cast<double>(k) + 0.25);
    s.Anhaengen(z, m.size());
    m.push_back(z);
  }
  std::vector<bool> weg(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) weg[i] = i % 1500 != 7;
  s.Entfernen(weg, 0);
  Zellen rest;
  for (std::size_t i = 0; i < m.size(); ++i)
    if (!weg[i]) rest.push_back(m[i]);
  m = rest;
  return s;
}

TEST(Zellenspalte, Zufallsfolge_wie_ein_Vektor) {
  Zellen breit_m;
  const Zellenspalte breit = acht_byte_spalte(breit_m);
  ASSERT_EQ(breit.Breite(), 8U);
  ASSERT_TRUE(gleich(breit, breit_m));
  unsigned breiten = 0;  // bit per width reached
  for (const unsigned saat : {1U, 2U, 3U, 17U, 4711U, 90210U}) {
    SCOPED_TRACE(saat);
    Zellenquelle q(saat);
    // One run starts from the wide column: every call also meets eight bytes.
    const bool von_breit = saat == 17U;
    Zellenspalte s = von_breit ? breit : Zellenspalte(kLeer);
    Zellen m = von_breit ? breit_m : Zellen{};
    for (int schritt = 0; schritt < 3000; ++schritt) {
      SCOPED_TRACE(schritt);
      if (schritt % 150 == 0) q.Neue_Lage();
      const std::size_t n = m.size();
      // Longer columns shrink more often than they grow.
      const std::size_t art = n > 300 ? 3 + q.Wahl(1) : q.Wahl(13);
      switch (art) {
        case 0:
        case 1:
        case 2: {
          const std::size_t anzahl = 1 + q.Wahl(art == 2 ? 30 : 2);
          for (std::size_t k = 0; k < anzahl; ++k) {
            const std::uint64_t z = q.Zelle();
            s.Anhaengen(z, m.size());
            m.push_back(z);
          }
          break;
        }
        case 3: {  // flagged rows removed in one sweep
          std::vector<bool> weg(n);
          std::size_t erste = n;
          const std::size_t dichte = q.Wahl(3);
          for (std::size_t i = 0; i < n; ++i) {
            weg[i] = q.Wahl(3) < dichte;
            if (weg[i]) erste = std::min(erste, i);
          }
          s.Entfernen(weg, erste);
          Zellen rest;
          for (std::size_t i = 0; i < n; ++i)
            if (!weg[i]) rest.push_back(m[i]);
          m = rest;
          break;
        }
        case 4:
          if (n > 0) {
            const std::size_t i = q.Wahl(n - 1);
            s.Entfernen_An(i);
            m.erase(m.begin() + static_cast<long>(i));
          }
          break;
        case 5:
        case 6:
          for (std::size_t k = q.Wahl(4); n > 0 && k > 0; --k) {
            const std::size_t i = q.Wahl(n - 1);
            const std::uint64_t z = q.Zelle();
            s.Schreiben(i, z, n);
            m[i] = z;
          }
          break;
        case 7: {
          const std::size_t i = q.Wahl(n), anzahl = q.Wahl(4);
          const std::uint64_t z = q.Zelle();
          s.Einfuegen(i, anzahl, z, n);
          m.insert(m.begin() + static_cast<long>(i), anzahl, z);
          break;
        }
        case 8: {
          std::vector<long> quelle(n);
          std::iota(quelle.begin(), quelle.end(), 1L);
          std::shuffle(quelle.begin(), quelle.end(), q.Zufall());
          s.Umordnen(quelle);
          Zellen neu(n);
          for (std::size_t i = 0; i < n; ++i) neu[i] = m[static_cast<std::size_t>(quelle[i] - 1)];
          m = neu;
          break;
        }
        case 9: {
          std::size_t erste = q.Wahl(n), letzte = q.Wahl(n);
          if (erste > letzte) std::swap(erste, letzte);
          s.Umkehren(erste, letzte);
          std::reverse(m.begin() + static_cast<long>(erste), m.begin() + static_cast<long>(letzte));
          break;
        }
        case 10:
          if (q.Wahl(9) == 0) {
            s.Leeren();
            m.clear();
          } else {
            s.Reservieren(n + q.Wahl(100));
          }
          break;
        case 11:
          if (q.Wahl(3) == 0) {  // a copy carries on in place of the column
            const Zellenspalte kopie(s);
            s = kopie;
          } else {
            Zellenspalte weiter(std::move(s));
            s = std::move(weiter);
          }
          break;
        default:
          sweeps_pruefen(s, m, q);
          if (HasFatalFailure()) return;
          break;
      }
      breiten |= 1U << s.Breite();
      ASSERT_TRUE(gleich(s, m));
      if (m.empty()) {
        ASSERT_EQ(s.Breite(), 0U) << "a column without rows is kept at its narrowest";
      }
    }
  }
  EXPECT_EQ(breiten, (1U << 0) | (1U << 1) | (1U << 4) | (1U << 8)) << "every width was passed through";
}

// A four-byte column keeps up to 65536 cells that are no codes of their own; the next one,
// whichever call brings it, widens the column to eight bytes with every cell kept.
TEST(Zellenspalte, Volle_Wortliste_verbreitert_auf_acht_Byte) {
  enum class Weg { Anhaengen, Schreiben, Einfuegen };
  for (const Weg weg : {Weg::Anhaengen, Weg::Schreiben, Weg::Einfuegen}) {
    SCOPED_TRACE(static_cast<int>(weg));
    Zellenspalte s(kLeer);
    Zellen m;
    auto anhaengen = [&](std::uint64_t z) {
      s.Anhaengen(z, m.size());
      m.push_back(z);
    };
    // Whole numbers of the codes among the words: they stay codes through the widening.
    for (std::int64_t k = 0; k < 65536; ++k) {
      anhaengen(bits(static_cast<double>(k) + 0.5));
      if (k % 1000 == 0) anhaengen(bits(static_cast<double>(-k)));
    }
    ASSERT_EQ(s.Breite(), 4U);
    ASSERT_TRUE(gleich(s, m));
    const std::uint64_t neu = bits(-0.0);
    switch (weg) {
      case Weg::Anhaengen:
        anhaengen(neu);
        break;
      case Weg::Schreiben:
        s.Schreiben(7, neu, m.size());
        m[7] = neu;
        break;
      case Weg::Einfuegen:
        s.Einfuegen(3, 2, neu, m.size());
        m.insert(m.begin() + 3, 2, neu);
        break;
    }
    EXPECT_EQ(s.Breite(), 8U);
    EXPECT_TRUE(gleich(s, m));
    anhaengen(bits(1.0));
    anhaengen(text(5));
    EXPECT_TRUE(gleich(s, m));
  }
}

// The extents of a range of number cells are found whatever the width keeps them in: a number
// that is no four-byte code (a fraction, a whole number beyond the codes, negative zero) is
// still a number.
TEST(Zellenspalte, Zahlen_Ausdehnung_in_jeder_Breite) {
  struct Fall {
    const char* name;
    Zellen zellen;
    double kleinste, groesste;
  };
  Zellen viele;  // more than 256 distinct whole numbers: four bytes
  for (int k = 0; k < 300; ++k) viele.push_back(bits(k * 3.0));
  Zellen viele_bruch = viele;
  viele_bruch[100] = bits(-0.25);
  Zellen viele_gross = viele;
  viele_gross[200] = bits(5e9);
  const Fall faelle[] = {
      {"einheitlich", {bits(4.0), bits(4.0)}, 4.0, 4.0},
      {"ein Byte mit Bruch", {bits(1.0), bits(2.5), bits(-3.0)}, -3.0, 2.5},
      {"vier Byte", viele, 0.0, 897.0},
      {"vier Byte mit Bruch", viele_bruch, -0.25, 897.0},
      {"vier Byte mit grosser Zahl", viele_gross, 0.0, 5e9},
  };
  for (const auto& f : faelle) {
    Zellenspalte s(kLeer);
    for (std::size_t i = 0; i < f.zellen.size(); ++i) s.Anhaengen(f.zellen[i], i);
    double k = 1000.0, g = -1000.0;
    EXPECT_TRUE(s.Zahlen_Ausdehnung(0, f.zellen.size(), k, g)) << f.name << " (Breite " << s.Breite() << ")";
    EXPECT_EQ(k, f.kleinste) << f.name;
    EXPECT_EQ(g, f.groesste) << f.name;
  }
}

}  // namespace
}  // namespace nczam
