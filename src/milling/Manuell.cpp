// Manual jogging: step jogs by key, typed distances, zero points G54..G59, approaches, stop reset, spindle and coolant.
#include "milling/Manuell.h"

#include <cmath>
#include <cstdlib>

#include "core/Achsformeln.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "motion/Achsen.h"
#include "motion/Ausgabe.h"
#include "motion/Endschalter_verwaltung.h"
#include "motion/Fahren.h"
#include "motion/Geschwindigkeiten.h"
#include "settings/Positionsdatei.h"

namespace nczam {

namespace {

double zahl(const std::string& text) { return Zahl_Lesen(text).value_or(0); }

// The read-out of an axis as shown (three decimals), in mm.
double anzeige_mm(const Kern& k, Achse a) {
  // The value is taken from the formatted read-out text, so G54_Anfahren moves by exactly the
  // three decimals the operator sees, not by the unrounded step position.
  return Zahl_Lesen(Positionsformat(mm_Achse(k.Einst, a, k.Pos.IstPosition[a]))).value_or(0);
}

}  // namespace

void Jog_Einstellen(Kern& k, Bewegung& b, const Handbetrieb& h) {
  b.Vorschub_XY = h.Jog_XY;
  b.Vorschub_Z = h.Jog_Z;
  Vorschub_Einstellen(k, b);
}

void Jogtaste(Kern& k, Bewegung& b, Handbetrieb& h, char taste) {
  // Directions of X and Y (or Z for "0" and "5") by key.
  struct Jog {
    char Taste;
    int X, Y, Z;
  };
  // Keys follow the keypad layout: 4/6 give -X/+X, 2/8 give -Y/+Y, 0/5 give Z down/up, and the
  // corner keys give the diagonals.
  static constexpr Jog kJogs[] = {{'4', -1, 0, 0}, {'6', 1, 0, 0}, {'2', 0, -1, 0}, {'8', 0, 1, 0}, {'0', 0, 0, -1},
                                  {'5', 0, 0, 1},  {'1', -1, -1, 0}, {'3', 1, -1, 0}, {'7', -1, 1, 0}, {'9', 1, 1, 0}};
  // '+' and '-' only set the step text and move nothing.
  if (taste == '+') {
    h.Schrittweite = "1,00";
    return;
  }
  if (taste == '-') {
    h.Schrittweite = "0,01";
    return;
  }
  if (taste == 's' || taste == 'S') {
    // This only requests the stop; the lamp update shows the request.
    k.Stopp.Stopp_Anforderung = true;
    Lampen_Aktualisieren(k, b);
    return;
  }
  for (const Jog& j : kJogs) {
    if (j.Taste != taste) continue;
    const double um = zahl(h.Schrittweite) * 1000.0;
    const bool diagonal = j.X != 0 && j.Y != 0;
    // Diagonal jogs force ramp index 1. Straight jogs keep whatever Rampenindex was set before.
    if (diagonal) b.Rampenindex = 1;
    Jog_Einstellen(k, b, h);
    std::array<long, 3> n{};
    const std::array<int, 3> r{j.X, j.Y, j.Z};
    for (const Achse a : {X, Y, Z}) {
      if (r[a] == 0) continue;
      // Each moving axis gets at least one step, so a step width shorter than one motor step still
      // moves.
      n[a] = std::max(1L, Steps_Achse(k.Einst, a, um));
      // Step counts are passed as magnitudes, so the sign must be in Richtung before
      // Spiel_Ausgleichen and Strecke_Fahren run.
      k.Pos.Richtung[a] = r[a];
    }
    Spiel_Ausgleichen(k, b);
    Strecke_Fahren(k, b, n[X], n[Y], n[Z]);
    return;
  }
}

void Strecke_Verfahren(Kern& k, Bewegung& b, Handbetrieb& h) {
  b.Spindel_Ein = h.Spindel;
  b.Wasser_Ein = h.Wasser;
  Jog_Einstellen(k, b, h);
  std::array<long, 3> n{};
  for (const Achse a : {X, Y, Z}) {
    const double um = zahl(h.Strecke[a]) * 1000.0;
    // A zero distance leaves that axis' previous direction, and its count of 0 keeps it still. For
    // example, "-2,5" gives -2500 µm, direction -1, and 2500 µm converted to steps.
    if (um != 0) k.Pos.Richtung[a] = um > 0 ? 1 : -1;
    n[a] = Steps_Achse(k.Einst, a, std::fabs(um));
  }
  // Typed moves always use ramp index 1.
  b.Rampenindex = 1;
  Taskleiste_Verbergen(b);
  Spiel_Ausgleichen(k, b);
  Strecke_Fahren(k, b, n[X], n[Y], n[Z]);
  Taskleiste_Zeigen(k);
  h.Strecke = {"0", "0", "0"};
}

void Nullpunkt_Setzen(Kern& k, Bewegung& b, Achse a) {
  // The zero is recorded as the present reference position in mm, and the axis counter restarts at
  // 0.
  k.Pos.Nullpunkt_mm[a] = mm_Achse(k.Einst, a, static_cast<double>(k.Pos.RefPosition[a]));
  k.Pos.IstPosition[a] = 0;
  Positionen_Anzeigen(k, b);
}

void Nullpunkt_Setzen_Alle(Kern& k, Bewegung& b) {
  for (const Achse a : {X, Y, Z}) {
    k.Pos.Nullpunkt_mm[a] = mm_Achse(k.Einst, a, static_cast<double>(k.Pos.RefPosition[a]));
    k.Pos.IstPosition[a] = 0;
  }
  // With an empty table the zero is still set in memory but cannot be written to the start row.
  if (k.Tabelle.Leer()) {
    k.Ob.Meldung("Daten können nicht hinterlegt\rwerden Datei nicht geöfnet", "NC ZAM", Symbol::Information,
                 Knoepfe::OK);
  } else {
    // Start row 1 receives each zero in µm, floored.
    const int spalten[] = {XPos, YPos, ZPos};
    for (const Achse a : {X, Y, Z})
      k.Tabelle.Zelle_Setzen_Zahl(1, spalten[a], std::floor(k.Pos.Nullpunkt_mm[a] * 1000.0));
  }
  Positionen_Anzeigen(k, b);
}

void Nullpunkt_Waehlen(Kern& k, Bewegung& b, int n) {
  // Only 55..59 read the stored G5n rows, as index 0..4 in µm. Any other n, including 54, reads
  // start row 1 of the table.
  if (n >= 55 && n <= 59) {
    for (const Achse a : {X, Y, Z})
      k.Pos.Nullpunkt_mm[a] = k.Pos.G5n_Nullpunkt[static_cast<size_t>(n - 55)][a] / 1000.0;
  } else if (k.Tabelle.Leer()) {
    k.Ob.Meldung("Keine Daten zum Einlesen vorhanden", "NC ZAM", Symbol::Information, Knoepfe::OK);
    // With no table, the zero falls back to the reference zero.
    k.Pos.Nullpunkt_mm = {0, 0, 0};
  } else {
    const int spalten[] = {XPos, YPos, ZPos};
    for (const Achse a : {X, Y, Z})
      k.Pos.Nullpunkt_mm[a] = k.Tabelle.Zahl_Lesen(1, spalten[a]).value_or(0) / 1000.0;
  }
  for (const Achse a : {X, Y, Z}) {
    // Each counter is recomputed from the reference position minus the chosen zero. A reference of
    // 120 mm with a zero of 20 mm gives 100 mm in steps.
    const double r = Runden_Gerade(mm_Achse(k.Einst, a, static_cast<double>(k.Pos.RefPosition[a])));
    k.Pos.IstPosition[a] = static_cast<double>(Steps_Achse(k.Einst, a, (r - k.Pos.Nullpunkt_mm[a]) * 1000.0));
  }
  Positionen_Anzeigen(k, b);
}

void G54_Anfahren(Kern& k, Bewegung& b, Handbetrieb& h) {
  Jog_Einstellen(k, b, h);
  std::array<long, 3> n{};
  for (const Achse a : {X, Y, Z}) {
    const double mm = anzeige_mm(k, a);
    // The move is by the read-out's magnitude in the opposite direction: at +12,5 mm the axis goes
    // 12,5 mm in direction -1.
    n[a] = Steps_Achse(k.Einst, a, std::fabs(mm * 1000.0));
    k.Pos.Richtung[a] = mm > 0 ? -1 : 1;
  }
  Spiel_Ausgleichen(k, b);
  // When Z goes down, X and Y move first; when Z goes up or stays, Z moves first. The tool
  // therefore descends only over its target and rises before travelling.
  if (k.Pos.Richtung[Z] == -1) {
    Strecke_Fahren(k, b, n[X], n[Y], 0);
    Z_Fahren(k, b, n[Z]);
  } else {
    Z_Fahren(k, b, n[Z]);
    Strecke_Fahren(k, b, n[X], n[Y], 0);
  }
  h.Strecke = {"0", "0", "0"};
}

void G53_Anfahren(Kern& k, Bewegung& b, const Handbetrieb& h) {
  Jog_Einstellen(k, b, h);
  // Each axis moves back by its full reference position, ending at reference 0, with Z always
  // first.
  for (const Achse a : {X, Y, Z}) k.Pos.Richtung[a] = k.Pos.RefPosition[a] > 0 ? -1 : 1;
  Spiel_Ausgleichen(k, b);
  Z_Fahren(k, b, std::labs(k.Pos.RefPosition[Z]));
  Strecke_Fahren(k, b, std::labs(k.Pos.RefPosition[X]), std::labs(k.Pos.RefPosition[Y]), 0);
}

void NotAus_Zuruecksetzen(Kern& k, Bewegung& b) {
  b.Schalterzustand = {0, 0, 0, 0};
  k.Stopp.Zuruecksetzen();
  Lampen_Aktualisieren(k, b);
}

void Spindel_Wasser_Schalten(Kern& k, Bewegung& b, const Handbetrieb& h) {
  const int form = k.Einst.Ausgabeform;
  // Only output form 0 writes the spindle and coolant bits, at port base plus Register_Steuer.
  if (form == 0) {
    b.Spindel_Ein = h.Spindel;
    b.Wasser_Ein = h.Wasser;
    b.Letztes_Steuerbyte = Steuerbyte(k, b);
    Port(k, b).PortOut(static_cast<std::uint16_t>(k.Einst.Portbasis + Register_Steuer), b.Letztes_Steuerbyte);
    return;
  }
  // Nothing to write: off is off already, on cannot be done from here.
  const bool ein = (h.Spindel && !b.Spindel_Ein) || (h.Wasser && !b.Wasser_Ein);
  // For every other form both flags end off. The message appears only when a box asks to switch on
  // a flag that was off.
  b.Spindel_Ein = false;
  b.Wasser_Ein = false;
  if (!ein) return;
  std::string text;
  if (form == 4)
    text = "Der NC Pilot schaltet Spindel und Wasser selbst über seine Zusatzsignale;\rvom Handfenster aus lassen "
           "sie sich nicht schalten.";
  else if (form == 7)
    text = "Die G-Code-Ausgabe schreibt in eine Datei: Spindel und Wasser schaltet das G-Code-Programm (M3/M5, M8/M9).";
  else
    text = "Diese Schnittstelle hat keine Ausgänge für Spindel und Wasser.\rBitte an der Maschine schalten.";
  k.Ob.Meldung(text, "Spindel / Wasser", Symbol::Information, Knoepfe::OK);
}

std::string Ein_Schritt_Text(const Kern& k) { return Zahl_als_Text(mm_X(k.Einst, 1)); }

std::string Schrittweite_Verlassen(const Kern& k, Handbetrieb& h, const std::string& text) {
  const double schritt = mm_X(k.Einst, 1);
  // An unreadable text reads as 0 and is also replaced. If one X step is 0,0025 mm, "0,001"
  // becomes that step.
  h.Schrittweite = text.empty() || zahl(text) < schritt ? Zahl_als_Text(schritt) : text;
  return h.Schrittweite;
}

std::string Jog_Z_Verlassen(Kern& k, Handbetrieb& h, const std::string& xy, const std::string& z) {
  // Only Z has a default; an empty XY feed becomes 0.
  const std::string t = z.empty() ? "150" : z;
  h.Jog_XY = zahl(xy);
  h.Jog_Z = zahl(t);
  // The settings keep rounded feeds, while the window keeps the typed ones.
  k.Einst.Manuell_XY = Runden_Gerade(h.Jog_XY);
  k.Einst.Manuell_Z = Runden_Gerade(h.Jog_Z);
  return t;
}

std::string Verrechnungswert_Verlassen(const Kern& k, Bewegung& b, const std::string& text) {
  const std::string t = text.empty() ? "0" : text;
  // Typed in mm, the value is kept in Z steps.
  b.W_Hoehe = Steps_Z(k.Einst, zahl(t) * 1000.0);
  return t;
}

std::string Verrechnungswert_Text(const Kern& k, const Bewegung& b) {
  return Zahl_als_Text(mm_Z(k.Einst, static_cast<double>(b.W_Hoehe)));
}

std::string Frequenz_Text(const Kern& k, Achse a, double vorschub) {
  const double steigung = k.Einst.Spindelsteigung[a];
  const double n = static_cast<double>(k.Einst.Schritte_pro_Umdrehung[a]);
  // Frequency is feed per second divided by mm per step: 600 mm/min with 5 mm pitch and 200 steps
  // gives 10 / 0,025 = 400 Hz. A zero pitch or step count gives 0.
  double v = steigung > 0 && n > 0 ? (vorschub / 60.0) / (steigung / n) : 0;
  // The result is cut, not rounded, to two decimals.
  v = std::floor(v * 100.0) / 100.0;
  return Zahl_als_Text(v) + " Hz";
}

void Manuell_Oeffnen(Kern& k, Bewegung& b, Handbetrieb& h) {
  h.Jog_XY = k.Einst.Manuell_XY;
  h.Jog_Z = k.Einst.Manuell_Z;
  // Opening marks the output active and turns braking on for the jogs.
  k.Pos.Ausgabe_Aktiv = true;
  b.Bremsen = true;
  Positionen_Anzeigen(k, b);
}

void Manuell_Ende(Kern& k, Bewegung& b, Handbetrieb& h) {
  // A failed position write is reported, but closing goes on.
  if (!Positionen_Schreiben(k)) Fehlermeldung_Zeigen(k);
  // Outside a tool change only the 500 ms lamp timer restarts.
  if (!h.Werkzeugwechsel) {
    b.Anzeige->Lampentimer_Starten(500);
    return;
  }
  k.Pos.Ausgabe_Aktiv = false;
  // After a tool change the present Z becomes 0, so the new tool's tip is the Z zero, and output
  // is marked inactive.
  k.Pos.IstPosition[Z] = 0;
  k.Anzeige.Feld_Setzen(Feld::Z_Pos, Positionsformat(0));
}

}  // namespace nczam
