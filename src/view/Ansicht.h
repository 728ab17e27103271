// State of the plan view: transform, view window, redraw switch, shown object and the pointer's drag state.
#pragma once

#include <cstdint>
#include <functional>

#include "view/Ansichtsanzeige.h"

namespace nczam {

// A point of the view in view units (1/1440 inch at the unzoomed view; y points down).
struct Sichtpunkt {
  double X = 0;
  double Y = 0;
  friend bool operator==(const Sichtpunkt&, const Sichtpunkt&) = default;
};

enum class Maustaste { Keine, Links, Rechts };

// Modifier keys held with a mouse event.
struct Zusatztasten {
  bool Umschalt = false;
  bool Strg = false;
  bool Alt = false;
  bool Irgendeine() const { return Umschalt || Strg || Alt; }
};

// Pointer modes.
inline constexpr int Zeiger_Waehlen = 0;
inline constexpr int Zeiger_Zoomrechteck = 1;
inline constexpr int Zeiger_Ziehen_Innen = 3;  // a point with a neighbour on each side
inline constexpr int Zeiger_Ziehen_Ende = 4;   // the first or last point of its object

class Ansichtszustand {
 public:
  Ansichtszustand() = default;
  Ansichtszustand(const Ansichtszustand&) = delete;
  Ansichtszustand& operator=(const Ansichtszustand&) = delete;

 private:
  Ansichtsanzeige keine_flaeche_;

 public:
  // The surface the view draws on; a surface that shows nothing until a window hands its own.
  Ansichtsanzeige* Flaeche = &keine_flaeche_;
  // Back to the surface that shows nothing (when a window's surface goes).
  void Flaeche_Loesen() { Flaeche = &keine_flaeche_; }

  // --- Transform (recomputed by every redraw) ---
  double Massstab = 1;         // view units per millimetre
  std::int32_t Bildbreite = 0; // work area in view units
  std::int32_t Bildhoehe = 0;  // also the view y of drawing Y = 0
  double Nullpunkt_X = 0;      // mm: where the drawing's origin lies in the work area
  double Nullpunkt_Y = 0;
  // The picture (work area plus a margin on every side) in view units; 0 until the first redraw
  // sized it. Its top left corner lies at (Bild_Links, Bild_Oben), left of and above the work
  // area by the margin.
  double Bild_Breite = 0;
  double Bild_Hoehe = 0;
  double Bild_Links = 0;
  double Bild_Oben = 0;

  // --- View window, zoom, redraw switch ---
  Ansichtsfenster Fenster;
  bool Gezoomt = false;          // scroll bars shown; chooses the marker sizes
  bool Neuzeichnen_aus = false;  // redraws are suppressed
  bool Bild_Aktualisieren_Aus = false;  // the menu tick of "Bild Aktualiesieren Aus"

  // --- Redraw ---
  Sichtpunkt Vorheriger_Punkt;
  Sichtpunkt Vorheriger_Korrekturpunkt;
  long Gezeigtes_Objekt = 0;  // highlighted by the last redraw, with its rows
  long Gezeigt_Erste = 0;
  long Gezeigt_Letzte = 0;

  // --- Pointer ---
  int Zeigermodus = Zeiger_Waehlen;
  bool Taste_gedrueckt = false;
  Sichtpunkt Druckpunkt;
  Sichtpunkt Loslasspunkt;
  Sichtpunkt Zeigerpunkt;
  Sichtpunkt Vorheriger_Zeigerpunkt;
  Sichtpunkt Ankerpunkt1;
  Sichtpunkt Ankerpunkt2;
  Maustaste Letzte_Taste = Maustaste::Keine;
  // Set by the button handler while a view button's command runs for a right-button release.
  bool Knopf_Rechts = false;

  // --- Hooks of the floors above ---
  // The point operations' join mode: a selection picks the join target.
  bool Verbinden_Modus = false;
  std::function<void(long zeile)> Punkte_verbinden_Ziel;
  // The point dialog of the point operations, opened by a right click on a grabbed point.
  std::function<void()> Punktdialog_Oeffnen;
  // The contour offset, run after a resize in contour editing.
  std::function<void()> Konturen_Berechnen;
};

}  // namespace nczam
