// The milling run: preparation, start, the object loop, tool check, hand-over by output type, passes, end moves.
#include "milling/Fraesen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Achsformeln.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "motion/Achsen.h"
#include "motion/Fahren.h"
#include "motion/Geschwindigkeiten.h"
#include "milling/Maschine_Stoppen.h"
#include "prep/Konturen_Berechnen.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {

namespace {

// "Fortsetzen" is offered with "Starten" while a stopped run can be resumed.
void knoepfe(const Kern& k, Fraeszustand& f, bool starten, bool ende, bool weiter) {
  f.Anzeige->Knopf_Freigeben(Fraesknopf::Starten, starten);
  f.Anzeige->Knopf_Freigeben(Fraesknopf::Ende, ende);
  f.Anzeige->Knopf_Freigeben(Fraesknopf::Weiter, weiter);
  f.Anzeige->Knopf_Freigeben(Fraesknopf::Fortsetzen, starten && Fortsetzen_Moeglich(k));
}

// A run or its continuation has ended: a stop is shown and its point kept in the position file;
// a run that went through leaves nothing to resume.
void lauf_abschliessen(Kern& k, Bewegung& b, Fraeszustand& f) {
  if (k.Stopp.Abbruch) {
    Stopp_Melden(k, b, f);
  } else if (k.Pos.Stopp.Gueltig && !f.Werkzeugwechsel_Offen) {
    k.Pos.Stopp = {};
    if (!k.Orte.Einstellungsordner.empty() && !Positionen_Schreiben(k)) Fehlermeldung_Zeigen(k);
  }
  f.Anzeige->Knopf_Freigeben(Fraesknopf::Fortsetzen, Fortsetzen_Moeglich(k) && !f.Werkzeugwechsel_Offen);
}

// The present position as a point of the traced path, µm in drawing coordinates.
void weg_punkt(Kern& k, Fraeszustand& f) {
  f.Anzeige->Weg_Punkt(mm_X(k.Einst, k.Pos.IstPosition[X]) * 1000.0, mm_Y(k.Einst, k.Pos.IstPosition[Y]) * 1000.0);
}

// Counts the steps of the moves in between into the report of the object: each move goes
// one way on each axis, so its steps are the change of the position count.
class Schrittzaehler {
 public:
  explicit Schrittzaehler(const Kern& k) : k_(k), vorher_(k.Pos.IstPosition) {}
  void Zaehlen(long& summe) {
    for (const Achse a : {X, Y, Z}) summe += static_cast<long>(std::fabs(k_.Pos.IstPosition[a] - vorher_[a]));
    Neu();
  }
  void Neu() { vorher_ = k_.Pos.IstPosition; }

 private:
  const Kern& k_;
  std::array<double, 3> vorher_;
};

long ganz(double v) { return static_cast<long>(Runden_Gerade(v)); }

// Before the first step of a run on the printer port: every retract goes to the tool-change
// height above the material zero (the present position on "Starten", z steps below it on
// "Fortsetzen"). Where a reference run has told where the top of Z is (reference 0, the Z
// switch a safety distance beyond), a safe height above it is refused with a message, before
// anything moves or is zeroed.
bool sicherheitshoehe_erreichbar(Kern& k, double z) {
  const int form = k.Einst.Ausgabeform;
  if (form == 4 || form == 7 || !k.Pos.Referenziert[Z]) return true;
  const long h = Steps_Z(k.Einst, k.Einst.Werkzeugwechselhoehe * 1000.0);
  const long ueber = k.Pos.RefPosition[Z] - std::lround(z) + h;
  if (ueber <= 0) return true;
  const std::string mm = Zahl_als_Text(mm_Z(k.Einst, static_cast<double>(ueber)));
  k.Ob.Meldung("Die Sicherheitshöhe liegt über der obersten Stellung von Z:\rzum Rückzug auf die Werkzeugwechselhöhe (" +
                   Zahl_als_Text(k.Einst.Werkzeugwechselhoehe) + " mm über dem Materialnullpunkt) müsste die Fräse " +
                   mm + " mm über den Referenzpunkt Z fahren, in den Endschalter.\r\rBitte Z mindestens " + mm +
                   " mm tiefer fahren oder die Werkzeugwechselhöhe verringern. Es wurde nichts gefahren.",
               "Sicherheitshöhe", Symbol::Fehler, Knoepfe::OK);
  return false;
}

}  // namespace

