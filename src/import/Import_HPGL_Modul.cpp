// The HPGL reader: the pen instructions of 2-D plotter files into the point table, one object
// for each stretch the pen draws without being lifted.
#include "import/Import_HPGL_Modul.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "import/Bogenaufloesung.h"
#include "import/Importtext.h"

namespace nczam {

namespace {

constexpr char kESC = '\x1b';
constexpr double kGrad = std::numbers::pi / 180.0;

constexpr bool buchstabe(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
constexpr bool ziffer(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }
constexpr int gross(unsigned char c) { return (c | 0x20) - 'a'; }

// The code of a mnemonic: (first letter) × 26 + second letter, A = 0.
constexpr int code(const char (&m)[3]) { return gross(static_cast<unsigned char>(m[0])) * 26 + gross(static_cast<unsigned char>(m[1])); }

// Instructions without anything to draw (settings of pens, lines, text, the page, the plotter's
// output): their parameters are passed over, and they are not counted in the report.
constexpr const char* kOhneZeichnung[] = {
    "IN", "DF", "IW", "RO", "PS", "PG", "PW", "LT", "VS", "FS", "CT", "WU", "TR", "LA", "PM", "EP", "FP", "BP",
    "NP", "PC", "MC", "PP", "QL", "AC", "FT", "PT", "UL", "LO", "SI", "SR", "DI", "DR", "ES", "SL", "SS", "SA",
    "SD", "AD", "CS", "CA", "CO", "NR", "OI", "OP", "OS", "OE", "OA", "OC", "OF", "OH", "OW", "OT", "OO", "OD",
    "OG", "OK", "OL", "ON", "AP", "BF", "GM", "GP", "KY", "IM", "DV", "CV", "EC", "RF", "TL", "AS", "MT", "PF",
    "FR", "IR", "CR", "NS", "DS", "BL", "WD"};

constexpr std::array<bool, 26 * 26> kOhne = [] {
  std::array<bool, 26 * 26> t{};
  for (const char* m : kOhneZeichnung) t[static_cast<std::size_t>(gross(static_cast<unsigned char>(m[0])) * 26 + gross(static_cast<unsigned char>(m[1])))] = true;
  return t;
}();

// Nearest 32-bit integer, halves to even; nothing outside the range.
std::optional<double> naechste_ganzzahl(double wert) {
  const double gerundet = Runden_Gerade_Inline(wert);
  if (!(gerundet >= std::numeric_limits<std::int32_t>::min() && gerundet <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return gerundet;
}

// Plotter units to µm: nearest(value × 1000) ÷ factor × 1000; 0 or an error number.
long umrechnen(const Einstellungen& e, double x_wert, double y_wert, double& x, double& y) {
  const double fx = e.HPGL_Faktor_X, fy = e.HPGL_Faktor_Y;
  if (fx == 0 || fy == 0) return Fehlernummer::Division_durch_Null;
  const auto xg = naechste_ganzzahl(x_wert * 1000);
  const auto yg = naechste_ganzzahl(y_wert * 1000);
  if (!xg || !yg) return Fehlernummer::Ueberlauf;
  x = *xg / fx * 1000;
  y = *yg / fy * 1000;
  return 0;
}

constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// value × 10^exponent without the process's locale or a library parse; exact for the numbers
// plotter files write (up to 15 significant digits and 22 decimals).
double zehnerpotenz(double wert, int exponent) {
  while (exponent > 22 && std::isfinite(wert)) {
    wert *= 1e22;
    exponent -= 22;
  }
  while (exponent < -22 && wert != 0) {
    wert /= 1e22;
    exponent += 22;
  }
  if (exponent > 0) return wert * kZehner[exponent];
  if (exponent < 0) return wert / kZehner[-exponent];
  return wert;
}


// One reading of HPGL text: the text, where the reader stands, and what it builds.
class Lesung {
 public:
  Lesung(Kern& k, HPGL_Leser& l, std::string_view text)
      : k_(k), l_(l), v_(k.Vorlage), anfang_(text.data()), p_(text.data()), ende_(text.data() + text.size()) {}

  bool Lesen();

 private:
  // --- Reading the text ---

  // The next number of the instruction's parameters: blanks, commas and every other character
  // that is no letter, ";", escape or the start of a number lie between; false at ";", a
  // letter, an escape or the end (the reader stays there). A sign or point alone is passed over.
  bool zahl(double& wert) {
    for (;;) {
      for (;;) {
        if (p_ == ende_) return false;
        const auto c = static_cast<unsigned char>(*p_);
        if (ziffer(c) || c == '-' || c == '+' || c == '.') break;
        if (c == ';' || buchstabe(c) || c == kESC) return false;
        ++p_;
      }
      bool negativ = false;
      if (*p_ == '-' || *p_ == '+') {
        negativ = *p_ == '-';
        ++p_;
      }
      std::uint64_t ziffern = 0;
      int exponent = 0;
      bool eine = false;
      constexpr std::uint64_t kVoll = 100000000000000000ULL;  // 10^17: more digits are cut off
      while (p_ != ende_ && ziffer(static_cast<unsigned char>(*p_))) {
        if (ziffern < kVoll)
          ziffern = ziffern * 10 + static_cast<unsigned>(*p_ - '0');
        else
          ++exponent;
        ++p_;
        eine = true;
      }
      if (p_ != ende_ && *p_ == '.') {
        ++p_;
        while (p_ != ende_ && ziffer(static_cast<unsigned char>(*p_))) {
          if (ziffern < kVoll) {
            ziffern = ziffern * 10 + static_cast<unsigned>(*p_ - '0');
            --exponent;
          }
          ++p_;
          eine = true;
        }
      }
      if (!eine) continue;
      const double betrag = exponent == 0 ? static_cast<double>(ziffern) : zehnerpotenz(static_cast<double>(ziffern), exponent);
      // No negative zero.
      wert = betrag == 0 ? 0.0 : (negativ ? -betrag : betrag);
      return true;
    }
  }

  // Up to n numbers of the instruction; how many there were.
  int zahlen(double* werte, int n) {
    int i = 0;
    while (i < n && zahl(werte[i])) ++i;
    return i;
  }

  // The end of an instruction: its ";" is taken; a file that ends inside an instruction with
  // parameters gets a warning (the part read is kept).
  void abschliessen(bool mit_parametern) {
    // Parameters beyond those the instruction takes are passed over.
    double rest;
    while (zahl(rest)) mit_parametern = true;
    if (p_ != ende_ && *p_ == ';') {
      ++p_;
      return;
    }
    if (p_ == ende_ && mit_parametern) abgeschnitten();
  }

  // An instruction's parameters passed over up to its ";" (taken), the next letter or escape;
  // text in double quotes is passed over whole.
  void uebergehen() {
    while (p_ != ende_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == ';') {
        ++p_;
        return;
      }
      if (buchstabe(c) || c == kESC) return;
      if (c == '"') {
        const void* zu = std::memchr(p_ + 1, '"', static_cast<std::size_t>(ende_ - p_ - 1));
        if (zu == nullptr) {
          p_ = ende_;
          abgeschnitten();
          return;
        }
        p_ = static_cast<const char*>(zu);
      }
      ++p_;
    }
  }

  // A printer-language escape sequence around or between the instructions.
  void escape() {
    ++p_;
    if (p_ == ende_) return;
    const char art = *p_++;
    if (art == '%' || art == '&' || art == '(' || art == ')' || art == '*') {
      // Parameterised: up to and with the first capital letter (or "@").
      while (p_ != ende_ && !(*p_ >= '@' && *p_ <= 'Z')) ++p_;
      if (p_ != ende_) ++p_;
    } else if (art == '.') {
      // A device-control sequence of the serial plotters: its letter, numbers and ";" up to ":".
      if (p_ != ende_) ++p_;
      const char* q = p_;
      while (q != ende_ && (ziffer(static_cast<unsigned char>(*q)) || *q == ';')) ++q;
      if (q != ende_ && *q == ':') p_ = q + 1;
    }
  }

  void zeile_ueberspringen() {
    const void* nl = std::memchr(p_, '\n', static_cast<std::size_t>(ende_ - p_));
    p_ = nl ? static_cast<const char*>(nl) + 1 : ende_;
  }

  // The line (1-based) of the instruction being read.
  long zeilennummer() const {
    return 1 + static_cast<long>(std::count(anfang_, befehl_, '\n'));
  }

  bool fehler(long nummer) {
    k_.Fehler.Setzen(nummer, "Zeile " + std::to_string(zeilennummer()) + ": " + Fehlerbeschreibung(nummer));
    return false;
  }

  void warnen(std::string text) {
    if (l_.Bericht) l_.Bericht->Warnen(std::move(text));
  }

  void abgeschnitten() {
    if (abgeschnitten_gemeldet_) return;
    abgeschnitten_gemeldet_ = true;
    warnen("Die Datei endet mitten in der Anweisung " + mnemonik_ + " (Zeile " + std::to_string(zeilennummer()) +
           "); der gelesene Teil ist übernommen.");
  }

  // --- Building the rows ---

  void zeile() {
    if (l_.Stapel)
      Vorlagenzeile_Anhaengen(*l_.Stapel, v_, Importform::HPGL);
    else
      Vorlagenzeile_Anhaengen(k_.Tabelle, v_, Importform::HPGL);
  }

  // A new object at the pen position: its own number (the one PU gave, if it holds no row yet)
  // and a rapid row there.
  void objekt_beginnen() {
    if (!l_.Nummer_frei) v_.Objektzaehler += 1;
    l_.Nummer_frei = false;
    v_.Pen_HPGL = "G00";
    v_.X = l_.X_um;
    v_.Y = l_.Y_um;
    zeile();
    v_.Pen_HPGL = "G01";
    l_.Objekt_offen = true;
  }

  // The pen lifted: what it draws next is a new object.
  void stift_heben() {
    l_.Stift_unten = false;
    l_.Objekt_offen = false;
  }

  // The pen to (x, y) in plotter units: a drawn row while it is down.
  bool ziehen(double x, double y) {
    double xu, yu;
    if (const long f = umrechnen(k_.Einst, x, y, xu, yu)) return fehler(f);
    if (l_.Stift_unten) {
      if (!l_.Objekt_offen) objekt_beginnen();
      v_.X = xu;
      v_.Y = yu;
      zeile();
    }
    l_.X = x;
    l_.Y = y;
    l_.X_um = xu;
    l_.Y_um = yu;
    return true;
  }

  // A point of the file in plotter units: user units scaled, relative ones added to the pen
  // position.
  double plotter_x(double u) const { return l_.Skaliert ? l_.Versatz_X + u * l_.Faktor_X : u; }
  double plotter_y(double u) const { return l_.Skaliert ? l_.Versatz_Y + u * l_.Faktor_Y : u; }
  double strecke_x(double u) const { return l_.Skaliert ? u * l_.Faktor_X : u; }
  double strecke_y(double u) const { return l_.Skaliert ? u * l_.Faktor_Y : u; }

  // The pairs of PU, PD, PA and PR.
  bool paare() {
    double a, b;
    bool mit = false;
    paar_gelesen_ = false;
    while (zahl(a)) {
      mit = true;
      if (!zahl(b)) break;  // an X without its Y is passed over
      paar_gelesen_ = true;
      const bool ok = l_.Relativ ? ziehen(l_.X + strecke_x(a), l_.Y + strecke_y(b)) : ziehen(plotter_x(a), plotter_y(b));
      if (!ok) return false;
    }
    abschliessen(mit);
    return true;
  }

  // An arc about (cx, cy) of radius r (plotter units) from the angle a0 over the angle w
  // (degrees, counter-clockwise positive), drawn from the pen position, which lies at its start;
  // the pen ends at its end. Cut into segments as the settings cut circles, or one arc row.
  bool bogen(double cx, double cy, double r, double a0, double w, double ende_x, double ende_y) {
    if (!l_.Stift_unten || r == 0) return ziehen(ende_x, ende_y);
    if (!l_.Objekt_offen) objekt_beginnen();
    const Einstellungen& e = k_.Einst;
    if (e.Kreis_in_Strecken == 0) {
      // One arc row: clockwise G02, counter-clockwise G03, the centre absolute in I and J.
      double xu, yu, cxu, cyu;
      if (const long f = umrechnen(e, ende_x, ende_y, xu, yu)) return fehler(f);
      if (const long f = umrechnen(e, cx, cy, cxu, cyu)) return fehler(f);
      if (l_.Stapel) l_.Stapel->Schreiben();
      v_.Pen_HPGL = w < 0 ? "G02" : "G03";
      v_.X = xu;
      v_.Y = yu;
      const long zeile = Vorlagenzeile_Anhaengen(k_.Tabelle, v_, Importform::HPGL);
      k_.Tabelle.Zelle_Setzen_Zahl(zeile, I, cxu);
      k_.Tabelle.Zelle_Setzen_Zahl(zeile, J, cyu);
      k_.Tabelle.Zelle_Setzen_Zahl(zeile, R, r * 1e6 / e.HPGL_Faktor_X);
      v_.Pen_HPGL = "G01";
      l_.X = ende_x;
      l_.Y = ende_y;
      l_.X_um = xu;
      l_.Y_um = yu;
      return true;
    }
    const double r_um = r * 1e6 / e.HPGL_Faktor_X;
    const double d = std::min(Bogen_Schrittwinkel(e, r_um), 90.0);
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(w) / d - 1e-9)));
    for (int i = 1; i < n; ++i) {
      const double a = (a0 + w * i / n) * kGrad;
      if (!ziehen(cx + r * std::cos(a), cy + r * std::sin(a))) return false;
    }
    return ziehen(ende_x, ende_y);
  }

