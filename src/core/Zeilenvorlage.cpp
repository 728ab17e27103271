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

namespace {
// The id of a row kind in the table: the one last used, another remembered one, or looked up
// and remembered in place of the oldest.
const Textkennung& art_kennung(Punkttabelle& t, const Zeilenvorlage& v, std::string_view text) {
  auto& merker = v.Gemerkte_Arten;
  const unsigned n = static_cast<unsigned>(merker.size());
  for (unsigned i = 0; i < n; ++i) {
    const unsigned platz = (v.Letzte_Art + i) % n;
    if (t.Kennung_Ist(merker[platz], text)) {
      v.Letzte_Art = platz;
      return merker[platz];
    }
  }
  v.Letzte_Art = (v.Letzte_Art + n - 1) % n;
  merker[v.Letzte_Art] = t.Kennung(text);
  return merker[v.Letzte_Art];
}

const Textkennung& werkzeug_kennung(Punkttabelle& t, const Zeilenvorlage& v, std::string_view text) {
  if (!t.Kennung_Ist(v.Gemerktes_Werkzeug_Art, text)) v.Gemerktes_Werkzeug_Art = t.Kennung(text);
  return v.Gemerktes_Werkzeug_Art;
}
}  // namespace

long Vorlagenzeile_Anhaengen(Punkttabelle& t, const Zeilenvorlage& v, Importform form) {
  const bool hpgl = form == Importform::HPGL;
  // The DXF and G-code readers write whole micrometres (halves to even); HPGL keeps fractions.
  auto koordinate = [hpgl](double wert) { return hpgl ? wert : Runden_Gerade_Inline(wert); };
  Punktzeile z;
  t.Entwurf_Zahl(z, Objekt, static_cast<double>(v.Objektzaehler));
  t.Entwurf_Text(z, Pen, art_kennung(t, v, hpgl ? v.Pen_HPGL : v.Pen_DXF));
  t.Entwurf_Zahl(z, Farbe, static_cast<double>(v.Farbe));
  t.Entwurf_Zahl(z, Korektur, hpgl ? static_cast<double>(v.Korrektur) : 0.0);
  t.Entwurf_Zahl(z, XPos, koordinate(v.X));
  t.Entwurf_Zahl(z, YPos, koordinate(v.Y));
  t.Entwurf_Zahl(z, ZPos, koordinate(v.Z));
  t.Entwurf_Zahl(z, XYmin, v.Vorschub_XY);
  t.Entwurf_Zahl(z, Zmin, v.Vorschub_Z);
  t.Entwurf_Zahl(z, Z_Max_Zu, 0);
  t.Entwurf_Text(z, Werkzeug_Art, werkzeug_kennung(t, v, hpgl ? "1 Fräser" : "1 (Fräser)"));
  for (int s = Durchmesser; s <= ZStepDaten; ++s) t.Entwurf_Zahl(z, s, 0);
  t.Entwurf_Zahl(z, NR, static_cast<double>(v.Objektzaehler));
  if (hpgl) {
    for (int s = I; s <= R; ++s) t.Entwurf_Zahl(z, s, 0);
  } else {
    t.Entwurf_Zahl(z, I, Runden_Gerade_Inline(v.Bogen_I));
    t.Entwurf_Zahl(z, J, Runden_Gerade_Inline(v.Bogen_J));
    t.Entwurf_Zahl(z, K, Runden_Gerade_Inline(v.Bogen_K));
    t.Entwurf_Zahl(z, R, Runden_Gerade_Inline(v.Bogen_R));
  }
  return t.Zeile_Anhaengen(z);
}

}  // namespace nczam