Ausgabeweg* Ausgabeweg_der_Form(const Kern& k, Fraeszustand& f) {
  if (k.Einst.Ausgabeform == 7) return &f.GCode;
  if (k.Einst.Ausgabeform == 4) return &f.NC_Pilot;
  return nullptr;
}

bool Fortsetzen_Moeglich(const Kern& k) {
  // A G-code file is written anew from its start; online the controller goes on where it stands.
  return k.Pos.Stopp.Gueltig && !(k.Einst.Ausgabeform == 7 && k.Einst.GCode_in_Datei == 1);
}

void Pause_ms(Kern& k, Bewegung& b, long ms) {
  if (ms <= 0) return;
  // In slices of 10 ms with window events between them, so that the windows stay alive.
  Uhr& uhr = *b.Takt;
  const std::uint64_t scheibe = uhr.Frequenz() / 100;
  const std::uint64_t ende = uhr.Zaehler() + static_cast<std::uint64_t>(ms) * uhr.Frequenz() / 1000;
  for (std::uint64_t jetzt = uhr.Zaehler(); jetzt < ende && !k.Stopp.Abbruch;) {
    jetzt = uhr.Warten_Bis_Zaehler(std::min(ende, jetzt + scheibe));
    k.Ob.Ereignisse_Abarbeiten();
  }
}

bool Fraesdaten_Vorbereiten(Kern& k, Bewegung& b) {
  b.Anzeige->Lampentimer_Stoppen();
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  Konturen_alle_berechnen(k);
  Punkttabelle& t = k.Tabelle;
  if (t.Leer()) {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return false;
  }
  for (long r = 1; r < t.Zeilenanzahl(); ++r) {
    t.Zelle_Setzen_Zahl(r, XStepDaten, static_cast<double>(Steps_X(k.Einst, t.Zahlwert(r, XKorektur))));
    t.Zelle_Setzen_Zahl(r, YStepDaten, static_cast<double>(Steps_Y(k.Einst, t.Zahlwert(r, YKorektur))));
    t.Zelle_Setzen_Zahl(r, ZStepDaten, static_cast<double>(Steps_Z(k.Einst, t.Zahlwert(r, ZPos))));
  }
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  return true;
}

void Starten(Kern& k, Bewegung& b, Fraeszustand& f) {
  Ausgabeweg* weg = Ausgabeweg_der_Form(k, f);
  if (weg != nullptr && !weg->Objekt) {
    k.Ob.Meldung(std::string("Die Ausgabe ") + (k.Einst.Ausgabeform == 7 ? "als G-Code" : "an den NC Pilot") +
                     " ist in dieser Version noch nicht verfügbar.\rEs wird nichts gefräst.",
                 "Fehler", Symbol::Information, Knoepfe::OK);
    k.Stopp.Abbruch = true;
    return;
  }
  // After a stop the tool may stand anywhere, even in the material: a new start would take that
  // as the material zero, so it asks first where "Fortsetzen" is the other way.
  if (Fortsetzen_Moeglich(k) &&
      k.Ob.Meldung("Der letzte Lauf wurde bei Objekt " + std::to_string(k.Pos.Stopp.Objekt) + ", Durchgang " +
                       std::to_string(k.Pos.Stopp.Durchgang) +
                       " angehalten.\r\"Fortsetzen\" fräst dort weiter, mit demselben Materialnullpunkt.\r\r"
                       "Trotzdem neu starten? Die jetzige Position der Fräse wird dann der Materialnullpunkt.",
                   "Starten", Symbol::Frage, Knoepfe::JaNein) != Antwort::Ja)
    return;
  if (weg == nullptr && !sicherheitshoehe_erreichbar(k, 0)) return;
  k.Pos.Stopp = {};
  f.Weg_Durchgang = 0;
  // A new start begins without the stop of the last run; a switch still set stops it again at
  // the first check.
  k.Stopp.Zuruecksetzen();
  f.Stopp_Gemeldet = false;
  f.Weg_Angehalten = false;
  f.Fortsetzen_ab = {};
  f.Bericht.clear();
  f.Anzeige->Weg_Loeschen();
  if (weg != nullptr && weg->Vor_dem_Lauf) {
    weg->Vor_dem_Lauf();
    // The route could not start (file dialog cancelled, file or port not opened).
    if (k.Stopp.Abbruch) return;
  }
  Fraesen_Opjektbezogen01(k, b, f);
  Taskleiste_Zeigen(k);
  if (k.Einst.Ausgabeform != 4 && !f.Werkzeugwechsel_Offen) f.Anzeige->Fenster_Fokus();
  if (weg != nullptr) {
    if (weg->Nach_dem_Lauf) weg->Nach_dem_Lauf();
  } else {
    EndOptionen(k, b, f);
  }
  lauf_abschliessen(k, b, f);
}

