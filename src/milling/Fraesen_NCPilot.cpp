// The milling run's route for the NC Pilot controller: start sequence and zeroing, each object as
// frames, the end of the job; and the manual window's commands for this output type.
#include "milling/Fraesen_NCPilot.h"

#include <algorithm>
#include <cmath>

#include "core/Achsformeln.h"
#include "motion/Achsen.h"
#include "motion/Fahren.h"
#include "motion/Geschwindigkeiten.h"

namespace nczam {

NCP_Objektdaten NCP_Objektdaten_aus_Fenster(const Fraeszustand& f) {
  NCP_Objektdaten d;
  d.Bremswinkel = f.Winkel;
  d.Zustellung = f.Zustellung;
  d.Vorschub_XY = f.Vorschub_XY;
  d.Vorschub_Z = f.Vorschub_Z;
  return d;
}

void NCP_Lauf_Beginnen(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n) {
  n.Rampen_Automatisch = f.Optionen.NC_Pilot_Rampen;
  NCP_Port_Schliessen(n);
  NCP_Warten(k, n, n.Zeiten.Kurz);
  if (!NCP_Port_Oeffnen(k, n)) {
    k.Stopp.Stoppen(Stoppgrund::Verbindung_weg);
    return;
  }
  NCP_Weckfolge(n);
  NCP_Empfangen(k, b, n);
  NCP_Position_Setzen(k, b, n, 0, 0, 0, 0);
  Positionen_Anzeigen(k, b);
}

void NCP_Lauf_Fortsetzen(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n) {
  n.Rampen_Automatisch = f.Optionen.NC_Pilot_Rampen;
  NCP_Port_Schliessen(n);
  NCP_Warten(k, n, n.Zeiten.Kurz);
  if (!NCP_Port_Oeffnen(k, n)) {
    k.Stopp.Stoppen(Stoppgrund::Verbindung_weg);
    return;
  }
  // The controller may still be working off the frames it held at the stop: its position is
  // known once it stands. A reply must come after the opening.
  const long antworten = n.Antworten;
  const auto beginn = NCP_Jetzt(n);
  NCP_Weckfolge(n);
  NCP_Empfangen(k, b, n);
  while (n.Antworten == antworten || n.Letzte_Antwort[20] != 0) {
    if (NCP_Stille_Pruefen(k, n, beginn)) return;
    NCP_Weckfolge(n);
    NCP_Warten(k, n, n.Zeiten.Mittel);
    NCP_Empfangen(k, b, n);
  }
  if (k.Stopp.Abbruch) return;
  Positionen_Anzeigen(k, b);
  // The counters run in the motors' turning direction.
  const auto material = [&](Achse a) { return std::lround(k.Pos.IstPosition[a]) * k.Einst.Drehrichtung[a]; };
  f.Letzte_XY = {static_cast<double>(material(X)), static_cast<double>(material(Y))};
  const long h = Steps_Z(k.Einst, k.Einst.Werkzeugwechselhoehe * 1000.0);
  const long z = material(Z);
  f.Weg_Start_Z = std::max(z, h);
  if (z < h) {
    Eilgang_Einstellen(k, b);
    k.Pos.Richtung = {1, 1, 1};
    Strecke_Fahren(k, b, 0, 0, h - z);
  }
}

void NCP_Lauf_Beenden(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n) {
  b.Spindel_Ein = false;
  b.Wasser_Ein = false;
  NCP_Jobende_Daten d;
  d.Werkzeugwechsel_Offen = f.Werkzeugwechsel_Offen;
  d.Werkzeugwechselhoehe_Anfahren = f.Optionen.Werkzeugwechselhoehe_Anfahren;
  d.Materialnullpunkt_Anfahren = f.Optionen.Materialnullpunkt_Anfahren;
  d.Stopps_Einlegen = f.Optionen.Stopps_Einlegen;
  d.Knoepfe = [&f](bool starten, bool weiter, bool ende) {
    f.Anzeige->Knopf_Freigeben(Fraesknopf::Starten, starten);
    f.Anzeige->Knopf_Freigeben(Fraesknopf::Weiter, weiter);
    f.Anzeige->Knopf_Freigeben(Fraesknopf::Ende, ende);
  };
  NCP_Jobende(k, b, n, d);
  if (n.Handabfrage_Takt) n.Handabfrage_Takt(500);
}

void NCP_Ausgabeweg_Einrichten(Kern& k, Bewegung& b, Fraeszustand& f, NCP_Zustand& n) {
  f.NC_Pilot.Vor_dem_Lauf = [&k, &b, &f, &n] { NCP_Lauf_Beginnen(k, b, f, n); };
  f.NC_Pilot.Fortsetzen_Beginnen = [&k, &b, &f, &n] { NCP_Lauf_Fortsetzen(k, b, f, n); };
  f.NC_Pilot.Objekt = [&k, &b, &f, &n](long erste, long letzte, long) {
    const long nummer = static_cast<long>(k.Tabelle.Zahlwert(erste, NR));
    NCP_Objektdaten d = NCP_Objektdaten_aus_Fenster(f);
    if (f.Fortsetzen_ab.Objekt == nummer) {
      d.Erster_Durchgang = std::max(1L, f.Fortsetzen_ab.Durchgang);
      d.Start_Z = f.Weg_Start_Z;
    }
    f.Fortsetzen_ab = {};
    const long durchgaenge = NCP_Objekt_Fraesen(k, b, n, d, f.Letzte_XY, erste, letzte);
    f.Weg_Durchgang = d.Erster_Durchgang + durchgaenge - 1;
    f.Bericht.push_back({nummer, durchgaenge, 0});
  };
  f.NC_Pilot.Nach_dem_Lauf = [&k, &b, &f, &n] { NCP_Lauf_Beenden(k, b, f, n); };
  // The one stop of the milling floor reaches the controller through its link: no further frame,
  // the link reconnected, what the controller still holds reported.
  // A link that is lost or silent, or a controller that stopped by itself, has told so itself.
  f.NC_Pilot.Anhalten = [&k, &b, &n](Stoppgrund grund) {
    if (grund != Stoppgrund::Verbindung_weg && grund != Stoppgrund::Steuerung) NCPilot_Stoppen(k, b, n, grund);
  };
}

bool NCP_Steuerung_Beschaeftigt(const Kern& k, const NCP_Zustand& n) {
  return k.Einst.Ausgabeform == 4 && n.Port != nullptr && n.Port->Offen() && !k.Stopp.Abbruch &&
         n.Freie_Rahmen < 89;
}

void NCP_Abbrechen(Kern& k, Bewegung& b, NCP_Zustand& n) { NCP_Stoppen(k, b, n, Stoppgrund::Abbrechen); }

void NCP_Abbrechen(Kern& k, NCP_Zustand& n) { NCP_Stoppen(k, n, Stoppgrund::Abbrechen); }

std::string NCPilot_Stoppen(Kern& k, Bewegung& b, NCP_Zustand& n, Stoppgrund grund, bool melden) {
  return NCP_Stoppen(k, b, n, grund, melden);
}

void NCP_Handabfrage(Kern& k, Bewegung& b, NCP_Zustand& n) {
  NCP_Weckfolge(n);
  NCP_Empfangen(k, b, n);
  Positionen_Anzeigen(k, b);
  k.Ob.Ereignisse_Abarbeiten();
}

void NCP_Nullpunkt_Achse(Kern& k, Bewegung& b, NCP_Zustand& n, Achse a) {
  auto p = k.Pos.IstPosition;
  p[a] = 0;
  NCP_Position_Setzen(k, b, n, p[X], p[Y], p[Z], 0);
}

void NCP_Nullpunkt_Alle(Kern& k, Bewegung& b, NCP_Zustand& n) { NCP_Position_Setzen(k, b, n, 0, 0, 0, 0); }

void NCP_Neu_Verbinden(Kern& k, NCP_Zustand& n) {
  NCP_Port_Schliessen(n);
  NCP_Warten(k, n, n.Zeiten.Mittel);
  NCP_Port_Oeffnen(k, n);
  NCP_Weckfolge(n);
}

}  // namespace nczam
