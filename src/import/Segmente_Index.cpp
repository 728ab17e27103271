// Passes 2 and 3 of the joining through an index of object end points: each object keeps its
// place in table order as a key, a grid of end points finds the first later object that meets
// it, and the joins are recorded as a tree. The table is rebuilt once at the end (of a pass, or
// of both passes run on one reading) with the rows, points and segment kinds exactly where the
// joins one by one would have left them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/Grossseiten.h"
#include "core/Shell.h"
#include "import/Segmente_Intern.h"
#include "prep/Konturen_Berechnen.h"

namespace nczam {

namespace {

using segmente::Dienst;
using segmente::Punkt3;
using segmente::Treffen;

// Arrays of a pass over a large table: in huge pages, so that a million objects cost a few
// hundred page faults instead of tens of thousands.
template <class T>
using Feld = std::vector<T, Grossseiten_Zuteiler<T>>;

// Which keys are in use, with the count of those up to a key: a bit per key, and prefix sums
// (a Fenwick tree) over blocks of 512 keys. Small enough to stay in the cache.
class Rangfolge {
 public:
  explicit Rangfolge(std::size_t schluessel)
      : bits_((schluessel >> 6) + 1, 0), bloecke_((schluessel >> kBlockbits) + 2, 0) {}
  void Setzen(std::size_t i, bool an) {
    const std::uint64_t maske = std::uint64_t{1} << (i & 63);
    if (((bits_[i >> 6] & maske) != 0) == an) return;
    bits_[i >> 6] ^= maske;
    for (std::size_t b = (i >> kBlockbits) + 1; b < bloecke_.size(); b += b & (~b + 1)) bloecke_[b] += an ? 1 : -1;
  }
  // Keys 1 .. anzahl in use, in a structure where none is: the bits, then the block sums
  // folded into their tree in one sweep.
  void Anfangs_Setzen(std::size_t anzahl) {
    for (std::size_t i = 1; i <= anzahl; ++i) bits_[i >> 6] |= std::uint64_t{1} << (i & 63);
    for (std::size_t w = 0; w < bits_.size(); ++w) bloecke_[(w >> (kBlockbits - 6)) + 1] += bits_zaehlen(bits_[w]);
    for (std::size_t b = 1; b < bloecke_.size(); ++b) {
      const std::size_t oben = b + (b & (~b + 1));
      if (oben < bloecke_.size()) bloecke_[oben] += bloecke_[b];
    }
  }
  // The number of keys in use from 1 to i.
  long Rang(std::size_t i) const {
    long n = 0;
    for (std::size_t b = i >> kBlockbits; b > 0; b -= b & (~b + 1)) n += bloecke_[b];
    const std::size_t wort = i >> 6;
    for (std::size_t w = (i >> kBlockbits) << (kBlockbits - 6); w < wort; ++w) n += bits_zaehlen(bits_[w]);
    const std::uint64_t rest = (i & 63) == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << ((i & 63) + 1)) - 1;
    return n + bits_zaehlen(bits_[wort] & rest);
  }

 private:
  static constexpr std::size_t kBlockbits = 9;
  // Set bits of a word, without a library call where the processor's instruction is not
  // enabled.
  static long bits_zaehlen(std::uint64_t w) {
    w = w - ((w >> 1) & 0x5555555555555555ULL);
    w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<long>((w * 0x0101010101010101ULL) >> 56);
  }
  Feld<std::uint64_t> bits_;
  Feld<long> bloecke_;
};

// An object of the table while the pass runs, or a part of a joined one.
//
// Rows and points are kept apart: a reversal turns an object's points and segment kinds around
// but leaves every other cell in its row, and a join appends the rows of B to those of A. So the
// rows of a joined object are its parts' rows in join order, whatever their orientation, while
// its points are the parts' points each turned as often as the joins above it turned it.
struct Knoten {
  std::int32_t a = 0, b = 0;  // a part: its first and last row; a join: its parts A and B
  bool blatt = true;
  bool dreh = false;          // reversed in the join that made it a part
  bool versetzt = false;      // moved to the back in that join, labelled with marke
  std::int32_t marke = 0;
  std::int32_t kopf = 0;      // the row whose arc cells the first row keeps; 0: they are "0"
  std::int32_t naht = 0;      // a join: the row whose arc cells the joining row keeps; 0: "0"
  std::int32_t anfang_e = 0, ende_e = 0;  // the grid entries of its start and end point
  // While it is an object of the table:
  double ax = 0, ay = 0, ex = 0, ey = 0;  // start and end point (they turn with the points)
  double az = 0, ez = 0;                  // ZPos of the first and last row (they stay)
  std::int32_t zeilen = 0;
  std::int32_t vor = -1, nach = -1;       // neighbours in table order
  std::int32_t schluessel = 0;            // place in table order, 1-based, never reused

