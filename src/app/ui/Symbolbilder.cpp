// The pictures of the tool buttons, from the program's resources.
#include "app/ui/Symbolbilder.h"

#include <QFile>
#include <QImageReader>

#include <array>
#include <utility>

namespace nczam {

namespace {

// Maps a button's object name to the base name of its SVG resource. The size in the type must
// match the number of entries, so adding a button means raising it.
constexpr std::array<std::pair<std::string_view, const char*>, 31> kBilder = {{
    {"ZoomBTN", "zoom_plus"},
    {"ZoomMinusBTN", "zoom_minus"},
    {"ZoomObjektBTN", "zoom_objekt"},
    {"SeiteBTN", "seite"},
    {"Markieren1BTN", "markieren1"},
    {"Markieren2BTN", "markieren2"},
    {"BildBTN", "bild_aktualisieren"},
    {"WerkstueckBTN", "material"},
    {"HoehenBTN", "hoehen"},
    {"WerkzeugBTN", "werkzeuge"},
    {"Command4", "objekt_nach_hinten"},
    {"Command3", "fraesrichtung"},
    {"Command7", "konturseite"},
    {"Command5", "anfangspunkt"},
    {"Command2_0", "kopieren"},
    {"Command2_1", "verschieben"},
    {"Command14", "spiegeln"},
    {"Command13", "drehen"},
    {"Command12", "skalieren"},
    {"PunktPlusBTN", "punkt_plus"},
    {"PunktMinusBTN", "punkt_minus"},
    {"PunktTrennenBTN", "punkt_trennen"},
    {"PunktzusammenBNT", "punkte_verbinden"},
    {"Command6_0", "punkt_verschieben"},
    {"Command6_1", "automatisch_verbinden"},
    {"Command6_2", "doppelte_punkte"},
    {"ManuellBTN", "manuell"},
    {"FraesenBTN", "fraesen"},
    {"InitBTN", "init"},
    {"RueckgaengigBTN", "rueckgaengig"},
    {"WiederholenBTN", "wiederholen"},
}};

// Example: "zoom_plus" becomes ":/icons/zoom_plus.svg".
QString pfad_von(const char* datei) {
  return QStringLiteral(":/icons/") + QLatin1String(datei) + QStringLiteral(".svg");
}

// Without the SVG image plugin an SVG icon would draw nothing; a text button is better then.
bool svg_darstellbar() { return QImageReader::supportedImageFormats().contains("svg"); }

// Gives a null icon in three cases: an empty path (the button has no picture), no SVG image format
// available, or no such resource file.
QIcon symbol_aus(const QString& pfad) {
  if (pfad.isEmpty() || !svg_darstellbar() || !QFile::exists(pfad)) return {};
  return QIcon(pfad);
}

}  // namespace

// ModusBTN is not in kBilder; it is answered first with the pressed picture. The other names are
// matched by a linear search, where the first match wins.
QString Symbolpfad(std::string_view knopf_name) {
  if (knopf_name == "ModusBTN") return pfad_von("modus_gedrueckt");
  for (const auto& [name, datei] : kBilder)
    if (name == knopf_name) return pfad_von(datei);
  return {};
}

QIcon Knopfsymbol(std::string_view knopf_name) { return symbol_aus(Symbolpfad(knopf_name)); }

// Both mode pictures go through the same checks as Knopfsymbol, so without SVG support both states
// give a null icon.
QIcon Modussymbol(bool gedrueckt) { return symbol_aus(pfad_von(gedrueckt ? "modus_gedrueckt" : "modus_los")); }

}  // namespace nczam
