// The G-code of a job: header, tool list, part lines, objects with their passes, tool changes, footer, end lines.
#pragma once

#include <filesystem>
#include <string>

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"

namespace nczam {

// Backlash offsets of a move to x, y, z (mm): an axis whose new coordinate is above its
// GCode_Position gets its Spiel_mm; GCode_Position := coordinate + offset. The offsets stay in
// g.Versatz for the line that follows.
void GCode_Spiel(Kern& k, GCode_Zustand& g, double x, double y, double z);

// "%", the header file, Werkzeugliste, Werkstueckzeilen.
void GCode_Kopf(Kern& k, GCode_Zustand& g);
void Werkzeugliste(Kern& k, GCode_Zustand& g);
void Werkstueckzeilen(Kern& k, GCode_Zustand& g);
// The footer file.
void GCode_Fuss(Kern& k, GCode_Zustand& g);

// The lines of a tool change (name and diameter in µm of the object's first row).
void GCode_Werkzeugwechsel(Kern& k, GCode_Zustand& g, const std::string& name, double durchmesser);

// One object, rows erste..letzte, in passes of its infeed, with the feeds of its tool (mm/min).
// Without an infeed: the message "Daten Fehlen" and nothing is written.
void GCode_Objekt(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, long erste, long letzte,
                  double vorschub_xy, double vorschub_z);

// The end sequence of an online run and the end options of this output type. The caller
// switches Spindel_Ein off before and enables "Starten" and "Ende" and disables "Weiter" after.
// Nothing but "M9" and "M5" when a tool change is pending.
void GCode_Ende(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, bool werkzeugwechsel_offen);

// "Starten" in file mode up to the header: clears Abbruch, asks for the file ("speichern von
// ZAM Datei", proposed from the last path), creates it and writes GCode_Kopf. False when the
// dialog was cancelled (reported through the error report) or the file cannot be created.
bool GCode_Datei_Starten(Kern& k, GCode_Zustand& g);
// The proposed name of the file dialog: the path without its extension (the first "." among
// its last five characters is cut off with everything after it).
std::string GCode_Dateivorschlag(const std::string& letzte_datei);

// The object loop of this output type: every object from "fräsen ab" (to "fräsen bis") in table
// order, the tool-change lines whenever the tool name or whole-µm diameter changes, then the
// object. Stops when Abbruch is set.
void GCode_Objekte(Kern& k, GCode_Zustand& g, const GCode_Optionen& o);

// The whole file of the job as "Starten" writes it, without a dialog: open, header, objects,
// footer, close. False with a pending error when the file cannot be written.
bool GCode_Datei_Schreiben(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, const std::filesystem::path& pfad);

// "Starten" after the objects in file mode: footer and close.
bool GCode_Datei_Beenden(Kern& k, GCode_Zustand& g);

// "Starten" with this output type, before the object loop: into the file ("Beamicon Daten in
// Datei:" 1: file dialog and header) or online (link and start lines). False when the run
// cannot start (dialog cancelled, file or port not opened).
bool GCode_Lauf_Beginnen(Kern& k, GCode_Zustand& g);
// After the object loop: footer and close (file), or GCode_Ende (online).
void GCode_Lauf_Beenden(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, bool werkzeugwechsel_offen);

}  // namespace nczam
