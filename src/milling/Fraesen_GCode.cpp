// The milling run's route for the G-code output: the writer's options from the milling window's state, the run's hooks.
#include "milling/Fraesen_GCode.h"

#include <algorithm>

#include "gcode/GCode_Online.h"
#include "gcode/GCode_Schreiber.h"
#include "milling/Manuell_GCode.h"

namespace nczam {

GCode_Optionen GCode_Optionen_aus_Fenster(const Kern& k, const Fraeszustand& f) {
  GCode_Optionen o = GCode_Optionen_Gespeichert(k.Einst);
  o.Wasser_verwenden = f.Optionen.Wasser_verwenden;
  o.Spindel_je_Objekt = f.Optionen.Spindel_je_Objekt;
  o.Wasser_je_Objekt = f.Optionen.Wasser_je_Objekt;
  o.Stop_nach_jedem_Objekt = f.Optionen.Stop_nach_jedem_Objekt;
  o.Parkposition_anfahren = f.Optionen.Parkposition_Anfahren;
  o.Fraesen_ab = f.Fraesen_ab;
  o.Fraesen_bis = f.Fraesen_bis;
  return o;
}

void GCode_Ausgabeweg_Einrichten(Kern& k, Bewegung& b, Fraeszustand& f, GCode_Zustand& g) {
  f.GCode.Vor_dem_Lauf = [&k, &g] {
    if (!GCode_Lauf_Beginnen(k, g)) k.Stopp.Abbruch = true;
  };
  f.GCode.Werkzeugwechsel = [&k, &g](const std::string& name, double durchmesser) {
    GCode_Werkzeugwechsel(k, g, name, durchmesser);
  };
  f.GCode.Objekt = [&k, &f, &g](long erste, long letzte, long) {
    const long nummer = static_cast<long>(k.Tabelle.Zahlwert(erste, NR));
    GCode_Optionen o = GCode_Optionen_aus_Fenster(k, f);
    // A resumed object begins with its interrupted pass.
    if (f.Fortsetzen_ab.Objekt == nummer) o.Erster_Durchgang = std::max(1L, f.Fortsetzen_ab.Durchgang);
    f.Fortsetzen_ab = {};
    g.Durchgang = 0;
    GCode_Objekt(k, g, o, erste, letzte, f.Vorschub_XY, f.Vorschub_Z);
    f.Weg_Durchgang = g.Durchgang;
    f.Bericht.push_back({nummer, 0, 0});
  };
  // Online only: a file is written anew. The controller keeps the material zero (G54).
  f.GCode.Fortsetzen_Beginnen = [&k, &f, &g] {
    if (!GCode_Online(k) || !GCode_Online_Fortsetzen(k, g, GCode_Optionen_aus_Fenster(k, f).Werkzeugwechselhoehe))
      k.Stopp.Abbruch = true;
  };
  f.GCode.Nach_dem_Lauf = [&k, &b, &f, &g] {
    b.Spindel_Ein = false;
    b.Wasser_Ein = false;
    GCode_Lauf_Beenden(k, g, GCode_Optionen_aus_Fenster(k, f), f.Werkzeugwechsel_Offen);
    f.Anzeige->Knopf_Freigeben(Fraesknopf::Starten, true);
    f.Anzeige->Knopf_Freigeben(Fraesknopf::Ende, true);
    f.Anzeige->Knopf_Freigeben(Fraesknopf::Weiter, false);
  };
  // Online, a stop sends no further job line and turns spindle and coolant off at the
  // controller, also when the controller reported the stop (it still answers); a file being
  // written just ends. A link that gave up has shown its own message.
  f.GCode.Anhalten = [&k, &f, &g](Stoppgrund grund) {
    if (g.Aufgegeben) f.Stopp_Gemeldet = true;
    if (GCode_Online(k) && grund != Stoppgrund::Verbindung_weg) GCode_Online_Stoppen(k, g, grund);
  };
}

}  // namespace nczam
