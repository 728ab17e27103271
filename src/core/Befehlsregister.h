// The command register: which procedure runs a command, and the rule that one command runs at a time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/Befehle.h"

namespace nczam {

class Befehlsregister {
 public:
  using Prozedur = std::function<void()>;
  // A STOP command may run while another command runs (and lets window events run); every
  // other command is refused then.
  enum class Art { Normal, Stopp };

  // Registers the procedure of a command. A command registered already keeps its first
  // procedure; the second registration is recorded in Doppelte and returns false.
  bool Registrieren(Befehl b, Prozedur prozedur, Art art = Art::Normal);
  bool Registriert(Befehl b) const { return eintraege_.contains(b); }

  // Runs the command to its end. False when it is not registered, or when another command is
  // running and this one is no STOP command.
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
};

}  // namespace nczam
