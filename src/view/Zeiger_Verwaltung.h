// The mouse on the plan view and the keyboard's stepping and marking: drag, select, zoom box, marks.
#pragma once

#include <string>

#include "core/Kern.h"
#include "view/Ansicht.h"

namespace nczam {

// Events of the drawing surface, positions in view units.
void Maus_Druecken(Kern& k, Ansichtszustand& a, Sichtpunkt punkt, Maustaste taste);
void Maus_Bewegen(Kern& k, Ansichtszustand& a, Sichtpunkt punkt, bool links_gehalten);
void Maus_Loslassen(Kern& k, Ansichtszustand& a, Sichtpunkt punkt, Maustaste taste, Zusatztasten tasten);

// Grabs the current point when the press lies within 0.5 mm of it (drawing units). In contour
// editing no point is grabbed (points are edited in point editing): the press starts a selection.
void Punkt_ziehen_beginnen(Kern& k, Ansichtszustand& a);
// The first row in table order strictly inside the press-release rectangle becomes current;
// false when no row lies inside.
bool Punkte_im_Rechteck_waehlen(Kern& k, Ansichtszustand& a);

// The waiting pointer mode in words for the status bar (join, zoom box); empty when none.
std::string Modus_Text(const Ansichtszustand& a);
// Shows the waiting mode (Modus_Text) and the tooltip that goes with it.
void Modus_Zeigen(const Kern& k, Ansichtszustand& a);
// Escape, or a click on empty space while joining: the join mode and the zoom-box mode end
// without acting; the crosshair comes back.
void Zeigermodus_Verlassen(const Kern& k, Ansichtszustand& a);

// The surface's tooltip for the current modes; empty when tooltips are off.
std::string Flaechen_Tooltip(const Kern& k, const Ansichtszustand& a);
// "Pos Maus": the pointer in work-area millimetres.
std::string Mausposition_Text(const Ansichtszustand& a, Sichtpunkt punkt);

// Stepping through points and objects, wrapping around.
void Punkt_vor(Kern& k, Ansichtszustand& a);
void Punkt_zurueck(Kern& k, Ansichtszustand& a);
void Objekt_vor(Kern& k, Ansichtszustand& a);
void Objekt_zurueck(Kern& k, Ansichtszustand& a);

// Marks of every row between the start and the end row, then a redraw with redraws enabled.
void Alle_Objekte_markieren(Kern& k, Ansichtszustand& a);
void Alle_Objekte_demarkieren(Kern& k, Ansichtszustand& a);
void Objektmarkierung_negieren(Kern& k, Ansichtszustand& a);

// Starts the zoom-box mode: the next drag on the surface is a zoom box.
void Zoomrechteck_beginnen(Kern& k, Ansichtszustand& a);

}  // namespace nczam
