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
#include "core/Zahlentext.h"
#include "jobfile/Jobdatei.h"
#include "jobfile/Tabelle_CSV.h"
#include "import/Importbefehle.h"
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

// Walks the arguments once, left to right. A repeated option overwrites its earlier value.
// Anything unrecognised, including file names, goes to Rest in its order. The first error returns
// at once with what was read so far, so later arguments are not looked at. Example: {"--port=sim",
// "job.ZMW"} gives Port from "sim" and Rest {"job.ZMW"}.
Startoptionen Startoptionen_Lesen(const std::vector<std::string>& argumente) {
  Startoptionen o;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& a = argumente[i];
    if (a == "--help" || a == "-h") {
      o.Hilfe = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--einstellungen") {
      // The bounds check must come before argumente[++i], which would otherwise read past the last
      // argument.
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
        // Drops the 7 characters of "--port=", so "--port=io" gives "io".
        wert = a.substr(7);
      }
      // An empty result from Portangabe_Lesen means the text names no known port, which is an
      // error here.
      o.Port = Portangabe_Lesen(wert);
      if (!o.Port) {
        o.Fehler = "Unbekannter Port \"" + wert + "\" (erlaubt: sim, ppdev:/dev/parport0, io).";
        return o;
      }
    } else if (a == "--seriell" || a.rfind("--seriell=", 0) == 0) {
      // Only the separate form needs a following argument; for "--seriell=" the value is in the
      // same argument and is checked for emptiness below.
      if (a == "--seriell" && i + 1 >= argumente.size()) {
        o.Fehler = "Nach --seriell fehlt das Gerät (zum Beispiel /dev/ttyUSB0).";
        return o;
      }
      // substr(10) drops the 10 characters of "--seriell=".
      o.Seriell = a == "--seriell" ? argumente[++i] : a.substr(10);
      // Catches both "--seriell=" with nothing after it and "--seriell" followed by an empty
      // argument.
      if (o.Seriell->empty()) {
        o.Fehler = "Nach --seriell fehlt das Gerät (zum Beispiel /dev/ttyUSB0).";
        return o;
      }
    } else if (a.rfind("--einstellungen=", 0) == 0) {
      // Takes everything after the 16 characters of "--einstellungen=" as the folder.
      o.Einstellungsordner = a.substr(16);
    } else {
      o.Rest.push_back(a);
    }
  }
  return o;
}

// NCZAM_PORT only fills in a port the command line did not give, so the command line wins. An
// empty or null value is ignored, and an earlier error keeps its own message.
void Port_aus_Umgebung(Startoptionen& o, const char* nczam_port) {
  if (o.Port || nczam_port == nullptr || *nczam_port == '\0' || !o.Fehler.empty()) return;
  o.Port = Portangabe_Lesen(nczam_port);
  if (!o.Port)
    o.Fehler = std::string("Unbekannter Port in NCZAM_PORT: \"") + nczam_port + "\" (erlaubt: sim, ppdev:/dev/parport0, io).";
}

// As for the port, the command line's --seriell wins and an empty variable is ignored; the value
// is taken as given, without checking.
void Seriell_aus_Umgebung(Startoptionen& o, const char* nczam_seriell) {
  if (o.Seriell || nczam_seriell == nullptr || *nczam_seriell == '\0') return;
  o.Seriell = nczam_seriell;
}

// Handles the options that end the program before it starts, in priority order. An error goes to
// the error output with exit code 2, then help, then version, each printed with exit code 0. With
// both --help and --version, only the help is printed. nullopt tells the caller to go on.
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

namespace {
// The endings of the drawings the import knows, for the messages.
const char* const kZeichnungsendungen = ".plt, .hpgl, .dxf, .nc, .ngc, .tap, .gcode, .cnc, .din";
}  // namespace

const char* const Importieren_Hilfetext =
    "  importieren EIN [--format hpgl|dxf|gcode] [-o AUS] [--verbinden] [--tabelle DATEI]\n"
    "                        Importiert die Zeichnung EIN (.plt/.hpgl HPGL, .dxf DXF, .nc, .ngc,\n"
    "                        .tap, .gcode, .cnc, .din G-Code, Groß- oder Kleinschreibung, oder im\n"
    "                        Format nach --format) wie die Menübefehle, mit den Werten der\n"
    "                        Einstellungsdatei, und schreibt den Auftrag AUS (.ZMG oder .ZMW);\n"
    "                        --verbinden verbindet lose Linien zu Konturen (wie \"Linien verbinden\"\n"
    "                        nach dem DXF-Import); --tabelle schreibt die Tabelle als CSV (nach\n"
    "                        einem Lesefehler: was bis dahin gelesen war). Am Ende steht der\n"
    "                        Importbericht auf der Fehlerausgabe: Format, Einheiten, Objekte,\n"
    "                        übergangene Elemente und je Warnung eine Zeile \"Warnung: …\". Eine\n"
    "                        Datei ohne ein Objekt (leer, binär, anderes Format) ist ein Fehler;\n"
    "                        jede Meldung nennt die Datei, ein Lesefehler auch die Zeile.\n"
    "                        Rückgabewert 1, wenn der Import scheiterte.\n";

