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
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Schreiber.h"
#include "prep/Konturen_Berechnen.h"
#include "prep/Konturpruefung.h"

namespace nczam {

const char* const Optionen_Hilfetext =
    "Optionen:\n"
    "  --einstellungen ORDNER  Ordner der Einstellungsdateien (Vorgabe: der Programmordner,\n"
    "                          wenn er beschreibbar und das Programm nicht installiert ist,\n"
    "                          sonst $XDG_CONFIG_HOME/nc-zam)\n"
    "  --port PORT             Der Druckerport der Maschine: sim (simulierte Maschine, Vorgabe),\n"
    "                          ppdev:/dev/parport0 (Linux-ppdev) oder io (direkter Zugriff an der\n"
    "                          Portadresse der Einstellungen, nur für root); auch über NCZAM_PORT\n"
    "  --seriell GERÄT         Die serielle Schnittstelle der Steuerung (NC Pilot, G-Code online),\n"
    "                          z. B. /dev/ttyUSB0; ohne sie die aus \"Com Port für NC Pilot:\"\n"
    "                          der Einstellungen (COM n ist /dev/ttyS(n-1)); auch über NCZAM_SERIELL\n"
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
    } else if (a == "--seriell" || a.rfind("--seriell=", 0) == 0) {
      if (a == "--seriell" && i + 1 >= argumente.size()) {
        o.Fehler = "Nach --seriell fehlt das Gerät (zum Beispiel /dev/ttyUSB0).";
        return o;
      }
      o.Seriell = a == "--seriell" ? argumente[++i] : a.substr(10);
      if (o.Seriell->empty()) {
        o.Fehler = "Nach --seriell fehlt das Gerät (zum Beispiel /dev/ttyUSB0).";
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

void Seriell_aus_Umgebung(Startoptionen& o, const char* nczam_seriell) {
  if (o.Seriell || nczam_seriell == nullptr || *nczam_seriell == '\0') return;
  o.Seriell = nczam_seriell;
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

const char* const Konturen_Hilfetext =
    "  konturen EIN -o AUS [--tabelle DATEI]\n"
    "                        Berechnet die Fräserbahnen mit Radiuskorrektur (Winkel, XKorektur,\n"
    "                        YKorektur) aller Objekte des Auftrags EIN (.ZMG, .ZMW) oder der\n"
    "                        Zeichnung EIN (.plt, .dxf, .nc, importiert wie mit importieren) und\n"
    "                        schreibt den Auftrag AUS; --tabelle schreibt die Tabelle als CSV.\n"
    "                        Objekte, deren Bahn sich schneidet oder umkehrt, nennt eine Warnung.\n";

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

// A drawing read as the import commands read it, renumbered; false after a read error.
bool zeichnung_lesen(Programm& p, const Umwandeln_Auftrag& a) {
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
  return gelesen;
}

int Importieren_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a) {
  const bool gelesen = zeichnung_lesen(p, a);
  if (gelesen && a.Verbinden) {
    const long verbunden = DXF_Daten_zusammenfassen(p, p.Ansicht, p.Verbinden, p.Import.Segmente);
    std::cerr << "importieren: " << verbunden << " Verbindungen, " << p.Tabelle.Objektanzahl << " Objekte\n";
  }
  return auftrag_schreiben(p, a, gelesen, "importieren");
}

const char* const GCode_Hilfetext =
    "  gcode JOB -o DATEI.nc [--kopf DATEI] [--fuss DATEI]\n"
    "                        Schreibt den G-Code des Auftrags JOB (.ZMW oder .ZMG) wie \"Starten\"\n"
    "                        mit \"Ausgabe in Datei\", mit den gespeicherten Optionen des\n"
    "                        Fräsfensters; Kopf- und Fußzeilen aus NC-ZAM-G-codeKopf.INI und\n"
    "                        NC-ZAM-G-codeFuss.INI im Einstellungsordner oder aus --kopf, --fuss.\n"
    "  gcode JOB --online [--protokoll DATEI]\n"
    "                        Schickt dieselben Zeilen online über die serielle Schnittstelle\n"
    "                        (--seriell) mit Echo-Prüfung; --protokoll schreibt das\n"
    "                        Verbindungsprotokoll.\n"
    "  steuerung-simulieren [--verstummen-nach N]\n"
    "                        Eine simulierte Steuerung an einem Pseudoterminal: zeigt das Gerät\n"
    "                        für --seriell, gibt jede Zeile als Echo zurück (nach N Zeilen keine\n"
    "                        Antwort mehr) und zeigt sie an; Ende mit Strg+C.\n";

GCode_Auftrag GCode_Auftrag_Lesen(const std::vector<std::string>& argumente) {
  GCode_Auftrag a;
  std::vector<std::string> dateien;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (arg == "--online") {
      a.Online = true;
    } else if (arg == "-o" || arg == "--kopf" || arg == "--fuss" || arg == "--protokoll") {
      if (i + 1 >= argumente.size()) {
        a.Fehler = "Nach " + arg + " fehlt die Datei.";
        return a;
      }
      const std::string& wert = argumente[++i];
      if (arg == "-o") a.Aus = wert;
      else (arg == "--kopf" ? a.Kopf : arg == "--fuss" ? a.Fuss : a.Protokoll) = wert;
    } else {
      dateien.push_back(arg);
    }
  }
  if (dateien.size() != 1 || a.Aus.empty() == !a.Online) {
    a.Fehler = "Aufruf: gcode JOB -o DATEI.nc [--kopf DATEI] [--fuss DATEI] oder gcode JOB --online [--protokoll DATEI]";
    return a;
  }
  a.Job = dateien[0];
  if (!Gcodeform_nach_Endung(a.Job)) a.Fehler = "Die Endung von \"" + a.Job.string() + "\" ist weder .ZMG noch .ZMW.";
  return a;
}

namespace {

// Reads the job and computes its contours as "Objekte fräsen" does.
bool gcode_auftrag_lesen(Programm& p, const GCode_Auftrag& a) {
  p.Tabelle.Punkttabelle_Leeren();
  const bool gelesen = *Gcodeform_nach_Endung(a.Job) ? ZMG_Lesen(p.Tabelle, a.Job, p.Fehler)
                                                     : ZMW_Lesen(p.Tabelle, a.Job, p.Fehler);
  if (!gelesen) {
    Fehlermeldung_Zeigen(p);
    return false;
  }
  p.Einst.LetzteDatei = a.Job.string();
  Objekte_Nummerieren(p);
  Konturen_alle_berechnen(p);
  return true;
}

}  // namespace

int GCode_Online_Ausfuehren(Programm& p, const GCode_Auftrag& a, Serielle_Schnittstelle& port) {
  if (!gcode_auftrag_lesen(p, a)) return 1;
  GCode_Zustand g;
  g.Port = &port;
  port.Bei_Empfang = [&p, &g] { Antwort_Auswerten(p, g); };
  const GCode_Optionen o = GCode_Optionen_Gespeichert(p.Einst);
  bool gelaufen = false;
  if (GCode_Online_Starten(p, g)) {
    GCode_Objekte(p, g, o);
    GCode_Ende(p, g, o, false);
    gelaufen = !p.Stopp.Abbruch;
  }
  port.Bei_Empfang = nullptr;
  long gesendet = 0;
  for (const auto& e : g.Protokoll.Eintraege())
    if (e.Art == Verbindungsprotokoll::Richtung::Gesendet) ++gesendet;
  if (a.Protokoll && !g.Protokoll.Schreiben(*a.Protokoll, p.Fehler)) Fehlermeldung_Zeigen(p);
  std::cerr << "gcode: " << gesendet << " Zeilen gesendet (" << port.Geraet() << ")"
            << (gelaufen ? "" : ", abgebrochen") << "\n";
  return gelaufen ? 0 : 1;
}

int GCode_Ausfuehren(Programm& p, const GCode_Auftrag& a) {
  for (const auto& datei : {a.Kopf, a.Fuss}) {
    if (datei && !std::filesystem::is_regular_file(*datei)) {
      std::cerr << "nc-zam-cli: " << datei->string() << " ist keine lesbare Datei.\n";
      return 1;
    }
  }
  if (!gcode_auftrag_lesen(p, a)) return 1;
  GCode_Zustand g;
  if (a.Kopf) g.Kopfdatei = *a.Kopf;
  if (a.Fuss) g.Fussdatei = *a.Fuss;
  if (!GCode_Datei_Schreiben(p, g, GCode_Optionen_Gespeichert(p.Einst), a.Aus)) {
    Fehlermeldung_Zeigen(p);
    return 1;
  }
  std::cerr << "gcode: " << g.Zeilenzaehler << " Zeilen\n";
  return 0;
}

Umwandeln_Auftrag Konturen_Lesen(const std::vector<std::string>& argumente) {
  // As importieren for a drawing, as umwandeln for a job file.
  Umwandeln_Auftrag a = Umwandeln_Lesen(argumente, true);
  if (!a.Fehler.empty() && !a.Ein.empty() && Gcodeform_nach_Endung(a.Ein)) a = Umwandeln_Lesen(argumente, false);
  if (!a.Fehler.empty() && a.Ein.empty()) a.Fehler = "Aufruf: konturen EIN -o AUS [--tabelle DATEI]";
  if (!a.Fehler.empty() && a.Fehler.find("weder .plt") != std::string::npos)
    a.Fehler = "Die Endung von \"" + a.Ein.string() + "\" ist weder .ZMG, .ZMW, .plt, .dxf noch .nc.";
  return a;
}

int Konturen_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a) {
  bool gelesen = false;
  if (const auto gcodeform = Gcodeform_nach_Endung(a.Ein)) {
    p.Tabelle.Punkttabelle_Leeren();
    gelesen = *gcodeform ? ZMG_Lesen(p.Tabelle, a.Ein, p.Fehler) : ZMW_Lesen(p.Tabelle, a.Ein, p.Fehler);
  } else {
    gelesen = zeichnung_lesen(p, a);
  }
  if (gelesen) {
    Konturen_alle_berechnen(p);
    const std::vector<long> objekte = Konturen_Pruefen(p.Tabelle);
    if (!objekte.empty()) {
      std::string warnung = Konturwarnung_Text(objekte, objekte.size());
      std::replace(warnung.begin(), warnung.end(), '\r', '\n');
      std::cerr << "nc-zam-cli: Warnung: " << warnung << "\n";
    }
  }
  return auftrag_schreiben(p, a, gelesen, "konturen");
}

std::filesystem::path Programmordner_Ermitteln(const char* argv0) {
  std::error_code fehler;
  auto selbst = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (!fehler) return selbst.parent_path();
  auto pfad = std::filesystem::absolute(argv0 ? argv0 : ".", fehler);
  return pfad.parent_path();
}

}  // namespace nczam
