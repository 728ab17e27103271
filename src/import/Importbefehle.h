// The import commands of the main window, registered in the command register.
#pragma once

#include <functional>

#include "core/Kern.h"
#include "edit/Punktoperationen.h"
#include "import/Segmente_verbinden.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

namespace nczam {

// State of the imports that outlives one command.
struct Importzustand {
  // What an import does after reading: contours when shown, the view reset and redraw, the
  // material dialog. Set by the program for the parts that are there.
  std::function<void()> Nach_dem_Lesen;
  // The colour of the DXF reader: it carries over from entity to entity and from import to
  // import (0 at program start).
  long DXF_Farbe = 0;
  // The joining of loose segments after a DXF import and from the point menu.
  Segmentzustand Segmente{};
  // What the joining needs of the floors beside it: the view it redraws and the join record.
  Ansichtszustand* Ansicht = nullptr;
  Verbindezustand* Verbinden = nullptr;
};

// "Importieren &HPGL": choose the file, read it, remove duplicate points, then the follow-ups.
void Importieren1(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Importieren &DXF": choose the file, read its entities, renumber, then the follow-ups.
void Importieren2(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Importieren &G-Code (Test)": choose the file, read its moves, renumber, then the follow-ups.
void Importieren3(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

void Importbefehle_Registrieren(Kern& k, Vorbereitungszustand& vorbereitung, Importzustand& import);

// "Punkte automatisch verbinden": renumber, then join the loose segments; the view redraws.
void Punkte_automatisch_verbinden(Kern& k, Importzustand& import);
// The commands of the joining; the view and the join record are the import state's from now on.
void Verbindungsbefehle_Registrieren(Kern& k, Importzustand& import, Ansichtszustand& ansicht,
                                     Verbindezustand& verbinden);

}  // namespace nczam
