// The import of a drawing, shared by the menu commands and the command-line program, and the
// import commands of the main window, registered in the command register.
#include "import/Importbefehle.h"

#include <cerrno>
#include <cstdint>
#include <exception>
#include <new>
#include <utility>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "edit/Doppelte_Punkte.h"
#include "import/Import_DXF_Modul.h"
#include "import/Import_G_Code_Modul.h"
#include "import/Import_HPGL_Modul.h"
#include "import/Importdialog.h"
#include "import/Importtext.h"
#include "import/Segmente_verbinden.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

const char* const GCode_Importfilter = "Alle Dteien *.*|*.*|NC Daten|*.NC;*.ngc;*.tap;*.gcode;*.cnc;*.din";

std::optional<Zeichnungsformat> Zeichnungsformat_nach_Endung(const std::filesystem::path& datei) {
  std::string endung = datei.extension().string();
  for (char& c : endung)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (endung == ".plt" || endung == ".hpgl") return Zeichnungsformat::HPGL;
  if (endung == ".dxf") return Zeichnungsformat::DXF;
  for (const char* g : {".nc", ".ngc", ".tap", ".gcode", ".cnc", ".din"})
    if (endung == g) return Zeichnungsformat::GCode;
  return std::nullopt;
}

const char* Zeichnungsformat_Name(Zeichnungsformat format) {
  switch (format) {
    case Zeichnungsformat::HPGL: return "HPGL";
    case Zeichnungsformat::DXF: return "DXF";
    case Zeichnungsformat::GCode: return "G-Code";
  }
  return "";
}

std::string Importfehler_Text(const std::string& datei, const std::string& beschreibung) {
  const std::string vorn = "Datei " + datei;
  if (beschreibung.rfind(vorn, 0) == 0) return beschreibung;
  if (beschreibung.rfind("Zeile ", 0) == 0) return vorn + ", " + beschreibung;
  return vorn + ": " + beschreibung;
}

namespace {

// The names of the $INSUNITS codes.
std::string dxf_einheit(const std::string& wert) {
  static constexpr const char* kNamen[] = {
      "ohne Einheit", "Zoll",       "Fuß",        "Meilen",        "Millimeter",          "Zentimeter", "Meter",
      "Kilometer",    "Mikrozoll",  "Mil",        "Yard",          "Ångström",            "Nanometer",  "Mikrometer",
      "Dezimeter",    "Dekameter",  "Hektometer", "Gigameter",     "Astronomische Einheiten", "Lichtjahre", "Parsec"};
  const double code = Zahlwert(wert);
  const bool bekannt = code >= 0 && code <= 20 && code == static_cast<double>(static_cast<int>(code));
  return "$INSUNITS " + wert + (bekannt ? " = " + std::string(kNamen[static_cast<int>(code)]) : std::string()) +
         ", gelesen als Millimeter";
}

// The reader of the format: the one the state holds, or the program's own.
Zeichnungsleser leser(const Importzustand& import, Zeichnungsformat format, std::string& dxf_einheiten) {
  switch (format) {
    case Zeichnungsformat::HPGL:
      if (import.HPGL_Leser) return import.HPGL_Leser;
      return [](Kern& k, long&, Ausdehnungen& a, Importbericht& b) { return HPGL_Datei_lesen(k, a, &b); };
    case Zeichnungsformat::DXF:
      if (import.DXF_Leser) return import.DXF_Leser;
      return [&dxf_einheiten](Kern& k, long& farbe, Ausdehnungen& a, Importbericht& b) {
        return DXF_Datei_lesen(k, farbe, a, &dxf_einheiten, &b);
      };
    case Zeichnungsformat::GCode:
      if (import.GCode_Leser) return import.GCode_Leser;
      return [](Kern& k, long&, Ausdehnungen& a, Importbericht& b) { return GCode_Datei_lesen(k, a, &b); };
  }
  return {};
}

// What a file that yielded no object is told: nothing in it the reader could make an object
// of (or moves alone), and what it passed over.
std::string kein_objekt_text(const Importbericht& b, bool eilgaenge) {
  std::string text = eilgaenge ? std::string("Kein Objekt gefunden: Die Datei enthält als ") + b.Format +
                                     " nur Bewegungen ohne Zeichnen (Eilgang, Stift oben), nichts zum Fräsen."
                               : std::string("Kein Objekt gefunden: Die Datei enthält nichts, was als ") + b.Format +
                                     " gelesen werden kann.";
  if (!b.Uebergangen.empty()) {
    text += " Übergangen:";
    bool erstes = true;
    for (const auto& [art, anzahl] : b.Uebergangen) {
      text += (erstes ? " " : ", ") + art + " (" + std::to_string(anzahl) + ")";
      erstes = false;
    }
    text += ".";
  }
  return text;
}

// True when a point row draws (G01, G02, G03): a table of rapid moves alone, or of none, has
// nothing to mill.
bool zeichnet(const Punkttabelle& t) {
  for (long r = 2; r < t.Zeilenanzahl(); ++r)
    if (t.Zelle_Ist(r, Pen, "G01") || t.Zelle_Ist(r, Pen, "G02") || t.Zelle_Ist(r, Pen, "G03")) return true;
  return false;
}

// The hints window after a menu import: the file, then the passed-over types and warnings.
void hinweise_zeigen(Kern& k, const Importbericht& b) {
  std::string text = "Datei " + b.Datei + "\r" + Importhinweise_Text(b);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (char& c : text)
    if (c == '\n') c = '\r';
  k.Ob.Meldung(text, "Importbericht", Symbol::Information, Knoepfe::OK);
}

}  // namespace

