// "nc-zam-cli fraesen": a job milled headless, by default on the simulated machine and the simulated clock.
#include "milling/Fraesen_Konsole.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "jobfile/Jobdatei.h"
#include "gcode/GCode_Online.h"
#include "milling/Fraesen.h"
#include "milling/Fraesen_GCode.h"
#include "milling/Fraesen_NCPilot.h"
#include "milling/Maschine_Stoppen.h"
#include "ncpilot/NCP_Mitschrift.h"
#include "ncpilot/Tty_Schnittstelle.h"
#include "motion/Ausgabe.h"
#include "motion/Simulierte_Maschine.h"
#include "prep/Konturen_Berechnen.h"
#include "prep/Konturpruefung.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {

// The help for the "fraesen" command: every option that Fraesauftrag_Lesen accepts, and what
// Fraesauftrag_Ausfuehren prints and returns after a stop and on resuming.
const char* const Fraesen_Hilfetext =
    "  fraesen AUFTRAG [--von N] [--bis N] [--spur SPUR.csv] [--echtzeit] [--rahmen DATEI]\n"
    "          [--ereignis ART@SCHRITT]... [--fortsetzen] [--ja] [--trotzdem]\n"
    "                        Fräst den Auftrag (.ZMG oder .ZMW) wie \"Objekte fräsen\" und \"Starten\",\n"
    "                        ohne Fenster, auf der simulierten Maschine (oder dem Port von --port).\n"
    "                        Die Werkzeugfrage und \"Weiter\" werden mit Ja beantwortet. An einer\n"
    "                        echten Maschine (--port ppdev:GERÄT oder io) fragt nc-zam-cli vorher\n"
    "                        und bei jeder Frage am Terminal nach; --ja fräst ohne zu fragen. Ohne\n"
    "                        Terminal und ohne --ja wird nicht gefräst (Rückgabe 1), ebenso wenn\n"
    "                        sich der Port nicht öffnen lässt.\n"
    "                        Ist der Fräser für ein Objekt zu groß (die Fräserbahn schneidet\n"
    "                        sich, kehrt um oder schneidet ins Teil), wird nichts gefräst und die\n"
    "                        Objekte werden genannt (Rückgabe 1); --trotzdem fräst dann doch.\n"
    "                        --ereignis ART@SCHRITT (mehrfach): auf der simulierten Maschine nach\n"
    "                        SCHRITT Schrittpulsen ART, eines von stopp, not-aus, endschalter-x,\n"
    "                        endschalter-y, endschalter-z, verbindung-weg (mit \"Nur NOT AUS\" liegen\n"
    "                        die Endschalter im NOT-AUS-Kreis und der Grund heißt \"NOT AUS oder\n"
    "                        Endschalter\").\n"
    "                        Nach einem Halt stehen \"Gestoppt: GRUND\", \"Ausgaenge: Spindel aus,\n"
    "                        Wasser aus\" und \"Fortsetzen: Objekt N, Durchgang P\" in der Ausgabe,\n"
    "                        der Haltepunkt in der Positionsdatei; Rückgabe 1.\n"
    "                        --fortsetzen fräst den angehaltenen Lauf ab dem Haltepunkt weiter:\n"
    "                        Z auf die Wechselhöhe, dann das Objekt ab dem unterbrochenen\n"
    "                        Durchgang, mit demselben Materialnullpunkt. Die simulierte Maschine\n"
    "                        beginnt dabei an der Position aus der Positionsdatei.\n"
    "                        Ausgabe je\n"
    "                        Objekt: Nummer, Durchgänge, Schritte; am Ende die IstPosition in\n"
    "                        Schritten und die Laufzeit bei den eingestellten Geschwindigkeiten.\n"
    "                        --von/--bis: fräsen ab/bis Objekt Nr.; --spur schreibt jeden Schritt\n"
    "                        als Zeile t_us,x,y,z (Zeit in µs, Positionen in Schritten);\n"
    "                        --echtzeit wartet wie an der Maschine, statt simulierter Zeit.\n"
    "                        Mit der Ausgabeform 4 (NC Pilot) gehen die Bewegungen als Rahmen an\n"
    "                        die Steuerung an --seriell GERÄT (sonst \"Com Port für NC Pilot:\");\n"
    "                        --rahmen schreibt dann jeden gesendeten Rahmen und jede Antwort als\n"
    "                        Hex-Zeile mit ihrer Zeit in ms (\"S\" gesendet, \"E\" empfangen).\n"
    "                        Mit der Ausgabeform 7 (G-Code online) gehen die Zeilen mit Echo-Prüfung\n"
    "                        an die Steuerung an --seriell GERÄT; --fortsetzen geht dort ebenso.\n"
    "                        Rückgabe 1, wenn der Lauf abgebrochen wurde.\n";

