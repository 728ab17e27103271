// nc-zam-cli: the program's logic without windows, for batch use.
#include <QCoreApplication>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/Haubtprogramm_Ablauf.h"
#include "app/Kommandozeile.h"
#include "settings/Ablageorte.h"
#include "settings/Einstellungsdatei.h"
#include "milling/Fraesen_Konsole.h"
#include "motion/Ausgabe.h"
#include "settings/Positionsdatei.h"
#include "core/Zahlentext.h"
#include "ncpilot/Pseudoterminal.h"
#include "ncpilot/ui/Qt_Serielle_Schnittstelle.h"
#include "Konsolen_Oberflaeche.h"

namespace {

const std::string kHilfe = std::string(
    "Aufruf: nc-zam-cli [--einstellungen ORDNER] [--port PORT] [--seriell GERÄT] BEFEHL\n"
    "\n"
    "NC-ZAM ohne Fenster: dieselbe Logik wie das Programm nc-zam, für die Stapelverarbeitung.\n"
    "\n"
    "Befehle:\n"
    "  einstellungen         Liest die Einstellungs- und die Positionsdatei (fehlende werden\n"
    "                        mit den Vorgaben angelegt), öffnet den Port und zeigt, wo sie liegen.\n"
    "  hilfe                 Zeigt, wo die Startseite der Hilfe liegt, die nc-zam mit F1\n"
    "                        öffnet (neben dem Programm oder im installierten share-Ordner).\n"
    ) + nczam::Fraesen_Hilfetext + nczam::GCode_Hilfetext + nczam::Importieren_Hilfetext + nczam::Konturen_Hilfetext + nczam::Umwandeln_Hilfetext + "\n" + nczam::Optionen_Hilfetext;

// A simulated controller on a pseudo-terminal until Ctrl+C: echoes every line, or from line N
// on stays silent; shows each line it receives.
int steuerung_simulieren(const std::vector<std::string>& rest) {
  long verstummen = -1;
  if (rest.size() == 3 && rest[1] == "--verstummen-nach") {
    verstummen = static_cast<long>(nczam::Zahlwert(rest[2]));
  } else if (rest.size() != 1) {
    std::cerr << "nc-zam-cli: Aufruf: steuerung-simulieren [--verstummen-nach N]\n";
    return 2;
  }
  // Ctrl+C and TERM are taken with sigwait, blocked before the controller's thread starts.
  sigset_t signale;
  sigemptyset(&signale);
  sigaddset(&signale, SIGINT);
  sigaddset(&signale, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signale, nullptr);
  nczam::Simulierte_Gegenstelle gegenstelle;
  if (gegenstelle.Geraet().empty()) {
    std::cerr << "nc-zam-cli: " << gegenstelle.Fehler() << "\n";
    return 1;
  }
  std::cout << "Simulierte Steuerung an " << gegenstelle.Geraet() << "\n"
            << "  nc-zam-cli --seriell " << gegenstelle.Geraet() << " gcode JOB --online\n" << std::flush;
  long zeilen = 0;
  gegenstelle.Starten([verstummen, &zeilen](const std::string& zeile) {
    ++zeilen;
    const bool still = verstummen >= 0 && zeilen > verstummen;
    std::printf("%6ld %s%s\n", zeilen, zeile.c_str(), still ? "   (keine Antwort)" : "");
    std::fflush(stdout);
    return still ? std::string() : zeile + "\r\n";
  });
  int signal = 0;
  sigwait(&signale, &signal);
  gegenstelle.Anhalten();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nczam;
  std::setlocale(LC_NUMERIC, "C");  // as in nc-zam: no number format of the user's locale
  Startoptionen o = Startoptionen_Lesen(std::vector<std::string>(argv + 1, argv + argc));
  Port_aus_Umgebung(o, std::getenv("NCZAM_PORT"));
  Seriell_aus_Umgebung(o, std::getenv("NCZAM_SERIELL"));
  if (const auto ende = Startoptionen_Beantworten(o, "nc-zam-cli", kHilfe)) return *ende;
  if (o.Rest.empty()) {
    std::cerr << kHilfe;
    return 2;
  }
  const std::string& befehl = o.Rest[0];
  const std::filesystem::path programmordner = Programmordner_Ermitteln(argv[0]);

  if (befehl == "hilfe") {
    const std::filesystem::path startseite = Hilfe_Startseite(programmordner);
    if (startseite.empty()) {
      std::cerr << "nc-zam-cli: keine Hilfeseiten gefunden, gesucht in:\n";
      for (const auto& ordner : Hilfeordner(programmordner)) std::cerr << "  " << ordner.string() << "\n";
      return 1;
    }
    std::cout << startseite.string() << "\n";
    return 0;
  }
  Konsolen_Oberflaeche ob;
  if (befehl == "fraesen") {
    const Fraesauftrag a = Fraesauftrag_Lesen(std::vector<std::string>(o.Rest.begin() + 1, o.Rest.end()));
    if (!a.Fehler.empty()) {
      std::cerr << "nc-zam-cli: " << a.Fehler << "\n";
      return 2;
    }
    // Nobody to ask: the tool is in, and the run goes on after each pass.
    Ja_Oberflaeche ja(ob);
    Programm q(ja);
    q.Orte = Ablageorte_Bestimmen(programmordner, o.Einstellungsordner);
    return Fraesauftrag_Ausfuehren(q, q.Bew, q.Fraes, a, o.Port.value_or(Portangabe{}), std::cout);
  }
  Programm p(ob);
  p.Orte = Ablageorte_Bestimmen(programmordner, o.Einstellungsordner);
  if (befehl == "einstellungen") {
    Einstellungen_Lesen(p);
    // The simulated machine of the command-line program runs on the simulated clock.
    Port_Oeffnen(p, p.Bew, o.Port.value_or(Portangabe{}), false);
    Signale_Init(p, p.Bew);
    Positionen_Lesen(p);
    std::cout << "Einstellungsdatei: " << p.Orte.Einstellungsdatei().string() << "\n"
              << "Positionsdatei:    " << p.Orte.Positionsdatei().string() << "\n"
              << "Ausgabe Form:      " << p.Einst.Ausgabeform << "\n"
              << "Port:              " << p.Bew.Port->Bezeichnung() << "\n";
    return ob.Fehler_gezeigt ? 1 : 0;
  }
  if (befehl == "umwandeln" || befehl == "importieren") {
    const bool importieren = befehl == "importieren";
    const Umwandeln_Auftrag a =
        Umwandeln_Lesen(std::vector<std::string>(o.Rest.begin() + 1, o.Rest.end()), importieren);
    if (!a.Fehler.empty()) {
      std::cerr << "nc-zam-cli: " << a.Fehler << "\n";
      return 2;
    }
    if (!importieren) return Umwandeln_Ausfuehren(p, a);
    // The readers take their factors, tolerances and arc settings from the settings file.
    Einstellungen_Lesen(p);
    return Importieren_Ausfuehren(p, a);
  }
  if (befehl == "gcode") {
    const GCode_Auftrag a = GCode_Auftrag_Lesen(std::vector<std::string>(o.Rest.begin() + 1, o.Rest.end()));
    if (!a.Fehler.empty()) {
      std::cerr << "nc-zam-cli: " << a.Fehler << "\n";
      return 2;
    }
    // The settings and positions as the program starts with them: backlash, tool-change
    // height, Anlaufweg, the tracked G-code position.
    Einstellungen_Lesen(p);
    Positionen_Lesen(p);
    if (!a.Online) return GCode_Ausfuehren(p, a);
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Qt_Serielle_Schnittstelle port(Serielles_Geraet(p.Einst.COM_Port, o.Seriell.value_or("")));
    return GCode_Online_Ausfuehren(p, a, port);
  }
  if (befehl == "steuerung-simulieren") return steuerung_simulieren(o.Rest);
  if (befehl == "konturen") {
    const Umwandeln_Auftrag a = Konturen_Lesen(std::vector<std::string>(o.Rest.begin() + 1, o.Rest.end()));
    if (!a.Fehler.empty()) {
      std::cerr << "nc-zam-cli: " << a.Fehler << "\n";
      return 2;
    }
    // The import and the start of open contours follow the settings file.
    Einstellungen_Lesen(p);
    return Konturen_Ausfuehren(p, a);
  }
  std::cerr << "nc-zam-cli: unbekannter Befehl \"" << befehl << "\" (siehe --help)\n";
  return 2;
}
