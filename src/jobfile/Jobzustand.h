// State of the job-file commands: the file the job is bound to, and the hooks to the plan view.
#pragma once

#include <functional>
#include <string>

namespace nczam {

struct Jobzustand {
  // The file the whole job was last opened from or saved to, and its form. The job counts as
  // bound to it while LetzteDatei still names it (an import or a save of the marked parts moves
  // LetzteDatei elsewhere).
  std::string Datei;
  bool Gcodeform = true;

  // Set at start-up by the program; unset they do nothing.
  // Saving: the raw table view closes and the plan view shows.
  std::function<void()> Planansicht_Zeigen;
  // Loading: the view scale is reset to the drawing area and drawing is switched on again.
  std::function<void()> Ansicht_Zuruecksetzen;
  std::function<void()> Neu_Zeichnen;
  // Switches the work mode (used to return to point editing before a load).
  std::function<void()> Konturmodus_Umschalten;
};

}  // namespace nczam
