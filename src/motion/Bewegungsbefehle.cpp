// The commands of the motion layer.
#include "motion/Bewegungsbefehle.h"

#include "motion/Ausgabe.h"

namespace nczam {

void Bewegungsbefehle_Registrieren(Kern& k, Bewegung& b) {
  k.Befehle.Registrieren(Befehl::Init, [&k, &b] { Signale_Init(k, b); });
}

}  // namespace nczam
