// The whole program's state: the core state and the state of every subsystem.
#pragma once

#include "core/Kern.h"
#include "edit/Punktoperationen.h"
#include "import/Importbefehle.h"
#include "jobfile/Jobzustand.h"
#include "milling/Fraeszustand.h"
#include "motion/Bewegung.h"
#include "prep/Vorbereitungszustand.h"
#include "view/Ansicht.h"

namespace nczam {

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
};

}  // namespace nczam
