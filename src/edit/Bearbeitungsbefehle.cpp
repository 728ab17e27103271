// The editing commands of the main window, registered in the command register.
#include "edit/Bearbeitungsbefehle.h"

#include "core/Shell.h"
#include "edit/Doppelte_Punkte.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

// The lambdas hold references, so k and ansicht must outlive the register.
void Bearbeitungsbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht) {
  // "Punkte doppelte löschen"
  k.Befehle.Registrieren(Befehl::M_Punkte_doppelte_loeschen, [&k, &ansicht] {
    // The busy pointer covers only the deletion. The normal pointer is back before the redraw.
    Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
    Doppelte_Punkte_loeschen(k);
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    Ansicht_neu_zeichnen(k, ansicht);
  });
}

void Punktbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht, Verbindezustand& verbinden) {
  // Each command forwards to the point operation of the same name.
  k.Befehle.Registrieren(Befehl::M_Punkt_Plus, [&k, &ansicht] { Punkt_einfuegen(k, ansicht); });
  k.Befehle.Registrieren(Befehl::M_Punkt_minus, [&k, &ansicht] { Punkt_entfernen(k, ansicht); });
  k.Befehle.Registrieren(Befehl::M_Punkt_trennen, [&k, &ansicht] { Punkt_trennen(k, ansicht); });
  k.Befehle.Registrieren(Befehl::M_Punkt_verbinden,
                         [&k, &ansicht, &verbinden] { Punkte_verbinden_Start(k, ansicht, verbinden); });
  // The view calls this hook with a row to finish a join that M_Punkt_verbinden started. verbinden
  // carries the state between the two calls.
  ansicht.Punkte_verbinden_Ziel = [&k, &ansicht, &verbinden](long zeile) {
    Punkte_verbinden_Ziel(k, ansicht, verbinden, zeile);
  };
}

}  // namespace nczam
