// The DXF reader: lines, points, arcs, circles, polylines (with bulges), splines, ellipses and
// inserted blocks of a DXF drawing, read group by group.
#include "import/Import_DXF_Modul.h"

#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "import/Bogenaufloesung.h"
#include "import/Import_DXF_Elemente.h"
#include "import/Import_DXF_Kurven.h"
#include "import/Importtext.h"

namespace nczam {

namespace {

constexpr double kGrad = std::numbers::pi / 180.0;

// Rounded to a whole number (halves to even) within the 32-bit range; false for NaN too. The
// bounds are where the rounding leaves the range: -2^31 - 0.5 rounds to the even -2^31,
// 2^31 - 0.5 to the even 2^31.
bool ganz_im_bereich(double wert) { return (wert >= -2147483648.5) & (wert < 2147483647.5); }

// Cut toward zero to 0.001: Abschneiden_auf(wert, 3) without its library calls, for the points
// of every arc. A value within binary noise (4 units in the last place) of a whole number of
// thousandths is that number.
inline double T(double wert) {
  const double skaliert = wert * 1000.0;
  const double naechste = Runden_Gerade_Inline(skaliert);
  const double betrag = std::fabs(skaliert);
  double ulp = std::numeric_limits<double>::quiet_NaN();  // at infinity, as nextafter gives
  if (betrag < std::numeric_limits<double>::infinity())
    ulp = std::bit_cast<double>(std::bit_cast<std::uint64_t>(betrag) + 1) - betrag;
  if (std::fabs(skaliert - naechste) <= 4 * ulp) return naechste / 1000.0;
  return Abschneiden_Inline(skaliert) / 1000.0;
}

// The text as lines, without their line ends (CR LF, LF or a lone CR), taken one at a time.
class Zeilen {
 public:
  explicit Zeilen(std::string_view text) : rest_(text) {}
  // The next line; nothing at the end of the text.
  [[gnu::always_inline]] std::optional<std::string_view> Naechste() {
    if (rest_.empty()) return std::nullopt;
    // Most lines are short: eight bytes at a time find their end sooner than a library search.
    std::size_t ende = 0;
    const std::size_t n = rest_.size();
    while (ende + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, rest_.data() + ende, 8);
      const std::uint64_t treffer = Nullbytes(w ^ 0x0A0A0A0A0A0A0A0AULL) | Nullbytes(w ^ 0x0D0D0D0D0D0D0D0DULL);
      if (treffer != 0) {
        ende += static_cast<std::size_t>(std::countr_zero(treffer)) / 8;
        break;
      }
      ende += 8;
    }
    if (ende + 8 > n)
      while (ende < n && rest_[ende] != '\n' && rest_[ende] != '\r') ++ende;
    const std::string_view zeile = rest_.substr(0, ende);
    ++nummer_;
    if (ende == n) {
      rest_ = {};
    } else {
      rest_.remove_prefix(ende + (rest_[ende] == '\r' && ende + 1 < n && rest_[ende + 1] == '\n' ? 2 : 1));
    }
    return zeile;
  }
  // The lines taken so far: the number of the last one.
  long Nummer() const { return nummer_; }

 private:
  std::string_view rest_;
  long nummer_ = 0;
};

// The line shows the object count in the field "Anzahl :" and lets the window work, at most
// every 50 ms: a drawing of a million lines would otherwise spend its time repainting.
class Fortschritt {
 public:
  explicit Fortschritt(Kern& k) : k_(k) {}
  [[gnu::always_inline]] void Zeile() {
    if ((++zaehler_ & 0x3FF) != 1) return;
    anzeigen();
  }

 private:
  void anzeigen() {
    const auto jetzt = std::chrono::steady_clock::now();
    if (zaehler_ != 1 && jetzt - zuletzt_ < std::chrono::milliseconds(50)) return;
    zuletzt_ = jetzt;
    k_.Anzeige.Feld_Setzen(Feld::Anzahl, Zahl_als_Text(static_cast<double>(k_.Vorlage.Objektzaehler)));
    k_.Ob.Ereignisse_Abarbeiten();
  }

