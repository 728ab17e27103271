// The manual window's commands with the online G-code output: jogs and typed distances as lines to the controller.
#pragma once

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"
#include "milling/Manuell.h"
#include "motion/Bewegung.h"

namespace nczam {

// The G-code output type, sent online (not written into a file).
bool GCode_Online(const Kern& k);

// A key of the keypad online: the digits jog by the step with the key's directions, "+" and
// "-" set the step and send a line without a move, "s" requests a stop and sends nothing. The
// read-outs advance by the deltas unless the controller has answered with its position.
void GCode_Jogtaste(Kern& k, Bewegung& b, GCode_Zustand& g, Handbetrieb& h, char taste);

// "verfahten" online: the typed distances as one line when the port is open, else the message
// "Port ist nicht geöfnet"; the fields return to "0".
void GCode_Strecke_Verfahren(Kern& k, Bewegung& b, GCode_Zustand& g, Handbetrieb& h);

// The spindle and coolant boxes online: "M3" / "M5" when the spindle box changed, "M8" / "M9"
// when the coolant box did, each sent with its echo; a flag follows its box once its line went
// through. A closed port: the message "Port ist nicht geöfnet" and the flags stay.
void GCode_Spindel_Wasser_Schalten(Kern& k, Bewegung& b, GCode_Zustand& g, const Handbetrieb& h);

// One line by the deltas (mm) at the jog feeds, then the read-outs.
void GCode_Verfahren(Kern& k, Bewegung& b, GCode_Zustand& g, const Handbetrieb& h, double dx, double dy, double dz);

}  // namespace nczam
