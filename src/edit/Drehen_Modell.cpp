// Rules of the rotation dialog "Drehen Opjeckt": the angle field.
#include "edit/Drehen_Modell.h"

#include "core/Zahlentext.h"

namespace nczam {

double Drehen_Modell::Winkelwert() const { return Zahl_Lesen(Winkel).value_or(0.0); }

}  // namespace nczam
