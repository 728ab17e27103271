// The editing commands of the main window, registered in the command register.
#pragma once

#include "core/Kern.h"
#include "view/Ansicht.h"

namespace nczam {

void Bearbeitungsbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht);

}  // namespace nczam
