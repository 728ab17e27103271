// The G-code of a job: header, tool list, part lines, objects with their passes, tool changes, footer, end lines.
#include "gcode/GCode_Schreiber.h"

#include <cmath>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Zeile.h"
#include "gcode/Kopf_Fuss_Datei.h"

namespace nczam {

namespace {

// More passes than this for one object are a sign of a broken infeed or depth; the object
// stops there instead of writing without end.
constexpr long kHoechste_Durchgaenge = 100000;

// A difference of two written coordinates, freed of the last bits of noise of the subtraction
// before it is cut to 0.001 mm (10.003 − 10 gives 0.003, not 0.002).
double bogenanteil(double differenz) {
  return Abschneiden_auf(std::nearbyint(differenz * 1e9) / 1e9, 3);
}

// A line being built; with a buffer of the state it reuses that buffer's memory.
struct Zeile {
  Zeile() : text(eigen) {}
  explicit Zeile(std::string& puffer) : text(puffer) { text.clear(); }
  Zeile(const Zeile&) = delete;
  Zeile& operator=(const Zeile&) = delete;
  std::string eigen;
  std::string& text;
  Zeile& operator<<(std::string_view s) {
    text += s;
    return *this;
  }
  Zeile& operator<<(double wert) {
    GCode_Zahl_Anhaengen(text, wert);
    return *this;
  }
};

// Writes the fields of the header or footer file; returns whether one of them is the program
// mark "%".
bool felder_schreiben(Kern& k, GCode_Zustand& g, Kopf_oder_Fuss welche) {
  const std::filesystem::path& anders = welche == Kopf_oder_Fuss::Kopf ? g.Kopfdatei : g.Fussdatei;
  if (welche == Kopf_oder_Fuss::Fuss && anders.empty()) {
    // The first start's footer; a folder that cannot take it leaves the footer empty.
    Fehlerzustand f;
    Fussdatei_Anlegen(k.Orte, f);
  }
  const auto felder = Kopf_Fuss_Lesen(anders.empty() ? Kopf_Fuss_Pfad(k.Orte, welche) : anders, k.Fehler);
  if (!felder) {
    Fehlermeldung_Zeigen(k);
    return false;
  }
  bool prozent = false;
  for (const auto& feld : *felder) {
    std::string_view f = feld;
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
    prozent = prozent || f == "%";
    GCode_Zeile(k, g, f == "%" ? f : std::string_view(feld));
  }
  return prozent;
}

// The arc centre (mm) as written, for the start (sx, sy) and end (ex, ey) as written: the table's
// centre (cx, cy) moves with the backlash offsets of the points, so that the written arc is a
// true one (a reader refuses an arc whose radii to start and end differ). When the end carries
// another offset than the start, the centre shifted by the mean of the two offsets goes onto
// the perpendicular bisector of start and end. Without backlash the centre stays as it is.
std::array<double, 2> bogenmitte(double cx, double cy, double sx, double sy, double ex, double ey,
                                 const std::array<double, 2>& versatz_start, const std::array<double, 2>& versatz_ende) {
  if (versatz_start == versatz_ende) return {cx + versatz_start[0], cy + versatz_start[1]};
  const double mx = cx + (versatz_start[0] + versatz_ende[0]) / 2;
  const double my = cy + (versatz_start[1] + versatz_ende[1]) / 2;
  const double dx = ex - sx, dy = ey - sy;
  const double d2 = dx * dx + dy * dy;
  if (!(d2 > 0)) return {mx, my};
  const double t = ((mx - (sx + ex) / 2) * dx + (my - (sy + ey) / 2) * dy) / d2;
  return {mx - t * dx, my - t * dy};
}

// A park field's text as a number: German form ("12,5"), else its leading number.
double parkwert(const std::string& text) {
  if (const auto wert = Zahl_Lesen(text)) return *wert;
  return Zahlwert(text);
}

}  // namespace

void GCode_Spiel(Kern& k, GCode_Zustand& g, double x, double y, double z) {
  const std::array<double, 3> neu{x, y, z};
  for (size_t a = 0; a < 3; ++a) {
    g.Versatz[a] = neu[a] > k.Pos.GCode_Position[a] ? k.Einst.Spiel_mm[a] : 0;
    k.Pos.GCode_Position[a] = neu[a] + g.Versatz[a];
  }
}

void GCode_Kopf(Kern& k, GCode_Zustand& g) {
  GCode_Zeile(k, g, "%");
  felder_schreiben(k, g, Kopf_oder_Fuss::Kopf);
  Werkzeugliste(k, g);
  Werkstueckzeilen(k, g);
}

void GCode_Fuss(Kern& k, GCode_Zustand& g) {
  const bool prozent = felder_schreiben(k, g, Kopf_oder_Fuss::Fuss);
  // A file that began with "%" ends with one; a reader takes it as the program's end.
  if (g.Datei != nullptr && g.Prozent_am_Anfang && !prozent) GCode_Zeile(k, g, "%");
}

void Werkzeugliste(Kern& k, GCode_Zustand& g) {
  const Punkttabelle& t = k.Tabelle;
  const Textkennung g00 = k.Tabelle.Kennung("G00");
  std::string name_alt;
  double durchmesser_alt = 0;
  double farbe_alt = 0;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    if (!t.Zelle_Ist(r, Pen, g00)) continue;
    std::string name = t.Zelle(r, Werkzeug_Art);
    const double durchmesser = t.Zahlwert(r, Durchmesser) / 1000;
    const double farbe = t.Zahlwert(r, Farbe);
    if (name == name_alt && durchmesser == durchmesser_alt && farbe == farbe_alt) continue;
    Zeile z;
    z << "(TOOL T" << GCode_Kommentartext(name) << " D" << durchmesser << " P" << farbe << ")";
    GCode_Zeile(k, g, z.text);
    name_alt = std::move(name);
    durchmesser_alt = durchmesser;
    farbe_alt = farbe;
  }
}

