#include "prep/Konturen_Berechnen.h"

namespace nczam {

// The offset itself arrives with the contour module; until then nothing is computed.
void Kontur_Objekt_berechnen(Kern&, long, long) {}

void Konturen_alle_berechnen(Kern&) {}

}  // namespace nczam