  // AA, AR: centre (absolute or relative), angle. AT, RT: a point on the arc and its end.
  bool bogen_mit_winkel(bool relativ) {
    double p[4];
    const int n = zahlen(p, 4);
    abschliessen(n > 0);
    if (n < 3) return true;
    const double cx = relativ ? l_.X + strecke_x(p[0]) : plotter_x(p[0]);
    const double cy = relativ ? l_.Y + strecke_y(p[1]) : plotter_y(p[1]);
    const double w = std::clamp(p[2], -360.0, 360.0);
    const double r = std::hypot(l_.X - cx, l_.Y - cy);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return fehler(Fehlernummer::Ueberlauf);
    const double a0 = std::atan2(l_.Y - cy, l_.X - cx) / kGrad;
    const double ende_x = std::fabs(w) == 360 ? l_.X : cx + r * std::cos((a0 + w) * kGrad);
    const double ende_y = std::fabs(w) == 360 ? l_.Y : cy + r * std::sin((a0 + w) * kGrad);
    return bogen(cx, cy, r, a0, w, ende_x, ende_y);
  }

  bool bogen_durch_punkt(bool relativ) {
    double p[5];
    const int n = zahlen(p, 5);
    abschliessen(n > 0);
    if (n < 4) return true;
    const double x1 = l_.X, y1 = l_.Y;
    const double x2 = relativ ? x1 + strecke_x(p[0]) : plotter_x(p[0]);
    const double y2 = relativ ? y1 + strecke_y(p[1]) : plotter_y(p[1]);
    const double x3 = relativ ? x1 + strecke_x(p[2]) : plotter_x(p[2]);
    const double y3 = relativ ? y1 + strecke_y(p[3]) : plotter_y(p[3]);
    // The centre: where the perpendicular bisectors meet; points on one line give a line.
    const double bx = x2 - x1, by = y2 - y1, cx_ = x3 - x1, cy_ = y3 - y1;
    const double det = 2 * (bx * cy_ - by * cx_);
    const double b2 = bx * bx + by * by, c2 = cx_ * cx_ + cy_ * cy_;
    if (std::fabs(det) <= 1e-12 * (b2 + c2) || !std::isfinite(det)) return ziehen(x3, y3);
    const double ux = (cy_ * b2 - by * c2) / det, uy = (bx * c2 - cx_ * b2) / det;
    const double cx = x1 + ux, cy = y1 + uy;
    const double r = std::hypot(ux, uy);
    auto winkel = [&](double x, double y) { return std::atan2(y - cy, x - cx) / kGrad; };
    auto ccw = [](double von, double bis) {
      double d = std::fmod(bis - von, 360.0);
      if (d <= 0) d += 360;
      return d;
    };
    const double a0 = winkel(x1, y1);
    const bool ende_am_anfang = x3 == x1 && y3 == y1;
    const double bis_ende = ende_am_anfang ? 360 : ccw(a0, winkel(x3, y3));
    // Counter-clockwise when the point on the arc comes before the end that way round.
    const double w = ccw(a0, winkel(x2, y2)) < bis_ende ? bis_ende : bis_ende - 360;
    return bogen(cx, cy, r, a0, ende_am_anfang ? 360 : w, x3, y3);
  }

