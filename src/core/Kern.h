// The state every subsystem works on: point table, settings, positions, stop flags, pending error, platform.
#pragma once

#include <cstdint>
#include <string>

#include "core/Ablageorte.h"
#include "core/Befehlsregister.h"
#include "core/Einstellungen.h"
#include "core/Fehler.h"
#include "core/Oberflaeche.h"
#include "core/Positionen.h"
#include "core/Punkttabelle.h"
#include "core/Rueckgaengig.h"
#include "core/Shellanzeige.h"
#include "core/Zeilenvorlage.h"

namespace nczam {

// State of the shell procedures and work modes.
struct Shellzustand {
  bool Konturmodus = false;
  double Kreiszahl = 3.141592653589793;
  bool Beschaeftigt = false;
  bool Rohtabelle_sichtbar = false;
  // Change stand of the point table when it was last loaded or saved.
  std::uint64_t Gespeicherter_Stand = 0;
  // The tool name the milling run remembers for its tool-change check; the preparation of
  // the start and end rows clears it.
  std::string Gemerktes_Werkzeug;
};

// Why a run stopped. Each stop path names itself when it stops the machine, so that the
// message, the command line's "Gestoppt: …" line and the resume point all tell the same.
enum class Stoppgrund {
  Keiner,
  Stopp,           // STOP button, "&STOP", key "s"
  Not_Aus,         // the emergency-stop input
  Endschalter_X,
  Endschalter_Y,
  Endschalter_Z,
  Steuerung,       // the controller reported a stop or an error
  Verbindung_weg,  // the serial link was lost or fell silent
  Abbrechen,       // "Abbrechen" of a window that moves
};

// The text after "Gestoppt: " for a reason ("STOP", "NOT AUS", "Endschalter X", …).
std::string Stoppgrund_Text(Stoppgrund grund);

// Abbruch stops every following move of a command; STOP commands set Stopp_Anforderung,
// which the next switch check turns into Abbruch.
struct Stoppzustand {
  bool Abbruch = false;
  bool Stopp_Anforderung = false;
  // The first reason since the last Zuruecksetzen; Keiner while nothing stopped.
  Stoppgrund Grund = Stoppgrund::Keiner;

  // A stop path names its reason and stops: Abbruch set; the first reason is kept.
  void Stoppen(Stoppgrund grund) {
    if (Grund == Stoppgrund::Keiner) Grund = grund;
    Abbruch = true;
  }
  // A new run or command starts: no stop pending, no reason.
  void Zuruecksetzen() {
    Abbruch = false;
    Stopp_Anforderung = false;
    Grund = Stoppgrund::Keiner;
  }
};

class Kern {
 public:
  // Without a display of the main window (the command-line program, logic tests).
  explicit Kern(Oberflaeche& ob) : Ob(ob), Anzeige(keine_anzeige_) {
    befehle_absichern();
    Verlauf_Anbinden(*this);
  }
  Kern(Oberflaeche& ob, Shellanzeige& anzeige) : Ob(ob), Anzeige(anzeige) {
    befehle_absichern();
    Verlauf_Anbinden(*this);
  }
  Kern(const Kern&) = delete;
  Kern& operator=(const Kern&) = delete;

 private:
  Shellanzeige keine_anzeige_;
  // A command ending by an exception leaves the point table as it was before it and reports
  // the error as every error is reported.
  void befehle_absichern();

 public:
  Oberflaeche& Ob;
  Shellanzeige& Anzeige;
  Punkttabelle Tabelle;
  Zeilenvorlage Vorlage;
  Einstellungen Einst;
  Positionen Pos;
  Shellzustand Shell;
  Stoppzustand Stopp;
  Fehlerzustand Fehler;
  Ablageorte Orte;
  Befehlsregister Befehle;
  // Undo and redo of the table's changes; off until the program switches it on.
  Verlauf Rueckgaengig{Tabelle, Shell.Gespeicherter_Stand};
};

}  // namespace nczam
