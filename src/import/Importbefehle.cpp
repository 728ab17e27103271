// The import commands of the main window, registered in the command register.
#include "import/Importbefehle.h"

#include "core/Shell.h"
#include "edit/Doppelte_Punkte.h"
#include "import/Import_DXF_Modul.h"
#include "import/Import_G_Code_Modul.h"
#include "import/Import_HPGL_Modul.h"
#include "import/Importdialog.h"
#include "import/Segmente_verbinden.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

void Importieren1(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import) {
  // 1.–5. File, caption, paths, menus.
  if (!Importdatei_Waehlen(k, "impotieren HPGL", "HPGL Plotter Daten|*.plt", 0, "*.plt")) {
    Fehlermeldung_Zeigen(k);
    return;
  }
  // 6. Read; an error is reported and the rest of the command still runs.
  if (!HPGL_Datei_lesen(k, vorbereitung.Ausdehnung)) Fehlermeldung_Zeigen(k);
  // 7. Duplicate points.
  Doppelte_Punkte_loeschen(k);
  // 8.–10. Contours, view, material dialog; the current object and row start over.
  k.Tabelle.AktuellesObjekt = 1;
  k.Tabelle.AktuelleZeile = 2;
  if (import.Nach_dem_Lesen) import.Nach_dem_Lesen();
}

namespace {

// The DXF and G-code imports after the file choice: read under the overlay message, renumber,
// then the follow-ups (contours, view, material dialog). A read error is reported and ends the
// command; the rows read so far stay.
template <class Lesen, class Danach>
void lesen_und_folgen(Kern& k, Importzustand& import, Lesen lesen, Danach danach) {
  k.Anzeige.Overlay_Text("Daten werden geladen");
  if (!lesen()) {
    k.Anzeige.Overlay_Text("");
    Fehlermeldung_Zeigen(k);
    return;
  }
  Objekte_Nummerieren(k);
  danach();
  k.Ob.Ereignisse_Abarbeiten();
  k.Tabelle.AktuellesObjekt = 1;
  k.Tabelle.AktuelleZeile = 2;
  if (import.Nach_dem_Lesen) import.Nach_dem_Lesen();
  k.Anzeige.Overlay_Text("");
}

}  // namespace

void Importieren2(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import) {
  if (!Importdatei_Waehlen(k, "impotieren DXF", "DXF Daten|*.dxf", 0, "*.dxf")) {
    Fehlermeldung_Zeigen(k);
    return;
  }
  lesen_und_folgen(
      k, import, [&] { return DXF_Datei_lesen(k, import.DXF_Farbe, vorbereitung.Ausdehnung); },
      [&] {
        // The loose segments joined into contours when the user wants it.
        if (import.Ansicht == nullptr || import.Verbinden == nullptr) return;
        if (k.Ob.Meldung("Linien verbinden", "TOOL", Symbol::Information, Knoepfe::JaNein) == Antwort::Ja)
          DXF_Daten_zusammenfassen(k, *import.Ansicht, *import.Verbinden, import.Segmente);
      });
}

void Importieren3(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import) {
  if (!Importdatei_Waehlen(k, "impotieren G-Code", "Alle Dteien *.*|*.*|NC Daten|*.NC", 1, "*.NC")) {
    Fehlermeldung_Zeigen(k);
    return;
  }
  lesen_und_folgen(k, import, [&] { return GCode_Datei_lesen(k, vorbereitung.Ausdehnung); }, [] {});
}

void Importbefehle_Registrieren(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import) {
  k.Befehle.Registrieren(Befehl::Import_HPGL, [&k, &vorbereitung, &import] { Importieren1(k, vorbereitung, import); });
  k.Befehle.Registrieren(Befehl::Import_DXF, [&k, &vorbereitung, &import] { Importieren2(k, vorbereitung, import); });
  k.Befehle.Registrieren(Befehl::Import_GCode, [&k, &vorbereitung, &import] { Importieren3(k, vorbereitung, import); });
}

void Punkte_automatisch_verbinden(Kern& k, Importzustand& import) {
  if (import.Ansicht == nullptr || import.Verbinden == nullptr) return;
  Objekte_Nummerieren(k);
  DXF_Daten_zusammenfassen(k, *import.Ansicht, *import.Verbinden, import.Segmente);
  Ansicht_neu_zeichnen(k, *import.Ansicht);
}

void Verbindungsbefehle_Registrieren(Kern& k, Importzustand& import, Ansichtszustand& ansicht,
                                     Verbindezustand& verbinden) {
  import.Ansicht = &ansicht;
  import.Verbinden = &verbinden;
  k.Befehle.Registrieren(Befehl::M_Punkt_automatisch_verbinden, [&k, &import] { Punkte_automatisch_verbinden(k, import); });
}

}  // namespace nczam
