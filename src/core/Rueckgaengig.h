// Undo and redo: the steps of the commands that changed the point table, in a history bounded by memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/Befehle.h"
#include "core/Tabellenprotokoll.h"

namespace nczam {

class Kern;

// The cursor and counters the table keeps beside its rows.
struct Tabellencursor {
  long AktuellesObjekt = 1;
  long AktuelleZeile = 2;
  long Objektanzahl = 0;
  friend bool operator==(const Tabellencursor&, const Tabellencursor&) = default;
};

// The history of one table. Off until Einschalten: a table of a passing Kern (a reader's, a
// test's) keeps no record. A step is what one command changed; changes made outside a command
// (a point dragged in the view, a dialog left open) are gathered and become a step when the
// next command starts or Lose_Abschliessen is called. Changes of the marks alone make no step.
class Verlauf {
 public:
  // gespeichert: the table's change stand when it was last saved (the shell's), which undo and
  // redo set when they come back to the saved state, and spoil when they leave it.
  Verlauf(Punkttabelle& tabelle, std::uint64_t& gespeichert);
  ~Verlauf();
  Verlauf(const Verlauf&) = delete;
  Verlauf& operator=(const Verlauf&) = delete;

  void Einschalten();
  bool Eingeschaltet() const { return ein_; }

  // A step begins and ends; calls inside a step join it. A step that cannot be undone
  // (milling, anything sent to a machine) keeps the history when it changed cells only, and
  // ends it when it changed rows.
  void Beginnen(const std::string& name, bool rueckgaengig_machbar = true);
  void Beenden();
  bool Offen() const { return tiefe_ > 0; }

  // What the follow-ups of an undo or redo changed (the view, counters) makes no step.
  void Folgen_Verwerfen();
  // Changes since the last step become a step of this name.
  void Lose_Abschliessen(const std::string& name);
  bool Lose_Aenderungen() const { return !protokoll_.Leer(); }

  bool Kann_Rueckgaengig() const { return !rueck_.empty(); }
  bool Kann_Wiederholen() const { return !vor_.empty(); }
  // The name of the step that Rueckgaengig (Wiederholen) takes back (does again); empty: none.
  std::string Rueckgaengig_Name() const { return rueck_.empty() ? std::string() : rueck_.back().Name; }
  std::string Wiederholen_Name() const { return vor_.empty() ? std::string() : vor_.back().Name; }
  bool Rueckgaengig();
  bool Wiederholen();

  std::size_t Schritte_Rueckgaengig() const { return rueck_.size(); }
  std::size_t Schritte_Wiederholen() const { return vor_.size(); }
  // Bytes the kept steps take.
  std::size_t Bytes() const { return bytes_; }
  std::size_t Bytes_Letzter_Schritt() const { return rueck_.empty() ? 0 : rueck_.back().Bytes; }
  // The most the steps may take; the oldest go first.
  void Grenze_Setzen(std::size_t bytes);
  std::size_t Grenze() const { return grenze_; }
  // No steps (a new history starts with the table as it is).
  void Leeren();

  // The table as it stands is the saved one (called after every command; compares the stands).
  void Stand_Pruefen();

 private:
  struct Schritt {
    std::string Name;
    std::vector<Tabellenprotokoll::Eintrag> Eintraege;
    Tabellencursor Vorher, Nachher;
    std::size_t Bytes = 0;
    std::uint64_t Nummer = 0;
  };
  Tabellencursor cursor() const;
  void cursor_setzen(const Tabellencursor& c);
  void aufnehmen(const std::string& name);
  void begrenzen();
  bool zuruecknehmen(std::deque<Schritt>& von, std::deque<Schritt>& nach, bool rueckwaerts);
  std::uint64_t stelle() const { return rueck_.empty() ? basis_ : rueck_.back().Nummer; }
  void gespeichert_folgen();

  Punkttabelle& tabelle_;
  std::uint64_t& gespeichert_;
  Tabellenprotokoll protokoll_;
  bool ein_ = false;
  int tiefe_ = 0;
  bool machbar_ = true;
  std::string name_;
  Tabellencursor vorher_;
  std::deque<Schritt> rueck_, vor_;
  std::size_t bytes_ = 0;
  std::size_t grenze_ = std::size_t{500} * 1024 * 1024;
  std::uint64_t naechste_nummer_ = 1;
  std::uint64_t basis_ = 0;  // the state before the oldest kept step
  // The state that was saved (a step number or a base), and whether it is still in reach.
  std::uint64_t gespeicherte_stelle_ = 0;
  bool gespeichert_bekannt_ = true;
};

// The caption of a command for "Rückgängig: …": its menu text without access keys.
std::string Befehlsname(Befehl b);
// True for the commands whose changes are not undone: milling and what drives the machine.
bool Nicht_Rueckgaengig(Befehl b);

// Enables "Rückgängig" and "Wiederholen" as there are steps, with the step's name in the caption.
void Verlauf_Anzeigen(Kern& k);
// The hooks of the command register: each command a step.
void Verlauf_Anbinden(Kern& k);

}  // namespace nczam
