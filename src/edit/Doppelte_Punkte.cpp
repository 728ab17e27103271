// Removing points that lie on top of each other inside runs of straight moves, and one-point
// objects at the place of the object that follows.
#include "edit/Doppelte_Punkte.h"

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/Shell.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

using Punkt = std::array<double, 3>;

Punkt punkt(const Punkttabelle& t, long zeile) {
  return {Runden_Gerade(t.Zahlwert(zeile, XPos)), Runden_Gerade(t.Zahlwert(zeile, YPos)),
          Runden_Gerade(t.Zahlwert(zeile, ZPos))};
}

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
  const Textkennung g00 = t.Kennung("G00"), g01 = t.Kennung("G01"), m30 = t.Kennung("M30");

  // 2. The note and the row count.
  k.Anzeige.Overlay_Text("Doppelte Punkte werden gelöscht");
  k.Anzeige.Feld_Setzen(Feld::PunktNr, Zahl_als_Text(static_cast<double>(n - 2)));
  std::vector<bool> entfernt(static_cast<std::size_t>(n) + 1, false);
  const Lebende_Zeilen lebend(entfernt, n);
  Fortschritt fortschritt(k);
  long anzahl = 0;

  // 3. First pass: a point of a run of straight moves within the tolerance of the one before
  //    it goes, unless it ends the run (the next row is no straight move).
  Punkt a{};
  for (long r = 2, b = lebend.Nach(r), c = lebend.Nach(b); r != 0 && b != 0 && c != 0;) {
    fortschritt.Zeile(r);
    if (t.Zelle_Ist(r, Pen, m30) || t.Zelle_Ist(b, Pen, m30) || t.Zelle_Ist(c, Pen, m30)) break;
    if (t.Zelle_Ist(r, Pen, g00) || t.Zelle_Ist(r, Pen, g01)) a = punkt(t, r);
    if (t.Zelle_Ist(b, Pen, g01) && t.Zelle_Ist(c, Pen, g01) && nahe(a, punkt(t, b), toleranz)) {
      entfernt[static_cast<std::size_t>(b)] = true;
      ++anzahl;
      b = c;  // row r is examined again with the rows after it
    } else {
      r = b;
      b = c;
    }
    c = lebend.Nach(b);
  }

  // 4. Second pass: a one-point object at the place of the object after it takes that object over.
  for (long r = 1, b = lebend.Nach(r); r != 0 && b != 0 && !t.Zelle_Ist(r, Pen, m30);) {
    if (t.Zelle_Ist(r, Pen, g00) && t.Zelle_Ist(b, Pen, g00) && nahe(punkt(t, r), punkt(t, b), toleranz)) {
      entfernt[static_cast<std::size_t>(b)] = true;
      ++anzahl;
    } else {
      r = b;
    }
    b = lebend.Nach(b);
  }

  // 5. The rows go in one sweep; renumbering; the note disappears.
  std::vector<long> zeilen;
  zeilen.reserve(static_cast<std::size_t>(anzahl));
  for (long z = 1; z <= n; ++z)
    if (entfernt[static_cast<std::size_t>(z)]) zeilen.push_back(z);
  t.Zeilen_Entfernen(zeilen);
  Objekte_Nummerieren(k);
  k.Anzeige.Overlay_Text("");
  return anzahl;
}

}  // namespace nczam
