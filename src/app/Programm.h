// The whole program's state: the core state and the state of every subsystem.
#pragma once

#include "app/Dateien_Oeffnen.h"
#include "core/Kern.h"
#include "edit/Punktoperationen.h"
#include "gcode/GCode_Zustand.h"
#include "import/Importbefehle.h"
#include "jobfile/Jobzustand.h"
#include "milling/Fraeszustand.h"
#include "ncpilot/NCP_Verbindung.h"
#include "motion/Achsen.h"
#include "motion/Bewegung.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

namespace nczam {

// What the G-code output shows in the program: its lines in the main window's receive field, a
// controller's position answer in the read-outs of whichever window shows them.
class Programm_GCode_Anzeige : public GCode_Anzeige {
 public:
  Programm_GCode_Anzeige(Kern& k, Bewegung& b) : k_(k), b_(b) {}
  void Empfangsfeld(const std::string& text) override { k_.Anzeige.Feld_Setzen(Feld::Daten_Emfangen, text); }
  void Positionen_Anzeigen() override { nczam::Positionen_Anzeigen(k_, b_); }

 private:
  Kern& k_;
  Bewegung& b_;
};

// Each subsystem's state struct joins here as a member when the subsystem is built; a
// procedure takes the Kern (or its own subsystem's state), never the whole program, unless it
// belongs to the start-up and shut-down of the main window.
class Programm : public Kern {
 public:
  using Kern::Kern;

  Ansichtszustand Ansicht;
  Vorbereitungszustand Vorbereitung;
  Importzustand Import;
  Verbindezustand Verbinden;
  Jobzustand Job;
  Bewegung Bew;
  Fraeszustand Fraes;
  // The recent jobs and drawings of "Zuletzt geöffnet".
  Zuletzt_geoeffnet Zuletzt;
  // The NC Pilot link; its port is the main window's (or the command-line program's).
  NCP_Zustand NCP;

 private:
  Programm_GCode_Anzeige gcode_anzeige_{*this, Bew};

 public:
  // The serial port it uses is the main window's.
  GCode_Zustand GCode{gcode_anzeige_};
};

}  // namespace nczam
