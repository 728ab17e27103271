// The NC Pilot's move frames: moves as XY and Z frames with their ramp byte, setting the position,
// the reference run, one object milled pass by pass, and the end of a job.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/Kern.h"
#include "motion/Bewegung.h"
#include "ncpilot/NCP_Verbindung.h"

namespace nczam {

// The driver of output type 4 for one move of the move entry: dx, dy, dz are step counts
// without sign, the signs come from the move's Richtung times the axis's Drehrichtung, the speed
// is the master axis's target frequency. A move with Z steps is a Z frame of its own (pending XY
// segments are sent first); XY moves gather up to six segments in one frame. Nothing when
// Abbruch is set.
void NCP_Bewegung(Kern& k, Bewegung& b, NCP_Zustand& n, long dx, long dy, long dz);
// The ramp byte from n.Rampenfolge (character i gives bit i − 1); without the automatic ramps
// the string is first set to "11111110" (byte 127).
std::uint8_t NCP_Rampenbyte(NCP_Zustand& n);
// The brake marker of a segment from the change A of its direction (whole degrees): 1 when the
// direction turns by more than the brake angle. A is taken the short way round the circle.
int NCP_Bremsmerker_aus_Winkel(long aenderung, double bremswinkel);

// Sends the XY segments still gathered in the frame (a single command's moves must go out
// without waiting for the next Z move).
void NCP_Offene_Segmente_Senden(Kern& k, Bewegung& b, NCP_Zustand& n);

// Hands the moves of output type 4 from the move entry to NCP_Bewegung.
void NCP_Fahrhaken_Einrichten(Kern& k, Bewegung& b, NCP_Zustand& n);

// The set-position frame with the four counters (steps), then a poll.
void NCP_Position_Setzen(Kern& k, Bewegung& b, NCP_Zustand& n, double x, double y, double z, double c);
// Waits until the controller's buffer is empty (poll, 100 ms, reply; the silence limit ends it),
// then the reference-run frame and the position set to 0, 0, 0, 0. Nothing when Abbruch is set.
void NCP_Referenzfahrt(Kern& k, Bewegung& b, NCP_Zustand& n);

// What the milling run passes down for one object.
struct NCP_Objektdaten {
  double Bremswinkel = 15;  // degrees: "beschleunigen und bremsen wenn Winkel gröser als :"
  double Zustellung = 0;    // the object's infeed per pass, µm
  double Vorschub_XY = 0;   // mm/min
  double Vorschub_Z = 0;
  // A resumed object: the pass it begins with (1 = first), and where Z stands at its start
  // (steps above the material zero; the first retract goes to the tool-change height from there).
  long Erster_Durchgang = 1;
  long Start_Z = 0;
};

// Mills the object on rows erste .. letzte pass by pass from its step columns: lift by the
// tool-change height, rapid to the start, down, plunge to the pass depth, the contour as XY
// segments, up again (which sends the pending segments). letzte_xy is the last commanded XY
// position in steps, kept by the milling run. Returns the number of passes handed over in this
// call, the interrupted one included (the first is daten.Erster_Durchgang). Without infeed:
// the message "Daten Fehlen" and Abbruch.
long NCP_Objekt_Fraesen(Kern& k, Bewegung& b, NCP_Zustand& n, const NCP_Objektdaten& daten,
                        std::array<double, 2>& letzte_xy, long erste, long letzte);

// The end of a job as the milling window asks for it.
struct NCP_Jobende_Daten {
  bool Werkzeugwechsel_Offen = false;
  bool Werkzeugwechselhoehe_Anfahren = true;  // "Auf WerzeugWeckselhöhe Fahren"
  bool Materialnullpunkt_Anfahren = true;     // "Material-Nullpunkt anfahren"
  bool Stopps_Einlegen = false;
  // Enables "Starten", "Weiter", "Ende" of the milling window.
  std::function<void(bool starten, bool weiter, bool ende)> Knoepfe;
};

// Waits until the controller reports an empty buffer (the silence limit and Abbruch end the
// wait), adds a zero move to the pending XY frame, then the end moves of the options.
// Nothing when Abbruch is set.
void NCP_Jobende(Kern& k, Bewegung& b, NCP_Zustand& n, const NCP_Jobende_Daten& daten);

}  // namespace nczam
