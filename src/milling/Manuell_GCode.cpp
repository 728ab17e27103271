// The manual window's commands with the online G-code output: jogs and typed distances as lines to the controller.
#include "milling/Manuell_GCode.h"

#include "core/Achsformeln.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Handbetrieb.h"
#include "gcode/GCode_Zeile.h"
#include "motion/Achsen.h"
#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

namespace {

double zahl(const std::string& text) { return Zahl_Lesen(text).value_or(0); }

}  // namespace

// Online means output form 7 sending to the controller rather than to a file.
bool GCode_Online(const Kern& k) { return k.Einst.Ausgabeform == 7 && k.Einst.GCode_in_Datei == 0; }

void GCode_Verfahren(Kern& k, Bewegung& b, GCode_Zustand& g, const Handbetrieb& h, double dx, double dy, double dz) {
  // The snapshot shows whether a position reply, arriving while the line is sent, has already
  // moved the counters.
  const std::array<long, 3> vorher = k.Pos.RefPosition;
  GCode_Jogzeile(k, g, dx, dy, dz, h.Jog_XY, h.Jog_Z);
  // A position answer of the controller has set the read-outs already.
  const std::array<double, 3> d{dx, dy, dz};
  for (const Achse a : {X, Y, Z}) {
    // Axes changed by a reply, or with zero distance, are left alone. The others advance by the
    // distance in steps, so dx = 1,5 mm adds 1500 µm worth of steps to both counters.
    if (k.Pos.RefPosition[a] != vorher[a] || d[a] == 0) continue;
    const long n = Steps_Achse(k.Einst, a, d[a] * 1000.0);
    k.Pos.RefPosition[a] += n;
    k.Pos.IstPosition[a] += static_cast<double>(n);
  }
  Positionen_Anzeigen(k, b);
}

void GCode_Jogtaste(Kern& k, Bewegung& b, GCode_Zustand& g, Handbetrieb& h, char taste) {
  struct Jog {
    char Taste;
    int X, Y, Z;
  };
  static constexpr Jog kJogs[] = {{'4', -1, 0, 0}, {'6', 1, 0, 0}, {'2', 0, -1, 0}, {'8', 0, 1, 0}, {'0', 0, 0, -1},
                                  {'5', 0, 0, 1},  {'1', -1, -1, 0}, {'3', 1, -1, 0}, {'7', -1, 1, 0}, {'9', 1, 1, 0}};
  // The stop key is handled by the common jog routine.
  if (taste == 's' || taste == 'S') {
    Jogtaste(k, b, h, taste);
    return;
  }
  // '+' and '-' set the step there and then fall through. Like any unknown key they match no jog
  // and reach the zero move below.
  if (taste == '+' || taste == '-') Jogtaste(k, b, h, taste);
  const double schritt = zahl(h.Schrittweite);
  for (const Jog& j : kJogs) {
    if (j.Taste != taste) continue;
    // The step in mm is sent directly, signed by the key's direction.
    GCode_Verfahren(k, b, g, h, j.X * schritt, j.Y * schritt, j.Z * schritt);
    return;
  }
  GCode_Verfahren(k, b, g, h, 0, 0, 0);
}

void GCode_Strecke_Verfahren(Kern& k, Bewegung& b, GCode_Zustand& g, Handbetrieb& h) {
  if (g.Port != nullptr && g.Port->Offen())
    GCode_Verfahren(k, b, g, h, zahl(h.Strecke[X]), zahl(h.Strecke[Y]), zahl(h.Strecke[Z]));
  else
    k.Ob.Meldung("Port ist nicht geöfnet", "Fehler", Symbol::Information, Knoepfe::OK);
  // The fields are cleared even when the port was closed and nothing moved.
  h.Strecke = {"0", "0", "0"};
}

void GCode_Spindel_Wasser_Schalten(Kern& k, Bewegung& b, GCode_Zustand& g, const Handbetrieb& h) {
  if (g.Port == nullptr || !g.Port->Offen()) {
    k.Ob.Meldung("Port ist nicht geöfnet", "Fehler", Symbol::Information, Knoepfe::OK);
    return;
  }
  const auto schalten = [&](bool& ein, bool soll, const char* an, const char* aus) {
    // A line is sent only on a change with no stop pending. The flag follows only if no stop arose
    // during sending.
    if (soll == ein || k.Stopp.Abbruch) return;
    GCode_Zeile(k, g, soll ? an : aus);
    if (!k.Stopp.Abbruch) ein = soll;
  };
  // The spindle is switched before the coolant.
  schalten(b.Spindel_Ein, h.Spindel, "M3", "M5");
  schalten(b.Wasser_Ein, h.Wasser, "M8", "M9");
}

}  // namespace nczam
