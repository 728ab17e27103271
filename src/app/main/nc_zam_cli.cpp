// nc-zam-cli: the program's logic without windows, for batch use.
#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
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
#include "core/Befehlsregister.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "ncpilot/NCP_Simulation.h"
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

const char* const kSimulieren_Aufruf =
    "nc-zam-cli: Aufruf: steuerung-simulieren [--geraet PFAD] | steuerung-simulieren --gcode [--verstummen-nach N]\n";

// Blocks Ctrl+C and TERM before any thread starts; they are then taken with sigwait or
// sigtimedwait by the waiting loop.
sigset_t signale_sperren() {
  sigset_t signale;
  sigemptyset(&signale);
  sigaddset(&signale, SIGINT);
  sigaddset(&signale, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signale, nullptr);
  return signale;
}

// A yes/no question to the person at the terminal: the question on the error output, the answer
// one line of the input ("j" or "ja", any case); anything else, or the end of the input, is No.
bool am_terminal_fragen(const std::string& frage) {
  std::string text = frage;
  for (char& c : text)
    if (c == '\r') c = '\n';
  std::cerr << text << " [j/N] " << std::flush;
  std::string antwort;
  if (!std::getline(std::cin, antwort)) return false;
  while (!antwort.empty() && (antwort.back() == '\r' || antwort.back() == ' ')) antwort.pop_back();
  return antwort == "j" || antwort == "J" || antwort == "ja" || antwort == "Ja" || antwort == "JA";
}

// The line-based G-code echo controller until Ctrl+C: echoes every line, or after line N stays
// silent; shows each line it receives.
int gcode_echo_simulieren(long verstummen) {
  sigset_t signale = signale_sperren();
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
    std::string nummer = nczam::Zahl_als_Text(static_cast<double>(zeilen));
    if (nummer.size() < 6) nummer.insert(0, 6 - nummer.size(), ' ');
    const std::string ausgabe = nummer + " " + zeile +
                                (still ? "   (keine Antwort)" : "") + "\n";
    std::fputs(ausgabe.c_str(), stdout);
    std::fflush(stdout);
    return still ? std::string() : zeile + "\r\n";
  });
  int signal = 0;
  sigwait(&signale, &signal);
  gegenstelle.Anhalten();
  return 0;
}