  bool Geschlossen() const { return ax == ex && ay == ey && az == ez; }
  Punkt3 Anfang() const { return {ax, ay, az}; }
  Punkt3 Ende() const { return {ex, ey, ez}; }
};

// End points of the parts (the objects as the pass read them) in cells of four tolerances:
// points that meet lie in neighbouring cells. A joined object's end points are end points of
// its parts, so the grid is built once and never grows: an entry names a part's start or end,
// and counts while it is the start or end of the object that part belongs to now. An entry
// that stopped being one (it became a point inside a contour) never becomes one again: it is
// dropped from its cell when a search meets it. The entries of a cell lie side by side.
class Raster {
 public:
  struct Eintrag {
    double x, y;
    std::int32_t nummer;  // 2 × part, + 1 for the part's end
  };

  // punkt(nummer) gives the point of the entry; anzahl entries 0 .. anzahl - 1.
  template <class Punkt>
  Raster(double toleranz, std::size_t anzahl, Punkt punkt) : toleranz_(toleranz), zelle_(4 * toleranz) {
    std::size_t n = 16;
    while (n < anzahl + anzahl / 2) n *= 2;
    plaetze_.assign(n, Platz{});
    // 1. The cell of every entry, and how many entries each cell gets.
    Feld<std::int32_t> zellen(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) {
      const auto [x, y] = punkt(static_cast<std::int32_t>(i));
      const std::size_t p = platz(zellnummer(x), zellnummer(y));
      zellen[i] = static_cast<std::int32_t>(p);
      ++plaetze_[p].anzahl;
    }
    // 2. Each cell's place in the list, then the entries into their cells.
    std::int32_t anfang = 0;
    for (Platz& p : plaetze_) {
      if (p.anfang < 0) continue;
      p.anfang = anfang;
      anfang += p.anzahl;
      p.anzahl = 0;
    }
    eintraege_.resize(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) {
      Platz& p = plaetze_[static_cast<std::size_t>(zellen[i])];
      const auto [x, y] = punkt(static_cast<std::int32_t>(i));
      eintraege_[static_cast<std::size_t>(p.anfang + p.anzahl++)] = {x, y, static_cast<std::int32_t>(i)};
    }
  }

  // f(eintrag) for every entry in the cells that points within the tolerance of (x, y) may
  // lie in: cells are four tolerances wide, so one or two in each axis. f returns false for an
  // entry that no longer counts; it is dropped.
  template <class F>
  void Besuchen(double x, double y, F f) {
    const std::int64_t x0 = zellnummer(x - toleranz_), y0 = zellnummer(y - toleranz_);
    const std::int64_t x1 = std::min(zellnummer(x + toleranz_), x0 + 1), y1 = std::min(zellnummer(y + toleranz_), y0 + 1);
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
      for (std::int64_t cy = y0; cy <= y1; ++cy) {
        Platz* p = suchen(cx, cy);
        if (p == nullptr) continue;
        Eintrag* e = eintraege_.data() + p->anfang;
        for (std::int32_t i = 0; i < p->anzahl;) {
          if (f(e[i])) {
            ++i;
          } else {
            e[i] = e[--p->anzahl];
          }
        }
      }
    }
  }

 private:
  // A cell of the table in 16 bytes: a million cells stay a few tens of megabytes.
  struct Platz {
    std::uint64_t schluessel = 0;  // the cell's X and Y numbers, 32 bits each
    std::int32_t anfang = -1;      // -1: a free place
    std::int32_t anzahl = 0;
  };

  // The cell of a coordinate: rounded down, without a library call (a truncating conversion
  // and one step down for negative fractions). Cells beyond 2^31 of them (thousands of
  // kilometres) fall into the outermost one: still found, only slower.
  std::int64_t zellnummer(double v) const {
    const double c = v / zelle_;
    constexpr double grenze = 2147483646.0;
    if (!(c > -grenze)) return c < 0 ? -static_cast<std::int64_t>(grenze) : 0;  // also NaN
    if (!(c < grenze)) return static_cast<std::int64_t>(grenze);
    const auto ganz = static_cast<std::int64_t>(c);
    return static_cast<double>(ganz) > c ? ganz - 1 : ganz;
  }
  static std::uint64_t schluessel(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(y));
  }
  static std::size_t streuwert(std::int64_t x, std::int64_t y) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
  }
  Platz* suchen(std::int64_t x, std::int64_t y) {
    const std::size_t maske = plaetze_.size() - 1;
    const std::uint64_t k = schluessel(x, y);
    for (std::size_t i = streuwert(x, y) & maske;; i = (i + 1) & maske) {
      Platz& p = plaetze_[i];
      if (p.anfang < 0) return nullptr;
      if (p.schluessel == k) return &p;
    }
  }
  // The place of the cell, taken when new; the table holds at least a third of free places.
  std::size_t platz(std::int64_t x, std::int64_t y) {
    const std::size_t maske = plaetze_.size() - 1;
    const std::uint64_t k = schluessel(x, y);
    for (std::size_t i = streuwert(x, y) & maske;; i = (i + 1) & maske) {
      Platz& p = plaetze_[i];
      if (p.anfang < 0) {
        p.schluessel = k, p.anfang = 0;
        return i;
      }
      if (p.schluessel == k) return i;
    }
  }

  double toleranz_;
  double zelle_;
  Feld<Platz> plaetze_;
  Feld<Eintrag> eintraege_;
};

