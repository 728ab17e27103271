// State of the machining preparation.
#pragma once

#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

struct Vorbereitungszustand {
  Ausdehnungen Ausdehnung;  // the extents last computed by the zero shift
};

}  // namespace nczam
