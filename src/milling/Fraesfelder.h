// The field rules of the milling window: what a field's text becomes when it is left or changed, and what is stored.
#pragma once

#include <string>

#include "core/Kern.h"
#include "milling/Fraeszustand.h"

namespace nczam {

// "fräsen ab" / "fräsen bis": empty becomes "0"; the number goes to the run state.
std::string Objektfeld_Verlassen(Fraeszustand& f, bool bis, const std::string& text);
// "Werkzeug Wechselhöhe": empty becomes "5"; the integer part is shown and stored.
std::string Wechselhoehe_Verlassen(Kern& k, const std::string& text);
// "Referenzpunkt anfahren nach": empty becomes "50"; the integer part is shown and stored.
std::string Referenzfeld_Verlassen(Kern& k, const std::string& text);
// The angle threshold: its number, empty "15", above 45 "45".
std::string Winkel_Verlassen(Fraeszustand& f, const std::string& text);
// "Pause Z-Schlitten Oben" (0) / "Unten" (1): a non-empty text's integer part, in ms.
void Pause_Geaendert(Kern& k, int welche, const std::string& text);
// "Anlaufweg zum eintauchen" in mm, stored in µm.
void Anlaufweg_Verlassen(Kern& k, const std::string& text);

// The window's texts when it opens.
std::string Wechselhoehe_Text(const Kern& k);
std::string Referenz_Text(const Kern& k);
std::string Anlaufweg_Text(const Kern& k);
// "Fräse auf G54 ( R1=x R2=y R3=z )verfahren" from the start row.
std::string G54_Text(const Kern& k);

}  // namespace nczam