  Kern& k_;
  unsigned long zaehler_ = 0;
  std::chrono::steady_clock::time_point zuletzt_{};
};

// The motion word of the rows that follow; most calls name the word already set.
inline void bewegung(DXF_Leser& l, const char* wort) {
  std::string& pen = l.k.Vorlage.Pen_DXF;
  const std::size_t n = std::char_traits<char>::length(wort);
  if (pen.size() == n && std::memcmp(pen.data(), wort, n) == 0) return;
  pen.assign(wort, n);
}

void werte_loeschen(DXF_Zustand& z) {
  z.X = z.Y = z.Z = z.X2 = z.Y2 = z.Z2 = 0;
  z.I = z.J = z.K = z.R = 0;
  z.Radius = 0;
  z.Ausbuchtung = 0;
  z.Flags = 0;
}

void ausgeben(DXF_Leser& l, double x, double y, double z) {
  l.Z.X = x;
  l.Z.Y = y;
  l.Z.Z = z;
  DXF_Zeile_anfuegen(l);
}


// --- Entity handlers ---

void linie(DXF_Leser& l) {
  DXF_Zustand& z = l.Z;
  bewegung(l, "G00");
  DXF_Zeile_anfuegen(l);
  z.X = z.X2;
  z.Y = z.Y2;
  z.Z = z.Z2;
  bewegung(l, "G01");
  DXF_Zeile_anfuegen(l);
  werte_loeschen(z);
}

void punkt(DXF_Leser& l) {
  l.k.Vorlage.Objektzaehler += 1;
  bewegung(l, "G00");
  DXF_Zeile_anfuegen(l);
  bewegung(l, "G01");
  DXF_Zeile_anfuegen(l);
  werte_loeschen(l.Z);
  bewegung(l, "G00");
}

void bogen(DXF_Leser& l) {
  DXF_Zustand& z = l.Z;
  if (z.Spiegeln) {
    // Seen from below: the centre mirrored in X, the arc counter-clockwise from 180° - end to
    // 180° - start, as a mirrored arc is drawn.
    z.Spiegeln = false;
    z.X = -z.X;
    const double a = std::fmod(180 - z.Endwinkel, 360.0), b = std::fmod(180 - z.Startwinkel, 360.0);
    z.Startwinkel = a < 0 ? a + 360 : a;
    z.Endwinkel = b < 0 ? b + 360 : b;
  }
  bewegung(l, "G00");
  if (l.k.Einst.Kreis_in_Strecken != 0)
    Bogen_in_Strecken(l, l.Z.Startwinkel, l.Z.Endwinkel, l.Z.Radius);
  else
    Bogen_als_G03(l, l.Z.Startwinkel, l.Z.Endwinkel, l.Z.Radius);
  bewegung(l, "G00");
}

void kreis(DXF_Leser& l) {
  if (l.Z.Spiegeln) {
    l.Z.Spiegeln = false;
    l.Z.X = -l.Z.X;
  }
  l.k.Vorlage.Objektzaehler += 1;
  l.Z.Startwinkel = 0;
  l.Z.Endwinkel = 360;
  bogen(l);
}

// A vertex that may start or end a bulge arc.
void scheitel(DXF_Leser& l) {
  DXF_Zustand& z = l.Z;
  // 1./2. An arc opened at the last vertex ends here; a bulge here opens the next.
  if (z.Bogen_Zustand == 1) z.Bogen_Zustand = 2;
  if (z.Ausbuchtung != 0) {
    z.Bogen_Winkel_vorher = z.Bogen_Winkel;
    z.Bogen_Winkel = 4 * std::atan(z.Ausbuchtung) / kGrad;
    if (z.Bogen_Zustand == 0) {
      z.Bogen_Zustand = 1;
      z.Bogen_Start_X = z.X;
      z.Bogen_Start_Y = z.Y;
      z.Bogen_Start_Z = z.Z;
    }
  }
  if (z.Bogen_Zustand != 2) {
    // 4. A plain vertex.
    DXF_Zeile_anfuegen(l);
    werte_loeschen(z);
    bewegung(l, "G01");
    return;
  }
  // 3. The arc from the arc start to this vertex, its included angle from its start vertex.
  const double theta = z.Ausbuchtung != 0 ? z.Bogen_Winkel_vorher : z.Bogen_Winkel;
  z.Bogen_Zustand = z.Ausbuchtung != 0 ? 1 : 0;
  const double ende_x = z.X, ende_y = z.Y, ende_z = z.Z;
  const double dx = z.X - z.Bogen_Start_X, dy = z.Y - z.Bogen_Start_Y;
  const double phi = DXF_Richtungswinkel(dx, dy);
  const double c = std::sqrt(dx * dx + dy * dy);
  const double r = Abschneiden_auf((c / 2) / std::sin(theta / 2 * kGrad), 5);
  double psi = r < 0 ? phi - 90 - theta / 2 : phi + 90 - theta / 2;
  if (psi >= 360) psi -= 360;
  const double start = psi - 180;
  z.X = z.Bogen_Start_X + T(std::fabs(r) * std::cos(psi * kGrad));
  z.Y = z.Bogen_Start_Y + T(std::fabs(r) * std::sin(psi * kGrad));
  z.Z = 0;
  // The arc ends on the vertex itself: its end point computed from the centre may miss it by a
  // micrometre, and a closed polyline would then not be closed.
  l.Bogen_Ende = DXF_Punkt{ende_x, ende_y};
  Bogen_in_Strecken(l, start, start + theta, r);
  l.Bogen_Ende.reset();
  z.Bogen_Start_X = ende_x;
  z.Bogen_Start_Y = ende_y;
  z.Bogen_Start_Z = ende_z;
  werte_loeschen(z);
}

void polylinienpunkt(DXF_Leser& l) {
  DXF_Zustand& z = l.Z;
  // 1./2. A polyline header records where a closed polyline starts and emits nothing.
  if ((z.Punkte_folgen & 1) != 0) {
    if (z.Unterklasse == "AcDb3dPolyline" || z.Unterklasse == "AcDb2dPolyline") {
      z.Erster_X = z.X;
      z.Erster_Y = z.Y;
      z.Erster_Z = z.Z;
      z.Gemerkte_Flags = z.Flags;
    }
    bewegung(l, "G00");
  }
  if (z.Punkte_folgen > 0) return;
  // 3. An open bulge arc: this vertex ends it.
  if (z.Bogen_offen != 0) {
    scheitel(l);
    if (z.Bogen_Zustand == 0) z.Bogen_offen = 0;
    return;
  }
  // 4. A bulge here opens one.
  if (z.Ausbuchtung != 0) {
    z.Bogen_offen = z.Ausbuchtung;
    scheitel(l);
    return;
  }
  // 5. A plain vertex.
  DXF_Zeile_anfuegen(l);
  werte_loeschen(z);
  bewegung(l, "G01");
}

enum class Handler { Keiner, Bogen, Linie, Punkt, Kreis, Scheitel, Polylinie };

Handler nach_name(std::string_view name) {
  if (name == "ARC") return Handler::Bogen;
  if (name == "LINE") return Handler::Linie;
  if (name == "POINT") return Handler::Punkt;
  if (name == "CIRCLE") return Handler::Kreis;
  if (name == "VERTEX") return Handler::Scheitel;
  if (name == "POLYLINE") return Handler::Polylinie;
  return Handler::Keiner;  // ELLIPSE and everything else
}

void element_ausgeben(DXF_Leser& l) {
  const std::string& u = l.Z.Unterklasse;
  Handler h = Handler::Keiner;
  if (u == "AcDbArc") h = Handler::Bogen;
  else if (u == "AcDbLine") h = Handler::Linie;
  else if (u == "AcDbPoint") h = Handler::Punkt;
  else if (u == "AcDbCircle") h = Handler::Kreis;
  else if (u == "AcDbVertex" || u == "AcDb2dVertex" || u == "AcDb3dPolylineVertex") h = Handler::Scheitel;
  else if (u == "AcDbPolyline" || u == "AcDb2dPolyline" || u == "AcDb3dPolyline") h = Handler::Polylinie;
  else if (u == "AcDbEntity" || u.empty()) h = nach_name(l.Z.Elementname);
  switch (h) {
    case Handler::Bogen: bogen(l); break;
    case Handler::Linie: linie(l); break;
    case Handler::Punkt: punkt(l); break;
    case Handler::Kreis: kreis(l); break;
    case Handler::Scheitel: scheitel(l); break;
    case Handler::Polylinie: polylinienpunkt(l); break;
    case Handler::Keiner: break;
  }
}

// The closing row of a closed polyline: back to its first vertex.
void schliessen(DXF_Leser& l) {
  DXF_Zustand& z = l.Z;
  z.X = z.Erster_X;
  z.Y = z.Erster_Y;
  z.Z = z.Erster_Z;
}

void polylinie_beenden(DXF_Zustand& z) {
  z.Punktanzahl = z.Verbleibend = 0;
  z.Ausbuchtung = z.Bogen_offen = 0;
  z.Punkte_folgen = z.Flags = z.Gemerkte_Flags = 0;
  z.Bogen_Zustand = 0;
}

// Zahlwert of a value line: the plain decimal form drawings are written in (an optional "-",
// digits with an optional point, nothing after them) read at once; any other text as Zahlwert
// reads it. Up to 15 digits, below 2^53, are a whole number held exactly, and so is a power of
// ten up to 10^22: the one division rounds as reading the decimal does. Longer ones (programs
// that write every digit of a double) go to from_chars as Zahlwert does in the end. A number
// beyond the range of a double ("1e400") gives infinity, which the callers report as overflow.
double zahl(std::string_view text) {
  constexpr double zehner[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const std::size_t n = text.size();
  const bool negativ = n > 0 && text[0] == '-';
  std::size_t i = negativ ? 1 : 0;
  const std::size_t anfang = i;
  std::uint64_t ziffern = 0;
  int anzahl = 0, nachkomma = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++anzahl)
    ziffern = ziffern * 10 + static_cast<std::uint64_t>(text[i] - '0');
  if (i < n && text[i] == '.') {
    for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++anzahl, ++nachkomma)
      ziffern = ziffern * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  if (i != n || anzahl == 0) return Zahlwert_Unbegrenzt(text);
  double wert = 0;
  if (anzahl <= 15) {
    wert = static_cast<double>(ziffern) / zehner[nachkomma];
  } else {
    // Without an exponent and at most a few dozen digits the value is neither too large nor
    // too small for a double.
    if (anzahl > 40) return Zahlwert_Unbegrenzt(text);
    const auto ergebnis = std::from_chars(text.data() + anfang, text.data() + n, wert);
    if (ergebnis.ec != std::errc{} || ergebnis.ptr != text.data() + n) return Zahlwert_Unbegrenzt(text);
  }
  if (wert == 0) return 0.0;  // no negative zero, as Zahlwert
  return negativ ? -wert : wert;
}

// A value line read as a whole number (halves to even); nothing beyond the 32-bit range.
std::optional<long> ganzzahl(std::string_view text) {
  const double g = zahl(text);
  if (!ganz_im_bereich(g)) return std::nullopt;
  return static_cast<long>(Runden_Gerade(g));
}

// Angles beyond ten turns are no drawing's: the segment loop would run for ever.
// Angles beyond ten turns are no drawing's: the segment loop would run for ever.
constexpr double kGroesster_Winkel = 3600;

// The lines of a value error: the value line follows the group code line.
void fehler(DXF_Leser& l, long nummer, long zeile, const std::string& text) {
  if (l.Fehlernummer != 0) return;
  l.Fehlernummer = nummer;
  l.Fehlertext = "Zeile " + std::to_string(zeile) + ": " + text;
}

void ueberlauf(DXF_Leser& l, std::string_view wert) {
  fehler(l, Fehlernummer::Ueberlauf, l.Zeile + 1,
         "Überlauf: der Wert „" + std::string(wert.substr(0, 40)) + "“ liegt außerhalb des Zahlenbereichs.");
}

[[gnu::always_inline]] inline double mikrometer(DXF_Leser& l, std::string_view text) {
  const double v = Abschneiden_Inline(zahl(text) * l.Faktor);
  if (!ganz_im_bereich(v) && l.Zeile_zu_gross == 0) l.Zeile_zu_gross = l.Zeile + 1;
  return v;
}

inline std::string_view ohne_blanks(std::string_view s) {
  // Names and codes are nearly always written without blanks.
  if (!s.empty() && s.front() > ' ' && s.back() > ' ') return s;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A group code line: a whole number with any blanks before and after it.
bool code_lesen_lang(std::string_view s, int& code) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
  const bool negativ = i < n && s[i] == '-';
  if (negativ) ++i;
  const std::size_t anfang = i;
  int wert = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9' && i - anfang < 9) wert = wert * 10 + (s[i++] - '0');
  if (i == anfang) return false;
  while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i != n) return false;
  code = negativ ? -wert : wert;
  return true;
}