void Werkstueckzeilen(Kern& k, GCode_Zustand& g) {
  const Punkttabelle& t = k.Tabelle;
  const double x = t.Zahlwert(1, XPos), y = t.Zahlwert(1, YPos), z = t.Zahlwert(1, ZPos);
  const double laenge = t.Zahlwert(1, Z_Max_Zu), breite = t.Zahlwert(1, Zmin), dicke = t.Zahlwert(1, XYmin);
  Zeile teil;
  teil << "(PART X" << x / 1000 << " Y" << y / 1000 << " Z" << -z / 1000 << " I" << (x + laenge) / 1000 << " J"
       << (y + breite) / 1000 << " K" << -(z + dicke) / 1000 << ")";
  GCode_Zeile(k, g, teil.text);
  Zeile groesse;
  groesse << "(Werkstück groesse" << " X" << laenge / 1000 << " Y" << breite / 1000 << " Z" << -dicke / 1000 << ")";
  GCode_Zeile(k, g, groesse.text);
}

void GCode_Werkzeugwechsel(Kern& k, GCode_Zustand& g, const std::string& name, double durchmesser) {
  GCode_Zeile(k, g, "M5 (Spindel Halt)");
  GCode_Zeile(k, g, "M9 (Wasser Aus)");
  Zeile z;
  z << "M0 (Werkzeugwechsel! Werkzeug: " << GCode_Kommentartext(name) << " D " << durchmesser / 1000 << " mm)";
  GCode_Zeile(k, g, z.text);
}

