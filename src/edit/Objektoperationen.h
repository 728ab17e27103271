// Operations on whole objects: their place in the milling order, milling direction, correction
// side and start point, and deleting, copying and moving them.
#pragma once

#include "core/Kern.h"

namespace nczam {

// Marks every unmarked point row of the current object: the first step of every target set
// (the marked objects and the current one).
void Aktuelles_Objekt_markieren(Kern& k);

// --- Milling order ---

// Moves the marked rows and the current object behind all other point rows (before the end
// row), clears every mark, renumbers; the last object becomes the current one.
void Objekt_nach_hinten(Kern& k);
// The same without adding the current object: only the marked rows move.
void Markierte_nach_hinten(Kern& k);

// --- Direction and correction side ---

// Reverses every marked object (one whose first row is marked) and the current object. The
// marks stay; the current object is kept.
void Fraesrichtung_umkehren(Kern& k);
// Reverses the rows erste..letzte of one object: points and arc cells in reverse order, each
// segment's kind moved to the row it now arrives at (G02 and G03 exchanged), the first row G00.
// Recomputes the object's corrected contour.
void Objekt_umkehren(Kern& k, long erste, long letzte);

// The next correction side: none (0) → right (1) → left (2) → none; every other value → none.
long Korektur_weiter(long korektur);
// Moves every marked object (one whose first row is marked) and the current object to its next
// correction side. The marks stay; the current object is kept.
void OPKonturDrehen(Kern& k);
// One object on rows erste..letzte: only in contour editing and with a current object.
void OPKonturDrehen_Go(Kern& k, long erste, long letzte);

// --- Start point (current object, closed objects only) ---

// The closed point sequence P0 P1 … P0 becomes P1 P2 … P0 P1. Each segment's kind and arc
// cells go along with the point it arrives at, so arcs stay arcs between the same points.
void Anfangspunkt_einen_vor(Kern& k);
// The current row's point becomes the object's start point: the closed sequence is turned
// until that point comes first; every row keeps its segment's kind and arc cells with its point.
// The current row index stays; rows outside the current object do nothing.
void Punkt_als_Startpunkt(Kern& k);

// --- Delete, copy, move ---

// The question before deleting, "Objekt wirklich Löschen": true when answered Yes. A table
// without rows is not asked about (false).
bool Loeschen_Bestaetigt(Kern& k);
// Deleting: the current object's rows and every marked row removed in one sweep; renumbers.
// The current object keeps its number, which now names the object that followed.
void Markierte_und_aktuelles_entfernen(Kern& k);

// Copies the current object's rows and every marked row behind all point rows (before the end
// row), the copies marked and the originals not; renumbers; the last copy's object becomes the
// current one. False when the table has fewer than two rows (nothing done).
bool Objekt_kopieren(Kern& k);

// Moves the current object's rows and every marked row by (dx, dy) µm; marks the current object.
void Markierte_verschieben(Kern& k, double dx, double dy);
// Moves the point of row r by (dx, dy) µm, and the arc centre of an arc row with it.
void Zeile_versetzen(Punkttabelle& t, double dx, double dy, long r);

}  // namespace nczam
