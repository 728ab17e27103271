// The table the benches measure: as a DXF import leaves it, a G00 row and G01/G03 rows per object.
#pragma once

#include <string>

#include "core/Punkttabelle.h"
#include "core/Zeilenvorlage.h"

namespace nczam::bench {

// Start row, zeilen point rows in objects of punkte_je_objekt rows, end row. je_zeile(r) may
// write more cells of each point row (tools, depths).
template <class Je_Zeile>
void Importtabelle_Fuellen(Punkttabelle& t, long zeilen, long punkte_je_objekt, Je_Zeile je_zeile) {
  Zeilenvorlage v;
  std::string werkzeug;
  t.Punkttabelle_Leeren();
  Startzeile_Vorbereiten(v, werkzeug);
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  for (long i = 0; i < zeilen; ++i) {
    const bool anfang = i % punkte_je_objekt == 0;
    if (anfang) ++v.Objektzaehler;
    v.Pen_DXF = anfang ? "G00" : (i % 7 == 0 ? "G03" : "G01");
    v.Farbe = 1 + v.Objektzaehler % 15;
    v.X = static_cast<double>((i * 7919) % 400000);
    v.Y = static_cast<double>((i * 104729) % 300000);
    v.Bogen_I = v.Pen_DXF == "G03" ? v.X - 500 : 0;
    v.Bogen_J = v.Pen_DXF == "G03" ? v.Y + 250 : 0;
    v.Bogen_R = v.Pen_DXF == "G03" ? 559 : 0;
    je_zeile(Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode));
  }
  Endzeile_Vorbereiten(v, werkzeug);
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
}

// zeilen point rows in objects of punkte_je_objekt rows, every jedes-th object marked (its rows
// "*"), renumbered; the cursor on the first object.
inline void Markierte_Objekte_Fuellen(Punkttabelle& t, long zeilen, long punkte_je_objekt, long jedes) {
  Importtabelle_Fuellen(t, zeilen, punkte_je_objekt, [](long) {});
  t.Objekte_Nummerieren();
  for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r)
    if ((static_cast<long>(t.Zahlwert(r, NR)) - 1) % jedes == 0) t.Markieren(r);
  t.AktuellesObjekt = 1;
  t.AktuelleZeile = 2;
}

}  // namespace nczam::bench