void Fortsetzen(Kern& k, Bewegung& b, Fraeszustand& f) {
  const Stopppunkt s = k.Pos.Stopp;
  if (!s.Gueltig) {
    k.Ob.Meldung("Es gibt keinen angehaltenen Lauf zum Fortsetzen.", "Fortsetzen", Symbol::Information, Knoepfe::OK);
    return;
  }
  if (!Fortsetzen_Moeglich(k)) {
    k.Ob.Meldung("Eine G-Code-Datei lässt sich nicht fortsetzen, sie wird neu geschrieben.\rBitte neu starten.",
                 "Fortsetzen", Symbol::Information, Knoepfe::OK);
    return;
  }
  Ausgabeweg* weg = Ausgabeweg_der_Form(k, f);
  if (weg != nullptr && !weg->Fortsetzen_Beginnen) {
    k.Ob.Meldung("Mit dieser Ausgabeart lässt sich ein angehaltener Lauf nicht fortsetzen.\rBitte neu starten.",
                 "Fortsetzen", Symbol::Information, Knoepfe::OK);
    return;
  }
  // The point must still name the object's first row of the table in memory.
  const Punkttabelle& t = k.Tabelle;
  if (s.Zeile >= t.Zeilenanzahl() - 1 || t.Zelle(s.Zeile, Pen) != "G00" ||
      static_cast<long>(t.Zahlwert(s.Zeile, NR)) != s.Objekt) {
    k.Ob.Meldung("Der angehaltene Lauf (Objekt " + std::to_string(s.Objekt) + ", Zeile " + std::to_string(s.Zeile) +
                     ") passt nicht zu den geladenen Daten.\rBitte den Auftrag laden, der angehalten wurde, oder neu "
                     "starten.",
                 "Fortsetzen", Symbol::Fehler, Knoepfe::OK);
    return;
  }
  if (weg == nullptr && !sicherheitshoehe_erreichbar(k, k.Pos.IstPosition[Z])) return;
  k.Stopp.Zuruecksetzen();
  f.Stopp_Gemeldet = false;
  f.Weg_Angehalten = false;
  f.Bericht.clear();
  Eilgang_Einstellen(k, b);
  Taskleiste_Verbergen(b);
  k.Pos.Ausgabe_Aktiv = true;
  f.Weg_Durchgang = 0;
  // Out of the material first, straight up where the tool stopped; the material zero stays.
  if (weg != nullptr) {
    weg->Fortsetzen_Beginnen();
  } else {
    const long h = Steps_Z(k.Einst, k.Einst.Werkzeugwechselhoehe * 1000.0);
    const long z = std::lround(k.Pos.IstPosition[Z]);
    if (z < h) {
      k.Pos.Richtung[Z] = 1;
      Spiel_Ausgleichen(k, b);
      Z_Fahren(k, b, h - z);
    }
    f.Letzte_XY = {k.Pos.IstPosition[X], k.Pos.IstPosition[Y]};
  }
  if (k.Stopp.Abbruch) {
    // The route could not go on (link not opened, controller silent): the stop point stays.
    Taskleiste_Zeigen(k);
    lauf_abschliessen(k, b, f);
    return;
  }
  f.Letztes_Objekt = s.Objekt - 1;
  f.Fortsetzen_ab = {s.Objekt, s.Durchgang, s.Zeile};
  f.Anzeige->Objekt_Zeigen(s.Objekt);
  weg_punkt(k, f);
  Fraesen_Opjektbezogen(k, b, f);
  // Waiting for a tool change, the object still begins with the interrupted pass on "Weiter".
  if (!f.Werkzeugwechsel_Offen) f.Fortsetzen_ab = {};
  Taskleiste_Zeigen(k);
  if (!f.Werkzeugwechsel_Offen) f.Anzeige->Fenster_Fokus();
  if (weg != nullptr) {
    if (weg->Nach_dem_Lauf) weg->Nach_dem_Lauf();
  } else {
    EndOptionen(k, b, f);
  }
  lauf_abschliessen(k, b, f);
}

