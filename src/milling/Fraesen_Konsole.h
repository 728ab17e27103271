// "nc-zam-cli fraesen": a job milled headless, by default on the simulated machine and the simulated clock.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Oberflaeche.h"
#include "milling/Fraeszustand.h"
#include "motion/Bewegung.h"
#include "motion/Portzugriff.h"
#include "motion/Simulierte_Maschine.h"
#include "ncpilot/NCP_Verbindung.h"

namespace nczam {

struct Fraesauftrag {
  std::filesystem::path Job;
  double Von = 0;  // --von N: "fräsen ab Objekt"
  double Bis = 0;  // --bis N: "fräsen bis Objekt"
  std::optional<std::filesystem::path> Spur;  // --spur DATEI: every step as t_us,x,y,z
  bool Echtzeit = false;                      // --echtzeit: the waits take real time
  std::optional<std::filesystem::path> Rahmen;  // --rahmen DATEI: the NC Pilot's frame trace
  std::string Seriell;                        // the controller's device (--seriell); empty: "COM n"
  // --ereignis ART@SCHRITT: on the simulated machine, what happens after that many step pulses.
  std::vector<std::pair<Simulationsereignis, long>> Ereignisse;
  bool Fortsetzen = false;                    // --fortsetzen: resume the run the position file names
  bool Ja = false;                            // --ja: a real machine mills without asking
  bool Trotzdem = false;                      // --trotzdem: mills paths the tool cannot follow
  // Asks a person a yes/no question (on the terminal); none when nobody can be asked.
  std::function<bool(const std::string& frage)> Bestaetigen;
  std::string Fehler;                         // German text of a wrong call
};

extern const char* const Fraesen_Hilfetext;

Fraesauftrag Fraesauftrag_Lesen(const std::vector<std::string>& argumente);
// "not-aus@120" → the event and its step count; none for anything else.
std::optional<std::pair<Simulationsereignis, long>> Ereignis_Lesen(const std::string& text);

// The window system of a run without a person: every message goes to the one it wraps, every
// yes/no question is answered with Yes (the tool is in, go on after each pass). With Fragen set
// (a real machine, a person at the terminal) the questions go to that person instead.
class Ja_Oberflaeche : public Oberflaeche {
 public:
  explicit Ja_Oberflaeche(Oberflaeche& innen) : innen_(innen) {}
  std::function<bool(const std::string& frage)> Fragen;
  Antwort Meldung(const std::string& text, const std::string& titel, Symbol symbol, Knoepfe knoepfe) override {
    const bool frage = knoepfe == Knoepfe::JaNein || knoepfe == Knoepfe::JaNeinAbbrechen;
    if (frage && Fragen) return Fragen(titel + ": " + text) ? Antwort::Ja : Antwort::Nein;
    const Antwort a = innen_.Meldung(text, titel, symbol, knoepfe);
    return frage ? Antwort::Ja : a;
  }
  std::optional<Dateiauswahl> Datei_Oeffnen(const std::string& t, const std::string& f, int v,
                                            const std::string& s) override {
    return innen_.Datei_Oeffnen(t, f, v, s);
  }
  std::optional<Dateiauswahl> Datei_Speichern(const std::string& t, const std::string& f, int v,
                                              const std::string& s) override {
    return innen_.Datei_Speichern(t, f, v, s);
  }
  void Mauszeiger(int code) override { innen_.Mauszeiger(code); }
  void Ereignisse_Abarbeiten() override { innen_.Ereignisse_Abarbeiten(); }
  void Befehl_Freigeben(Befehl b, bool frei) override { innen_.Befehl_Freigeben(b, frei); }
  void Befehl_Haken(Befehl b, bool haken) override { innen_.Befehl_Haken(b, haken); }
  void Tooltip_Setzen(Befehl b, const std::string& text) override { innen_.Tooltip_Setzen(b, text); }
  void Titel_Setzen(const std::string& titel) override { innen_.Titel_Setzen(titel); }
  bool Url_Oeffnen(const std::string& url) override { return innen_.Url_Oeffnen(url); }
  void Taskleiste_Zeigen() override { innen_.Taskleiste_Zeigen(); }

 private:
  Oberflaeche& innen_;
};

// Reads the settings and the position file (Kern::Orte must be set) and the job, opens the port
// (the simulated machine on the simulated clock unless Echtzeit; a port that does not open ends
// the call, and a real machine mills only when a person confirms or --ja was given), prepares and
// mills the job (or, with Fortsetzen, resumes the stopped run; the simulated machine then starts
// where the position file has the tool), and writes per object its number, passes and steps, then
// the final IstPosition and the run time to aus; after a stop the lines "Gestoppt: <reason>",
// "Ausgaenge: Spindel aus, Wasser aus" (as the outputs are) and "Fortsetzen: Objekt N,
// Durchgang P". The position file is written at the end, with the stop point of a stopped run.
// With output type 4 and a link state the job goes as frames to the NC Pilot on the serial
// device (a.Seriell or the settings' COM port), traced into a.Rahmen when given.
// Objects whose path the tool cannot follow refuse the run (exit code 1) unless a.Trotzdem.
// Returns the exit code: 0 done, 1 the run stopped, was refused or the job could not be read.
int Fraesauftrag_Ausfuehren(Kern& k, Bewegung& b, Fraeszustand& f, const Fraesauftrag& a, const Portangabe& port,
                            std::ostream& aus, NCP_Zustand* ncp = nullptr);

}  // namespace nczam
