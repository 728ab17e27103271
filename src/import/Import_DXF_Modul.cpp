// The DXF reader: lines, points, arcs, circles and polylines (with bulges) of a DXF drawing, read
// line by line as a state machine over the group codes.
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
#include <vector>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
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
double T(double wert) {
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
  std::optional<std::string_view> Naechste() {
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
    if (ende == n) {
      rest_ = {};
    } else {
      rest_.remove_prefix(ende + (rest_[ende] == '\r' && ende + 1 < n && rest_[ende + 1] == '\n' ? 2 : 1));
    }
    return zeile;
  }

 private:
  std::string_view rest_;
};

// The line shows the object count in the field "Anzahl :" and lets the window work, at most
// every 50 ms: a drawing of a million lines would otherwise spend its time repainting.
class Fortschritt {
 public:
  explicit Fortschritt(Kern& k) : k_(k) {}
  void Zeile() {
    if ((++zaehler_ & 0x3FF) != 1) return;
    const auto jetzt = std::chrono::steady_clock::now();
    if (zaehler_ != 1 && jetzt - zuletzt_ < std::chrono::milliseconds(50)) return;
    zuletzt_ = jetzt;
    k_.Anzeige.Feld_Setzen(Feld::Anzahl, Zahl_als_Text(static_cast<double>(k_.Vorlage.Objektzaehler)));
    k_.Ob.Ereignisse_Abarbeiten();
  }

 private:
  Kern& k_;
  unsigned long zaehler_ = 0;
  std::chrono::steady_clock::time_point zuletzt_{};
};

void bewegung(DXF_Leser& l, const char* wort) { l.k.Vorlage.Pen_DXF = wort; }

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

double schrittwinkel(const Einstellungen& e, double r) {
  double d;
  if (std::fabs(r) <= e.Bogen_Grenze) {
    d = e.Bogen_Grad;
  } else if (std::fabs(r) > 1000000) {
    d = 0.2;
  } else {
    d = std::sin(e.Bogen_Strecke / std::fabs(r)) * 180.0 / std::numbers::pi;
  }
  // Each step must move the angle on by at least 0.01° after it is cut to hundredths; a step of
  // 0 or below (a segment longer than half the circle) would never end.
  return std::max(d, 0.02);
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
  bewegung(l, "G00");
  if (l.k.Einst.Kreis_in_Strecken != 0)
    Bogen_in_Strecken(l, l.Z.Startwinkel, l.Z.Endwinkel, l.Z.Radius);
  else
    Bogen_als_G03(l, l.Z.Startwinkel, l.Z.Endwinkel, l.Z.Radius);
  bewegung(l, "G00");
}

void kreis(DXF_Leser& l) {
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
  Bogen_in_Strecken(l, start, start + theta, r);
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
// that write every digit of a double) go to from_chars as Zahlwert does in the end.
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
  if (i != n || anzahl == 0) return Zahlwert(text);
  double wert = 0;
  if (anzahl <= 15) {
    wert = static_cast<double>(ziffern) / zehner[nachkomma];
  } else {
    // Without an exponent and at most a few dozen digits the value is neither too large nor
    // too small for a double.
    if (anzahl > 40) return Zahlwert(text);
    const auto ergebnis = std::from_chars(text.data() + anfang, text.data() + n, wert);
    if (ergebnis.ec != std::errc{} || ergebnis.ptr != text.data() + n) return Zahlwert(text);
  }
  if (wert == 0) return 0.0;  // no negative zero, as Zahlwert
  return negativ ? -wert : wert;
}

// A group code line of three characters as one number, to be told apart at once.
constexpr std::uint32_t gruppe(std::string_view code) {
  if (code.size() != 3) return 0xFFFF'FFFFU;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2]));
}

// A value line read as a whole number (halves to even); nothing beyond the 32-bit range.
std::optional<long> ganzzahl(std::string_view text) {
  const double g = zahl(text);
  if (!ganz_im_bereich(g)) return std::nullopt;
  return static_cast<long>(Runden_Gerade(g));
}