void Fraesen_Opjektbezogen01(Kern& k, Bewegung& b, Fraeszustand& f) {
  Eilgang_Einstellen(k, b);
  f.Anzeige->Objekt_Zeigen(k.Tabelle.AktuellesObjekt);
  f.Letztes_Objekt = f.Fraesen_ab > 0 ? ganz(f.Fraesen_ab) - 1 : 0;
  if (f.Letztes_Objekt < 0) f.Letztes_Objekt = 0;
  if (k.Einst.Ausgabeform != 4 && k.Einst.Ausgabeform != 7) {
    k.Ob.Meldung("Position der Fräse wir als Materialnullpunke gesetzt", "NC ZAM", Symbol::Information, Knoepfe::OK);
    Taskleiste_Verbergen(b);
  }
  k.Pos.IstPosition = {0, 0, 0};
  k.Pos.Spielversatz = {0, 0, 0};
  f.Letzte_XY = {0, 0};
  f.Anzeige->Weg_Punkt(0, 0);
  Fraesen_Opjektbezogen(k, b, f);
}

void Fraesen_Opjektbezogen(Kern& k, Bewegung& b, Fraeszustand& f) {
  if (k.Stopp.Abbruch) return;
  knoepfe(k, f, false, false, false);
  k.Shell.Gemerktes_Werkzeug.clear();
  f.Durchmesser = f.Vorschub_XY = f.Vorschub_Z = f.Zustellung = 0;
  f.Werkzeugwechsel_Offen = false;
  Punkttabelle& t = k.Tabelle;
  const Textkennung g00 = t.Kennung("G00");
  const long bis = ganz(f.Fraesen_bis);
  for (long r = 1; r < t.Zeilenanzahl(); ++r) {
    if (t.Zelle_Ist(r, Pen, g00)) {
      const long objekt = static_cast<long>(t.Zahlwert(r, NR));
      t.AktuellesObjekt = objekt;
      if (f.Letztes_Objekt < objekt) {
        f.Letztes_Objekt = objekt;
        f.Anzeige->Objekt_Zeigen(objekt);
        const Zeilenbereich z = t.Objekt_Zeilenbereich(objekt);
        Werkzeugerkennung_Objekt(k, b, f, z.Erste, z.Letzte, z.Letzte - z.Erste);
      }
      if (bis >= 1 && objekt >= bis && !f.Werkzeugwechsel_Offen) return;
    }
    if (f.Werkzeugwechsel_Offen) {
      k.Pos.Ausgabe_Aktiv = true;
      f.Letztes_Objekt -= 1;
      f.Anzeige->Werkzeugwechsel_Oeffnen();
      return;
    }
  }
  knoepfe(k, f, true, true, false);
  f.Letztes_Objekt = 0;
  t.AktuellesObjekt = 0;
  f.Anzeige->Fenster_Fokus();
}

void Werkzeugerkennung_Objekt(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl) {
  if (k.Stopp.Abbruch) return;
  const std::string alter_name = k.Shell.Gemerktes_Werkzeug;
  const double alter_durchmesser = Runden_Gerade(f.Durchmesser);
  const Punkttabelle& t = k.Tabelle;
  k.Shell.Gemerktes_Werkzeug = t.Zelle(erste, Werkzeug_Art);
  f.Vorschub_XY = t.Zahlwert(erste, XYmin);
  f.Vorschub_Z = t.Zahlwert(erste, Zmin);
  f.Zustellung = t.Zahlwert(erste, Z_Max_Zu);
  f.Durchmesser = t.Zahlwert(erste, Durchmesser);
  if (f.Durchmesser != alter_durchmesser || k.Shell.Gemerktes_Werkzeug != alter_name) {
    b.Spindel_Ein = false;
    b.Wasser_Ein = false;
    Antwort antwort = Antwort::Ja;
    if (k.Einst.Ausgabeform == 7) {
      if (f.GCode.Werkzeugwechsel) f.GCode.Werkzeugwechsel(k.Shell.Gemerktes_Werkzeug, f.Durchmesser);
    } else {
      antwort = k.Ob.Meldung("Ist das Werkzeug mit der Bezeichnung: " + k.Shell.Gemerktes_Werkzeug + " ,\r Durchmesser von " +
                                 Zahl_als_Text(f.Durchmesser / 1000.0) + " mm eingespannt",
                             "Werkzeug", Symbol::Frage, Knoepfe::JaNein);
    }
    if (antwort == Antwort::Nein) {
      k.Ob.Meldung(" Bitte Werkzeug wechseln und Material-Oberflächen Nullpunkt anfahren", "Werkzeug", Symbol::Keins,
                   Knoepfe::OK);
      f.Werkzeugwechsel_Offen = true;
      b.Spindel_Ein = false;
      b.Wasser_Ein = false;
      f.Anzeige->Knopf_Freigeben(Fraesknopf::Weiter, true);
      f.Anzeige->Weiter_Fokus();
      return;
    }
    f.Werkzeugwechsel_Offen = false;
    f.Anzeige->Knopf_Freigeben(Fraesknopf::Weiter, false);
  }
  Auftrag_Verteilen(k, b, f, erste, letzte, anzahl);
}