class Verbindungslauf {
 public:
  Verbindungslauf(Kern& k, Verbindezustand& v, Segmentzustand& s)
      : k_(k), t_(k.Tabelle), v_(v), s_(s), toleranz_(static_cast<double>(k.Einst.Linienabstand)), dienst_(k, s) {}

  // False when the table is not one the index takes.
  bool Lesen();
  long Reihe();
  long Hauptlauf();
  // Writes the joins into the table.
  void Schreiben();

 private:
  Knoten& kn(std::int32_t i) { return knoten_[static_cast<std::size_t>(i)]; }
  long platz(std::int32_t i) { return rang_.Rang(static_cast<std::size_t>(kn(i).schluessel)); }
  // The first row of an object of the table now: a walk over the objects before it.
  long erste_zeile(std::int32_t i) {
    long zeile = 2;
    for (std::int32_t c = erste_; c >= 0 && c != i; c = kn(c).nach) zeile += kn(c).zeilen;
    return zeile;
  }
  // The join record of the last join, from the table as the joins left it.
  void verbindung_eintragen();
  // The object of the table the part or join belongs to now (the joins' chain, shortened as
  // it is walked).
  std::int32_t wurzel(std::int32_t i) {
    std::int32_t w = i;
    while (eltern_[static_cast<std::size_t>(w)] >= 0) w = eltern_[static_cast<std::size_t>(w)];
    while (eltern_[static_cast<std::size_t>(i)] >= 0) {
      const std::int32_t n = eltern_[static_cast<std::size_t>(i)];
      eltern_[static_cast<std::size_t>(i)] = w;
      i = n;
    }
    return w;
  }
  // The first later object that meets A, with the pairing the plain pass would take: 0 A's
  // start with B's start, 1 start with end, 2 end with start, 3 end with end.
  std::int32_t suchen(std::int32_t a, int& paarung);
  // Joins A and B as S_Punkte_Fall does; returns the joined object.
  std::int32_t verbinden(std::int32_t a, std::int32_t b, int paarung);
  void dienen(std::int32_t a);

  Kern& k_;
  Punkttabelle& t_;
  Verbindezustand& v_;
  Segmentzustand& s_;
  double toleranz_;
  Dienst dienst_;
  Feld<Knoten> knoten_;
  Feld<std::int32_t> eltern_;  // by part or join: the join that took it in, -1 while an object
  std::int32_t teile_ = 0;     // the parts: the objects as read, knoten_[0 .. teile_ - 1]
  Feld<std::uint8_t> gerade_;  // by row: a G01 row
  std::int32_t erste_ = -1, letzte_ = -1;  // first and last object in table order
  long anzahl_objekte_ = 0;
  std::int32_t naechster_schluessel_ = 0;
  Rangfolge rang_{0};
  // The last join: its objects, pairing, the object that followed A (non-neighbours) and
  // the one that followed B, and the numbers of A and B.
  struct Letzte {
    std::int32_t a = -1, b = -1, j = -1, nach_a = -1, nach_b = -1;
    int paarung = 0;
    bool nachbarn = false;
    long platz_a = 0, platz_b = 0;
  } zuletzt_;
  std::optional<Raster> raster_;
  long verbunden_ = 0;
  long schritte_ = 0;
  // The cursor the last join leaves.
  bool cursor_gesetzt_ = false;
  long cursor_objekt_ = 0, cursor_zeile_ = 0;
  // The end row goes behind moved rows as a copy of it would, labelled with its NR then: the
  // object count before the last join that moved a pair, plus one (0: no such join).
  long endmarke_ = 0;
};

