// The reference run against the axis switches, one axis's reference approach, and the tool-length zeroing.
#include "motion/Referenzfahrt.h"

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

void zustaende_loeschen(Kern& k, Bewegung& b) {
  b.Schalterzustand = {0, 0, 0, 0};
  k.Stopp.Abbruch = false;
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

}  // namespace

bool Achse_Referenzieren(Kern& k, Bewegung& b, int achse) {
  Eilgang_Einstellen(k, b);
  const double abstand = k.Einst.Endschalterabstand;
  long schnell = 0, langsam = 0;
  switch (achse) {
    case 1:
    case 2: {
      const Achse a = achse == 1 ? X : Y;
      k.Pos.Richtung[a] = static_cast<int>(k.Einst.Endschalterrichtung[a]);
      schnell = std::labs(k.Pos.RefPosition[a]);
      langsam = a == X ? Steps_X(k.Einst, 5 * abstand) : Steps_Y(k.Einst, 5 * abstand);
      break;
    }
    case 3:
    case 4:
      k.Pos.Richtung[Z] = achse == 3 ? 1 : -1;
      schnell = std::labs(k.Pos.RefPosition[Z]);
      langsam = Steps_Z(k.Einst, 5 * abstand);
      if (achse == 4) Referenzgeschwindigkeit_Einstellen(k, b);
      break;
    default:
      k.Stopp.Abbruch = true;
      return false;
  }
  Spiel_Ausgleichen(k, b);
  achse_fahren(k, b, achse, schnell);
  Referenzgeschwindigkeit_Einstellen(k, b);
  achse_fahren(k, b, achse, langsam);
  const std::string name = std::to_string(achse);
  if (!k.Stopp.Abbruch) {
    k.Ob.Meldung("Referenz Schalter der Achse " + name + " wurde nicht angefahren ", "NC ZAM", Symbol::Keins,
                 Knoepfe::OK);
    k.Stopp.Abbruch = true;
    b.Referenzschalter = 0;
    return false;
  }
  // Which way and how far to back off.
  const int schalter = b.Referenzschalter & achse;
  long zurueck = 0;
  int rueckachse = achse;
  switch (schalter) {
    case 1:
      k.Pos.Richtung[X] = static_cast<int>(-k.Einst.Endschalterrichtung[X]);
      zurueck = Steps_X(k.Einst, abstand);
      rueckachse = 1;
      break;
    case 2:
      k.Pos.Richtung[Y] = static_cast<int>(-k.Einst.Endschalterrichtung[Y]);
      zurueck = Steps_Y(k.Einst, abstand);
      rueckachse = 2;
      break;
    case 3:
    case 4:
      k.Pos.Richtung[Z] = schalter == 3 ? -1 : 1;
      zurueck = Steps_Z(k.Einst, abstand);
      rueckachse = schalter;
      break;
    default:
      // No switch number recorded (only the emergency-stop chain wired): the axis goes on
      // toward the switch by the search distance, and the normal check stops it at once.
      k.Stopp.Abbruch = true;
      b.Referenzschalter = 0;
      zurueck = langsam;
      break;
  }
  zustaende_loeschen(k, b);
  Spiel_Ausgleichen(k, b);
  achse_fahren(k, b, rueckachse, zurueck);
  if (!k.Stopp.Abbruch) {
    k.Ob.Meldung("Referenz Schalter der Achse " + name + " wurde nicht frei gefahren", "NC ZAM", Symbol::Keins,
                 Knoepfe::OK);
    k.Stopp.Abbruch = true;
    b.Referenzschalter = 0;
    return false;
  }
  // Released: one safety distance further under the normal check.
  zustaende_loeschen(k, b);
  b.Referenzschalter = 0;
  achse_fahren(k, b, rueckachse, zurueck);
  zustaende_loeschen(k, b);
  b.Referenzschalter = 0;
  return true;
}

void Referenzfahrt(Kern& k, Bewegung& b) {
  b.Referenzschalter = 0;
  bool fertig = false;
  if (!k.Stopp.Abbruch && Achse_Referenzieren(k, b, 3) && !k.Stopp.Abbruch && Achse_Referenzieren(k, b, 2) &&
      !k.Stopp.Abbruch && Achse_Referenzieren(k, b, 1))
    fertig = true;
  if (fertig) {
    k.Pos.RefPosition[Z] = 0;
    k.Pos.IstPosition[Z] = 0;
    const long x = k.Einst.Endschalterrichtung[X] == 1 ? Steps_X(k.Einst, static_cast<double>(k.Einst.Arbeitsbereich[X]) * 1000) : 0;
    const long y = k.Einst.Endschalterrichtung[Y] == 1 ? Steps_Y(k.Einst, static_cast<double>(k.Einst.Arbeitsbereich[Y]) * 1000) : 0;
    k.Pos.RefPosition[X] = x;
    k.Pos.IstPosition[X] = static_cast<double>(x);
    k.Pos.RefPosition[Y] = y;
    k.Pos.IstPosition[Y] = static_cast<double>(y);
    abschluss(k, b);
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
  const auto& ref = k.Pos.RefPosition;
  // Machine position p is reference position p - m->Position + ref.
  auto maschine = [&](Achse a, long referenz) { return m->Position[a] - ref[a] + referenz; };
  const std::array<long, 2> bereich = {Steps_X(e, static_cast<double>(e.Arbeitsbereich[X]) * 1000),
                                       Steps_Y(e, static_cast<double>(e.Arbeitsbereich[Y]) * 1000)};
  for (const Achse a : {X, Y}) {
    Achsschalter s;
    if (e.Endschalterrichtung[a] == 1)
      s.Oben = maschine(a, bereich[a]);
    else
      s.Unten = maschine(a, 0);
    m->Endschalter[a] = s;
  }
  Achsschalter z;
  z.Oben = maschine(Z, 0);
  m->Endschalter[Z] = z;
  Achsschalter w;
  w.Unten = maschine(Z, -Steps_Z(e, static_cast<double>(e.Arbeitsbereich[Z]) * 1000));
  m->Werkzeugschalter = w;
  m->Endschalter_in_Kette = e.Endschalterabfrage == -1;
}

}  // namespace nczam
