// The milling run's route for the NC Pilot controller: start sequence and zeroing, each object as
// frames, the end of the job; and the manual window's commands for this output type.
#pragma once

#include "core/Kern.h"
#include "milling/Fraeszustand.h"
#include "motion/Bewegung.h"
#include "ncpilot/NCP_Rahmen.h"
#include "ncpilot/NCP_Verbindung.h"

namespace nczam {

// What the link needs of the milling window for one object.
NCP_Objektdaten NCP_Objektdaten_aus_Fenster(const Fraeszustand& f);

// "Starten" with the NC Pilot before the objects: close, 100 ms, open, poll, one reply; the
// present position becomes the material zero (position set to 0, 0, 0, 0) and the read-outs
// follow. A port that does not open stops the run.
void NCP_Lauf_Beginnen(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n);
// "Fortsetzen" with the NC Pilot before the objects: the link opened as for "Starten" but the
// controller's counters kept (they count from the material zero of the stopped run), the wait
// until the controller has worked off what it still held, then Z straight up to the tool-change
// height where the tool stands. A port that does not open or a silent controller stops the run.
void NCP_Lauf_Fortsetzen(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n);
// After the objects: the end of the job with the window's options and buttons, then the manual
// window's poll at 500 ms.
void NCP_Lauf_Beenden(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n);

// Fills f.NC_Pilot with the steps above and NCP_Objekt_Fraesen for each object (a resumed one
// from its interrupted pass).
void NCP_Ausgabeweg_Einrichten(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n);

// "Weiter" and "Ende" of the milling window are ignored while the controller still works
// (fewer than 89 frames free). A closed link or a stopped run (Abbruch, also after the
// controller fell silent) does not count as working, so that the window can always be closed.
bool NCP_Steuerung_Beschaeftigt(const Kern& k, const NCP_Zustand& n);
// "Abbrechen": the stop of output type 4 with the reason Abbrechen (close, 100 ms, open, and
// the frames the controller still holds reported).
void NCP_Abbrechen(Kern& k, Bewegung& b, NCP_Zustand& n);
// The same without the motion state (the program's output flags are left to the caller).
void NCP_Abbrechen(Kern& k, NCP_Zustand& n);

// The stop of output type 4 for the common stop routine (every stop path): no frame more, the
// pending segments dropped, spindle and coolant outputs off, the link closed and reopened, and
// what the controller still holds in its buffer told (NCP_Stoppen). Returns the German note
// (empty when the controller stands); with melden it is also shown as a message.
std::string NCPilot_Stoppen(Kern& k, Bewegung& b, NCP_Zustand& n, Stoppgrund grund, bool melden = true);

// The manual window's poll: a poll, one reply, the read-outs, window events.
void NCP_Handabfrage(Kern& k, Bewegung& b, NCP_Zustand& n);
// Zeroing one axis: the controller's counters set with 0 for that axis and the present
// positions for the others; all axes: all four 0.
void NCP_Nullpunkt_Achse(Kern& k, Bewegung& b, NCP_Zustand& n, Achse a);
void NCP_Nullpunkt_Alle(Kern& k, Bewegung& b, NCP_Zustand& n);
// Reconnect and the controller's reset: close, 200 ms, open, poll.
void NCP_Neu_Verbinden(Kern& k, NCP_Zustand& n);

}  // namespace nczam