void Auftrag_Verteilen(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl) {
  if (Ausgabeweg* weg = Ausgabeweg_der_Form(k, f)) {
    if (weg->Objekt) {
      f.Weg_Durchgang = 0;
      weg->Objekt(erste, letzte, anzahl);
      // A stopped object of a route starts again with the pass it was handing over: what went
      // out before is done by the controller.
      if (k.Stopp.Abbruch && !k.Pos.Stopp.Gueltig)
        Stopppunkt_Setzen(k, {static_cast<long>(k.Tabelle.Zahlwert(erste, NR)), std::max(1L, f.Weg_Durchgang), erste},
                          false, false);
    } else {
      k.Ob.Meldung("Diese Ausgabeart ist in dieser Version noch nicht verfügbar.", "Fehler", Symbol::Information,
                   Knoepfe::OK);
      k.Stopp.Abbruch = true;
    }
    return;
  }
  Objekt_Fraesen(k, b, f, erste, letzte, anzahl);
}

void Objekt_Fraesen(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl) {
  k.Pos.Ausgabe_Aktiv = true;
  const Punkttabelle& t = k.Tabelle;
  const long nummer = static_cast<long>(t.Zahlwert(erste, NR));
  const long schwelle = ganz(f.Winkel);
  const long d = Steps_Z(k.Einst, f.Zustellung);
  // An infeed under half a Z step would never get deeper: treated as missing.
  if (f.Zustellung == 0 || d <= 0) {
    k.Ob.Meldung("Es wurde keine\rWerkzeugzustellung angegeben\rfür dieses " + std::to_string(nummer) + " Objekt",
                 "Daten Fehlen", Symbol::Information, Knoepfe::OK);
    return;
  }
  Objektbericht bericht{nummer, 0, 0};
  Schrittzaehler zaehler(k);
  const long h = Steps_Z(k.Einst, k.Einst.Werkzeugwechselhoehe * 1000.0);
  const long start_x = static_cast<long>(t.Zahlwert(erste, XStepDaten));
  const long start_y = static_cast<long>(t.Zahlwert(erste, YStepDaten));
  const long start_z = static_cast<long>(t.Zahlwert(erste, ZStepDaten));
  b.Vorschub_XY = f.Vorschub_XY;
  b.Vorschub_Z = f.Vorschub_Z;
  // A resumed run begins the stopped object with the interrupted pass, at that pass's depth.
  Laufstelle stelle{nummer, 1, erste};
  if (f.Fortsetzen_ab.Objekt == nummer && f.Fortsetzen_ab.Durchgang > 1) stelle.Durchgang = f.Fortsetzen_ab.Durchgang;
  f.Fortsetzen_ab = {};
  long p = d * stelle.Durchgang;
  for (;; ++stelle.Durchgang, p += d) {
    bool mehr = false;
    bool kontur_fertig = false;
    ++bericht.Durchgaenge;
    Eilgang_Einstellen(k, b);
    // Retract to the safe height (from the material zero, where every pass begins, it is H up;
    // a resumed pass may begin there already).
    k.Pos.Richtung[Z] = 1;
    Spiel_Ausgleichen(k, b);
    Z_Fahren(k, b, std::max(0L, h - std::lround(k.Pos.IstPosition[Z])));
    Pause_ms(k, b, k.Einst.Z_Pause[0]);
    zaehler.Zaehlen(bericht.Schritte);
    // Position over the start point.
    const double dx = static_cast<double>(start_x) - k.Pos.IstPosition[X];
    const double dy = static_cast<double>(start_y) - k.Pos.IstPosition[Y];
    k.Pos.Richtung[X] = k.Pos.IstPosition[X] > static_cast<double>(start_x) ? -1 : 1;
    k.Pos.Richtung[Y] = k.Pos.IstPosition[Y] > static_cast<double>(start_y) ? -1 : 1;
    k.Pos.Richtung[Z] = 1;
    Spiel_Ausgleichen(k, b);
    Strecke_Fahren(k, b, std::labs(static_cast<long>(dx)), std::labs(static_cast<long>(dy)), 0);
    zaehler.Zaehlen(bericht.Schritte);
    weg_punkt(k, f);
    if (!k.Stopp.Abbruch) {
      b.Spindel_Ein = true;
      b.Wasser_Ein = f.Optionen.Wasser_verwenden;
    }
    // Down to the surface at rapid speed, then plunge at the object's feed.
    k.Pos.Richtung[Z] = -1;
    Spiel_Ausgleichen(k, b);
    Z_Fahren(k, b, std::labs(static_cast<long>(k.Pos.IstPosition[Z])));
    zaehler.Zaehlen(bericht.Schritte);
    long tiefe = start_z;
    if (p < start_z) {
      tiefe = p;
      mehr = true;
    }
    Vorschub_Einstellen(k, b);
    k.Pos.Richtung[Z] = -1;
    Spiel_Ausgleichen(k, b);
    Z_Fahren(k, b, std::labs(tiefe));
    zaehler.Zaehlen(bericht.Schritte);
    Pause_ms(k, b, k.Einst.Z_Pause[1]);
    // The contour: planned, then driven.
    if (!k.Stopp.Abbruch) {
      mehr = Durchgang_Planen(k, b, f, erste, letzte, anzahl, p, schwelle, mehr);
      bericht.Schritte += Durchgang_Fahren(k, b, f, anzahl);
      kontur_fertig = !k.Stopp.Abbruch;
    }
    zaehler.Neu();
    // Retract to the material zero.
    Eilgang_Einstellen(k, b);
    k.Pos.Richtung[Z] = 1;
    Pause_ms(k, b, k.Einst.Z_Pause[1]);
    if (f.Optionen.Spindel_je_Objekt) b.Spindel_Ein = false;
    if (f.Optionen.Wasser_je_Objekt) b.Wasser_Ein = false;
    Z_Fahren(k, b, std::labs(static_cast<long>(k.Pos.IstPosition[Z])));
    Spiel_Ausgleichen(k, b);
    zaehler.Zaehlen(bericht.Schritte);
    if (!k.Stopp.Abbruch && mehr && f.Optionen.Stop_nach_jedem_Objekt &&
        k.Ob.Meldung("Weiter", "STOP", Symbol::Frage, Knoepfe::JaNein) == Antwort::Nein)
      Maschine_Stoppen(k, b, f, Stoppgrund::Stopp);
    if (k.Stopp.Abbruch) {
      // Outputs off at once whatever stopped the motion, and where to resume.
      Maschine_Stoppen(k, b, f, Stoppgrund_Ermitteln(k, b));
      Stopppunkt_Setzen(k, stelle, kontur_fertig, mehr);
      break;
    }
    if (!mehr) break;
  }
  f.Bericht.push_back(bericht);
}

