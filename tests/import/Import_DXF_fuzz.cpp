// Fuzz target of the DXF reader: any bytes as a drawing. Reading never crashes or hangs, every
// row it appends has a finite position and a colour from 1 to 14, and a reading that fails says
// where ("Zeile N: ").
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Test_Oberflaeche.h"
#include "core/Kern.h"
#include "core/Textdatei.h"
#include "import/Import_DXF_Modul.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace nczam;
  test::Test_Oberflaeche ob;
  Kern k(ob);
  k.Einst.Kreis_in_Strecken = groesse % 2 == 0 ? 1 : 0;
  long farbe = 0;
  Importbericht bericht;
  DXF_Leser l{k, farbe, {}, false, {}};
  l.Bericht = &bericht;
  const bool gelesen =
      DXF_Abschnitte_lesen(l, Text_Dekodieren(std::string_view(reinterpret_cast<const char*>(daten), groesse)));
  if (!gelesen && l.Fehlertext.rfind("Zeile ", 0) != 0) __builtin_trap();
  for (long r = 1; r <= k.Tabelle.Zeilenanzahl(); ++r) {
    if (!std::isfinite(k.Tabelle.Zahlwert(r, XPos)) || !std::isfinite(k.Tabelle.Zahlwert(r, YPos))) __builtin_trap();
    const double f = k.Tabelle.Zahlwert(r, Farbe);
    if (f < 1 || f > 14) __builtin_trap();
  }
  return 0;
}
