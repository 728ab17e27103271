// The plan view's drawing: transform, scale, full redraw, markers, marks and rubber bands.
#include "view/Bild_Verwaltung.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "core/Shell.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kNummer_Punkt = 13;

// The drawing itself is painted (copy mode), so that an object drawn on top of another, as a
// copy not yet moved, never cancels it out. Only what comes and goes without a redraw (the
// markers of the current object and point, the marks, the rubber bands) is drawn in NOT-XOR,
// after the drawing, each square once per place.
void quadrat(Ansichtszustand& a, Sichtpunkt p, double h, int farbe, bool gefuellt,
             Rastermodus modus = Rastermodus::Nicht_Xor) {
  if (gefuellt)
    a.Flaeche->Rechteck_Gefuellt(p.X - h, p.Y - h, p.X + h, p.Y + h, farbe, modus);
  else
    a.Flaeche->Rechteck(p.X - h, p.Y - h, p.X + h, p.Y + h, farbe, Linienart::Durchgehend, modus);
}

using Stellen = std::set<std::pair<double, double>>;
// Places sorted, each once (for the marks of a whole table: lighter than a set).
using Stellenliste = std::vector<std::pair<double, double>>;

// The places of the marked rows, each once: a square drawn twice at one place in NOT-XOR would
// vanish (the closing point of a closed object, a marked copy on its marked original).
Stellenliste markierte_stellen(Kern& k, const Ansichtszustand& a) {
  Punkttabelle& t = k.Tabelle;
  Stellenliste stellen;
  const Textkennung stern = t.Kennung("*");
  for (long z = 2; z <= t.Zeilenanzahl() - 1; ++z) {
    if (!t.Zelle_Ist(z, Auswahl, stern)) continue;
    const Sichtpunkt p = Zeilenpunkt(k, a, z);
    stellen.emplace_back(p.X, p.Y);
  }
  std::sort(stellen.begin(), stellen.end());
  stellen.erase(std::unique(stellen.begin(), stellen.end()), stellen.end());
  return stellen;
}

void markierung_an(Ansichtszustand& a, double x, double y) {
  quadrat(a, {x, y}, Markergroesse(a, Markerart::Markiert), farbe::Hellmagenta, false);
}

std::string text(double wert) { return Zahl_als_Text(wert); }

// The squares of the highlighted object's rows, one per place (a closed object's last point
// lies on its first).
void objektzeichen(Kern& k, Ansichtszustand& a) {
  if (a.Gezeigt_Erste < 1) return;
  const double h = Markergroesse(a, Markerart::Objektpunkt);
  const long letzte = std::min(a.Gezeigt_Letzte, k.Tabelle.Zeilenanzahl());
  Stellen gezeichnet;
  for (long z = a.Gezeigt_Erste; z <= letzte; ++z) {
    const Sichtpunkt p = Zeilenpunkt(k, a, z);
    if (gezeichnet.emplace(p.X, p.Y).second) quadrat(a, p, h, farbe::Hellblau, false);
  }
}

long aktuelle_zeile(const Kern& k) { return std::min(k.Tabelle.AktuelleZeile, k.Tabelle.Zeilenanzahl()); }

void punktzeichen(Kern& k, Ansichtszustand& a) {
  const long z = aktuelle_zeile(k);
  if (z < 1) return;
  quadrat(a, Zeilenpunkt(k, a, z), Markergroesse(a, Markerart::Aktueller_Punkt), farbe::Hellcyan, true);
}

void gummi_rechteck(Ansichtszustand& a, Sichtpunkt bis) {
  // A rectangle without extent is no shape: nothing to draw or erase.
  if (bis == a.Druckpunkt) return;
  a.Flaeche->Rechteck(a.Druckpunkt.X, a.Druckpunkt.Y, bis.X, bis.Y, farbe::Schwarz, Linienart::Punkt,
                      Rastermodus::Nicht_Xor);
}

void gummi_linie(Ansichtszustand& a, Sichtpunkt anker, Sichtpunkt bis) {
  a.Flaeche->Linie(anker.X, anker.Y, bis.X, bis.Y, farbe::Hellrot, Linienart::Durchgehend, Rastermodus::Nicht_Xor);
}

}  // namespace

int Stiftfarbe(double farbe_zelle) {
  const double c = farbe_zelle - 1;
  if (!(c > 0)) return 0;
  if (c >= 15) return farbe::Schwarz;
  return static_cast<int>(c);
}

