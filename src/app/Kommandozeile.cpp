// Options shared by both executables.
#include "app/Kommandozeile.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include <algorithm>

#include "app/Programm.h"
#include "core/Kern.h"
#include "core/Shell.h"
#include "core/Version.h"
#include "core/Zahlentext.h"
#include "jobfile/Jobdatei.h"
#include "jobfile/Tabelle_CSV.h"
#include "edit/Doppelte_Punkte.h"
#include "import/Import_DXF_Modul.h"
#include "import/Import_G_Code_Modul.h"
#include "import/Import_HPGL_Modul.h"

namespace nczam {

const char* const Optionen_Hilfetext =
    "Optionen:\n"
    "  --einstellungen ORDNER  Ordner der Einstellungsdateien (Vorgabe: der Programmordner,\n"
    "                          wenn er beschreibbar und das Programm nicht installiert ist,\n"
    "                          sonst $XDG_CONFIG_HOME/nc-zam)\n"
    "  --port PORT             Der Druckerport der Maschine: sim (simulierte Maschine, Vorgabe),\n"
    "                          ppdev:/dev/parport0 (Linux-ppdev) oder io (direkter Zugriff an der\n"
    "                          Portadresse der Einstellungen, nur für root); auch über NCZAM_PORT\n"
    "  --help                  Diese Hilfe\n"
    "  --version               Die Version\n";

Startoptionen Startoptionen_Lesen(const std::vector<std::string>& argumente) {
  Startoptionen o;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& a = argumente[i];
    if (a == "--help" || a == "-h") {
      o.Hilfe = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--einstellungen") {
      if (i + 1 >= argumente.size()) {
        o.Fehler = "Nach --einstellungen fehlt der Ordner.";
        return o;
      }
      o.Einstellungsordner = argumente[++i];
    } else if (a == "--port" || a.rfind("--port=", 0) == 0) {
      std::string wert;
      if (a == "--port") {
        if (i + 1 >= argumente.size()) {
          o.Fehler = "Nach --port fehlt der Port (sim, ppdev:/dev/parport0 oder io).";
          return o;
        }
        wert = argumente[++i];
      } else {
        wert = a.substr(7);
      }
      o.Port = Portangabe_Lesen(wert);
      if (!o.Port) {
        o.Fehler = "Unbekannter Port \"" + wert + "\" (erlaubt: sim, ppdev:/dev/parport0, io).";
        return o;
      }
    } else if (a.rfind("--einstellungen=", 0) == 0) {
      o.Einstellungsordner = a.substr(16);
    } else {
      o.Rest.push_back(a);
    }
  }
  return o;
}

void Port_aus_Umgebung(Startoptionen& o, const char* nczam_port) {
  if (o.Port || nczam_port == nullptr || *nczam_port == '\0' || !o.Fehler.empty()) return;
  o.Port = Portangabe_Lesen(nczam_port);
  if (!o.Port)
    o.Fehler = std::string("Unbekannter Port in NCZAM_PORT: \"") + nczam_port + "\" (erlaubt: sim, ppdev:/dev/parport0, io).";
}

std::optional<int> Startoptionen_Beantworten(const Startoptionen& o, const char* programmname,
                                             const std::string& hilfetext) {
  if (!o.Fehler.empty()) {
    std::cerr << programmname << ": " << o.Fehler << "\n";
    return 2;
  }
  if (o.Hilfe) {
    std::cout << hilfetext;
    return 0;
  }
  if (o.Version) {
    std::cout << "NC-ZAM Version " << Programmversion() << "\n";
    return 0;
  }
  return std::nullopt;
}

const char* const Umwandeln_Hilfetext =
    "  umwandeln EIN -o AUS [--tabelle DATEI]\n"
    "                        Liest die Auftragsdatei EIN und schreibt sie als AUS; die Form\n"
    "                        richtet sich nach der Endung (.ZMG G-Code-Form, .ZMW Punkttabelle).\n"
    "                        --tabelle schreibt die gelesene Tabelle als CSV.\n";

const char* const Importieren_Hilfetext =
    "  importieren EIN [--format hpgl|dxf|gcode] [-o AUS] [--tabelle DATEI]\n"
    "                        Importiert die Zeichnung EIN (.plt/.hpgl HPGL, .dxf DXF, .nc G-Code,\n"
    "                        oder im Format nach --format) wie die Menübefehle, mit den Werten der\n"
    "                        Einstellungsdatei, und schreibt den Auftrag AUS (.ZMG oder .ZMW);\n"
    "                        --tabelle schreibt die Tabelle als CSV. Am Ende steht ein kurzer\n"
    "                        Importbericht auf der Fehlerausgabe.\n";