bool Verbindungslauf::Lesen() {
  const long n = t_.Zeilenanzahl();
  if (n < 2 || !t_.Zelle_Ist(n, Pen, "M30") || t_.Zahlwert(1, NR) != 0) return false;
  if (n > std::numeric_limits<std::int32_t>::max() / 2) return false;
  const Textkennung g00 = t_.Kennung("G00"), g01 = t_.Kennung("G01"), g02 = t_.Kennung("G02"),
                    g03 = t_.Kennung("G03"), leer = t_.Kennung("");
  if (n >= 3 && !t_.Zelle_Ist(2, Pen, g00)) return false;
  gerade_.assign(static_cast<std::size_t>(n) + 1, 0);
  // Row kinds and marks read a block at a time: 1 G00, 2 G01, 3 G02, 4 G03 (0 anything else);
  // kept by row as gerade_ is, then turned into G01 flags below.
  const std::array<Textkennung, 4> arten = {g00, g01, g02, g03};
  const std::array<Textkennung, 1> unmarkiert = {leer};
  constexpr long kBlock = 4096;
  std::array<std::uint8_t, kBlock> marken;
  std::size_t anfaenge = 0;
  for (long von = 2; von <= n - 1; von += kBlock) {
    const long bis = std::min(n - 1, von + kBlock - 1);
    t_.Kennungen_Lesen(Pen, von, bis, arten, gerade_.data() + von);
    t_.Kennungen_Lesen(Auswahl, von, bis, unmarkiert, marken.data());
    for (long r = von; r <= bis; ++r) {
      const std::uint8_t art = gerade_[static_cast<std::size_t>(r)];
      if (art == 0 || marken[static_cast<std::size_t>(r - von)] == 0) return false;
      anfaenge += art == 1 ? 1U : 0U;
    }
  }
  knoten_.reserve(2 * anfaenge + 1);
  // Reversed objects have their contour recomputed; without a correction that is a copy of
  // the points, which the rebuilt table repeats. Other tables take the plain passes. A column
  // of numbers all 0 or all above 2 needs no look at each row.
  double seite_min = std::numeric_limits<double>::infinity(), seite_max = -seite_min;
  const bool seiten_gut = n >= 3 && t_.Zahlen_Ausdehnung(Korektur, 2, n - 1, seite_min, seite_max) &&
                          (seite_min > 2 || (seite_min == 0 && seite_max == 0));
  std::array<double, kBlock> x, y, z;
  for (long von = 2; von <= n - 1; von += kBlock) {
    const long bis = std::min(n - 1, von + kBlock - 1);
    t_.Zahlwerte_Lesen(XPos, von, bis, x.data());
    t_.Zahlwerte_Lesen(YPos, von, bis, y.data());
    t_.Zahlwerte_Lesen(ZPos, von, bis, z.data());
    for (long r = von; r <= bis; ++r) {
      const auto j = static_cast<std::size_t>(r - von);
      const bool anfang = gerade_[static_cast<std::size_t>(r)] == 1;
      gerade_[static_cast<std::size_t>(r)] = gerade_[static_cast<std::size_t>(r)] == 2 ? 1 : 0;
      if (!seiten_gut) {
        const std::optional<double> seite = t_.Zahl_Lesen(r, Korektur);
        if (!seite || (*seite != 0 && *seite <= 2)) return false;
      }
      if (anfang) {
        Knoten o;
        o.a = o.b = static_cast<std::int32_t>(r);
        o.kopf = static_cast<std::int32_t>(r);
        o.ax = x[j], o.ay = y[j], o.az = z[j];
        knoten_.push_back(o);
      }
      Knoten& o = knoten_.back();
      o.b = static_cast<std::int32_t>(r);
      o.ex = x[j], o.ey = y[j], o.ez = z[j];
    }
  }
  const std::size_t objekte = knoten_.size();
  rang_ = Rangfolge(2 * objekte + 2);
  rang_.Anfangs_Setzen(objekte);
  for (std::size_t i = 0; i < objekte; ++i) {
    Knoten& o = knoten_[i];
    o.zeilen = o.b - o.a + 1;
    o.schluessel = ++naechster_schluessel_;
    o.vor = static_cast<std::int32_t>(i) - 1;
    o.nach = i + 1 < objekte ? static_cast<std::int32_t>(i + 1) : -1;
  }
  for (std::size_t i = 0; i < objekte; ++i) {
    knoten_[i].anfang_e = static_cast<std::int32_t>(2 * i);
    knoten_[i].ende_e = static_cast<std::int32_t>(2 * i + 1);
  }
  eltern_.reserve(2 * objekte + 1);
  eltern_.assign(objekte, -1);
  teile_ = static_cast<std::int32_t>(objekte);
  anzahl_objekte_ = static_cast<long>(objekte);
  erste_ = objekte > 0 ? 0 : -1;
  letzte_ = static_cast<std::int32_t>(objekte) - 1;
  return true;
}

void Verbindungslauf::dienen(std::int32_t a) {
  if ((++schritte_ & 0x3FF) != 0) return;
  s_.A = a >= 0 ? platz(a) : anzahl_objekte_ + 1;
  s_.B = std::min(s_.A + 1, anzahl_objekte_);
  s_.K = anzahl_objekte_;
  dienst_.Pruefen();
}

