// The commands of the main window: menu entries and tool buttons, with captions, shortcuts and tooltips.
#include "core/Befehle.h"

#include <array>

namespace nczam {

namespace {
using G = Werkzeuggruppe;
// Captions of the top-level menus; & marks the letter Qt uses as the keyboard mnemonic. Rows of
// kTabelle name their menu through these same constants, and kMenues lists them for the menu bar,
// so a caption changed here changes everywhere at once.
constexpr const char* kDatei = "&Datei";
constexpr const char* kAnsicht = "&Ansicht";
constexpr const char* kMaterial = "Material & &Werkzeuge";
constexpr const char* kObjekte = "&Objekte";
constexpr const char* kPunkt = "&Punkt";
constexpr const char* kFraesen = "&Fräsen";
constexpr const char* kMaschine = "&Maschinen Daten";
constexpr const char* kInfo = "Info";

// The eight top-level menus in the order Hauptmenues hands them out. A row of kTabelle reads:
// command, object name, menu, caption, shortcut text such as "F2" or "Ctrl+Shift+Z", button name,
// tooltip, tool group, then two flags. The button name matches a key of kBilder in
// Symbolbilder.cpp, or ModusBTN, which Symbolpfad handles itself. The last six rows, ZoomBTN to
// InitBTN, have null menu and caption and stand only for tool buttons.
constexpr std::array<const char*, 8> kMenues = {kDatei, kAnsicht, kMaterial, kObjekte,
                                                kPunkt, kFraesen, kMaschine, kInfo};

// clang-format off
const Befehlsangabe kTabelle[] = {
  {Befehl::Oeffnen, "M_Oeffnen", kDatei, "Öffnen", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Hinzufuegen, "M_Hinzufuegen", kDatei, "Hinzufügen von Daten", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Speichern, "M_Speichern", kDatei, "&Speichern", nullptr, nullptr, nullptr, G::Keine, true, false},
  {Befehl::Speichern_unter, "M_Speichern_unter", kDatei, "Speichern &unter", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Markierte_Speichern, "M_markierte_Speichern", kDatei, "markierte Teile Speichern", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Import_HPGL, "M_Import_HPGL", kDatei, "Importieren &HPGL", nullptr, nullptr, nullptr, G::Keine, true, false},
  {Befehl::Import_DXF, "M_Import_DXF", kDatei, "Importieren &DXF", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Import_GCode, "M_Import_GCode", kDatei, "Importieren &G-Code (Test)", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Beenden, "M_Beenden", kDatei, "Beenden", nullptr, nullptr, nullptr, G::Keine, true, false},

  {Befehl::Zoom_Plus, "M_Zoom_Plus", kAnsicht, "Zoom &+", nullptr, nullptr, nullptr, G::Ansicht, false, false},
  {Befehl::Zoom_Minus, "M_Zoom_Minus", kAnsicht, "Zoom &-", nullptr, "ZoomMinusBTN", "verkleiner der Ansicht um 1/2", G::Ansicht, false, false},
  {Befehl::Zoom_Objekt, "M_Zoom_Objekt", kAnsicht, "Zoom &Objekt", nullptr, "ZoomObjektBTN", "auf Objek zoomen", G::Ansicht, false, false},
  {Befehl::Zoom_Seite, "M_Zoom_Seite", kAnsicht, "Zoom auf &Seite", nullptr, nullptr, nullptr, G::Ansicht, false, false},
  {Befehl::Zoom_Arbeitsbereich, "M_Zoom_Arbeitsbereich", kAnsicht, "Zoom auf &Arbeitsbereich", nullptr, nullptr, nullptr, G::Ansicht, false, false},
  {Befehl::Punkt_zurueck, "M_Punkt_zurueck", kAnsicht, "Punkt &zurück", "F2", nullptr, nullptr, G::Keine, true, false},
  {Befehl::Punkt_vor, "M_Punkt_vor", kAnsicht, "Punkt &vor", "F3", nullptr, nullptr, G::Keine, false, false},
  {Befehl::Objekt_zurueck, "M_Objekt_zurueck", kAnsicht, "ein Objekt zurück zeigen", "F6", nullptr, nullptr, G::Keine, false, false},
  {Befehl::Objekt_vor, "M_Objekt_vor", kAnsicht, "ein Objekt vor zeigen", "F7", nullptr, nullptr, G::Keine, false, false},
  {Befehl::Objekt_markieren, "M_Objekt_markieren", kAnsicht, "Objekt markieren", "F5", nullptr, nullptr, G::Keine, true, false},
  {Befehl::Alle_markieren, "M_Alle_markieren", kAnsicht, "Alle Objekte Makieren", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Alle_demarkieren, "M_Alle_demarkieren", kAnsicht, "Alle Objekte Demakieren", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Markierung_negieren, "M_Markierung_negieren", kAnsicht, "Objekte makierung negieren", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Ref_Anzeigen, "M_Ref_Anzeigen", kAnsicht, "Ref.Anzeigen", nullptr, nullptr, nullptr, G::Keine, true, false},
  {Befehl::Objekt_Nummern, "M_Objekt_Nummern", kAnsicht, "Objekt Nummern", nullptr, nullptr, nullptr, G::Keine, false, true},
  {Befehl::Objekt_Nummern_Zoom, "M_Objekt_Nummern_Zoom", kAnsicht, "Objekt Nummern Zoom", nullptr, nullptr, nullptr, G::Keine, false, true},
  {Befehl::Bild_Aktualisieren_Aus, "M_Bild_Aktualisieren_Aus", kAnsicht, "Bild Aktualiesieren Aus", nullptr, nullptr, nullptr, G::Keine, false, true},
  {Befehl::Daten_ein_aus, "M_Daten_ein_aus", kAnsicht, "Daten ein / aus", nullptr, nullptr, nullptr, G::Keine, true, false},

  {Befehl::Konturanzeigen, "M_Konturanzeigen", kMaterial, "Konturanzeigen ", "F4", "ModusBTN", "zur Kontur bearbeitung", G::Modus, false, true},
  {Befehl::Material_Daten, "M_Material_Daten", kMaterial, "&Material Daten", nullptr, "WerkstueckBTN", "Materialdaten", G::Material, true, false},
  {Befehl::Hoehen_zuweisen, "M_Hoehen_zuweisen", kMaterial, "&Höhen zuweisen", nullptr, "HoehenBTN", "Höhen zu weisen im Mateial", G::Material, false, false},
  {Befehl::Werkzeuge, "M_Werkzeuge", kMaterial, "&Werkzeuge", nullptr, "WerkzeugBTN", "Werkzeuge zuordnen", G::Material, false, false},

  {Befehl::ObjektHinten, "ObjektHinten", kObjekte, "Objekt nach &hinten", "F12", "Command4", "Objekt nach hinten setzen", G::Objekt, false, false},
  {Befehl::ObjektRichtung, "ObjektRichtung", kObjekte, "Objekt &Fräsrichtung", "F11", "Command3", "Fräsrichtung ändern", G::Objekt, false, false},
  {Befehl::ObjektKonturDrehen, "ObjektKonturDrehen", kObjekte, "Objekt &Kontur ändern", "F9", "Command7", "Kontur drehen", G::Objekt, false, false},
  {Befehl::Objekteinvor, "Objekteinvor", kObjekte, "Objekt &Anfangspunkt einen vor", "Ctrl+A", "Command5", "Anfangspunkt verschieben um 1 Punkt in Fräsrichtung", G::Objekt, false, false},
  {Befehl::Opjekt_Punkt_als_Startpunkt_setzen, "Opjekt_Punkt_als_Startpunkt_setzen", kObjekte, "Opjekt Punkt als Startpunkt setzen", "F8", nullptr, nullptr, G::Keine, false, false},
  {Befehl::Rueckgaengig, "M_Rueckgaengig", kObjekte, "Rückgängig", "Ctrl+Z", "RueckgaengigBTN", "Rückgängig", G::Verlauf, true, false},
  {Befehl::Wiederholen, "M_Wiederholen", kObjekte, "Wiederholen", "Ctrl+Shift+Z", "WiederholenBTN", "Wiederholen", G::Verlauf, false, false},
  {Befehl::Objekt_kopieren, "Objekt_kopieren", kObjekte, "Objekt kopieren", nullptr, "Command2_0", "Objekt kopieren", G::Transform, true, false},
  {Befehl::Objek_verschieben, "Objek_verschieben", kObjekte, "Objekt verschieben", nullptr, "Command2_1", "Objekt verschieben", G::Transform, false, false},
  {Befehl::Objekt_Loeschen, "Objekt_Loeschen", kObjekte, "Objekt Löschen", "Del", nullptr, nullptr, G::Keine, false, false},
  {Befehl::Opjektspiegeln, "Opjektspiegeln", kObjekte, "Objekte s&piegeln", nullptr, "Command14", "spiegeln der Objekte", G::Transform, true, false},
  {Befehl::OpjeckteDrehen, "OpjeckteDrehen", kObjekte, "Objekte &drehen", nullptr, "Command13", "drehen der Objekte", G::Transform, false, false},
  {Befehl::OpjeckteSkalieren, "OpjeckteSkalieren", kObjekte, "Objekte &skalieren", nullptr, "Command12", "skalieren der Objekte", G::Transform, false, false},

  {Befehl::M_Punkt_minus, "M_Punkt_minus", kPunkt, "Punkt entfernen", "Ctrl+X", "PunktMinusBTN", "Stüzstelle entfernen", G::Punkt, false, false},
  {Befehl::M_Punkt_Plus, "M_Punkt_Plus", kPunkt, "Punkt einfügen", "Ctrl+V", "PunktPlusBTN", "Stüzstelle einfugen", G::Punkt, false, false},
  {Befehl::M_Punkt_trennen, "M_Punkt_trennen", kPunkt, "Punkt trennen", "Ctrl+T", "PunktTrennenBTN", "Stüzstelle Trennen", G::Punkt, false, false},
  {Befehl::M_Punkt_verbinden, "M_Punkt_verbinden", kPunkt, "Punkte verbinden", "Ctrl+Y", "PunktzusammenBNT", "Endpunkte von Objekten verbinden", G::Punkt, false, false},
  {Befehl::M_Punkt_verschieben, "M_Punkt_verschieben", kPunkt, "Punkt verschieben", "Ctrl+S", "Command6_0", "Punkt verschieben", G::Punkt, false, false},
  {Befehl::M_Punkt_automatisch_verbinden, "M_Punkt_automatisch_verbinden", kPunkt, "Punkte automatisch verbinden", nullptr, "Command6_1", "Punkte automatisch verbinden", G::Punkt, false, false},
  {Befehl::M_Punkte_doppelte_loeschen, "M_Punkte_doppelte_loeschen", kPunkt, "Punkte doppelte löschen", nullptr, "Command6_2", "doppelte Punkte löschen", G::Punkt, true, false},

  {Befehl::Manuell_fraesen, "M_Manuell_fraesen", kFraesen, "Manuell fräsen", "Ctrl+M", "ManuellBTN", "manuell verfahren", G::Fraesen, false, false},
  {Befehl::Objekte_fraesen, "M_Objekte_fraesen", kFraesen, "Objekte fräsen", "Ctrl+K", "FraesenBTN", "fräsen der Daten", G::Fraesen, false, false},

  {Befehl::Maschinen_Daten, "M_Maschinen_Daten", kMaschine, "Maschinen Daten", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Simulationspult, "M_Simulationspult", kMaschine, "Simulierte Maschine: Schalter und Ausgänge", nullptr, nullptr, nullptr, G::Keine, true, false},

  {Befehl::Info, "M_Info", kInfo, "Info", nullptr, nullptr, nullptr, G::Keine, false, false},
  {Befehl::Hilfe, "M_Hilfe", kInfo, "Hilfe", "F1", nullptr, nullptr, G::Keine, false, false},

  {Befehl::Zoom_Knopf, "ZoomBTN", nullptr, nullptr, nullptr, "ZoomBTN", "Vergrössern", G::Ansicht, false, false},
  {Befehl::Seite_Knopf, "SeiteBTN", nullptr, nullptr, nullptr, "SeiteBTN", "", G::Ansicht, false, false},
  {Befehl::Markier_Knopf1, "Markieren1BTN", nullptr, nullptr, nullptr, "Markieren1BTN", "Links Objekt markieren(F5) / rechts alle Objekte makieren", G::Ansicht, false, false},
  {Befehl::Markier_Knopf2, "Markieren2BTN", nullptr, nullptr, nullptr, "Markieren2BTN", "Links alle demakieren / rechts makierung negieren", G::Ansicht, false, false},
  {Befehl::Bild_aktualisieren_manuell, "BildBTN", nullptr, nullptr, nullptr, "BildBTN", "Bild aktualiesieren manuell", G::Ansicht, false, false},
  {Befehl::Init, "InitBTN", nullptr, nullptr, nullptr, "InitBTN", "Signale auf 0 setzen!", G::Init, false, false},
};
// clang-format on
}  // namespace

// All 63 rows in their written order, menu rows first and button-only rows last. The span refers
// to static storage, so it stays valid for the whole run.
std::span<const Befehlsangabe> Befehlstabelle() { return kTabelle; }

// Linear search over the 63 rows. The first row whose Id equals b is returned, so if two rows
// carried the same command, only the earlier one would ever be found.
const Befehlsangabe& Befehlsdaten(Befehl b) {
  for (const auto& e : kTabelle)
    if (e.Id == b) return e;
  // A command with no row gets the first row, the Öffnen entry, instead of an error. Callers
  // therefore always receive a valid reference, but an unlisted command shows up as Öffnen.
  return kTabelle[0];
}

// The eight captions of kMenues as a span over static storage, in menu-bar order from Datei to
// Info.
std::span<const char* const> Hauptmenues() { return kMenues; }

}  // namespace nczam
