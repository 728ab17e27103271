// A controller for the link tests: status replies on the in-memory port, the frames it got.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "ncpilot/NCP_Verbindung.h"
#include "ncpilot/Speicher_Schnittstelle.h"
#include "Test_Oberflaeche.h"

namespace nczam::test {

// A status reply: mode, fill level, acknowledgement bytes 21, 22, 24.
inline std::string NCP_Antwort(int modus, int fuellstand, int b21 = 0, int b22 = 0, int b24 = 0) {
  std::string a(32, '\0');
  a[0] = static_cast<char>(modus);
  a[20] = static_cast<char>(fuellstand);
  a[21] = static_cast<char>(b21);
  a[22] = static_cast<char>(b22);
  a[24] = static_cast<char>(b24);
  return a;
}

inline bool Ist_Abfrage(const std::string& rahmen) { return rahmen == std::string(64, '\0'); }

class Puffer_Anzeige : public NCP_Anzeige {
 public:
  std::vector<int> Werte;
  void Empfangspuffer(int prozent) override { Werte.push_back(prozent); }
};

// Kern, motion state and link on an open in-memory port with output type 4; the controller
// answers every frame and poll with an empty buffer. Short pauses, 100 ms silence limit.
struct NCP_Teststeuerung {
  NCP_Teststeuerung() {
    using namespace std::chrono_literals;
    k.Einst.Ausgabeform = 4;
    n.Port = &port;
    n.Anzeige = &anzeige;
    n.Zeiten = {1ms, 2ms, 5ms, 10ms, 100ms};
    port.Gegenstelle = [](const std::string&) { return NCP_Antwort(2, 0); };
  }
  // The frames written (64 bytes each), polls left out unless asked for.
  std::vector<std::string> Rahmen(bool mit_abfragen = false) const {
    std::vector<std::string> r;
    for (size_t i = 0; i + 64 <= port.Gesendet.size(); i += 64) {
      std::string f = port.Gesendet.substr(i, 64);
      if (mit_abfragen || !Ist_Abfrage(f)) r.push_back(std::move(f));
    }
    return r;
  }

  Test_Oberflaeche ob;
  Kern k{ob};
  Bewegung b;
  NCP_Zustand n;
  Speicher_Schnittstelle port;
  Puffer_Anzeige anzeige;
};

// Byte i of a frame as a number.
inline int Byte(const std::string& rahmen, size_t i) { return static_cast<unsigned char>(rahmen.at(i)); }
// The signed number in four bytes from ab on.
inline long Zahl(const std::string& rahmen, size_t ab) {
  return NCP_Zahl_Lesen(reinterpret_cast<const std::uint8_t*>(rahmen.data() + ab));
}

}  // namespace nczam::test
