// State of the machining preparation.
#pragma once

#include <array>
#include <functional>

#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

// What the manual window reports back to the material dialog that opened it.
struct Materialpunkt_Rueckmeldung {
  // "G54 G92 (L54) X ,Y, Z = 0" with rows in the table: the new zero point X, Y, Z in mm.
  std::function<void(const std::array<double, 3>&)> Nullpunkt_Gesetzt;
  // "Ende" while the flag is set: the material dialog is enabled and shown again.
  std::function<void()> Ende;
};

struct Vorbereitungszustand {
  Ausdehnungen Ausdehnung;  // the extents last computed by the zero shift
  // Set by the material dialog's approach button until the dialog is cancelled: the manual
  // window then shows the material dialog again when it ends.
  bool Materialpunkt_Anforderung = false;
  // Opens the material dialog (installed by the windows; the imports call it last).
  std::function<void()> Materialdialog_Zeigen;
  // Opens the manual window for the material point (installed by the main window); without it
  // the approach button stays disabled.
  std::function<void(Materialpunkt_Rueckmeldung)> Materialpunkt_Anfahren;
};

}  // namespace nczam
