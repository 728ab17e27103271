// The window commands of the machining preparation: the material, heights and tools dialogs.
#pragma once

#include "core/Kern.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

class QWidget;

namespace nczam {

// Registers "&Material Daten", "&Höhen zuweisen" and "&Werkzeuge"; each opens its dialog over
// the main window (disabled while it is open), and its closing puts the focus on the button of
// the next step. Also installs Materialdialog_Zeigen, which the imports call.
void Vorbereitungsfenster_Registrieren(Kern& k, Vorbereitungszustand& v, Ansichtszustand& a, QWidget* hauptfenster);

}  // namespace nczam
