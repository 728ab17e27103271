// Removing points that lie on top of each other inside runs of straight moves, and one-point
// objects at the place of the object that follows.
#pragma once

#include "core/Kern.h"

namespace nczam {

// Removes the duplicate points (tolerance "Punkt entfernug zum Löschen" in µm; 0 is set to 20),
// renumbers the objects and returns how many rows went. A table of fewer than three rows stays.
long Doppelte_Punkte_loeschen(Kern& k);

}  // namespace nczam