namespace {

// The reader of a drawing by --format or by its extension, upper or lower case.
enum class Zeichnungsart { Keine, HPGL, DXF, GCode };
Zeichnungsart zeichnungsart(const std::filesystem::path& datei, const std::string& format) {
  if (format == "hpgl") return Zeichnungsart::HPGL;
  if (format == "dxf") return Zeichnungsart::DXF;
  if (format == "gcode") return Zeichnungsart::GCode;
  std::string endung = datei.extension().string();
  std::transform(endung.begin(), endung.end(), endung.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  if (endung == ".plt" || endung == ".hpgl") return Zeichnungsart::HPGL;
  if (endung == ".dxf") return Zeichnungsart::DXF;
  if (endung == ".nc") return Zeichnungsart::GCode;
  return Zeichnungsart::Keine;
}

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

// Writes the CSV when asked for, and the job when the reading went well. The exit code.
int auftrag_schreiben(Kern& k, const Umwandeln_Auftrag& a, bool gelesen) {
  // The table as it stands after reading, also when the reading stopped at an error.
  if (a.Tabelle) {
    std::ofstream csv(*a.Tabelle, std::ios::binary);
    csv << Tabelle_als_CSV(k.Tabelle);
    if (!csv.flush()) {
      std::cerr << "nc-zam-cli: " << a.Tabelle->string() << " kann nicht geschrieben werden.\n";
      return 1;
    }
  }
  if (!gelesen) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  if (a.Aus.empty()) return 0;
  const bool geschrieben = *Gcodeform_nach_Endung(a.Aus) ? ZMG_Schreiben(k.Tabelle, a.Aus, Jobzeilen::Alle, k.Fehler)
                                                         : ZMW_Schreiben(k.Tabelle, a.Aus, k.Fehler);
  if (!geschrieben) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  return 0;
}

}  // namespace

void Objekte_Zaehlen(const Punkttabelle& t, Importbericht& bericht) {
  bericht.Zeilen = t.Zeilenanzahl();
  bericht.Objekte = bericht.Offene_Objekte = bericht.Geschlossene_Objekte = 0;
  // The point rows lie between the start row and the end row.
  for (long r = 2; r <= t.Zeilenanzahl() - 1;) {
    const double nr = t.Zahlwert(r, NR);
    const double x0 = t.Zahlwert(r, XPos), y0 = t.Zahlwert(r, YPos);
    bool weg = false, bogen = false;
    long letzte = r;
    for (; letzte <= t.Zeilenanzahl() - 1 && t.Zahlwert(letzte, NR) == nr; ++letzte) {
      weg = weg || t.Zahlwert(letzte, XPos) != x0 || t.Zahlwert(letzte, YPos) != y0;
      bogen = bogen || (letzte > r && (t.Zelle_Ist(letzte, Pen, "G02") || t.Zelle_Ist(letzte, Pen, "G03")));
    }
    --letzte;
    const bool zurueck = t.Zahlwert(letzte, XPos) == x0 && t.Zahlwert(letzte, YPos) == y0;
    ++bericht.Objekte;
    ++((zurueck && (weg || bogen)) ? bericht.Geschlossene_Objekte : bericht.Offene_Objekte);
    r = letzte + 1;
  }
}

std::string Importbericht_Text(const Importbericht& b) {
  auto zeile = [](const char* name, const std::string& wert) { return std::string("  ") + name + wert + "\n"; };
  return "Importbericht:\n" + zeile("Format:               ", b.Format) +
         zeile("Einheiten:            ", b.Einheiten) + zeile("Zeilen:               ", std::to_string(b.Zeilen)) +
         zeile("Objekte:              ", std::to_string(b.Objekte)) +
         zeile("offene Objekte:       ", std::to_string(b.Offene_Objekte)) +
         zeile("geschlossene Objekte: ", std::to_string(b.Geschlossene_Objekte)) +
         zeile("Verbindungen:         ", std::to_string(b.Verbindungen)) +
         zeile("doppelte Punkte:      ", std::to_string(b.Doppelte_Punkte) + " entfernt");
}

Umwandeln_Auftrag Umwandeln_Lesen(const std::vector<std::string>& argumente, bool importieren) {
  Umwandeln_Auftrag a;
  std::vector<std::string> dateien;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (arg == "-o" || arg == "--tabelle" || (importieren && arg == "--format")) {
      if (i + 1 >= argumente.size()) {
        a.Fehler = "Nach " + arg + (arg == "--format" ? " fehlt das Format (hpgl, dxf oder gcode)." : " fehlt die Datei.");
        return a;
      }
      const std::string& wert = argumente[++i];
      if (arg == "-o") a.Aus = wert;
      else if (arg == "--tabelle") a.Tabelle = wert;
      else a.Format = wert;
    } else if (importieren && arg.rfind("--format=", 0) == 0) {
      a.Format = arg.substr(9);
    } else {
      dateien.push_back(arg);
    }
  }
  if (dateien.size() != 1 || (!importieren && a.Aus.empty())) {
    a.Fehler = importieren ? "Aufruf: importieren EIN [--format hpgl|dxf|gcode] [-o AUS] [--tabelle DATEI]"
                           : "Aufruf: umwandeln EIN -o AUS [--tabelle DATEI]";
    return a;
  }
  a.Ein = dateien[0];
  if (importieren) {
    if (!a.Format.empty() && a.Format != "hpgl" && a.Format != "dxf" && a.Format != "gcode") {
      a.Fehler = "Unbekanntes Format \"" + a.Format + "\" (erlaubt: hpgl, dxf, gcode).";
      return a;
    }
    if (zeichnungsart(a.Ein, a.Format) == Zeichnungsart::Keine) {
      a.Fehler = "Die Endung von \"" + a.Ein.string() +
                 "\" ist weder .plt, .hpgl, .dxf noch .nc; das Format gibt --format an.";
      return a;
    }
  }
  for (const auto& datei : importieren ? std::vector{a.Aus} : std::vector{a.Ein, a.Aus}) {
    if (datei.empty()) continue;
    if (!Gcodeform_nach_Endung(datei)) {
      a.Fehler = "Die Endung von \"" + datei.string() + "\" ist weder .ZMG noch .ZMW.";
      return a;
    }
  }
  return a;
}

