// The object commands that open dialogs: copy and move (move dialog), scale and rotate.
#include "edit/ui/Objektfensterbefehle.h"

#include "edit/Objektbefehle.h"
#include "edit/ui/Drehen_Fenster.h"
#include "edit/ui/Skalieren_Fenster.h"
#include "edit/ui/Verschieben_Fenster.h"

namespace nczam {

void Objektfensterbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung,
                                       QWidget* hauptfenster) {
  Befehlsregister& r = k.Befehle;
  // The copies are the marked rows afterwards: the move dialog works on them.
  r.Registrieren(Befehl::Objekt_kopieren, [&k, &ansicht, &vorbereitung, hauptfenster] {
    if (Kopieren_Ausfuehren(k, ansicht)) Verschieben_Fenster::Oeffnen(k, ansicht, vorbereitung, hauptfenster);
  });
  r.Registrieren(Befehl::Objek_verschieben, [&k, &ansicht, &vorbereitung, hauptfenster] {
    Verschieben_Fenster::Oeffnen(k, ansicht, vorbereitung, hauptfenster);
  });
  r.Registrieren(Befehl::OpjeckteSkalieren, [&k, &ansicht, &vorbereitung, hauptfenster] {
    Skalieren_Fenster::Oeffnen(k, ansicht, vorbereitung, hauptfenster);
  });
  r.Registrieren(Befehl::OpjeckteDrehen, [&k, &ansicht, &vorbereitung, hauptfenster] {
    Drehen_Fenster::Oeffnen(k, ansicht, vorbereitung, hauptfenster);
  });
}

}  // namespace nczam
