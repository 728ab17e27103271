// Files opened by name (command line, a file dropped on the window, "Zuletzt geöffnet"), and the list of recent files.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Kern.h"

namespace nczam {

class Programm;

// The recent jobs and drawings, newest first, at most Zuletzt_Hoechstens; kept in a file of
// their own in the settings folder, one path a line.
inline constexpr std::size_t Zuletzt_Hoechstens = 8;

struct Zuletzt_geoeffnet {
  std::vector<std::string> Dateien;
  // The window rebuilds its menu entries when the list changed.
  std::function<void()> Geaendert;
  // The state before a file command, to tell afterwards whether it opened its file.
  std::uint64_t Pool_vorher = 0;
  std::uint64_t Stand_vorher = 0;
};

// "NC-ZAM-Zuletzt.txt" in the settings folder.
std::filesystem::path Zuletzt_Datei(const Ablageorte& orte);
// Reads the list (a missing or unreadable file: an empty list, no message).
void Zuletzt_Laden(Kern& k, Zuletzt_geoeffnet& z);
// Puts the file at the top of the list and writes the list (a failed write is reported).
void Zuletzt_Eintragen(Kern& k, Zuletzt_geoeffnet& z, const std::string& datei);

// The command that opens or imports a file by its ending (.ZMW and .ZMG: "Öffnen"; .plt and
// .hpgl: HPGL; .dxf: DXF; .nc and the other G-code endings: G-code), with the entry of its
// dialog's filter list; no value for any other ending.
struct Dateibefehl {
  Befehl Id;
  int Filtereintrag;
};
std::optional<Dateibefehl> Dateibefehl_nach_Endung(const std::filesystem::path& datei);

// Opens a job or imports a drawing named by its path, as the menu command does (the command's
// file dialog answered with the file; its questions asked as the menu asks them). A file of an
// unknown ending, or a job file that is not there, is reported. True when the command ran.
bool Datei_Oeffnen(Programm& p, const std::filesystem::path& datei);

// Hooks of the command register for the file commands: a job or drawing that was opened joins
// the recent files.
void Zuletzt_Anbinden(Programm& p);

}  // namespace nczam
