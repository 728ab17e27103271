// The milling run: preparation, start, the object loop, tool check, hand-over by output type, passes, end moves.
#pragma once

#include "core/Kern.h"
#include "milling/Fraeszustand.h"
#include "motion/Bewegung.h"

namespace nczam {

// Steps 1 to 4 of the preparation: lamp timer stopped, contours computed, the step columns of
// rows 1 .. N−1 filled from the corrected points and depths. False for an empty table.
bool Fraesdaten_Vorbereiten(Kern& k, Bewegung& b);

// "Starten": the run from the present position as material zero, then the end moves. After a
// stopped run it first asks whether to start anew (and so take a new material zero).
void Starten(Kern& k, Bewegung& b, Fraeszustand& f);

// "Fortsetzen" after a stop: Z up to the safe height (the tool-change height) where the tool
// stopped, then the run from the stopped object, beginning with the interrupted pass, with the
// material zero kept; then the end moves. The NC Pilot and online G-code do the first step
// through their route (Ausgabeweg::Fortsetzen_Beginnen).
void Fortsetzen(Kern& k, Bewegung& b, Fraeszustand& f);
// Whether there is a stopped run that "Fortsetzen" can resume with the present output type (not
// a G-code file, which is written anew).
bool Fortsetzen_Moeglich(const Kern& k);

// The route of the G-code or NC Pilot output type, none for the types that drive the port.
Ausgabeweg* Ausgabeweg_der_Form(const Kern& k, Fraeszustand& f);

// Start of a run: rapid speeds, first object, material zero, then the object loop.
void Fraesen_Opjektbezogen01(Kern& k, Bewegung& b, Fraeszustand& f);
// The object loop over the table; stops at a pending tool change.
void Fraesen_Opjektbezogen(Kern& k, Bewegung& b, Fraeszustand& f);
// Tool check of the object on rows erste..letzte, then its hand-over.
void Werkzeugerkennung_Objekt(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl);
// By output type: G-code and NC Pilot to their routes, all others milled directly.
void Auftrag_Verteilen(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl);
// Direct milling of one object in passes.
void Objekt_Fraesen(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl);

// The dry run of one pass at pass depth p (steps): every segment prepared into the
// Segmentliste with its turn flag, nothing driven. Returns whether a deeper pass follows.
bool Durchgang_Planen(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl, long p,
                      long schwelle, bool mehr);
// Drives the planned pass, braking where a turn flag asks or an axis reverses. Returns the
// steps counted.
long Durchgang_Fahren(Kern& k, Bewegung& b, Fraeszustand& f, long anzahl);

// End moves after a run of the direct types.
void EndOptionen(Kern& k, Bewegung& b, Fraeszustand& f);

// "Weiter" after a tool change, and "Ende".
void Weiter(Kern& k, Bewegung& b, Fraeszustand& f);
void Fraesen_Ende(Kern& k, Fraeszustand& f);
// The reference-based run: a message only.
void Fraesen_Referenzbezogen(Kern& k);

// The stored options into the window state and back into the settings.
void Fraesoptionen_Laden(const Kern& k, Fraeszustand& f);
void Fraesoptionen_Speichern(Kern& k, const Fraeszustand& f);

// Waits ms milliseconds on the clock of the step loops (at once on the simulated clock),
// letting window events run every 10 ms.
void Pause_ms(Kern& k, Bewegung& b, long ms);

}  // namespace nczam
