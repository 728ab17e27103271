// The import commands of the main window, registered in the command register.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/Kern.h"
#include "edit/Punktoperationen.h"
#include "import/Importbericht.h"
#include "import/Segmente_verbinden.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

namespace nczam {

enum class Zeichnungsformat { HPGL, DXF, GCode };

// The format of a drawing by its file ending, upper or lower case: .plt and .hpgl HPGL, .dxf
// DXF, .nc, .ngc, .tap, .gcode, .cnc and .din G-code; no value for any other ending.
std::optional<Zeichnungsformat> Zeichnungsformat_nach_Endung(const std::filesystem::path& datei);
// "HPGL", "DXF", "G-Code".
const char* Zeichnungsformat_Name(Zeichnungsformat format);

// A reader of one format: reads the file LetzteDatei of the Kern into its table (start row,
// drawing, end row, zero shift), with the DXF colour that carries over, the drawing's extents
// and the report it fills (passed-over types, warnings, units). False and a pending error
// after a read error.
using Zeichnungsleser = std::function<bool(Kern& k, long& farbe, Ausdehnungen& ausdehnung, Importbericht& bericht)>;

// State of the imports that outlives one command.
struct Importzustand {
  // What an import does after reading: contours when shown, the view reset and redraw, the
  // material dialog. Set by the program for the parts that are there.
  std::function<void()> Nach_dem_Lesen;
  // The colour of the DXF reader: it carries over from entity to entity and from import to
  // import (0 at program start).
  long DXF_Farbe = 0;
  // The joining of loose segments after a DXF import and from the point menu.
  Segmentzustand Segmente{};
  // What the joining needs of the floors beside it: the view it redraws and the join record.
  Ansichtszustand* Ansicht = nullptr;
  Verbindezustand* Verbinden = nullptr;
  // The readers by format; an empty one is the program's own (tests put theirs here).
  Zeichnungsleser HPGL_Leser{}, DXF_Leser{}, GCode_Leser{};
};

// Whether the loose segments are joined after reading: ask "Linien verbinden" (a DXF import
// of the menu), or as the caller says (the command line's --verbinden).
enum class Verbinden_Wahl { Fragen, Ja, Nein };

struct Importauftrag {
  std::filesystem::path Datei;  // as the user named it
  Zeichnungsformat Format = Zeichnungsformat::DXF;
  Verbinden_Wahl Verbinden = Verbinden_Wahl::Fragen;
  // A window with the passed-over types and the warnings when there are any (the menu); the
  // command line prints the whole report instead.
  bool Hinweise_Zeigen = true;
};

struct Importergebnis {
  bool Gelesen = false;
  Importbericht Bericht;
  // After a failed reading: the rows read up to the error (the Kern's table is as before).
  Punkttabelle Teil;
};

// The import of a drawing, one path for the menu commands and the command-line program:
// 1. the file is checked at once (a missing file, a folder, a device, a named pipe, an
//    unreadable, empty or binary file each get their own message; nothing is opened that
//    could wait); 2. read by the format's reader into a table of its own, under the overlay
//    "Daten werden geladen" (DXF and G-code); 3. a read error, or a file that yields no
//    object, is reported naming the file ("Datei NAME, Zeile N: …") and ends the import with
//    the table, the view, the extents, the DXF colour, the current file and the caption as
//    they were; 4. otherwise the new table takes the old one's place, the file becomes the
//    current file (Importdatei_Uebernehmen), HPGL loses its duplicate points, the others are
//    renumbered; 5. the hints window (passed-over types, warnings); 6. the joining of loose
//    segments as chosen; 7. the cursor to object 1, row 2, and the follow-ups (contours, view,
//    material dialog). The report is filled on both paths but for the counts of rows and
//    objects, which Objekte_Zaehlen gives of the table (or of the rows read up to an error).
Importergebnis Zeichnung_Importieren(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import,
                                     const Importauftrag& auftrag);

// The description of a failed import as the user sees it: the file named in front of the
// reader's description ("Datei NAME, Zeile N: …" or "Datei NAME: …"), unless it names the
// file already.
std::string Importfehler_Text(const std::string& datei, const std::string& beschreibung);

// The G-code filter of "Importieren &G-Code (Test)": every file, or the G-code endings.
extern const char* const GCode_Importfilter;

// "Importieren &HPGL": choose the file, then Zeichnung_Importieren.
void Importieren1(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Importieren &DXF": choose the file, then Zeichnung_Importieren with the question.
void Importieren2(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Importieren &G-Code (Test)": choose the file, then Zeichnung_Importieren.
void Importieren3(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

void Importbefehle_Registrieren(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Punkte automatisch verbinden": renumber, then join the loose segments; the view redraws.
void Punkte_automatisch_verbinden(Kern& k, Importzustand& import);
// The commands of the joining; the view and the join record are the import state's from now on.
void Verbindungsbefehle_Registrieren(Kern& k, Importzustand& import, Ansichtszustand& ansicht,
                                     Verbindezustand& verbinden);

}  // namespace nczam
