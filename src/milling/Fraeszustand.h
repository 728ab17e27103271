// State of the milling run: window fields and options, current tool, the planned pass, output hooks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "milling/Fraesanzeige.h"

namespace nczam {

// One prepared move of a pass, computed in the dry run and driven afterwards unchanged.
struct Segment {
  std::array<int, 3> Richtung{1, 1, 1};
  std::uint8_t Richtungsbyte = 0;
  long Masterschritte = 0;
  double Zielfrequenz = 1;
  double Startfrequenz = 1;
  std::array<double, 3> Verhaeltnis{};
  std::array<double, 3> Schwelle{};
  double Bahnfaktor = 1;
  // The exact step plan of the motion layer behind the thresholds.
  std::array<long, 3> Achsschritte{};
  std::array<bool, 3> Beginnt_bei_1{};
  std::array<long, 3> Naechster_Schritt{};
  // Turn flag: the move before this one brakes (a sharp turn or an axis reversal here).
  bool Wende = false;
  // Whether this move braked at its end when it was driven.
  bool Bremst = false;
};

// The check boxes of the milling window.
struct Fraesoptionen {
  bool Werkzeugwechselhoehe_Anfahren = true;  // "Auf WerzeugWeckselhöhe Fahren"
  bool Materialnullpunkt_Anfahren = true;     // "Material-Nullpunkt anfahren"
  bool Stopps_Einlegen = false;
  bool Parkposition_Anfahren = false;
  bool Stop_nach_jedem_Objekt = false;
  bool Spindel_je_Objekt = false;             // "M3 /M4 Spindel EIN / AUS bei jedem Objekt"
  bool Wasser_verwenden = false;              // "M8 / M9 Wasser verwenden"
  bool Wasser_je_Objekt = false;              // "M8 /M9 Wasser EIN / AUS bei jedem Objekt"
  bool NC_Pilot_Rampen = false;               // the hidden controller option
};

// The route of an output type that does not drive the port itself (G-code, NC Pilot). Each
// issue that builds one fills these; an empty Objekt means the type is not available.
struct Ausgabeweg {
  std::function<void()> Vor_dem_Lauf;
  std::function<void(long erste, long letzte, long anzahl)> Objekt;
  // G-code: the tool change is written into the output instead of asked.
  std::function<void(const std::string& name, double durchmesser)> Werkzeugwechsel;
  std::function<void()> Nach_dem_Lauf;
  // The route's own stop, called by the one stop routine at once (also from window events during
  // a move): the controller stopped or the link told, as the link allows.
  std::function<void(Stoppgrund grund)> Anhalten;
  // "Fortsetzen": the route's own start of a resumed run, in place of Vor_dem_Lauf. The link is
  // opened without taking a new material zero and Z goes straight up to the safe height where
  // the tool stands. Sets Abbruch when the run cannot go on.
  std::function<void()> Fortsetzen_Beginnen;
};

// Where a run is: the object being milled, its pass (1 = first) and the row the object starts at.
struct Laufstelle {
  long Objekt = 0;
  long Durchgang = 0;
  long Zeile = 0;
};

// What one object of a run did: its number, passes and counted steps (all axes).
struct Objektbericht {
  long Nummer = 0;
  long Durchgaenge = 0;
  long Schritte = 0;
};

struct Fraeszustand {
  Fraeszustand() : Anzeige(&keine_anzeige_) {}
  Fraeszustand(const Fraeszustand&) = delete;
  Fraeszustand& operator=(const Fraeszustand&) = delete;

  Fraesanzeige* Anzeige;

  // Window fields, as numbers.
  double Fraesen_ab = 0;   // "fräsen ab Objekt  Nr.:"
  double Fraesen_bis = 0;  // "fräsen bis Objekt Nr.:"
  double Winkel = 15;      // "beschleunigen und bremsen wenn Winkel gröser als :"
  Fraesoptionen Optionen;

  // Run state. The tool name is the shell's Gemerktes_Werkzeug.
  long Letztes_Objekt = 0;
  double Durchmesser = 0;  // µm
  double Vorschub_XY = 0;  // mm/min
  double Vorschub_Z = 0;
  double Zustellung = 0;   // µm
  bool Werkzeugwechsel_Offen = false;
  std::array<double, 2> Letzte_XY{};
  // "Fortsetzen": the object the loop resumes and the pass it begins with (object 0: none).
  Laufstelle Fortsetzen_ab;
  // Whether the stop of the last run or command has been shown, and whether the route's own stop
  // has been called (each once per stop).
  bool Stopp_Gemeldet = false;
  bool Weg_Angehalten = false;
  // The pass a route was handing over to its output when the object ended (1 = first): where a
  // stopped object of a route resumes.
  long Weg_Durchgang = 0;
  // Where a route's resume left Z (steps above the material zero) for the resumed object.
  long Weg_Start_Z = 0;

  // The planned pass: segment i at index i (1 .. count), index count + 1 for the turn flag
  // after the last segment.
  std::vector<Segment> Segmentliste;

  Ausgabeweg GCode;
  Ausgabeweg NC_Pilot;

  // Filled by every run, one entry per object handed to the output.
  std::vector<Objektbericht> Bericht;

 private:
  Fraesanzeige keine_anzeige_;
};

}  // namespace nczam