// Splits the text at its first '@' and parses everything after it as a whole number of at least 0,
// which must use up the rest of the text. The part before must match one of the six names exactly,
// case included. So "not-aus@120" gives Not_Aus and 120, while "stopp@", "stopp@12x", "stopp@-3"
// and "Stopp@5" all give none.
std::optional<std::pair<Simulationsereignis, long>> Ereignis_Lesen(const std::string& text) {
  static constexpr std::pair<const char*, Simulationsereignis> arten[] = {
      {"stopp", Simulationsereignis::Stopp},
      {"not-aus", Simulationsereignis::Not_Aus},
      {"endschalter-x", Simulationsereignis::Endschalter_X},
      {"endschalter-y", Simulationsereignis::Endschalter_Y},
      {"endschalter-z", Simulationsereignis::Endschalter_Z},
      {"verbindung-weg", Simulationsereignis::Verbindung_weg},
  };
  // Only the first '@' counts, so "stopp@1@2" leaves "1@2" as the number, and that is rejected.
  const auto at = text.find('@');
  if (at == std::string::npos) return std::nullopt;
  const std::string art = text.substr(0, at);
  const std::string zahl = text.substr(at + 1);
  long schritt = 0;
  const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), schritt);
  if (zahl.empty() || fehler != std::errc() || ende != zahl.data() + zahl.size() || schritt < 0) return std::nullopt;
  for (const auto& [name, wert] : arten)
    if (art == name) return std::pair{wert, schritt};
  return std::nullopt;
}

// Options may come in any order. A repeated --von or --bis keeps the last value. Every argument
// that is not an option counts as a job file. The first error returns at once with Fehler set and
// the rest only partly filled, so the caller must check Fehler before using anything else. Seriell
// and Bestaetigen are not set here.
Fraesauftrag Fraesauftrag_Lesen(const std::vector<std::string>& argumente) {
  Fraesauftrag a;
  std::vector<std::string> dateien;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (arg == "--echtzeit") {
      a.Echtzeit = true;
    } else if (arg == "--fortsetzen") {
      a.Fortsetzen = true;
    } else if (arg == "--ja") {
      a.Ja = true;
    } else if (arg == "--trotzdem") {
      a.Trotzdem = true;
    } else if (arg == "--ereignis") {
      if (i + 1 >= argumente.size()) {
        a.Fehler = "Nach --ereignis fehlt ART@SCHRITT.";
        return a;
      }
      const std::string& wert = argumente[++i];
      const auto ereignis = Ereignis_Lesen(wert);
      if (!ereignis) {
        a.Fehler = "--ereignis braucht ART@SCHRITT (ART stopp, not-aus, endschalter-x, endschalter-y, "
                   "endschalter-z oder verbindung-weg, SCHRITT eine ganze Zahl ab 0), nicht \"" +
                   wert + "\".";
        return a;
      }
      a.Ereignisse.push_back(*ereignis);
    } else if (arg == "--von" || arg == "--bis" || arg == "--spur" || arg == "--rahmen") {
      if (i + 1 >= argumente.size()) {
        a.Fehler = "Nach " + arg + " fehlt " + (arg == "--spur" || arg == "--rahmen" ? "die Datei." : "die Objektnummer.");
        return a;
      }
      const std::string& wert = argumente[++i];
      if (arg == "--spur") {
        a.Spur = wert;
        continue;
      }
      if (arg == "--rahmen") {
        a.Rahmen = wert;
        continue;
      }
      long n = 0;
      const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), n);
      if (fehler != std::errc() || ende != wert.data() + wert.size() || n < 0) {
        a.Fehler = "Die Objektnummer nach " + arg + " ist keine ganze Zahl ab 0: \"" + wert + "\".";
        return a;
      }
      (arg == "--von" ? a.Von : a.Bis) = static_cast<double>(n);
    } else {
      dateien.push_back(arg);
    }
  }
  // Both no job file and two job files end with the usage line.
  if (dateien.size() != 1) {
    a.Fehler =
        "Aufruf: fraesen AUFTRAG [--von N] [--bis N] [--spur SPUR.csv] [--echtzeit] [--rahmen DATEI] "
        "[--ereignis ART@SCHRITT]... [--fortsetzen] [--ja] [--trotzdem]";
    return a;
  }
  a.Job = dateien[0];
  // The optional result is empty for an ending that is neither .ZMG nor .ZMW. Its value picks the
  // reader later on: true reads ZMG, false reads ZMW.
  if (!Gcodeform_nach_Endung(a.Job)) a.Fehler = "Die Endung von \"" + a.Job.string() + "\" ist weder .ZMG noch .ZMW.";
  return a;
}

