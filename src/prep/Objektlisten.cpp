// Shared rules of the heights and tools dialogs.
#include "prep/Objektlisten.h"

#include "core/Zahlentext.h"

namespace nczam {

// Row 1 is the start row and the last row is the end row, so both are skipped; a table with fewer
// than three rows gives no objects.
std::vector<long> Objekt_Anfangszeilen(const Punkttabelle& t) {
  std::vector<long> zeilen;
  for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r)
    if (t.Zelle_Ist(r, Pen, "G00")) zeilen.push_back(r);
  return zeilen;
}

// Checking Leer first keeps an empty table from being read at row 1.
double Materialdicke(const Punkttabelle& t) { return t.Leer() ? 0 : t.Zahlwert(1, XYmin); }

std::string Objektzahl_Text(std::size_t anzahl) {
  return "Es wurden " + Zahl_als_Text(static_cast<double>(anzahl)) + " Objekte gefunden";
}

std::string Materialdicke_Text(double dicke_um) { return "Die Materialdicke ist " + Zahl_als_Text(dicke_um / 1000) + " mm"; }

int Anfangsauswahl(long aktuelles_objekt, std::size_t eintraege) {
  // Object 0 or a negative number selects entry 0. Current object 3 with two entries gives index
  // 2, which is not below 2, so -1.
  const long i = aktuelles_objekt - 1 < 0 ? 0 : aktuelles_objekt - 1;
  return static_cast<std::size_t>(i) < eintraege ? static_cast<int>(i) : -1;
}

bool Materialdaten_fehlen(Kern& k) {
  // No message is shown only when there are rows and the thickness is not 0.
  if (!k.Tabelle.Leer() && Materialdicke(k.Tabelle) != 0) return false;
  k.Ob.Meldung(" Bitte Materialdaten Angeben", "Es fehlen Daten zum Ausführen", Symbol::Keins, Knoepfe::OK);
  return true;
}

}  // namespace nczam
