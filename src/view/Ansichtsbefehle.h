// The commands of the plan view: zoom, stepping, marking, view options and the view's buttons.
#pragma once

#include "core/Kern.h"
#include "view/Ansicht.h"

namespace nczam {

void Ansichtsbefehle_Registrieren(Kern& k, Ansichtszustand& a);

// "Objekt Nummern" and "Objekt Nummern Zoom" as the menu toggles them, with their ticks.
void Objektnummern_Umschalten(Kern& k, Ansichtszustand& a);
void Objektnummern_Zoom_Umschalten(Kern& k, Ansichtszustand& a);
// The ticks of both number options after the settings were read.
void Ansichtsoptionen_Anwenden(Kern& k);

}  // namespace nczam
