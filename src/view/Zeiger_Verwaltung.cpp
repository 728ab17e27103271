// The mouse on the plan view and the keyboard's stepping and marking: drag, select, zoom box, marks.
#include "view/Zeiger_Verwaltung.h"

#include <cmath>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "view/Bild_Verwaltung.h"
#include "view/Zoom.h"

namespace nczam {

namespace {

// The grab box is 1 mm wide around the point. It is compared strictly, against the press position
// rounded to 2 decimals.
constexpr double kGreifweite = 0.5;  // mm of the drawing, each way

// The markers of the current object and point at their new place.
void auswahl_zeigen(Kern& k, Ansichtszustand& a) {
  Objekt_hervorheben(k, a);
  Punkt_anzeigen(k, a);
}

// Zooms to the press–release rectangle. It then drops back to select mode and the crosshair, so
// one zoom box serves one zoom only.
void zoomrechteck_abschliessen(Kern& k, Ansichtszustand& a) {
  a.Taste_gedrueckt = false;
  Zoom_Rechteck(k, a, a.Druckpunkt.X, a.Loslasspunkt.X, a.Druckpunkt.Y, a.Loslasspunkt.Y);
  a.Flaeche->Zeiger_Setzen(Flaechenzeiger::Kreuz);
  a.Zeigermodus = Zeiger_Waehlen;
  Modus_Zeigen(k, a);
}

// The release point in drawing mm times 1000 gives µm, cut to whole µm by Abrunden_auf. The grab
// erased the markers, and auswahl_zeigen draws them again at the new place.
void punkt_verschieben(Kern& k, Ansichtszustand& a) {
  Punkttabelle& t = k.Tabelle;
  const long z = t.AktuelleZeile;
  const double x = Zeichnung_X(a, a.Loslasspunkt.X);
  const double y = Zeichnung_Y(a, a.Loslasspunkt.Y);
  t.Zelle_Setzen_Zahl(z, XPos, Abrunden_auf(1000 * x, 0));
  t.Zelle_Setzen_Zahl(z, YPos, Abrunden_auf(1000 * y, 0));
  auswahl_zeigen(k, a);
}

// Calls aendern for rows 2 to Zeilenanzahl()−1, passing whether the row's Auswahl cell holds the
// "*" text. An empty table returns before the redraw.
template <typename Aendern>
void alle_zeilen(Kern& k, Ansichtszustand& a, Aendern aendern) {
  Punkttabelle& t = k.Tabelle;
  if (t.Leer()) return;
  const Textkennung stern = t.Kennung("*");
  for (long z = 2; z <= t.Zeilenanzahl() - 1; ++z) aendern(t, z, t.Zelle_Ist(z, Auswahl, stern));
  // Suppression is cleared first, so the redraw also runs after a caller left redraws suppressed.
  a.Neuzeichnen_aus = false;
  Ansicht_neu_zeichnen(k, a);
}

}  // namespace

std::string Mausposition_Text(const Ansichtszustand& a, Sichtpunkt punkt) {
  return Positionsformat(Arbeitsbereich_X(a, punkt.X)) + " / " + Positionsformat(Arbeitsbereich_Y(a, punkt.Y));
}

std::string Modus_Text(const Ansichtszustand& a) {
  // The join text is checked first, so it wins when both modes are set.
  if (a.Verbinden_Modus) return "Punkte verbinden: zweiten Anfangs- oder Endpunkt mit einem Rechteck wählen (Esc bricht ab)";
  if (a.Zeigermodus == Zeiger_Zoomrechteck) return "Zoom: Bereich aufziehen (Esc bricht ab)";
  return {};
}

void Modus_Zeigen(const Kern& k, Ansichtszustand& a) {
  a.Flaeche->Modus_Anzeigen(Modus_Text(a));
  a.Flaeche->Tooltip_Setzen(Flaechen_Tooltip(k, a));
}

void Zeigermodus_Verlassen(const Kern& k, Ansichtszustand& a) {
  if (a.Zeigermodus == Zeiger_Zoomrechteck) a.Zeigermodus = Zeiger_Waehlen;
  a.Verbinden_Modus = false;
  a.Flaeche->Zeiger_Setzen(Flaechenzeiger::Kreuz);
  Modus_Zeigen(k, a);
}

// Later assignments override earlier ones. The join text beats the zoom text, and ToolTexte −1
// empties every variant.
std::string Flaechen_Tooltip(const Kern& k, const Ansichtszustand& a) {
  std::string text = "linke Maustaste Punkt markieren oder verschieben, ";
  text += k.Shell.Konturmodus ? "recht Maustaste Info's zum Objekt" : "recht Maustaste Punkt Text";
  if (!k.Shell.Konturmodus && a.Zeigermodus == Zeiger_Zoomrechteck)
    text = "linke Maustaste + Zoom / recht Maustaste - Zoom ";
  if (a.Verbinden_Modus) text = "mit linke Maustaste Anfangs- oder Endpunkt markieren zu verbinden";
  if (k.Einst.ToolTexte == -1) text.clear();
  return text;
}

// The button is not used here. Setting the previous pointer to the press point lets Maus_Loslassen
// see whether any rubber band was drawn.
void Maus_Druecken(Kern& k, Ansichtszustand& a, Sichtpunkt punkt, Maustaste /*taste*/) {
  a.Druckpunkt = punkt;
  a.Zeigerpunkt = punkt;
  a.Vorheriger_Zeigerpunkt = punkt;
  a.Taste_gedrueckt = true;
  Punkt_ziehen_beginnen(k, a);
}

void Punkt_ziehen_beginnen(Kern& k, Ansichtszustand& a) {
  Punkttabelle& t = k.Tabelle;
  // Returns with the mode unchanged for an empty table, the zoom-box mode or no current row.
  // Otherwise select mode is set, so a press away from the point starts a selection rectangle.
  if (t.Leer() || a.Zeigermodus == Zeiger_Zoomrechteck || t.AktuelleZeile <= 0) return;
  a.Zeigermodus = Zeiger_Waehlen;
  // A drag in contour editing would show a moved point that the table never gets.
  if (k.Shell.Konturmodus) return;
  const long z = t.AktuelleZeile;
  const double x = Abrunden_auf(Zeichnung_X(a, a.Druckpunkt.X), 2);
  const double y = Abrunden_auf(Zeichnung_Y(a, a.Druckpunkt.Y), 2);
  // Example: a point at 10.000 mm is grabbed by a press at 10.49 mm but not at 10.50 mm.
  if (!(std::abs(x - t.Zahlwert(z, XPos) / 1000) < kGreifweite && std::abs(y - t.Zahlwert(z, YPos) / 1000) < kGreifweite))
    return;
  const double nr = t.Zahlwert(z, NR);
  // Neighbours belong to the same object when their NR matches. An inner point gets two anchors
  // for a double-line band, an end point gets one, and a single-row object is not grabbed.
  const bool vorher = z > 1 && t.Zahlwert(z - 1, NR) == nr;
  const bool nachher = z < t.Zeilenanzahl() && t.Zahlwert(z + 1, NR) == nr;
  if (vorher && nachher) {
    a.Zeigermodus = Zeiger_Ziehen_Innen;
    a.Ankerpunkt1 = Zeilenpunkt(k, a, z - 1);
    a.Ankerpunkt2 = Zeilenpunkt(k, a, z + 1);
  } else if (vorher || nachher) {
    a.Zeigermodus = Zeiger_Ziehen_Ende;
    a.Ankerpunkt1 = Zeilenpunkt(k, a, vorher ? z - 1 : z + 1);
  } else {
    return;
  }
  // Erases the object and current-point squares (NOT-XOR) so they do not stand at the old place
  // during the drag.
  Auswahlzeichen_Umschalten(k, a);
}

void Maus_Bewegen(Kern& k, Ansichtszustand& a, Sichtpunkt punkt, bool links_gehalten) {
  a.Zeigerpunkt = punkt;
  k.Anzeige.Feld_Setzen(Feld::Pos_Maus, Mausposition_Text(a, punkt));
  // Modes numbered below Zeiger_Ziehen_Innen draw the rectangle band; the two drag modes draw
  // lines from the anchors instead.
  if (a.Zeigermodus < Zeiger_Ziehen_Innen && links_gehalten && a.Taste_gedrueckt) Gummiband_Rechteck(a);
  a.Flaeche->Tooltip_Setzen(Flaechen_Tooltip(k, a));
  if (links_gehalten && a.Taste_gedrueckt) {
    if (a.Zeigermodus == Zeiger_Ziehen_Innen) Gummiband_Doppellinie(a);
    if (a.Zeigermodus == Zeiger_Ziehen_Ende) Gummiband_Linie(a);
  }
}

void Maus_Loslassen(Kern& k, Ansichtszustand& a, Sichtpunkt punkt, Maustaste taste, Zusatztasten tasten) {
  // 1.
  a.Loslasspunkt = punkt;
  a.Letzte_Taste = taste;
  // 2. Zoom box: lasts for one zoom.
  if (a.Zeigermodus == Zeiger_Zoomrechteck) {
    // Redraws stay suppressed while zooming, so exactly one redraw follows. The right button zooms
    // out instead.
    a.Neuzeichnen_aus = true;
    if (taste == Maustaste::Links) {
      zoomrechteck_abschliessen(k, a);
    } else {
      a.Taste_gedrueckt = false;
      Zoom_minus(k, a);
    }
    a.Neuzeichnen_aus = false;
    Ansicht_neu_zeichnen(k, a);
    Modus_Zeigen(k, a);
    return;
  }
  // 3.1 Selection rectangle.
  if (taste == Maustaste::Links && a.Zeigermodus == Zeiger_Waehlen) {
    // The last band stands at the previous pointer position; drawing it again with NOT-XOR erases
    // it. Without movement no band was drawn.
    if (a.Vorheriger_Zeigerpunkt != a.Druckpunkt) {
      const Sichtpunkt p = a.Vorheriger_Zeigerpunkt;
      a.Flaeche->Rechteck(a.Druckpunkt.X, a.Druckpunkt.Y, p.X, p.Y, farbe::Schwarz, Linienart::Punkt,
                          Rastermodus::Nicht_Xor);
    }
    // Squares go off before the selection changes; auswahl_zeigen draws them for the new current
    // row.
    Auswahlzeichen_Umschalten(k, a);
    // With any modifier key held, the marks of the object current before this click are toggled.
    if (tasten.Irgendeine()) Objekt_markieren_umschalten(k, a);
    const bool gewaehlt = Punkte_im_Rechteck_waehlen(k, a);
    auswahl_zeigen(k, a);
    if (a.Verbinden_Modus) {
      // A click on empty space ends the join instead of joining the current row with itself.
      if (gewaehlt && a.Punkte_verbinden_Ziel) {
        a.Neuzeichnen_aus = true;
        a.Punkte_verbinden_Ziel(k.Tabelle.AktuelleZeile);
        a.Neuzeichnen_aus = false;
        Ansicht_neu_zeichnen(k, a);
      }
      Zeigermodus_Verlassen(k, a);
    }
  }
  // 3.2 Properties window, point dialog, or the dragged point's new place.
  if (k.Tabelle.AktuellesObjekt != 0) {
    // Only Punkt_ziehen_beginnen sets the drag modes. A right click on a grabbed point opens the
    // point dialog, and a left release moves the point.
    const bool gegriffen = a.Zeigermodus == Zeiger_Ziehen_Innen || a.Zeigermodus == Zeiger_Ziehen_Ende;
    if (taste == Maustaste::Rechts && k.Shell.Konturmodus) {
      a.Flaeche->Eigenschaften_Zeigen();
    } else if (gegriffen && !k.Shell.Konturmodus) {
      if (taste == Maustaste::Rechts) {
        // Without a dialog nothing redraws: the markers erased by the grab come back.
        if (!a.Flaeche->Punktdialog_Zeigen()) Auswahlzeichen_Umschalten(k, a);
      } else if (taste == Maustaste::Links) {
        punkt_verschieben(k, a);
      }
    }
  }
  // 3.3
  a.Taste_gedrueckt = false;
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

bool Punkte_im_Rechteck_waehlen(Kern& k, Ansichtszustand& a) {
  Punkttabelle& t = k.Tabelle;
  if (t.Leer()) {
    // With an empty table the Z position read-out is reset to "0".
    k.Anzeige.Feld_Setzen(Feld::Z_Pos, "0");
    return false;
  }
  const double x1 = Abrunden_auf(Zeichnung_X(a, a.Druckpunkt.X), 2);
  const double y1 = Abrunden_auf(Zeichnung_Y(a, a.Druckpunkt.Y), 2);
  const double x2 = Abrunden_auf(Zeichnung_X(a, a.Loslasspunkt.X), 2);
  const double y2 = Abrunden_auf(Zeichnung_Y(a, a.Loslasspunkt.Y), 2);
  const double links = std::min(x1, x2), unten = std::min(y1, y2);
  // The comparisons below are strict, so a click without movement (zero width) or a point on an
  // edge selects nothing.
  const double rechts = links + std::abs(x2 - x1), oben = unten + std::abs(y2 - y1);
  const long n = t.Zeilenanzahl();
  for (long z = 2; z <= n - 1; ++z) {
    const double x = t.Zahlwert(z, XPos) / 1000;
    if (!(x > links && x < rechts)) continue;
    const double y = t.Zahlwert(z, YPos) / 1000;
    if (!(y > unten && y < oben)) continue;
    // The first row in table order wins, and its NR becomes the current object.
    t.AktuellesObjekt = static_cast<long>(t.Zahlwert(z, NR));
    t.AktuelleZeile = z;
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return true;
  }
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  return false;
}

namespace {

void punkt_schritt(Kern& k, Ansichtszustand& a, bool vor) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  // Rows 2 to n−1 are stepped with wrap-around; with n = 10, forward from row 9 gives 2 and back
  // from 2 gives 9.
  if (n < 2) return;
  // The squares are erased before the current row changes, so the old ones do not remain.
  Auswahlzeichen_Umschalten(k, a);
  long& z = t.AktuelleZeile;
  if (vor)
    z = z >= n - 1 ? 2 : z + 1;
  else
    z = z <= 2 ? n - 1 : z - 1;
  t.AktuellesObjekt = static_cast<long>(t.Zahlwert(z, NR));
  // With Objektnummern_Zoom 1 the view recentres on the point; otherwise only the markers move.
  if (k.Einst.Objektnummern_Zoom == 1)
    Ansicht_auf_Punkt_zentrieren(k, a);
  else
    auswahl_zeigen(k, a);
}

void objekt_schritt(Kern& k, Ansichtszustand& a, bool vor) {
  Punkttabelle& t = k.Tabelle;
  if (t.Leer()) return;
  // The NR of the last real row (n−1) is taken as the object count; with 5 objects, forward from 5
  // gives 1 and back from 1 gives 5.
  const long anzahl = static_cast<long>(t.Zahlwert(t.Zeilenanzahl() - 1, NR));
  Auswahlzeichen_Umschalten(k, a);
  long& n = t.AktuellesObjekt;
  if (vor)
    n = n + 1 > anzahl ? 1 : n + 1;
  else
    n = n - 1 <= 0 ? anzahl : n - 1;
  const Zeilenbereich b = t.Objekt_Zeilenbereich(n);
  // An object with no rows keeps the previous current row.
  if (b.Anzahl > 0) t.AktuelleZeile = b.Erste;
  // The zoom runs with redraws suppressed, and one redraw follows.
  if (k.Einst.Objektnummern_anzeigen == 1 && k.Einst.Objektnummern_Zoom == 1) {
    a.Neuzeichnen_aus = true;
    Zoom_Objekt(k, a);
    a.Neuzeichnen_aus = false;
    Ansicht_neu_zeichnen(k, a);
  } else {
    auswahl_zeigen(k, a);
  }
}

}  // namespace

void Punkt_vor(Kern& k, Ansichtszustand& a) { punkt_schritt(k, a, true); }
void Punkt_zurueck(Kern& k, Ansichtszustand& a) { punkt_schritt(k, a, false); }
void Objekt_vor(Kern& k, Ansichtszustand& a) { objekt_schritt(k, a, true); }
void Objekt_zurueck(Kern& k, Ansichtszustand& a) { objekt_schritt(k, a, false); }

void Alle_Objekte_markieren(Kern& k, Ansichtszustand& a) {
  // The mark state is ignored; every row is marked.
  alle_zeilen(k, a, [](Punkttabelle& t, long z, bool) { t.Markieren(z); });
}

void Alle_Objekte_demarkieren(Kern& k, Ansichtszustand& a) {
  alle_zeilen(k, a, [](Punkttabelle& t, long z, bool) { t.Demarkieren(z); });
}

void Objektmarkierung_negieren(Kern& k, Ansichtszustand& a) {
  alle_zeilen(k, a, [](Punkttabelle& t, long z, bool markiert) {
    if (markiert)
      t.Demarkieren(z);
    else
      t.Markieren(z);
  });
}

void Zoomrechteck_beginnen(Kern& k, Ansichtszustand& a) {
  // While this mode is set, Punkt_ziehen_beginnen grabs nothing, so the next drag becomes the zoom
  // box.
  a.Zeigermodus = Zeiger_Zoomrechteck;
  a.Flaeche->Zeiger_Setzen(Flaechenzeiger::Zoom);
  Modus_Zeigen(k, a);
}

}  // namespace nczam