// Angles beyond ten turns are no drawing's: the segment loop would run for ever.
constexpr double kGroesster_Winkel = 3600;

double mikrometer(std::string_view text) { return Abschneiden_Inline(zahl(text) * 1000); }

// The group lines of one entity, up to its "  0". False after a conversion error.
bool gruppen_lesen(DXF_Leser& l, Zeilen& zeilen) {
  DXF_Zustand& z = l.Z;
  while (auto code = zeilen.Naechste()) {
    const std::uint32_t kc = gruppe(*code);
    auto wert = [&zeilen] { return zeilen.Naechste().value_or(std::string_view()); };
    auto ganz = [&](long& ziel) {
      const auto v = ganzzahl(wert());
      if (!v) return false;
      ziel = *v;
      return true;
    };
    const bool geschlossen = (z.Flags & 1) != 0;
    switch (kc) {
      case gruppe("  5"):
      case gruppe("  6"):
      case gruppe("  8"):
      case gruppe(" 32"):
      case gruppe(" 33"):
      case gruppe(" 34"):
      case gruppe(" 41"):
      case gruppe(" 39"):
      case gruppe("210"):
      case gruppe("220"):
      case gruppe("230"):
      case gruppe("370"):
        wert();
        break;
      case gruppe(" 10"): {
        const double v = mikrometer(wert());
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
        break;
      }
      case gruppe(" 20"):
      case gruppe(" 30"): {
        const double v = mikrometer(wert());
        (kc == gruppe(" 20") ? z.Y : z.Z) = v;
        if (geschlossen) {
          (kc == gruppe(" 20") ? z.Erster_Y : z.Erster_Z) = v;
          z.Gemerkte_Flags = z.Flags;
        }
        break;
      }
      case gruppe(" 11"):
        z.X2 = mikrometer(wert());
        break;
      case gruppe(" 21"):
        z.Y2 = mikrometer(wert());
        break;
      case gruppe(" 31"):
        z.Z2 = mikrometer(wert());
        break;
      case gruppe(" 40"):
        z.Radius = mikrometer(wert());
        break;
      case gruppe(" 42"):
        z.Ausbuchtung = zahl(wert());
        break;
      case gruppe(" 43"):
        wert();
        z.Erster_X = z.X;
        z.Erster_Y = z.Y;
        z.Erster_Z = z.Z;
        z.Gemerkte_Flags = z.Flags;
        break;
      case gruppe(" 50"):
      case gruppe(" 51"): {
        const double w = T(zahl(wert()));
        if (std::fabs(w) > kGroesster_Winkel) return false;
        (kc == gruppe(" 50") ? z.Startwinkel : z.Endwinkel) = w;
        break;
      }
      case gruppe(" 62"):
        if (!ganz(l.Farbe)) return false;
        break;
      case gruppe(" 66"):
        if (!ganz(z.Punkte_folgen)) return false;
        break;
      case gruppe(" 70"):
        if (!ganz(z.Flags)) return false;
        bewegung(l, "G00");
        if (z.Flags == 32) {
          if (z.Gemerkte_Flags == 1)
            z.Gemerkte_Flags = 0;
          else
            bewegung(l, "G01");
        }
        break;
      case gruppe(" 90"):
        if (!ganz(z.Punktanzahl)) return false;
        z.Verbleibend = z.Punktanzahl;
        break;
      case gruppe("100"):
        z.Unterklasse = std::string(wert());
        if (z.Unterklasse == "AcDbEntity") bewegung(l, "G00");
        break;
      case gruppe("  0"):
        // End of the entity.
        if (z.Punktanzahl <= 0) {
          element_ausgeben(l);
          return true;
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
        return true;
      default:
        break;
    }
    // Any other line is passed over by itself: the value line of an unknown code is looked at
    // as a code in its turn.
  }
  return true;
}

bool entities_lesen(DXF_Leser& l, Zeilen& zeilen) {
  // The rows reach the table block by block, and all of them when the reading ends, however
  // it ends.
  Zeilenstapel stapel(l.k.Tabelle);
  struct Stapel_Setzen {
    DXF_Leser& l;
    ~Stapel_Setzen() { l.Stapel = nullptr; }
  } setzen{l};
  l.Stapel = &stapel;
  DXF_Zustand& z = l.Z;
  Zeilenvorlage& v = l.k.Vorlage;
  Fortschritt fortschritt(l.k);
  unsigned long gelesen = 0;
  while (auto zeile = zeilen.Naechste()) {
    fortschritt.Zeile();
    if (l.Datei && (++gelesen & 0xFFFF) == 0) l.Datei->Freigeben_Bis(zeile->data());
    const std::string_view name = *zeile;
    if (name == "ENDSEC") return true;
    if (name == "LINE" || name == "ARC" || name == "POLYLINE" || name == "LWPOLYLINE") {
      v.Objektzaehler += 1;
      if (name == "POLYLINE" || name == "LWPOLYLINE") bewegung(l, "G00");
    } else if (name == "SEQEND") {
      if ((z.Gemerkte_Flags & 1) != 0) {
        schliessen(l);
        element_ausgeben(l);
      }
      polylinie_beenden(z);
      bewegung(l, "G00");
      if (l.Wert_zu_gross) return false;
      continue;
    } else if (name != "POINT" && name != "CIRCLE" && name != "ELLIPSE" && name != "VERTEX") {
      continue;
    }
    z.Elementname = std::string(name);
    if (!gruppen_lesen(l, zeilen) || l.Wert_zu_gross) return false;
  }
  return !l.Wert_zu_gross;
}

}  // namespace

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
  double d = schrittwinkel(l.k.Einst, r);
  auto weiter = [&d](double winkel) { return std::floor((winkel + d) * 100) / 100; };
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
    p(b);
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
  p(b);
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