std::int32_t Verbindungslauf::suchen(std::int32_t a, int& paarung) {
  const Knoten& na = kn(a);
  const std::int32_t schluessel_a = na.schluessel;
  std::int32_t beste = -1;
  std::int32_t bester_schluessel = std::numeric_limits<std::int32_t>::max();
  // X and Y come with the entry: the object is looked up only where they meet, or for an
  // entry that may have stopped counting.
  auto pruefen = [&](const Punkt3& p) {
    raster_->Besuchen(p.X, p.Y, [&](const Raster::Eintrag& e) {
      if (!(std::fabs(p.X - e.x) < toleranz_ && std::fabs(p.Y - e.y) < toleranz_)) return true;
      const std::int32_t w = wurzel(e.nummer >> 1);
      const Knoten& nb = kn(w);
      const bool anfang = nb.anfang_e == e.nummer;
      if (!anfang && nb.ende_e != e.nummer) return false;
      if (nb.schluessel <= schluessel_a || nb.schluessel >= bester_schluessel) return true;
      if (std::fabs(p.Z - (anfang ? nb.az : nb.ez)) < toleranz_) {
        beste = w;
        bester_schluessel = nb.schluessel;
      }
      return true;
    });
  };
  pruefen(na.Anfang());
  pruefen(na.Ende());
  if (beste < 0) return -1;
  const Knoten& nb = kn(beste);
  if (Treffen(na.Anfang(), nb.Anfang(), toleranz_))
    paarung = 0;
  else if (Treffen(na.Anfang(), nb.Ende(), toleranz_))
    paarung = 1;
  else if (Treffen(na.Ende(), nb.Anfang(), toleranz_))
    paarung = 2;
  else
    paarung = 3;
  return beste;
}

std::int32_t Verbindungslauf::verbinden(std::int32_t a, std::int32_t b, int paarung) {
  Knoten& na = kn(a);
  Knoten& nb = kn(b);
  const bool nachbarn = nb.vor == a;
  const long platz_a = platz(a);
  const long platz_b = nachbarn ? platz_a + 1 : platz(b);
  zuletzt_ = {a, b, -1, na.nach, nb.nach, paarung, nachbarn, platz_a, platz_b};
  ++verbunden_;
  // A is turned when its chosen row is its first row (pairing with A's start, or an object of
  // one row), B when its chosen row is its last row.
  na.dreh = paarung < 2 || na.zeilen == 1;
  nb.dreh = paarung % 2 == 1 || nb.zeilen == 1;
  Knoten j;
  j.blatt = false;
  j.a = a;
  j.b = b;
  j.kopf = na.dreh ? 0 : na.kopf;
  j.naht = nb.dreh ? 0 : nb.kopf;
  if (na.dreh) j.ax = na.ex, j.ay = na.ey;
  else j.ax = na.ax, j.ay = na.ay;
  if (nb.dreh) j.ex = nb.ax, j.ey = nb.ay;
  else j.ex = nb.ex, j.ey = nb.ey;
  j.az = na.az;
  j.ez = nb.ez;
  j.zeilen = na.zeilen + nb.zeilen;
  j.anfang_e = na.dreh ? na.ende_e : na.anfang_e;
  j.ende_e = nb.dreh ? nb.anfang_e : nb.ende_e;
  // Out of the order: B always; A stays in its place when B follows it directly.
  auto herausnehmen = [this](std::int32_t i) {
    Knoten& n = kn(i);
    if (n.vor >= 0) kn(n.vor).nach = n.nach;
    else erste_ = n.nach;
    if (n.nach >= 0) kn(n.nach).vor = n.vor;
    else letzte_ = n.vor;
    rang_.Setzen(static_cast<std::size_t>(n.schluessel), false);
  };
  const std::int32_t ji = static_cast<std::int32_t>(knoten_.size());
  zuletzt_.j = ji;
  if (nachbarn) {
    j.schluessel = na.schluessel;
    j.vor = na.vor;
    j.nach = nb.nach;
    herausnehmen(b);
    if (j.vor >= 0) kn(j.vor).nach = ji;
    else erste_ = ji;
    if (j.nach >= 0) kn(j.nach).vor = ji;
    else letzte_ = ji;
    cursor_objekt_ = platz_a;
  } else {
    // Both go to the back; each moved row is labelled with its object's number at the move.
    na.versetzt = nb.versetzt = true;
    endmarke_ = anzahl_objekte_ + 1;
    na.marke = static_cast<std::int32_t>(platz_a);
    nb.marke = static_cast<std::int32_t>(platz_b > platz_a ? platz_b - 1 : platz_b);
    herausnehmen(a);
    herausnehmen(b);
    j.schluessel = ++naechster_schluessel_;
    j.vor = letzte_;
    j.nach = -1;
    if (letzte_ >= 0) kn(letzte_).nach = ji;
    else erste_ = ji;
    letzte_ = ji;
    rang_.Setzen(static_cast<std::size_t>(j.schluessel), true);
    cursor_objekt_ = anzahl_objekte_ - 1;
    cursor_zeile_ = t_.Zeilenanzahl() - nb.zeilen;
  }
  cursor_gesetzt_ = true;
  --anzahl_objekte_;
  knoten_.push_back(j);
  eltern_[static_cast<std::size_t>(a)] = eltern_[static_cast<std::size_t>(b)] = ji;
  eltern_.push_back(-1);
  return ji;
}