const char* const Konturen_Hilfetext =
    "  konturen EIN -o AUS [--tabelle DATEI]\n"
    "                        Berechnet die Fräserbahnen mit Radiuskorrektur (Winkel, XKorektur,\n"
    "                        YKorektur) aller Objekte des Auftrags EIN (.ZMG, .ZMW) oder der\n"
    "                        Zeichnung EIN (.plt, .dxf, .nc …, importiert wie mit importieren) und\n"
    "                        schreibt den Auftrag AUS; --tabelle schreibt die Tabelle als CSV.\n"
    "                        Objekte, deren Bahn sich schneidet oder umkehrt, nennt eine Warnung.\n";

namespace {

// The format of a drawing by --format or by its ending.
std::optional<Zeichnungsformat> zeichnungsformat(const std::filesystem::path& datei, const std::string& format) {
  // An explicit --format wins over the ending. An empty or other format string falls through to
  // the ending, which may give no format at all.
  if (format == "hpgl") return Zeichnungsformat::HPGL;
  if (format == "dxf") return Zeichnungsformat::DXF;
  if (format == "gcode") return Zeichnungsformat::GCode;
  return Zeichnungsformat_nach_Endung(datei);
}

// Writes the CSV when asked for, and the job when the reading went well. The exit code.
// teil: after a failed import, the rows read up to the error, which the CSV shows.
int auftrag_schreiben(Kern& k, const Umwandeln_Auftrag& a, bool gelesen, const Punkttabelle* teil = nullptr) {
  // The table as it stands after reading, also when the reading stopped at an error.
  if (a.Tabelle) {
    // The CSV is written before the read result is looked at, so a failed read still leaves what
    // was read. Binary mode keeps the text's line endings unchanged.
    std::ofstream csv(*a.Tabelle, std::ios::binary);
    csv << Tabelle_als_CSV(teil ? *teil : k.Tabelle);
    // A failed CSV write returns 1 before any read error is shown.
    if (!csv.flush()) {
      std::cerr << "nc-zam-cli: " << a.Tabelle->string() << " kann nicht geschrieben werden.\n";
      return 1;
    }
  }
  // Only after the CSV: a failed read writes no job, but the partial table has already gone to the
  // CSV.
  if (!gelesen) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  // importieren allows leaving out -o; then nothing further is written and the run counts as a
  // success.
  if (a.Aus.empty()) return 0;
  // The dereference relies on Umwandeln_Lesen having rejected any non-empty Aus without a .ZMG or
  // .ZMW ending. true writes the G-code form with Jobzeilen::Alle, false the point table.
  const bool geschrieben = *Gcodeform_nach_Endung(a.Aus) ? ZMG_Schreiben(k.Tabelle, a.Aus, Jobzeilen::Alle, k.Fehler)
                                                         : ZMW_Schreiben(k.Tabelle, a.Aus, k.Fehler);
  if (!geschrieben) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  return 0;
}

}  // namespace