int Umwandeln_Ausfuehren(Kern& k, const Umwandeln_Auftrag& a) {
  k.Tabelle.Punkttabelle_Leeren();
  const bool ein_gcode = *Gcodeform_nach_Endung(a.Ein);
  const bool gelesen = ein_gcode ? ZMG_Lesen(k.Tabelle, a.Ein, k.Fehler) : ZMW_Lesen(k.Tabelle, a.Ein, k.Fehler);
  const int ergebnis = auftrag_schreiben(k, a, gelesen);
  if (ergebnis == 0) std::cerr << "umwandeln: " << k.Tabelle.Zeilenanzahl() << " Zeilen\n";
  return ergebnis;
}

int Importieren_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a) {
  p.Einst.LetzteDatei = a.Ein.string();
  bool gelesen = false;
  Importbericht bericht;
  switch (zeichnungsart(a.Ein, a.Format)) {
    case Zeichnungsart::HPGL:
      bericht.Format = "HPGL";
      bericht.Einheiten = "Plottereinheiten, " + Zahl_als_Text_Punkt(p.Einst.HPGL_Faktor_X) + " (X) und " +
                          Zahl_als_Text_Punkt(p.Einst.HPGL_Faktor_Y) + " (Y) je Meter";
      gelesen = HPGL_Datei_lesen(p, p.Vorbereitung.Ausdehnung);
      if (gelesen) bericht.Doppelte_Punkte = Doppelte_Punkte_loeschen(p);
      break;
    case Zeichnungsart::DXF: {
      bericht.Format = "DXF";
      std::string einheiten;
      gelesen = DXF_Datei_lesen(p, p.Import.DXF_Farbe, p.Vorbereitung.Ausdehnung, &einheiten);
      bericht.Einheiten = einheiten.empty() ? "ohne $INSUNITS, gelesen als Millimeter" : dxf_einheit(einheiten);
      break;
    }
    case Zeichnungsart::GCode:
      bericht.Format = "G-Code";
      bericht.Einheiten = "Millimeter";
      gelesen = GCode_Datei_lesen(p, p.Vorbereitung.Ausdehnung);
      break;
    case Zeichnungsart::Keine:
      break;
  }
  if (gelesen) Objekte_Nummerieren(p);
  const int ergebnis = auftrag_schreiben(p, a, gelesen);
  Objekte_Zaehlen(p.Tabelle, bericht);
  std::cerr << Importbericht_Text(bericht);
  return ergebnis;
}

std::filesystem::path Programmordner_Ermitteln(const char* argv0) {
  std::error_code fehler;
  auto selbst = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (!fehler) return selbst.parent_path();
  auto pfad = std::filesystem::absolute(argv0 ? argv0 : ".", fehler);
  return pfad.parent_path();
}

}  // namespace nczam
