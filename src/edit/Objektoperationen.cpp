// Operations on whole objects: their place in the milling order, milling direction, correction
// side and start point, and deleting, copying and moving them.
#include "edit/Objektoperationen.h"

#include <vector>

#include "core/Shell.h"
#include "prep/Konturen_Berechnen.h"

namespace nczam {

namespace {

bool gehoert_zu(const Punkttabelle& t, long r, long objekt) {
  return t.Zahlwert(r, NR) == static_cast<double>(objekt);
}

// The rows erste..letzte form a closed object: first and last point have the same cell texts.
bool geschlossen(const Punkttabelle& t, long erste, long letzte) {
  return t.Zelle(erste, XPos) == t.Zelle(letzte, XPos) && t.Zelle(erste, YPos) == t.Zelle(letzte, YPos);
}

// Rows 2 to N-1: the current object's unmarked rows are marked, then every object whose first
// row is marked goes to tun(erste, letzte) with AktuellesObjekt set to it. The current object
// and its row lookup are restored afterwards.
template <typename Tun>
void je_markiertem_Objekt(Kern& k, Tun tun) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (n < 2) return;
  const long c = t.AktuellesObjekt;
  const Textkennung markiert = t.Kennung("*");
  const Textkennung g00 = t.Kennung("G00");
  for (long r = 2; r <= n - 1; ++r) {
    if (gehoert_zu(t, r, c) && !t.Zelle_Ist(r, Auswahl, markiert)) t.Markieren(r);
    if (t.Zelle_Ist(r, Auswahl, markiert) && t.Zelle_Ist(r, Pen, g00)) {
      t.AktuellesObjekt = static_cast<long>(t.Zahlwert(r, NR));
      const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
      if (b.Anzahl > 0) tun(b.Erste, b.Letzte);
    }
  }
  t.AktuellesObjekt = c;
  t.Objekt_Zeilenbereich(c);
}

// The rows of the target set: the current object's rows (marked on the way) and every marked
// row, in table order.
std::vector<long> zielzeilen_markieren(Punkttabelle& t) {
  std::vector<long> zeilen;
  const long n = t.Zeilenanzahl();
  const long c = t.AktuellesObjekt;
  const Textkennung markiert = t.Kennung("*");
  for (long r = 2; r <= n - 1; ++r) {
    if (gehoert_zu(t, r, c) && !t.Zelle_Ist(r, Auswahl, markiert)) t.Markieren(r);
    if (t.Zelle_Ist(r, Auswahl, markiert)) zeilen.push_back(r);
  }
  return zeilen;
}

}  // namespace

void Aktuelles_Objekt_markieren(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  const long c = t.AktuellesObjekt;
  const Textkennung markiert = t.Kennung("*");
  for (long r = 2; r <= n - 1; ++r) {
    if (gehoert_zu(t, r, c) && !t.Zelle_Ist(r, Auswahl, markiert)) t.Markieren(r);
  }
}

// --- Milling order ---

void Markierte_nach_hinten(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (n < 2) return;
  const Textkennung markiert = t.Kennung("*");
  // One reordering instead of appending a copy of each marked row and removing the original:
  // the moved rows carry their object number as label, as a copied row does.
  std::vector<long> reihenfolge;
  std::vector<long> hinten;
  reihenfolge.reserve(static_cast<std::size_t>(n));
  reihenfolge.push_back(1);
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zelle_Ist(r, Auswahl, markiert)) {
      t.Zelle_Uebertragen(r, NR, Objekt);
      hinten.push_back(r);
    } else {
      reihenfolge.push_back(r);
    }
  }
  const bool endzeile = t.Zelle_Ist(n, Pen, "M30");
  if (!endzeile) reihenfolge.push_back(n);
  reihenfolge.insert(reihenfolge.end(), hinten.begin(), hinten.end());
  if (endzeile) {
    // The end row goes behind the moved rows the way a copy of it would: labelled with its NR.
    t.Zelle_Uebertragen(n, NR, Objekt);
    reihenfolge.push_back(n);
  }
  t.Zeilen_Umordnen(reihenfolge);
  const Textkennung leer = t.Kennung("");
  for (long r = 2; r <= n - 1; ++r) {
    if (!t.Zelle_Ist(r, Auswahl, leer)) t.Demarkieren(r);
  }
  Objekte_Nummerieren(k);
  t.AktuellesObjekt = t.Objektanzahl;
  t.AktuelleZeile = t.Objekt_Zeilenbereich(t.AktuellesObjekt).Erste;
}

