// The main window's logic: start-up and shut-down sequences, work modes, activation, help.
#pragma once

#include <filesystem>
#include <vector>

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

// The folders where the help pages may be, in the order they are looked at: beside the program
// (<programmordner>/hilfe), then the installed share folder (<programmordner>/../share/nc-zam/hilfe).
std::vector<std::filesystem::path> Hilfeordner(const std::filesystem::path& programmordner);
// The start page (index.html) of the first of those folders that has one; empty when none has.
std::filesystem::path Hilfe_Startseite(const std::filesystem::path& programmordner);

// Whether the operation behind a command is available in this build. Commands whose
// operation is not there yet stay disabled whatever the work mode asks.
bool Befehl_Gebaut(Befehl b);

}  // namespace nczam
