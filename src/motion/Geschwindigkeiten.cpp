// Step timing and speed profiles: waiting on the stopwatch, feeds to step frequencies, the ramp, priority.
#include "motion/Geschwindigkeiten.h"

#include <algorithm>
#include <cmath>

#include "core/Shell.h"
#include "core/Zahlentext.h"

namespace nczam {

// Waits until the stopwatch's measured time reaches frist, in ms from its start. It loops because
// the clock's wait may return early, recomputing the target count each round. Example: frist 2 ms,
// calibration 0, 1,000,000 counts/s gives ceil(2000) = 2000 counts after Startzaehler.
void Warten_Bis(Bewegung& b, double frist) {
  xTimer& t = b.Timer;
  while (b.Letzte_Zeit < frist) {
    // The count at which the deadline falls; at least one count on, so that the loop ends.
    const double zaehler =
        std::min(1e18, std::ceil((frist + t.Kalibrierung()) * static_cast<double>(t.Frequenz()) / 1000.0));
    std::uint64_t ziel = t.Startzaehler() + (zaehler > 0 ? static_cast<std::uint64_t>(zaehler) : 0);
    // The target is at least one count past the last stop, so each round advances the stopwatch.
    ziel = std::max(ziel, t.Stoppzaehler() + 1);
    t.Halt_Bei(t.Takt().Warten_Bis_Zaehler(ziel));
    b.Letzte_Zeit = t.RunTime();
  }
}

double Flanke_Gesetzt(Bewegung& b) {
  // Stops the stopwatch now and stores the time, which a following Warten_Bis compares against.
  b.Timer.Halt();
  b.Letzte_Zeit = b.Timer.RunTime();
  return b.Letzte_Zeit;
}

double Achsfrequenz(Kern& k, Achse a, double vorschub) {
  // A zero feed sets Abbruch and returns 0 after the message.
  if (vorschub == 0) {
    k.Ob.Meldung(a == Z ? "Z Vorschub fehlt" : "X Y Vorschub fehlt", "Fehler", Symbol::Information, Knoepfe::OK);
    k.Stopp.Abbruch = true;
    return 0;
  }
  const double steigung = k.Einst.Spindelsteigung[a];
  const double schritte = static_cast<double>(k.Einst.Schritte_pro_Umdrehung[a]);
  // Converts mm/min to steps/s: mm per second divided by mm per step. Example: 600 mm/min, pitch 5
  // mm, 200 steps gives 10 / 0.025 = 400 steps/s.
  double v = (vorschub / 60.0) / (steigung / schritte);
  // An axis without pitch or steps gives no finite frequency: it runs at the slowest rate.
  if (!std::isfinite(v)) v = 1;
  // Rounded down to hundredths, e.g. 400.127 to 400.12, and never below 1.
  v = std::floor(v * 100.0) / 100.0;
  if (v < 1) v = 1;
  return v;
}

void Startfrequenzen_Einstellen(Kern& k, Bewegung& b) {
  b.Startfrequenz[X] = Achsfrequenz(k, X, static_cast<double>(k.Einst.Grundgeschwindigkeit_XY));
  b.Startfrequenz[Y] = Achsfrequenz(k, Y, static_cast<double>(k.Einst.Grundgeschwindigkeit_XY));
  b.Startfrequenz[Z] = Achsfrequenz(k, Z, static_cast<double>(k.Einst.Grundgeschwindigkeit_Z));
}

void Startfrequenz_Begrenzen(Bewegung& b) {
  for (const Achse a : {X, Y, Z})
    if (b.Zielfrequenz[a] <= b.Startfrequenz[a]) b.Startfrequenz[a] = std::max(1.0, b.Zielfrequenz[a] - 1);
}

namespace {

void einstellen_ende(Kern& k, Bewegung& b) {
  Startfrequenzen_Einstellen(k, b);
  Startfrequenz_Begrenzen(b);
}

}  // namespace

void Eilgang_Einstellen(Kern& k, Bewegung& b) {
  b.Zielfrequenz[X] = Achsfrequenz(k, X, static_cast<double>(k.Einst.Eilgang_XY));
  b.Zielfrequenz[Y] = Achsfrequenz(k, Y, static_cast<double>(k.Einst.Eilgang_XY));
  b.Zielfrequenz[Z] = Achsfrequenz(k, Z, static_cast<double>(k.Einst.Eilgang_Z));
  // Rapid travel turns off path correction, so Bahnfaktor returns 1.
  b.Bahnkorrektur = false;
  einstellen_ende(k, b);
}

void Referenzgeschwindigkeit_Einstellen(Kern& k, Bewegung& b) {
  const double v = k.Einst.Referenzgeschwindigkeit;
  for (const Achse a : {X, Y, Z}) b.Zielfrequenz[a] = Achsfrequenz(k, a, v);
  b.Bahnkorrektur = true;
  einstellen_ende(k, b);
}

void Vorschub_Einstellen(Kern& k, Bewegung& b) {
  // Feed moves use whole steps per second.
  b.Zielfrequenz[X] = std::trunc(Achsfrequenz(k, X, b.Vorschub_XY));
  b.Zielfrequenz[Y] = std::trunc(Achsfrequenz(k, Y, b.Vorschub_XY));
  b.Zielfrequenz[Z] = std::trunc(Achsfrequenz(k, Z, b.Vorschub_Z));
  b.Bahnkorrektur = true;
  einstellen_ende(k, b);
}

namespace {

// sin(atan(g/k)) is g over the hypotenuse, floored to thousandths. Example: legs 4 and 3 give 0.8.
double sinus_anteil(double gross, double klein) { return std::floor(std::sin(std::atan(gross / klein)) * 1000.0) / 1000.0; }

}  // namespace

// Multiplies the factor of the X/Y plane by the factor between the plane length and Z. Example: dx
// 300, dy 400, dz 0 gives f = 0.8, and with klein 0 it returns 0.8. Schrittzeit then lengthens the
// master's steps so that the path keeps the feed.
double Bahnfaktor(const Bewegung& b, long dx, long dy, long dz) {
  if (!b.Bahnkorrektur) return 1;
  const double x = static_cast<double>(dx), y = static_cast<double>(dy), z = static_cast<double>(dz);
  const double a = std::floor(std::sqrt(x * x + y * y));
  double f = 1;
  if (dx != 0 && dy != 0) f = sinus_anteil(std::max(x, y), std::min(x, y));
  const double gross = std::max(a, z), klein = std::min(a, z);
  if (gross == 0 || klein == 0) return f;
  return sinus_anteil(gross, klein) * f;
}

void Bremsbeginn_Berechnen(const Kern& k, Bewegung& b) {
  const long n = b.Masterschritte;
  const long l = k.Einst.Rampenlaenge;
  // Braking starts halfway, moved earlier by the current ramp index, but at least n − L and at
  // least 1. Example: n 100, index 0, L 30 gives 50, raised to 70.
  long beginn = n - b.Rampenindex - static_cast<long>(Runden_Gerade(static_cast<double>(n) / 2.0));
  if (beginn < n - l) beginn = n - l;
  if (beginn < 1) beginn = 1;
  b.Bremsbeginn = beginn;
}

namespace {

// Table entry i, with 1 past the end of a table shorter than its length.
double tabellenwert(const Einstellungen& e, int i) {
  // A negative index gives 0, the start frequency itself.
  if (i < 0) return 0;
  const auto idx = static_cast<size_t>(i);
  return idx < e.Rampentabelle.size() ? e.Rampentabelle[idx] : 1.0;
}

}  // namespace

void Rampenschritt(const Kern& k, Bewegung& b) {
  const int l = k.Einst.Rampenlaenge;
  const double start = b.Master_Startfrequenz, ziel = b.Master_Zielfrequenz;
  // 1. Ramp flag off, frequency 1; 2. index into 1 .. L.
  b.Rampe_Aktiv = false;
  b.Frequenz = 1;
  if (b.Rampenindex <= 0) b.Rampenindex = 1;
  if (b.Rampenindex > l) b.Rampenindex = l;
  // 3. At the end of the ramp: full speed.
  if (b.Rampenindex == l) {
    b.Rampenrichtung = 0;
    b.Frequenz = ziel;
  }
  // 4. Accelerate during the first L − 1 steps.
  if (b.Schrittzaehler < l) {
    b.Rampe_Aktiv = true;
    b.Rampenrichtung = 1;
    b.Frequenz = start + (ziel - start) * tabellenwert(k.Einst, b.Rampenindex);
  }
  // 5. Brake after Bremsbeginn (overrides 4).
  if (b.Bremsen && b.Schrittzaehler > b.Bremsbeginn) {
    b.Rampe_Aktiv = true;
    b.Rampenrichtung = -1;
    b.Frequenz = start + (ziel - start) * tabellenwert(k.Einst, b.Rampenindex);
  }
  // 6./7.
  b.Rampenindex += b.Rampenrichtung;
  // Keeps Schrittzeit from dividing by zero.
  if (b.Frequenz == 0) b.Frequenz = 0.001;
}

// The master step period in ms. Example: frequency 400, factor 0.8 gives 1000 / 320 = 3.125 ms.
double Schrittzeit(const Bewegung& b) { return 1000.0 / (b.Bahnfaktor * b.Frequenz); }

void Prioritaet_Setzen(Kern& k, Bewegung& b, bool an) {
  // Without a priority object (the simulated setup) the priority is never touched.
  if (!b.Prioritaet) return;
  if (!an) {
    if (b.Echtzeit_An) b.Prioritaet->Normal();
    b.Echtzeit_An = false;
    return;
  }
  if (b.Echtzeit_An) return;
  std::string grund;
  if (b.Prioritaet->Echtzeit(grund)) {
    b.Echtzeit_An = true;
    return;
  }
  // A failed attempt falls back to normal priority, and the warning appears only once per
  // Bewegung.
  b.Prioritaet->Normal();
  if (b.Prioritaet_Gewarnt) return;
  b.Prioritaet_Gewarnt = true;
  k.Ob.Meldung("Keine Echtzeit-Priorität: " + grund +
                   ".\rDie Maschine fährt mit normaler Priorität; die Schrittzeiten können schwanken.",
               "NC ZAM", Symbol::Warnung, Knoepfe::OK);
}

void Taskleiste_Verbergen(Bewegung& b) { b.Anzeige->Taskleiste_Verbergen(); }

}  // namespace nczam
