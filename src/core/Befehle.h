// The commands of the main window: menu entries and tool buttons, with captions, shortcuts and tooltips.
#pragma once

#include <span>

namespace nczam {

// One id per command of the main window. A tool button that calls the same operation as a
// menu entry shares its id; buttons without a menu entry have ids of their own.
enum class Befehl {
  // "&Datei"
  Oeffnen, Hinzufuegen, Speichern, Speichern_unter, Markierte_Speichern,
  Import_HPGL, Import_DXF, Import_GCode, Beenden,
  // "&Ansicht"
  Zoom_Plus, Zoom_Minus, Zoom_Objekt, Zoom_Seite, Zoom_Arbeitsbereich,
  Punkt_zurueck, Punkt_vor, Objekt_zurueck, Objekt_vor,
  Objekt_markieren, Alle_markieren, Alle_demarkieren, Markierung_negieren,
  Ref_Anzeigen, Objekt_Nummern, Objekt_Nummern_Zoom, Bild_Aktualisieren_Aus, Daten_ein_aus,
  // "Material & &Werkzeuge"
  Konturanzeigen, Material_Daten, Hoehen_zuweisen, Werkzeuge,
  // "&Objekte"
  ObjektHinten, ObjektRichtung, ObjektKonturDrehen, Objekteinvor, Opjekt_Punkt_als_Startpunkt_setzen,
  Rueckgaengig, Wiederholen,
  Objekt_kopieren, Objek_verschieben, Objekt_Loeschen, Opjektspiegeln, OpjeckteDrehen, OpjeckteSkalieren,
  // "&Punkt"
  M_Punkt_minus, M_Punkt_Plus, M_Punkt_trennen, M_Punkt_verbinden, M_Punkt_verschieben,
  M_Punkt_automatisch_verbinden, M_Punkte_doppelte_loeschen,
  // "&Fräsen"
  Manuell_fraesen, Objekte_fraesen,
  // "&Maschinen Daten"
  Maschinen_Daten, Simulationspult,
  // "Info"
  Info, Hilfe,
  // Buttons without a menu entry
  Zoom_Knopf, Seite_Knopf, Markier_Knopf1, Markier_Knopf2, Bild_aktualisieren_manuell, Init,
};

// The tool-button groups of the main window.
enum class Werkzeuggruppe { Keine, Ansicht, Modus, Material, Objekt, Punkt, Transform, Fraesen, Init, Verlauf };

struct Befehlsangabe {
  Befehl Id;
  const char* Name;            // object name of the menu entry (or of the button)
  const char* Menue;           // caption of the top-level menu; nullptr: button only
  const char* Text;            // menu caption as the program writes it ("&" marks the access key)
  const char* Kurzwahl;        // shortcut ("F4", "Ctrl+A", "Del"); nullptr: none
  const char* Knopf_Name;      // object name of the tool button; nullptr: no button
  const char* Knopf_Tooltip;   // tooltip of the tool button
  Werkzeuggruppe Gruppe;       // group of the tool button
  bool Trenner_davor;          // a separator stands before the menu entry
  bool Abhakbar;               // the menu entry carries a check mark
};

// Every command in menu order (the button-only commands last).
std::span<const Befehlsangabe> Befehlstabelle();
const Befehlsangabe& Befehlsdaten(Befehl b);

// The top-level menus in their order.
std::span<const char* const> Hauptmenues();

}  // namespace nczam
