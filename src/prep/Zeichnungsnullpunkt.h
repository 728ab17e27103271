// Drawing extents and the zero shift after every change of geometry: smallest X and Y to 0,
// the workpiece preset from the drawing.
#pragma once

#include "core/Kern.h"

namespace nczam {

// Smallest and largest value of one coordinate over the point rows; an empty table leaves the
// start values.
struct Ausdehnung {
  double Kleinste = 999999999;
  double Groesste = -999999999;
};

// The extents last computed, kept between the steps of the zero shift.
struct Ausdehnungen {
  Ausdehnung X, Y, Z;
};

// XPos, YPos, ZPos over rows 2 to N-1, read with Zahl_Lesen (an empty or non-numeric cell as 0).
void Ausdehnung_X(const Punkttabelle& t, Ausdehnungen& a);
void Ausdehnung_Y(const Punkttabelle& t, Ausdehnungen& a);
void Ausdehnung_Z(const Punkttabelle& t, Ausdehnungen& a);

// Subtract the last smallest value from every XPos (YPos, ZPos) of rows 2 to N-1 and from I
// (J, K) of the arc rows ("G02", "G03"); each result truncated toward zero.
void Nullpunkt_X_setzen(Punkttabelle& t, const Ausdehnungen& a);
void Nullpunkt_Y_setzen(Punkttabelle& t, const Ausdehnungen& a);
void Nullpunkt_Z_setzen(Punkttabelle& t, const Ausdehnungen& a);

// Shifts the drawing so that its smallest X and Y are 0 and presets the workpiece in the start
// row: width = largest Y + 5 mm, length = largest X + 5 mm, thickness = largest depth. The
// material zero stays. A table without point rows is left as it is.
void Nullpunkt_und_Material_vorbelegen(Punkttabelle& t, Ausdehnungen& a);

}  // namespace nczam
