// Manual jogging: step jogs by key, typed distances, zero points G54..G59, approaches, stop reset, spindle and coolant.
#pragma once

#include <array>
#include <string>

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// The manual window's values.
struct Handbetrieb {
  std::string Schrittweite = "100";          // jog step, mm
  double Jog_XY = 250;                       // jog feeds, mm/min
  double Jog_Z = 250;
  std::array<std::string, 3> Strecke{"0", "0", "0"};  // "X verfahren" .. "Z verfahren", mm
  bool Spindel = false;
  bool Wasser = false;
  bool Werkzeugwechsel = false;              // opened by the milling run for a tool change
};

// Jog feeds as the move feeds, then the speed set-up.
void Jog_Einstellen(Kern& k, Bewegung& b, const Handbetrieb& h);

// One key of the keypad: "1".."9", "0" jog; "+" and "-" set the step; "s" requests a stop.
void Jogtaste(Kern& k, Bewegung& b, Handbetrieb& h, char taste);

// "verfahten": one move by the three typed distances; the fields return to "0".
void Strecke_Verfahren(Kern& k, Bewegung& b, Handbetrieb& h);

// "X = 0" etc. (one axis), and "G54 G92 (L54) X ,Y, Z = 0" (all, stored in the start row).
void Nullpunkt_Setzen(Kern& k, Bewegung& b, Achse a);
void Nullpunkt_Setzen_Alle(Kern& k, Bewegung& b);
// "G54" .. "G59" (n = 54 .. 59): the zero point chosen, nothing moves.
void Nullpunkt_Waehlen(Kern& k, Bewegung& b, int n);

// To the material zero (X and Y and Z in the safe order) and to the reference zero.
void G54_Anfahren(Kern& k, Bewegung& b, Handbetrieb& h);
void G53_Anfahren(Kern& k, Bewegung& b, const Handbetrieb& h);

// Clears the switch states and the stop.
void NotAus_Zuruecksetzen(Kern& k, Bewegung& b);

// The two boxes to the outputs, each output type its own way: step/direction writes its control
// register at once; the other printer-port interfaces have no spindle or coolant line (their
// control register carries coils or clock lines), the NC Pilot switches them by its own
// auxiliary signals, and a G-code file has no machine: switching on is refused there with a
// German message and the flags stay off. Online G-code: GCode_Spindel_Wasser_Schalten.
void Spindel_Wasser_Schalten(Kern& k, Bewegung& b, const Handbetrieb& h);

// Field rules. The step: empty or below one X step becomes one X step. Jog feeds: Z empty
// becomes "150"; both are stored rounded. "Verrechnungswert i mm": W_Hoehe in Z steps.
std::string Ein_Schritt_Text(const Kern& k);
std::string Schrittweite_Verlassen(const Kern& k, Handbetrieb& h, const std::string& text);
std::string Jog_Z_Verlassen(Kern& k, Handbetrieb& h, const std::string& xy, const std::string& z);
std::string Verrechnungswert_Verlassen(const Kern& k, Bewegung& b, const std::string& text);
std::string Verrechnungswert_Text(const Kern& k, const Bewegung& b);
// The step frequency of a jog feed, "<frequency> Hz".
std::string Frequenz_Text(const Kern& k, Achse a, double vorschub);

// Opening (the window shows the Init button only for the H-bridge half steps) and "Ende"
// (position file written; during a tool change the new tool's tip becomes Z zero).
void Manuell_Oeffnen(Kern& k, Bewegung& b, Handbetrieb& h);
void Manuell_Ende(Kern& k, Bewegung& b, Handbetrieb& h);

}  // namespace nczam
