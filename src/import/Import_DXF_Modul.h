// The DXF reader: lines, points, arcs, circles, polylines (with bulges), splines, ellipses and
// inserted blocks of a DXF drawing, read group by group (a group code line and its value).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Kern.h"
#include "import/Import_DXF_Kurven.h"
#include "import/Importbericht.h"
#include "import/Importtext.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

// Everything the reader keeps of the entity being read (lengths in µm, angles in degrees).
struct DXF_Zustand {
  double X = 0, Y = 0, Z = 0;
  double X2 = 0, Y2 = 0, Z2 = 0;
  double Radius = 0;
  double Startwinkel = 0, Endwinkel = 0;
  double Ausbuchtung = 0;
  long Punkte_folgen = 0;  // group 66
  long Flags = 0;          // group 70
  long Punktanzahl = 0, Verbleibend = 0;  // group 90 of a lightweight polyline
  std::string Unterklasse, Elementname;
  double Erster_X = 0, Erster_Y = 0, Erster_Z = 0;  // first vertex of a closed polyline
  long Gemerkte_Flags = 0;
  int Bogen_Zustand = 0;         // 0 no bulge arc open, 1 one starts here, 2 one ends here
  double Bogen_offen = 0;        // non-zero while a bulge arc is open
  double Bogen_Start_X = 0, Bogen_Start_Y = 0, Bogen_Start_Z = 0;
  double Bogen_Winkel = 0;       // included angle of the arc that starts at the last bulge
  double Bogen_Winkel_vorher = 0;  // included angle of the arc that ends at this vertex
  double I = 0, J = 0, K = 0, R = 0;
  // Group 230 below 0 on an arc, circle or lightweight polyline read straight to rows: its plane
  // is seen from below, its rows (from Beginn_Zeile on) are mirrored in X when it ends.
  bool Spiegeln = false;
  long Beginn_Zeile = 0;
};

// One group of a block's entities, kept until the block is inserted.
struct DXF_Gruppe {
  int Code = 0;
  std::string Wert;
  long Zeile = 0;  // line of the group code in the file
};

// A block of the BLOCKS section: its base point (drawing units) and its entities as groups.
struct DXF_Block {
  double Basis_X = 0, Basis_Y = 0;
  std::vector<DXF_Gruppe> Gruppen;
};

// The DXF reader at work: its state, the colour that outlives the import, the settings.
struct DXF_Leser {
  Kern& k;
  long& Farbe;
  DXF_Zustand Z;
  // Set by a row whose coordinates leave the 32-bit range of whole µm; no row is appended
  // after it and the reading ends with a conversion error.
  bool Wert_zu_gross = false;
  // The line of the first coordinate beyond that range, for the message (0: none seen).
  long Zeile_zu_gross = 0;
  // The value of the header variable $INSUNITS, when the drawing has one.
  std::string Einheiten{};
  // The file being read, when it is held whole: the part read is handed back as the reading
  // goes on, so that a large drawing does not hold its file and its rows at once.
  Importtext* Datei = nullptr;
  // The rows of the entities section, gathered and appended a block at a time.
  Zeilenstapel* Stapel = nullptr;
  // What the reading passed over and warns of, when the caller wants to know.
  Importbericht* Bericht = nullptr;
  // µm per drawing unit: 1000 for millimetres and drawings without units.
  double Faktor = 1000;
  // The line of the file at the group being read (1-based), for the messages.
  long Zeile = 0;
  // The blocks by name, the chain of blocks being inserted and how many of their groups the
  // inserts have read.
  std::map<std::string, DXF_Block, std::less<>> Bloecke{};
  std::vector<std::string> Einfuegekette{};
  long Einfuegungen = 0;
  // Where the bulge arc being cut ends: on its vertex.
  std::optional<DXF_Punkt> Bogen_Ende{};
  // The colour of the insert being drawn, for entities of colour 0 (BYBLOCK); -1 outside.
  long Block_Farbe = -1;
  // The pending read error (number and a description that begins with "Zeile N: ").
  long Fehlernummer = 0;
  std::string Fehlertext{};
};

// Appends one row from the state (the colour mapped first: 7 and 15 to 1, below 1 to 1, above
// 14 to 12), with the motion word of the pending row. A row with a value beyond the 32-bit
// range of whole µm is not appended: it sets Wert_zu_gross.
void DXF_Zeile_anfuegen(DXF_Leser& l);

// The arc about the centre (X, Y) as short segments, or as one counter-clockwise arc row.
void Bogen_in_Strecken(DXF_Leser& l, double a, double b, double r);
void Bogen_als_G03(DXF_Leser& l, double a, double b, double r);

// Direction of (dx, dy) in degrees, (0, 360], floored to 0.001; 0 for no direction.
double DXF_Richtungswinkel(double dx, double dy);

// Reads DXF text into the point table: the units of its header, its blocks, the rows of its
// ENTITIES sections. False after a read error (Fehlernummer, Fehlertext): a value beyond the
// range of the program's integers, a line where a group code belongs, a block that inserts
// itself.
bool DXF_Abschnitte_lesen(DXF_Leser& l, std::string_view text);

// What $INSUNITS means for the reading: the factor to millimetres (nothing when the drawing is
// read as it stands) and the words for the report ("Zoll (1), umgerechnet in Millimeter").
struct DXF_Einheit {
  double Millimeter = 1;
  bool Umgerechnet = false;
  std::string Text;
};
DXF_Einheit DXF_Einheit_von(std::string_view insunits);

// Reads the file LetzteDatei into the point table: start row, the drawing, end row, zero shift.
// False after an error (pending in k.Fehler, its description beginning with "Zeile N: "): the
// rows read so far stay, without end row and without zero shift. einheiten, when given,
// receives the value of $INSUNITS (empty without); bericht, when given, the units, what was
// passed over and the warnings.
bool DXF_Datei_lesen(Kern& k, long& farbe, Ausdehnungen& ausdehnung, std::string* einheiten = nullptr,
                     Importbericht* bericht = nullptr);

}  // namespace nczam
