// The G-code reader: the moves G0 to G3 of a simple G-code file, heights turned into depths.
#include "import/Import_G_Code_Modul.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "import/Importtext.h"

namespace nczam {

namespace {

// The value text of a letter: from after its first occurrence up to the next blank.
std::optional<std::string_view> wort(std::string_view zeile, char buchstabe) {
  const auto stelle = zeile.find(buchstabe);
  if (stelle == std::string_view::npos) return std::nullopt;
  const auto rest = zeile.substr(stelle + 1);
  return rest.substr(0, rest.find(' '));
}

// Rounded to a whole number, halves to even, within 32 bits.
std::optional<double> ganz(double wert) {
  const double g = Runden_Gerade(wert);
  if (!(g >= std::numeric_limits<std::int32_t>::min() && g <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return g;
}

bool zeile_lesen(Kern& k, GCode_Leser& l, std::string_view zeile) {
  l.Bewegung = false;
  const double x0 = l.X, y0 = l.Y, z0 = l.Z;
  for (const char buchstabe : {'G', 'X', 'Y', 'Z', 'F', 'M', 'I', 'J', 'K'}) {
    const auto text = wort(zeile, buchstabe);
    if (!text) continue;
    const bool laenge = buchstabe != 'G' && buchstabe != 'F' && buchstabe != 'M';
    const auto wert = ganz(Zahlwert(*text) * (laenge ? 1000.0 : 1.0));
    if (!wert) {
      k.Fehler.Setzen(Fehlernummer::Ueberlauf);
      return false;
    }
    switch (buchstabe) {
      case 'G':
        if (*wert >= 0 && *wert <= 3) {
          k.Vorlage.Pen_DXF = "G0" + std::to_string(static_cast<int>(*wert));
          l.Bewegung = true;
        }
        break;
      case 'X': l.X = *wert; break;
      case 'Y': l.Y = *wert; break;
      case 'Z': l.Z = *wert; break;
      case 'F': l.Vorschub = *wert; break;
      case 'M': l.M = static_cast<long>(*wert); break;
      case 'I': l.I = *wert; break;
      case 'J': l.J = *wert; break;
      default: l.K = *wert; break;
    }
  }
  if (l.M == 30) return true;
  if (!l.Bewegung) return true;
  Zeilenvorlage& v = k.Vorlage;
  v.X = l.X;
  v.Y = l.Y;
  v.Z = l.Z;
  v.Vorschub_XY = l.Vorschub;
  v.Vorschub_Z = 0;
  // An arc's centre is given from its start point; the table holds it absolute. Other moves
  // carry no centre.
  const bool bogen = v.Pen_DXF == "G02" || v.Pen_DXF == "G03";
  v.Bogen_I = bogen ? x0 + l.I : 0;
  v.Bogen_J = bogen ? y0 + l.J : 0;
  v.Bogen_K = bogen ? z0 + l.K : 0;
  v.Bogen_R = 0;
  if (l.Stapel)
    Vorlagenzeile_Anhaengen(*l.Stapel, v, Importform::DXF_GCode);
  else
    Vorlagenzeile_Anhaengen(k.Tabelle, v, Importform::DXF_GCode);
  return true;
}

}  // namespace

bool GCode_Zeilen_lesen(Kern& k, std::string_view text) {
  GCode_Leser leser;
  // The rows reach the table block by block, and all of them when the reading ends.
  Zeilenstapel stapel(k.Tabelle);
  leser.Stapel = &stapel;
  while (!text.empty()) {
    const auto ende = text.find_first_of("\r\n");
    const std::string_view zeile = text.substr(0, ende);
    if (!zeile_lesen(k, leser, zeile)) return false;
    // The line with M30 adds no row and ends the file.
    if (leser.M == 30) break;
    if (ende == std::string_view::npos) break;
    text.remove_prefix(ende + (text.compare(ende, 2, "\r\n") == 0 ? 2 : 1));
  }
  return true;
}

void GCode_Tiefe_umrechnen(Punkttabelle& t) {
  const long n = t.Zeilenanzahl();
  double h = -std::numeric_limits<double>::infinity();
  for (long r = 2; r <= n - 1; ++r) h = std::max(h, t.Zahlwert(r, ZPos));
  const Textkennung g02 = t.Kennung("G02"), g03 = t.Kennung("G03");
  for (long r = 2; r <= n - 1; ++r) {
    t.Zelle_Setzen_Zahl(r, ZPos, std::trunc(h - t.Zahlwert(r, ZPos)));
    if (t.Zelle_Ist(r, Pen, g02) || t.Zelle_Ist(r, Pen, g03))
      t.Zelle_Setzen_Zahl(r, K, std::trunc(h - t.Zahlwert(r, K)));
  }
}

bool GCode_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht*) {
  Punkttabelle& t = k.Tabelle;
  // 1. Empty table with its start row.
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  t.Punkttabelle_Leeren();
  Startzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(t, k.Vorlage, Importform::DXF_GCode);
  // 2. The moves.
  const auto datei = Importtext::Lesen(k.Einst.LetzteDatei, k.Fehler);
  const std::optional<std::string_view> text = datei ? std::optional(datei->Text()) : std::nullopt;
  if (!text || !GCode_Zeilen_lesen(k, *text)) {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return false;
  }
  // 3. End row.
  Endzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(t, k.Vorlage, Importform::DXF_GCode);
  // 4.–7. Without a move there is nothing to shift, no depth and no first move.
  if (t.Zeilenanzahl() >= 3) {
    Nullpunkt_und_Material_vorbelegen(t, ausdehnung);
    GCode_Tiefe_umrechnen(t);
    Ausdehnung_Z(t, ausdehnung);
    Nullpunkt_Z_setzen(t, ausdehnung);
    Ausdehnung_Z(t, ausdehnung);
    t.Zelle_Setzen_Zahl(1, XYmin, ausdehnung.Z.Groesste);
    t.Zelle_Setzen(2, Pen, "G00");
  }
  // 8.
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  k.Ob.Befehl_Freigeben(Befehl::Speichern_unter, true);
  return true;
}

}  // namespace nczam
