// Options shared by both executables.
#include "app/Kommandozeile.h"

#include "import/Segmente_verbinden.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include <algorithm>

#include "app/Programm.h"
#include "core/Kern.h"
#include "core/Shell.h"
#include "core/Version.h"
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
    "  importieren EIN -o AUS [--verbinden] [--tabelle DATEI]\n"
    "                        Importiert die Zeichnung EIN (.plt HPGL, .dxf DXF, .nc G-Code) wie die\n"
    "                        Menübefehle, mit den Werten der Einstellungsdatei, und schreibt den\n"
    "                        Auftrag AUS (.ZMG oder .ZMW). --verbinden verbindet lose Linien zu\n"
    "                        Konturen (wie \"Linien verbinden\" nach dem DXF-Import).\n"
    "                        --tabelle schreibt die Tabelle als CSV.\n";

namespace {

// The reader of a drawing by its extension, upper or lower case.
enum class Zeichnungsart { Keine, HPGL, DXF, GCode };
Zeichnungsart zeichnungsart(const std::filesystem::path& datei) {
  std::string endung = datei.extension().string();
  std::transform(endung.begin(), endung.end(), endung.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  if (endung == ".plt") return Zeichnungsart::HPGL;
  if (endung == ".dxf") return Zeichnungsart::DXF;
  if (endung == ".nc") return Zeichnungsart::GCode;
  return Zeichnungsart::Keine;
}

// Writes the CSV when asked for, and the job when the reading went well. The exit code.
int auftrag_schreiben(Kern& k, const Umwandeln_Auftrag& a, bool gelesen, const char* befehl) {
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
  const bool geschrieben = *Gcodeform_nach_Endung(a.Aus) ? ZMG_Schreiben(k.Tabelle, a.Aus, Jobzeilen::Alle, k.Fehler)
                                                         : ZMW_Schreiben(k.Tabelle, a.Aus, k.Fehler);
  if (!geschrieben) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  std::cerr << befehl << ": " << k.Tabelle.Zeilenanzahl() << " Zeilen\n";
  return 0;
}

}  // namespace

Umwandeln_Auftrag Umwandeln_Lesen(const std::vector<std::string>& argumente, bool importieren) {
  Umwandeln_Auftrag a;
  std::vector<std::string> dateien;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (importieren && arg == "--verbinden") {
      a.Verbinden = true;
    } else if (arg == "-o" || arg == "--tabelle") {
      if (i + 1 >= argumente.size()) {
        a.Fehler = "Nach " + arg + " fehlt die Datei.";
        return a;
      }
      (arg == "-o" ? a.Aus : a.Tabelle.emplace()) = argumente[++i];
    } else {
      dateien.push_back(arg);
    }
  }
  if (dateien.size() != 1 || a.Aus.empty()) {
    a.Fehler = importieren ? "Aufruf: importieren EIN -o AUS [--verbinden] [--tabelle DATEI]"
                           : "Aufruf: umwandeln EIN -o AUS [--tabelle DATEI]";
    return a;
  }
  a.Ein = dateien[0];
  if (importieren && zeichnungsart(a.Ein) == Zeichnungsart::Keine) {
    a.Fehler = "Die Endung von \"" + a.Ein.string() + "\" ist weder .plt noch .dxf noch .nc.";
    return a;
  }
  for (const auto& datei : importieren ? std::vector{a.Aus} : std::vector{a.Ein, a.Aus}) {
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
  return auftrag_schreiben(k, a, gelesen, "umwandeln");
}

int Importieren_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a) {
  p.Einst.LetzteDatei = a.Ein.string();
  bool gelesen = false;
  switch (zeichnungsart(a.Ein)) {
    case Zeichnungsart::HPGL:
      gelesen = HPGL_Datei_lesen(p, p.Vorbereitung.Ausdehnung);
      if (gelesen) Doppelte_Punkte_loeschen(p);
      break;
    case Zeichnungsart::DXF:
      gelesen = DXF_Datei_lesen(p, p.Import.DXF_Farbe, p.Vorbereitung.Ausdehnung);
      break;
    case Zeichnungsart::GCode:
      gelesen = GCode_Datei_lesen(p, p.Vorbereitung.Ausdehnung);
      break;
    case Zeichnungsart::Keine:
      break;
  }
  if (gelesen) Objekte_Nummerieren(p);
  if (gelesen && a.Verbinden) {
    const long verbunden = DXF_Daten_zusammenfassen(p, p.Ansicht, p.Verbinden, p.Import.Segmente);
    std::cerr << "importieren: " << verbunden << " Verbindungen, " << p.Tabelle.Objektanzahl << " Objekte\n";
  }
  return auftrag_schreiben(p, a, gelesen, "importieren");
}

std::filesystem::path Programmordner_Ermitteln(const char* argv0) {
  std::error_code fehler;
  auto selbst = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (!fehler) return selbst.parent_path();
  auto pfad = std::filesystem::absolute(argv0 ? argv0 : ".", fehler);
  return pfad.parent_path();
}

}  // namespace nczam
