// The G-code reader: the moves G0 to G3 of a G-code file as CAM programs write it, heights
// turned into depths.
#include "import/Import_G_Code_Modul.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "import/Importtext.h"

namespace nczam {

namespace {

struct Wort {
  char Buchstabe;  // upper case
  double Wert;     // 0 without a number
  bool Mit_Zahl;
};

constexpr bool buchstabe(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
constexpr bool ziffer(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Rounded to a whole number, halves to even, within 32 bits.
std::optional<double> ganz(double wert) {
  const double g = Runden_Gerade(wert);
  if (!(g >= std::numeric_limits<std::int32_t>::min() && g <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return g;
}

// The number at zeile[i]: sign, digits, point, digits; the place after it. Nothing when no
// digit is there.
std::optional<double> zahl(std::string_view zeile, std::size_t& i) {
  std::size_t j = i;
  bool negativ = false;
  if (j < zeile.size() && (zeile[j] == '-' || zeile[j] == '+')) negativ = zeile[j++] == '-';
  double wert = 0;
  bool eine = false;
  while (j < zeile.size() && ziffer(static_cast<unsigned char>(zeile[j]))) {
    wert = wert * 10 + (zeile[j++] - '0');
    eine = true;
  }
  if (j < zeile.size() && zeile[j] == '.') {
    ++j;
    std::uint64_t bruch = 0;
    double teiler = 1;
    while (j < zeile.size() && ziffer(static_cast<unsigned char>(zeile[j]))) {
      if (teiler < 1e17) {
        bruch = bruch * 10 + static_cast<unsigned>(zeile[j] - '0');
        teiler *= 10;
      }
      ++j;
      eine = true;
    }
    wert += static_cast<double>(bruch) / teiler;
  }
  if (!eine) return std::nullopt;
  // An exponent written onto the number ("1e20"), as the number parse of the program reads it.
  if (j + 1 < zeile.size() && (zeile[j] == 'e' || zeile[j] == 'E')) {
    std::size_t k = j + 1;
    const bool minus = zeile[k] == '-';
    if (zeile[k] == '-' || zeile[k] == '+') ++k;
    if (k < zeile.size() && ziffer(static_cast<unsigned char>(zeile[k]))) {
      int exponent = 0;
      for (; k < zeile.size() && ziffer(static_cast<unsigned char>(zeile[k])); ++k)
        exponent = std::min(exponent * 10 + (zeile[k] - '0'), 1000);
      for (int n = 0; n < exponent && wert != 0 && std::isfinite(wert); ++n) wert = minus ? wert / 10 : wert * 10;
      j = k;
    }
  }
  i = j;
  return wert == 0 ? 0.0 : (negativ ? -wert : wert);
}

class Zeilenleser {
 public:
  Zeilenleser(Kern& k, GCode_Leser& l) : k_(k), l_(l) { worte_.reserve(32); }

  // One line; false after an error.
  bool Lesen(std::string_view zeile, bool letzte_ohne_ende);

 private:
  std::string zeilenangabe() const { return "Zeile " + std::to_string(l_.Zeile); }

  bool fehler(long nummer) {
    k_.Fehler.Setzen(nummer, zeilenangabe() + ": " + Fehlerbeschreibung(nummer));
    return false;
  }
  void warnen(std::string text) {
    if (l_.Bericht) l_.Bericht->Warnen(std::move(text));
  }
  void uebergehen(std::string_view art) {
    if (l_.Bericht) l_.Bericht->Uebergehen(art);
  }

  // The words of the line, comments left out; false when the line ends inside a comment.
  bool zerlegen(std::string_view zeile);
  // A length of the file in µm (inches converted).
  std::optional<double> laenge(double wert) const { return ganz(wert * (l_.Zoll ? 25400.0 : 1000.0)); }

  Kern& k_;
  GCode_Leser& l_;
  std::vector<Wort> worte_;
  bool ausdruck_gemeldet_ = false, ebene_gemeldet_ = false, radius_gemeldet_ = false;
};

bool Zeilenleser::zerlegen(std::string_view zeile) {
  worte_.clear();
  std::size_t i = 0;
  while (i < zeile.size()) {
    const auto c = static_cast<unsigned char>(zeile[i]);
    if (c == '(') {
      const auto zu = zeile.find(')', i + 1);
      if (zu == std::string_view::npos) return false;
      i = zu + 1;
    } else if (c == ';') {
      break;
    } else if (buchstabe(c)) {
      Wort w{static_cast<char>(c & ~0x20), 0, false};
      ++i;
      while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
      if (i < zeile.size() && (zeile[i] == '[' || zeile[i] == '#')) {
        // An expression or a parameter: not evaluated, the word is passed over.
        if (!ausdruck_gemeldet_) {
          ausdruck_gemeldet_ = true;
          warnen(zeilenangabe() + ": Ausdrücke und Parameter (\"[…]\", \"#\") werden nicht ausgewertet; solche Wörter sind übergangen.");
        }
        if (zeile[i] == '[') {
          int tiefe = 0;
          for (; i < zeile.size(); ++i) {
            if (zeile[i] == '[') ++tiefe;
            if (zeile[i] == ']' && --tiefe == 0) break;
          }
          ++i;
        }
        continue;
      }
      if (const auto z = zahl(zeile, i)) {
        w.Wert = *z;
        w.Mit_Zahl = true;
      }
      worte_.push_back(w);
    } else {
      ++i;
    }
  }
  return true;
}

bool Zeilenleser::Lesen(std::string_view zeile, bool letzte_ohne_ende) {
  const bool ganz_gelesen = zerlegen(zeile);
  bool ohne_zahl = false;
  for (const Wort& w : worte_) ohne_zahl |= !w.Mit_Zahl;
  if (letzte_ohne_ende && (!ganz_gelesen || ohne_zahl)) {
    warnen("Die Datei endet mitten in der " + zeilenangabe() + "; der gelesene Teil ist übernommen.");
  } else if (!ganz_gelesen) {
    warnen(zeilenangabe() + ": ein Kommentar ohne \")\" reicht bis zum Zeilenende.");
  } else if (ohne_zahl && ++l_.Ohne_Zahl <= 5) {
    for (const Wort& w : worte_)
      if (!w.Mit_Zahl) {
        warnen(zeilenangabe() + ": das Wort \"" + std::string(1, w.Buchstabe) + "\" hat keine Zahl und zählt als 0.");
        break;
      }
  }

  // 1. The G words first: units, distance mode and plane hold for the words of their line.
  bool bewegungswort = false;
  bool keine_bewegung = false;  // G4, G10, G28, G30, G53, G92: the axis words are no move
  for (const Wort& w : worte_) {
    if (w.Buchstabe != 'G') continue;
    const double g = w.Wert;
    const double g10 = std::round(g * 10);
    if (g == 0 || g == 1 || g == 2 || g == 3) {
      l_.Bewegung = static_cast<int>(g);
      bewegungswort = true;
    } else if (g == 17 || g == 18 || g == 19) {
      l_.Ebene = static_cast<int>(g);
    } else if (g == 20) {
      l_.Zoll = l_.Zoll_gelesen = true;
    } else if (g == 21) {
      l_.Zoll = false;
      l_.Millimeter_gelesen = true;
    } else if (g == 90) {
      l_.Inkrementell = false;
    } else if (g == 91) {
      l_.Inkrementell = true;
    } else if (g10 == 901) {
      l_.Mitte_absolut = true;
    } else if (g10 == 911) {
      l_.Mitte_absolut = false;
    } else if (g == 4) {
      keine_bewegung = true;
    } else if (g == 10 || g == 28 || g == 30 || g == 53 || g == 92 || (g10 >= 921 && g10 <= 923)) {
      keine_bewegung = true;
      uebergehen("G" + Zahl_als_Text_Punkt(g));
    } else if (g == 80) {
      l_.Bewegung = -1;
    } else if ((g >= 81 && g <= 89) || g10 == 382 || g10 == 383 || g10 == 384 || g10 == 385 || g == 33 ||
               g10 == 331 || g == 76 || g == 73 || g == 5 || g10 == 51) {
      // Cycles, threads, probing and splines: what they do is not read.
      if (g >= 73 && g <= 89) l_.Bewegung = -2;
      uebergehen("G" + Zahl_als_Text_Punkt(g));
    }
  }

  // 2. The other words.
  const GCode_Leser vorher = l_;
  bool achsen = false, bogenworte = false, radius = false;
  double i = 0, j = 0, kk = 0, r = 0;
  for (const Wort& w : worte_) {
    const char b = w.Buchstabe;
    if (b == 'X' || b == 'Y' || b == 'Z' || b == 'I' || b == 'J' || b == 'K' || b == 'R') {
      const auto wert = laenge(w.Wert);
      if (!wert) return fehler(Fehlernummer::Ueberlauf);
      switch (b) {
        case 'X': l_.X = l_.Inkrementell ? l_.X + *wert : *wert; achsen = true; break;
        case 'Y': l_.Y = l_.Inkrementell ? l_.Y + *wert : *wert; achsen = true; break;
        case 'Z': l_.Z = l_.Inkrementell ? l_.Z + *wert : *wert; achsen = true; break;
        case 'I': i = *wert; bogenworte = true; break;
        case 'J': j = *wert; bogenworte = true; break;
        case 'K': kk = *wert; bogenworte = true; break;
        default: r = *wert; radius = true; bogenworte = true; break;
      }
      if (!ganz(l_.X) || !ganz(l_.Y) || !ganz(l_.Z)) return fehler(Fehlernummer::Ueberlauf);
    } else if (b == 'F') {
      const auto f = ganz(w.Wert * (l_.Zoll ? 25.4 : 1.0));
      if (!f) return fehler(Fehlernummer::Ueberlauf);
      l_.Vorschub = *f;
    } else if (b == 'M') {
      const auto m = ganz(w.Wert);
      if (!m) return fehler(Fehlernummer::Ueberlauf);
      if (*m == 2 || *m == 30) l_.Ende = true;
    }
  }
  // The line with the program's end adds no row.
  if (l_.Ende) return true;
  if (keine_bewegung) {
    // Positions of those words are not where the tool goes: the position stays.
    l_.X = vorher.X;
    l_.Y = vorher.Y;
    l_.Z = vorher.Z;
    return true;
  }
  // In a drilling cycle the tool ends each hole above it, where it was.
  if (l_.Bewegung == -2) l_.Z = vorher.Z;
  const bool bogen = l_.Bewegung == 2 || l_.Bewegung == 3;
  if (!bewegungswort && !(l_.Bewegung >= 0 && (achsen || (bogen && bogenworte)))) return true;

  Zeilenvorlage& v = k_.Vorlage;
  v.Pen_DXF = "G0" + std::to_string(l_.Bewegung);
  v.X = l_.X;
  v.Y = l_.Y;
  v.Z = l_.Z;
  v.Vorschub_XY = l_.Vorschub;
  v.Vorschub_Z = 0;
  v.Bogen_I = v.Bogen_J = v.Bogen_K = v.Bogen_R = 0;
  const double x0 = vorher.X, y0 = vorher.Y, z0 = vorher.Z;
  if (bogen && l_.Ebene != 17) {
    // Arcs in another plane are drawn as their chord.
    if (!ebene_gemeldet_) {
      ebene_gemeldet_ = true;
      warnen(zeilenangabe() + ": Bögen in der Ebene G" + std::to_string(l_.Ebene) +
             " sind als gerade Strecken übernommen.");
    }
    v.Pen_DXF = "G01";
  } else if (bogen && radius && !(i != 0 || j != 0)) {
    // The radius form: the centre on the bisector of the chord, on the side the direction and
    // the sign of R give (negative: the arc of more than half a circle).
    const double dx = l_.X - x0, dy = l_.Y - y0;
    const double d = std::hypot(dx, dy);
    if (d == 0 || r == 0) {
      if (!radius_gemeldet_) {
        radius_gemeldet_ = true;
        warnen(zeilenangabe() + ": ein Bogen mit R ohne Weg oder mit R0 ist als gerade Strecke übernommen.");
      }
      v.Pen_DXF = "G01";
    } else {
      double h2 = r * r - d * d / 4;
      if (h2 < 0) {
        // R shorter than half the chord (rounding in the file): half a circle.
        if (-h2 > 1e-4 * r * r && !radius_gemeldet_) {
          radius_gemeldet_ = true;
          warnen(zeilenangabe() + ": der Radius R ist kürzer als die halbe Sehne; der Bogen ist als Halbkreis übernommen.");
        }
        h2 = 0;
      }
      const double h = std::sqrt(h2);
      // Left of the chord for counter-clockwise arcs of up to half a circle.
      const double seite = (l_.Bewegung == 3 ? 1.0 : -1.0) * (r > 0 ? 1.0 : -1.0);
      v.Bogen_I = x0 + dx / 2 - seite * h * dy / d;
      v.Bogen_J = y0 + dy / 2 + seite * h * dx / d;
      v.Bogen_K = z0;
    }
  } else if (bogen) {
    v.Bogen_I = l_.Mitte_absolut ? i : x0 + i;
    v.Bogen_J = l_.Mitte_absolut ? j : y0 + j;
    v.Bogen_K = l_.Mitte_absolut ? kk : z0 + kk;
  }
  if (!ganz(v.Bogen_I) || !ganz(v.Bogen_J) || !ganz(v.Bogen_K)) return fehler(Fehlernummer::Ueberlauf);
  if (l_.Stapel)
    Vorlagenzeile_Anhaengen(*l_.Stapel, v, Importform::DXF_GCode);
  else
    Vorlagenzeile_Anhaengen(k_.Tabelle, v, Importform::DXF_GCode);
  return true;
}

}  // namespace

bool GCode_Zeilen_lesen(Kern& k, std::string_view text, Importbericht* bericht) {
  GCode_Leser leser;
  leser.Bericht = bericht;
  // The rows reach the table block by block, and all of them when the reading ends.
  Zeilenstapel stapel(k.Tabelle);
  leser.Stapel = &stapel;
  Zeilenleser zeilen(k, leser);
  bool gut = true;
  while (!text.empty()) {
    const auto ende = text.find_first_of("\r\n");
    const std::string_view zeile = text.substr(0, ende);
    ++leser.Zeile;
    if (!zeilen.Lesen(zeile, ende == std::string_view::npos)) {
      gut = false;
      break;
    }
    // The line with M2 or M30 ends the program.
    if (leser.Ende) break;
    if (ende == std::string_view::npos) break;
    text.remove_prefix(ende + (text.compare(ende, 2, "\r\n") == 0 ? 2 : 1));
  }
  if (bericht) {
    if (leser.Ohne_Zahl > 5)
      bericht->Warnen("Weitere " + std::to_string(leser.Ohne_Zahl - 5) + " Zeilen mit Wörtern ohne Zahl.");
    if (leser.Zoll_gelesen)
      bericht->Einheiten = leser.Millimeter_gelesen ? "Zoll (G20) und Millimeter (G21), Zoll in Millimeter umgerechnet"
                                                    : "Zoll (G20), in Millimeter umgerechnet";
  }
  return gut;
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

bool GCode_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht* bericht) {
  Punkttabelle& t = k.Tabelle;
  // 1. Empty table with its start row.
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  t.Punkttabelle_Leeren();
  Startzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(t, k.Vorlage, Importform::DXF_GCode);
  // 2. The moves.
  const auto datei = Importtext::Lesen(k.Einst.LetzteDatei, k.Fehler);
  const std::optional<std::string_view> text = datei ? std::optional(datei->Text()) : std::nullopt;
  if (!text || !GCode_Zeilen_lesen(k, *text, bericht)) {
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
