// State of the G-code writer, the milling window's options it needs, and its narrow display.
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Einstellungen.h"
#include "core/Shellanzeige.h"
#include "gcode/Verbindungsprotokoll.h"

namespace nczam {

class Serielle_Schnittstelle;

// What the G-code output shows: the line in the main window's receive field, the read-outs
// after a position answer, the manual window's enabling. Every call does nothing here.
class GCode_Anzeige {
 public:
  virtual ~GCode_Anzeige() = default;
  virtual void Empfangsfeld(const std::string&) {}
  virtual void Positionen_Anzeigen() {}
  virtual void Handfenster_Freigeben() {}
};

// The receive field is the main window's text box "Daten Emfangen"; the read-outs and the manual
// window are left to the window that installs a display of its own.
class Shell_GCode_Anzeige : public GCode_Anzeige {
 public:
  explicit Shell_GCode_Anzeige(Shellanzeige& shell) : shell_(shell) {}
  void Empfangsfeld(const std::string& text) override { shell_.Feld_Setzen(Feld::Daten_Emfangen, text); }

 private:
  Shellanzeige& shell_;
};

// The milling window's fields and check boxes that the writer reads. The milling window fills
// it from its controls; GCode_Optionen_Gespeichert gives the stored ones.
struct GCode_Optionen {
  double Werkzeugwechselhoehe = 5;     // mm ("Werkzeug Wechselhöhe:")
  double Anlaufweg = 1;                // µm ("Anlaufweg zum eintauchen:" × 1000)
  bool Wasser_verwenden = false;       // "M8 / M9 Wasser verwenden"
  bool Spindel_je_Objekt = false;      // "M3 /M4 Spindel EIN / AUS bei jedem Objekt"
  bool Wasser_je_Objekt = false;       // "M8 /M9 Wasser EIN / AUS bei jedem Objekt"
  bool Stop_nach_jedem_Objekt = false; // "Stop nach jedem Objekt"
  bool Parkposition_anfahren = false;  // "Parkposition anfahren"
  std::array<std::string, 3> Park{"0", "0", "0"};  // the park fields X, Y, Z as typed (mm)
  double Fraesen_ab = 0;               // "fräsen ab Objekt  Nr.:"
  double Fraesen_bis = 0;              // "fräsen bis Objekt Nr.:"
  long Erster_Durchgang = 1;           // a resumed object begins with this pass
};

// The options as stored in the settings: tool-change height, Anlaufweg, the park option and the
// park texts (kept in R1, R2, R3); the check boxes that are not stored are off.
GCode_Optionen GCode_Optionen_Gespeichert(const Einstellungen& e);

// Limits of the online send loop.
struct GCode_Sendegrenzen {
  // The echo wait; 0: the setting "Echo_Wartezeit" (the tests set a short one here).
  std::chrono::milliseconds Wiederholzeit{0};
  int Stille_Wiederholungen = 3;                  // state queries while a line's echo is missing
  int Falsche_Echos = 5;                          // resends of a harmless line before giving up
  std::chrono::milliseconds Antwortzeit{500};     // wait of the receive handling for a whole echo
};

struct GCode_Zustand {
  explicit GCode_Zustand(GCode_Anzeige& anzeige) : Anzeige(anzeige) {}
  GCode_Zustand() : Anzeige(keine_anzeige_) {}
  GCode_Zustand(const GCode_Zustand&) = delete;
  GCode_Zustand& operator=(const GCode_Zustand&) = delete;
  ~GCode_Zustand();

 private:
  GCode_Anzeige keine_anzeige_;

 public:
  GCode_Anzeige& Anzeige;

  // Header and footer files other than those beside the settings (nc-zam-cli --kopf, --fuss).
  std::filesystem::path Kopfdatei, Fussdatei;

  // File mode: the open file and the lines written to it.
  std::FILE* Datei = nullptr;
  std::string Dateipfad;
  double Zeilenzaehler = 0;
  bool Schreibfehler = false;
  // The file's first line was "%": its end needs one too.
  bool Prozent_am_Anfang = false;
  // Buffers of GCode_Zeile, kept so that a long file does not allocate per line.
  std::string Zeilenpuffer, Ausgabepuffer, Baupuffer;

  // The pass GCode_Objekt is writing (1 = first).
  long Durchgang = 0;
  // Offsets of the last GCode_Spiel, mm.
  std::array<double, 3> Versatz{};
  // The previous point as written, for incremental arc centres (mm).
  double Bogenbezug_X = 0;
  double Bogenbezug_Y = 0;
  // The backlash offsets (mm) that point carries.
  double Bogenversatz_X = 0;
  double Bogenversatz_Y = 0;

  // Online mode: the port (owned by the main window), the receive state.
  Serielle_Schnittstelle* Port = nullptr;
  std::string Empfangstext;
  bool Echo_Da = false;
  unsigned short Gesendete_Laenge = 0;
  std::chrono::steady_clock::time_point Letzte_Ereignisse{};
  GCode_Sendegrenzen Grenzen;
  Verbindungsprotokoll Protokoll;
  // Set when the link gave up on the controller and said so in a message of its own.
  bool Aufgegeben = false;
};

}  // namespace nczam
