// The milling run's route for the G-code output: the writer's options from the milling window's state, the run's hooks.
#pragma once

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"
#include "milling/Fraeszustand.h"
#include "motion/Bewegung.h"

namespace nczam {

// The options as the milling window holds them: its check boxes and object fields from the
// run state; the tool-change height, Anlaufweg and park texts as the window's fields store them
// in the settings.
GCode_Optionen GCode_Optionen_aus_Fenster(const Kern& k, const Fraeszustand& f);

// Fills f.GCode: before the run the file dialog and header or the link and start lines (a run
// that cannot start sets Abbruch), the tool-change lines, each object with its passes, and after
// the run the footer and close or the end sequence.
void GCode_Ausgabeweg_Einrichten(Kern& k, Bewegung& b, Fraeszustand& f, GCode_Zustand& g);

}  // namespace nczam
