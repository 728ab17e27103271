// The pending row of the import readers and the rows they append from it.
#include "core/Zeilenvorlage.h"

#include "core/Punkttabelle.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {
void nullen(Zeilenvorlage& v) {
  v.Farbe = 0;
  v.Korrektur = 0;
  v.X = v.Y = v.Z = 0;
  v.Vorschub_XY = v.Vorschub_Z = 0;
  v.Bogen_I = v.Bogen_J = v.Bogen_K = v.Bogen_R = 0;
}
}  // namespace

void Startzeile_Vorbereiten(Zeilenvorlage& v, std::string& gemerktes_Werkzeug) {
  nullen(v);
  v.Pen_HPGL = v.Pen_DXF = "%100";
  v.Objektzaehler = 0;
  v.Farbe = 1;
  gemerktes_Werkzeug.clear();
}

void Endzeile_Vorbereiten(Zeilenvorlage& v, std::string& gemerktes_Werkzeug) {
  nullen(v);
  v.Objektzaehler += 1;
  v.Pen_HPGL = v.Pen_DXF = "M30";
  gemerktes_Werkzeug.clear();
}

long Vorlagenzeile_Anhaengen(Punkttabelle& t, const Zeilenvorlage& v, Importform form) {
  const long z = t.Zeile_Anhaengen();
  const bool hpgl = form == Importform::HPGL;
  // The DXF and G-code readers write whole micrometres (halves to even); HPGL keeps fractions.
  auto koordinate = [hpgl](double wert) { return hpgl ? wert : Runden_Gerade(wert); };
  t.Zelle_Setzen_Zahl(z, Objekt, static_cast<double>(v.Objektzaehler));
  t.Zelle_Setzen(z, Pen, hpgl ? v.Pen_HPGL : v.Pen_DXF);
  t.Zelle_Setzen_Zahl(z, Farbe, static_cast<double>(v.Farbe));
  t.Zelle_Setzen_Zahl(z, Korektur, hpgl ? static_cast<double>(v.Korrektur) : 0.0);
  t.Zelle_Setzen_Zahl(z, XPos, koordinate(v.X));
  t.Zelle_Setzen_Zahl(z, YPos, koordinate(v.Y));
  t.Zelle_Setzen_Zahl(z, ZPos, koordinate(v.Z));
  t.Zelle_Setzen_Zahl(z, XYmin, v.Vorschub_XY);
  t.Zelle_Setzen_Zahl(z, Zmin, v.Vorschub_Z);
  t.Zelle_Setzen_Zahl(z, Z_Max_Zu, 0);
  t.Zelle_Setzen(z, Werkzeug_Art, hpgl ? "1 Fräser" : "1 (Fräser)");
  for (int s = Durchmesser; s <= ZStepDaten; ++s) t.Zelle_Setzen_Zahl(z, s, 0);
  t.Zelle_Setzen_Zahl(z, NR, static_cast<double>(v.Objektzaehler));
  if (hpgl) {
    for (int s = I; s <= R; ++s) t.Zelle_Setzen_Zahl(z, s, 0);
  } else {
    t.Zelle_Setzen_Zahl(z, I, Runden_Gerade(v.Bogen_I));
    t.Zelle_Setzen_Zahl(z, J, Runden_Gerade(v.Bogen_J));
    t.Zelle_Setzen_Zahl(z, K, Runden_Gerade(v.Bogen_K));
    t.Zelle_Setzen_Zahl(z, R, Runden_Gerade(v.Bogen_R));
  }
  return z;
}

}  // namespace nczam