// The same, at once for the three characters of a code right-aligned as DXF writes it. On the
// path of every group: kept inside the reading loop.
[[gnu::always_inline]] inline bool code_lesen(std::string_view s, int& code) {
  if (s.size() == 3) {
    const unsigned a = static_cast<unsigned char>(s[0]) - '0', b = static_cast<unsigned char>(s[1]) - '0',
                   c = static_cast<unsigned char>(s[2]) - '0';
    if (c < 10) {
      if (a < 10 && b < 10) {
        code = static_cast<int>(a * 100 + b * 10 + c);
        return true;
      }
      if (s[0] == ' ' && b < 10) {
        code = static_cast<int>(b * 10 + c);
        return true;
      }
      if (s[0] == ' ' && s[1] == ' ') {
        code = static_cast<int>(c);
        return true;
      }
    }
  }
  return code_lesen_lang(s, code);
}

// The groups of the text, one at a time: a group code line and its value line.
class Gruppen {
 public:
  explicit Gruppen(std::string_view text) : zeilen_(text) {}
  enum class Ergebnis { Gruppe, Ende, Kein_Code };
  [[gnu::always_inline]] Ergebnis Naechste() {
    const auto c = zeilen_.Naechste();
    if (!c) return Ergebnis::Ende;
    Zeile = zeilen_.Nummer();
    Codetext = *c;
    if (!code_lesen(*c, Code)) return Ergebnis::Kein_Code;
    const auto w = zeilen_.Naechste();
    if (!w) return Ergebnis::Ende;
    Wert = *w;
    return Ergebnis::Gruppe;
  }
  int Code = 0;
  std::string_view Wert, Codetext;
  long Zeile = 0;  // of the group code line