  // BZ, BR: cubic Bezier curves from the pen position, three points each (BR: each relative to
  // the start of its curve), drawn with the pen as it is, in segments no longer than the
  // settings' arc step ("Bogen Strecke"), at least eight and at most a thousand.
  bool bezier(bool relativ) {
    double p[6];
    bool mit = false;
    for (;;) {
      const int n = zahlen(p, 6);
      mit |= n > 0;
      if (n < 6) break;
      const double x0 = l_.X, y0 = l_.Y;
      double x[4] = {x0, 0, 0, 0}, y[4] = {y0, 0, 0, 0};
      for (int i = 0; i < 3; ++i) {
        x[i + 1] = relativ ? x0 + strecke_x(p[2 * i]) : plotter_x(p[2 * i]);
        y[i + 1] = relativ ? y0 + strecke_y(p[2 * i + 1]) : plotter_y(p[2 * i + 1]);
      }
      if (!l_.Stift_unten) {
        if (!ziehen(x[3], y[3])) return false;
        continue;
      }
      const double f = k_.Einst.HPGL_Faktor_X;
      const double weg_um = (std::hypot(x[1] - x[0], y[1] - y[0]) + std::hypot(x[2] - x[1], y[2] - y[1]) +
                             std::hypot(x[3] - x[2], y[3] - y[2])) * 1e6 / std::fabs(f);
      const double schritt = k_.Einst.Bogen_Strecke > 0 ? k_.Einst.Bogen_Strecke : 2000;
      const double anzahl = std::isfinite(weg_um) ? std::clamp(std::ceil(weg_um / schritt), 8.0, 1000.0) : 8.0;
      const int stuecke = static_cast<int>(anzahl);
      for (int i = 1; i < stuecke; ++i) {
        const double t = static_cast<double>(i) / stuecke, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        if (!ziehen(a * x[0] + b * x[1] + c * x[2] + d * x[3], a * y[0] + b * y[1] + c * y[2] + d * y[3])) return false;
      }
      if (!ziehen(x[3], y[3])) return false;
    }
    abschliessen(mit);
    return true;
  }

