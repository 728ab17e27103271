// State of the machining preparation.
#pragma once

#include <functional>

#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

struct Vorbereitungszustand {
  Ausdehnungen Ausdehnung;  // the extents last computed by the zero shift
  // Set by the material dialog's approach button until the dialog is cancelled: the manual
  // window then shows the material dialog again when it ends.
  bool Materialpunkt_Anforderung = false;
  // Opens the material dialog (installed by the windows; the imports call it last).
  std::function<void()> Materialdialog_Zeigen;
};

}  // namespace nczam
