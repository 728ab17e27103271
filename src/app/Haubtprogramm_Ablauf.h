// The main window's logic: start-up and shut-down sequences, work modes, activation, help.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Programm.h"

namespace nczam {

// Start-up, in its order: settings, port and idle outputs, positions, read-outs, work mode,
// link frames, view options. The port is the one chosen in p.Bew.Portwahl.
void Programm_Starten(Programm& p);

// Start-up step 12, once the serial port is there: with output type 4 the "Empfangspuffer" bar
// at 0, the ramp string reset, the link opened and polled; with output type 7 online the G-code
// link opened.
void Verbindung_Starten(Programm& p);

// An output type was chosen in the machine settings: the link frames shown or hidden, type 4
// opens and polls the controller link, type 7 opens the online G-code link while "Ausgabe in
// Datei" is off, any other type closes the port.
void Ausgabeform_Gewaehlt(Programm& p);

// A line or error event of the serial port: with output type 4 a message box with its text
// (not while the link opens the port), with type 7 an entry in the link log.
void Serielles_Ereignis(Programm& p, const std::string& text);

// Whenever the main window is activated: π, the "Init" button, output active.
void Fenster_Aktiviert(Kern& p);

// Toggles between Punktbearbeitung and Konturbearbeitung with the enabling of both modes.
void Konturmodus_Umschalten(Kern& p);

// Asks before closing when the point table has unsaved changes; Yes saves the job (to its file,
// or under a name asked for). False: stay open (cancelled, or the save failed).
bool Schliessen_Erlaubt(Programm& p);

// Shut-down, in its order: serial port, position file, settings file, priority, task bar.
void Programm_Beenden(Programm& p);

// "Beenden": task bar, settings file; the caller then closes the main window.
void Beenden_Vorbereiten(Kern& p);

// Marks the point table as saved (after loading or saving a job).
void Tabelle_Als_Gespeichert(Kern& p);

// The folders where the help pages may be, in the order they are looked at: beside the program
// (<programmordner>/hilfe), then the installed share folder (<programmordner>/../share/nc-zam/hilfe).
std::vector<std::filesystem::path> Hilfeordner(const std::filesystem::path& programmordner);
// The start page (index.html) of the first of those folders that has one; empty when none has.
std::filesystem::path Hilfe_Startseite(const std::filesystem::path& programmordner);

// "Rückgängig" (wiederholen false) or "Wiederholen": the step, then the object count, the view
// and the enabling of both commands.
void Verlauf_Schritt(Programm& p, bool wiederholen);

// Registers the commands of the shell's logic and of the logic subsystems (the window commands
// register from app/ui/).
void Shellbefehle_Registrieren(Programm& p);

}  // namespace nczam
