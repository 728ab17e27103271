// Joining loose segments into contours: the three passes, step by step as written.
#include "import/Segmente_verbinden.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "core/Shell.h"
#include "import/Segmente_Intern.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

namespace segmente {

Dienst::Dienst(Kern& k, Segmentzustand& s) : k_(k), s_(s), letzte_(std::chrono::steady_clock::now()) {}

void Dienst::Jetzt() {
  k_.Ob.Ereignisse_Abarbeiten();
  letzte_ = std::chrono::steady_clock::now();
}

void Dienst::Pruefen() {
  const auto jetzt = std::chrono::steady_clock::now();
  if (std::chrono::duration<double, std::milli>(jetzt - letzte_).count() < s_.Ereignisabstand_ms) return;
  k_.Anzeige.Feld_Setzen(Feld::Auswahl, std::to_string(s_.A));
  Jetzt();
}

}  // namespace segmente

namespace {

using segmente::Dienst;
using segmente::Punkt3;
using segmente::Treffen;

// One object as a pass reads it: its rows and its end points.
struct Objektlage {
  long Erste = 0, Letzte = 0;
  Punkt3 Anfang, Ende;
  bool Geschlossen() const {
    return Anfang.X == Ende.X && Anfang.Y == Ende.Y && Anfang.Z == Ende.Z;
  }
};

Punkt3 punkt(const Punkttabelle& t, long r) { return {t.Zahlwert(r, XPos), t.Zahlwert(r, YPos), t.Zahlwert(r, ZPos)}; }

Objektlage lesen(Punkttabelle& t, long nr) {
  const Zeilenbereich b = t.Objekt_Zeilenbereich(nr);
  Objektlage o;
  o.Erste = b.Erste;
  o.Letzte = b.Letzte;
  o.Anfang = punkt(t, b.Erste);
  o.Ende = punkt(t, b.Letzte);
  return o;
}

long letzte_nummer(const Punkttabelle& t) { return static_cast<long>(t.Zahlwert(t.Zeilenanzahl() - 1, NR)); }

// The four pairings in their order; on the first that meets, S_Punkte_Fall joins A and B.
bool paar_verbinden(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s, long na, const Objektlage& oa,
                    long nb, const Objektlage& ob, double toleranz) {
  long za = 0, zb = 0;
  if (Treffen(oa.Anfang, ob.Anfang, toleranz)) {
    za = oa.Erste, zb = ob.Erste;
  } else if (Treffen(oa.Anfang, ob.Ende, toleranz)) {
    za = oa.Erste, zb = ob.Letzte;
  } else if (Treffen(oa.Ende, ob.Anfang, toleranz)) {
    za = oa.Letzte, zb = ob.Erste;
  } else if (Treffen(oa.Ende, ob.Ende, toleranz)) {
    za = oa.Letzte, zb = ob.Letzte;
  } else {
    return false;
  }
  s.Verbunden_Merker = true;
  v = {na, za, oa.Erste, oa.Letzte, nb, zb, ob.Erste, ob.Letzte};
  S_Punkte_Fall(k, a, v);
  return true;
}

void fenster_laden(Kern& k, Segmentzustand& s) {
  s.Verbinden_Abbruch = false;
  s.Verbunden_Merker = false;
  s.Anzeige->Laden(s);
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
}

void neu_zeichnen(Kern& k, Ansichtszustand& a) {
  a.Neuzeichnen_aus = false;
  Ansicht_neu_zeichnen(k, a);
  a.Neuzeichnen_aus = true;
}

}  // namespace

long DXF_Daten_zusammenfassen_PU(Kern& k, Segmentzustand& s) {
  Punkttabelle& t = k.Tabelle;
  if (t.Leer()) return 0;
  const double toleranz = static_cast<double>(k.Einst.Linienabstand);
  const std::array<Textkennung, 1> g00 = {t.Kennung("G00")};
  long verbunden = 0;
  Dienst dienst(k, s);
  // The rows a block at a time, with the row before the block for its first row.
  constexpr long kBlock = 4096;
  std::array<std::uint8_t, kBlock> anfang;
  std::array<double, kBlock + 1> x, y, z;
  const long letzte = t.Zeilenanzahl() - 1;
  for (long von = 3; von <= letzte; von += kBlock) {
    dienst.Pruefen();
    const long bis = std::min(letzte, von + kBlock - 1);
    t.Kennungen_Lesen(Pen, von, bis, g00, anfang.data());
    t.Zahlwerte_Lesen(XPos, von - 1, bis, x.data());
    t.Zahlwerte_Lesen(YPos, von - 1, bis, y.data());
    t.Zahlwerte_Lesen(ZPos, von - 1, bis, z.data());
    for (long i = von; i <= bis; ++i) {
      const auto j = static_cast<std::size_t>(i - von);
      if (anfang[j] != 0 && Treffen({x[j + 1], y[j + 1], z[j + 1]}, {x[j], y[j], z[j]}, toleranz)) {
        t.Zelle_Setzen(i, Pen, "G01");
        ++verbunden;
      }
    }
  }
  Objekte_Nummerieren(k);
  return verbunden;
}