  // CI: a circle about the pen position, drawn whatever the pen; the pen then stands at the
  // centre again, lifted as far as the drawing goes.
  bool kreis() {
    double p[2];
    const int n = zahlen(p, 2);
    abschliessen(n > 0);
    if (n < 1 || p[0] == 0) return true;
    const double cx = l_.X, cy = l_.Y, cx_um = l_.X_um, cy_um = l_.Y_um;
    const double r = std::fabs(strecke_x(p[0]));
    const double a0 = p[0] < 0 ? 180 : 0;
    const double sx = cx + r * std::cos(a0 * kGrad), sy = cy + r * std::sin(a0 * kGrad);
    const bool unten = l_.Stift_unten;
    stift_heben();
    if (!ziehen(sx, sy)) return false;
    l_.Stift_unten = true;
    if (!bogen(cx, cy, r, a0, 360, sx, sy)) return false;
    l_.Stift_unten = unten;
    l_.Objekt_offen = false;
    l_.X = cx;
    l_.Y = cy;
    l_.X_um = cx_um;
    l_.Y_um = cy_um;
    return true;
  }

  // EA, ER: the outline of a rectangle from the pen position to the opposite corner; the pen
  // then stands where it was.
  bool rechteck(bool relativ) {
    double p[2];
    const int n = zahlen(p, 2);
    abschliessen(n > 0);
    if (n < 2) return true;
    const double x0 = l_.X, y0 = l_.Y, x0_um = l_.X_um, y0_um = l_.Y_um;
    const double x1 = relativ ? x0 + strecke_x(p[0]) : plotter_x(p[0]);
    const double y1 = relativ ? y0 + strecke_y(p[1]) : plotter_y(p[1]);
    const bool unten = l_.Stift_unten;
    stift_heben();
    l_.Stift_unten = true;
    if (!ziehen(x1, y0) || !ziehen(x1, y1) || !ziehen(x0, y1) || !ziehen(x0, y0)) return false;
    l_.Stift_unten = unten;
    l_.Objekt_offen = false;
    l_.X = x0;
    l_.Y = y0;
    l_.X_um = x0_um;
    l_.Y_um = y0_um;
    return true;
  }