double Kontrast_zu_Weiss(Farbwert f) {
  auto linear = [](std::uint8_t kanal) {
    const double c = kanal / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double l = 0.2126 * linear(f.R) + 0.7152 * linear(f.G) + 0.0722 * linear(f.B);
  return 1.05 / (l + 0.05);
}

Farbwert Lesbare_Farbe(Farbwert f) {
  if (Kontrast_zu_Weiss(f) >= Mindestkontrast) return f;
  const int groesster = std::max({int{f.R}, int{f.G}, int{f.B}});
  for (int n = groesster - 1; n >= 0; --n) {
    auto kanal = [n, groesster](std::uint8_t c) {
      return static_cast<std::uint8_t>(std::lround(static_cast<double>(c) * n / groesster));
    };
    const Farbwert dunkler{kanal(f.R), kanal(f.G), kanal(f.B)};
    if (Kontrast_zu_Weiss(dunkler) >= Mindestkontrast) return dunkler;
  }
  return {0, 0, 0};
}

double Zeichnung_X(const Ansichtszustand& a, double vx) { return vx / a.Massstab - a.Nullpunkt_X; }
double Zeichnung_Y(const Ansichtszustand& a, double vy) { return (a.Bildhoehe - vy) / a.Massstab - a.Nullpunkt_Y; }
double Arbeitsbereich_X(const Ansichtszustand& a, double vx) { return vx / a.Massstab; }
double Arbeitsbereich_Y(const Ansichtszustand& a, double vy) { return (a.Bildhoehe - vy) / a.Massstab; }

double Markergroesse(const Ansichtszustand& a, Markerart art) {
  struct Groesse {
    double ungezoomt, gezoomt;
  };
  Groesse g{2, 2.0 / 3.0};
  switch (art) {
    case Markerart::Eilgang: g = {2, 2.0 / 3.0}; break;
    case Markerart::Richtung_Linie: g = {2, 2.0 / 3.0}; break;
    case Markerart::Richtung_Bogen: g = {2, 1.0 / 6.0}; break;
    case Markerart::Markiert: g = {5.5, 0.5}; break;
    case Markerart::Objektpunkt: g = {2, 1}; break;
    case Markerart::Aktueller_Punkt: g = {3, 1.5}; break;
  }
  return (a.Gezoomt ? g.gezoomt : g.ungezoomt) * a.Massstab;
}

void Nullpunkt_Berechnen(const Kern& k, Ansichtszustand& a) {
  auto nullpunkt = [&k](int spalte, long arbeitsbereich) {
    const double wert = k.Tabelle.Zahlwert(1, spalte) / 1000.0;
    return wert < 0 ? static_cast<double>(arbeitsbereich) - std::abs(wert) : wert;
  };
  a.Nullpunkt_X = nullpunkt(XPos, k.Einst.Arbeitsbereich[0]);
  a.Nullpunkt_Y = nullpunkt(YPos, k.Einst.Arbeitsbereich[1]);
}

void Massstab_berechnen(const Kern& k, Ansichtszustand& a) {
  // 1. Hidden until the redraw ends.
  a.Flaeche->Verbergen();
  // 2. The area the tool bars and read-outs leave.
  const Fenstermass fenster = a.Flaeche->Hauptfenster();
  const double breite = Runden_Gerade(fenster.Breite - Fensterrand_Breite);
  const double hoehe = Runden_Gerade(fenster.Hoehe - Fensterrand_Hoehe);
  // 3. The work area fits both ways.
  const double ax = static_cast<double>(k.Einst.Arbeitsbereich[0]);
  const double ay = static_cast<double>(k.Einst.Arbeitsbereich[1]);
  if (ax > 0 && ay > 0) a.Massstab = std::min(breite / ax, hoehe / ay);
  // 4./5. The picture follows unless the area is not positive.
  const double bh = Runden_Gerade(ay * a.Massstab);
  const double bb = Runden_Gerade(ax * a.Massstab);
  const auto begrenzt = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -2.0e9, 2.0e9)); };
  a.Bildhoehe = begrenzt(bh);
  a.Bildbreite = begrenzt(bb);
  if (a.Bildhoehe > 0 && a.Bildbreite > 0) {
    const double rand = Bildrand(a.Massstab);
    a.Bild_Links = -rand;
    a.Bild_Oben = -rand;
    a.Bild_Breite = a.Bildbreite + 2 * rand;
    a.Bild_Hoehe = a.Bildhoehe + 2 * rand;
    a.Flaeche->Bildgroesse_Setzen(a.Bild_Breite, a.Bild_Hoehe);
  }
}

