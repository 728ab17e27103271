// The object and transform commands of the main window, and the steps their dialogs end with.
#pragma once

#include "core/Kern.h"
#include "core/Shell.h"
#include "edit/Verschieben_Modell.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

// Registers the commands that need no window of their own: object to the back, direction,
// correction side, both start-point commands, delete and mirror. (Copy, move, scale and rotate
// open dialogs; they register from edit/ui.)
void Objektbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung);

// Runs an editing step the way every object command does: redrawing suspended and the busy
// pointer on while it works, then the view redrawn (unless redraws were switched off before)
// and the normal pointer.
template <typename Tun>
void Bearbeitung_Ausfuehren(Kern& k, Ansichtszustand& ansicht, Tun tun) {
  // A suppression the user switched on ("Bild Aktualiesieren Aus") outlasts the command.
  const bool vorher_aus = ansicht.Neuzeichnen_aus;
  ansicht.Neuzeichnen_aus = true;
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  tun();
  ansicht.Neuzeichnen_aus = vorher_aus;
  Ansicht_neu_zeichnen(k, ansicht);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

// "OK" of the move dialog: the offsets applied to the target set, then the zero shift.
void Verschieben_Ausfuehren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung, Versatz v);
// "OK" of the scaling dialog with the three percentages.
void Skalieren_Ausfuehren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung, double px,
                          double py, double pz);
// "OK" of the rotation dialog with the angle in degrees.
void Drehen_Ausfuehren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung, double winkel);
// Copying: the target set copied behind all objects; true when the move dialog is to open for
// the copies.
bool Kopieren_Ausfuehren(Kern& k, Ansichtszustand& ansicht);

}  // namespace nczam
