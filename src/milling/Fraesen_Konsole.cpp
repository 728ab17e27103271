// "nc-zam-cli fraesen": a job milled headless, by default on the simulated machine and the simulated clock.
#include "milling/Fraesen_Konsole.h"

#include <charconv>
#include <fstream>
#include <iostream>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "jobfile/Jobdatei.h"
#include "milling/Fraesen.h"
#include "milling/Fraesen_NCPilot.h"
#include "ncpilot/NCP_Mitschrift.h"
#include "ncpilot/Tty_Schnittstelle.h"
#include "motion/Ausgabe.h"
#include "motion/Simulierte_Maschine.h"
#include "settings/Einstellungsdatei.h"

namespace nczam {

const char* const Fraesen_Hilfetext =
    "  fraesen AUFTRAG [--von N] [--bis N] [--spur SPUR.csv] [--echtzeit] [--rahmen DATEI]\n"
    "                        Fräst den Auftrag (.ZMG oder .ZMW) wie \"Objekte fräsen\" und \"Starten\",\n"
    "                        ohne Fenster, auf der simulierten Maschine (oder dem Port von --port).\n"
    "                        Die Werkzeugfrage und \"Weiter\" werden mit Ja beantwortet. Ausgabe je\n"
    "                        Objekt: Nummer, Durchgänge, Schritte; am Ende die IstPosition in\n"
    "                        Schritten und die Laufzeit bei den eingestellten Geschwindigkeiten.\n"
    "                        --von/--bis: fräsen ab/bis Objekt Nr.; --spur schreibt jeden Schritt\n"
    "                        als Zeile t_us,x,y,z (Zeit in µs, Positionen in Schritten);\n"
    "                        --echtzeit wartet wie an der Maschine, statt simulierter Zeit.\n"
    "                        Mit der Ausgabeform 4 (NC Pilot) gehen die Bewegungen als Rahmen an\n"
    "                        die Steuerung an --seriell GERÄT (sonst \"Com Port für NC Pilot:\");\n"
    "                        --rahmen schreibt dann jeden gesendeten Rahmen und jede Antwort als\n"
    "                        Hex-Zeile mit ihrer Zeit in ms (\"S\" gesendet, \"E\" empfangen).\n"
    "                        Rückgabe 1, wenn der Lauf abgebrochen wurde.\n";

Fraesauftrag Fraesauftrag_Lesen(const std::vector<std::string>& argumente) {
  Fraesauftrag a;
  std::vector<std::string> dateien;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (arg == "--echtzeit") {
      a.Echtzeit = true;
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
  if (dateien.size() != 1) {
    a.Fehler = "Aufruf: fraesen AUFTRAG [--von N] [--bis N] [--spur SPUR.csv] [--echtzeit] [--rahmen DATEI]";
    return a;
  }
  a.Job = dateien[0];
  if (!Gcodeform_nach_Endung(a.Job)) a.Fehler = "Die Endung von \"" + a.Job.string() + "\" ist weder .ZMG noch .ZMW.";
  return a;
}

namespace {

// Writes the steps the simulated machine recorded as CSV lines, whenever the run shows a
// point of its path and at the end; the record is emptied each time.
class Spurschreiber : public Fraesanzeige {
 public:
  Spurschreiber(Simulierte_Maschine& m, std::ostream& aus, std::uint64_t start, std::uint64_t frequenz)
      : m_(m), aus_(aus), start_(start), frequenz_(frequenz), pos_{m.Position[X], m.Position[Y], m.Position[Z]} {
    aus_ << "t_us,x,y,z\n";
  }
  void Weg_Punkt(double, double) override { Schreiben(); }
  void Schreiben() {
    char zeile[96];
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
    m_.Schritte.clear();
  }

 private:
  Simulierte_Maschine& m_;
  std::ostream& aus_;
  std::uint64_t start_, frequenz_;
  std::array<long, 3> pos_;
};

}  // namespace

int Fraesauftrag_Ausfuehren(Kern& k, Bewegung& b, Fraeszustand& f, const Fraesauftrag& a, const Portangabe& port,
                            std::ostream& aus, NCP_Zustand* ncp) {
  Einstellungen_Lesen(k);
  const bool nc_pilot = k.Einst.Ausgabeform == 4 && ncp != nullptr;
  if (a.Rahmen && !nc_pilot) {
    k.Ob.Meldung("Rahmen gibt es nur mit der Ausgabeform 4 (NC Pilot von Tarvex).", "Fehler", Symbol::Fehler,
                 Knoepfe::OK);
    return 1;
  }
  k.Tabelle.Punkttabelle_Leeren();
  const bool gelesen = *Gcodeform_nach_Endung(a.Job) ? ZMG_Lesen(k.Tabelle, a.Job, k.Fehler)
                                                     : ZMW_Lesen(k.Tabelle, a.Job, k.Fehler);
  if (!gelesen) {
    Fehlermeldung_Zeigen(k);
    return 1;
  }
  Port_Oeffnen(k, b, port, a.Echtzeit);
  auto* maschine = dynamic_cast<Simulierte_Maschine*>(b.Port.get());
  if (a.Spur && maschine == nullptr) {
    k.Ob.Meldung("Eine Spur lässt sich nur auf der simulierten Maschine aufzeichnen.", "Fehler", Symbol::Fehler,
                 Knoepfe::OK);
    return 1;
  }
  Signale_Init(k, b);
  Fraesoptionen_Laden(k, f);
  f.Fraesen_ab = a.Von;
  f.Fraesen_bis = a.Bis;

  std::ofstream spurdatei;
  std::optional<Spurschreiber> spur;
  const std::uint64_t start = b.Takt->Zaehler();
  if (a.Spur) {
    spurdatei.open(*a.Spur, std::ios::binary);
    if (!spurdatei) {
      k.Ob.Meldung("Die Spurdatei \"" + a.Spur->string() + "\" lässt sich nicht anlegen.", "Fehler", Symbol::Fehler,
                   Knoepfe::OK);
      return 1;
    }
    spur.emplace(*maschine, spurdatei, start, b.Takt->Frequenz());
    f.Anzeige = &*spur;
  }
  if (maschine != nullptr) maschine->Aufzeichnen = spur.has_value();

  if (!Fraesdaten_Vorbereiten(k, b)) {
    k.Ob.Meldung("Der Auftrag enthält keine Zeilen.", "Fehler", Symbol::Fehler, Knoepfe::OK);
    return 1;
  }
  // The controller link: the system's serial device, the receive event, the moves and the route.
  std::optional<Tty_Schnittstelle> seriell;
  std::ofstream rahmendatei;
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
    seriell.emplace(Serielles_Geraet(k.Einst.COM_Port, a.Seriell));
    seriell->Bei_Empfang = [&k, &b, ncp] { NCP_Empfangen(k, b, *ncp); };
    seriell->Bei_Ereignis = [&k](Portereignis, const std::string& text) {
      k.Ob.Meldung(text, "", Symbol::Keins, Knoepfe::OK);
    };
    ncp->Port = &*seriell;
    NCP_Fahrhaken_Einrichten(k, b, *ncp);
    NCP_Ausgabeweg_Einrichten(k, b, f, *ncp);
  }
  Starten(k, b, f);
  if (nc_pilot) {
    NCP_Port_Schliessen(*ncp);
    ncp->Port = nullptr;
    ncp->Mitschrift = nullptr;
    rahmendatei.flush();
    if (a.Rahmen && !rahmendatei) {
      k.Ob.Meldung("Die Rahmendatei \"" + a.Rahmen->string() + "\" lässt sich nicht schreiben.", "Fehler",
                   Symbol::Fehler, Knoepfe::OK);
      return 1;
    }
  }
  const double sekunden =
      static_cast<double>(b.Takt->Zaehler() - start) / static_cast<double>(b.Takt->Frequenz());
  if (spur) {
    spur->Schreiben();
    spurdatei.flush();
    if (!spurdatei) {
      k.Ob.Meldung("Die Spurdatei \"" + a.Spur->string() + "\" lässt sich nicht schreiben.", "Fehler",
                   Symbol::Fehler, Knoepfe::OK);
      return 1;
    }
  }

  for (const Objektbericht& o : f.Bericht)
    aus << "Objekt " << o.Nummer << ": " << o.Durchgaenge << " Durchgänge, " << o.Schritte << " Schritte\n";
  aus << "IstPosition: X " << static_cast<long>(k.Pos.IstPosition[X]) << " Y " << static_cast<long>(k.Pos.IstPosition[Y])
      << " Z " << static_cast<long>(k.Pos.IstPosition[Z]) << " Schritte\n"
      << "Laufzeit: " << Zahl_als_Text_Punkt(Abrunden_auf(sekunden, 3)) << " s\n";
  if (k.Stopp.Abbruch) {
    std::cerr << "fraesen: der Lauf wurde abgebrochen.\n";
    return 1;
  }
  return 0;
}

}  // namespace nczam
