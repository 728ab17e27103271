// Position counting and the position read-outs.
#include "motion/Achsen.h"

#include "core/Achsformeln.h"
#include "core/Zahlentext.h"

namespace nczam {

void Schritt_Zaehlen(Kern& k, Achse a) {
  k.Pos.IstPosition[a] += k.Pos.Richtung[a];
  k.Pos.RefPosition[a] += k.Pos.Richtung[a];
}

void Positionen_Anzeigen(Kern& k, Bewegung& b) {
  // When output is off, no field is written and every read-out keeps its previous text.
  if (!k.Pos.Ausgabe_Aktiv) return;
  Positionstexte t;
  for (const Achse a : {X, Y, Z}) {
    t.Ist[a] = Positionsformat(mm_Achse(k.Einst, a, k.Pos.IstPosition[a]));
    t.Ref[a] = Positionsformat(mm_Achse(k.Einst, a, static_cast<double>(k.Pos.RefPosition[a])));
    // The zero point is already held in millimetres, so it is formatted without the per-axis
    // conversion.
    t.Nullpunkt[a] = Positionsformat(k.Pos.Nullpunkt_mm[a]);
  }
  // The main window gets only the actual positions; reference and zero-point texts go through the
  // motion display alone.
  k.Anzeige.Feld_Setzen(Feld::X_Pos, t.Ist[X]);
  k.Anzeige.Feld_Setzen(Feld::Y_Pos, t.Ist[Y]);
  k.Anzeige.Feld_Setzen(Feld::Z_Pos, t.Ist[Z]);
  b.Anzeige->Positionen_Zeigen(t);
}

}  // namespace nczam