void Verbindungslauf::verbindung_eintragen() {
  if (zuletzt_.a < 0) return;
  const Knoten& na = kn(zuletzt_.a);
  const Knoten& nb = kn(zuletzt_.b);
  // A stood where the joined object stands now (neighbours), or before the object that
  // followed it; B directly after A, or before the object that followed B (or last, before
  // the joined object).
  const long erste_a = erste_zeile(zuletzt_.nachbarn ? zuletzt_.j : zuletzt_.nach_a);
  long erste_b = erste_a + na.zeilen;
  if (!zuletzt_.nachbarn) {
    const std::int32_t bis = zuletzt_.nach_b >= 0 ? zuletzt_.nach_b : zuletzt_.j;
    for (std::int32_t c = zuletzt_.nach_a; c >= 0 && c != bis; c = kn(c).nach) erste_b += kn(c).zeilen;
  }
  const long letzte_a = erste_a + na.zeilen - 1, letzte_b = erste_b + nb.zeilen - 1;
  v_ = {zuletzt_.platz_a, zuletzt_.paarung < 2 ? erste_a : letzte_a, erste_a, letzte_a,
        zuletzt_.platz_b, zuletzt_.paarung % 2 == 0 ? erste_b : letzte_b, erste_b, letzte_b};
}

long Verbindungslauf::Reihe() {
  if (!(toleranz_ > 0)) return 0;
  std::int32_t a = erste_;
  while (a >= 0 && !s_.Verbinden_Abbruch) {
    dienen(a);
    if (kn(a).Geschlossen()) {
      a = kn(a).nach;
      continue;
    }
    // B is A's successor and never the last object.
    for (std::int32_t b = kn(a).nach; b >= 0 && kn(b).nach >= 0; b = kn(a).nach) {
      dienen(a);
      const Knoten& na = kn(a);
      const Knoten& nb = kn(b);
      int paarung = -1;
      if (Treffen(na.Anfang(), nb.Anfang(), toleranz_)) paarung = 0;
      else if (Treffen(na.Anfang(), nb.Ende(), toleranz_)) paarung = 1;
      else if (Treffen(na.Ende(), nb.Anfang(), toleranz_)) paarung = 2;
      else if (Treffen(na.Ende(), nb.Ende(), toleranz_)) paarung = 3;
      a = paarung >= 0 ? verbinden(a, b, paarung) : b;
      if (s_.Verbinden_Abbruch) break;
    }
    a = kn(a).nach;
  }
  return verbunden_;
}

long Verbindungslauf::Hauptlauf() {
  if (!(toleranz_ > 0)) return 0;
  raster_.emplace(toleranz_, 2 * static_cast<std::size_t>(teile_), [this](std::int32_t e) {
    const Knoten& n = kn(e >> 1);
    return (e & 1) == 0 ? std::pair{n.ax, n.ay} : std::pair{n.ex, n.ey};
  });
  std::int32_t a = erste_;
  // The last object is never A: there is none after it to compare with.
  while (a >= 0 && kn(a).nach >= 0 && !s_.Verbinden_Abbruch) {
    dienen(a);
    if (kn(a).Geschlossen()) {
      a = kn(a).nach;
      continue;
    }
    while (!s_.Verbinden_Abbruch) {
      dienen(a);
      int paarung = 0;
      const std::int32_t b = suchen(a, paarung);
      if (b < 0) break;
      // After a join of neighbours A is the joined object; otherwise both went to the back
      // and A's number names the object that followed A.
      const std::int32_t folgend = kn(a).nach;
      const bool nachbarn = folgend == b;
      const std::int32_t j = verbinden(a, b, paarung);
      a = nachbarn ? j : folgend;
    }
    a = kn(a).nach;
  }
  return verbunden_;
}

