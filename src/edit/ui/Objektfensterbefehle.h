// The object commands that open dialogs: copy and move (move dialog), scale and rotate.
#pragma once

#include "core/Kern.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

class QWidget;

namespace nczam {

// Registers "Objekt kopieren", "Objekt verschieben", "Objekte skalieren" and "Objekte drehen";
// their dialogs open over hauptfenster.
void Objektfensterbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung,
                                       QWidget* hauptfenster);

}  // namespace nczam
