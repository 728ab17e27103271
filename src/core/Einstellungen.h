// The settings record: every value of the main settings file, as plain data.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace nczam {

// Index of a switch in the level table Schalterpegel (switch numbers 1..5 minus one).
enum Schalter : std::size_t { Schalter_X = 0, Schalter_Y = 1, Schalter_Z = 2, Schalter_W = 3, Schalter_NOT_AUS = 4 };

// Index of an output signal in Negation.
enum Ausgangssignal : std::size_t { Signal_Spindel = 0, Signal_Wasser = 1, Signal_Rampe = 2, Signal_Fahrt = 3 };

// Ramp profiles of Rampenprofil.
enum Rampenform : int { Rampe_COS2 = 0, Rampe_EXP = 1, Rampe_Linear = 2 };

// The member initialisers are the defaults of the settings file; Einstellungen_Vorgaben also
// fills the paths and the ramp table. Arrays of axis values are indexed by Achse
// (X = 0, Y = 1, Z = 2). Types: 16-bit and byte values are int, 32-bit values long (except
// Ausgabeform, int), reals double.
struct Einstellungen {
  // First group: job, import, display and path options.
  double Anlaufweg = 1;                            // µm above the material before plunging
  std::array<std::string, 5> R_Parameter{"0", "0", "0", "0", "0"};  // R1..R5 at 0..4
  int GCode_in_Datei = 0;
  int Kreis_in_Strecken = 1;
  int Kontur_Beginn = 2;
  int Objektnummern_Zoom = 0;
  int Objektnummern_anzeigen = 0;
  int Werkzeugwechselhoehe_Anfahren = 1;
  int Materialnullpunkt_Anfahren = 1;
  int Stopps_Einlegen = 0;
  int NC_Pilot_Rampen = 0;
  int Parkposition_Anfahren = 0;
  int Punktmodus_Relativ = 0;
  long Linienabstand = 500;                        // µm
  int ToolTexte = 1;
  int COM_Port = 3;
  double HPGL_Faktor_X = 40000;
  double HPGL_Faktor_Y = 40000;
  double Doppelpunktabstand = 1500;                // µm
  std::string LetzteDatei;
  std::string LetzterImportpfad;
  double Werkzeugwechselhoehe = 5;                 // mm
  double Referenz_nach_Objekten = 50;
  std::array<long, 3> Schritte_pro_Umdrehung{200, 200, 200};
  std::array<double, 3> Spindelsteigung{2, 2, 2};  // mm per revolution
  std::array<long, 3> Arbeitsbereich{300, 200, 100};  // whole mm
  int Ausgabeform = 0;
  // Online G-code: how long a line's echo is awaited before the controller is asked for its
  // state, seconds (key written after the ramp table; older files leave the default).
  double Echo_Wartezeit = 10;
  // The most memory the undo steps may take, MB (key written after the echo wait; older files
  // leave the default).
  long Rueckgaengig_Speicher_MB = 500;

  // Second group (Maschinen_Vorgaben): machine, speeds, switches, port signals, ramp.
  int Referenzgeschwindigkeit = 150;               // mm/min
  std::array<long, 2> Z_Pause{500, 500};           // ms after Z up [0], after Z down [1]
  double Bogen_Strecke = 2000;                     // µm
  double Bogen_Grenze = 10000;                     // µm
  double Bogen_Grad = 5;                           // degrees
  int Endschalterabstand = 2000;                   // µm
  double Manuell_XY = 250;                         // mm/min
  double Manuell_Z = 250;                          // mm/min
  std::array<long, 3> Drehrichtung{1, 1, 1};
  std::array<long, 3> SpielSteps{1, 1, 1};
  int Fraesbezug = -1;
  int Endschalterabfrage = -1;
  long Portbasis = 888;
  long Eilgang_XY = 500;                           // mm/min
  long Eilgang_Z = 200;
  long Grundgeschwindigkeit_XY = 50;
  long Grundgeschwindigkeit_Z = 20;
  std::array<int, 2> Endschalterrichtung{-1, -1};  // X, Y
  // [level index][switch]: 1 when the switch counts as set at that level.
  std::array<std::array<int, 5>, 2> Schalterpegel{{{0, 0, 0, 0, 1}, {1, 1, 1, 1, 0}}};
  int Werkzeugschalter_Fest = 0;
  std::array<long, 3> Werkzeugschalter{0, 0, 0};   // motor steps of each axis
  int U_gleich_X = 0;
  // [signal]: (level when the signal is off, level when it is on).
  std::array<std::array<int, 2>, 4> Negation{{{0, 1}, {0, 1}, {0, 1}, {0, 1}}};
  int Rampenprofil = Rampe_COS2;
  int Rampenlaenge = 120;
  std::vector<double> Rampentabelle;               // entries 0 .. Rampenlaenge

  // Derived when the main file has been read: backlash per axis in mm.
  std::array<double, 3> Spiel_mm{};

  friend bool operator==(const Einstellungen&, const Einstellungen&) = default;
};

}  // namespace nczam
