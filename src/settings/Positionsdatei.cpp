// The position file: position counters, last directions and the G55..G59 offsets.
#include "settings/Positionsdatei.h"

namespace nczam {

void Positionen_Lesen(Programm& p) { p.Pos = Positionen{}; }
bool Positionen_Schreiben(Programm&) { return true; }

}  // namespace nczam
