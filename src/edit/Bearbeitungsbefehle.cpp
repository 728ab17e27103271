// The editing commands of the main window, registered in the command register.
#include "edit/Bearbeitungsbefehle.h"

#include "core/Shell.h"
#include "edit/Doppelte_Punkte.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

void Bearbeitungsbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht) {
  // "Punkte doppelte löschen"
  k.Befehle.Registrieren(Befehl::M_Punkte_doppelte_loeschen, [&k, &ansicht] {
    Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
    Doppelte_Punkte_loeschen(k);
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    Ansicht_neu_zeichnen(k, ansicht);
  });
}

}  // namespace nczam