bool Durchgang_Planen(Kern& k, Bewegung& b, Fraeszustand& f, long erste, long letzte, long anzahl, long p,
                      long schwelle, bool mehr) {
  const Punkttabelle& t = k.Tabelle;
  k.Pos.Ausgabe_Aktiv = false;
  f.Segmentliste.assign(static_cast<std::size_t>(anzahl > 0 ? anzahl + 2 : 2), Segment{});
  long x = std::lround(k.Pos.IstPosition[X]);
  long y = std::lround(k.Pos.IstPosition[Y]);
  long tiefe = std::labs(std::lround(k.Pos.IstPosition[Z]));
  const auto letzte_richtung = k.Pos.LetzteRichtung;
  long alter_winkel = 0;
  for (long r = erste + 1; r <= letzte; ++r) {
    Segment& s = f.Segmentliste[static_cast<std::size_t>(r - erste)];
    const long winkel = ganz(t.Zahl_Lesen(r, Winkel).value_or(0));
    s.Wende = std::labs(winkel - alter_winkel) >= schwelle;
    const long zx = static_cast<long>(t.Zahlwert(r, XStepDaten));
    const long zy = static_cast<long>(t.Zahlwert(r, YStepDaten));
    const long zz = static_cast<long>(t.Zahlwert(r, ZStepDaten));
    const long kx = std::labs(x - zx), ky = std::labs(y - zy);
    k.Pos.Richtung[X] = x > zx ? -1 : 1;
    k.Pos.Richtung[Y] = y > zy ? -1 : 1;
    long ziel = zz;
    if (!(p > zz)) {
      ziel = p;
      mehr = true;
    }
    const long kz = std::labs(tiefe - ziel);
    k.Pos.Richtung[Z] = tiefe > zz ? 1 : -1;
    Spiel_Ausgleichen(k, b);
    Strecke_Fahren(k, b, kx, ky, kz);
    s.Richtung = k.Pos.Richtung;
    s.Richtungsbyte = b.Richtungsbyte;
    s.Masterschritte = b.Masterschritte;
    s.Zielfrequenz = b.Master_Zielfrequenz;
    s.Startfrequenz = b.Master_Startfrequenz;
    s.Verhaeltnis = b.Verhaeltnis;
    s.Schwelle = b.Schwelle;
    s.Bahnfaktor = b.Bahnfaktor;
    s.Achsschritte = b.Achsschritte;
    s.Beginnt_bei_1 = b.Beginnt_bei_1;
    s.Naechster_Schritt = b.Naechster_Schritt;
    x = zx;
    y = zy;
    tiefe = ziel;
    alter_winkel = winkel;
  }
  if (anzahl >= 1) f.Segmentliste[static_cast<std::size_t>(anzahl)].Wende = true;
  k.Pos.LetzteRichtung = letzte_richtung;
  k.Pos.Ausgabe_Aktiv = true;
  return mehr;
}

