// The commands of the plan view: zoom, stepping, marking, view options and the view's buttons.
#include "view/Ansichtsbefehle.h"

#include "core/Shell.h"
#include "view/Bild_Verwaltung.h"
#include "view/Zeiger_Verwaltung.h"
#include "view/Zoom.h"

namespace nczam {

namespace {

// A zoom changes the view window with redraws suppressed, then redraws once; this also
// ends a suppression set by "Bild Aktualiesieren Aus".
template <typename Zoom>
void zoomen(Kern& k, Ansichtszustand& a, Zoom zoom) {
  // While this is set, any Ansicht_neu_zeichnen reached from inside the zoom returns at once, so
  // the new view window is drawn only by the redraw below.
  a.Neuzeichnen_aus = true;
  zoom();
  a.Neuzeichnen_aus = false;
  Ansicht_neu_zeichnen(k, a);
}

// The mark buttons work on release with the hourglass.
template <typename Tun>
void beschaeftigt(Kern& k, Tun tun) {
  // The busy pointer stays up for the whole of tun, and the normal pointer comes back once it
  // returns.
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  tun();
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

void haken_setzen(Kern& k) {
  // A tick shows only for the value 1; any other stored value shows unticked.
  k.Ob.Befehl_Haken(Befehl::Objekt_Nummern, k.Einst.Objektnummern_anzeigen == 1);
  k.Ob.Befehl_Haken(Befehl::Objekt_Nummern_Zoom, k.Einst.Objektnummern_Zoom == 1);
}

void bild_aktualisieren_aus(Kern& k, Ansichtszustand& a) {
  // Each call flips the switch; the tick, the suppression and the manual refresh button all follow
  // it.
  a.Bild_Aktualisieren_Aus = !a.Bild_Aktualisieren_Aus;
  k.Ob.Befehl_Haken(Befehl::Bild_Aktualisieren_Aus, a.Bild_Aktualisieren_Aus);
  if (a.Bild_Aktualisieren_Aus) {
    a.Neuzeichnen_aus = true;
    k.Anzeige.Element_Zeigen(Element::Knopf_Bild_aktualisieren, true);
  } else {
    // Cleared before the redraw, which would otherwise return at once; the refresh button goes
    // only after the picture is current.
    a.Neuzeichnen_aus = false;
    Ansicht_neu_zeichnen(k, a);
    k.Anzeige.Element_Zeigen(Element::Knopf_Bild_aktualisieren, false);
  }
}

}  // namespace

void Objektnummern_Umschalten(Kern& k, Ansichtszustand& a) {
  // Only 1 counts as on: 1 becomes 0, and 0 or any other value becomes 1.
  k.Einst.Objektnummern_anzeigen = k.Einst.Objektnummern_anzeigen == 1 ? 0 : 1;
  // Zoom numbers need plain numbers, so switching numbers off also clears the zoom option; with
  // the next function this keeps Objektnummern_Zoom at 1 only while Objektnummern_anzeigen is 1.
  if (k.Einst.Objektnummern_anzeigen == 0) k.Einst.Objektnummern_Zoom = 0;
  haken_setzen(k);
  Ansicht_neu_zeichnen(k, a);
}

void Objektnummern_Zoom_Umschalten(Kern& k, Ansichtszustand& a) {
  k.Einst.Objektnummern_Zoom = k.Einst.Objektnummern_Zoom == 1 ? 0 : 1;
  // Switching zoom numbers on also turns plain numbers on; switching them off leaves plain numbers
  // shown.
  if (k.Einst.Objektnummern_Zoom == 1) k.Einst.Objektnummern_anzeigen = 1;
  haken_setzen(k);
  Ansicht_neu_zeichnen(k, a);
}

void Ansichtsoptionen_Anwenden(Kern& k) {
  // Settings read from storage may break the rule the toggles keep, so a set zoom option turns the
  // numbers on before the ticks are set.
  if (k.Einst.Objektnummern_Zoom == 1) k.Einst.Objektnummern_anzeigen = 1;
  haken_setzen(k);
}

void Ansichtsbefehle_Registrieren(Kern& k, Ansichtszustand& a) {
  Befehlsregister& r = k.Befehle;
  r.Registrieren(Befehl::Zoom_Plus, [&k, &a] { zoomen(k, a, [&] { Zoom_plus(k, a); }); });
  r.Registrieren(Befehl::Zoom_Minus, [&k, &a] { zoomen(k, a, [&] { Zoom_minus(k, a); }); });
  r.Registrieren(Befehl::Zoom_Objekt, [&k, &a] { zoomen(k, a, [&] { Zoom_Objekt(k, a); }); });
  r.Registrieren(Befehl::Zoom_Seite, [&k, &a] { zoomen(k, a, [&] { Ansicht_zuruecksetzen(a); }); });
  r.Registrieren(Befehl::Zoom_Arbeitsbereich, [&k, &a] { zoomen(k, a, [&] { Zoom_Material(k, a); }); });
  r.Registrieren(Befehl::Punkt_zurueck, [&k, &a] { Punkt_zurueck(k, a); });
  r.Registrieren(Befehl::Punkt_vor, [&k, &a] { Punkt_vor(k, a); });
  r.Registrieren(Befehl::Objekt_zurueck, [&k, &a] { Objekt_zurueck(k, a); });
  r.Registrieren(Befehl::Objekt_vor, [&k, &a] { Objekt_vor(k, a); });
  r.Registrieren(Befehl::Objekt_markieren, [&k, &a] {
    // With no rows there is no object to toggle, so the command does nothing.
    if (!k.Tabelle.Leer()) Objekt_markieren_umschalten(k, a);
  });
  r.Registrieren(Befehl::Alle_markieren, [&k, &a] { Alle_Objekte_markieren(k, a); });
  r.Registrieren(Befehl::Alle_demarkieren, [&k, &a] { Alle_Objekte_demarkieren(k, a); });
  r.Registrieren(Befehl::Markierung_negieren, [&k, &a] { Objektmarkierung_negieren(k, a); });
  r.Registrieren(Befehl::Objekt_Nummern, [&k, &a] { Objektnummern_Umschalten(k, a); });
  r.Registrieren(Befehl::Objekt_Nummern_Zoom, [&k, &a] { Objektnummern_Zoom_Umschalten(k, a); });
  r.Registrieren(Befehl::Bild_Aktualisieren_Aus, [&k, &a] { bild_aktualisieren_aus(k, a); });
  // Draws once while redraws are suppressed, then suppresses them again; when they are not
  // suppressed it does nothing.
  r.Registrieren(Befehl::Bild_aktualisieren_manuell, [&k, &a] { Neuzeichnen_Einmal(k, a); });
  // Buttons with a second meaning on the right mouse button (Knopf_Rechts).
  r.Registrieren(Befehl::Zoom_Knopf, [&k, &a] {
    // Right button zooms in one step; left starts the zoom rectangle for the user to drag.
    if (a.Knopf_Rechts)
      zoomen(k, a, [&] { Zoom_plus(k, a); });
    else
      Zoomrechteck_beginnen(k, a);
  });
  r.Registrieren(Befehl::Seite_Knopf, [&k, &a] {
    // Right shows the whole page again; left fits the work area.
    if (a.Knopf_Rechts)
      zoomen(k, a, [&] { Ansicht_zuruecksetzen(a); });
    else
      zoomen(k, a, [&] { Zoom_Material(k, a); });
  });
  r.Registrieren(Befehl::Markier_Knopf1, [&k, &a] {
    beschaeftigt(k, [&] {
      // Right marks every object; left toggles the current object's marks and does nothing on an
      // empty table.
      if (a.Knopf_Rechts)
        Alle_Objekte_markieren(k, a);
      else if (!k.Tabelle.Leer())
        Objekt_markieren_umschalten(k, a);
    });
  });
  r.Registrieren(Befehl::Markier_Knopf2, [&k, &a] {
    beschaeftigt(k, [&] {
      // Right inverts every mark; left clears them all.
      if (a.Knopf_Rechts)
        Objektmarkierung_negieren(k, a);
      else
        Alle_Objekte_demarkieren(k, a);
    });
  });
}

}  // namespace nczam