void Objekt_nach_hinten(Kern& k) {
  Aktuelles_Objekt_markieren(k);
  Markierte_nach_hinten(k);
}

// --- Direction and correction side ---

void Objekt_umkehren(Kern& k, long erste, long letzte) {
  Punkttabelle& t = k.Tabelle;
  if (erste < 1 || letzte > t.Zeilenanzahl() || erste > letzte) return;
  // 1. Points and arc cells in reverse order; every other cell stays in its row.
  for (long a = erste, b = letzte; a < b; ++a, --b) {
    t.Zellen_Tauschen(a, b, Pen, Pen);
    t.Zellen_Tauschen(a, b, XPos, YPos);
    t.Zellen_Tauschen(a, b, I, R);
  }
  // 2. Each row's kind and arc cells describe the segment arriving at it; after the exchange
  // that description sits one row too high. Bottom up, so that row r is still unchanged when read.
  const Textkennung g01 = t.Kennung("G01");
  const Textkennung g02 = t.Kennung("G02");
  const Textkennung g03 = t.Kennung("G03");
  for (long r = letzte - 1; r >= erste; --r) {
    if (t.Zelle_Ist(r, Pen, g01)) {
      t.Zelle_Setzen(r + 1, Pen, "G01");
      for (int s = I; s <= R; ++s) t.Zelle_Setzen(r + 1, s, "0");
    } else if (t.Zelle_Ist(r, Pen, g02) || t.Zelle_Ist(r, Pen, g03)) {
      t.Zelle_Setzen(r + 1, Pen, t.Zelle_Ist(r, Pen, g02) ? "G03" : "G02");
      t.Zellen_Kopieren(r, r + 1, I, R);
    }
  }
  // 3. The first row is the rapid move.
  t.Zelle_Setzen(erste, Pen, "G00");
  for (int s = I; s <= R; ++s) t.Zelle_Setzen(erste, s, "0");
  // 4. The side code stays: the tool now runs on the other geometric side of the line.
  Kontur_Objekt_berechnen(k, erste, letzte);
}

void Fraesrichtung_umkehren(Kern& k) {
  je_markiertem_Objekt(k, [&k](long erste, long letzte) { Objekt_umkehren(k, erste, letzte); });
}

long Korektur_weiter(long korektur) {
  if (korektur == 0) return 1;
  if (korektur == 1) return 2;
  return 0;
}

void OPKonturDrehen_Go(Kern& k, long erste, long letzte) {
  Punkttabelle& t = k.Tabelle;
  if (!k.Shell.Konturmodus || t.AktuellesObjekt == 0) return;
  if (erste < 1 || letzte > t.Zeilenanzahl() || erste > letzte) return;
  const double seite = static_cast<double>(Korektur_weiter(static_cast<long>(t.Zahlwert(erste, Korektur))));
  for (long r = erste; r <= letzte; ++r) t.Zelle_Setzen_Zahl(r, Korektur, seite);
  Kontur_Objekt_berechnen(k, erste, letzte);
}

void OPKonturDrehen(Kern& k) {
  je_markiertem_Objekt(k, [&k](long erste, long letzte) { OPKonturDrehen_Go(k, erste, letzte); });
}

// --- Start point ---

void Anfangspunkt_einen_vor(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  if (t.AktuellesObjekt == 0) return;
  const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
  if (b.Anzahl == 0) return;
  const long f = b.Erste;
  const long l = b.Letzte;
  if (!geschlossen(t, f, l)) return;
  // Every point one row up; the last row repeats the new first point.
  for (long r = f; r < l; ++r) t.Zellen_Kopieren(r + 1, r, XPos, YPos);
  t.Zellen_Kopieren(f, l, XPos, YPos);
  // The segment descriptions follow their points: the one that arrived at P1 (row f+1) now
  // arrives at the last row, every other one moves one row up. The first row stays the rapid move.
  for (long r = f + 1; r < l; ++r) {
    t.Zellen_Tauschen(r, r + 1, Pen, Pen);
    t.Zellen_Tauschen(r, r + 1, I, R);
  }
  Kontur_Objekt_berechnen(k, f, l);
}

