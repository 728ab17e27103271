// The editing commands of the main window, registered in the command register.
#pragma once

#include "core/Kern.h"

namespace nczam {

void Bearbeitungsbefehle_Registrieren(Kern& k);

}  // namespace nczam