 private:
  Zeilen zeilen_;
};

void kein_code(DXF_Leser& l, const Gruppen& g) {
  std::string text(g.Codetext.substr(0, 40));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  fehler(l, Fehlernummer::Typen_unvertraeglich, g.Zeile,
         "„" + text + "“ steht, wo ein Gruppencode stehen muss; die Datei ist keine lesbare DXF-Datei.");
}

// --- The entity reader of the drawing itself: lines, arcs, circles, points and lightweight
// polylines go straight from their groups to rows. ---

void x_setzen(DXF_Leser& l, double v) {
  DXF_Zustand& z = l.Z;
  if (z.Verbleibend > 0 && z.Verbleibend < z.Punktanzahl && z.Unterklasse == "AcDbPolyline") {
    z.Punkte_folgen = 0;
    polylinienpunkt(l);
  }
  z.X = v;
  if ((z.Flags & 1) != 0) {
    z.Erster_X = z.X;
    z.Gemerkte_Flags = z.Flags;
  }
  z.Verbleibend = std::max(0L, z.Verbleibend - 1);
}

void y_setzen(DXF_Leser& l, double v, bool y) {
  DXF_Zustand& z = l.Z;
  const bool geschlossen = (z.Flags & 1) != 0;
  (y ? z.Y : z.Z) = v;
  if (geschlossen) {
    (y ? z.Erster_Y : z.Erster_Z) = v;
    z.Gemerkte_Flags = z.Flags;
  }
}

void flags_setzen(DXF_Leser& l, long flags) {
  DXF_Zustand& z = l.Z;
  z.Flags = flags;
  bewegung(l, "G00");
  if (z.Flags == 32) {
    if (z.Gemerkte_Flags == 1)
      z.Gemerkte_Flags = 0;
    else
      bewegung(l, "G01");
  }
}

// The end of an entity (its next group 0).
void element_beenden(DXF_Leser& l) {
  DXF_Zustand& z = l.Z;
  if (z.Punktanzahl <= 0) {
    element_ausgeben(l);
    return;
  }
  if (z.Unterklasse == "AcDbPolyline") polylinienpunkt(l);
  if ((z.Gemerkte_Flags & 1) != 0) {
    bewegung(l, "G01");
    schliessen(l);
    z.Gemerkte_Flags = z.Flags;
    element_ausgeben(l);
  }
  bewegung(l, "G00");
  polylinie_beenden(z);
}

// One group of such an entity. False after a conversion error. On the path of every group of a
// drawing: kept inside the reading loop.
[[gnu::always_inline]] inline bool gruppe_lesen(DXF_Leser& l, int code, std::string_view wert) {
  DXF_Zustand& z = l.Z;
  auto ganz = [&](long& ziel) {
    const auto v = ganzzahl(wert);
    if (!v) {
      ueberlauf(l, wert);
      return false;
    }
    ziel = *v;
    return true;
  };
  switch (code) {
    case 10:
      x_setzen(l, mikrometer(l, wert));
      break;
    case 20:
    case 30:
      y_setzen(l, mikrometer(l, wert), code == 20);
      break;
    case 11:
      z.X2 = mikrometer(l, wert);
      break;
    case 21:
      z.Y2 = mikrometer(l, wert);
      break;
    case 31:
      z.Z2 = mikrometer(l, wert);
      break;
    case 40:
      z.Radius = mikrometer(l, wert);
      break;
    case 42:
      z.Ausbuchtung = zahl(wert);
      break;
    case 43:
      z.Erster_X = z.X;
      z.Erster_Y = z.Y;
      z.Erster_Z = z.Z;
      z.Gemerkte_Flags = z.Flags;
      break;
    case 50:
    case 51: {
      const double w = T(zahl(wert));
      if (std::fabs(w) > kGroesster_Winkel) {
        ueberlauf(l, wert);
        return false;
      }
      (code == 50 ? z.Startwinkel : z.Endwinkel) = w;
      break;
    }
    case 62:
      if (!ganz(l.Farbe)) return false;
      break;
    case 66:
      if (!ganz(z.Punkte_folgen)) return false;
      break;
    case 70: {
      long f = 0;
      if (!ganz(f)) return false;
      flags_setzen(l, f);
      break;
    }
    case 90:
      if (!ganz(z.Punktanzahl)) return false;
      z.Verbleibend = z.Punktanzahl;
      break;
    case 230:
      // Lines and points lie in world coordinates whatever their extrusion.
      if (zahl(wert) < 0 && z.Elementname != "LINE" && z.Elementname != "POINT") z.Spiegeln = true;
      break;
    case 100:
      z.Unterklasse.assign(ohne_blanks(wert));  // in the room it has, without a string between
      if (z.Unterklasse == "AcDbEntity") bewegung(l, "G00");
      break;
    default:
      break;
  }
  return true;
}