  // --- Scaling ---

  void skalierung_berechnen() {
    const auto& s = l_.Skalierung;
    const double p1x = l_.P1_X, p1y = l_.P1_Y, p2x = l_.P2_X, p2y = l_.P2_Y;
    l_.Skaliert = false;
    if (l_.Skalierungsart == 2) {
      l_.Faktor_X = s[1];
      l_.Faktor_Y = s[3];
      l_.Versatz_X = p1x - s[0] * s[1];
      l_.Versatz_Y = p1y - s[2] * s[3];
    } else {
      if (s[1] == s[0] || s[3] == s[2]) {
        warnen("SC mit gleichen Grenzen (Zeile " + std::to_string(zeilennummer()) + ") ist übergangen.");
        return;
      }
      double fx = (p2x - p1x) / (s[1] - s[0]), fy = (p2y - p1y) / (s[3] - s[2]);
      double vx = p1x, vy = p1y;
      if (l_.Skalierungsart == 1) {
        // Isotropic: the smaller factor for both, the drawing placed in the room left over.
        const double f = std::min(std::fabs(fx), std::fabs(fy));
        const double rest_x = std::fabs(p2x - p1x) - f * std::fabs(s[1] - s[0]);
        const double rest_y = std::fabs(p2y - p1y) - f * std::fabs(s[3] - s[2]);
        vx += std::copysign(rest_x * l_.Links / 100, p2x - p1x);
        vy += std::copysign(rest_y * l_.Unten / 100, p2y - p1y);
        fx = std::copysign(f, fx);
        fy = std::copysign(f, fy);
      }
      l_.Faktor_X = fx;
      l_.Faktor_Y = fy;
      l_.Versatz_X = vx - s[0] * fx;
      l_.Versatz_Y = vy - s[2] * fy;
    }
    if (!std::isfinite(l_.Faktor_X) || !std::isfinite(l_.Faktor_Y) || !std::isfinite(l_.Versatz_X) ||
        !std::isfinite(l_.Versatz_Y) || l_.Faktor_X == 0 || l_.Faktor_Y == 0) {
      warnen("SC mit unbrauchbaren Werten (Zeile " + std::to_string(zeilennummer()) + ") ist übergangen.");
      return;
    }
    l_.Skaliert = true;
    l_.Skalierung_benutzt = true;
    if (!l_.P_gesetzt && l_.Skalierungsart != 2 && !p_ohne_ip_gemeldet_) {
      p_ohne_ip_gemeldet_ = true;
      warnen("SC ohne IP (Zeile " + std::to_string(zeilennummer()) +
             "): die Skalierpunkte P1 und P2 sind als 0,0 und 10000,10000 angenommen.");
    }
  }

