// The tool-radius contour offset: corrected tool-centre points and segment directions per row.
#pragma once

#include "core/Kern.h"

namespace nczam {

// Computes the object on rows erste..letzte (the range last looked up for the current object);
// sets AktuellesObjekt to the NR of row erste.
void Kontur_Objekt_berechnen(Kern& k, long erste, long letzte);

// Computes every object of the table.
void Konturen_alle_berechnen(Kern& k);

}  // namespace nczam
