// Milling runs through the controller routes on the simulated clock: the NC Pilot against the
// simulated controller behind a port in memory, online G-code against an echoing controller.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Fraesumgebung.h"
#include "gcode/GCode_Online.h"
#include "milling/Fraesen_GCode.h"
#include "milling/Fraesen_NCPilot.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam::test {

inline bool Ist_Bewegungsrahmen(const NCP_Rahmen& r) { return r[0] == 2 && (r[1] == 17 || r[1] == 18); }

// The run on output type 4 against the simulated controller behind a port in memory: its
// buffer drains by the port's simulated clock, so frames sent before a stop are still worked
// off after it.
struct NCP_Simulationslauf : Fraesumgebung {
  NCP_Simulationslauf() : Fraesumgebung(4) {
    port.Simulierte_Zeit = true;
    n.Port = &port;
    port.Gegenstelle = [this](const std::string& bytes) {
      const std::string antwort = modell.Empfangen(bytes, port.Jetzt());
      if (Bei_Rahmen) Bei_Rahmen();
      return antwort;
    };
    port.Bei_Empfang = [this] { NCP_Empfangen(k(), b(), n); };
    NCP_Fahrhaken_Einrichten(k(), b(), n);
    NCP_Ausgabeweg_Einrichten(k(), b(), f, n);
  }
  long Bewegungsrahmen() const {
    long z = 0;
    for (const NCP_Rahmen& r : modell.Rahmen()) z += Ist_Bewegungsrahmen(r) ? 1 : 0;
    return z;
  }
  NCP_Zustand n;
  Speicher_Schnittstelle port;
  NCP_Steuerungsmodell modell;
  // Called after the controller took each piece the link wrote.
  std::function<void()> Bei_Rahmen;
};

// The run on output type 7 online: a controller that echoes each line after 200 ms, on the
// simulated clock; the lines it got, in order.
struct GCode_Echolauf : Fraesumgebung {
  GCode_Echolauf() : Fraesumgebung(7) {
    k().Einst.GCode_in_Datei = 0;
    port.Simulierte_Zeit = true;
    port.Verzoegerung = std::chrono::milliseconds(200);
    g.Port = &port;
    port.Gegenstelle = [this](const std::string& s) {
      std::string zeile = s;
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      Zeilen.push_back(zeile);
      if (Antwort) return Antwort(zeile);
      return zeile + "\r\n";
    };
    port.Bei_Empfang = [this] { Antwort_Auswerten(k(), g); };
    GCode_Ausgabeweg_Einrichten(k(), b(), f, g);
  }
  long Konturzeilen() const {
    long n = 0;
    for (const auto& z : Zeilen) n += z.rfind("G01 X", 0) == 0 ? 1 : 0;
    return n;
  }
  Speicher_Schnittstelle port;
  GCode_Zustand g;
  std::vector<std::string> Zeilen;
  // The controller's answer to a line in place of its echo.
  std::function<std::string(const std::string&)> Antwort;
};

}  // namespace nczam::test