bool DXF_Abschnitte_lesen(DXF_Leser& l, std::string_view text) {
  Zeilen zeilen(text);
  while (auto zeile = zeilen.Naechste()) {
    if (*zeile == "$INSUNITS") {
      zeilen.Naechste();
      const std::string wert(zeilen.Naechste().value_or(std::string_view()));
      l.Einheiten = wert;
      l.k.Ob.Meldung(wert +
                         "\r$INSUNITS   70  Default drawing units for AutoCAD DesignCenter blocks:"
                         "\r0 = Unitless; 1 = Inches; 2 = Feet; 3 = Miles; 4 = Millimeters;"
                         "\r5 = Centimeters; 6 = Meters; 7 = Kilometers; 8 = Microinches;"
                         "\r9 = Mils; 10 = Yards; 11 = Angstroms; 12 = Nanometers;"
                         "\r13 = Microns; 14 = Decimeters; 15 = Decameters;"
                         "\r16 = Hectometers; 17 = Gigameters; 18 = Astronomical units;"
                         "\r19 = Light years; 20 = Parsecs",
                     "NC-ZAM", Symbol::Information, Knoepfe::OK);
    } else if (*zeile == "SECTION") {
      // A group code other than 2 after "SECTION" is passed over: the reading goes on.
      const auto code = zeilen.Naechste();
      if (!code || Zahlwert(*code) != 2) continue;
      const auto name = zeilen.Naechste();
      if (name && *name == "ENTITIES" && !entities_lesen(l, zeilen)) return false;
    }
  }
  return true;
}

bool DXF_Datei_lesen(Kern& k, long& farbe, Ausdehnungen& ausdehnung, std::string* einheiten, Importbericht*) {
  DXF_Leser l{k, farbe, {}, false, {}};
  struct Einheiten_melden {
    const DXF_Leser& l;
    std::string* ziel;
    ~Einheiten_melden() {
      if (ziel) *ziel = l.Einheiten;
    }
  } melden{l, einheiten};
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
    k.Fehler.Setzen(Fehlernummer::Ueberlauf);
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
