// Procedures shared by the whole program: error report, key filter, busy pointer, renumbering.
#pragma once

#include "core/Kern.h"

namespace nczam {

// Reports the pending error in a box titled "Fehler" and clears it; restores the normal pointer.
void Fehlermeldung_Zeigen(Kern& k);

// Keys of numeric fields: digits, backspace and "-" pass, "." and "," become ",", others 0.
int Zifferntasten_Filter(int taste);

// 11: busy pointer on and busy flag set; 0: normal pointer, flag cleared; others: that shape.
void Mauszeiger_Beschaeftigt(Kern& k, int code);

// Releases the cursor and shows the task bar again.
void Taskleiste_Zeigen(Kern& k);

// π as 4 × arctan 1.
double Kreiszahl_Berechnen();

// Renumbers the objects and shows the count in the fields "Anzahl :" and "Auswahl :".
long Objekte_Nummerieren(Kern& k);

// The text of the error report (line breaks as "\r").
std::string Fehlermeldung_Text(long nummer, const std::string& beschreibung);

}  // namespace nczam