// With importieren the importieren syntax is read, which adds --verbinden and --format; otherwise
// these count as file names. Exactly one file name is allowed, and umwandeln also needs -o. The
// checks run as argument syntax, format name, drawing format, then job endings. Example:
// importieren "a.dxf -o b.ZMW" gives Ein a.dxf, Aus b.ZMW and the format from the ending.
Umwandeln_Auftrag Umwandeln_Lesen(const std::vector<std::string>& argumente, bool importieren) {
  Umwandeln_Auftrag a;
  std::vector<std::string> dateien;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (importieren && arg == "--verbinden") {
      a.Verbinden = true;
    } else if (arg == "-o" || arg == "--tabelle" || (importieren && arg == "--format")) {
      if (i + 1 >= argumente.size()) {
        // --format gets its own message, naming the allowed formats instead of a missing file.
        a.Fehler = "Nach " + arg + (arg == "--format" ? " fehlt das Format (hpgl, dxf oder gcode)." : " fehlt die Datei.");
        return a;
      }
      const std::string& wert = argumente[++i];
      if (arg == "-o") a.Aus = wert;
      else if (arg == "--tabelle") a.Tabelle = wert;
      else a.Format = wert;
    } else if (importieren && arg.rfind("--format=", 0) == 0) {
      // Drops the 9 characters of "--format=".
      a.Format = arg.substr(9);
    } else {
      dateien.push_back(arg);
    }
  }
  // A second file name, or none, is rejected here, and so is umwandeln without -o.
  if (dateien.size() != 1 || (!importieren && a.Aus.empty())) {
    a.Fehler = importieren ? "Aufruf: importieren EIN [--format hpgl|dxf|gcode] [-o AUS] [--verbinden] [--tabelle DATEI]"
                           : "Aufruf: umwandeln EIN -o AUS [--tabelle DATEI]";
    return a;
  }
  a.Ein = dateien[0];
  if (importieren) {
    if (!a.Format.empty() && a.Format != "hpgl" && a.Format != "dxf" && a.Format != "gcode") {
      a.Fehler = "Unbekanntes Format \"" + a.Format + "\" (erlaubt: hpgl, dxf, gcode).";
      return a;
    }
    // Reached with an empty or valid Format. An ending that no drawing format matches is rejected
    // unless --format names the format.
    if (!zeichnungsformat(a.Ein, a.Format)) {
      a.Fehler = "Die Endung von \"" + a.Ein.string() + "\" ist keine der Zeichnungen (" + kZeichnungsendungen +
                 "); das Format gibt --format an.";
      return a;
    }
  }
  // For importieren only the output must be a job file, since the input is a drawing; for
  // umwandeln both must be. An empty output (importieren without -o) is skipped.
  for (const auto& datei : importieren ? std::vector{a.Aus} : std::vector{a.Ein, a.Aus}) {
    if (datei.empty()) continue;
    if (!Gcodeform_nach_Endung(datei)) {
      a.Fehler = "Die Endung von \"" + datei.string() + "\" ist weder .ZMG noch .ZMW.";
      return a;
    }
  }
  return a;
}

// The table is cleared first so the rows of an earlier read do not mix with this file. The
// dereference relies on Umwandeln_Lesen having checked Ein's ending. The row count is printed only
// on success.
int Umwandeln_Ausfuehren(Kern& k, const Umwandeln_Auftrag& a) {
  k.Tabelle.Punkttabelle_Leeren();
  const bool ein_gcode = *Gcodeform_nach_Endung(a.Ein);
  const bool gelesen = ein_gcode ? ZMG_Lesen(k.Tabelle, a.Ein, k.Fehler) : ZMW_Lesen(k.Tabelle, a.Ein, k.Fehler);
  const int ergebnis = auftrag_schreiben(k, a, gelesen);
  if (ergebnis == 0) std::cerr << "umwandeln: " << k.Tabelle.Zeilenanzahl() << " Zeilen\n";
  return ergebnis;
}

namespace {

// A drawing imported as the menu commands import it, one path with them: the joining as
// --verbinden says, the report printed by the caller instead of the hints window.
Importergebnis zeichnung_importieren(Programm& p, const Umwandeln_Auftrag& a) {
  // The import works through pointers to the program's view and joining state, so these are set
  // before each import.
  p.Import.Ansicht = &p.Ansicht;
  p.Import.Verbinden = &p.Verbinden;
  Importauftrag auftrag;
  auftrag.Datei = a.Ein;
  auftrag.Format = *zeichnungsformat(a.Ein, a.Format);
  auftrag.Verbinden = a.Verbinden ? Verbinden_Wahl::Ja : Verbinden_Wahl::Nein;
  // No hints window: the report stays in the returned result for the caller to print.
  auftrag.Hinweise_Zeigen = false;
  return Zeichnung_Importieren(p, p.Vorbereitung, p.Import, auftrag);
}

}  // namespace

// After a failed import the CSV gets e.Teil, the rows read before the error. The objects are
// counted from the same table the CSV got, and the report is printed whether or not the import
// worked.
int Importieren_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a) {
  Importergebnis e = zeichnung_importieren(p, a);
  const int ergebnis = auftrag_schreiben(p, a, e.Gelesen, e.Gelesen ? nullptr : &e.Teil);
  Objekte_Zaehlen(e.Gelesen ? p.Tabelle : e.Teil, e.Bericht);
  std::cerr << Importbericht_Text(e.Bericht);
  return ergebnis;
}