  void sc() {
    double p[7];
    const int n = zahlen(p, 7);
    abschliessen(n > 0);
    if (n == 0) {
      l_.Skaliert = false;
      return;
    }
    if (n < 4) {
      warnen("SC mit " + std::to_string(n) + " Werten (Zeile " + std::to_string(zeilennummer()) + ") ist übergangen.");
      return;
    }
    const double art = n >= 5 ? p[4] : 0;
    if (art != 0 && art != 1 && art != 2) {
      warnen("SC der Art " + Zahl_als_Text_Punkt(art) + " (Zeile " + std::to_string(zeilennummer()) + ") ist übergangen.");
      l_.Skaliert = false;
      return;
    }
    std::copy(p, p + 4, l_.Skalierung.begin());
    l_.Skalierungsart = static_cast<int>(art);
    l_.Links = n >= 6 ? p[5] : 50;
    l_.Unten = n >= 7 ? p[6] : 50;
    skalierung_berechnen();
  }

  void ip() {
    double p[4];
    const int n = zahlen(p, 4);
    abschliessen(n > 0);
    if (n == 0) {
      l_.P1_X = l_.P1_Y = 0;
      l_.P2_X = l_.P2_Y = 10000;
      l_.P_gesetzt = false;
    } else if (n >= 2) {
      // P1 alone: P2 keeps its distance.
      const double dx = l_.P2_X - l_.P1_X, dy = l_.P2_Y - l_.P1_Y;
      l_.P1_X = p[0];
      l_.P1_Y = p[1];
      l_.P2_X = n >= 4 ? p[2] : p[0] + dx;
      l_.P2_Y = n >= 4 ? p[3] : p[1] + dy;
      l_.P_gesetzt = true;
    }
    if (l_.Skaliert) skalierung_berechnen();
  }

  // IN and DF: scaling off, absolute, the label terminator back; IN also lifts the pen.
  void grundzustand(bool initialisieren) {
    l_.Skaliert = false;
    l_.Relativ = false;
    l_.Endzeichen = '\x03';
    if (initialisieren) {
      stift_heben();
      l_.P1_X = l_.P1_Y = 0;
      l_.P2_X = l_.P2_Y = 10000;
      l_.P_gesetzt = false;
    }
    uebergehen();
  }

  // SP: the pen's colour; changing pens lifts the pen.
  bool sp() {
    double n = 0;
    const bool mit = zahl(n);
    abschliessen(mit);
    const auto farbe = naechste_ganzzahl(n);
    if (!farbe) return fehler(Fehlernummer::Ueberlauf);
    v_.Farbe = *farbe == 0 ? 1 : static_cast<long>(*farbe);
    stift_heben();
    return true;
  }

  // Text up to the label terminator.
  void beschriftung() {
    const void* ende = std::memchr(p_, l_.Endzeichen, static_cast<std::size_t>(ende_ - p_));
    if (ende == nullptr) {
      p_ = ende_;
      abgeschnitten();
      return;
    }
    p_ = static_cast<const char*>(ende) + 1;
    if (p_ != ende_ && *p_ == ';') ++p_;
  }

  // One number of an encoded polyline: base 64 (characters 63 to 126, the last one 191 to 254)
  // or base 32 in 7-bit mode (63 to 94, the last 95 to 126), lowest digit first, the sign in
  // the lowest bit. The characters from 128 on stand in the text as UTF-8. False when the
  // number is cut off or broken by another character (the reader stays there).
  bool pe_zahl(bool sieben_bit, double& wert) {
    double betrag = 0, stelle = 1;
    const double basis = sieben_bit ? 32 : 64;
    while (p_ != ende_) {
      unsigned z = static_cast<unsigned char>(*p_);
      std::size_t laenge = 1;
      if (z >= 0x80) {
        // A character of U+0080 to U+00FF in two bytes.
        if ((z == 0xC2 || z == 0xC3) && p_ + 1 != ende_ && (static_cast<unsigned char>(p_[1]) & 0xC0) == 0x80) {
          z = ((z & 0x1F) << 6) | (static_cast<unsigned char>(p_[1]) & 0x3F);
          laenge = 2;
        }
      }
      const unsigned letzte_ab = sieben_bit ? 95 : 191;
      const unsigned letzte_bis = sieben_bit ? 126 : 254;
      const unsigned weitere_bis = sieben_bit ? 94 : 126;
      if (z >= 63 && z <= weitere_bis) {
        betrag += (z - 63) * stelle;
        stelle *= basis;
        p_ += laenge;
      } else if (z >= letzte_ab && z <= letzte_bis) {
        betrag += (z - letzte_ab) * stelle;
        p_ += laenge;
        const bool negativ = std::fmod(betrag, 2) == 1;
        wert = negativ ? -(betrag - 1) / 2 : betrag / 2;
        return true;
      } else {
        return false;
      }
    }
    return false;
  }

