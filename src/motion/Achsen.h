// Position counting and the position read-outs.
#pragma once

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// One step of the axis has been output: both positions move by the axis's Richtung.
void Schritt_Zaehlen(Kern& k, Achse a);

// The read-outs: IstPosition in the main window and, through the motion display, IstPosition,
// RefPosition and Nullpunkt_mm for the manual and reference windows. Nothing during a dry run.
void Positionen_Anzeigen(Kern& k, Bewegung& b);

}  // namespace nczam
