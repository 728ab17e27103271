// Operations on single points: insert, remove, split, and the join engine that joins two end points.
#include "edit/Punktoperationen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Shell.h"
#include "edit/Objektoperationen.h"
#include "view/Bild_Verwaltung.h"
#include "view/Zeiger_Verwaltung.h"

namespace nczam {

namespace {

// A pending zoom box or join ends; the surface shows the crosshair.
void zeigermodus_abbrechen(const Kern& k, Ansichtszustand& a) {
  a.Zeigermodus = Zeiger_Waehlen;
  Zeigermodus_Verlassen(k, a);
}

bool punktzeile(const Punkttabelle& t, long z) { return z >= 2 && z <= t.Zeilenanzahl() - 1; }

bool gleiche_nummer(const Punkttabelle& t, long a, long b) { return t.Zelle(a, NR) == t.Zelle(b, NR); }

void neu_zeichnen(Kern& k, Ansichtszustand& a) {
  a.Neuzeichnen_aus = false;
  Ansicht_neu_zeichnen(k, a);
}

// A row added to an object is marked as the row it was made from, so that the marked objects
// stay whole objects.
void marke_uebernehmen(Punkttabelle& t, long von, long nach) {
  if (t.Markiert(von)) t.Markieren(nach);
}

// The marks around a join: those of every row outside objects 1 and 2 in table order, and
// whether either object had a mark. The join works on unmarked rows, so that it moves and
// turns objects 1 and 2 alone; afterwards the other rows get their marks back and the joined
// object is marked as a whole when one of its parts was.
struct Verbindungsmarken {
  std::vector<bool> andere;
  bool verbunden = false;
};

bool in_objekt(long r, long erste, long letzte) { return r >= erste && r <= letzte; }

Verbindungsmarken marken_abnehmen(Punkttabelle& t, const Verbindezustand& v) {
  Verbindungsmarken m;
  const long n = t.Zeilenanzahl();
  const Textkennung stern = t.Kennung("*");
  m.andere.reserve(static_cast<std::size_t>(std::max(0L, n - 2)));
  for (long r = 2; r <= n - 1; ++r) {
    const bool markiert = t.Zelle_Ist(r, Auswahl, stern);
    if (in_objekt(r, v.Verbinden_Anfang1, v.Verbinden_Ende1) || in_objekt(r, v.Verbinden_Anfang2, v.Verbinden_Ende2))
      m.verbunden = m.verbunden || markiert;
    else
      m.andere.push_back(markiert);
    if (markiert) t.Demarkieren(r);
  }
  return m;
}

void marken_zurueckgeben(Punkttabelle& t, const Verbindungsmarken& m, long objekt) {
  const Zeilenbereich b = t.Objekt_Zeilenbereich(objekt);
  const long n = t.Zeilenanzahl();
  std::size_t i = 0;
  for (long r = 2; r <= n - 1; ++r) {
    bool markiert = false;
    if (b.Anzahl > 0 && in_objekt(r, b.Erste, b.Letzte))
      markiert = m.verbunden;
    else if (i < m.andere.size())
      markiert = m.andere[i++];
    if (markiert) t.Markieren(r);
  }
}

}  // namespace

void Punkt_einfuegen(Kern& k, Ansichtszustand& a) {
  zeigermodus_abbrechen(k, a);
  a.Neuzeichnen_aus = true;
  Punkttabelle& t = k.Tabelle;
  const long z = t.AktuelleZeile;
  if (punktzeile(t, z) && !t.Zelle_Ist(z, Pen, "G00")) {
    t.AktuellesObjekt = static_cast<long>(t.Zahlwert(z, NR));
    t.Zeile_Kopie_Einfuegen(z);
    marke_uebernehmen(t, z + 1, z);
    const double x0 = t.Zahlwert(z - 1, XPos), y0 = t.Zahlwert(z - 1, YPos);
    const double x1 = t.Zahlwert(z + 1, XPos), y1 = t.Zahlwert(z + 1, YPos);
    const bool g02 = t.Zelle_Ist(z + 1, Pen, "G02");
    if (g02 || t.Zelle_Ist(z + 1, Pen, "G03")) {
      // An arc is split on the circle, halfway along its sweep: both halves are arcs about
      // the same centre.
      const double cx = t.Zahlwert(z + 1, I), cy = t.Zahlwert(z + 1, J);
      const double r = t.Zahlwert(z + 1, R) > 0 ? t.Zahlwert(z + 1, R) : std::hypot(x0 - cx, y0 - cy);
      const double zwei_pi = 2 * k.Shell.Kreiszahl;
      const double a0 = std::atan2(y0 - cy, x0 - cx), a1 = std::atan2(y1 - cy, x1 - cx);
      double bogen = g02 ? a0 - a1 : a1 - a0;
      while (bogen <= 0) bogen += zwei_pi;
      while (bogen > zwei_pi) bogen -= zwei_pi;
      const double mitte = g02 ? a0 - bogen / 2 : a0 + bogen / 2;
      t.Zelle_Setzen_Zahl(z, XPos, std::floor(cx + r * std::cos(mitte)));
      t.Zelle_Setzen_Zahl(z, YPos, std::floor(cy + r * std::sin(mitte)));
      t.Zellen_Kopieren(z + 1, z, I, R);
    } else {
      // The copy goes to the middle of the segment from the row before to the copied point.
      t.Zelle_Setzen_Zahl(z, XPos, std::floor((x0 + x1) / 2));
      t.Zelle_Setzen_Zahl(z, YPos, std::floor((y0 + y1) / 2));
    }
  }
  neu_zeichnen(k, a);
}

bool Punkt_entfernbar(const Punkttabelle& t, long c) {
  const long n = t.Zeilenanzahl();
  if (c > 2 && c + 2 < n && gleiche_nummer(t, c + 1, c) && gleiche_nummer(t, c + 2, c)) return true;
  if (gleiche_nummer(t, c - 1, c) && gleiche_nummer(t, c + 1, c)) return true;
  return c > 2 && gleiche_nummer(t, c - 2, c) && gleiche_nummer(t, c - 1, c);
}

void Punkt_entfernen(Kern& k, Ansichtszustand& a) {
  zeigermodus_abbrechen(k, a);
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  const long c = t.AktuelleZeile;
  if (c >= 2) {
    if (c <= n - 1 && Punkt_entfernbar(t, c)) {
      if (t.Zelle_Ist(c, Pen, "G00")) t.Zelle_Setzen(c + 1, Pen, "G00");
      t.Zeile_Entfernen(c);
    } else {
      k.Ob.Meldung(
          "Das Objekt besteht nur noch aus zwei Punkten\roder ist der Punkt 1\rEr kann nicht gelöscht werden!\r\r"
          "Tipp : Zum Lösen der Restpunkte verbinden Sie\rdas Objekt mit einem anderen Objekt ",
          "Löschen", Symbol::Information, Knoepfe::OK);
    }
    if (t.AktuelleZeile < 1) t.AktuelleZeile = 1;
    if (t.AktuelleZeile > n - 2) t.AktuelleZeile = n - 2;
  }
  neu_zeichnen(k, a);
}

void Punkt_trennen(Kern& k, Ansichtszustand& a) {
  zeigermodus_abbrechen(k, a);
  a.Neuzeichnen_aus = true;
  Punkttabelle& t = k.Tabelle;
  const long z = t.AktuelleZeile;
  // The last point of an object would be split off as an object of one point: refused too.
  if (punktzeile(t, z) && !t.Zelle_Ist(z, Pen, "G00") && gleiche_nummer(t, z + 1, z) && !t.Zelle_Ist(z + 1, Pen, "G00")) {
    t.Zeile_Kopie_Einfuegen(z);
    marke_uebernehmen(t, z + 1, z);
    t.Zellen_Kopieren(z + 1, z, I, R);  // a split at the end of an arc keeps the arc
    t.Zelle_Setzen(z + 1, Pen, "G00");
    Objekte_Nummerieren(k);
  }
  neu_zeichnen(k, a);
}

void Punkte_verbinden_Start(Kern& k, Ansichtszustand& a, Verbindezustand& v) {
  Punkttabelle& t = k.Tabelle;
  if (a.Verbinden_Modus || t.Zeilenanzahl() < 2) return;
  const long z = t.AktuelleZeile;
  v.Verbinden_Objekt1 = static_cast<long>(t.Zahlwert(z, NR));
  const Zeilenbereich b = t.Objekt_Zeilenbereich(v.Verbinden_Objekt1);
  v.Verbinden_Anfang1 = b.Erste;
  v.Verbinden_Ende1 = b.Letzte;
  if (!punktzeile(t, z) || (z != b.Erste && z != b.Letzte)) {
    k.Ob.Meldung("Es wurde kein Anfang- oder\rEndpunkt markiert", "Fehler", Symbol::Information, Knoepfe::OK);
    return;
  }
  v.Verbinden_Zeile1 = z;
  a.Verbinden_Modus = true;
  a.Flaeche->Zeiger_Setzen(Flaechenzeiger::Verbinden);
  Modus_Zeigen(k, a);
}

void Punkte_verbinden_Ziel(Kern& k, Ansichtszustand& a, Verbindezustand& v, long zeile) {
  Punkttabelle& t = k.Tabelle;
  if (t.Zeilenanzahl() < 2) return;
  // The first point chosen again joins nothing: the join ends.
  if (zeile == v.Verbinden_Zeile1) {
    zeigermodus_abbrechen(k, a);
    return;
  }
  v.Verbinden_Objekt2 = static_cast<long>(t.Zahlwert(zeile, NR));
  const Zeilenbereich b = t.Objekt_Zeilenbereich(v.Verbinden_Objekt2);
  v.Verbinden_Anfang2 = b.Erste;
  v.Verbinden_Ende2 = b.Letzte;
  if (!punktzeile(t, zeile) || (zeile != b.Erste && zeile != b.Letzte)) {
    k.Ob.Meldung("Es wurde kein Anfang- oder\rEndpunkt markiert im 2 Objeckt", "Fehler", Symbol::Information,
                 Knoepfe::OK);
    zeigermodus_abbrechen(k, a);
    return;
  }
  v.Verbinden_Zeile2 = zeile;
  a.Flaeche->Zeiger_Setzen(Flaechenzeiger::Kreuz);
  S_Punkte_Fall(k, a, v);
  Modus_Zeigen(k, a);
}

void S_Punkte_Fall(Kern& k, Ansichtszustand& a, Verbindezustand& v) {
  a.Verbinden_Modus = false;
  a.Flaeche->Zeiger_Setzen(Flaechenzeiger::Kreuz);
  if (v.Verbinden_Objekt1 == v.Verbinden_Objekt2)
    Objekt_schliessen(k, v);
  else
    Objekte_verbinden(k, v);
}

void Objekt_schliessen(Kern& k, Verbindezustand& v) {
  Punkttabelle& t = k.Tabelle;
  const long neu = v.Verbinden_Ende1 + 1;
  if (v.Verbinden_Anfang1 < 2 || neu > t.Zeilenanzahl()) return;
  t.Zeile_Einfuegen_An(neu);
  t.Zellen_Kopieren(v.Verbinden_Anfang1, neu, Pen, NR);
  t.Zelle_Setzen(neu, Pen, "G01");
  for (int s = I; s <= R; ++s) t.Zelle_Setzen(neu, s, "0");
  marke_uebernehmen(t, v.Verbinden_Anfang1, neu);
  Objekte_Nummerieren(k);
}

void Objekte_verbinden(Kern& k, Verbindezustand& v) {
  if (v.Verbinden_Objekt2 == v.Verbinden_Objekt1 + 1) {
    Nachbarobjekte_verbinden(k, v);
    return;
  }
  Punkttabelle& t = k.Tabelle;
  const Verbindungsmarken marken = marken_abnehmen(t, v);
  const long n = t.Zeilenanzahl();
  // 2. Object 1 ends at its chosen point.
  t.AktuellesObjekt = v.Verbinden_Objekt1;
  if (v.Verbinden_Zeile1 == v.Verbinden_Anfang1) Fraesrichtung_umkehren(k);
  // 3. To the back (object 1 is the only marked object now). Where object 2's first row lands
  // follows from the marks: unmarked rows close up in their order, marked rows follow them in theirs.
  Aktuelles_Objekt_markieren(k);
  const long f2 = v.Verbinden_Anfang2;
  long vorher = 0, alle = 0;
  for (long r = 2; r <= n - 1; ++r) {
    if (!t.Markiert(r)) continue;
    ++alle;
    if (r < f2) ++vorher;
  }
  const long unmarkiert = (n - 2) - alle;
  const long neu_f2 = t.Markiert(f2) ? 1 + unmarkiert + (t.Zelle_Ist(n, Pen, "M30") ? 0 : 1) + vorher + 1 : f2 - vorher;
  Markierte_nach_hinten(k);
  // 4. Object 2 starts at its chosen point.
  t.AktuellesObjekt = static_cast<long>(t.Zahlwert(neu_f2, NR));
  if (v.Verbinden_Zeile2 == v.Verbinden_Ende2) Fraesrichtung_umkehren(k);
  // 5. Behind object 1; it becomes the last object and its first row the current row.
  Objekt_nach_hinten(k);
  // 6. One object: a straight cut from object 1's end to object 2's start.
  t.Zelle_Setzen(t.AktuelleZeile, Pen, "G01");
  Objekte_Nummerieren(k);
  t.AktuellesObjekt = t.Objektanzahl;
  marken_zurueckgeben(t, marken, t.AktuellesObjekt);
}

void Nachbarobjekte_verbinden(Kern& k, Verbindezustand& v) {
  Punkttabelle& t = k.Tabelle;
  const Verbindungsmarken marken = marken_abnehmen(t, v);
  t.AktuellesObjekt = v.Verbinden_Objekt1;
  if (v.Verbinden_Zeile1 == v.Verbinden_Anfang1) Fraesrichtung_umkehren(k);
  for (long r = v.Verbinden_Anfang1; r <= v.Verbinden_Ende1; ++r) t.Demarkieren(r);
  t.AktuellesObjekt = v.Verbinden_Objekt2;
  if (v.Verbinden_Zeile2 == v.Verbinden_Ende2) Fraesrichtung_umkehren(k);
  // The reversal marked object 2; its marks go with the rest below.
  for (long r = v.Verbinden_Anfang2; r <= v.Verbinden_Ende2; ++r) t.Demarkieren(r);
  const Zeilenbereich b = t.Objekt_Zeilenbereich(v.Verbinden_Objekt2);
  if (b.Anzahl > 0) t.Zelle_Setzen(b.Erste, Pen, "G01");
  Objekte_Nummerieren(k);
  t.AktuellesObjekt = v.Verbinden_Objekt1;
  marken_zurueckgeben(t, marken, t.AktuellesObjekt);
}

}  // namespace nczam