const char* const GCode_Hilfetext =
    "  gcode JOB -o DATEI.nc [--kopf DATEI] [--fuss DATEI] [--trotzdem]\n"
    "                        Schreibt den G-Code des Auftrags JOB (.ZMW oder .ZMG) wie \"Starten\"\n"
    "                        mit \"Ausgabe in Datei\", mit den gespeicherten Optionen des\n"
    "                        Fräsfensters; Kopf- und Fußzeilen aus NC-ZAM-G-codeKopf.INI und\n"
    "                        NC-ZAM-G-codeFuss.INI im Einstellungsordner oder aus --kopf, --fuss.\n"
    "                        Ist der Fräser für ein Objekt zu groß (die Fräserbahn schneidet sich,\n"
    "                        kehrt um oder schneidet ins Teil), wird nichts geschrieben und die\n"
    "                        Objekte werden genannt (Rückgabe 1); --trotzdem schreibt dann doch.\n"
    "  gcode JOB --online [--protokoll DATEI] [--trotzdem]\n"
    "                        Schickt dieselben Zeilen online über die serielle Schnittstelle\n"
    "                        (--seriell) mit Echo-Prüfung; --protokoll schreibt das\n"
    "                        Verbindungsprotokoll.\n"
    "  steuerung-simulieren [--geraet PFAD]\n"
    "                        Eine simulierte NC-Pilot-Steuerung an einem Pseudoterminal: zeigt das\n"
    "                        Gerät für --seriell (mit --geraet zusätzlich als Verknüpfung PFAD),\n"
    "                        beantwortet Rahmen und Abfragen, arbeitet ihren Puffer mit den\n"
    "                        Geschwindigkeiten der Rahmen ab und zeigt jeden Rahmen an. Eingaben:\n"
    "                        x, y, z, w, not schalten Endschalter und NOT-AUS um, still die\n"
    "                        Antworten, frei den immer freien Puffer, status zeigt den Zustand.\n"
    "                        Ende mit Strg+C.\n"
    "  steuerung-simulieren --gcode [--verstummen-nach N]\n"
    "                        Eine simulierte G-Code-Steuerung: gibt jede Zeile als Echo zurück\n"
    "                        (nach N Zeilen keine Antwort mehr) und zeigt sie an; Ende mit Strg+C.\n"
    "                        --verstummen-nach allein wählt sie auch.\n";

// Exactly one job file, and exactly one of -o and --online. a.Aus.empty() == !a.Online is true
// when both are missing (true == true) or both are given (false == false).
GCode_Auftrag GCode_Auftrag_Lesen(const std::vector<std::string>& argumente) {
  GCode_Auftrag a;
  std::vector<std::string> dateien;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (arg == "--online") {
      a.Online = true;
    } else if (arg == "--trotzdem") {
      a.Trotzdem = true;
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
    a.Fehler = "Aufruf: gcode JOB -o DATEI.nc [--kopf DATEI] [--fuss DATEI] [--trotzdem] oder gcode JOB --online "
                "[--protokoll DATEI] [--trotzdem]";
    return a;
  }
  a.Job = dateien[0];
  // Job is set even when its ending is rejected; the caller must check Fehler first.
  if (!Gcodeform_nach_Endung(a.Job)) a.Fehler = "Die Endung von \"" + a.Job.string() + "\" ist weder .ZMG noch .ZMW.";
  return a;
}

namespace {

// Reads the job and computes its contours as "Objekte fräsen" does.
bool gcode_auftrag_lesen(Programm& p, const GCode_Auftrag& a) {
  // Steps run in this order: clear, read, record the job in the settings, number the objects,
  // compute all contours, check the cutter. A failed read stops before the later steps.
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
  // --trotzdem only warns about a cutter that is too large; without it the check rejects the job,
  // and the caller writes or sends nothing.
  if (!Fraeser_Pruefen(p, a.Trotzdem ? Fraeserpruefung::Warnen : Fraeserpruefung::Ablehnen)) {
    std::cerr << "gcode: es wird nichts geschrieben; --trotzdem schreibt trotzdem.\n";
    return false;
  }
  return true;
}

}  // namespace

// The receive callback captures the local g by reference, so it is set before the start and
// cleared before g goes out of scope. The run counts as done only when the start succeeded and no
// stop was requested. The protocol is still written after an abort.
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
  // The sent-line count is the number of protocol entries in the sending direction.
  for (const auto& e : g.Protokoll.Eintraege())
    if (e.Art == Verbindungsprotokoll::Richtung::Gesendet) ++gesendet;
  // A failed protocol write is shown, but the exit code depends only on whether the run finished.
  if (a.Protokoll && !g.Protokoll.Schreiben(*a.Protokoll, p.Fehler)) Fehlermeldung_Zeigen(p);
  std::cerr << "gcode: " << gesendet << " Zeilen gesendet (" << port.Geraet() << ")"
            << (gelaufen ? "" : ", abgebrochen") << "\n";
  return gelaufen ? 0 : 1;
}