long Durchgang_Fahren(Kern& k, Bewegung& b, Fraeszustand& f, long anzahl) {
  auto& liste = f.Segmentliste;
  long schritte = 0;
  Schrittzaehler zaehler(k);
  for (long i = 1; i <= anzahl; ++i) {
    if (k.Stopp.Abbruch) break;
    const auto si = static_cast<std::size_t>(i);
    Segment& s = liste[si];
    k.Pos.Richtung = s.Richtung;
    if (i < anzahl && liste[si + 1].Richtung != s.Richtung) liste[si + 1].Wende = true;
    b.Bremsen = liste[si + 1].Wende || i == anzahl;
    liste[si].Bremst = b.Bremsen;
    Spiel_Ausgleichen(k, b);
    b.Richtungsbyte = s.Richtungsbyte;
    b.Masterschritte = s.Masterschritte;
    b.Master_Zielfrequenz = s.Zielfrequenz;
    b.Master_Startfrequenz = s.Startfrequenz;
    b.Verhaeltnis = s.Verhaeltnis;
    b.Schwelle = s.Schwelle;
    b.Bahnfaktor = s.Bahnfaktor;
    b.Achsschritte = s.Achsschritte;
    b.Gemachte_Schritte = {0, 0, 0};
    b.Beginnt_bei_1 = s.Beginnt_bei_1;
    b.Naechster_Schritt = s.Naechster_Schritt;
    zaehler.Neu();
    Schritte_Ausgeben(k, b, s.Achsschritte[X], s.Achsschritte[Y], s.Achsschritte[Z]);
    zaehler.Zaehlen(schritte);
    Positionen_Anzeigen(k, b);
    k.Ob.Ereignisse_Abarbeiten();
    weg_punkt(k, f);
  }
  return schritte;
}

