// The import commands of the main window, registered in the command register.
#pragma once

#include <functional>

#include "core/Kern.h"
#include "prep/Vorbereitungszustand.h"

namespace nczam {

// What an import does after reading, beyond the duplicates: contours when shown, the view
// reset and redraw, the material dialog. Set by the program when those parts are there.
struct Importfolgen {
  std::function<void()> Nach_dem_Lesen;
};

// "Importieren &HPGL": choose the file, read it, remove duplicate points, then the follow-ups.
void Importieren1(Kern& k, Vorbereitungszustand& vorbereitung, const Importfolgen& folgen);

// "Importieren &G-Code (Test)": choose the file, read its moves, renumber, then the follow-ups.
void Importieren3(Kern& k, Vorbereitungszustand& vorbereitung, const Importfolgen& folgen);

void Importbefehle_Registrieren(Kern& k, Vorbereitungszustand& vorbereitung, const Importfolgen& folgen);

}  // namespace nczam