void GCode_Objekt(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, long erste, long letzte,
                  double vorschub_xy, double vorschub_z) {
  const Punkttabelle& t = k.Tabelle;
  const std::string nummer = GCode_Zahl(t.Zahlwert(erste, NR));
  // Depths and the infeed stay in whole µm, so that the pass test compares exactly.
  const double zustellung = t.Zahlwert(erste, Z_Max_Zu);
  // 1. No infeed: the object is skipped.
  if (zustellung <= 0) {
    k.Ob.Meldung("Es wurde keine\rWerkzeugzustellung angegeben\rfür dieses " + nummer + " Objekt", "Daten Fehlen",
                 Symbol::Information, Knoepfe::OK);
    return;
  }
  // 2. Start at the tool-change height.
  const double h = o.Werkzeugwechselhoehe;
  k.Pos.GCode_Position[Z] = h;
  const long erster = std::max(1L, o.Erster_Durchgang);
  double d = zustellung * static_cast<double>(erster);
  const double starttiefe = t.Zahlwert(erste, ZPos);
  const Textkennung g01 = k.Tabelle.Kennung("G01");
  // 3. The passes.
  for (long durchgang = erster;; ++durchgang) {
    if (k.Stopp.Abbruch) return;
    g.Durchgang = durchgang;
    if (durchgang > kHoechste_Durchgaenge) {
      k.Ob.Meldung("Objekt " + nummer + ": mehr als " + std::to_string(kHoechste_Durchgaenge) +
                       " Durchgänge; Tiefe oder Zustellung prüfen.",
                   "Daten Fehlen", Symbol::Information, Knoepfe::OK);
      return;
    }
    // 3.1 - 3.2 Retract to the tool-change height.
    bool weiter = false;
    GCode_Spiel(k, g, k.Pos.GCode_Position[X], k.Pos.GCode_Position[Y], h);
    Zeile rueckzug;
    rueckzug << "G0 Z" << h + g.Versatz[Z];
    GCode_Zeile(k, g, rueckzug.text);
    // 3.3
    if (o.Wasser_je_Objekt) GCode_Zeile(k, g, "M09");
    if (o.Spindel_je_Objekt) GCode_Zeile(k, g, "M05");
    // 3.4 Position above the start point in rapid.
    const double x0 = t.Zahlwert(erste, XKorektur) / 1000, y0 = t.Zahlwert(erste, YKorektur) / 1000;
    GCode_Spiel(k, g, x0, y0, k.Pos.GCode_Position[Z]);
    g.Bogenbezug_X = x0 + g.Versatz[X];
    g.Bogenbezug_Y = y0 + g.Versatz[Y];
    g.Bogenversatz_X = g.Versatz[X];
    g.Bogenversatz_Y = g.Versatz[Y];
    Zeile anfahrt;
    anfahrt << "G0 X" << x0 + g.Versatz[X] << " Y" << y0 + g.Versatz[Y];
    GCode_Zeile(k, g, anfahrt.text);
    // 3.5 - 3.6 Coolant, spindle with the object number.
    if (o.Wasser_verwenden) GCode_Zeile(k, g, "M8");
    GCode_Zeile(k, g, "M3(Form " + nummer + " )");
    // 3.7 Down to the approach height.
    GCode_Spiel(k, g, k.Pos.GCode_Position[X], k.Pos.GCode_Position[Y], 0);
    Zeile anlauf;
    anlauf << "G0 Z" << o.Anlaufweg / 1000 + g.Versatz[Z];
    GCode_Zeile(k, g, anlauf.text);
    // 3.8 Plunge at the Z feed.
    double z;
    if (d < starttiefe) {
      z = d / 1000;
      weiter = true;
    } else {
      z = starttiefe / 1000;
    }
    z = Abrunden_auf(z, 3);
    GCode_Spiel(k, g, k.Pos.GCode_Position[X], k.Pos.GCode_Position[Y], -z);
    Zeile eintauchen;
    // The depth as one signed number: a negative depth reads "Z0.5", never "Z--0.5".
    eintauchen << "G01 Z" << -(z + g.Versatz[Z]) << " F" << vorschub_z;
    GCode_Zeile(k, g, eintauchen.text);
    // 3.9 The X/Y feed.
    Zeile vorschub;
    vorschub << "F" << vorschub_xy;
    GCode_Zeile(k, g, vorschub.text);
    // 3.10 The contour, every line with its Z.
    for (long r = erste + 1; r <= letzte; ++r) {
      if (k.Stopp.Abbruch) return;
      double x = t.Zahlwert(r, XKorektur) / 1000, y = t.Zahlwert(r, YKorektur) / 1000;
      const double tiefe = t.Zahlwert(r, ZPos);
      double zr;
      if (d > tiefe) {
        zr = -tiefe / 1000;
      } else {
        zr = -d / 1000;
        weiter = true;
      }
      GCode_Spiel(k, g, x, y, zr);
      x += g.Versatz[X];
      y += g.Versatz[Y];
      zr += g.Versatz[Z];
      Zeile linie(g.Baupuffer);
      if (!t.Zelle_Ist(r, Pen, g01)) {
        const auto mitte = bogenmitte(t.Zahlwert(r, I) / 1000, t.Zahlwert(r, J) / 1000, g.Bogenbezug_X,
                                      g.Bogenbezug_Y, x, y, {g.Bogenversatz_X, g.Bogenversatz_Y},
                                      {g.Versatz[X], g.Versatz[Y]});
        const double i = bogenanteil(mitte[0] - g.Bogenbezug_X);
        const double j = bogenanteil(mitte[1] - g.Bogenbezug_Y);
        linie << t.Zelle(r, Pen) << " X" << x << " Y" << y << " Z" << zr << " I" << i << " J" << j;
      } else {
        linie << "G01 X" << x << " Y" << y << " Z" << zr;
      }
      GCode_Zeile(k, g, linie.text);
      g.Bogenbezug_X = x;
      g.Bogenbezug_Y = y;
      g.Bogenversatz_X = g.Versatz[X];
      g.Bogenversatz_Y = g.Versatz[Y];
    }
    // 3.11 Another pass one infeed deeper.
    if (!weiter) break;
    d += zustellung;
  }
  // 4. After the passes.
  if (o.Spindel_je_Objekt) GCode_Zeile(k, g, "M5");
  if (o.Wasser_je_Objekt) GCode_Zeile(k, g, "M9");
  if (o.Stop_nach_jedem_Objekt) {
    GCode_Zeile(k, g, "M0");
    k.Ob.Meldung("Waten auf Benutzer", "NC ZAM", Symbol::Information, Knoepfe::OK);
  }
}

