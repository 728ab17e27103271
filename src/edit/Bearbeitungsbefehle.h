// The editing commands of the main window, registered in the command register.
#pragma once

#include "core/Kern.h"
#include "edit/Punktoperationen.h"
#include "view/Ansicht.h"

namespace nczam {

void Bearbeitungsbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht);

// The point operations of the menu "&Punkt" (the point dialog comes from its window), and the
// view's hook that finishes an interactive join.
void Punktbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht, Verbindezustand& verbinden);

}  // namespace nczam
