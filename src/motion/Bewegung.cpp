// The motion layer's state: port and clock, speeds, the prepared move, the ramp, output flags, switches.
#include "motion/Bewegung.h"

#include "core/Befehle.h"
#include "motion/Simulierte_Maschine.h"

namespace nczam {

// Installs a simulated clock through Uhr_Setzen, so the stopwatch is bound to a clock from the
// start; Anzeige points at the built-in do-nothing display until a window sets its own.
Bewegung::Bewegung() : Anzeige(&keine_anzeige_) { Uhr_Setzen(*this, std::make_unique<Simulierte_Uhr>()); }

Bewegung::~Bewegung() {
  // The port goes before the clock it may refer to.
  Port.reset();
  // Normal priority is restored only when realtime priority was actually taken.
  if (Prioritaet && Echtzeit_An) Prioritaet->Normal();
}

void Uhr_Setzen(Bewegung& b, std::unique_ptr<Uhr> uhr) {
  b.Takt = std::move(uhr);
  // The stopwatch reads the clock's frequency, so it is initialised again each time the clock
  // changes.
  b.Timer.Class_Initialize(*b.Takt);
}

Portzugriff& Port(Kern& k, Bewegung& b) {
  // The simulated machine keeps a reference to the current clock, so it must be made after
  // Uhr_Setzen has set that clock.
  if (!b.Port) b.Port = std::make_unique<Simulierte_Maschine>(k.Einst, *b.Takt);
  return *b.Port;
}

bool Port_Oeffnen(Kern& k, Bewegung& b, const Portangabe& angabe, bool echte_uhr) {
  // The old port is dropped and any realtime priority given back first, so that every branch below
  // starts with no port and normal priority.
  b.Port.reset();
  if (b.Prioritaet && b.Echtzeit_An) b.Prioritaet->Normal();
  b.Prioritaet.reset();
  b.Echtzeit_An = false;
  std::string fehler;
  std::string name;
  if (angabe.Typ == Portangabe::Art::Ppdev) {
    auto port = std::make_unique<Ppdev_Port>(angabe.Geraet, k.Einst.Portbasis);
    fehler = port->Fehler();
    name = "Der Druckerport " + angabe.Geraet;
    // A port that reports an error is discarded; b.Port then stays empty and the fallback below
    // runs.
    if (fehler.empty()) b.Port = std::move(port);
  } else if (angabe.Typ == Portangabe::Art::Direkt) {
    auto port = std::make_unique<Direkter_Port>(k.Einst.Portbasis);
    fehler = port->Fehler();
    name = "Der Druckerport an der Adresse " + std::to_string(k.Einst.Portbasis);
    if (fehler.empty()) b.Port = std::move(port);
  }
  if (b.Port) {
    Simulationspult_Freigeben(k, b);
    // A hardware port always runs on the real clock, and only a hardware port gets a priority
    // object.
    Uhr_Setzen(b, std::make_unique<Monotone_Uhr>());
    b.Prioritaet = std::make_unique<Linux_Prioritaet>();
    b.Anzeige->Port_Zeigen(b.Port->Bezeichnung());
    return true;
  }
  // Fallback: the clock is set before Port(k, b) builds the simulated machine that refers to it.
  Uhr_Setzen(b, echte_uhr ? std::unique_ptr<Uhr>(std::make_unique<Monotone_Uhr>())
                          : std::unique_ptr<Uhr>(std::make_unique<Simulierte_Uhr>()));
  Port(k, b);
  Simulationspult_Freigeben(k, b);
  b.Anzeige->Port_Zeigen(b.Port->Bezeichnung());
  // A deliberately chosen simulation succeeds silently; only a failed hardware port is reported.
  if (angabe.Typ == Portangabe::Art::Simuliert) return true;
  k.Ob.Meldung(name + " lässt sich nicht öffnen: " + fehler +
                   ".\rDas Programm arbeitet mit der simulierten Maschine weiter.",
               "Fehler", Symbol::Fehler, Knoepfe::OK);
  return false;
}

void Simulationspult_Freigeben(Kern& k, Bewegung& b) {
  // The simulation panel is enabled when there is no port or the port is the simulated machine.
  k.Ob.Befehl_Freigeben(Befehl::Simulationspult, !b.Port || dynamic_cast<Simulierte_Maschine*>(b.Port.get()) != nullptr);
}

}  // namespace nczam