void GCode_Ende(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, bool werkzeugwechsel_offen) {
  // 1.
  GCode_Zeile(k, g, "M9");
  GCode_Zeile(k, g, "M5");
  if (werkzeugwechsel_offen) return;
  const double h = o.Werkzeugwechselhoehe;
  const auto eilgang_xy = static_cast<double>(k.Einst.Eilgang_XY);
  const auto eilgang_z = static_cast<double>(k.Einst.Eilgang_Z);
  // 2. Up to the tool-change height.
  GCode_Spiel(k, g, k.Pos.GCode_Position[X], k.Pos.GCode_Position[Y], h);
  Zeile hoch;
  hoch << "G01 Z" << h << " F" << eilgang_z;
  GCode_Zeile(k, g, hoch.text);
  // 3. To the park position, or back to the material zero.
  if (o.Parkposition_anfahren) {
    GCode_Spiel(k, g, k.Pos.GCode_Position[X], k.Pos.GCode_Position[Y], parkwert(o.Park[Z]));
    GCode_Zeile(k, g, "G01 Z" + o.Park[Z] + " F" + GCode_Zahl(eilgang_z));
    GCode_Spiel(k, g, parkwert(o.Park[X]), parkwert(o.Park[Y]), k.Pos.GCode_Position[Z]);
    GCode_Zeile(k, g, "G01 X" + o.Park[X] + " Y" + o.Park[Y] + " F" + GCode_Zahl(eilgang_xy));
  } else {
    GCode_Spiel(k, g, 0, 0, k.Pos.GCode_Position[Z]);
    GCode_Zeile(k, g, "G01 X0 Y0 F" + GCode_Zahl(eilgang_xy));
    GCode_Spiel(k, g, 0, 0, 0);
    GCode_Zeile(k, g, "G01 Z0 F" + GCode_Zahl(eilgang_z));
  }
  // 4.
  GCode_Zeile(k, g, "M02");
}

std::string GCode_Dateivorschlag(const std::string& letzte_datei) {
  const size_t ab = letzte_datei.size() > 5 ? letzte_datei.size() - 5 : 0;
  const size_t punkt = letzte_datei.find('.', ab);
  return punkt == std::string::npos ? letzte_datei : letzte_datei.substr(0, punkt);
}

