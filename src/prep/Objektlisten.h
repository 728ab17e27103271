// Shared rules of the heights and tools dialogs: the object rows, the labels, the missing-material refusal.
#pragma once

#include <string>
#include <vector>

#include "core/Kern.h"

namespace nczam {

// The first rows of the objects: rows 2 to N-1 whose Pen is "G00", in table order.
std::vector<long> Objekt_Anfangszeilen(const Punkttabelle& t);

// The material thickness in µm: the start row's XYmin read with Zahlwert, 0 without rows.
double Materialdicke(const Punkttabelle& t);

// "Es wurden " + count + " Objekte gefunden".
std::string Objektzahl_Text(std::size_t anzahl);
// "Die Materialdicke ist " + thickness / 1000 + " mm".
std::string Materialdicke_Text(double dicke_um);

// The selection on opening: entry (current object - 1), 0 when that is negative, none (-1)
// when that entry does not exist.
int Anfangsauswahl(long aktuelles_objekt, std::size_t eintraege);

// Thickness 0 or no rows: the message box of the per-object dialogs; true when it was shown
// (the confirming button then stays disabled for this opening).
bool Materialdaten_fehlen(Kern& k);

}  // namespace nczam
