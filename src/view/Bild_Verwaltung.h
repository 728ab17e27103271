// The plan view's drawing: transform, scale, full redraw, markers, marks and rubber bands.
#pragma once

#include <array>
#include <cstdint>

#include "core/Kern.h"
#include "view/Ansicht.h"

namespace nczam {

struct Farbwert {
  std::uint8_t R, G, B;
};

// The 16 colours of the view.
inline constexpr std::array<Farbwert, 16> Ansichtspalette = {{
    {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
}};

// Contrast ratio of a colour against the white background: (1.05) / (L + 0.05) with L the
// relative luminance of the sRGB colour; 1 (white) to 21 (black).
double Kontrast_zu_Weiss(Farbwert f);
// Every colour the view draws stands out from the white background by at least this ratio.
inline constexpr double Mindestkontrast = 3.0;
// A colour as the view draws it: as it is when it reaches Mindestkontrast, otherwise darkened
// with its hue kept (each channel scaled down, the largest one step of 1 at a time) until it does.
Farbwert Lesbare_Farbe(Farbwert f);

// The palette as drawn: Lesbare_Farbe of each entry of Ansichtspalette (light grey, light green,
// light cyan, light yellow and white are darkened; the others stay).
inline constexpr std::array<Farbwert, 16> Zeichenpalette = {{
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
    {128, 128, 0}, {148, 148, 148}, {128, 128, 128}, {0, 0, 255},   {0, 173, 0},   {0, 165, 165},
    {255, 0, 0},   {255, 0, 255},   {154, 154, 0},   {148, 148, 148},
}};

namespace farbe {
inline constexpr int Schwarz = 0, Rot = 4, Gruen = 2, Hellblau = 9, Hellgruen = 10, Hellcyan = 11,
                     Hellrot = 12, Hellmagenta = 13;
}

// Space the tool bars and read-outs leave of the main window (view units).
inline constexpr double Fensterrand_Breite = 1695;
inline constexpr double Fensterrand_Hoehe = 2455;

// The picture's margin around the work area (view units) at a scale: room for the largest
// marker (the marked-row square, 5.5 mm of the drawing unzoomed) and, below a rapid-move
// square, for its object number (13 points, 20 view units each, with line spacing), so that
// points and numbers at X = 0 or Y = 0 are whole inside the picture.
inline constexpr double Bildrand_Text = 400;
inline double Bildrand(double massstab) { return 5.5 * massstab + Bildrand_Text; }
// The main window's size (as Hauptfenster reports it) for which the scale makes the picture,
// margins included, fit an area of breite × hoehe view units.
Fenstermass Hauptfenster_fuer_Bildflaeche(const Kern& k, double breite, double hoehe);

// Pen colour of a row's Farbe cell: Farbe − 1, negative gives 0; Farbe 16 (white) and every
// value beyond the palette draw black.
int Stiftfarbe(double farbe_zelle);

// Table point (µm) to view units.
inline double Sicht_X(const Ansichtszustand& a, double x_um) { return (x_um / 1000.0 + a.Nullpunkt_X) * a.Massstab; }
inline double Sicht_Y(const Ansichtszustand& a, double y_um) {
  return a.Bildhoehe - (y_um / 1000.0 + a.Nullpunkt_Y) * a.Massstab;
}
// A row's point in view units.
inline Sichtpunkt Zeilenpunkt(const Kern& k, const Ansichtszustand& a, long zeile) {
  return {Sicht_X(a, k.Tabelle.Zahlwert(zeile, XPos)), Sicht_Y(a, k.Tabelle.Zahlwert(zeile, YPos))};
}
// View position to drawing millimetres (with the zero point) and work-area millimetres (without).
double Zeichnung_X(const Ansichtszustand& a, double vx);
double Zeichnung_Y(const Ansichtszustand& a, double vy);
double Arbeitsbereich_X(const Ansichtszustand& a, double vx);
double Arbeitsbereich_Y(const Ansichtszustand& a, double vy);

// The zero point from the start row; a negative value is measured from the far end of the
// work area.
void Nullpunkt_Berechnen(const Kern& k, Ansichtszustand& a);

// Scale and picture size from the main window's size; hides the surface until the redraw ends.
void Massstab_berechnen(const Kern& k, Ansichtszustand& a);

// The full redraw; nothing while Neuzeichnen_aus is set.
void Ansicht_neu_zeichnen(Kern& k, Ansichtszustand& a);
// One redraw even while redraws are suppressed (the manual redraw button).
void Neuzeichnen_Einmal(Kern& k, Ansichtszustand& a);

void Arbeitsbereich_zeichnen(Ansichtszustand& a);
void Material_zeichnen(const Kern& k, Ansichtszustand& a);
// Finds and remembers the current object's rows, shows its number and squares its points.
void Objekt_hervorheben(Kern& k, Ansichtszustand& a);
// Shows the current row's number and position and draws the current-point square.
void Punkt_anzeigen(Kern& k, Ansichtszustand& a);

// Draws the squares of the highlighted object and of the current point once more (NOT-XOR:
// this erases them when they stand, and draws them when they were erased).
void Auswahlzeichen_Umschalten(Kern& k, Ansichtszustand& a);

// The angle of a point seen from an arc's centre, (dx, dy) = centre − point: radians in
// (0, 2π], 0 only for dx = dy = 0, floored to 6 decimals.
double Winkel_berechnen(double dx, double dy);

// The marked-row square at the row's point.
void Markierung_zeichnen(Kern& k, Ansichtszustand& a, long zeile);
// Toggles the marks of the current object's rows and their squares.
void Objekt_markieren_umschalten(Kern& k, Ansichtszustand& a);

// Rubber bands of a drag: the shape at the previous pointer position is drawn again (erased),
// then at the pointer, which becomes the previous position.
void Gummiband_Rechteck(Ansichtszustand& a);
void Gummiband_Linie(Ansichtszustand& a);
void Gummiband_Doppellinie(Ansichtszustand& a);

// Half side of a marker in view units.
enum class Markerart { Eilgang, Richtung_Linie, Richtung_Bogen, Markiert, Objektpunkt, Aktueller_Punkt };
double Markergroesse(const Ansichtszustand& a, Markerart art);

}  // namespace nczam
