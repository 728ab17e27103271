// What the milling run shows: object number, button states, the tool change, the traced tool path.
#pragma once

namespace nczam {

enum class Fraesknopf { Starten, Weiter, Ende, Fortsetzen };

// Every call does nothing here: the milling window and the plan view override what they show,
// a test what it records, the command-line program what it writes.
class Fraesanzeige {
 public:
  virtual ~Fraesanzeige() = default;

  // "Bearbeiten von Objekt Nr. :"
  virtual void Objekt_Zeigen(long) {}
  virtual void Knopf_Freigeben(Fraesknopf, bool) {}
  // The focus to "Weiter" (a tool change is pending) or to the milling window.
  virtual void Weiter_Fokus() {}
  virtual void Fenster_Fokus() {}
  // A tool change is pending: the milling window is disabled and the manual window opens.
  virtual void Werkzeugwechsel_Oeffnen() {}
  // The traced tool path: cleared when a run starts, then one point (µm, drawing coordinates,
  // from the position record) after every move.
  virtual void Weg_Loeschen() {}
  virtual void Weg_Punkt(double, double) {}
};

}  // namespace nczam