namespace {

// Writes the steps the simulated machine recorded as CSV lines, whenever the run shows a
// point of its path and at the end; the record is emptied each time.
class Spurschreiber : public Fraesanzeige {
 public:
  // Starts from the machine's position at construction, so each recorded step moves the written
  // position on from there. The CSV header is written at once.
  Spurschreiber(Simulierte_Maschine& m, std::ostream& aus, std::uint64_t start, std::uint64_t frequenz)
      : m_(m), aus_(aus), start_(start), frequenz_(frequenz), pos_{m.Position[X], m.Position[Y], m.Position[Z]} {
    aus_ << "t_us,x,y,z\n";
  }
  void Weg_Punkt(double, double) override { Schreiben(); }
  void Schreiben() {
    // 96 chars hold the longest line: 20 digits of time plus three ",value" parts of at most 21
    // chars each, plus the newline, which makes 84.
    char zeile[96];
    // Steps on channel U are left out. Each other step adds its direction to its axis. The time is
    // clock ticks since start scaled to µs: 2,500 ticks at 10 MHz give 250.
    for (const Schrittaufzeichnung& s : m_.Schritte) {
      if (s.K == Kanal_U) continue;
      pos_[s.K] += s.Richtung;
      const std::uint64_t t = (s.Zeit - start_) * 1'000'000 / frequenz_;
      char* p = zeile;
      char* const e = zeile + sizeof zeile;
      p = std::to_chars(p, e, t).ptr;
      for (const long v : pos_) {
        *p++ = ',';
        p = std::to_chars(p, e, v).ptr;
      }
      *p++ = '\n';
      aus_.write(zeile, p - zeile);
    }
    // Emptying the record keeps the next call from writing the same steps twice.
    m_.Schritte.clear();
  }

 private:
  Simulierte_Maschine& m_;
  std::ostream& aus_;
  std::uint64_t start_, frequenz_;
  std::array<long, 3> pos_;
};

}  // namespace