using dxf::Element;
using dxf::element_gruppe;
using dxf::element_zeichnen;
using dxf::Lage;
using dxf::uebergehen;
using dxf::warnen;

enum class Art { Keine, Direkt, Ganz, Polylinie, Scheitel };

// The rows of an entity read straight to rows whose plane is seen from below: X mirrored, arcs
// turned the other way about their mirrored centre.
void zeilen_spiegeln(DXF_Leser& l) {
  DXF_Zustand& z = l.Z;
  z.Spiegeln = false;
  if (l.Stapel) l.Stapel->Schreiben();
  Punkttabelle& t = l.k.Tabelle;
  for (long r = z.Beginn_Zeile; r <= t.Zeilenanzahl(); ++r) {
    t.Zelle_Setzen_Zahl(r, XPos, -t.Zahlwert(r, XPos));
    const bool g02 = t.Zelle_Ist(r, Pen, "G02"), g03 = t.Zelle_Ist(r, Pen, "G03");
    if (g02 || g03) {
      t.Zelle_Setzen(r, Pen, g02 ? "G03" : "G02");
      t.Zelle_Setzen_Zahl(r, I, -t.Zahlwert(r, I));
    }
  }
}

// Reads the entities of a group source up to ENDSEC, ENDBLK or EOF. In the drawing itself
// (m.Modell) lines, arcs, circles, points and lightweight polylines go straight to rows; the
// rest, and everything in a block, is read whole first.
template <class Quelle>
bool elemente_lesen(DXF_Leser& l, Quelle& q, const Lage& m, bool& eof) {
  DXF_Zustand& z = l.Z;
  Zeilenvorlage& v = l.k.Vorlage;
  Art art = Art::Keine;
  Element e, polylinie, scheitel;
  bool polylinie_offen = false;
  int code = 0;
  std::string_view wert;
  auto polylinie_schliessen = [&] {
    polylinie_offen = false;
    return element_zeichnen(l, polylinie, m);
  };
  while (q.Naechste(code, wert)) {
    if (code != 0) {
      switch (art) {
        case Art::Direkt:
          // A lightweight polyline of a single vertex (a drawing program's "close the path"
          // after a path already closed) is no contour: a stray plunge at its point.
          if (code == 90 && z.Elementname == "LWPOLYLINE" && z.Unterklasse == "AcDbPolyline") {
            const auto n = ganzzahl(wert);
            if (n && *n < 2) {
              v.Objektzaehler -= 1;
              uebergehen(l, "LWPOLYLINE (ein Punkt)");
              art = Art::Keine;
              break;
            }
          }
          if (!gruppe_lesen(l, code, wert)) return false;
          break;
        case Art::Ganz:
          if (!element_gruppe(l, e, code, wert)) return false;
          break;
        case Art::Polylinie:
          if (!element_gruppe(l, polylinie, code, wert)) return false;
          break;
        case Art::Scheitel:
          if (!element_gruppe(l, scheitel, code, wert)) return false;
          break;
        case Art::Keine:
          break;
      }
      continue;
    }
    // Group 0: the entity before ends, the next begins.
    switch (art) {
      case Art::Direkt:
        element_beenden(l);
        if (z.Spiegeln) zeilen_spiegeln(l);
        break;
      case Art::Ganz:
        if (!element_zeichnen(l, e, m)) return false;
        break;
      case Art::Scheitel:
        if (!scheitel.P10.empty())
          polylinie.Scheitel.push_back({scheitel.P10.front(), scheitel.G42.empty() ? 0 : scheitel.G42.front(), scheitel.G70});
        break;
      case Art::Polylinie:
      case Art::Keine:
        break;
    }
    if (l.Wert_zu_gross || l.Fehlernummer != 0) return false;
    const std::string_view name = ohne_blanks(wert);
    art = Art::Keine;
    if (polylinie_offen && name != "VERTEX") {
      if (!polylinie_schliessen()) return false;
      if (name == "SEQEND") continue;
    }
    if (name == "ENDSEC" || name == "ENDBLK") return true;
    if (name == "EOF") {
      eof = true;
      return true;
    }
    const bool direkt = m.Modell && (name == "LINE" || name == "ARC" || name == "CIRCLE" || name == "POINT" ||
                                     name == "LWPOLYLINE");
    if (direkt) {
      art = Art::Direkt;
      z.Spiegeln = false;
      z.Beginn_Zeile = l.k.Tabelle.Zeilenanzahl() + 1 + (l.Stapel ? static_cast<long>(l.Stapel->Anzahl()) : 0);
      z.Unterklasse.clear();
      z.Elementname.assign(name);
      if (name == "LINE" || name == "ARC" || name == "LWPOLYLINE") v.Objektzaehler += 1;
      if (name == "LWPOLYLINE") bewegung(l, "G00");
    } else if (name == "POLYLINE") {
      art = Art::Polylinie;
      polylinie.Beginnen(name, l.Zeile);
      polylinie_offen = true;
    } else if (name == "VERTEX") {
      if (polylinie_offen) {
        art = Art::Scheitel;
        scheitel.Beginnen(name, l.Zeile);
      }
    } else if (name == "LINE" || name == "ARC" || name == "CIRCLE" || name == "POINT" || name == "LWPOLYLINE" ||
               name == "SPLINE" || name == "ELLIPSE" || name == "INSERT") {
      art = Art::Ganz;
      e.Beginnen(name, l.Zeile);
    } else if (name != "SEQEND") {
      uebergehen(l, name);
    }
  }
  return l.Fehlernummer == 0 && !l.Wert_zu_gross;
}

