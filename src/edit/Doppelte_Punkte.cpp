// Removing points that lie on top of each other inside runs of straight moves, and one-point
// objects at the place of the object that follows.
#include "edit/Doppelte_Punkte.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Grossseiten.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

using Punkt = std::array<double, 3>;

// Kinds of row the passes tell apart.
enum Art : std::uint8_t { Andere = 0, G00 = 1, G01 = 2, M30 = 3 };

// A row as the passes read it: its kind and its point (each coordinate read with Zahlwert and
// rounded to a whole number).
struct Zeileninhalt {
  Art art = Andere;
  Punkt p{};
};

// The rows of the table in ascending order, read a block at a time straight from the columns;
// each row asked for lies at or after the one asked for before.
class Zeilenstrom {
 public:
  Zeilenstrom(Punkttabelle& t) : t_(t) {
    kennungen_ = {t.Kennung("G00"), t.Kennung("G01"), t.Kennung("M30")};
  }
  Zeileninhalt operator()(long zeile) {
    if (zeile < anfang_ || zeile >= anfang_ + anzahl_) fuellen(zeile);
    const auto i = static_cast<std::size_t>(zeile - anfang_);
    return {static_cast<Art>(art_[i]), {x_[i], y_[i], z_[i]}};
  }

 private:
  static constexpr long kBlock = 4096;
  void fuellen(long zeile) {
    anfang_ = zeile;
    anzahl_ = std::min(kBlock, t_.Zeilenanzahl() - zeile + 1);
    const long letzte = zeile + anzahl_ - 1;
    t_.Kennungen_Lesen(Pen, zeile, letzte, kennungen_, art_.data());
    for (auto [spalte, werte] : {std::pair{XPos, x_.data()}, std::pair{YPos, y_.data()}, std::pair{ZPos, z_.data()}}) {
      // Whole numbers kept as such need no rounding.
      if (t_.Zahlwerte_Lesen(spalte, zeile, letzte, werte)) continue;
      for (long i = 0; i < anzahl_; ++i) werte[i] = Runden_Gerade(werte[i]);
    }
  }

  const Punkttabelle& t_;
  std::array<Textkennung, 3> kennungen_;
  long anfang_ = 0, anzahl_ = 0;
  std::array<std::uint8_t, kBlock> art_{};
  std::array<double, kBlock> x_{}, y_{}, z_{};
};

bool nahe(const Punkt& a, const Punkt& b, double toleranz) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > toleranz) return false;
  return true;
}

// Rows still there, walked forward; a removed row is always the one right after the row
// examined, so the walk only ever skips rows it has passed.
class Lebende_Zeilen {
 public:
  Lebende_Zeilen(const std::vector<bool>& entfernt, long n) : entfernt_(entfernt), n_(n) {}
  // The first row after zeile that is still there; 0 past the end.
  long Nach(long zeile) const {
    for (long z = zeile + 1; z <= n_; ++z)
      if (!entfernt_[static_cast<std::size_t>(z)]) return z;
    return 0;
  }

 private:
  const std::vector<bool>& entfernt_;
  long n_;
};

// The second pass, fed the rows one at a time in the order of the table: r is the last row
// kept; a rapid move within the tolerance of a rapid move r goes. It ends at the first M30 as r.
class Einpunktobjekte {
 public:
  Einpunktobjekte(std::vector<bool>& entfernt, double toleranz, long& anzahl)
      : entfernt_(entfernt), toleranz_(toleranz), anzahl_(anzahl) {}
  void Anfang(const Zeileninhalt& erste) {
    r_ = erste;
    fertig_ = r_.art == M30;
  }
  void Zeile(long zeile, const Zeileninhalt& b) {
    if (fertig_) return;
    if (r_.art == G00 && b.art == G00 && nahe(r_.p, b.p, toleranz_)) {
      entfernt_[static_cast<std::size_t>(zeile)] = true;
      ++anzahl_;
      return;
    }
    r_ = b;
    fertig_ = r_.art == M30;
  }

 private:
  std::vector<bool>& entfernt_;
  double toleranz_;
  long& anzahl_;
  Zeileninhalt r_{};
  bool fertig_ = true;
};

