// The import commands of the main window, registered in the command register.
#pragma once

#include <functional>

#include "core/Kern.h"
#include "prep/Vorbereitungszustand.h"

namespace nczam {

// State of the imports that outlives one command.
struct Importzustand {
  // What an import does after reading: contours when shown, the view reset and redraw, the
  // material dialog. Set by the program for the parts that are there.
  std::function<void()> Nach_dem_Lesen;
  // The colour of the DXF reader: it carries over from entity to entity and from import to
  // import (0 at program start).
  long DXF_Farbe = 0;
};

// "Importieren &HPGL": choose the file, read it, remove duplicate points, then the follow-ups.
void Importieren1(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Importieren &DXF": choose the file, read its entities, renumber, then the follow-ups.
void Importieren2(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Importieren &G-Code (Test)": choose the file, read its moves, renumber, then the follow-ups.
void Importieren3(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

void Importbefehle_Registrieren(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

}  // namespace nczam
