// The drawing surface of the plan view as the logic sees it: primitives in view units, scroll bars, pointer, tooltip.
#pragma once

#include <string>

namespace nczam {

// Line styles of the plan view.
enum class Linienart { Durchgehend, Strich, Punkt, Strich_Punkt, Strich_Punkt_Punkt };

// Copy paints the pen colour; Nicht_Xor paints NOT(background XOR pen), so that drawing the
// same element twice restores what was there.
enum class Rastermodus { Kopieren, Nicht_Xor };

// The part of the picture (view units) that the surface shows.
struct Ansichtsfenster {
  float Links = 0;
  float Oben = 0;
  float Breite = 0;
  float Hoehe = 0;
  friend bool operator==(const Ansichtsfenster&, const Ansichtsfenster&) = default;
};

// One scroll bar as the view sets it: range 0 .. Maximum, value, large and small step.
struct Rollbalkenstand {
  int Maximum = 0;
  int Wert = 0;
  int Grosser_Schritt = 1;
  int Kleiner_Schritt = 1;
  friend bool operator==(const Rollbalkenstand&, const Rollbalkenstand&) = default;
};

// Pointer shapes of the drawing surface.
enum class Flaechenzeiger { Kreuz, Zoom, Verbinden };

// Size of the main window in view units.
struct Fenstermass {
  double Breite = 0;
  double Hoehe = 0;
};

// Colours are indexes 0 to 15 of the view's palette (Ansicht_Farbe). Every call does nothing
// here, so that a test double overrides only what it records.
class Ansichtsanzeige {
 public:
  virtual ~Ansichtsanzeige() = default;

  // --- Drawing (view units; y points down) ---
  // Hidden from the start of a full redraw to its end, then shown once.
  virtual void Verbergen() {}
  virtual void Zeigen() {}
  // The picture's size in view units and the part of it that the surface shows.
  virtual void Bildgroesse_Setzen(double /*breite*/, double /*hoehe*/) {}
  virtual void Fenster_Setzen(const Ansichtsfenster&) {}
  virtual void Loeschen() {}
  virtual void Linie(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, int /*farbe*/, Linienart,
                     Rastermodus) {}
  virtual void Rechteck(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, int /*farbe*/, Linienart,
                        Rastermodus) {}
  virtual void Rechteck_Gefuellt(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, int /*farbe*/,
                                 Rastermodus) {}
  virtual void Kreis(double /*mx*/, double /*my*/, double /*radius*/, int /*farbe*/, Rastermodus) {}
  // Counter-clockwise (as seen on the screen) from start to end, radians, 0 pointing right.
  virtual void Bogen(double /*mx*/, double /*my*/, double /*radius*/, double /*start*/, double /*ende*/,
                     int /*farbe*/, Rastermodus) {}
  // Text with its top left corner at (x, y); size in points (it does not grow with the zoom).
  virtual void Text(double /*x*/, double /*y*/, const std::string& /*text*/, int /*punkt*/, int /*farbe*/) {}

  // --- The window around the surface ---
  // The main window's size in view units; the view's picture fits the area this leaves after
  // the tool bars and read-outs.
  virtual Fenstermass Hauptfenster() const { return {}; }
  virtual bool Minimiert() const { return false; }
  virtual void Rollbalken_Setzen(const Rollbalkenstand& /*waagrecht*/, const Rollbalkenstand& /*senkrecht*/) {}
  virtual void Rollbalken_Verbergen() {}
  virtual void Fokus_Nehmen() {}
  virtual void Zeiger_Setzen(Flaechenzeiger) {}
  // Empty text: no tooltip.
  virtual void Tooltip_Setzen(const std::string&) {}
  // The pointer mode that waits for the user (join, zoom box), for the status bar; empty text:
  // none. While a mode waits, Escape ends it.
  virtual void Modus_Anzeigen(const std::string&) {}

  // --- Windows opened from the view ---
  // The properties window of the current object.
  virtual void Eigenschaften_Zeigen() {}
  // The point dialog; it comes with the point operations, until then nothing opens (false).
  virtual bool Punktdialog_Zeigen() { return false; }
};

}  // namespace nczam