long DXF_Daten_zusammenfassen_Reihe_schlicht(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s) {
  Punkttabelle& t = k.Tabelle;
  if (t.Leer()) return 0;
  const double toleranz = static_cast<double>(k.Einst.Linienabstand);
  Dienst dienst(k, s);
  long verbunden = 0;
  long A = 1, B = 1;
  long K = letzte_nummer(t);
  while (true) {
    s.A = A, s.B = B, s.K = K;
    dienst.Pruefen();
    if (A > K) break;
    K = letzte_nummer(t);
    A = std::max(A, 1L);
    Objektlage oa = lesen(t, A);
    if (oa.Geschlossen()) {
      ++A;
      continue;
    }
    B = A + 1;
    // The last object is never taken as B here.
    while (B < (K = letzte_nummer(t))) {
      s.A = A, s.B = B, s.K = K;
      dienst.Pruefen();
      const Objektlage ob = lesen(t, B);
      if (paar_verbinden(k, a, v, s, A, oa, B, ob, toleranz)) {
        ++verbunden;
        s.Verbunden_Merker = false;
        B = A + 1;
      } else {
        A = B;
        B = B + 1;
      }
      if (s.Verbinden_Abbruch) B = K;
      oa = lesen(t, A);
    }
    ++A;
    B = A + 1;
    if (s.Verbinden_Abbruch) A = K + 1;
  }
  return verbunden;
}

long DXF_Daten_zusammenfassen_Hauptlauf_schlicht(Kern& k, Ansichtszustand& a, Verbindezustand& v,
                                                 Segmentzustand& s) {
  Punkttabelle& t = k.Tabelle;
  if (t.Leer()) return 0;
  const double toleranz = static_cast<double>(k.Einst.Linienabstand);
  Dienst dienst(k, s);
  long verbunden = 0;
  long A = 1, B = 2;
  dienst.Jetzt();
  while (true) {
    const long K = letzte_nummer(t);
    s.A = A, s.B = B, s.K = K;
    dienst.Pruefen();
    if (A >= K) break;
    A = std::max(A, 1L);
    Objektlage oa = lesen(t, A);
    if (oa.Geschlossen()) {
      ++A;
      s.Verbunden_Merker = false;
      continue;
    }
    B = A + 1;
    while (B <= letzte_nummer(t)) {
      s.B = B;
      dienst.Pruefen();
      const Objektlage ob = lesen(t, B);
      if (paar_verbinden(k, a, v, s, A, oa, B, ob, toleranz)) {
        ++verbunden;
        s.Verbunden_Merker = false;
        A = std::max(A, 1L);
        B = A + 1;
        oa = lesen(t, A);
      } else {
        ++B;
      }
      if (s.Verbinden_Abbruch) B = letzte_nummer(t) + 1;
    }
    ++A;
    B = A + 1;
    if (s.Verbinden_Abbruch) A = letzte_nummer(t) + 1;
  }
  return verbunden;
}

long DXF_Daten_zusammenfassen_Reihe(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s) {
  if (k.Tabelle.Leer()) return 0;
  fenster_laden(k, s);
  std::optional<long> n = Segmente_Reihe_Indiziert(k, v, s);
  if (!n) n = DXF_Daten_zusammenfassen_Reihe_schlicht(k, a, v, s);
  s.Anzeige->Entladen();
  return *n;
}

long DXF_Daten_zusammenfassen_Hauptlauf(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s) {
  if (k.Tabelle.Leer()) return 0;
  fenster_laden(k, s);
  std::optional<long> n = Segmente_Hauptlauf_Indiziert(k, v, s);
  if (!n) n = DXF_Daten_zusammenfassen_Hauptlauf_schlicht(k, a, v, s);
  s.Anzeige->Entladen();
  return *n;
}

long DXF_Daten_zusammenfassen(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s) {
  // 1. The window's cancel starts cleared.
  s.Verbinden_Abbruch = false;
  long verbunden = 0;
  // 2. Neighbours in table order, then a redraw when they changed the drawing.
  const long zusammengelegt = DXF_Daten_zusammenfassen_PU(k, s);
  verbunden += zusammengelegt;
  if (zusammengelegt > 0) neu_zeichnen(k, a);
  a.Neuzeichnen_aus = true;
  // 3. Each object with its successor, 4. each object with every later one. On the index both
  // passes run on one reading of the table, which is written once at the end (nothing to
  // redraw in between); otherwise pass by pass, with a redraw after pass 3.
  if (!k.Tabelle.Leer()) {
    fenster_laden(k, s);
    const std::optional<Indizierte_Laeufe> n = Segmente_Reihe_und_Hauptlauf_Indiziert(k, v, s, [&k, &s] {
      s.Anzeige->Entladen();
      fenster_laden(k, s);
    });
    if (n) {
      s.Anzeige->Entladen();
      verbunden += n->Reihe + n->Hauptlauf;
    } else {
      // The index refused the table (marks, a correction, foreign rows), which pass 2 leaves as
      // they are: pass 3 goes the plain way too, with the same result, without a second try.
      verbunden += DXF_Daten_zusammenfassen_Reihe_schlicht(k, a, v, s);
      s.Anzeige->Entladen();
      neu_zeichnen(k, a);
      fenster_laden(k, s);
      verbunden += DXF_Daten_zusammenfassen_Hauptlauf_schlicht(k, a, v, s);
      s.Anzeige->Entladen();
    }
  }
  // 5. Arrow pointer, redraws allowed again; the caller redraws.
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  a.Neuzeichnen_aus = false;
  s.Verbindungen = verbunden;
  return verbunden;
}

}  // namespace nczam