// The groups of a block as a source.
struct Blockquelle {
  DXF_Leser& l;
  const std::vector<DXF_Gruppe>& gruppen;
  std::size_t i = 0;
  bool Naechste(int& code, std::string_view& wert) {
    if (i >= gruppen.size()) return false;
    const DXF_Gruppe& g = gruppen[i++];
    code = g.Code;
    wert = g.Wert;
    l.Zeile = g.Zeile;
    return true;
  }
};

// The groups of the file as a source: every group counts toward the progress shown, the text
// read is handed back now and then, and a line where a group code belongs ends the reading.
struct Dateiquelle {
  DXF_Leser& l;
  Gruppen& g;
  Fortschritt fortschritt{l.k};
  unsigned long gelesen = 0;
  [[gnu::always_inline]] bool Naechste(int& code, std::string_view& wert) {
    const auto r = g.Naechste();
    if (r == Gruppen::Ergebnis::Ende) return false;
    if (r == Gruppen::Ergebnis::Kein_Code) {
      kein_code(l, g);
      return false;
    }
    fortschritt.Zeile();
    if (l.Datei && (++gelesen & 0x7FFF) == 0) l.Datei->Freigeben_Bis(g.Codetext.data());
    l.Zeile = g.Zeile;
    code = g.Code;
    wert = g.Wert;
    return true;
  }
};

bool entities_lesen(DXF_Leser& l, Gruppen& g, bool& eof) {
  // The rows reach the table block by block, and all of them when the reading ends, however
  // it ends.
  Zeilenstapel stapel(l.k.Tabelle);
  struct Stapel_Setzen {
    DXF_Leser& l;
    ~Stapel_Setzen() { l.Stapel = nullptr; }
  } setzen{l};
  l.Stapel = &stapel;
  Dateiquelle q{l, g};
  Lage m;
  m.a = m.e = l.Faktor;
  return elemente_lesen(l, q, m, eof);
}

// The BLOCKS section: each block's base point and its entities' groups, kept for its inserts.
bool bloecke_lesen(DXF_Leser& l, Gruppen& g, bool& eof) {
  Dateiquelle q{l, g};
  DXF_Block* block = nullptr;
  bool kopf = false;  // in the groups of BLOCK itself
  int code = 0;
  std::string_view wert;
  while (q.Naechste(code, wert)) {
    if (code == 0) {
      const std::string_view name = ohne_blanks(wert);
      if (name == "ENDSEC") return true;
      if (name == "EOF") {
        eof = true;
        return true;
      }
      if (name == "BLOCK") {
        block = nullptr;
        kopf = true;
        continue;
      }
      if (name == "ENDBLK") {
        if (block) block->Gruppen.push_back({0, "ENDBLK", l.Zeile});
        block = nullptr;
        kopf = false;
        continue;
      }
      kopf = false;
    }
    if (kopf) {
      if (code == 2) {
        block = &l.Bloecke[std::string(ohne_blanks(wert))];
        *block = DXF_Block{};
      } else if (block && (code == 10 || code == 20)) {
        (code == 10 ? block->Basis_X : block->Basis_Y) = zahl(wert);
      }
      continue;
    }
    if (block) block->Gruppen.push_back({code, std::string(wert), l.Zeile});
  }
  return l.Fehlernummer == 0;
}

// The HEADER section: the units.
void kopf_lesen(DXF_Leser& l, Gruppen& g, bool& eof) {
  Dateiquelle q{l, g};
  int code = 0;
  std::string_view wert;
  bool einheiten = false;
  while (q.Naechste(code, wert)) {
    if (code == 0) {
      const std::string_view name = ohne_blanks(wert);
      if (name == "EOF") eof = true;
      if (name == "ENDSEC" || name == "EOF") return;
    } else if (code == 9) {
      einheiten = ohne_blanks(wert) == "$INSUNITS";
    } else if (einheiten) {
      einheiten = false;
      l.Einheiten = std::string(wert);
      const DXF_Einheit einheit = DXF_Einheit_von(wert);
      l.Faktor = 1000 * einheit.Millimeter;
      if (einheit.Text.find("nicht umgerechnet") != std::string::npos || einheit.Text.find("unbekannt") != std::string::npos)
        warnen(l, l.Zeile + 1, "Die Einheit der Zeichnung ($INSUNITS " + std::string(ohne_blanks(wert)) +
                                   ") wird nicht umgerechnet; die Zahlen sind als Millimeter gelesen.");
      std::string text = std::string(wert);
      if (einheit.Umgerechnet) text += "\r" + einheit.Text;
      l.k.Ob.Meldung(text +
                         "\r$INSUNITS   70  Default drawing units for AutoCAD DesignCenter blocks:"
                         "\r0 = Unitless; 1 = Inches; 2 = Feet; 3 = Miles; 4 = Millimeters;"
                         "\r5 = Centimeters; 6 = Meters; 7 = Kilometers; 8 = Microinches;"
                         "\r9 = Mils; 10 = Yards; 11 = Angstroms; 12 = Nanometers;"
                         "\r13 = Microns; 14 = Decimeters; 15 = Decameters;"
                         "\r16 = Hectometers; 17 = Gigameters; 18 = Astronomical units;"
                         "\r19 = Light years; 20 = Parsecs",
                     "NC-ZAM", Symbol::Information, Knoepfe::OK);
    }
  }
}

}  // namespace