bool GCode_Datei_Starten(Kern& k, GCode_Zustand& g) {
  k.Stopp.Abbruch = false;
  const auto wahl = k.Ob.Datei_Speichern("speichern von ZAM Datei", "NC Datei|*.nc|DIN Datei|*.din", 1,
                                         GCode_Dateivorschlag(k.Einst.LetzteDatei));
  // An empty name or "*.ZMW" counts as a cancel: the old path is a job file, never overwritten.
  if (!wahl || wahl->Pfad.empty() || wahl->Pfad == "*.ZMW") {
    k.Fehler.Setzen(Fehlernummer::Abbruch_Dateidialog);
    Fehlermeldung_Zeigen(k);
    return false;
  }
  k.Einst.LetzteDatei = wahl->Pfad;
  if (!GCode_Datei_Oeffnen(k, g, wahl->Pfad)) {
    Fehlermeldung_Zeigen(k);
    return false;
  }
  GCode_Kopf(k, g);
  return true;
}

bool GCode_Datei_Beenden(Kern& k, GCode_Zustand& g) {
  GCode_Fuss(k, g);
  if (!GCode_Datei_Schliessen(k, g)) {
    Fehlermeldung_Zeigen(k);
    return false;
  }
  return true;
}

void GCode_Objekte(Kern& k, GCode_Zustand& g, const GCode_Optionen& o) {
  Punkttabelle& t = k.Tabelle;
  double letztes = o.Fraesen_ab > 0 ? std::max(0.0, Runden_Gerade(o.Fraesen_ab) - 1) : 0;
  std::string werkzeug;
  double durchmesser = 0;
  const Textkennung g00 = t.Kennung("G00");
  const long n = t.Zeilenanzahl();
  for (long r = 1; r <= n - 1; ++r) {
    if (k.Stopp.Abbruch) return;
    if (!t.Zelle_Ist(r, Pen, g00)) continue;
    const double nr = t.Zahlwert(r, NR);
    if (letztes < nr) {
      letztes = nr;
      const Zeilenbereich b = t.Objekt_Zeilenbereich(static_cast<long>(nr));
      if (b.Anzahl > 0) {
        // Tool check: the tool name or the whole-µm diameter changed.
        const double alt_ganz = Runden_Gerade(durchmesser);
        const std::string alt_name = werkzeug;
        werkzeug = t.Zelle(b.Erste, Werkzeug_Art);
        durchmesser = t.Zahlwert(b.Erste, Durchmesser);
        if (durchmesser != alt_ganz || werkzeug != alt_name) GCode_Werkzeugwechsel(k, g, werkzeug, durchmesser);
        GCode_Objekt(k, g, o, b.Erste, b.Letzte, t.Zahlwert(b.Erste, XYmin), t.Zahlwert(b.Erste, Zmin));
      }
      if (o.Fraesen_bis >= 1 && nr >= o.Fraesen_bis) return;
    }
  }
}

bool GCode_Datei_Schreiben(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, const std::filesystem::path& pfad) {
  k.Stopp.Abbruch = false;
  if (!GCode_Datei_Oeffnen(k, g, pfad)) return false;
  GCode_Kopf(k, g);
  GCode_Objekte(k, g, o);
  GCode_Fuss(k, g);
  return GCode_Datei_Schliessen(k, g);
}

bool GCode_Lauf_Beginnen(Kern& k, GCode_Zustand& g) {
  return k.Einst.GCode_in_Datei == 1 ? GCode_Datei_Starten(k, g) : GCode_Online_Starten(k, g);
}

void GCode_Lauf_Beenden(Kern& k, GCode_Zustand& g, const GCode_Optionen& o, bool werkzeugwechsel_offen) {
  if (g.Datei != nullptr) {
    GCode_Datei_Beenden(k, g);
    return;
  }
  GCode_Ende(k, g, o, werkzeugwechsel_offen);
}

GCode_Optionen GCode_Optionen_Gespeichert(const Einstellungen& e) {
  GCode_Optionen o;
  o.Werkzeugwechselhoehe = e.Werkzeugwechselhoehe;
  o.Anlaufweg = e.Anlaufweg;
  o.Parkposition_anfahren = e.Parkposition_Anfahren == 1;
  o.Park = {e.R_Parameter[0], e.R_Parameter[1], e.R_Parameter[2]};
  return o;
}

}  // namespace nczam