Importergebnis Zeichnung_Importieren(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import,
                                     const Importauftrag& auftrag) {
  Importergebnis e;
  Importbericht& b = e.Bericht;
  const std::string name = auftrag.Datei.string();
  const bool mit_overlay = auftrag.Format != Zeichnungsformat::HPGL;
  b.Datei = name;
  b.Format = Zeichnungsformat_Name(auftrag.Format);
  if (auftrag.Format == Zeichnungsformat::HPGL)
    b.Einheiten = "Plottereinheiten, " + Zahl_als_Text_Punkt(k.Einst.HPGL_Faktor_X) + " (X) und " +
                  Zahl_als_Text_Punkt(k.Einst.HPGL_Faktor_Y) + " (Y) je Meter";
  else if (auftrag.Format == Zeichnungsformat::GCode)
    b.Einheiten = "Millimeter";

  // 1. The file, before anything is read or changed.
  if (!Importdatei_Pruefen(auftrag.Datei, k.Fehler)) {
    Fehlermeldung_Zeigen(k);
    return e;
  }

  // 2. Read into a Kern of its own: the table, the pending row, the extents and the colour of
  // the program stay as they are (and on screen) until the reading has succeeded.
  if (mit_overlay) k.Anzeige.Overlay_Text("Daten werden geladen");
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  Kern neu(k.Ob, k.Anzeige);
  neu.Einst = k.Einst;
  neu.Einst.LetzteDatei = name;  // the file the readers read
  neu.Shell = k.Shell;
  neu.Vorlage = k.Vorlage;
  long farbe = import.DXF_Farbe;
  Ausdehnungen ausdehnung = vorbereitung.Ausdehnung;
  std::string dxf_einheiten;
  bool gelesen = false;
  try {
    gelesen = leser(import, auftrag.Format, dxf_einheiten)(neu, farbe, ausdehnung, b);
  } catch (const std::bad_alloc&) {
    Dateifehler_Setzen(neu.Fehler, name, ENOMEM);
  } catch (const std::exception&) {
    neu.Fehler.Setzen(Importfehlernummer::Lesefehler, "Die Datei kann nicht gelesen werden.");
  }
  if (auftrag.Format == Zeichnungsformat::DXF && b.Einheiten.empty())
    b.Einheiten = dxf_einheiten.empty() ? "ohne $INSUNITS, gelesen als Millimeter" : dxf_einheit(dxf_einheiten);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);

  // 3. A read error, or nothing to mill: reported, everything as before.
  if (gelesen && !zeichnet(neu.Tabelle))
    neu.Fehler.Setzen(Importfehlernummer::Kein_Inhalt, kein_objekt_text(b, neu.Tabelle.Zeilenanzahl() > 2));
  if (!gelesen || neu.Fehler.Anstehend()) {
    if (!neu.Fehler.Anstehend()) neu.Fehler.Setzen(Importfehlernummer::Lesefehler, "Die Datei kann nicht gelesen werden.");
    k.Fehler.Setzen(neu.Fehler.Nummer, Importfehler_Text(name, neu.Fehler.Beschreibung));
    e.Teil = std::move(neu.Tabelle);
    // The reader's running object count in the status field goes back to the drawing's.
    const long n = k.Tabelle.Zeilenanzahl();
    k.Anzeige.Feld_Setzen(Feld::Anzahl, n >= 2 ? k.Tabelle.Zelle(n - 1, NR) : std::string("0"));
    if (mit_overlay) k.Anzeige.Overlay_Text("");
    Fehlermeldung_Zeigen(k);
    return e;
  }

  // 4. The new table in the old one's place. It has not been saved.
  std::swap(k.Tabelle, neu.Tabelle);
  k.Vorlage = neu.Vorlage;
  k.Shell.Gemerktes_Werkzeug = neu.Shell.Gemerktes_Werkzeug;
  k.Shell.Gespeicherter_Stand = ~std::uint64_t{0};
  import.DXF_Farbe = farbe;
  vorbereitung.Ausdehnung = ausdehnung;
  Importdatei_Uebernehmen(k, name);
  if (auftrag.Format == Zeichnungsformat::HPGL)
    b.Doppelte_Punkte = Doppelte_Punkte_loeschen(k);
  else
    Objekte_Nummerieren(k);
  e.Gelesen = true;

  // 5. What the reader passed over or warns of.
  if (auftrag.Hinweise_Zeigen && b.Hat_Hinweise()) hinweise_zeigen(k, b);

  // 6. The loose segments joined into contours when the user wants it.
  if (import.Ansicht != nullptr && import.Verbinden != nullptr) {
    bool verbinden = auftrag.Verbinden == Verbinden_Wahl::Ja;
    if (auftrag.Verbinden == Verbinden_Wahl::Fragen && auftrag.Format == Zeichnungsformat::DXF)
      verbinden = k.Ob.Meldung("Linien verbinden", "TOOL", Symbol::Information, Knoepfe::JaNein) == Antwort::Ja;
    if (verbinden) b.Verbindungen = DXF_Daten_zusammenfassen(k, *import.Ansicht, *import.Verbinden, import.Segmente);
  }

  // 7. Contours, view, material dialog; the current object and row start over.
  k.Ob.Ereignisse_Abarbeiten();
  k.Tabelle.AktuellesObjekt = 1;
  k.Tabelle.AktuelleZeile = 2;
  if (import.Nach_dem_Lesen) import.Nach_dem_Lesen();
  if (mit_overlay) k.Anzeige.Overlay_Text("");
  return e;
}

void Importieren1(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import) {
  const auto datei = Importdatei_Waehlen(k, "impotieren HPGL", "HPGL Plotter Daten|*.plt;*.hpgl", 0, "*.plt");
  if (!datei) {
    Fehlermeldung_Zeigen(k);
    return;
  }
  Zeichnung_Importieren(k, vorbereitung, import, {*datei, Zeichnungsformat::HPGL});
}

void Importieren2(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import) {
  const auto datei = Importdatei_Waehlen(k, "impotieren DXF", "DXF Daten|*.dxf", 0, "*.dxf");
  if (!datei) {
    Fehlermeldung_Zeigen(k);
    return;
  }
  Zeichnung_Importieren(k, vorbereitung, import, {*datei, Zeichnungsformat::DXF});
}

void Importieren3(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import) {
  const auto datei = Importdatei_Waehlen(k, "impotieren G-Code", GCode_Importfilter, 1, "*.NC");
  if (!datei) {
    Fehlermeldung_Zeigen(k);
    return;
  }
  Zeichnung_Importieren(k, vorbereitung, import, {*datei, Zeichnungsformat::GCode});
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
