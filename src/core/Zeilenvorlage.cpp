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

const Textkennung& werkzeug_kennung(Punkttabelle& t, const Zeilenvorlage& v, const char* text) {
  if (text == v.Gemerkter_Werkzeugtext && t.Poolnummer() == v.Gemerkter_Werkzeugpool) return v.Gemerktes_Werkzeug_Art;
  v.Gemerktes_Werkzeug_Art = t.Kennung(text);
  v.Gemerkter_Werkzeugtext = text;
  v.Gemerkter_Werkzeugpool = t.Poolnummer();
  return v.Gemerktes_Werkzeug_Art;
}
}  // namespace

long Vorlagenzeile_Anhaengen(Punkttabelle& t, const Zeilenvorlage& v, Importform form) {
  const bool hpgl = form == Importform::HPGL;
  // The DXF and G-code readers write whole micrometres (halves to even); HPGL keeps fractions.
  // The row starts with every number cell 0 (Z_Max_Zu, Durchmesser to ZStepDaten, and I to R
  // of an HPGL row stay so); a value of 0 (most Z, feed and arc cells) is then left as it is.
  Punktzeile z(Punktzeile::Nullen{});
  auto zahl = [&t, &z](int spalte, double wert) {
    if (wert != 0) t.Entwurf_Zahl(z, spalte, wert);
  };
  auto gerundet = [&zahl](int spalte, double wert) {
    if (wert != 0) zahl(spalte, Runden_Gerade_Inline(wert));
  };
  zahl(Objekt, static_cast<double>(v.Objektzaehler));
  t.Entwurf_Text(z, Pen, art_kennung(t, v, hpgl ? v.Pen_HPGL : v.Pen_DXF));
  zahl(Farbe, static_cast<double>(v.Farbe));
  if (hpgl) {
    zahl(Korektur, static_cast<double>(v.Korrektur));
    zahl(XPos, v.X);
    zahl(YPos, v.Y);
    zahl(ZPos, v.Z);
  } else {
    gerundet(XPos, v.X);
    gerundet(YPos, v.Y);
    gerundet(ZPos, v.Z);
  }
  zahl(XYmin, v.Vorschub_XY);
  zahl(Zmin, v.Vorschub_Z);
  t.Entwurf_Text(z, Werkzeug_Art, werkzeug_kennung(t, v, hpgl ? "1 Fräser" : "1 (Fräser)"));
  zahl(NR, static_cast<double>(v.Objektzaehler));
  if (!hpgl) {
    gerundet(I, v.Bogen_I);
    gerundet(J, v.Bogen_J);
    gerundet(K, v.Bogen_K);
    gerundet(R, v.Bogen_R);
  }
  return t.Zeile_Anhaengen(z);
}

}  // namespace nczam
