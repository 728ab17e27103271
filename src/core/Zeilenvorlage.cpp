// The pending row of the import readers and the rows they append from it.
#include "core/Zeilenvorlage.h"

#include <bit>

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

// The row of the pending record for the table t, built from the row built last.
void zeile_bauen(Punkttabelle& t, const Zeilenvorlage& v, Importform form, Vorlagenzeilenbau& b) {
  const bool hpgl = form == Importform::HPGL;
  Punktzeile& z = b.Zeile;
  // The row starts with every number cell 0 (Z_Max_Zu, Durchmesser to ZStepDaten, and I to R
  // of an HPGL row stay so), Pen and Auswahl empty.
  if (b.Form != static_cast<int>(form)) {
    b = Vorlagenzeilenbau{};
    b.Form = static_cast<int>(form);
  }
  // Value i of the record into its column; the DXF and G-code readers write whole micrometres
  // (halves to even), HPGL keeps fractions.
  auto zahl = [&t, &b, &z](unsigned i, int spalte, double wert, bool runden) {
    const auto bits = std::bit_cast<std::uint64_t>(wert);
    if (bits == b.Werte[i] && ((b.Gehalten >> i) & 1U) != 0) [[likely]]
      return;
    b.Werte[i] = bits;
    // A whole number rounds to itself: only a fraction is rounded.
    if (runden && !(std::fabs(wert) < 1e15 && static_cast<double>(static_cast<std::int64_t>(wert)) == wert))
      wert = Runden_Gerade_Inline(wert);
    t.Entwurf_Zahl(z, spalte, wert);
    b.Gehalten = (b.Gehalten & ~(1U << i)) | (static_cast<std::uint32_t>(z.Zahl_Gehalten(spalte)) << i);
    b.Geaendert |= 1U << spalte;
  };
  auto text = [&t, &z, &b](int spalte, Textkennung& bisher, const Textkennung& kennung) {
    if (kennung == bisher) return;
    bisher = kennung;
    t.Entwurf_Text(z, spalte, kennung);
    b.Geaendert |= 1U << spalte;
  };
  zahl(0, Objekt, static_cast<double>(v.Objektzaehler), false);
  text(Pen, b.Art, art_kennung(t, v, hpgl ? v.Pen_HPGL : v.Pen_DXF));
  zahl(1, Farbe, static_cast<double>(v.Farbe), false);
  if (hpgl) zahl(2, Korektur, static_cast<double>(v.Korrektur), false);
  zahl(3, XPos, v.X, !hpgl);
  zahl(4, YPos, v.Y, !hpgl);
  zahl(5, ZPos, v.Z, !hpgl);
  zahl(6, XYmin, v.Vorschub_XY, false);
  zahl(7, Zmin, v.Vorschub_Z, false);
  text(Werkzeug_Art, b.Werkzeug, werkzeug_kennung(t, v, hpgl ? "1 Fräser" : "1 (Fräser)"));
  zahl(8, NR, static_cast<double>(v.Objektzaehler), false);
  if (!hpgl) {
    zahl(9, I, v.Bogen_I, true);
    zahl(10, J, v.Bogen_J, true);
    zahl(11, K, v.Bogen_K, true);
    zahl(12, R, v.Bogen_R, true);
  }
}
}  // namespace

long Vorlagenzeile_Anhaengen(Punkttabelle& t, const Zeilenvorlage& v, Importform form) {
  Vorlagenzeilenbau b;
  zeile_bauen(t, v, form, b);
  return t.Zeile_Anhaengen(b.Zeile);
}

void Vorlagenzeile_Anhaengen(Zeilenstapel& stapel, const Zeilenvorlage& v, Importform form) {
  zeile_bauen(stapel.tabelle_, v, form, stapel.bau_);
  stapel.zeile_uebernehmen();
}

}  // namespace nczam