  // PE: encoded polylines, relative to the pen unless "=", drawn unless "<"; ":" selects a
  // pen, ">" sets the binary places of the numbers, "7" the 7-bit mode.
  bool pe() {
    bool sieben_bit = false, absolut = false, oben = false;
    double teiler = 1;
    while (p_ != ende_) {
      const char c = *p_;
      double x, y;
      if (c == ';') {
        ++p_;
        return true;
      }
      if (c == ':' || c == '>') {
        ++p_;
        if (!pe_zahl(sieben_bit, x)) continue;
        if (c == '>') {
          teiler = std::ldexp(1.0, x >= 0 ? static_cast<int>(std::min(x, 26.0)) : 0);
        } else {
          const auto farbe = naechste_ganzzahl(x);
          if (!farbe) return fehler(Fehlernummer::Ueberlauf);
          v_.Farbe = *farbe == 0 ? 1 : static_cast<long>(*farbe);
          stift_heben();
        }
      } else if (c == '<' || c == '=' || c == '7') {
        ++p_;
        oben |= c == '<';
        absolut |= c == '=';
        sieben_bit |= c == '7';
      } else if (static_cast<unsigned char>(c) >= 63) {
        if (!pe_zahl(sieben_bit, x) || !pe_zahl(sieben_bit, y)) {
          if (p_ != ende_ && static_cast<unsigned char>(*p_) >= 63) ++p_;  // a broken number
          continue;
        }
        x /= teiler;
        y /= teiler;
        if (oben) {
          stift_heben();
        } else {
          l_.Stift_unten = true;
        }
        const bool ok = absolut ? ziehen(plotter_x(x), plotter_y(y)) : ziehen(l_.X + strecke_x(x), l_.Y + strecke_y(y));
        if (!ok) return false;
        absolut = oben = false;
      } else {
        ++p_;
      }
    }
    abgeschnitten();
    return true;
  }

  bool befehl(int c);

