// The move entry: master axis, step distribution, direction byte, speeds, backlash, dry run, stops.
#include "motion/Fahren.h"

#include "core/Shell.h"
#include "motion/Achsen.h"
#include "motion/Ausgabe.h"
#include "motion/Schrittplan.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/Treibertabellen.h"

namespace nczam {

void Strecke_Fahren(Kern& k, Bewegung& b, long dx, long dy, long dz) {
  if (k.Stopp.Abbruch) {
    Taskleiste_Zeigen(k);
    return;
  }
  Strecke_Einrichten(k, b, dx, dy, dz);
  if (k.Einst.Ausgabeform != 4) Positionen_Anzeigen(k, b);
}

void Z_Fahren(Kern& k, Bewegung& b, long dz) { Strecke_Fahren(k, b, 0, 0, dz); }

void Strecke_Einrichten(Kern& k, Bewegung& b, long dx, long dy, long dz) {
  if (k.Stopp.Abbruch) return;
  // Callers pass counts ≥ 0; anything else counts as 0.
  const std::array<long, 3> d = {dx > 0 ? dx : 0, dy > 0 ? dy : 0, dz > 0 ? dz : 0};
  // 1. Direction byte.
  int byte = 0;
  for (const Achse a : {X, Y, Z})
    if (k.Pos.Richtung[a] * k.Einst.Drehrichtung[a] == 1) byte |= kRichtungsbit[a];
  if (k.Einst.U_gleich_X != 0 && k.Pos.Richtung[X] * k.Einst.Drehrichtung[X] == 1) byte |= kU_Richtungsbit;
  b.Richtungsbyte = static_cast<std::uint8_t>(byte);
  // 2. Path factor.
  b.Bahnfaktor = Bahnfaktor(b, d[X], d[Y], d[Z]);
  // 3. Master axis; ties go to X, then Y.
  Achse master = Z;
  if (d[X] >= d[Y] && d[X] >= d[Z])
    master = X;
  else if (d[Y] >= d[X] && d[Y] >= d[Z])
    master = Y;
  // 4. Master and the other axes: ratio and first threshold.
  const long n = d[master];
  b.Masterschritte = n;
  for (const Achse a : {X, Y, Z}) {
    if (a == master) {
      b.Verhaeltnis[a] = 1;
      b.Schwelle[a] = 1;
    } else if (d[a] != 0) {
      b.Verhaeltnis[a] = static_cast<double>(n) / static_cast<double>(d[a]);
      b.Schwelle[a] = b.Verhaeltnis[a] / 2;
    } else {
      b.Verhaeltnis[a] = 0;
      b.Schwelle[a] = 0;
    }
    if (b.Schwelle[a] > 0.4 && b.Schwelle[a] < 1) b.Schwelle[a] = 1;
    b.Beginnt_bei_1[a] = b.Schwelle[a] == 1;
    b.Achsschritte[a] = d[a];
    b.Gemachte_Schritte[a] = 0;
    b.Naechster_Schritt[a] = Naechster_Schritt_Berechnen(b, a);
  }
  // 5. Frequencies of the master axis.
  b.Master_Zielfrequenz = b.Zielfrequenz[master];
  b.Master_Startfrequenz = b.Startfrequenz[master];
  // 6.
  Schritte_Ausgeben(k, b, d[X], d[Y], d[Z]);
}

namespace {

// The output types whose moves this layer drives through the printer port itself.
bool portform(int form) { return form == 0 || form == 1 || form == 2 || form == 3 || form == 6; }

}  // namespace

void Schritte_Ausgeben(Kern& k, Bewegung& b, long dx, long dy, long dz) {
  if (k.Stopp.Abbruch) return;
  b.Schrittzaehler = 1;
  if (k.Pos.Ausgabe_Aktiv) {
    Prioritaet_Setzen(k, b, true);
    switch (k.Einst.Ausgabeform) {
      case 0: AUSGABE_Richtung_Takt(k, b); break;
      case 1: AUSGABE_D_H_B(k, b, true); break;
      case 2: AUSGABE_Optimum(k, b); break;
      case 3: AUSGABE_SMC_800_1500(k, b); break;
      case 4:
        if (b.NC_Pilot_Fahren) b.NC_Pilot_Fahren(dx, dy, dz);
        break;
      case 6: AUSGABE_D_H_B(k, b, false); break;
      case 7:  // G-code output: no port output
        if (b.GCode_Fahren) b.GCode_Fahren(dx, dy, dz);
        break;
      default: break;
    }
    // A move the stop flag ended: spindle and coolant off at once, the port at rest, and the
    // next move starts from the ramp's beginning, as from standstill.
    if (k.Stopp.Abbruch && portform(k.Einst.Ausgabeform)) {
      Ausgaenge_Aus(k, b);
      b.Rampenindex = 0;
    }
  }
  Prioritaet_Setzen(k, b, false);
}

void Spiel_Ausgleichen(Kern& k, Bewegung& b) {
  if (k.Einst.Ausgabeform == 4) return;
  // 1. Positions before the take-up.
  const auto ist = k.Pos.IstPosition;
  const auto ref = k.Pos.RefPosition;
  const bool schon_gestoppt = k.Stopp.Abbruch;
  // 2. Take-up of the axes that change direction.
  std::array<long, 3> spiel{};
  std::array<bool, 3> wechsel{};
  for (const Achse a : {X, Y, Z}) {
    if (k.Pos.Richtung[a] == k.Pos.LetzteRichtung[a]) continue;
    wechsel[a] = true;
    spiel[a] = k.Einst.SpielSteps[a] > 0 ? k.Einst.SpielSteps[a] : 0;
  }
  // 3. Driven from the ramp's beginning.
  if (spiel[X] != 0 || spiel[Y] != 0 || spiel[Z] != 0) {
    b.Rampenindex = 0;
    Strecke_Einrichten(k, b, spiel[X], spiel[Y], spiel[Z]);
    b.Rampenindex = 0;
  }
  // The new direction is recorded for an axis only when its motor has turned that way: a
  // take-up the stop flag prevented or ended before its first step leaves the slack where it
  // was. Where this layer does not drive the steps itself (dry run, G-code output) the move
  // counts as made unless it was stopped.
  const bool gezaehlt = k.Pos.Ausgabe_Aktiv && portform(k.Einst.Ausgabeform);
  for (const Achse a : {X, Y, Z}) {
    if (!wechsel[a] || schon_gestoppt) continue;
    const bool gedreht = spiel[a] == 0 || !gezaehlt ? !k.Stopp.Abbruch : b.Gemachte_Schritte[a] > 0;
    if (gedreht) k.Pos.LetzteRichtung[a] = k.Pos.Richtung[a];
    // The motors now stand beyond the counted position by the take-up steps they made.
    if (gezaehlt && spiel[a] != 0) k.Pos.Spielversatz[a] += b.Gemachte_Schritte[a] * k.Pos.Richtung[a];
  }
  // 4. Take-up steps are not counted.
  k.Pos.IstPosition = ist;
  k.Pos.RefPosition = ref;
  Positionen_Anzeigen(k, b);
}

}  // namespace nczam