Fenstermass Hauptfenster_fuer_Bildflaeche(const Kern& k, double breite, double hoehe) {
  // The picture is work area × scale + 2 × (5.5 × scale + text); the scale that fills the area
  // is what the main window's size must give.
  auto mass = [](double flaeche, double arbeitsbereich) {
    if (!(arbeitsbereich > 0)) return flaeche;
    return std::max(0.0, flaeche - 2 * Bildrand_Text) / (arbeitsbereich + 11) * arbeitsbereich;
  };
  const double ax = static_cast<double>(k.Einst.Arbeitsbereich[0]);
  const double ay = static_cast<double>(k.Einst.Arbeitsbereich[1]);
  return {mass(breite, ax) + Fensterrand_Breite, mass(hoehe, ay) + Fensterrand_Hoehe};
}

void Arbeitsbereich_zeichnen(Ansichtszustand& a) {
  a.Flaeche->Fenster_Setzen(a.Fenster);
  a.Flaeche->Loeschen();
  a.Flaeche->Rechteck(0, 0, a.Bildbreite, a.Bildhoehe, farbe::Hellblau, Linienart::Punkt, Rastermodus::Kopieren);
}

void Material_zeichnen(const Kern& k, Ansichtszustand& a) {
  Nullpunkt_Berechnen(k, a);
  const double laenge = k.Tabelle.Zahlwert(1, Z_Max_Zu) / 1000.0;
  const double breite = k.Tabelle.Zahlwert(1, Zmin) / 1000.0;
  a.Flaeche->Rechteck(0, a.Bildhoehe, laenge * a.Massstab, a.Bildhoehe - breite * a.Massstab, farbe::Hellmagenta,
                      Linienart::Strich_Punkt_Punkt, Rastermodus::Kopieren);
  const double x0 = Sicht_X(a, 0);
  const double y0 = Sicht_Y(a, 0);
  a.Flaeche->Linie(x0, y0, a.Bildbreite, y0, farbe::Hellgruen, Linienart::Strich_Punkt, Rastermodus::Kopieren);
  a.Flaeche->Linie(x0, y0, x0, 0, farbe::Hellgruen, Linienart::Strich_Punkt, Rastermodus::Kopieren);
}

void Objekt_hervorheben(Kern& k, Ansichtszustand& a) {
  // The table's object index answers every lookup at once, so the stepping shortcut is not needed.
  const long n = k.Tabelle.AktuellesObjekt;
  const Zeilenbereich b = k.Tabelle.Objekt_Zeilenbereich(n);
  a.Gezeigtes_Objekt = n;
  a.Gezeigt_Erste = b.Anzahl > 0 ? b.Erste : 0;
  a.Gezeigt_Letzte = b.Anzahl > 0 ? b.Letzte : 0;
  k.Anzeige.Feld_Setzen(Feld::Auswahl, text(static_cast<double>(n)));
  objektzeichen(k, a);
}

void Punkt_anzeigen(Kern& k, Ansichtszustand& a) {
  const long z = aktuelle_zeile(k);
  if (z < 1) return;
  k.Anzeige.Feld_Setzen(Feld::PunktNr, text(static_cast<double>(z)));
  k.Anzeige.Feld_Setzen(Feld::X_Pos, text(k.Tabelle.Zahlwert(z, XPos) / 1000.0 + a.Nullpunkt_X));
  k.Anzeige.Feld_Setzen(Feld::Y_Pos, text(k.Tabelle.Zahlwert(z, YPos) / 1000.0 + a.Nullpunkt_Y));
  k.Anzeige.Feld_Setzen(Feld::Z_Pos, text(k.Tabelle.Zahlwert(z, ZPos) / 1000.0));
  punktzeichen(k, a);
}

void Auswahlzeichen_Umschalten(Kern& k, Ansichtszustand& a) {
  punktzeichen(k, a);
  objektzeichen(k, a);
}

double Winkel_berechnen(double dx, double dy) {
  double w = 0;
  if (dx == 0 && dy == 0) {
    w = 0;
  } else if (dx == 0) {
    w = dy > 0 ? 1.5 * kPi : 0.5 * kPi;
  } else if (dy == 0) {
    w = dx < 0 ? 2 * kPi : kPi;
  } else {
    w = std::atan(dy / dx);
    if (dx > 0)
      w += kPi;
    else if (dy > 0)
      w += 2 * kPi;
  }
  return std::floor(w * 1e6) / 1e6;
}

