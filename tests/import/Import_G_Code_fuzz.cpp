// Fuzz target of the G-code reader: any bytes as a G-code file. Reading never crashes or hangs,
// every row it appends has a finite position, and an error leaves a number and a description
// that names the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Test_Oberflaeche.h"
#include "core/Kern.h"
#include "core/Textdatei.h"
#include "core/Zeilenvorlage.h"
#include "import/Import_G_Code_Modul.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace nczam;
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Startzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(k.Tabelle, k.Vorlage, Importform::DXF_GCode);
  Importbericht bericht;
  const bool gut =
      GCode_Zeilen_lesen(k, Text_Dekodieren(std::string_view(reinterpret_cast<const char*>(daten), groesse)), &bericht);
  if (!gut && (k.Fehler.Nummer == 0 || k.Fehler.Beschreibung.rfind("Zeile ", 0) != 0)) __builtin_trap();
  for (long r = 1; r <= k.Tabelle.Zeilenanzahl(); ++r)
    if (!std::isfinite(k.Tabelle.Zahlwert(r, XPos)) || !std::isfinite(k.Tabelle.Zahlwert(r, YPos))) __builtin_trap();
  return 0;
}