void EndOptionen(Kern& k, Bewegung& b, Fraeszustand& f) {
  b.Spindel_Ein = false;
  b.Wasser_Ein = false;
  Z_Fahren(k, b, 0);
  if (f.Werkzeugwechsel_Offen) return;
  // A stopped run makes no end moves: the machine stays where it stopped.
  if (k.Stopp.Abbruch) {
    knoepfe(k, f, true, true, false);
    return;
  }
  b.Zielfrequenz[X] = std::trunc(Achsfrequenz(k, X, static_cast<double>(k.Einst.Eilgang_XY)));
  b.Zielfrequenz[Y] = std::trunc(Achsfrequenz(k, Y, static_cast<double>(k.Einst.Eilgang_XY)));
  b.Zielfrequenz[Z] = std::trunc(Achsfrequenz(k, Z, static_cast<double>(k.Einst.Eilgang_Z)));
  Startfrequenzen_Einstellen(k, b);
  knoepfe(k, f, false, false, false);
  const long h = Steps_Z(k.Einst, k.Einst.Werkzeugwechselhoehe * 1000.0);
  const auto halt = [&] {
    if (f.Optionen.Stopps_Einlegen) k.Ob.Meldung("STOP vor nächstem Schritt", "STOP", Symbol::Fehler, Knoepfe::OK);
  };
  halt();
  if (f.Optionen.Werkzeugwechselhoehe_Anfahren) {
    k.Pos.Richtung[Z] = 1;
    Spiel_Ausgleichen(k, b);
    Z_Fahren(k, b, h);
  }
  halt();
  if (f.Optionen.Materialnullpunkt_Anfahren) {
    k.Pos.Richtung[X] = k.Pos.IstPosition[X] > 0 ? -1 : 1;
    k.Pos.Richtung[Y] = k.Pos.IstPosition[Y] > 0 ? -1 : 1;
    Spiel_Ausgleichen(k, b);
    Strecke_Fahren(k, b, std::labs(std::lround(k.Pos.IstPosition[X])), std::labs(std::lround(k.Pos.IstPosition[Y])), 0);
    weg_punkt(k, f);
    halt();
    k.Pos.Richtung[Z] = -1;
    Spiel_Ausgleichen(k, b);
    Z_Fahren(k, b, std::labs(std::lround(k.Pos.IstPosition[Z])));
  }
  knoepfe(k, f, true, true, false);
}

void Weiter(Kern& k, Bewegung& b, Fraeszustand& f) {
  Taskleiste_Verbergen(b);
  if (k.Einst.Fraesbezug != -1)
    Fraesen_Referenzbezogen(k);
  else
    Fraesen_Opjektbezogen(k, b, f);
  Taskleiste_Zeigen(k);
  EndOptionen(k, b, f);
  lauf_abschliessen(k, b, f);
}

void Fraesen_Referenzbezogen(Kern& k) {
  k.Ob.Meldung(
      "Der  Vorgang wird beendet.\rBitte Maschinendaten ändern.\rEnschalter Aus schalten um die Daten zu Fräsen.\r\rDer "
      "Programmteil ist noch in Arbeit.",
      "Noch in Arbeit!", Symbol::Information, Knoepfe::OK);
}

void Fraesen_Ende(Kern& k, Fraeszustand& f) {
  Fraesoptionen_Speichern(k, f);
  if (!Einstellungen_Schreiben(k)) Fehlermeldung_Zeigen(k);
  f.Letztes_Objekt = 0;
  k.Tabelle.AktuellesObjekt = 0;
  f.Werkzeugwechsel_Offen = false;
}

void Fraesoptionen_Laden(const Kern& k, Fraeszustand& f) {
  f.Optionen.Werkzeugwechselhoehe_Anfahren = k.Einst.Werkzeugwechselhoehe_Anfahren != 0;
  f.Optionen.Materialnullpunkt_Anfahren = k.Einst.Materialnullpunkt_Anfahren != 0;
  f.Optionen.Stopps_Einlegen = k.Einst.Stopps_Einlegen != 0;
  f.Optionen.Parkposition_Anfahren = k.Einst.Parkposition_Anfahren != 0;
  f.Optionen.NC_Pilot_Rampen = k.Einst.NC_Pilot_Rampen != 0;
}

void Fraesoptionen_Speichern(Kern& k, const Fraeszustand& f) {
  k.Einst.Werkzeugwechselhoehe_Anfahren = f.Optionen.Werkzeugwechselhoehe_Anfahren ? 1 : 0;
  k.Einst.Materialnullpunkt_Anfahren = f.Optionen.Materialnullpunkt_Anfahren ? 1 : 0;
  k.Einst.Stopps_Einlegen = f.Optionen.Stopps_Einlegen ? 1 : 0;
  k.Einst.Parkposition_Anfahren = f.Optionen.Parkposition_Anfahren ? 1 : 0;
  k.Einst.NC_Pilot_Rampen = f.Optionen.NC_Pilot_Rampen ? 1 : 0;
}

}  // namespace nczam
