// The reference run against the axis switches, one axis's reference approach, and the tool-length zeroing.
#include "motion/Referenzfahrt.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Achsformeln.h"
#include "motion/Achsen.h"
#include "motion/Endschalter_verwaltung.h"
#include "motion/Fahren.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/Simulierte_Maschine.h"

namespace nczam {

namespace {

// How one axis's reference approach ended: at its place, with a failure already reported, or
// stopped (STOP, NOT AUS, another switch; the stop reason tells which).
enum class Ergebnis { Fertig, Gemeldet, Gestoppt };

void zustaende_loeschen(Kern& k, Bewegung& b) {
  b.Schalterzustand = {0, 0, 0, 0};
  k.Stopp.Abbruch = false;
  k.Stopp.Grund = Stoppgrund::Keiner;
}

// A move of n steps on one axis (1 X, 2 Y, 3 and 4 Z).
void achse_fahren(Kern& k, Bewegung& b, int achse, long n) {
  if (achse == 1)
    Strecke_Fahren(k, b, n, 0, 0);
  else if (achse == 2)
    Strecke_Fahren(k, b, 0, n, 0);
  else
    Strecke_Fahren(k, b, 0, 0, n);
}

void abbruch_melden(Kern& k, Bewegung& b, const char* anfang) {
  if (k.Stopp.Grund == Stoppgrund::Stopp || k.Stopp.Grund == Stoppgrund::Abbrechen) {
    k.Ob.Meldung("Die Referenzfahrt wurde gestoppt.", "NC ZAM", Symbol::Information, Knoepfe::OK);
    return;
  }
  const auto& z = b.Schalterzustand;
  k.Ob.Meldung(std::string(anfang) + "\rX:" + std::to_string(z[0]) + " Y:" + std::to_string(z[1]) +
                   " Z:" + std::to_string(z[2]) + " W:" + std::to_string(z[3]) +
                   "NOT AUS:" + (k.Stopp.Abbruch ? "1" : "0") + "\r1 = Gesesetzt",
               "Fehler", Symbol::Information, Knoepfe::OK);
}

void abschluss(Kern& k, Bewegung& b) {
  Lampen_Aktualisieren(k, b);
  Positionen_Anzeigen(k, b);
  b.Referenzschalter = 0;
}

// Whether the emergency-stop input is set now (with only the chain wired: the chain is open).
bool not_aus_gesetzt(Kern& k, Bewegung& b) {
  const std::uint8_t status = Port(k, b).PortIn(static_cast<std::uint16_t>(k.Einst.Portbasis + Register_Status));
  const size_t stufe = (status & kSchalterbit[Schalter_NOT_AUS]) != 0 ? 0 : 1;
  return k.Einst.Schalterpegel[stufe][Schalter_NOT_AUS] == 1;
}

const char* achsname(int achse) {
  switch (achse) {
    case 1: return "X";
    case 2: return "Y";
    case 4: return "W";
    default: return "Z";
  }
}

Ergebnis referenzieren(Kern& k, Bewegung& b, int achse) {
  const bool kette = k.Einst.Endschalterabfrage == -1;
  const std::string name = std::to_string(achse);
  if (achse < 1 || achse > 4) {
    k.Stopp.Abbruch = true;
    return Ergebnis::Gemeldet;
  }
  // With only the emergency-stop chain wired, the chain must be closed before an axis starts:
  // otherwise the approach would stop at once and take wherever the axis stands for its switch.
  if (kette && not_aus_gesetzt(k, b)) {
    k.Ob.Meldung(std::string("Die NOT-AUS-Kette ist offen: die Referenzfahrt der Achse ") + achsname(achse) +
                     " kann nicht beginnen.\rNOT AUS lösen bzw. die Maschine vom Endschalter fahren und die "
                     "Referenzfahrt neu starten.",
                 "Fehler", Symbol::Fehler, Knoepfe::OK);
    k.Stopp.Stoppen(Stoppgrund::Not_Aus);
    b.Referenzschalter = 0;
    return Ergebnis::Gemeldet;
  }
  Eilgang_Einstellen(k, b);
  const double abstand = k.Einst.Endschalterabstand;
  long schnell = 0, langsam = 0, zurueck = 0;
  if (achse == 1 || achse == 2) {
    const Achse a = achse == 1 ? X : Y;
    k.Pos.Richtung[a] = static_cast<int>(k.Einst.Endschalterrichtung[a]);
    schnell = std::labs(k.Pos.RefPosition[a]);
    langsam = Steps_Achse(k.Einst, a, 5 * abstand);
    zurueck = Steps_Achse(k.Einst, a, abstand);
  } else {
    k.Pos.Richtung[Z] = achse == 3 ? 1 : -1;
    schnell = std::labs(k.Pos.RefPosition[Z]);
    langsam = Steps_Z(k.Einst, 5 * abstand);
    zurueck = Steps_Z(k.Einst, abstand);
    if (achse == 4) Referenzgeschwindigkeit_Einstellen(k, b);
  }
  // 1. Toward the switch: back to the reference zero fast, then five safety distances slowly.
  Spiel_Ausgleichen(k, b);
  achse_fahren(k, b, achse, schnell);
  Referenzgeschwindigkeit_Einstellen(k, b);
  achse_fahren(k, b, achse, langsam);
  if (!k.Stopp.Abbruch) {
    k.Ob.Meldung("Referenz Schalter der Achse " + name + " wurde nicht angefahren ", "NC ZAM", Symbol::Keins,
                 Knoepfe::OK);
    k.Stopp.Abbruch = true;
    b.Referenzschalter = 0;
    return Ergebnis::Gemeldet;
  }
  // 2. Only the axis's own switch counts. With only the chain wired its opening is taken for
  // it; a STOP request stops the run.
  const Stoppgrund eigener = achse == 1 ? Stoppgrund::Endschalter_X
                             : achse == 2 ? Stoppgrund::Endschalter_Y
                                          : Stoppgrund::Endschalter_Z;
  const bool gefunden = kette ? k.Stopp.Grund == Stoppgrund::Not_Aus
                              : k.Stopp.Grund == eigener && b.Referenzschalter == achse;
  if (!gefunden) {
    if (!kette && b.Referenzschalter > 0 && k.Stopp.Grund != Stoppgrund::Not_Aus &&
        k.Stopp.Grund != Stoppgrund::Stopp) {
      k.Ob.Meldung(std::string("Die Referenzfahrt der Achse ") + achsname(achse) + " hielt am Schalter " +
                       achsname(b.Referenzschalter) + " statt an ihrem eigenen.",
                   "Fehler", Symbol::Fehler, Knoepfe::OK);
    }
    b.Referenzschalter = 0;
    return Ergebnis::Gestoppt;
  }
  // 3. Back off until the switch is released (the check in its opposite sense) ...
  if (achse == 1 || achse == 2) {
    const Achse a = achse == 1 ? X : Y;
    k.Pos.Richtung[a] = static_cast<int>(-k.Einst.Endschalterrichtung[a]);
  } else {
    k.Pos.Richtung[Z] = achse == 3 ? -1 : 1;
  }
  zustaende_loeschen(k, b);
  b.Referenzschalter = achse;
  Spiel_Ausgleichen(k, b);
  achse_fahren(k, b, achse, zurueck);
  if (k.Stopp.Abbruch && k.Stopp.Grund != Stoppgrund::Keiner) {
    b.Referenzschalter = 0;
    return Ergebnis::Gestoppt;
  }
  if (!k.Stopp.Abbruch) {
    k.Ob.Meldung("Referenz Schalter der Achse " + name + " wurde nicht frei gefahren", "NC ZAM", Symbol::Keins,
                 Knoepfe::OK);
    k.Stopp.Abbruch = true;
    b.Referenzschalter = 0;
    return Ergebnis::Gemeldet;
  }
  // ... and one safety distance further under the normal check.
  zustaende_loeschen(k, b);
  b.Referenzschalter = 0;
  achse_fahren(k, b, achse, zurueck);
  if (k.Stopp.Abbruch) {
    b.Referenzschalter = 0;
    return Ergebnis::Gestoppt;
  }
  zustaende_loeschen(k, b);
  b.Referenzschalter = 0;
  return Ergebnis::Fertig;
}

}  // namespace

bool Achse_Referenzieren(Kern& k, Bewegung& b, int achse) { return referenzieren(k, b, achse) == Ergebnis::Fertig; }

void Referenzfahrt(Kern& k, Bewegung& b) {
  b.Referenzschalter = 0;
  // Z, Y, X in turn; each axis gets its reference position as soon as it has reached and left
  // its switch, and an axis that did not keeps the one it had.
  for (const int achse : {3, 2, 1}) {
    if (k.Stopp.Abbruch || referenzieren(k, b, achse) != Ergebnis::Fertig) break;
    if (achse == 3) {
      k.Pos.RefPosition[Z] = 0;
      k.Pos.IstPosition[Z] = 0;
      k.Pos.Referenziert[Z] = true;
    } else {
      const Achse a = achse == 1 ? X : Y;
      const long p = k.Einst.Endschalterrichtung[a] == 1
                         ? Steps_Achse(k.Einst, a, static_cast<double>(k.Einst.Arbeitsbereich[a]) * 1000)
                         : 0;
      k.Pos.RefPosition[a] = p;
      k.Pos.IstPosition[a] = static_cast<double>(p);
      k.Pos.Referenziert[a] = true;
    }
    Positionen_Anzeigen(k, b);
  }
  if (k.Stopp.Abbruch) abbruch_melden(k, b, "Notaus oder Endschalter wurde gedrückt ");
  abschluss(k, b);
}

void Werkzeug_Nullen(Kern& k, Bewegung& b) {
  if (k.Einst.Werkzeugschalter_Fest != 0) {
    const auto& w = k.Einst.Werkzeugschalter;
    Eilgang_Einstellen(k, b);
    k.Pos.Richtung[Z] = 1;
    Spiel_Ausgleichen(k, b);
    Z_Fahren(k, b, std::labs(k.Pos.RefPosition[Z]));
    k.Pos.Richtung[X] = w[X] < k.Pos.RefPosition[X] ? -1 : 1;
    k.Pos.Richtung[Y] = w[Y] < k.Pos.RefPosition[Y] ? -1 : 1;
    Spiel_Ausgleichen(k, b);
    Strecke_Fahren(k, b, std::labs(k.Pos.RefPosition[X] - w[X]), std::labs(k.Pos.RefPosition[Y] - w[Y]), 0);
    k.Pos.Richtung[Z] = -1;
    Spiel_Ausgleichen(k, b);
    Z_Fahren(k, b, std::labs(w[Z]));
  }
  b.Referenzschalter = 0;
  if (!k.Stopp.Abbruch && Achse_Referenzieren(k, b, 4)) {
    k.Pos.IstPosition[Z] = static_cast<double>(Steps_Z(k.Einst, k.Einst.Endschalterabstand) - b.W_Hoehe);
    abschluss(k, b);
  }
  if (k.Stopp.Abbruch) abbruch_melden(k, b, "Notaus oder Endschalter gedrückt ");
  abschluss(k, b);
}

void Simulierte_Schalter_Einrichten(Kern& k, Bewegung& b) {
  auto* m = dynamic_cast<Simulierte_Maschine*>(&Port(k, b));
  if (m == nullptr || m->Endschalter[X] || m->Endschalter[Y] || m->Endschalter[Z] || m->Werkzeugschalter) return;
  const auto& e = k.Einst;
  auto ref = k.Pos.RefPosition;
  // A machine whose Z has never been referenced stands anywhere: the simulated one then stands
  // at least the tool-change height and the safety distance below its top, so that a run
  // started at once can retract to the safe height without meeting the Z switch.
  if (!k.Pos.Referenziert[Z])
    ref[Z] = std::min(ref[Z], -(Steps_Z(e, e.Werkzeugwechselhoehe * 1000.0) +
                                Steps_Z(e, static_cast<double>(e.Endschalterabstand)) + 1));
  // Machine position p is reference position p - m->Position + ref.
  auto maschine = [&](Achse a, long referenz) { return m->Position[a] - ref[a] + referenz; };
  // Each switch is set from one step beyond a safety distance past the reference end of its
  // axis: a reference run releases it one step back and leaves it by the safety distance,
  // which puts the axis exactly on the reference end, and a machine standing there (a fresh
  // start, a finished reference run) is not inside a switch.
  const auto weiter = [&](Achse a) { return Steps_Achse(e, a, static_cast<double>(e.Endschalterabstand)) + 1; };
  for (const Achse a : {X, Y}) {
    Achsschalter s;
    if (e.Endschalterrichtung[a] == 1)
      s.Oben = maschine(a, Steps_Achse(e, a, static_cast<double>(e.Arbeitsbereich[a]) * 1000) + weiter(a));
    else
      s.Unten = maschine(a, -weiter(a));
    m->Endschalter[a] = s;
  }
  Achsschalter z;
  z.Oben = maschine(Z, weiter(Z));
  m->Endschalter[Z] = z;
  Achsschalter w;
  w.Unten = maschine(Z, -Steps_Z(e, static_cast<double>(e.Arbeitsbereich[Z]) * 1000));
  m->Werkzeugschalter = w;
  m->Endschalter_in_Kette = e.Endschalterabfrage == -1;
}

}  // namespace nczam