namespace dxf {

void werte_loeschen(DXF_Zustand& z) { nczam::werte_loeschen(z); }
void bewegung(DXF_Leser& l, const char* wort) { nczam::bewegung(l, wort); }
void ausgeben(DXF_Leser& l, double x, double y, double z) { nczam::ausgeben(l, x, y, z); }
void linie(DXF_Leser& l) { nczam::linie(l); }
void punkt(DXF_Leser& l) { nczam::punkt(l); }
void bogen(DXF_Leser& l) { nczam::bogen(l); }
void kreis(DXF_Leser& l) { nczam::kreis(l); }
void x_setzen(DXF_Leser& l, double v) { nczam::x_setzen(l, v); }
void y_setzen(DXF_Leser& l, double v, bool y) { nczam::y_setzen(l, v, y); }
void flags_setzen(DXF_Leser& l, long flags) { nczam::flags_setzen(l, flags); }
void element_beenden(DXF_Leser& l) { nczam::element_beenden(l); }
double zahl(std::string_view text) { return nczam::zahl(text); }
std::optional<long> ganzzahl(std::string_view text) { return nczam::ganzzahl(text); }
double T(double wert) { return nczam::T(wert); }
std::string_view ohne_blanks(std::string_view s) { return nczam::ohne_blanks(s); }
void fehler(DXF_Leser& l, long nummer, long zeile, const std::string& text) { nczam::fehler(l, nummer, zeile, text); }
void ueberlauf(DXF_Leser& l, std::string_view wert) { nczam::ueberlauf(l, wert); }

bool block_elemente_lesen(DXF_Leser& l, const std::vector<DXF_Gruppe>& gruppen, const Lage& m) {
  Blockquelle q{l, gruppen};
  bool eof = false;
  return elemente_lesen(l, q, m, eof);
}

}  // namespace dxf

void DXF_Zeile_anfuegen(DXF_Leser& l) {
  // A drawing 2 km across or a point at infinity (a bulge arc of almost no angle) would shift
  // every other row out of reach; such a value cannot be converted.
  const DXF_Zustand& z = l.Z;
  const double werte[] = {z.X, z.Y, z.Z, z.I, z.J, z.K, z.R};
  bool im_bereich = true;
  for (const double wert : werte) im_bereich &= ganz_im_bereich(wert);  // all seven, without a branch
  if (!im_bereich) l.Wert_zu_gross = true;
  if (l.Wert_zu_gross) return;
  long& farbe = l.Farbe;
  if (farbe == 7 || farbe == 15) farbe = 1;
  if (farbe < 1) farbe = 1;
  if (farbe > 14) farbe = 12;
  Zeilenvorlage& v = l.k.Vorlage;
  v.Farbe = farbe;
  v.X = l.Z.X;
  v.Y = l.Z.Y;
  v.Z = l.Z.Z;
  v.Bogen_I = l.Z.I;
  v.Bogen_J = l.Z.J;
  v.Bogen_K = l.Z.K;
  v.Bogen_R = l.Z.R;
  if (l.Stapel)
    Vorlagenzeile_Anhaengen(*l.Stapel, v, Importform::DXF_GCode);
  else
    Vorlagenzeile_Anhaengen(l.k.Tabelle, v, Importform::DXF_GCode);
}

double DXF_Richtungswinkel(double dx, double dy) {
  double w;
  if (dx == 0) {
    w = dy > 0 ? 90 : (dy < 0 ? 270 : 0);
  } else if (dy == 0) {
    w = dx > 0 ? 360 : 180;
  } else {
    w = std::atan(dy / dx) / kGrad + (dx < 0 ? 180 : (dy < 0 ? 360 : 0));
  }
  return Abrunden_auf(w, 3);
}

void Bogen_in_Strecken(DXF_Leser& l, double a, double b, double r) {
  const double cx = l.Z.X, cy = l.Z.Y;
  if (r > 0 && a > b) b += 360;
  double d = Bogen_Schrittwinkel(l.k.Einst, r);
  auto weiter = [&d](double winkel) { return std::floor((winkel + d) * 100) / 100; };
  auto ende = [&l](auto p, double w) {
    if (l.Bogen_Ende)
      ausgeben(l, l.Bogen_Ende->X, l.Bogen_Ende->Y, 0);
    else
      p(w);
  };
  if (a < b) {
    // Counter-clockwise.
    auto p = [&](double w) {
      ausgeben(l, std::floor(cx + T(r * std::cos(w * kGrad))), std::floor(cy + T(r * std::sin(w * kGrad))), 0);
    };
    p(a);
    bewegung(l, "G01");
    while (a < b - d) {
      p(a);
      a = weiter(a);
    }
    if (a < b) p(a);
    ende(p, b);
    return;
  }
  // Clockwise. An arc whose ends meet (and that is not negative) yields its start point alone:
  // the clockwise formula would put its points on the far side of the centre.
  if (a == b && r >= 0) {
    ausgeben(l, std::floor(cx + T(r * std::cos(a * kGrad))), std::floor(cy + T(r * std::sin(a * kGrad))), 0);
    bewegung(l, "G01");
    return;
  }
  d = -d;
  auto p = [&](double w) {
    ausgeben(l, std::floor(cx - T(r * std::cos(w * kGrad))), std::floor(cy - T(r * std::sin(w * kGrad))), 0);
  };
  p(a);
  bewegung(l, "G01");
  while (a >= b - d) {
    p(a);
    a = weiter(a);
  }
  if (a > b) p(a);
  ende(p, b);
}

void Bogen_als_G03(DXF_Leser& l, double a, double b, double r) {
  DXF_Zustand& z = l.Z;
  const double cx = z.X, cy = z.Y;
  auto p = [&](double w) {
    ausgeben(l, std::floor(cx + T(r * std::cos(w * kGrad))), std::floor(cy + T(r * std::sin(w * kGrad))), 0);
  };
  bewegung(l, "G00");
  p(a);
  bewegung(l, "G03");
  z.I = cx;
  z.J = cy;
  z.K = 0;
  z.R = r;
  p(b);
  bewegung(l, "G01");
  z.I = z.J = z.K = z.R = 0;
}

