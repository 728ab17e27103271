// The lines the manual window sends with the online G-code output: jogs, zero points, reference run, reset.
#pragma once

#include <string>

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"

namespace nczam {

// A jog or a typed distance (mm, signed per axis): the targets are the reference read-outs in
// mm plus the deltas, the backlash in its direction-tracking form, then "# G01 X.. Y.. Z.. F.."
// with the jog feed X/Y when the rounded X delta is not 0 or |dy| > |dz|, else the jog feed Z;
// then "W" and "K". The caller advances its read-outs by the deltas and keeps the window
// disabled while this runs.
void GCode_Jogzeile(Kern& k, GCode_Zustand& g, double dx, double dy, double dz, double vorschub_xy,
                    double vorschub_z);

// "# L54 R1=x R2=y R3=z" with the three Nullpunkt_mm values.
std::string GCode_L54_Zeile(const Kern& k);
// One axis set to zero: "# G53", then the L54 line.
void GCode_Nullpunkt_Achse(Kern& k, GCode_Zustand& g);
// All axes: "# G53", "K", "W", window events, the L54 line, "# G54".
void GCode_Nullpunkt_Alle(Kern& k, GCode_Zustand& g);

// To the material zero: "%", "G54", X/Y and Z (Z last when it moves down, else first) at the jog
// feeds, "G53", "M2", "W", "K".
void GCode_G54_Anfahren(Kern& k, GCode_Zustand& g, bool z_abwaerts, double vorschub_xy, double vorschub_z);

// "Referenzfahrt": "#G74", "W", "K" before the reference run itself.
void GCode_Referenzfahrt_Zeilen(Kern& k, GCode_Zustand& g);
// "P && K": "W", "K", "P". Opening the manual window online: "W", "P", "K".
void GCode_P_und_K(Kern& k, GCode_Zustand& g);
void GCode_Handfenster_Geoeffnet(Kern& k, GCode_Zustand& g);

// "Zurücksetzen NOT-AUS" with this output type: "W" and "E", a pause of 200 ms, and the last
// received text in a message box.
void GCode_NotAus_Zuruecksetzen(Kern& k, GCode_Zustand& g);

}  // namespace nczam
