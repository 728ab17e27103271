// Geometric transforms of the marked objects and the current object: scaling, rotating and
// mirroring about the centre of their bounding box, followed by the zero shift.
#pragma once

#include "core/Kern.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

// The centre of the target set's bounding box (µm, unrounded), kept between the two centre
// steps of one transform.
struct Zielmitte {
  double X = 0;
  double Y = 0;
};

// Centre of the target set (the current object's rows and every marked row) over XPos and
// YPos read with Zahlwert. An empty target set gives (0, 0).
Zielmitte Zielmitte_merken(const Punkttabelle& t);
// Moves the target set so that its centre is the remembered one again (arc centres with it);
// marks the current object.
void Zielmitte_wiederherstellen(Kern& k, const Zielmitte& gemerkt);

struct Drehpunkt {
  double X = 0;
  double Y = 0;
};
// (x, y) turned about the origin by winkel degrees counter-clockwise, each coordinate floored
// to a whole µm. The radius goes through its 15-digit number text first.
Drehpunkt Punkt_drehen(double x, double y, double winkel);

// Mirrors row r at the Y axis: XPos and I negated, G02 and G03 exchanged.
void Zeile_spiegeln(Punkttabelle& t, long r);

// Each transform marks the current object (the marks stay), keeps the target set's centre and
// ends with the zero shift, which presets the workpiece; the extents land in ausdehnung.

// Scales by percentages about the origin: XPos, I and R by px, YPos and J by py, ZPos and K by
// pz, each floored to a whole µm.
void Objekte_skalieren(Kern& k, Ausdehnungen& ausdehnung, double px, double py, double pz);
// Rotates points and arc centres by winkel degrees counter-clockwise.
void Objekte_drehen(Kern& k, Ausdehnungen& ausdehnung, double winkel);
// Mirrors at the vertical line through the target set's centre. Nothing on a table of fewer
// than two rows.
void Objekte_spiegeln(Kern& k, Ausdehnungen& ausdehnung);

// True when any of the rows 1 to N-1 is an arc row ("G02" or "G03").
bool Boegen_vorhanden(const Punkttabelle& t);

}  // namespace nczam