  Kern& k_;
  HPGL_Leser& l_;
  Zeilenvorlage& v_;
  const char* anfang_;
  const char* p_;
  const char* ende_;
  const char* befehl_ = nullptr;  // where the instruction being read starts
  std::string mnemonik_;
  bool abgeschnitten_gemeldet_ = false;
  bool paar_gelesen_ = false;  // the last PU, PD, PA or PR had a pair
  bool p_ohne_ip_gemeldet_ = false;
};

bool Lesung::befehl(int c) {
  switch (c) {
    case code("PU"):
      v_.Objektzaehler += 1;
      l_.Nummer_frei = true;
      stift_heben();
      return paare();
    case code("PD"):
      l_.Stift_unten = true;
      if (!paare()) return false;
      // Without pairs the pen marks the point where it stands.
      if (!paar_gelesen_ && !l_.Objekt_offen) objekt_beginnen();
      return true;
    case code("PA"):
      l_.Relativ = false;
      return paare();
    case code("PR"):
      // PR draws, as PD.
      l_.Relativ = true;
      l_.Stift_unten = true;
      return paare();
    case code("SP"):
      return sp();
    case code("CI"):
      return kreis();
    case code("AA"):
      return bogen_mit_winkel(false);
    case code("AR"):
      return bogen_mit_winkel(true);
    case code("AT"):
      return bogen_durch_punkt(false);
    case code("RT"):
      return bogen_durch_punkt(true);
    case code("BZ"):
      return bezier(false);
    case code("BR"):
      return bezier(true);
    case code("EA"):
      return rechteck(false);
    case code("ER"):
      return rechteck(true);
    case code("SC"):
      sc();
      return true;
    case code("IP"):
      ip();
      return true;
    case code("IN"):
      grundzustand(true);
      return true;
    case code("DF"):
      grundzustand(false);
      return true;
    case code("DT"):
      if (p_ != ende_ && *p_ != ';') {
        l_.Endzeichen = *p_++;
      } else {
        l_.Endzeichen = '\x03';
      }
      uebergehen();
      return true;
    case code("LB"):
      ++l_.Uebergangen[static_cast<std::size_t>(c)];
      beschriftung();
      return true;
    case code("BL"):
    case code("WD"):
      beschriftung();
      return true;
    case code("SM"):
      // The symbol character, which may be a letter.
      if (p_ != ende_ && *p_ != ';') ++p_;
      uebergehen();
      return true;
    case code("RO"): {
      double w = 0;
      if (zahl(w) && w != 0 && Runden_Gerade(w) != 360)
        warnen("RO" + Zahl_als_Text_Punkt(w) + " (Zeile " + std::to_string(zeilennummer()) +
               "): die Drehung des Plotters ist nicht angewendet.");
      abschliessen(true);
      return true;
    }
    case code("PE"):
      return pe();
    default:
      if (!kOhne[static_cast<std::size_t>(c)]) ++l_.Uebergangen[static_cast<std::size_t>(c)];
      uebergehen();
      return true;
  }
}

bool Lesung::Lesen() {
  while (p_ != ende_) {
    const auto c = static_cast<unsigned char>(*p_);
    if (buchstabe(c)) {
      befehl_ = p_;
      if (p_ + 1 == ende_) {
        mnemonik_.assign(1, static_cast<char>(c));
        abgeschnitten();
        return true;
      }
      const auto c2 = static_cast<unsigned char>(p_[1]);
      if (!buchstabe(c2)) {
        // A letter alone is no instruction.
        ++p_;
        continue;
      }
      mnemonik_ = {static_cast<char>(gross(c) + 'A'), static_cast<char>(gross(c2) + 'A')};
      p_ += 2;
      if (!befehl(gross(c) * 26 + gross(c2))) return false;
    } else if (c == kESC) {
      escape();
    } else if (c == '@' && ende_ - p_ >= 4 && std::memcmp(p_, "@PJL", 4) == 0) {
      zeile_ueberspringen();
    } else {
      // Separators between instructions, and anything else that is none.
      ++p_;
    }
  }
  return true;
}

// What was passed over into the report; unknown mnemonics beyond the first few kinds together.
void berichten(const HPGL_Leser& l) {
  if (!l.Bericht) return;
  constexpr int kArten = 30;
  int arten = 0;
  long andere = 0;
  for (std::size_t c = 0; c < l.Uebergangen.size(); ++c) {
    if (l.Uebergangen[c] == 0) continue;
    if (++arten > kArten) {
      andere += l.Uebergangen[c];
      continue;
    }
    const char name[3] = {static_cast<char>('A' + c / 26), static_cast<char>('A' + c % 26), '\0'};
    l.Bericht->Uebergehen(name, l.Uebergangen[c]);
  }
  if (andere > 0) l.Bericht->Uebergehen("andere Anweisungen", andere);
  if (l.Skalierung_benutzt) {
    std::string& e = l.Bericht->Einheiten;
    e += (e.empty() ? "" : "; ") + std::string("Benutzereinheiten (SC) in Plottereinheiten umgerechnet");
  }
}

}  // namespace

bool HPGL_Koordinaten_umrechnen(Kern& k, std::string_view x_text, std::string_view y_text) {
  if (const long f = umrechnen(k.Einst, Zahlwert(x_text), Zahlwert(y_text), k.Vorlage.X, k.Vorlage.Y)) {
    k.Fehler.Setzen(f);
    return false;
  }
  return true;
}

bool HPGL_Text_lesen(Kern& k, std::string_view text, Importbericht* bericht) {
  HPGL_Leser leser;
  leser.Bericht = bericht;
  // The rows reach the table block by block, and all of them when the reading ends.
  Zeilenstapel stapel(k.Tabelle);
  leser.Stapel = &stapel;
  Lesung lesung(k, leser, text);
  const bool gut = lesung.Lesen();
  berichten(leser);
  return gut;
}

bool HPGL_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht* bericht) {
  // 1. Empty table with its start row.
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  k.Tabelle.Punkttabelle_Leeren();
  Startzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(k.Tabelle, k.Vorlage, Importform::HPGL);
  // 2. No file chosen.
  if (k.Einst.LetzteDatei.empty() || k.Einst.LetzteDatei == "*.plt") {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return true;
  }
  // 3./4. The file, instruction by instruction.
  const auto datei = Importtext::Lesen(k.Einst.LetzteDatei, k.Fehler);
  const std::optional<std::string_view> text = datei ? std::optional(datei->Text()) : std::nullopt;
  // Room for the rows of the densest file, a coordinate pair in four bytes ("1,2,"), so that
  // the table does not grow (and copy itself) step by step; room never written takes no memory.
  if (text) k.Tabelle.Zeilen_Reservieren(static_cast<long>(text->size() / 4));
  if (!text || !HPGL_Text_lesen(k, *text, bericht)) {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return false;
  }
  // 5. End row, zero shift.
  Endzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(k.Tabelle, k.Vorlage, Importform::HPGL);
  Nullpunkt_und_Material_vorbelegen(k.Tabelle, ausdehnung);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  k.Ob.Befehl_Freigeben(Befehl::Speichern_unter, true);
  return true;
}

}  // namespace nczam