// The NC Pilot controller until Ctrl+C: answers frames, shows each frame but the polls in one
// line, and takes typed lines that set its switches and its silence.
int ncpilot_simulieren(const std::string& verknuepfung) {
  sigset_t signale = signale_sperren();
  nczam::NCP_Simulierte_Steuerung steuerung(verknuepfung);
  if (steuerung.Geraet().empty()) {
    std::cerr << "nc-zam-cli: " << steuerung.Fehler() << "\n";
    return 1;
  }
  const std::string& pfad = verknuepfung.empty() ? steuerung.Geraet() : steuerung.Verknuepfung();
  std::cout << "Simulierte NC-Pilot-Steuerung an " << steuerung.Geraet();
  if (!verknuepfung.empty()) std::cout << " (Verknüpfung " << steuerung.Verknuepfung() << ")";
  std::cout << "\n  nc-zam --seriell " << pfad << "   (Ausgabeform 4, NC Pilot)\n"
            << "Eingaben: x, y, z, w, not schalten Endschalter und NOT-AUS um, still die Antworten,\n"
            << "frei den immer freien Puffer; status (oder Enter) zeigt den Zustand. Ende mit Strg+C.\n"
            << std::flush;
  steuerung.Modell([](nczam::NCP_Steuerungsmodell& m) {
    m.Aufzeichnen = false;
    m.Bei_Rahmen = [](const nczam::NCP_Rahmen& r) {
      if (std::all_of(r.begin(), r.end(), [](std::uint8_t b) { return b == 0; })) return;
      const std::string zeile = nczam::NCP_Rahmen_Beschreibung(r) + "\n";
      std::fputs(zeile.c_str(), stdout);
      std::fflush(stdout);
    };
  });
  steuerung.Starten();
  bool eingabe_offen = true;
  std::string eingabe;
  const timespec sofort{0, 0};
  while (sigtimedwait(&signale, nullptr, &sofort) < 0) {
    if (!eingabe_offen) {
      timespec pause{0, 100'000'000};
      if (sigtimedwait(&signale, nullptr, &pause) >= 0) break;
      continue;
    }
    pollfd p{0, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char puffer[256];
    const ssize_t n = ::read(0, puffer, sizeof puffer);
    if (n <= 0) {
      eingabe_offen = false;  // no more typing (end of input): wait for Ctrl+C alone
      continue;
    }
    eingabe.append(puffer, static_cast<size_t>(n));
    for (size_t ende; (ende = eingabe.find('\n')) != std::string::npos; eingabe.erase(0, ende + 1)) {
      std::string antwort;
      steuerung.Modell([&](nczam::NCP_Steuerungsmodell& m) {
        antwort = nczam::NCP_Simulationsbefehl(m, std::string_view(eingabe).substr(0, ende));
      });
      antwort += "\n";
      std::fputs(antwort.c_str(), stdout);
      std::fflush(stdout);
    }
  }
  steuerung.Anhalten();
  return 0;
}

int steuerung_simulieren(const std::vector<std::string>& rest) {
  bool gcode = false;
  long verstummen = -1;
  std::string verknuepfung;
  for (size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] == "--gcode") {
      gcode = true;
    } else if ((rest[i] == "--verstummen-nach" || rest[i] == "--geraet") && i + 1 < rest.size()) {
      const std::string& wert = rest[++i];
      if (rest[i - 1] == "--geraet") {
        verknuepfung = wert;
        continue;
      }
      long n = -1;
      const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), n);
      if (fehler != std::errc() || ende != wert.data() + wert.size() || n < 0) {
        std::cerr << "nc-zam-cli: --verstummen-nach braucht eine ganze Zahl ab 0, nicht \"" << wert << "\"\n";
        return 2;
      }
      verstummen = n;
      gcode = true;
    } else {
      std::cerr << kSimulieren_Aufruf;
      return 2;
    }
  }
  if (gcode && !verknuepfung.empty()) {
    std::cerr << "nc-zam-cli: --geraet gilt nur für die NC-Pilot-Steuerung, nicht mit --gcode\n";
    return 2;
  }
  return gcode ? gcode_echo_simulieren(verstummen) : ncpilot_simulieren(verknuepfung);
}

int befehl_ausfuehren(int argc, char** argv) {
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
    Fraesauftrag a = Fraesauftrag_Lesen(std::vector<std::string>(o.Rest.begin() + 1, o.Rest.end()));
    a.Seriell = o.Seriell.value_or("");
    if (!a.Fehler.empty()) {
      std::cerr << "nc-zam-cli: " << a.Fehler << "\n";
      return 2;
    }
    // Nobody to ask: the tool is in, and the run goes on after each pass. A real machine mills only
    // after the person at the terminal confirms (or with --ja), and every question goes to them.
    Ja_Oberflaeche ja(ob);
    const Portangabe port = o.Port.value_or(Portangabe{});
    if (port.Typ != Portangabe::Art::Simuliert && !a.Ja && ::isatty(0) == 1) {
      a.Bestaetigen = am_terminal_fragen;
      ja.Fragen = am_terminal_fragen;
    }
    Programm q(ja);
    q.Orte = Ablageorte_Bestimmen(programmordner, o.Einstellungsordner);
    return Fraesauftrag_Ausfuehren(q, q.Bew, q.Fraes, a, port, std::cout, &q.NCP);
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

}  // namespace

// An exception that escapes a command (a file far larger than the memory, anything) ends the
// program with the error in its own words and exit code 1, not with an abort.
int main(int argc, char** argv) {
  try {
    return befehl_ausfuehren(argc, argv);
  } catch (...) {
    const nczam::Fehlerzustand fehler = nczam::Ausnahme_als_Fehler(std::current_exception());
    try {
      nczam::Konsolen_Oberflaeche ob;
      ob.Meldung(nczam::Fehlermeldung_Text(fehler.Nummer, fehler.Beschreibung), "Fehler", nczam::Symbol::Fehler,
                 nczam::Knoepfe::OK);
    } catch (...) {
    }
    return 1;
  }
}
