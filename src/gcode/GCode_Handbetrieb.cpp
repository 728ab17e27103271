// The lines the manual window sends with the online G-code output: jogs, zero points, reference run, reset.
#include "gcode/GCode_Handbetrieb.h"

#include <chrono>
#include <cmath>

#include "core/Achsformeln.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Zeile.h"
#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

namespace {

// Each text is sent through GCode_Zeile in the given order.
void zeilen(Kern& k, GCode_Zustand& g, std::initializer_list<const char*> liste) {
  for (const char* z : liste) GCode_Zeile(k, g, z);
}

}  // namespace

void GCode_Jogzeile(Kern& k, GCode_Zustand& g, double dx, double dy, double dz, double vorschub_xy,
                    double vorschub_z) {
  // Each target is the axis's reference position converted to mm, plus that axis's delta.
  const double x = mm_X(k.Einst, static_cast<double>(k.Pos.RefPosition[X])) + dx;
  const double y = mm_Y(k.Einst, static_cast<double>(k.Pos.RefPosition[Y])) + dy;
  const double z = mm_Z(k.Einst, static_cast<double>(k.Pos.RefPosition[Z])) + dz;
  // This call has to come before the line is built. It sets g.Versatz, which is added to every
  // coordinate below, and moves GCode_Position to the targets.
  GCode_Spiel_Richtung(k, g, x, y, z);
  // For example, dx 0, dy 2, dz 1 gives |2| > |1|, so the X/Y feed is used. dx 0, dy 0, dz -1
  // gives |0| > |1| false, so the Z feed is used.
  const double vorschub = Runden_Gerade(dx) != 0 || std::fabs(dy) > std::fabs(dz) ? vorschub_xy : vorschub_z;
  std::string zeile = "# G01 X";
  // The sent coordinates include the backlash offset for each axis whose direction has just
  // changed.
  GCode_Zahl_Anhaengen(zeile, x + g.Versatz[X]);
  zeile += " Y";
  GCode_Zahl_Anhaengen(zeile, y + g.Versatz[Y]);
  zeile += " Z";
  GCode_Zahl_Anhaengen(zeile, z + g.Versatz[Z]);
  zeile += " F";
  GCode_Zahl_Anhaengen(zeile, vorschub);
  GCode_Zeile(k, g, zeile);
  zeilen(k, g, {"W", "K"});
}

std::string GCode_L54_Zeile(const Kern& k) {
  return "# L54 R1=" + GCode_Zahl(k.Pos.Nullpunkt_mm[X]) + " R2=" + GCode_Zahl(k.Pos.Nullpunkt_mm[Y]) +
         " R3=" + GCode_Zahl(k.Pos.Nullpunkt_mm[Z]);
}

void GCode_Nullpunkt_Achse(Kern& k, GCode_Zustand& g) {
  GCode_Zeile(k, g, "# G53");
  GCode_Zeile(k, g, GCode_L54_Zeile(k));
}

// Window events run between "W" and the L54 line. The line is therefore built from Nullpunkt_mm as
// those events leave it.
void GCode_Nullpunkt_Alle(Kern& k, GCode_Zustand& g) {
  zeilen(k, g, {"# G53", "K", "W"});
  k.Ob.Ereignisse_Abarbeiten();
  GCode_Zeile(k, g, GCode_L54_Zeile(k));
  GCode_Zeile(k, g, "# G54");
}

// With z_abwaerts true, X/Y moves first and Z second; otherwise Z moves first.
void GCode_G54_Anfahren(Kern& k, GCode_Zustand& g, bool z_abwaerts, double vorschub_xy, double vorschub_z) {
  zeilen(k, g, {"%", "G54"});
  const std::string xy = "G01 X0 Y0 F" + GCode_Zahl(vorschub_xy);
  const std::string z = "G01 Z0 F" + GCode_Zahl(vorschub_z);
  GCode_Zeile(k, g, z_abwaerts ? xy : z);
  GCode_Zeile(k, g, z_abwaerts ? z : xy);
  zeilen(k, g, {"G53", "M2", "W", "K"});
}

void GCode_Referenzfahrt_Zeilen(Kern& k, GCode_Zustand& g) { zeilen(k, g, {"#G74", "W", "K"}); }

void GCode_P_und_K(Kern& k, GCode_Zustand& g) { zeilen(k, g, {"W", "K", "P"}); }

void GCode_Handfenster_Geoeffnet(Kern& k, GCode_Zustand& g) { zeilen(k, g, {"W", "P", "K"}); }

void GCode_NotAus_Zuruecksetzen(Kern& k, GCode_Zustand& g) {
  zeilen(k, g, {"W", "E"});
  // The pause lets the controller's answer come in; window events run meanwhile.
  const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  // With no open port, the loop only runs window events until the 200 ms are over.
  while (std::chrono::steady_clock::now() < bis) {
    k.Ob.Ereignisse_Abarbeiten();
    if (g.Port != nullptr && g.Port->Offen()) g.Port->Warten_auf_Daten(10);
  }
  // Shows g.Empfangstext as it stands after the pause, whether or not an answer came in.
  k.Ob.Meldung(g.Empfangstext, "NC ZAM", Symbol::Keins, Knoepfe::OK);
}

}  // namespace nczam
