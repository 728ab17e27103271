// The command register: which procedure runs a command, and the rule that one command runs at a time.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/Befehle.h"
#include "core/Fehler.h"

namespace nczam {

// The error an exception escaping a command stands for: out of memory (7) for std::bad_alloc and
// std::length_error, overflow (6), index out of range (9), an internal error (51) for anything else.
Fehlerzustand Ausnahme_als_Fehler(std::exception_ptr ausnahme);

class Befehlsregister {
 public:
  using Prozedur = std::function<void()>;
  // A STOP command may run while another command runs (and lets window events run); every
  // other command is refused then.
  enum class Art { Normal, Stopp };

  // What the register does when a command ends by an exception (a huge file that does not fit
  // in memory, anything): the program goes on, Sichern (called before the outermost command)
  // returns what puts the state back as it was, and Melden reports the error. The owner of the
  // state installs both; without them the error is swallowed.
  struct Absicherung {
    std::function<std::function<void()>()> Sichern;
    std::function<void(const Fehlerzustand&)> Melden;
  };
  void Absichern(Absicherung absicherung) { absicherung_ = std::move(absicherung); }

  // Registers the procedure of a command. A command registered already keeps its first
  // procedure; the second registration is recorded in Doppelte and returns false.
  bool Registrieren(Befehl b, Prozedur prozedur, Art art = Art::Normal);
  bool Registriert(Befehl b) const { return eintraege_.contains(b); }

  // Runs the command to its end. False when it is not registered, or when another command is
  // running and this one is no STOP command. An exception never leaves: the command counts as
  // run, the state is put back and the error reported (see Absicherung).
  bool Ausfuehren(Befehl b);

  // The command that runs now (the outermost one), if any.
  std::optional<Befehl> Laufender() const;
  bool Laeuft() const { return !laufende_.empty(); }

  // Called before and after each outermost command (the undo history makes a step of it).
  std::function<void(Befehl)> Vor_Befehl, Nach_Befehl;

  // Commands that were registered more than once.
  const std::vector<Befehl>& Doppelte() const { return doppelte_; }

 private:
  struct Eintrag {
    Prozedur prozedur;
    Art art;
  };
  std::map<Befehl, Eintrag> eintraege_;
  std::vector<Befehl> laufende_;
  std::vector<Befehl> doppelte_;
  Absicherung absicherung_;
};

}  // namespace nczam
