// The NC Pilot's move frames: moves as XY and Z frames with their ramp byte, setting the position,
// the reference run, one object milled pass by pass, and the end of a job.
#include "ncpilot/NCP_Rahmen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Achsformeln.h"
#include "core/Zahlentext.h"
#include "motion/Fahren.h"
#include "motion/Geschwindigkeiten.h"

namespace nczam {

namespace {

// Offset of the ramp byte in the send buffer. The sixth XY segment ends just before it, at offsets
// 48 and 52, and the simulation's frame description reads the ramps from this same byte.
constexpr std::size_t kRampenbyte = 56;

// Writes a value into the send buffer at byte offset ab through NCP_Zahl; every number of a frame
// goes through here.
void zahl(NCP_Zustand& n, std::size_t ab, double wert) { NCP_Zahl(&n.Sendepuffer[ab], wert); }

// The sign a step count carries in a frame: the move's direction times the axis's turning
// direction, so a reversed axis flips every value sent for it.
long vorzeichen(const Kern& k, Achse a) { return static_cast<long>(k.Pos.Richtung[a]) * k.Einst.Drehrichtung[a]; }

// A move by the signed step differences, through the move entry.
void fahren(Kern& k, Bewegung& b, long dx, long dy, long dz) {
  // Zero counts as positive. Strecke_Fahren gets only the magnitudes; the signs travel in
  // Pos.Richtung.
  k.Pos.Richtung[X] = dx < 0 ? -1 : 1;
  k.Pos.Richtung[Y] = dy < 0 ? -1 : 1;
  k.Pos.Richtung[Z] = dz < 0 ? -1 : 1;
  Strecke_Fahren(k, b, std::labs(dx), std::labs(dy), std::labs(dz));
}

// Shows the stop message only when stops were asked for; NCP_Jobende calls it between its end
// moves.
void stopp_meldung(Kern& k, bool stopps) {
  if (stopps) k.Ob.Meldung("STOP vor nächstem Schritt", "STOP", Symbol::Fehler, Knoepfe::OK);
}

}  // namespace

// Character i set to '1' sets bit i, and characters past the eighth are ignored. Example:
// "11000000" gives 3, the value the Z frame writes directly, and "11111110" gives 127. Without
// automatic ramps the string is overwritten first, so the marks NCP_Bewegung set for the frame do
// not count.
std::uint8_t NCP_Rampenbyte(NCP_Zustand& n) {
  if (!n.Rampen_Automatisch) n.Rampenfolge = "11111110";
  unsigned byte = 0;
  for (std::size_t i = 0; i < 8 && i < n.Rampenfolge.size(); ++i)
    if (n.Rampenfolge[i] == '1') byte |= 1u << i;
  return static_cast<std::uint8_t>(byte);
}

// The change is folded onto 0..180 degrees. Example: −350 gives 350, folded to 10, so with a brake
// angle of 15 there is no brake; 200 gives 160, so 1. A change of exactly the brake angle gives 0.
int NCP_Bremsmerker_aus_Winkel(long aenderung, double bremswinkel) {
  long a = std::labs(aenderung) % 360;
  if (a > 180) a = 360 - a;
  return static_cast<double>(a) > bremswinkel ? 1 : 0;
}

void NCP_Bewegung(Kern& k, Bewegung& b, NCP_Zustand& n, long dx, long dy, long dz) {
  if (NCP_Angehalten(k)) return;
  auto& p = n.Sendepuffer;
  const double geschwindigkeit = b.Master_Zielfrequenz;
  // Any Z steps make a Z frame, since dz arrives without sign. Gathered XY segments leave first so
  // the moves keep their order, and an Abbruch raised by that send drops the Z move.
  if (dz > 0) {
    if (n.Segmentzahl > 0) NCP_Senden(k, b, n);
    if (k.Stopp.Abbruch) return;
    n.Segmentzahl = 1;
    p[0] = 2;
    p[1] = 18;
    p[6] = 1;
    p[7] = 1;
    p[kRampenbyte] = 3;
    n.Rampenfolge = "11000000";
    zahl(n, 2, geschwindigkeit);
    zahl(n, 8, static_cast<double>(dz * vorzeichen(k, Z)));
    zahl(n, 12, 0);
    NCP_Senden(k, b, n);
    n.Rampen_Neustart = true;
    return;
  }
  const int s = n.Segmentzahl + 1;
  n.Segmentzahl = s;
  const auto j = static_cast<std::size_t>(s);
  p[0] = 2;
  p[1] = 17;
  p[6] = static_cast<std::uint8_t>(s);
  p[7] = 1;
  zahl(n, 2, geschwindigkeit);
  zahl(n, 8 * j, static_cast<double>(dx * vorzeichen(k, X)));
  zahl(n, 8 * j + 4, static_cast<double>(dy * vorzeichen(k, Y)));
  // After a Z frame or a braked segment, this segment's own character s − 1 is marked, so it
  // starts with a ramp. Example: s = 1 after a Z frame marks character 0, bit 0.
  if (n.Rampen_Neustart) {
    n.Rampenfolge[j - 1] = '1';
    n.Rampen_Neustart = false;
  }
  // A brake marker also marks character s and asks the next segment to ramp.
  if (n.Bremsmerker == 1) {
    n.Rampen_Neustart = true;
    n.Rampenfolge[j] = '1';
  }
  p[kRampenbyte] = NCP_Rampenbyte(n);
  // Six segments fill offsets 8 to 55. The full frame is sent, and the ramp string and count start
  // afresh for the next one.
  if (s >= 6) {
    NCP_Senden(k, b, n);
    p[kRampenbyte] = 0;
    n.Rampenfolge = "00000000";
    n.Segmentzahl = 0;
  }
}

// Nothing to do without gathered segments; after sending, the ramp string is cleared as after a
// full frame.
void NCP_Offene_Segmente_Senden(Kern& k, Bewegung& b, NCP_Zustand& n) {
  if (n.Segmentzahl <= 0) return;
  NCP_Senden(k, b, n);
  n.Rampenfolge = "00000000";
}

// The hook keeps references to k, b and n, which must live as long as b can call it.
void NCP_Fahrhaken_Einrichten(Kern& k, Bewegung& b, NCP_Zustand& n) {
  b.NC_Pilot_Fahren = [&k, &b, &n](long dx, long dy, long dz) { NCP_Bewegung(k, b, n, dx, dy, dz); };
}

// The buffer is cleared first so no segment bytes of an earlier frame remain. The counters go at
// offsets 8, 12, 16 and 20, where the simulation reads them for kPosition.
void NCP_Position_Setzen(Kern& k, Bewegung& b, NCP_Zustand& n, double x, double y, double z, double c) {
  NCP_Sendepuffer_Leeren(n);
  auto& p = n.Sendepuffer;
  p[0] = 2;
  p[1] = 65;
  p[7] = 1;
  zahl(n, 8, x);
  zahl(n, 12, y);
  zahl(n, 16, z);
  zahl(n, 20, c);
  NCP_Senden(k, b, n);
  NCP_Weckfolge(n);
}

// Polls until the controller reports at least 90 free frames; NCP_Stille_Pruefen ends the wait,
// and the run, when replies stay out. After the reference frame the position counters are zeroed.
void NCP_Referenzfahrt(Kern& k, Bewegung& b, NCP_Zustand& n) {
  if (k.Stopp.Abbruch) return;
  const auto beginn = NCP_Jetzt(n);
  while (n.Freie_Rahmen < 90) {
    if (NCP_Stille_Pruefen(k, n, beginn)) return;
    NCP_Weckfolge(n);
    NCP_Warten(k, n, n.Zeiten.Kurz);
    NCP_Empfangen(k, b, n);
  }
  NCP_Sendepuffer_Leeren(n);
  auto& p = n.Sendepuffer;
  p[0] = 2;
  p[1] = 49;
  p[2] = 4;
  p[3] = 2;
  p[4] = 1;
  p[5] = 0;
  p[6] = 3;
  NCP_Senden(k, b, n);
  NCP_Position_Setzen(k, b, n, 0, 0, 0, 0);
}

// Example with an infeed of 100 steps and a depth of 250 in the first row: the passes reach 100,
// 200 and then 250, where letzter ends the loop and 3 is returned. Resumed with Erster_Durchgang
// 3, erreicht starts at 200 and the single pass goes straight to 250.
long NCP_Objekt_Fraesen(Kern& k, Bewegung& b, NCP_Zustand& n, const NCP_Objektdaten& daten,
                        std::array<double, 2>& letzte_xy, long erste, long letzte) {
  const Punkttabelle& t = k.Tabelle;
  k.Pos.Ausgabe_Aktiv = true;
  // So the first pass's rapid to the start carries a brake marker; later passes keep the value of
  // their last contour row.
  n.Bremsmerker = 1;
  const long zustellung = Steps_Z(k.Einst, daten.Zustellung);
  // A zero infeed, or one that rounds to no Z steps, could never reach the depth. The object's
  // number from column NR goes into the message.
  if (daten.Zustellung == 0 || zustellung <= 0) {
    const long nummer = static_cast<long>(t.Zahlwert(erste, NR));
    k.Ob.Meldung("Es wurde keine\rWerkzeugzustellung angegeben\rfür dieses " + std::to_string(nummer) + " Objekt",
                 "Daten Fehlen", Symbol::Information, Knoepfe::OK);
    k.Stopp.Abbruch = true;
    return 0;
  }
  const long h = Steps_Z(k.Einst, k.Einst.Werkzeugwechselhoehe * 1000.0);
  const auto schritt = [&](long r, int spalte) { return static_cast<long>(t.Zahlwert(r, spalte)); };
  const long tiefe = schritt(erste, ZStepDaten);
  // A resumed object begins with its interrupted pass, one infeed below the pass before.
  long erreicht = zustellung * (std::max(1L, daten.Erster_Durchgang) - 1);
  long z_start = daten.Start_Z;
  long durchgaenge = 0;
  b.Vorschub_XY = daten.Vorschub_XY;
  b.Vorschub_Z = daten.Vorschub_Z;
  while (!k.Stopp.Abbruch) {
    ++durchgaenge;
    Eilgang_Einstellen(k, b);
    // Every pass begins at the material zero, a resumed one where the resume left Z.
    if (z_start == 0 || z_start != h) fahren(k, b, 0, 0, h - z_start);
    z_start = 0;
    // Rapid to the start of the object, then down to the surface.
    long x = std::lround(letzte_xy[0]);
    long y = std::lround(letzte_xy[1]);
    fahren(k, b, schritt(erste, XStepDaten) - x, schritt(erste, YStepDaten) - y, 0);
    fahren(k, b, 0, 0, -h);
    // ziel is this pass's depth. When erreicht already covers tiefe (a resumed last pass, or tiefe
    // ≤ 0), the pass goes to tiefe and is the last.
    long ziel = tiefe;
    bool letzter = true;
    if (tiefe > erreicht) {
      erreicht += zustellung;
      ziel = erreicht;
      letzter = false;
    }
    if (erreicht >= tiefe) {
      ziel = tiefe;
      letzter = true;
    }
    Vorschub_Einstellen(k, b);
    fahren(k, b, 0, 0, -ziel);
    x = schritt(erste, XStepDaten);
    y = schritt(erste, YStepDaten);
    long alter_winkel = 0;
    // Each row is a segment from the row before. Its brake marker compares the row's rounded angle
    // with the previous row's, the first row with 0.
    for (long r = erste + 1; r <= letzte; ++r) {
      const auto winkel = static_cast<long>(Runden_Gerade(t.Zahl_Lesen(r, Winkel).value_or(0)));
      n.Bremsmerker = NCP_Bremsmerker_aus_Winkel(winkel - alter_winkel, daten.Bremswinkel);
      const long zx = schritt(r, XStepDaten);
      const long zy = schritt(r, YStepDaten);
      fahren(k, b, zx - x, zy - y, 0);
      x = zx;
      y = zy;
      alter_winkel = winkel;
    }
    // Kept for the next pass and the next object, whose rapid starts from here.
    letzte_xy = {static_cast<double>(x), static_cast<double>(y)};
    Eilgang_Einstellen(k, b);
    // Up by the pass depth, back to the surface; as a Z frame this first sends the gathered
    // contour segments.
    fahren(k, b, 0, 0, ziel);
    if (letzter) break;
  }
  return durchgaenge;
}

// Byte 20 of the last reply is the controller's count of held frames, which the simulation caps at
// 100. The wait runs until it is zero and handles window events between polls.
void NCP_Jobende(Kern& k, Bewegung& b, NCP_Zustand& n, const NCP_Jobende_Daten& daten) {
  if (k.Stopp.Abbruch) return;
  const auto knoepfe = [&](bool starten, bool weiter, bool ende) {
    if (daten.Knoepfe) daten.Knoepfe(starten, weiter, ende);
  };
  NCP_Warten(k, n, n.Zeiten.Lang);
  const auto beginn = NCP_Jetzt(n);
  while (n.Letzte_Antwort[20] != 0) {
    if (NCP_Stille_Pruefen(k, n, beginn)) return;
    k.Ob.Ereignisse_Abarbeiten();
    NCP_Weckfolge(n);
    NCP_Warten(k, n, n.Zeiten.Mittel);
    NCP_Empfangen(k, b, n);
  }
  // A zero move. With the tool-change window open nothing further moves.
  fahren(k, b, 0, 0, 0);
  if (daten.Werkzeugwechsel_Offen) return;
  Eilgang_Einstellen(k, b);
  knoepfe(false, false, false);
  // The return to the material zero reverses the step columns of the table's last row, then lowers
  // by h.
  const long h = Steps_Z(k.Einst, k.Einst.Werkzeugwechselhoehe * 1000.0);
  stopp_meldung(k, daten.Stopps_Einlegen);
  if (daten.Werkzeugwechselhoehe_Anfahren) fahren(k, b, 0, 0, h);
  stopp_meldung(k, daten.Stopps_Einlegen);
  if (daten.Materialnullpunkt_Anfahren) {
    const Punkttabelle& t = k.Tabelle;
    const long r = t.Zeilenanzahl() - 1;
    fahren(k, b, -static_cast<long>(t.Zahlwert(r, XStepDaten)), -static_cast<long>(t.Zahlwert(r, YStepDaten)), 0);
    stopp_meldung(k, daten.Stopps_Einlegen);
    fahren(k, b, 0, 0, -h);
  }
  // Starten and Ende are enabled again; Weiter stays off.
  knoepfe(true, false, true);
}

}  // namespace nczam