// Header and footer paths are checked before the job is read, so a missing file or a folder fails
// before any contour work. Given paths replace the default files in g.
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
  // Zeilenzaehler is read from g after writing, as the count of written lines.
  std::cerr << "gcode: " << g.Zeilenzaehler << " Zeilen\n";
  return 0;
}

// Parses first with the importieren syntax. If that fails and the input has a job ending (an
// ending importieren rejects unless --format is given), it parses again as umwandeln, which
// requires -o and checks both endings.
Umwandeln_Auftrag Konturen_Lesen(const std::vector<std::string>& argumente) {
  // As importieren for a drawing, as umwandeln for a job file.
  Umwandeln_Auftrag a = Umwandeln_Lesen(argumente, true);
  if (!a.Fehler.empty() && !a.Ein.empty() && Gcodeform_nach_Endung(a.Ein)) a = Umwandeln_Lesen(argumente, false);
  // Any error found before the input file was set, such as a wrong file count or a missing option
  // value, becomes the konturen usage line.
  if (!a.Fehler.empty() && a.Ein.empty()) a.Fehler = "Aufruf: konturen EIN -o AUS [--tabelle DATEI]";
  // The importieren syntax accepts a missing -o, but konturen always writes a job.
  if (a.Fehler.empty() && a.Aus.empty()) a.Fehler = "Aufruf: konturen EIN -o AUS [--tabelle DATEI]";
  // Example: "x.txt -o y.ZMW" fails as importieren with the drawing-ending message; x.txt has no
  // job ending, so there is no second parse. The message is then replaced by one that also names
  // .ZMG and .ZMW.
  if (!a.Fehler.empty() && a.Fehler.find("keine der Zeichnungen") != std::string::npos)
    a.Fehler = "Die Endung von \"" + a.Ein.string() + "\" ist weder .ZMG, .ZMW noch eine der Zeichnungen (" +
               kZeichnungsendungen + ").";
  return a;
}

int Konturen_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a) {
  bool gelesen = false;
  std::optional<Importergebnis> import;
  // The optional has a value only for a job ending, and its bool picks the ZMG or the ZMW reader;
  // any other ending is imported as a drawing.
  if (const auto gcodeform = Gcodeform_nach_Endung(a.Ein)) {
    p.Tabelle.Punkttabelle_Leeren();
    gelesen = *gcodeform ? ZMG_Lesen(p.Tabelle, a.Ein, p.Fehler) : ZMW_Lesen(p.Tabelle, a.Ein, p.Fehler);
  } else {
    import = zeichnung_importieren(p, a);
    gelesen = import->Gelesen;
    // What the reader passed over or warns of; the whole report is importieren's.
    std::cerr << Importhinweise_Text(import->Bericht);
  }
  if (gelesen) {
    Konturen_alle_berechnen(p);
    // Objects whose paths fail the check give only a warning; the job is written anyway and the
    // exit code stays unchanged.
    const std::vector<long> objekte = Konturen_Pruefen(p.Tabelle);
    if (!objekte.empty()) {
      std::string warnung = Konturwarnung_Text(objekte, objekte.size());
      // Carriage returns in the warning text become newlines so it prints as separate lines on the
      // terminal.
      std::replace(warnung.begin(), warnung.end(), '\r', '\n');
      std::cerr << "nc-zam-cli: Warnung: " << warnung << "\n";
    }
  }
  // Partial rows go to the CSV only after a failed drawing import; after a failed job read the CSV
  // gets whatever p.Tabelle holds.
  const int ergebnis = auftrag_schreiben(p, a, gelesen, import && !gelesen ? &import->Teil : nullptr);
  if (ergebnis == 0) std::cerr << "konturen: " << p.Tabelle.Zeilenanzahl() << " Zeilen\n";
  return ergebnis;
}

// On Linux /proc/self/exe links to the running executable, and its folder is returned. Otherwise
// argv0 (or "." when it is null) is made absolute against the working directory and its parent
// returned. Example: working directory /usr/local and argv0 "bin/nc-zam" give /usr/local/bin.
std::filesystem::path Programmordner_Ermitteln(const char* argv0) {
  std::error_code fehler;
  auto selbst = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (!fehler) return selbst.parent_path();
  auto pfad = std::filesystem::absolute(argv0 ? argv0 : ".", fehler);
  return pfad.parent_path();
}

}  // namespace nczam
