// Zoom and pan of the plan view: the view window, its limits and the scroll bars.
#pragma once

#include "core/Kern.h"
#include "view/Ansicht.h"

namespace nczam {

// The whole picture, scroll bars hidden; the surface takes the input focus.
void Ansicht_zuruecksetzen(Ansichtszustand& a);
// Scroll bars after a zoom (not while the main window is minimised).
void Rollbalken_anpassen(Ansichtszustand& a);

// Half the view window about its centre; nothing once it is narrower or lower than 100 view units.
void Zoom_plus(Kern& k, Ansichtszustand& a);
// One and a half times the view window about its centre, or the whole picture when that
// would exceed it; ends the zoom-box mode.
void Zoom_minus(Kern& k, Ansichtszustand& a);
// The box (view units) becomes the view; a click without a drag zooms in by 2, a box
// smaller than 30 view units either way changes nothing.
void Zoom_Rechteck(Kern& k, Ansichtszustand& a, double x1, double x2, double y1, double y2);
// The current object with a margin of 100 view units.
void Zoom_Objekt(Kern& k, Ansichtszustand& a);
// The material; the whole picture on an empty table. Leaves the scroll bars as they are.
void Zoom_Material(Kern& k, Ansichtszustand& a);
// The mouse wheel: half or one and a half times the view about the pointer, with the limits
// of Zoom_plus and Zoom_minus.
void Zoom_Rad(Kern& k, Ansichtszustand& a, Sichtpunkt zeiger, bool hinein);

// A moved scroll bar: the view's left or top edge, then a redraw.
void Rollbalken_Geaendert(Kern& k, Ansichtszustand& a, bool waagrecht, int wert);

// A zoomed view is centred on the current row's point; always a redraw with redraws enabled.
void Ansicht_auf_Punkt_zentrieren(Kern& k, Ansichtszustand& a);

// A main window of a new size: scale from the new area, the whole picture, a redraw (not
// while minimised) and in contour editing the contours anew.
void Ansicht_Groesse_Geaendert(Kern& k, Ansichtszustand& a);

}  // namespace nczam
