// Operations on whole objects that the joining of objects also uses: moving objects to the back
// of the table and reversing their milling direction.
#pragma once

#include "core/Kern.h"

namespace nczam {

// Marks every unmarked point row of the current object: the first step of every target set
// (the marked objects and the current one).
void Aktuelles_Objekt_markieren(Kern& k);

// Moves the marked rows and the current object behind all other point rows (before the end
// row), clears every mark, renumbers; the last object becomes the current one.
void Objekt_nach_hinten(Kern& k);
// The same without adding the current object: only the marked rows move.
void Markierte_nach_hinten(Kern& k);

// Reverses every marked object (one whose first row is marked) and the current object. The
// marks stay; the current object is kept.
void Fraesrichtung_umkehren(Kern& k);
// Reverses the rows erste..letzte of one object: points and arc cells in reverse order, each
// segment's kind moved to the row it now arrives at (G02 and G03 exchanged), the first row G00.
// Recomputes the object's corrected contour.
void Objekt_umkehren(Kern& k, long erste, long letzte);

}  // namespace nczam
