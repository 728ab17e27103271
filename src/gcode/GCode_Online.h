// The online G-code link: opening, the send protocol with echo check and resend, the answers of the controller.
#pragma once

#include <string_view>

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"
#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

// Opens the port of g.Port (an open port is used unchanged) and sends "K", "W" and "E", each
// with a carriage return. When it cannot be opened: the error report and the message "Port
// wurde nicht geöffnet" / "Bitte COM ändern"; false.
bool GCode_Verbindung_Oeffnen(Kern& k, GCode_Zustand& g);

// "Starten" online up to the objects: clears Abbruch, opens the link, sends "K", lets window
// events run, then "%", "G54" and "M3". False when the link cannot be opened.
bool GCode_Online_Starten(Kern& k, GCode_Zustand& g);

// Sends one line and waits for its echo: a line whose echo does not match is sent again, one
// without an echo after the resend time too; after the set number of resends the link gives up
// with a German message and sets Abbruch. Abbruch or a STOP request end the wait at once. A
// confirmed line clears Abbruch. True when the line was confirmed.
bool GCode_Senden(Kern& k, GCode_Zustand& g, std::string_view zeile);

// The receive handler of this output type: takes the answer once it is longer than the last
// line sent (or after the answer wait), shows it, reads G54 values and position answers, and
// marks the echo as come.
void Antwort_Auswerten(Kern& k, GCode_Zustand& g);

// "L54" answer: the material zero in mm from "(x;y;z)" after "L54".
void G54_Lesen(Kern& k, GCode_Zustand& g, std::string_view text);
// Position answer: status before "(" ("0"/"1" clear Abbruch, "2" sets it), then x;y;z in mm.
void Positionsantwort_Lesen(Kern& k, GCode_Zustand& g, std::string_view text);

// The manual window's backlash form: per axis the direction of the move to x, y, z (mm); an
// axis whose direction changed gets Spiel_mm × direction as offset; with any offset the line
// "# G1 X.. Y.. Z.." is sent first. GCode_Position := target + offset; g.Versatz holds the
// offsets for the line that follows.
void GCode_Spiel_Richtung(Kern& k, GCode_Zustand& g, double x, double y, double z);

}  // namespace nczam
