// The online G-code link: opening, the send protocol with echo check and resend, the answers of the controller.
#pragma once

#include <chrono>
#include <string>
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

// "Fortsetzen" online up to the objects: the link opened and the start lines as for "Starten"
// ("K", "%", "G54"), then Z straight up to hoehe (mm, the tool-change height) where the tool
// stands, then "M3". The material zero stays the controller's G54. False when the link cannot be
// opened or the run stopped.
bool GCode_Online_Fortsetzen(Kern& k, GCode_Zustand& g, double hoehe);

// How long a line's echo is awaited: the setting (seconds, within 0.1 .. 3600), or the test
// override g.Grenzen.Wiederholzeit when that is set.
std::chrono::milliseconds GCode_Echo_Wartezeit(const Kern& k, const GCode_Zustand& g);

// Whether a line may go to the controller a second time: not a move (G0 to G3, G74), not a
// program stop or end (M0, M1, M2, M30), not a spindle start (M3, M4).
bool GCode_Zeile_Wiederholbar(std::string_view zeile);

// Sends one line once and waits for its echo for the echo wait. Other answers (a wrong echo,
// a late echo of an earlier line) are passed over. Without the echo the controller is asked
// for its state ("K", up to the set number of times while it answers without the echo; a late
// echo still confirms the line). A silent controller ends the run (lost link); one that
// answers gets the line again only when GCode_Zeile_Wiederholbar, else the run ends with a
// German message: a move is never sent twice. Abbruch or a STOP request end the wait at once.
// A confirmed line clears a stop that the controller's status caused. True when confirmed.
bool GCode_Senden(Kern& k, GCode_Zustand& g, std::string_view zeile);

// The stop of the online G-code output for the common stop routine (every stop path): the stop
// with its reason, no line more of the job; "M5" and "M9" sent once each (spindle and coolant
// off), each confirmed by its echo within the echo wait (at most 3 s). Returns the German note
// when the link was not open or a line went unconfirmed (empty when both are off); with melden
// it is also shown as a message.
std::string GCode_Online_Stoppen(Kern& k, GCode_Zustand& g, Stoppgrund grund, bool melden = true);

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
