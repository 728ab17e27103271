// Geometric transforms of the marked objects and the current object: scaling, rotating and
// mirroring about the centre of their bounding box, followed by the zero shift.
#include "edit/Transformationen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Shell.h"
#include "edit/Objektoperationen.h"

namespace nczam {

namespace {

// Bounding box of points, with the start values that leave an empty box centred on 0.
struct Rahmen {
  double Xmin = 999999999, Xmax = -999999999;
  double Ymin = 999999999, Ymax = -999999999;
  void Erweitern(double x, double y) {
    Xmin = std::min(Xmin, x);
    Xmax = std::max(Xmax, x);
    Ymin = std::min(Ymin, y);
    Ymax = std::max(Ymax, y);
  }
  Zielmitte Mitte() const { return {Xmin + (Xmax - Xmin) / 2, Ymin + (Ymax - Ymin) / 2}; }
};

double lesen(const Punkttabelle& t, long r, int spalte) { return t.Zahl_Lesen(r, spalte).value_or(0.0); }

// The value that the number text of wert reads back as (Zahl_Lesen of Zahl_als_Text): whole
// numbers up to 2^53 as they are, every other value rounded to 15 significant digits. The same
// decimal number as the text, without building it: a rotation of a large drawing takes two per row.
double ueber_zahltext(double wert) {
  if (!std::isfinite(wert) || wert == 0) return 0;
  if (wert == std::trunc(wert) && std::fabs(wert) <= 9007199254740992.0) return wert;
  char puffer[40];
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14).ptr;
  double zurueck = 0;
  std::from_chars(puffer, ende, zurueck);
  return zurueck;
}

// Runs tun(r) for every row of the target set, marking the current object's rows on the way.
template <typename Tun>
void je_Zielzeile(Punkttabelle& t, Tun tun) {
  const long n = t.Zeilenanzahl();
  const double c = static_cast<double>(t.AktuellesObjekt);
  const Textkennung markiert = t.Kennung("*");
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zahlwert(r, NR) == c && !t.Zelle_Ist(r, Auswahl, markiert)) t.Markieren(r);
    if (t.Zelle_Ist(r, Auswahl, markiert)) tun(r);
  }
}

}  // namespace

bool Boegen_vorhanden(const Punkttabelle& t) {
  for (long r = 1; r <= t.Zeilenanzahl() - 1; ++r) {
    if (t.Zelle_Ist(r, Pen, "G02") || t.Zelle_Ist(r, Pen, "G03")) return true;
  }
  return false;
}

Zielmitte Zielmitte_merken(const Punkttabelle& t) {
  Rahmen rahmen;
  const long n = t.Zeilenanzahl();
  const double c = static_cast<double>(t.AktuellesObjekt);
  for (long r = 2; r <= n - 1; ++r) {
    if (t.Zahlwert(r, NR) == c || t.Markiert(r)) rahmen.Erweitern(t.Zahlwert(r, XPos), t.Zahlwert(r, YPos));
  }
  return rahmen.Mitte();
}

void Zielmitte_wiederherstellen(Kern& k, const Zielmitte& gemerkt) {
  const Zielmitte jetzt = Zielmitte_merken(k.Tabelle);
  Markierte_verschieben(k, gemerkt.X - jetzt.X, gemerkt.Y - jetzt.Y);
}

Drehpunkt Punkt_drehen(double x, double y, double winkel) {
  // The radius as its number text (15 significant digits) and read back.
  const double r = ueber_zahltext(std::sqrt(x * x + y * y));
  const double phi = x == 0 && y == 0 ? 0.0 : std::atan2(y, x);
  const double a = phi + winkel * Kreiszahl_Berechnen() / 180.0;
  return {std::floor(r * std::cos(a)), std::floor(r * std::sin(a))};
}

void Zeile_spiegeln(Punkttabelle& t, long r) {
  t.Zelle_Setzen_Zahl(r, XPos, -t.Zahlwert(r, XPos));
  t.Zelle_Setzen_Zahl(r, I, -t.Zahlwert(r, I));
  // A mirror image runs the other way round.
  if (t.Zelle_Ist(r, Pen, "G02")) {
    t.Zelle_Setzen(r, Pen, "G03");
  } else if (t.Zelle_Ist(r, Pen, "G03")) {
    t.Zelle_Setzen(r, Pen, "G02");
  }
}

void Objekte_skalieren(Kern& k, Ausdehnungen& ausdehnung, double px, double py, double pz) {
  Punkttabelle& t = k.Tabelle;
  const Zielmitte mitte = Zielmitte_merken(t);
  auto skalieren = [&t](long r, int spalte, double prozent) {
    t.Zelle_Setzen_Zahl(r, spalte, std::floor(prozent * lesen(t, r, spalte) / 100));
  };
  je_Zielzeile(t, [&](long r) {
    for (int s : {XPos, I, R}) skalieren(r, s, px);
    for (int s : {YPos, J}) skalieren(r, s, py);
    for (int s : {ZPos, K}) skalieren(r, s, pz);
  });
  Zielmitte_wiederherstellen(k, mitte);
  Nullpunkt_und_Material_vorbelegen(t, ausdehnung);
}

void Objekte_drehen(Kern& k, Ausdehnungen& ausdehnung, double winkel) {
  Punkttabelle& t = k.Tabelle;
  Rahmen rahmen;
  je_Zielzeile(t, [&](long r) {
    rahmen.Erweitern(t.Zahlwert(r, XPos), t.Zahlwert(r, YPos));
    const Drehpunkt p = Punkt_drehen(lesen(t, r, XPos), lesen(t, r, YPos), winkel);
    t.Zelle_Setzen_Zahl(r, XPos, p.X);
    t.Zelle_Setzen_Zahl(r, YPos, p.Y);
    // Every marked row's centre cells turn too; a rotation keeps the sense of every arc.
    const Drehpunkt m = Punkt_drehen(lesen(t, r, I), lesen(t, r, J), winkel);
    t.Zelle_Setzen_Zahl(r, I, m.X);
    t.Zelle_Setzen_Zahl(r, J, m.Y);
  });
  Zielmitte_wiederherstellen(k, rahmen.Mitte());
  Nullpunkt_und_Material_vorbelegen(t, ausdehnung);
}

void Objekte_spiegeln(Kern& k, Ausdehnungen& ausdehnung) {
  Punkttabelle& t = k.Tabelle;
  if (t.Zeilenanzahl() < 2) return;
  const Zielmitte mitte = Zielmitte_merken(t);
  je_Zielzeile(t, [&t](long r) { Zeile_spiegeln(t, r); });
  Zielmitte_wiederherstellen(k, mitte);
  Nullpunkt_und_Material_vorbelegen(t, ausdehnung);
}

}  // namespace nczam