void Markierung_zeichnen(Kern& k, Ansichtszustand& a, long zeile) {
  quadrat(a, Zeilenpunkt(k, a, zeile), Markergroesse(a, Markerart::Markiert), farbe::Hellmagenta, false);
}

void Objekt_markieren_umschalten(Kern& k, Ansichtszustand& a) {
  Punkttabelle& t = k.Tabelle;
  const Zeilenbereich b = t.Objekt_Zeilenbereich(t.AktuellesObjekt);
  if (b.Anzahl <= 0 || b.Erste < 2) return;
  const Stellenliste vorher = markierte_stellen(k, a);
  const Textkennung stern = t.Kennung("*");
  for (long z = b.Erste; z <= b.Letzte; ++z) {
    if (t.Zelle_Ist(z, Auswahl, stern))
      t.Demarkieren(z);
    else
      t.Markieren(z);
  }
  // A square comes or goes only where a place gained its first mark or lost its last one.
  const Stellenliste nachher = markierte_stellen(k, a);
  Stellenliste geaendert;
  std::set_symmetric_difference(vorher.begin(), vorher.end(), nachher.begin(), nachher.end(),
                                std::back_inserter(geaendert));
  for (const auto& [x, y] : geaendert) markierung_an(a, x, y);
}

void Gummiband_Rechteck(Ansichtszustand& a) {
  if (a.Zeigerpunkt == a.Vorheriger_Zeigerpunkt) return;
  gummi_rechteck(a, a.Vorheriger_Zeigerpunkt);
  gummi_rechteck(a, a.Zeigerpunkt);
  a.Vorheriger_Zeigerpunkt = a.Zeigerpunkt;
}

void Gummiband_Linie(Ansichtszustand& a) {
  if (a.Zeigerpunkt == a.Vorheriger_Zeigerpunkt) return;
  gummi_linie(a, a.Ankerpunkt1, a.Vorheriger_Zeigerpunkt);
  gummi_linie(a, a.Ankerpunkt1, a.Zeigerpunkt);
  a.Vorheriger_Zeigerpunkt = a.Zeigerpunkt;
}

void Gummiband_Doppellinie(Ansichtszustand& a) {
  if (a.Zeigerpunkt == a.Vorheriger_Zeigerpunkt) return;
  gummi_linie(a, a.Ankerpunkt1, a.Vorheriger_Zeigerpunkt);
  gummi_linie(a, a.Ankerpunkt2, a.Vorheriger_Zeigerpunkt);
  gummi_linie(a, a.Ankerpunkt1, a.Zeigerpunkt);
  gummi_linie(a, a.Ankerpunkt2, a.Zeigerpunkt);
  a.Vorheriger_Zeigerpunkt = a.Zeigerpunkt;
}

void Neuzeichnen_Einmal(Kern& k, Ansichtszustand& a) {
  if (!a.Neuzeichnen_aus) return;
  a.Neuzeichnen_aus = false;
  Ansicht_neu_zeichnen(k, a);
  a.Neuzeichnen_aus = true;
}

