// The exchange of the parameter block with the controller: mode switch, reading and writing one parameter, all of them, with time-out and cancel.
#pragma once

#include <string>

#include "core/Kern.h"
#include "motion/Bewegung.h"
#include "ncpilot/NCP_Parameter.h"
#include "ncpilot/NCP_Verbindung.h"

namespace nczam {

// How one exchange ended: the reply came; the controller stayed silent for n.Zeiten.Stille (a
// message was shown); cancelled by the window, or the link set Abbruch (a closed port, its own
// silence limit).
enum class Austausch { Fertig, Keine_Antwort, Abgebrochen };

// Reads one parameter: the read request, then waits for a reply in parameter mode and puts it
// into the fields by the reply's address. Sends the request again after more than 100 empty
// polls.
Austausch hole(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p, int gruppe, int index);

// Writes one parameter with its value from text (a value outside its range goes as zero
// bytes), waits for the controller's acknowledgement and then while it reports itself busy.
Austausch Bearbeiten(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p, int gruppe, int index,
                     const std::string& text);

// Every parameter in table order, then the take-over into the machine settings; both
// exchange buttons are disabled meanwhile. Stops at the first parameter that fails (no
// take-over then). True when all went through. Each starts with Abbruch cleared: the exchange
// moves no axis.
bool Holen_von_Steuerung(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p);
// Every parameter with its field's text, each preceded by its share of the take-over.
bool Senden_von_PC(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p);

// The window opened: poll, the controller into parameter mode (1), the message " Achtung
// NC-Pilot auf Einstellung PC Übertragung einstellen", the first page, then everything read.
void Parameter_Oeffnen(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p);
// The window closed: the controller back into automatic operation (2), a pause, a poll.
void Parameter_Schliessen(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p);

}  // namespace nczam
