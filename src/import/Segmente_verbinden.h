// Joining loose segments into contours: three passes of growing cost, the progress window's state.
#pragma once

#include <functional>
#include <optional>

#include "core/Kern.h"
#include "edit/Punktoperationen.h"
#include "view/Ansicht.h"

namespace nczam {

struct Segmentzustand;

// The progress window "Vortschritt" as the passes see it. Does nothing here, so that the
// command-line program and the tests run without a window.
class Verbindungsanzeige {
 public:
  virtual ~Verbindungsanzeige() = default;
  // Loaded and shown for a pass; it reads A, B and K of the state on its own timer and sets
  // Verbinden_Abbruch with its button "abbrechen".
  virtual void Laden(Segmentzustand& /*zustand*/) {}
  virtual void Entladen() {}
};

// State of the passes that outlives a step: the pair compared, the object count, the cancel.
struct Segmentzustand {
 private:
  Verbindungsanzeige keine_anzeige_;

 public:
  Segmentzustand() = default;
  Segmentzustand(const Segmentzustand&) = delete;
  Segmentzustand& operator=(const Segmentzustand&) = delete;

  Verbindungsanzeige* Anzeige = &keine_anzeige_;
  void Anzeige_Loesen() { Anzeige = &keine_anzeige_; }

  long A = 0;  // object compared (outer loop)
  long B = 0;  // object compared with it
  long K = 0;  // object count
  bool Verbunden_Merker = false;
  bool Verbinden_Abbruch = false;
  // Joins made by the last run of DXF_Daten_zusammenfassen (pass 1 merges included).
  long Verbindungen = 0;
  // Let window events run at most this often (ms) during a pass.
  double Ereignisabstand_ms = 50;
};

// All three passes on the whole table; returns the number of joins. The caller redraws.
long DXF_Daten_zusammenfassen(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s);

// Pass 1: an object starting where the one before it in the table ends is merged into it.
long DXF_Daten_zusammenfassen_PU(Kern& k, Segmentzustand& s);
// Pass 2: each object with its successor, in any orientation.
long DXF_Daten_zusammenfassen_Reihe(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s);
// Pass 3: each object with every later one.
long DXF_Daten_zusammenfassen_Hauptlauf(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s);

// Passes 2 and 3 step by step as written, each join through S_Punkte_Fall: the measure of the
// indexed passes, and the way for tables those do not take.
long DXF_Daten_zusammenfassen_Reihe_schlicht(Kern& k, Ansichtszustand& a, Verbindezustand& v, Segmentzustand& s);
long DXF_Daten_zusammenfassen_Hauptlauf_schlicht(Kern& k, Ansichtszustand& a, Verbindezustand& v,
                                                 Segmentzustand& s);

// Passes 2 and 3 through an index of object end points: the same joins in the same order and
// the same table as the plain passes, without comparing every pair. They take tables whose
// point rows are G00 to G03 rows (row 2 a G00 row, the last row "M30"), with no marks and no
// tool-radius correction; for any other table they change nothing and return no value.
std::optional<long> Segmente_Reihe_Indiziert(Kern& k, Verbindezustand& v, Segmentzustand& s);
std::optional<long> Segmente_Hauptlauf_Indiziert(Kern& k, Verbindezustand& v, Segmentzustand& s);
// Passes 2 and 3 one after the other on one index, the table written once at the end: the
// table, joins and join record of Segmente_Reihe_Indiziert followed by
// Segmente_Hauptlauf_Indiziert. zwischen runs between the passes. The joins of each pass, or
// no value (nothing changed) for a table the index does not take.
struct Indizierte_Laeufe {
  long Reihe = 0, Hauptlauf = 0;
};
std::optional<Indizierte_Laeufe> Segmente_Reihe_und_Hauptlauf_Indiziert(Kern& k, Verbindezustand& v, Segmentzustand& s,
                                                                       const std::function<void()>& zwischen);

}  // namespace nczam
