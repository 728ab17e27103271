// A fresh motion state on the simulated machine and clock, and a port that records every register access.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Test_Oberflaeche.h"
#include "core/Kern.h"
#include "core/Rampentabelle.h"
#include "motion/Bewegung.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/Simulierte_Maschine.h"

namespace nczam::test {

// Records what the logic shows through the motion display.
struct Test_Bewegungsanzeige : Bewegungsanzeige {
  std::array<int, 5> Lampen{-1, -1, -1, -1, -1};  // -1 never set, 0 green, 1 red
  std::vector<int> Timerstarts;
  int Timerstopps = 0;
  std::vector<Positionstexte> Positionen;
  int Taskleiste_verborgen = 0;
  std::string Port;

  void Lampe_Setzen(std::size_t nr, bool rot) override { Lampen[nr] = rot ? 1 : 0; }
  void Lampentimer_Starten(int ms) override { Timerstarts.push_back(ms); }
  void Lampentimer_Stoppen() override { ++Timerstopps; }
  void Positionen_Zeigen(const Positionstexte& t) override { Positionen.push_back(t); }
  void Taskleiste_Verbergen() override { ++Taskleiste_verborgen; }
  void Port_Zeigen(const std::string& p) override { Port = p; }
};

// The scripted window system with a hook where window events run (a STOP button pressed
// during a move).
struct Test_Bewegungsoberflaeche : Test_Oberflaeche {
  std::function<void()> Bei_Ereignissen;
  void Ereignisse_Abarbeiten() override {
    Test_Oberflaeche::Ereignisse_Abarbeiten();
    if (Bei_Ereignissen) Bei_Ereignissen();
  }
};

// Writes each access as a line "<ns> <register> <value>" (D data, S control, E status read)
// and passes it on to the simulated machine.
class Aufzeichnender_Port : public Portzugriff {
 public:
  Aufzeichnender_Port(const Einstellungen& e, Uhr& uhr) : e_(e), uhr_(uhr), maschine_(e, uhr) {}
  void PortOut(std::uint16_t adresse, std::uint8_t wert) override {
    zeile(adresse - e_.Portbasis == Register_Daten ? "D" : "S", wert);
    maschine_.PortOut(adresse, wert);
  }
  std::uint8_t PortIn(std::uint16_t adresse) override {
    const std::uint8_t w = maschine_.PortIn(adresse);
    if (Lesen_Aufzeichnen) zeile("E", w);
    return w;
  }
  std::string Bezeichnung() const override { return "Aufzeichnung"; }

  bool Lesen_Aufzeichnen = false;
  std::string Spur;
  // Only the writes: "D51 D17 ..." without times.
  std::vector<std::string> Schreibzugriffe;
  Simulierte_Maschine& Maschine() { return maschine_; }

 private:
  void zeile(const char* reg, std::uint8_t wert) {
    Spur += std::to_string(uhr_.Zaehler()) + " " + reg + " " + std::to_string(wert) + "\n";
    if (*reg != 'E') Schreibzugriffe.push_back(std::string(reg) + std::to_string(wert));
  }
  const Einstellungen& e_;
  Uhr& uhr_;
  Simulierte_Maschine maschine_;
};

// Kern and motion state with the ramp table of the settings, the simulated machine, the
// simulated clock and the rapid speeds set up.
struct Bewegungsumgebung {
  explicit Bewegungsumgebung(int ausgabeform = 0) {
    k.Einst.Ausgabeform = ausgabeform;
    Tabelle_Neu(k.Einst.Rampenprofil, k.Einst.Rampenlaenge);
    b.Anzeige = &anzeige;
    Eilgang_Einstellen(k, b);
  }
  void Tabelle_Neu(int profil, int laenge) {
    k.Einst.Rampenprofil = profil;
    k.Einst.Rampenlaenge = laenge;
    k.Einst.Rampentabelle = Rampentabelle_Berechnen(profil, laenge);
  }
  Simulierte_Maschine& Maschine() { return static_cast<Simulierte_Maschine&>(Port(k, b)); }
  Aufzeichnender_Port& Aufzeichnung() {
    if (!aufzeichnung_) {
      auto port = std::make_unique<Aufzeichnender_Port>(k.Einst, *b.Takt);
      aufzeichnung_ = port.get();
      b.Port = std::move(port);
    }
    return *aufzeichnung_;
  }
  void Richtung(int x, int y, int z) { k.Pos.Richtung = {x, y, z}; }

  Test_Bewegungsoberflaeche ob;
  Kern k{ob};
  Bewegung b;
  Test_Bewegungsanzeige anzeige;

 private:
  Aufzeichnender_Port* aufzeichnung_ = nullptr;
};

}  // namespace nczam::test
