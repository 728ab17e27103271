// State of the machining preparation.
#pragma once

#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

struct Vorbereitungszustand {
  Ausdehnungen Ausdehnung;  // the extents last computed by the zero shift
  // Set by the material dialog's approach button until the dialog is cancelled: the manual
  // window then shows the material dialog again when it ends.
  bool Materialpunkt_Anforderung = false;
  // True while the contours of all objects are computed (a resize during it waits).
  bool Konturen_laufen = false;
};

}  // namespace nczam
