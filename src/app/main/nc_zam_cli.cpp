// nc-zam-cli: the program's logic without windows, for batch use.
#include <clocale>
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
#include "Konsolen_Oberflaeche.h"

namespace {

const std::string kHilfe = std::string(
    "Aufruf: nc-zam-cli [--einstellungen ORDNER] [--port PORT] BEFEHL\n"
    "\n"
    "NC-ZAM ohne Fenster: dieselbe Logik wie das Programm nc-zam, für die Stapelverarbeitung.\n"
    "\n"
    "Befehle:\n"
    "  einstellungen         Liest die Einstellungs- und die Positionsdatei (fehlende werden\n"
    "                        mit den Vorgaben angelegt), öffnet den Port und zeigt, wo sie liegen.\n"
    "  hilfe                 Zeigt, wo die Startseite der Hilfe liegt, die nc-zam mit F1\n"
    "                        öffnet (neben dem Programm oder im installierten share-Ordner).\n"
    ) + nczam::Fraesen_Hilfetext + nczam::Importieren_Hilfetext + nczam::Umwandeln_Hilfetext + "\n" + nczam::Optionen_Hilfetext;

}  // namespace

int main(int argc, char** argv) {
  using namespace nczam;
  std::setlocale(LC_NUMERIC, "C");  // as in nc-zam: no number format of the user's locale
  Startoptionen o = Startoptionen_Lesen(std::vector<std::string>(argv + 1, argv + argc));
  Port_aus_Umgebung(o, std::getenv("NCZAM_PORT"));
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
  std::cerr << "nc-zam-cli: unbekannter Befehl \"" << befehl << "\" (siehe --help)\n";
  return 2;
}