// The steps run in a fixed order: settings and positions, the resume check, the job, the contour
// and tool check, the port, then the run. A job that is refused or cannot be read therefore never
// opens the port. Every failure before the run returns 1 at once.
int Fraesauftrag_Ausfuehren(Kern& k, Bewegung& b, Fraeszustand& f, const Fraesauftrag& a, const Portangabe& port,
                            std::ostream& aus, NCP_Zustand* ncp) {
  Einstellungen_Lesen(k);
  // The positions as the program keeps them: a resumed run needs the stop point and the place of
  // the tool. Without a file the run starts from zeros, and the file is written at the end.
  std::error_code dateifehler;
  // Uses the error_code overload, so a path that cannot be checked counts as no file and throws
  // nothing.
  if (std::filesystem::exists(k.Orte.Positionsdatei(), dateifehler)) Positionen_Lesen(k);
  // This comes after the position file is read, because the check needs the stop point. If a stop
  // point is valid, the output type is what blocks the resume, so the message names the G-code
  // file.
  if (a.Fortsetzen && !Fortsetzen_Moeglich(k)) {
    k.Ob.Meldung(k.Pos.Stopp.Gueltig ? "Eine G-Code-Datei lässt sich nicht fortsetzen, sie wird neu geschrieben."
                                     : "Die Positionsdatei nennt keinen angehaltenen Lauf zum Fortsetzen.",
                 "Fehler", Symbol::Fehler, Knoepfe::OK);
    return 1;
  }
  // NC Pilot needs output type 4 and also a link state. Online G-code is type 7 with
  // GCode_in_Datei anything but 1.
  const bool nc_pilot = k.Einst.Ausgabeform == 4 && ncp != nullptr;
  const bool gcode_online = k.Einst.Ausgabeform == 7 && k.Einst.GCode_in_Datei != 1;
  if (a.Rahmen && !nc_pilot) {
    k.Ob.Meldung("Rahmen gibt es nur mit der Ausgabeform 4 (NC Pilot von Tarvex).", "Fehler", Symbol::Fehler,
                 Knoepfe::OK);
    return 1;
  }
  // Emptied first so that no rows of an earlier job stay in the table.
  k.Tabelle.Punkttabelle_Leeren();
  const bool gelesen = *Gcodeform_nach_Endung(a.Job) ? ZMG_Lesen(k.Tabelle, a.Job, k.Fehler)
                                                     : ZMW_Lesen(k.Tabelle, a.Job, k.Fehler);
  if (!gelesen) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  // A path the tool cannot follow: nothing is opened or milled unless --trotzdem.
  Konturen_alle_berechnen(k);
  // Von and Bis narrow the check to the objects that will be milled. With --trotzdem, the check
  // warns instead of refusing.
  if (!Fraeser_Pruefen(k, a.Trotzdem ? Fraeserpruefung::Warnen : Fraeserpruefung::Ablehnen, a.Von, a.Bis)) {
    std::cerr << "fraesen: es wird nichts gefräst; --trotzdem fräst trotzdem.\n";
    return 1;
  }
  // A real machine: its port must open (nothing is milled on the simulated machine in its
  // place), and a person confirms unless --ja.
  const bool echt = port.Typ != Portangabe::Art::Simuliert;
  if (echt) {
    std::string fehler, name;
    if (port.Typ == Portangabe::Art::Ppdev) {
      // The trial port lives only inside this block. It is used just to get an error text before
      // Port_Oeffnen.
      const Ppdev_Port versuch(port.Geraet, k.Einst.Portbasis);
      fehler = versuch.Fehler();
      name = "Der Druckerport " + port.Geraet;
    } else {
      const Direkter_Port versuch(k.Einst.Portbasis);
      fehler = versuch.Fehler();
      name = "Der Druckerport an der Adresse " + std::to_string(k.Einst.Portbasis);
    }
    if (!fehler.empty()) {
      k.Ob.Meldung(name + " lässt sich nicht öffnen: " + fehler + ".\rEs wird nichts gefräst.", "Fehler",
                   Symbol::Fehler, Knoepfe::OK);
      return 1;
    }
  }
  if (!Port_Oeffnen(k, b, port, a.Echtzeit)) return 1;
  // With --ja, or on the simulated machine, no question is asked. Without a way to ask, a real
  // machine is refused.
  if (echt && !a.Ja) {
    if (!a.Bestaetigen) {
      k.Ob.Meldung("An einer echten Maschine fräst nc-zam-cli nur, wenn es am Terminal bestätigt wird oder mit "
                   "--ja.\rEs wird nichts gefräst.",
                   "Fehler", Symbol::Fehler, Knoepfe::OK);
      return 1;
    }
    if (!a.Bestaetigen("Den Auftrag \"" + a.Job.string() + "\" an der Maschine an " + b.Port->Bezeichnung() +
                       (a.Fortsetzen ? " fortsetzen?" : " fräsen?"))) {
      k.Ob.Meldung("Es wird nichts gefräst.", "NC ZAM", Symbol::Information, Knoepfe::OK);
      return 1;
    }
  }
  // This is null for any real port, which is why the trace and the events are refused at the next
  // step.
  auto* maschine = dynamic_cast<Simulierte_Maschine*>(b.Port.get());
  if ((a.Spur || !a.Ereignisse.empty()) && maschine == nullptr) {
    k.Ob.Meldung(std::string(a.Spur ? "Eine Spur" : "Ereignisse") + " gibt es nur auf der simulierten Maschine.",
                 "Fehler", Symbol::Fehler, Knoepfe::OK);
    return 1;
  }
  if (maschine != nullptr) {
    // The machine stands where the stopped run left its motors (the counted position and the
    // backlash take-up beyond it), so that the two traces join.
    if (a.Fortsetzen)
      for (const Achse achse : {X, Y, Z})
        maschine->Position[achse] = std::lround(k.Pos.IstPosition[achse]) + k.Pos.Spielversatz[achse];
    // "Nur NOT AUS": the limit switches are wired into the emergency-stop chain.
    if (!a.Ereignisse.empty() && k.Einst.Endschalterabfrage == -1) maschine->Endschalter_in_Kette = true;
    // A STOP or a lost link reaches the stop routine as the window's button or the link would.
    maschine->Bei_Ereignis = [&k, &b, &f](Simulationsereignis e) {
      // Stopp maps to Stoppgrund::Stopp. Every other event that reaches this hook is handed on as
      // a lost link.
      Maschine_Stoppen(k, b, f, e == Simulationsereignis::Stopp ? Stoppgrund::Stopp : Stoppgrund::Verbindung_weg);
    };
    // Each event is planned at its step count, in the order the options gave.
    for (const auto& [art, schritt] : a.Ereignisse) maschine->Ereignis_Planen(art, schritt);
  }
  Signale_Init(k, b);
  Fraesoptionen_Laden(k, f);
  // Set after Fraesoptionen_Laden so that the command's --von and --bis replace the stored object
  // range.
  f.Fraesen_ab = a.Von;
  f.Fraesen_bis = a.Bis;

  std::ofstream spurdatei;
  std::optional<Spurschreiber> spur;
  // Read before the preparation, so the run time and the trace times share this zero.
  const std::uint64_t start = b.Takt->Zaehler();
  if (a.Spur) {
    spurdatei.open(*a.Spur, std::ios::binary);
    if (!spurdatei) {
      k.Ob.Meldung("Die Spurdatei \"" + a.Spur->string() + "\" lässt sich nicht anlegen.", "Fehler", Symbol::Fehler,
                   Knoepfe::OK);
      return 1;
    }
    // spur is reached only with a simulated machine: the check above refused a trace without one.
    spur.emplace(*maschine, spurdatei, start, b.Takt->Frequenz());
    f.Anzeige = &*spur;
  }
  // Steps are recorded only when a trace is written, so the record does not grow otherwise.
  if (maschine != nullptr) maschine->Aufzeichnen = spur.has_value();

  if (!Fraesdaten_Vorbereiten(k, b)) {
    k.Ob.Meldung("Der Auftrag enthält keine Zeilen.", "Fehler", Symbol::Fehler, Knoepfe::OK);
    return 1;
  }
  // The controller link: the system's serial device, the receive event, the moves and the route.
  std::optional<Tty_Schnittstelle> seriell;
  std::ofstream rahmendatei;
  // The trace file is opened before any frame is sent, so the first frame is in it. After that
  // come the device, the receive handler, the moves and the route.
  if (nc_pilot) {
    if (a.Rahmen) {
      rahmendatei.open(*a.Rahmen, std::ios::binary);
      if (!rahmendatei) {
        k.Ob.Meldung("Die Rahmendatei \"" + a.Rahmen->string() + "\" lässt sich nicht anlegen.", "Fehler",
                     Symbol::Fehler, Knoepfe::OK);
        return 1;
      }
      NCP_Mitschrift_Einrichten(*ncp, rahmendatei);
    }
    // Serielles_Geraet gets a.Seriell and the COM port from the settings. An empty a.Seriell
    // stands for "COM n".
    seriell.emplace(Serielles_Geraet(k.Einst.COM_Port, a.Seriell));
    seriell->Bei_Empfang = [&k, &b, ncp] { NCP_Empfangen(k, b, *ncp); };
    seriell->Bei_Ereignis = [&k](Portereignis, const std::string& text) {
      k.Ob.Meldung(text, "", Symbol::Keins, Knoepfe::OK);
    };
    ncp->Port = &*seriell;
    NCP_Fahrhaken_Einrichten(k, b, *ncp);
    NCP_Ausgabeweg_Einrichten(k, b, f, *ncp);
  }
  // Online G-code: the lines go to the controller on the same serial device, each with its echo.
  GCode_Zustand gcode;
  if (gcode_online) {
    // The same optional holds the device here. Both paths cannot be taken together, because they
    // need output types 4 and 7.
    seriell.emplace(Serielles_Geraet(k.Einst.COM_Port, a.Seriell));
    seriell->Bei_Empfang = [&k, &gcode] { Antwort_Auswerten(k, gcode); };
    gcode.Port = &*seriell;
    GCode_Ausgabeweg_Einrichten(k, b, f, gcode);
  }
  if (a.Fortsetzen)
    Fortsetzen(k, b, f);
  else
    Starten(k, b, f);
  // Cleared so that the machine no longer calls the stop routine through references taken in this
  // call.
  if (maschine != nullptr) maschine->Bei_Ereignis = nullptr;
  if (gcode_online) {
    seriell->Bei_Empfang = nullptr;
    seriell->Schliessen();
    gcode.Port = nullptr;
    // f.GCode is emptied because its hooks hold references to the local gcode state.
    f.GCode = {};
  }
  if (nc_pilot) {
    NCP_Port_Schliessen(*ncp);
    ncp->Port = nullptr;
    ncp->Mitschrift = nullptr;
    // Flushed before the stream state is checked, so an error from the last writes is caught too.
    rahmendatei.flush();
    if (a.Rahmen && !rahmendatei) {
      k.Ob.Meldung("Die Rahmendatei \"" + a.Rahmen->string() + "\" lässt sich nicht schreiben.", "Fehler",
                   Symbol::Fehler, Knoepfe::OK);
      return 1;
    }
  }
  // Ticks divided by the clock's frequency. On the simulated clock this is simulated time:
  // 45,000,000 ticks at 1 MHz give 45 s.
  const double sekunden =
      static_cast<double>(b.Takt->Zaehler() - start) / static_cast<double>(b.Takt->Frequenz());
  if (spur) {
    // Writes the steps recorded since the last path point.
    spur->Schreiben();
    spurdatei.flush();
    if (!spurdatei) {
      k.Ob.Meldung("Die Spurdatei \"" + a.Spur->string() + "\" lässt sich nicht schreiben.", "Fehler",
                   Symbol::Fehler, Knoepfe::OK);
      return 1;
    }
  }

  // One line for each object in the order the run reported them.
  for (const Objektbericht& o : f.Bericht)
    aus << "Objekt " << o.Nummer << ": " << o.Durchgaenge << " Durchgänge, " << o.Schritte << " Schritte\n";
  // The cast truncates each position toward zero.
  aus << "IstPosition: X " << static_cast<long>(k.Pos.IstPosition[X]) << " Y " << static_cast<long>(k.Pos.IstPosition[Y])
      << " Z " << static_cast<long>(k.Pos.IstPosition[Z]) << " Schritte\n"
      << "Laufzeit: " << Zahl_als_Text_Punkt(Abrunden_auf(sekunden, 3)) << " s\n";
  if (k.Stopp.Abbruch) {
    if (k.Stopp.Grund != Stoppgrund::Keiner) aus << "Gestoppt: " << Stoppgrund_Text(k, k.Stopp.Grund) << "\n";
    // What the machine's outputs are, where the machine can tell (the step/direction interface).
    const bool von_maschine = maschine != nullptr && k.Einst.Ausgabeform == 0;
    const bool spindel = von_maschine ? maschine->Spindel_An() : b.Spindel_Ein;
    const bool wasser = von_maschine ? maschine->Wasser_An() : b.Wasser_Ein;
    aus << "Ausgaenge: Spindel " << (spindel ? "an" : "aus") << ", Wasser " << (wasser ? "an" : "aus") << "\n";
    if (k.Pos.Stopp.Gueltig)
      aus << "Fortsetzen: Objekt " << k.Pos.Stopp.Objekt << ", Durchgang " << k.Pos.Stopp.Durchgang << "\n";
  }
  // The file is written after a stop too, so that --fortsetzen can find the stop point there. A
  // write failure returns 1 even after a complete run.
  if (!Positionen_Schreiben(k)) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  // A stopped run returns 1 only after the report and the position file are written.
  if (k.Stopp.Abbruch) {
    std::cerr << "fraesen: der Lauf wurde abgebrochen.\n";
    return 1;
  }
  return 0;
}

}  // namespace nczam