void Ansicht_neu_zeichnen(Kern& k, Ansichtszustand& a) {
  // 1./2.
  if (a.Neuzeichnen_aus) return;
  Massstab_berechnen(k, a);
  // 3. Work area.
  Arbeitsbereich_zeichnen(a);
  Punkttabelle& t = k.Tabelle;
  // 4. Nothing more without rows.
  if (t.Leer()) {
    a.Flaeche->Zeigen();
    return;
  }
  // 5.-8. Material and axes, object count; the highlighted object and the current point follow
  // the drawing (NOT-XOR over it).
  Material_zeichnen(k, a);
  const long n = t.Zeilenanzahl();
  k.Anzeige.Feld_Setzen(Feld::Anzahl, t.Zelle(n - 1, NR));
  // 9.
  a.Vorheriger_Punkt = {0, static_cast<double>(a.Bildhoehe)};
  a.Vorheriger_Korrekturpunkt = {0, static_cast<double>(a.Bildhoehe)};
  int zaehler = 0;

  // 10. Every row between the start and the end row.
  const Textkennung g00 = t.Kennung("G00");
  const Textkennung g01 = t.Kennung("G01");
  const Textkennung g02 = t.Kennung("G02");
  const Textkennung g03 = t.Kennung("G03");
  const bool kontur = k.Shell.Konturmodus;
  // The corrected path exists once the contour offset is installed.
  const bool korrektur = kontur && static_cast<bool>(a.Konturen_Berechnen);
  const bool nummern = k.Einst.Objektnummern_anzeigen == 1;
  const double eilgang = Markergroesse(a, Markerart::Eilgang);
  const double richtung_linie = Markergroesse(a, Markerart::Richtung_Linie);
  const double richtung_bogen = Markergroesse(a, Markerart::Richtung_Bogen);
  Ansichtsanzeige& f = *a.Flaeche;
  for (long i = 2; i <= n - 1; ++i) {
    const Sichtpunkt p = Zeilenpunkt(k, a, i);
    if (t.Zelle_Ist(i, Pen, g00)) {
      a.Vorheriger_Punkt = p;
      quadrat(a, p, eilgang, farbe::Hellrot, true, Rastermodus::Kopieren);
      if (nummern) f.Text(p.X + eilgang, p.Y + eilgang, t.Zelle(i, NR), kNummer_Punkt, farbe::Schwarz);
      zaehler = 1;
    } else {
      const bool linie = t.Zelle_Ist(i, Pen, g01);
      const bool gegen = !linie && t.Zelle_Ist(i, Pen, g03);
      const bool mit = !linie && !gegen && t.Zelle_Ist(i, Pen, g02);
      if (linie || gegen || mit) {
        const int c = Stiftfarbe(t.Zahlwert(i, Farbe));
        if (linie) {
          f.Linie(a.Vorheriger_Punkt.X, a.Vorheriger_Punkt.Y, p.X, p.Y, c, Linienart::Durchgehend,
                  Rastermodus::Kopieren);
        } else {
          const Sichtpunkt m{Sicht_X(a, t.Zahlwert(i, I)), Sicht_Y(a, t.Zahlwert(i, J))};
          const double radius = t.Zahlwert(i, R) / 1000.0 * a.Massstab;
          // Angles in drawing orientation (y up): the view's y differences change sign.
          const double w_vorher = Winkel_berechnen(m.X - a.Vorheriger_Punkt.X, a.Vorheriger_Punkt.Y - m.Y);
          const double w_punkt = Winkel_berechnen(m.X - p.X, p.Y - m.Y);
          const double start = gegen ? w_vorher : w_punkt;
          const double ende = gegen ? w_punkt : w_vorher;
          if (start != ende) {
            f.Bogen(m.X, m.Y, radius, start, ende, c, Rastermodus::Kopieren);
            f.Linie(a.Vorheriger_Punkt.X, a.Vorheriger_Punkt.Y, m.X, m.Y, farbe::Rot, Linienart::Durchgehend,
                    Rastermodus::Kopieren);
            f.Linie(p.X, p.Y, m.X, m.Y, farbe::Gruen, Linienart::Durchgehend, Rastermodus::Kopieren);
          } else {
            f.Kreis(m.X, m.Y, radius, c, Rastermodus::Kopieren);
          }
        }
        ++zaehler;
        a.Vorheriger_Punkt = p;
        if (zaehler == 2 && kontur)
          quadrat(a, p, linie ? richtung_linie : richtung_bogen, farbe::Hellblau, true, Rastermodus::Kopieren);
      }
    }
    if (korrektur) {
      Sichtpunkt q{Sicht_X(a, t.Zahlwert(i, XKorektur)), Sicht_Y(a, t.Zahlwert(i, YKorektur))};
      q.X = std::max(q.X, 0.0);
      q.Y = std::max(q.Y, 0.0);
      f.Linie(a.Vorheriger_Korrekturpunkt.X, a.Vorheriger_Korrekturpunkt.Y, q.X, q.Y, farbe::Hellrot, Linienart::Punkt,
              Rastermodus::Kopieren);
      a.Vorheriger_Korrekturpunkt = q;
    }
  }
  // Over the drawing: the marks, the highlighted object, the current point.
  for (const auto& [x, y] : markierte_stellen(k, a)) markierung_an(a, x, y);
  Objekt_hervorheben(k, a);
  Punkt_anzeigen(k, a);
  // 11.
  k.Anzeige.Feld_Setzen(Feld::Auswahl, text(static_cast<double>(t.AktuellesObjekt)));
  f.Zeigen();
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

}  // namespace nczam