DXF_Einheit DXF_Einheit_von(std::string_view insunits) {
  static constexpr const char* kNamen[] = {
      "ohne Einheit", "Zoll",       "Fuß",        "Meilen",    "Millimeter",              "Zentimeter", "Meter",
      "Kilometer",    "Mikrozoll",  "Mil",        "Yard",      "Ångström",                "Nanometer",  "Mikrometer",
      "Dezimeter",    "Dekameter",  "Hektometer", "Gigameter", "Astronomische Einheiten", "Lichtjahre", "Parsec"};
  const std::string_view wert = ohne_blanks(insunits);
  const double code = Zahlwert(wert);
  DXF_Einheit e;
  if (!(code >= 0 && code <= 20 && code == std::floor(code))) {
    e.Text = "$INSUNITS " + std::string(wert) + " unbekannt, gelesen als Millimeter";
    return e;
  }
  const int c = static_cast<int>(code);
  const std::string name = std::string(kNamen[c]) + " (" + std::to_string(c) + ")";
  switch (c) {
    case 1: e.Millimeter = 25.4; break;
    case 2: e.Millimeter = 304.8; break;
    case 5: e.Millimeter = 10; break;
    case 6: e.Millimeter = 1000; break;
    case 13: e.Millimeter = 0.001; break;
    default: break;
  }
  e.Umgerechnet = e.Millimeter != 1;
  if (e.Umgerechnet)
    e.Text = name + ", umgerechnet in Millimeter";
  else if (c == 4)
    e.Text = name;
  else if (c == 0)
    e.Text = name + ", gelesen als Millimeter";
  else
    e.Text = name + ", nicht umgerechnet, gelesen als Millimeter";
  return e;
}

bool DXF_Abschnitte_lesen(DXF_Leser& l, std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.starts_with("AutoCAD Binary DXF")) {
    fehler(l, Fehlernummer::Typen_unvertraeglich, 1,
           "Die Datei ist eine binäre DXF-Datei; gelesen werden DXF-Dateien als Text (ASCII).");
    return false;
  }
  Gruppen g(text);
  bool eof = false;
  bool gut = true;
  while (gut && !eof) {
    const auto r = g.Naechste();
    if (r == Gruppen::Ergebnis::Ende) break;
    if (r == Gruppen::Ergebnis::Kein_Code) {
      kein_code(l, g);
      gut = false;
      break;
    }
    l.Zeile = g.Zeile;
    if (g.Code != 0) continue;
    const std::string_view name = ohne_blanks(g.Wert);
    if (name == "EOF") {
      eof = true;
    } else if (name == "SECTION") {
      // A group other than 2 after "SECTION" is passed over: the reading goes on.
      const auto r2 = g.Naechste();
      if (r2 == Gruppen::Ergebnis::Kein_Code) {
        kein_code(l, g);
        gut = false;
      }
      if (r2 != Gruppen::Ergebnis::Gruppe || g.Code != 2) continue;
      l.Zeile = g.Zeile;
      const std::string_view abschnitt = ohne_blanks(g.Wert);
      if (abschnitt == "HEADER") {
        kopf_lesen(l, g, eof);
        gut = l.Fehlernummer == 0;
      } else if (abschnitt == "BLOCKS") {
        gut = bloecke_lesen(l, g, eof);
      } else if (abschnitt == "ENTITIES") {
        gut = entities_lesen(l, g, eof);
      }
    }
  }
  if (!gut || l.Wert_zu_gross) {
    if (l.Wert_zu_gross)
      fehler(l, Fehlernummer::Ueberlauf, l.Zeile_zu_gross != 0 ? l.Zeile_zu_gross : l.Zeile,
             "Überlauf: ein Punkt der Zeichnung liegt mehr als 2147 m vom Ursprung.");
    return false;
  }
  if (!eof)
    warnen(l, g.Zeile, "Die Datei endet ohne „EOF“, wohl abgeschnitten; gelesen ist, was bis dahin vollständig stand.");
  return true;
}

bool DXF_Datei_lesen(Kern& k, long& farbe, Ausdehnungen& ausdehnung, std::string* einheiten, Importbericht* bericht) {
  DXF_Leser l{k, farbe, {}, false, {}};
  l.Bericht = bericht;
  struct Einheiten_melden {
    const DXF_Leser& l;
    std::string* ziel;
    Importbericht* bericht;
    ~Einheiten_melden() {
      if (ziel) *ziel = l.Einheiten;
      if (bericht)
        bericht->Einheiten =
            l.Einheiten.empty() ? "ohne $INSUNITS, gelesen als Millimeter" : DXF_Einheit_von(l.Einheiten).Text;
    }
  } melden{l, einheiten, bericht};
  // 1. Empty table with its start row; the motion word of the drawing starts as a rapid move.
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  k.Tabelle.Punkttabelle_Leeren();
  Startzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  DXF_Zeile_anfuegen(l);
  bewegung(l, "G00");
  // 2. The sections.
  auto datei = Importtext::Lesen(k.Einst.LetzteDatei, k.Fehler);
  if (datei) l.Datei = &*datei;
  const std::optional<std::string_view> text = datei ? std::optional(datei->Text()) : std::nullopt;
  if (!text) {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return false;
  }
  // Room for a row per 8 bytes of the file (a polyline vertex takes 10 at the least; arcs cut
  // into segments give more rows), so that the table seldom grows and copies itself; room
  // never written takes no memory.
  k.Tabelle.Zeilen_Reservieren(static_cast<long>(text->size() / 8));
  if (!DXF_Abschnitte_lesen(l, *text)) {
    k.Fehler.Setzen(l.Fehlernummer, l.Fehlertext);
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return false;
  }
  // 3./4. End row, zero shift.
  Endzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  l.Z = DXF_Zustand{};
  DXF_Zeile_anfuegen(l);
  Nullpunkt_und_Material_vorbelegen(k.Tabelle, ausdehnung);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  k.Ob.Befehl_Freigeben(Befehl::Speichern_unter, true);
  return true;
}

}  // namespace nczam