// Shows the row being examined in the object field, at most every 50 ms, and lets the window
// repaint: a million rows would otherwise cost a million repaints.
class Fortschritt {
 public:
  explicit Fortschritt(Kern& k) : k_(k) {}
  void Zeile(long zeile) {
    if ((++zaehler_ & 0xFFF) != 0 && zaehler_ != 1) return;
    const auto jetzt = std::chrono::steady_clock::now();
    if (zaehler_ != 1 && jetzt - zuletzt_ < std::chrono::milliseconds(50)) return;
    zuletzt_ = jetzt;
    k_.Anzeige.Feld_Setzen(Feld::Auswahl, Zahl_als_Text(static_cast<double>(zeile)));
    k_.Ob.Ereignisse_Abarbeiten();
  }

 private:
  Kern& k_;
  unsigned long zaehler_ = 0;
  std::chrono::steady_clock::time_point zuletzt_{};
};

}  // namespace

long Doppelte_Punkte_loeschen(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  // 1. Fewer than three rows: nothing.
  if (n < 3) return 0;
  if (k.Einst.Doppelpunktabstand == 0) k.Einst.Doppelpunktabstand = 20;
  const double toleranz = k.Einst.Doppelpunktabstand;

  // 2. The note and the row count.
  k.Anzeige.Overlay_Text("Doppelte Punkte werden gelöscht");
  k.Anzeige.Feld_Setzen(Feld::PunktNr, Zahl_als_Text(static_cast<double>(n - 2)));
  std::vector<bool> entfernt(static_cast<std::size_t>(n) + 1, false);
  const Lebende_Zeilen lebend(entfernt, n);
  Fortschritt fortschritt(k);
  long anzahl = 0;

  // 3. First pass: a point of a run of straight moves within the tolerance of the one before
  //    it goes, unless it ends the run (the next row is no straight move). Rows are read as
  //    they come up as c and carried along as b and r.
  // 4. Second pass: a one-point object at the place of the object after it takes that object
  //    over. It runs along with the first, on each row as the first reads it: the first removes
  //    straight moves only, and never the last of a run, so two rapid moves follow each other
  //    among the rows it leaves exactly when they follow each other in the table. It needs the
  //    rows up to the first M30, which the first pass reads before it stops.
  {
    Zeilenstrom strom(t);
    Einpunktobjekte zweiter(entfernt, toleranz, anzahl);
    zweiter.Anfang(strom(1));
    auto lesen = [&strom, &zweiter](long zeile) {
      const Zeileninhalt z = strom(zeile);
      zweiter.Zeile(zeile, z);
      return z;
    };
    Punkt a{};
    long r = 2, b = lebend.Nach(r), c = lebend.Nach(b);
    Zeileninhalt zr = lesen(r), zb = b != 0 ? lesen(b) : Zeileninhalt{}, zc = c != 0 ? lesen(c) : Zeileninhalt{};
    while (r != 0 && b != 0 && c != 0) {
      fortschritt.Zeile(r);
      if (zr.art == M30 || zb.art == M30 || zc.art == M30) break;
      if (zr.art == G00 || zr.art == G01) a = zr.p;
      if (zb.art == G01 && zc.art == G01 && nahe(a, zb.p, toleranz)) {
        entfernt[static_cast<std::size_t>(b)] = true;
        ++anzahl;
        b = c;  // row r is examined again with the rows after it
        zb = zc;
      } else {
        r = b;
        zr = zb;
        b = c;
        zb = zc;
      }
      c = lebend.Nach(b);
      if (c != 0) zc = lesen(c);
    }
  }

  // 5. The rows go in one sweep; renumbering; the note disappears.
  // The list of a large drawing (a million removed rows are 8 MB) in huge pages: in small
  // ones its page faults cost more than the sweep.
  std::vector<long, Grossseiten_Zuteiler<long>> zeilen;
  zeilen.reserve(static_cast<std::size_t>(anzahl));
  for (long z = 1; z <= n; ++z)
    if (entfernt[static_cast<std::size_t>(z)]) zeilen.push_back(z);
  t.Zeilen_Entfernen(zeilen);
  Objekte_Nummerieren(k);
  k.Anzeige.Overlay_Text("");
  return anzahl;
}

}  // namespace nczam
