// Options shared by both executables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "import/Importbericht.h"
#include "motion/Portzugriff.h"

namespace nczam {

struct Startoptionen {
  std::optional<std::filesystem::path> Einstellungsordner;  // --einstellungen ORDNER
  bool Hilfe = false;                                       // --help
  bool Version = false;                                     // --version
  std::optional<Portangabe> Port;                           // --port sim|ppdev:GERÄT|io
  std::optional<std::string> Seriell;                       // --seriell GERÄT
  std::vector<std::string> Rest;                            // everything else, in order
  std::string Fehler;                                       // German text of a wrong option
};

// The lines of --help that describe the options both executables share.
extern const char* const Optionen_Hilfetext;

Startoptionen Startoptionen_Lesen(const std::vector<std::string>& argumente);

// Without --port: the port from the environment variable NCZAM_PORT (its text, or none), in
// the same forms; a wrong text there is a wrong option.
void Port_aus_Umgebung(Startoptionen& o, const char* nczam_port);

// Answers a wrong option, --help and --version on the console. Returns the exit code when
// the program ends here, no value when it goes on.
std::optional<int> Startoptionen_Beantworten(const Startoptionen& o, const char* programmname,
                                             const std::string& hilfetext);

// "umwandeln EIN -o AUS [--tabelle DATEI]": a job file converted into the other form (or the
// same), each form by its file's extension (.ZMG or .ZMW). "importieren EIN [--format
// hpgl|dxf|gcode] [-o AUS] [--tabelle DATEI]": a drawing (.plt, .hpgl, .dxf, the G-code endings, or the
// format given) imported as the menu commands do, written as a job and/or as CSV, with a
// short report on the error output.
struct Umwandeln_Auftrag {
  std::filesystem::path Ein, Aus;                // Aus may be empty for importieren
  std::optional<std::filesystem::path> Tabelle;  // CSV of the table as read
  bool Verbinden = false;                        // importieren --verbinden: join loose segments
  std::string Format;                            // importieren: "hpgl", "dxf", "gcode"
  std::string Fehler;                            // German text of a wrong call
};
// importieren: the input is a drawing instead of a job file.
Umwandeln_Auftrag Umwandeln_Lesen(const std::vector<std::string>& argumente, bool importieren = false);
extern const char* const Umwandeln_Hilfetext;
extern const char* const Importieren_Hilfetext;
// "konturen EIN -o AUS [--tabelle DATEI]": a job file or a drawing with the corrected contours
// of every object computed, written as a job.
Umwandeln_Auftrag Konturen_Lesen(const std::vector<std::string>& argumente);
extern const char* const Konturen_Hilfetext;


class Kern;
class Programm;
// Runs the conversion; errors go through the error report. Returns the exit code.
int Umwandeln_Ausfuehren(Kern& k, const Umwandeln_Auftrag& a);
// Runs the import with the settings of the program (factors, tolerances, arcs) and writes the job.
int Importieren_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a);
// Reads the job or drawing, computes every object's contour, names the objects whose path the
// tool cannot follow on standard error, and writes the job.
int Konturen_Ausfuehren(Programm& p, const Umwandeln_Auftrag& a);

// Without --seriell: the serial device from the environment variable NCZAM_SERIELL, if set.
void Seriell_aus_Umgebung(Startoptionen& o, const char* nczam_seriell);

// "gcode JOB -o DATEI.nc [--kopf DATEI] [--fuss DATEI]": the G-code file of a job as "Starten"
// writes it in file mode, with the milling window's stored options.
// "gcode JOB --online [--protokoll DATEI]": the same lines streamed over the serial port.
struct GCode_Auftrag {
  std::filesystem::path Job, Aus;
  std::optional<std::filesystem::path> Kopf, Fuss;
  bool Online = false;
  bool Trotzdem = false;  // --trotzdem: writes paths the tool cannot follow
  std::optional<std::filesystem::path> Protokoll;  // the link log, written at the end
  std::string Fehler;  // German text of a wrong call
};
GCode_Auftrag GCode_Auftrag_Lesen(const std::vector<std::string>& argumente);
extern const char* const GCode_Hilfetext;
// Reads the job, computes the contours and writes the file; objects whose path the tool cannot
// follow refuse it unless a.Trotzdem (also online). Returns the exit code.
int GCode_Ausfuehren(Programm& p, const GCode_Auftrag& a);
class Serielle_Schnittstelle;
// Online: reads the job, computes the contours, streams it as "Starten" does without "Ausgabe in
// Datei" and ends with the end lines. Returns the exit code (1 when the link stopped).
int GCode_Online_Ausfuehren(Programm& p, const GCode_Auftrag& a, Serielle_Schnittstelle& port);

// The folder of the running executable.
std::filesystem::path Programmordner_Ermitteln(const char* argv0);

}  // namespace nczam