void Verbindungslauf::Schreiben() {
  if (verbunden_ == 0) return;
  verbindung_eintragen();
  const long n = t_.Zeilenanzahl();
  const std::size_t groesse = static_cast<std::size_t>(n) + 1;
  // For every new row j (1-based): the old row it is (reihenfolge), the old row whose point it
  // takes, the old row whose segment kind and arc cells it takes, and what then changes.
  enum Aenderung : std::uint8_t { Keine = 0, Kopf_Null, Naht, Naht_Null, G01_Null, Drehsinn };
  Feld<long> reihenfolge;
  reihenfolge.reserve(groesse);
  reihenfolge.push_back(1);
  Feld<std::int32_t> punktquelle(groesse, 0), artquelle(groesse, 0), marke(groesse, 0);
  Feld<std::uint8_t> aenderung(groesse, Keine), gedreht(groesse, 0), belegt(groesse, 0);
  punktquelle[1] = artquelle[1] = 1;
  std::vector<std::size_t> objektanfang;
  const Textkennung g01 = t_.Kennung("G01");

  enum class Art { Teil, Nahtstelle };
  struct Schritt {
    Art art;
    std::int32_t knoten;
    bool umgekehrt;   // its points run backwards
    bool je_gedreht;  // some join turned it (its own or one above)
    std::int32_t marke;
  };
  std::vector<Schritt> stapel;
  std::vector<std::size_t> offen;  // new rows whose kind cells come from a first row no one keeps
  std::vector<std::int32_t> teile;

  for (std::int32_t wurzel = erste_; wurzel >= 0; wurzel = kn(wurzel).nach) {
    const std::size_t anfang = reihenfolge.size() + 1;  // new row of the object's first row
    objektanfang.push_back(anfang);
    offen.clear();
    teile.clear();
    // 1. Rows: the parts' rows in join order, whatever their orientation. A moved part's rows
    //    carry the label of its last move (the highest moved node above them); the contour is
    //    recomputed for rows of a part that some join turned.
    stapel.push_back({Art::Teil, wurzel, false, false, 0});
    while (!stapel.empty()) {
      const Schritt sch = stapel.back();
      stapel.pop_back();
      const Knoten& nk = kn(sch.knoten);
      const bool je = sch.je_gedreht || nk.dreh;
      const std::int32_t m = sch.marke != 0 ? sch.marke : (nk.versetzt ? nk.marke : 0);
      if (nk.blatt) {
        teile.push_back(nk.a);
        for (std::int32_t r = nk.a; r <= nk.b; ++r) {
          reihenfolge.push_back(r);
          marke[reihenfolge.size()] = m;
          gedreht[reihenfolge.size()] = je ? 1 : 0;
        }
      } else {
        stapel.push_back({Art::Teil, nk.b, false, je, m});
        stapel.push_back({Art::Teil, nk.a, false, je, m});
      }
    }
    // 2. Points and segment kinds in their final order. Each row's kind and arc cells describe
    //    the segment arriving at its point; a part run backwards takes them from the row after.
    std::size_t j = anfang;
    const Knoten& wk = kn(wurzel);
    if (wk.kopf != 0) {
      artquelle[j] = wk.kopf;
      belegt[static_cast<std::size_t>(wk.kopf)] = 1;
    } else {
      offen.push_back(j);
      aenderung[j] = Kopf_Null;
    }
    bool erster = true;
    std::int32_t naht_quelle = 0;
    Aenderung naht_art = Keine;
    stapel.push_back({Art::Teil, wurzel, false, false, 0});
    while (!stapel.empty()) {
      const Schritt sch = stapel.back();
      stapel.pop_back();
      const Knoten& nk = kn(sch.knoten);
      if (sch.art == Art::Nahtstelle) {
        // The straight from A' to B', in the row of B's first point; a reversal above zeroes
        // its arc cells.
        naht_quelle = nk.naht;
        naht_art = nk.naht == 0 || sch.je_gedreht ? Naht_Null : Naht;
        continue;
      }
      if (!nk.blatt) {
        const Knoten& ka = kn(nk.a);
        const Knoten& kb = kn(nk.b);
        const Schritt sa{Art::Teil, nk.a, sch.umgekehrt != ka.dreh, sch.je_gedreht || ka.dreh, 0};
        const Schritt sb{Art::Teil, nk.b, sch.umgekehrt != kb.dreh, sch.je_gedreht || kb.dreh, 0};
        const Schritt naht{Art::Nahtstelle, sch.knoten, false, sch.je_gedreht, 0};
        stapel.push_back(sch.umgekehrt ? sa : sb);
        stapel.push_back(naht);
        stapel.push_back(sch.umgekehrt ? sb : sa);
        continue;
      }
      const std::int32_t von = sch.umgekehrt ? nk.b : nk.a;
      const std::int32_t bis = sch.umgekehrt ? nk.a : nk.b;
      const std::int32_t richtung = sch.umgekehrt ? -1 : 1;
      for (std::int32_t r = von;; r += richtung) {
        if (!erster) {
          ++j;
          std::int32_t quelle = 0;
          Aenderung art = Keine;
          if (r == von) {
            quelle = naht_quelle;
            art = naht_art;
          } else {
            quelle = sch.umgekehrt ? r + 1 : r;
            if (sch.je_gedreht && gerade_[static_cast<std::size_t>(quelle)] != 0)
              art = G01_Null;
            else if (sch.umgekehrt)
              art = Drehsinn;
          }
          if (quelle != 0) {
            artquelle[j] = quelle;
            belegt[static_cast<std::size_t>(quelle)] = 1;
          } else {
            offen.push_back(j);
          }
          aenderung[j] = art;
        }
        erster = false;
        punktquelle[j] = r;
        if (r == bis) break;
      }
    }
    // 3. Zeroed first-row and joining kinds take the first rows whose cells no row keeps.
    std::size_t o = 0;
    for (const std::int32_t r : teile) {
      if (belegt[static_cast<std::size_t>(r)] != 0) continue;
      if (o < offen.size()) artquelle[offen[o++]] = r;
    }
  }
  reihenfolge.push_back(n);
  punktquelle[groesse - 1] = artquelle[groesse - 1] = static_cast<std::int32_t>(n);

  // 4. Every column at once from the rows its cells come from: a row's own cells in the new
  //    order, points and kinds from the rows they take them from.
  Feld<long> punkte(groesse - 1), arten(groesse - 1);
  for (std::size_t j = 1; j < groesse; ++j) {
    punkte[j - 1] = punktquelle[j];
    arten[j - 1] = artquelle[j];
  }
  std::array<std::span<const long>, Spaltenanzahl> quellen;
  quellen.fill(std::span<const long>(reihenfolge.data(), reihenfolge.size()));
  quellen[XPos] = quellen[YPos] = std::span<const long>(punkte.data(), punkte.size());
  quellen[Pen] = std::span<const long>(arten.data(), arten.size());
  for (int sp = I; sp <= R; ++sp) quellen[static_cast<std::size_t>(sp)] = quellen[Pen];
  t_.Spalten_Umordnen(quellen);

  // 5. What the reversals and joins changed in the kinds, and the labels of moved rows.
  const Textkennung g00 = t_.Kennung("G00"), g02 = t_.Kennung("G02"), g03 = t_.Kennung("G03"), null = t_.Kennung("0");
  auto bogen_null = [&](long z) {
    for (int sp = I; sp <= R; ++sp)
      if (!t_.Zelle_Ist(z, sp, null)) t_.Zelle_Setzen(z, sp, "0");
  };
  for (std::size_t j = 2; j + 1 < groesse; ++j) {
    const long z = static_cast<long>(j);
    switch (aenderung[j]) {
      case Kopf_Null:
        if (!t_.Zelle_Ist(z, Pen, g00)) t_.Zelle_Setzen(z, Pen, "G00");
        bogen_null(z);
        break;
      case Naht:
        t_.Zelle_Setzen(z, Pen, "G01");
        break;
      case Naht_Null:
        if (!t_.Zelle_Ist(z, Pen, g01)) t_.Zelle_Setzen(z, Pen, "G01");
        bogen_null(z);
        break;
      case G01_Null:
        bogen_null(z);
        break;
      case Drehsinn:
        if (t_.Zelle_Ist(z, Pen, g02))
          t_.Zelle_Setzen(z, Pen, "G03");
        else if (t_.Zelle_Ist(z, Pen, g03))
          t_.Zelle_Setzen(z, Pen, "G02");
        break;
      default:
        break;
    }
    if (marke[j] != 0) t_.Zelle_Setzen_Zahl(z, Objekt, marke[j]);
  }
  if (endmarke_ != 0) t_.Zelle_Setzen_Zahl(static_cast<long>(groesse - 1), Objekt, static_cast<double>(endmarke_));
  Objekte_Nummerieren(k_);
  // 6. The contour of every turned part, as each reversal recomputed it.
  objektanfang.push_back(groesse - 1);
  Konturrechner konturen(k_);
  bool gerechnet = false;
  for (std::size_t o = 0; o + 1 < objektanfang.size(); ++o) {
    for (std::size_t j = objektanfang[o]; j < objektanfang[o + 1];) {
      if (gedreht[j] == 0) {
        ++j;
        continue;
      }
      std::size_t e = j;
      while (e + 1 < objektanfang[o + 1] && gedreht[e + 1] != 0) ++e;
      konturen.Objekt(static_cast<long>(j), static_cast<long>(e));
      gerechnet = true;
      j = e + 1;
    }
  }
  if (gerechnet) Mauszeiger_Beschaeftigt(k_, Zeiger_Normal);
  if (cursor_gesetzt_) {
    t_.AktuellesObjekt = cursor_objekt_;
    if (cursor_zeile_ != 0) t_.AktuelleZeile = cursor_zeile_;
  }
}

}  // namespace

std::optional<long> Segmente_Reihe_Indiziert(Kern& k, Verbindezustand& v, Segmentzustand& s) {
  Verbindungslauf lauf(k, v, s);
  if (!lauf.Lesen()) return std::nullopt;
  const long n = lauf.Reihe();
  lauf.Schreiben();
  return n;
}

std::optional<Indizierte_Laeufe> Segmente_Reihe_und_Hauptlauf_Indiziert(Kern& k, Verbindezustand& v, Segmentzustand& s,
                                                                       const std::function<void()>& zwischen) {
  Verbindungslauf lauf(k, v, s);
  if (!lauf.Lesen()) return std::nullopt;
  Indizierte_Laeufe n;
  n.Reihe = lauf.Reihe();
  if (zwischen) zwischen();
  n.Hauptlauf = lauf.Hauptlauf() - n.Reihe;
  lauf.Schreiben();
  return n;
}

std::optional<long> Segmente_Hauptlauf_Indiziert(Kern& k, Verbindezustand& v, Segmentzustand& s) {
  Verbindungslauf lauf(k, v, s);
  if (!lauf.Lesen()) return std::nullopt;
  const long n = lauf.Hauptlauf();
  lauf.Schreiben();
  return n;
}

}  // namespace nczam
