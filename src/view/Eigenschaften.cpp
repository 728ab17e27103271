// The fields of the properties window: the machining data of the current object at its current point.
#include "view/Eigenschaften.h"

#include <algorithm>

#include "core/Zahlentext.h"

namespace nczam {

const std::array<const char*, Eigenschaftsfelder> Eigenschaftstitel = {
    "Objekt  :",       "Objekt höhe :", "Werkzeug :", "Durchmesser :", "X Y Vorschub :", "Z    Vorschub :",
    "Z   Zustellung :", "Kontur  :",     "X POS :",    "Y POS :",       "Z POS :",
};

// Fills the eleven captioned fields from the table. The return value only tells whether an object
// is current (header: false keeps the main window enabled).
bool Eigenschaften_Laden(Kern& k, std::array<std::string, Eigenschaftsfelder>& felder) {
  const Punkttabelle& t = k.Tabelle;
  const long objekt = t.AktuellesObjekt;
  felder[0] = Zahl_als_Text(static_cast<double>(objekt));
  if (objekt == 0) {
    // Fills the range begin()+1 up to begin()+7 exclusive, so fields 1 to 6 get "0" and field 7 is
    // set next. Fields 8 to 10 (the positions) keep their old texts.
    std::fill(felder.begin() + 1, felder.begin() + 7, std::string(1, '0'));
    felder[7] = "keine";
    return false;
  }
  const long z = t.AktuelleZeile;
  // Only rows 2 to Zeilenanzahl()−1 count. A current row outside that span, or one whose NR
  // differs from the current object, returns true and leaves fields 1 to 10 unchanged.
  if (z < 2 || z > t.Zeilenanzahl() - 1 || t.Zahlwert(z, NR) != static_cast<double>(objekt)) return true;
  // Table values are µm; dividing by 1000 gives mm, e.g. 12500 becomes 12.5 before Zahl_als_Text
  // formats it.
  auto mm = [&t, z](int spalte) { return Zahl_als_Text(t.Zahlwert(z, spalte) / 1000.0); };
  felder[1] = mm(ZPos);
  felder[2] = t.Zelle(z, Werkzeug_Art);
  felder[3] = mm(Durchmesser);
  felder[4] = t.Zelle(z, XYmin);
  felder[5] = t.Zelle(z, Zmin);
  felder[6] = mm(Z_Max_Zu);
  const std::string korrektur = t.Zelle(z, Korektur);
  // Korektur texts "0", "1" and "2" map to words; any other text leaves the field empty.
  felder[7] = korrektur == "0" ? "keine" : korrektur == "1" ? "rechts" : korrektur == "2" ? "links" : "";
  felder[8] = mm(XPos);
  felder[9] = mm(YPos);
  felder[10] = mm(ZPos);
  return true;
}

}  // namespace nczam
