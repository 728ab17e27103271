// The main window's logic: start-up and shut-down sequences, work modes, activation, help.
#pragma once

#include "core/Programm.h"

namespace nczam {

// Start-up, in its order: settings, positions, read-outs, work mode, link frames, view options.
void Programm_Starten(Programm& p);

// Whenever the main window is activated: π, the "Init" button, output active.
void Fenster_Aktiviert(Programm& p);

// Toggles between Punktbearbeitung and Konturbearbeitung with the enabling of both modes.
void Konturmodus_Umschalten(Programm& p);

// Asks before closing when the point table has unsaved changes. False: stay open.
bool Schliessen_Erlaubt(Programm& p);

// Shut-down, in its order: serial port, position file, settings file, priority, task bar.
void Programm_Beenden(Programm& p);

// "Beenden": task bar, settings file; the caller then closes the main window.
void Beenden_Vorbereiten(Programm& p);

// Shows the positions in the main window's read-outs.
void Positionen_Anzeigen(Programm& p);

// Marks the point table as saved (after loading or saving a job).
void Tabelle_Als_Gespeichert(Programm& p);

// The help page that ships with the program; empty when it cannot be found.
std::string Hilfeseite_Pfad(const Programm& p);
// "Hilfe": opens the help page in the default browser, or says why it cannot.
void Hilfe_Oeffnen(Programm& p);

// Whether the operation behind a command is available in this build. Commands whose
// operation is not there yet stay disabled whatever the work mode asks.
bool Befehl_Gebaut(Befehl b);

}  // namespace nczam
