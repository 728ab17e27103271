// Operations on single points: insert, remove, split, and the join engine that joins two end points.
#pragma once

#include "core/Kern.h"
#include "view/Ansicht.h"

namespace nczam {

// The join record: the two objects of a join with their chosen end row, first and last row.
// It keeps its values until the next join.
struct Verbindezustand {
  long Verbinden_Objekt1 = 0;
  long Verbinden_Zeile1 = 0;
  long Verbinden_Anfang1 = 0;
  long Verbinden_Ende1 = 0;
  long Verbinden_Objekt2 = 0;
  long Verbinden_Zeile2 = 0;
  long Verbinden_Anfang2 = 0;
  long Verbinden_Ende2 = 0;
};

// A copy of the current row before it, placed at the middle of the segment arriving at the
// current point (of an arc: on the arc, halfway, with the arc's centre); the current row then
// names the new point, marked as the row it was copied from. Nothing on an object's first row.
void Punkt_einfuegen(Kern& k, Ansichtszustand& a);

// True when row c may go: its object keeps at least two points, and it is not row 2.
bool Punkt_entfernbar(const Punkttabelle& t, long c);
// Removes the current row, or tells why it cannot be removed.
void Punkt_entfernen(Kern& k, Ansichtszustand& a);

// Splits the current object at the current point: the first part ends there, the second
// starts there; the added row is marked as the point's row. Nothing on an object's first or
// last row.
void Punkt_trennen(Kern& k, Ansichtszustand& a);

// First end point of an interactive join: the current row; sets the join mode.
void Punkte_verbinden_Start(Kern& k, Ansichtszustand& a, Verbindezustand& v);
// Second end point, chosen with the pointer: joins when it is an end point.
void Punkte_verbinden_Ziel(Kern& k, Ansichtszustand& a, Verbindezustand& v, long zeile);
// Joins as the record says: one object is closed, two objects are joined.
void S_Punkte_Fall(Kern& k, Ansichtszustand& a, Verbindezustand& v);
// Closes object 1 with a straight move back to its first point; the added row is marked as the
// object's first row.
void Objekt_schliessen(Kern& k, Verbindezustand& v);
// Object 2 behind object 1 at the end of the table, both turned so that the chosen points meet.
// Only objects 1 and 2 are turned and moved, whatever else is marked; the other rows keep their
// marks, and the joined object is marked as a whole when object 1 or 2 had a mark.
void Objekte_verbinden(Kern& k, Verbindezustand& v);
// The same for object 2 directly following object 1: joined in place, with the same marks.
void Nachbarobjekte_verbinden(Kern& k, Verbindezustand& v);

}  // namespace nczam
