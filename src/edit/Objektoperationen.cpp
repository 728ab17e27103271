#include "edit/Objektoperationen.h"

#include <vector>

#include "prep/Konturen_Berechnen.h"

namespace nczam {

void Aktuelles_Objekt_markieren(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  const double c = static_cast<double>(t.AktuellesObjekt);
  const Textkennung markiert = t.Kennung("*");
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zahlwert(r, NR) == c && !t.Zelle_Ist(r, Auswahl, markiert)) t.Markieren(r);
  }
}

void Markierte_nach_hinten(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (n < 2) return;
  const Textkennung markiert = t.Kennung("*");
  // The moved rows carry their object number as label, as a copied row does.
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
  if (endzeile) reihenfolge.push_back(n);
  t.Zeilen_Umordnen(reihenfolge);
  const Textkennung leer = t.Kennung("");
  for (long r = 2; r <= n - 1; ++r) {
    if (!t.Zelle_Ist(r, Auswahl, leer)) t.Demarkieren(r);
  }
  t.Objekte_Nummerieren();
  t.AktuellesObjekt = t.Objektanzahl;
  t.AktuelleZeile = t.Objekt_Zeilenbereich(t.AktuellesObjekt).Erste;
}

void Objekt_nach_hinten(Kern& k) {
  Aktuelles_Objekt_markieren(k);
  Markierte_nach_hinten(k);
}

void Objekt_umkehren(Kern& k, long erste, long letzte) {
  Punkttabelle& t = k.Tabelle;
  if (erste < 1 || letzte > t.Zeilenanzahl() || erste > letzte) return;
  // Points and arc cells in reverse order; every other cell stays in its row.
  for (long a = erste, b = letzte; a < b; ++a, --b) {
    t.Zellen_Tauschen(a, b, Pen, Pen);
    t.Zellen_Tauschen(a, b, XPos, YPos);
    t.Zellen_Tauschen(a, b, I, R);
  }
  // Each row's kind and arc cells describe the segment arriving at it; after the exchange that
  // description sits one row too high. Bottom up, so that row r is still unchanged when read.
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
  t.Zelle_Setzen(erste, Pen, "G00");
  for (int s = I; s <= R; ++s) t.Zelle_Setzen(erste, s, "0");
  Kontur_Objekt_berechnen(k, erste, letzte);
}

void Fraesrichtung_umkehren(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (n < 2) return;
  const long c = t.AktuellesObjekt;
  const Textkennung markiert = t.Kennung("*");
  const Textkennung g00 = t.Kennung("G00");
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zahlwert(r, NR) == static_cast<double>(c) && !t.Zelle_Ist(r, Auswahl, markiert)) t.Markieren(r);
    if (t.Zelle_Ist(r, Auswahl, markiert) && t.Zelle_Ist(r, Pen, g00)) {
      t.AktuellesObjekt = static_cast<long>(t.Zahlwert(r, NR));
      const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
      if (b.Anzahl > 0) Objekt_umkehren(k, b.Erste, b.Letzte);
    }
  }
  t.AktuellesObjekt = c;
  t.Objekt_Zeilenbereich(c);
}

}  // namespace nczam