void Punkt_als_Startpunkt(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  if (t.AktuellesObjekt == 0) return;
  const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
  if (b.Anzahl == 0) return;
  const long f = b.Erste;
  const long l = b.Letzte;
  const long z = t.AktuelleZeile;
  if (z <= f || z > l) return;
  if (!geschlossen(t, f, l)) return;
  // Dropping the first row and appending a copy of the new first row s times, in one go: the
  // rows f..l turned left by s (old f+s .. old l, old f .. old f+s-1), then the last s rows
  // overwritten with the copies of old f+1 .. old f+s.
  const long s = z - f;
  t.Zeilen_Umkehren(f, f + s - 1);
  t.Zeilen_Umkehren(f + s, l);
  t.Zeilen_Umkehren(f, l);
  for (long ziel = l - s + 1; ziel <= l; ++ziel) {
    // Old f+j+1 stands in the row below, except the last copy's source, old f+s, now row f.
    const long quelle = ziel < l ? ziel + 1 : f;
    t.Zellen_Kopieren(quelle, ziel, Pen, Auswahl);
    t.Zelle_Setzen(ziel, Objekt, "");
  }
  t.Zelle_Setzen(f, Pen, "G00");
  Kontur_Objekt_berechnen(k, f, l);
}

// --- Delete, copy, move ---

void Markierte_und_aktuelles_entfernen(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  const long c = t.AktuellesObjekt;
  const Textkennung markiert = t.Kennung("*");
  std::vector<long> weg;
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zelle_Ist(r, Auswahl, markiert) || gehoert_zu(t, r, c)) weg.push_back(r);
  }
  t.Zeilen_Entfernen(weg);
  Objekte_Nummerieren(k);
}

bool Loeschen_Bestaetigt(Kern& k) {
  if (k.Tabelle.Leer()) return false;
  return k.Ob.Meldung("Objekt wirklich Löschen", "Löschen Objekt", Symbol::Information, Knoepfe::JaNein) ==
         Antwort::Ja;
}

bool Objekt_kopieren(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (n < 2) return false;
  const std::vector<long> quellen = zielzeilen_markieren(t);
  // The copies go in before the end row at once instead of one by one behind it.
  const bool endzeile = t.Zelle_Ist(n, Pen, "M30");
  const long erste_kopie = endzeile ? n : n + 1;
  const auto anzahl = static_cast<long>(quellen.size());
  t.Zeilen_Reservieren(n + anzahl);
  t.Zeilen_Einfuegen_An(erste_kopie, anzahl);
  for (long j = 0; j < anzahl; ++j) {
    const long ziel = erste_kopie + j;
    const long quelle = quellen[static_cast<std::size_t>(j)];
    t.Zellen_Kopieren(quelle, ziel, Pen, Auswahl);  // marked, as its source is now
    t.Zelle_Uebertragen(ziel, NR, Objekt);
    t.Demarkieren(quelle);
  }
  if (endzeile) t.Zelle_Uebertragen(t.Zeilenanzahl(), NR, Objekt);
  Objekte_Nummerieren(k);
  t.AktuellesObjekt = static_cast<long>(t.Zahlwert(t.Zeilenanzahl() - 1, NR));
  return true;
}

void Zeile_versetzen(Punkttabelle& t, double dx, double dy, long r) {
  auto addieren = [&t, r](int spalte, double d) {
    t.Zelle_Setzen_Zahl(r, spalte, t.Zahl_Lesen(r, spalte).value_or(0.0) + d);
  };
  addieren(XPos, dx);
  addieren(YPos, dy);
  if (t.Zelle_Ist(r, Pen, "G02") || t.Zelle_Ist(r, Pen, "G03")) {
    addieren(I, dx);
    addieren(J, dy);
  }
}

void Markierte_verschieben(Kern& k, double dx, double dy) {
  Punkttabelle& t = k.Tabelle;
  if (t.Zeilenanzahl() < 2) return;
  for (const long r : zielzeilen_markieren(t)) Zeile_versetzen(t, dx, dy, r);
}

}  // namespace nczam
