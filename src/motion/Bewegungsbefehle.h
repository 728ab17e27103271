// The commands of the motion layer.
#pragma once

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// "Init": the port outputs to their idle state.
void Bewegungsbefehle_Registrieren(Kern& k, Bewegung& b);

}  // namespace nczam
