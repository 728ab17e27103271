// The DXF reader: entities, arcs as segments or arc rows, polylines with closing rows and bulges,
// colours, and what it passes over.
#include "import/Import_DXF_Modul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <utility>

#include "Testumgebung.h"
#include "core/Zahlentext.h"
#include "import/Importbefehle.h"

namespace nczam {
namespace {

using Gruppen = std::vector<std::pair<int, std::string>>;

// DXF text: every group code right-aligned to three characters, as DXF writes them.
std::string dxf(const Gruppen& gruppen, bool ausgerichtet = true) {
  // Each group becomes two CRLF-ended lines, the code and then the value; with ausgerichtet the
  // code is padded on the left to three characters, so 8 becomes "  8", while codes of three or
  // more digits such as 100 stay as they are.
  std::ostringstream s;
  for (const auto& [code, wert] : gruppen) {
    std::string c = std::to_string(code);
    if (ausgerichtet) c.insert(0, 3 - std::min<std::size_t>(3, c.size()), ' ');
    s << c << "\r\n" << wert << "\r\n";
  }
  return s.str();
}

// An ENTITIES section around the entities, and the end of file.
std::string zeichnung(const Gruppen& entities, bool ausgerichtet = true) {
  Gruppen alles{{0, "SECTION"}, {2, "ENTITIES"}};
  alles.insert(alles.end(), entities.begin(), entities.end());
  alles.push_back({0, "ENDSEC"});
  // The closing EOF keeps the reading free of the warning for a file without one.
  alles.push_back({0, "EOF"});
  return dxf(alles, ausgerichtet);
}

// One point row as the tests compare it: the pen command, X and Y in whole µm (truncated by the
// cast from Zahlwert), and the object number set by Objekte_Nummerieren.
struct Zeile {
  std::string pen;
  long x, y, nr;
  friend bool operator==(const Zeile&, const Zeile&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Zeile& z) {
    return o << z.pen << " (" << z.x << "," << z.y << ") #" << z.nr;
  }
};

struct Gelesen {
  test::Testumgebung u;
  long farbe = 0;
  std::vector<Zeile> zeilen;  // the point rows, after the zero shift
  Importbericht bericht;
  bool gelesen = false;
  std::string fehler;  // the description of the pending error after a failed reading

  // The text is written to z.dxf in the test folder, named as LetzteDatei and read through
  // DXF_Datei_lesen; kreis_in_strecken 1 cuts arcs into line segments, and 0 keeps an arc as one
  // arc row.
  explicit Gelesen(const std::string& text, int kreis_in_strecken = 1, bool erwartet_gelesen = true) {
    u.p.Einst.Kreis_in_Strecken = kreis_in_strecken;
    u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "z.dxf").string();
    test::Datei_Anlegen(u.p.Einst.LetzteDatei, text);
    Ausdehnungen a;
    std::string einheiten;
    gelesen = DXF_Datei_lesen(u.p, farbe, a, &einheiten, &bericht);
    EXPECT_EQ(gelesen, erwartet_gelesen) << u.p.Fehler.Beschreibung;
    fehler = u.p.Fehler.Beschreibung;
    // The numbering fills NR, which objekte() below uses to group the rows.
    u.p.Tabelle.Objekte_Nummerieren();
    const Punkttabelle& t = u.p.Tabelle;
    // Row 1 is always "%100", and after a successful reading the last row is "M30"; the loop below
    // therefore starts at row 2, and it takes the last row too only when the reading failed.
    EXPECT_EQ(t.Zelle(1, Pen), "%100");
    if (gelesen) {
      EXPECT_EQ(t.Zelle(t.Zeilenanzahl(), Pen), "M30");
    }
    for (long r = 2; r < t.Zeilenanzahl() + (gelesen ? 0 : 1); ++r)
      zeilen.push_back({t.Zelle(r, Pen), static_cast<long>(t.Zahlwert(r, XPos)), static_cast<long>(t.Zahlwert(r, YPos)),
                        static_cast<long>(t.Zahlwert(r, NR))});
  }
};

// An R2000-style LINE, with subclass markers and Z values, from (0, 0) to (10, 5) mm.
const Gruppen kLinie = {{0, "LINE"}, {8, "0"}, {100, "AcDbEntity"}, {100, "AcDbLine"}, {10, "0.0"}, {20, "0.0"},
                        {30, "0.0"}, {11, "10.0"}, {21, "5.0"}, {31, "0.0"}};

TEST(DXF_lesen, Linie_mit_und_ohne_Unterklassen) {
  Gelesen neu(zeichnung(kLinie));
  EXPECT_EQ(neu.zeilen, (std::vector<Zeile>{{"G00", 0, 0, 1}, {"G01", 10000, 5000, 1}}));
  // The R12 form, without subclass markers and with integer texts, must give exactly the same
  // rows.
  Gelesen r12(zeichnung({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}}));
  EXPECT_EQ(r12.zeilen, neu.zeilen);
  EXPECT_EQ(r12.u.p.Tabelle.Zelle(2, Werkzeug_Art), "1 (Fräser)");
}

// Coordinates in the plain decimal form are read at once: the same µm as Zahlwert gives, for
// texts at the edges of that form too.
TEST(DXF_lesen, Koordinaten_wie_Zahlwert) {
  // The texts cover leading and trailing dots, signs, negative zero, decimals with no exact binary
  // form, long digit strings, and malformed input such as "abc", "1 2" or "7-1"; whatever Zahlwert
  // makes of each text, the reader must give the same.
  const char* texte[] = {"12.5", ".5", "5.", "-.25", "-0.0", "0.3", "0.7", "-0.001", "2.675", "1.",
                         "123456.123456789", "0.1234567890123456", "1.0000000000000001", "99999.9999999",
                         "1e3", "+3", " 12", "12 ", "1 2", "-", "", "abc", "0012.50", "7-1"};
  for (const char* x : texte) {
    // The start point at (-1000, -1000) mm stays leftmost, so the zero shift is +1000 mm and the
    // end X is Zahlwert·1000 truncated plus 1000000 µm; for example "12.5" gives 12500 + 1000000 =
    // 1012500.
    Gelesen g(zeichnung({{0, "LINE"}, {10, "-1000"}, {20, "-1000"}, {11, x}, {21, "0"}}));
    ASSERT_EQ(g.zeilen.size(), 2u) << x;
    EXPECT_EQ(g.zeilen[1].x, static_cast<long>(std::trunc(Zahlwert(x) * 1000)) + 1000000) << x;
  }
}

// Coordinates with every digit of a double, and more, as some programs write them: the same µm
// as Zahlwert gives.
TEST(DXF_lesen, Lange_Koordinaten_wie_Zahlwert) {
  // The fixed seed of 8 keeps the 400 generated texts the same on every run.
  std::mt19937 zufall(8);
  Gruppen linien;
  std::vector<std::string> texte;
  for (int i = 0; i < 400; ++i) {
    std::string x = zufall() % 3 == 0 ? "-" : "";
    // Up to three digits before the point keep every value above -1000 mm, so the shift stays
    // +1000 mm; 10 to 39 digits after the point go past what a double can hold.
    const auto vorne = zufall() % 4, hinten = 10 + zufall() % 30;  // within the start points at -1000 mm
    // Writing `0 * vorne` gives the counter the same unsigned type as vorne, so the comparison
    // mixes no signedness.
    for (auto k = 0 * vorne; k < vorne; ++k) x += static_cast<char>('0' + zufall() % 10);
    x += '.';
    for (auto k = 0 * hinten; k < hinten; ++k) x += static_cast<char>('0' + zufall() % 10);
    texte.push_back(x);
    for (const auto& gruppe : Gruppen{{0, "LINE"}, {10, "-1000"}, {20, "-1000"}, {11, x}, {21, "0"}}) linien.push_back(gruppe);
  }
  Gelesen g(zeichnung(linien));
  // Each LINE gives a G00 and a G01 row, so the end of line i is row 2i+1.
  ASSERT_EQ(g.zeilen.size(), 2 * texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i)
    EXPECT_EQ(g.zeilen[2 * i + 1].x, static_cast<long>(std::trunc(Zahlwert(texte[i]) * 1000)) + 1000000) << texte[i];
}

// A circle of radius 10 mm about (50, 50) mm.
const Gruppen kKreis = {{0, "CIRCLE"}, {100, "AcDbEntity"}, {100, "AcDbCircle"}, {10, "50"}, {20, "50"}, {40, "10"}};

TEST(DXF_lesen, Kreis_in_Strecken_alle_5_Grad) {
  Gelesen g(zeichnung(kKreis));
  // G00 and G01 at the start point, then every 5° up to 355°, and the start point again.
  ASSERT_EQ(g.zeilen.size(), 2u + 71u + 1u);
  // The points reach down to 40 mm on both axes, so the shift is (-40, -40) mm and the start (60,
  // 50) mm becomes (20000, 10000) µm.
  EXPECT_EQ(g.zeilen[0], (Zeile{"G00", 20000, 10000, 1}));
  EXPECT_EQ(g.zeilen[1], (Zeile{"G01", 20000, 10000, 1}));
  EXPECT_EQ(g.zeilen.back(), (Zeile{"G01", 20000, 10000, 1}));
  // zeilen[1] is 0° and zeilen[2+k] is 5(k+1)°, so k = 17 gives 90°: the point (50, 60) mm,
  // shifted to (10000, 20000).
  const Zeile& bei_90 = g.zeilen[2 + 17];  // 5° steps from the duplicate start: 5, 10, ... 90
  EXPECT_EQ(bei_90, (Zeile{"G01", 10000, 20000, 1}));
}

TEST(DXF_lesen, Kreis_als_G03_Zeile) {
  // With 0 the circle becomes a G00 at the start and one G03 row, and the start alone sets the
  // shift, so both rows lie at (0, 0).
  Gelesen g(zeichnung(kKreis), 0);
  EXPECT_EQ(g.zeilen, (std::vector<Zeile>{{"G00", 0, 0, 1}, {"G03", 0, 0, 1}}));
  const Punkttabelle& t = g.u.p.Tabelle;
  // Centre (50, 50) moved with the points by (-60 mm, -50 mm).
  EXPECT_EQ(t.Zelle(3, I), "-10000");
  EXPECT_EQ(t.Zelle(3, J), "0");
  EXPECT_EQ(t.Zelle(3, R), "10000");
  // R is 0 on the G00 row and the radius on the G03 row.
  EXPECT_EQ(t.Zelle(2, R), "0");
}

TEST(DXF_lesen, Bogen_ueber_null_Grad) {
  Gelesen g(zeichnung({{0, "ARC"}, {100, "AcDbCircle"}, {10, "0"}, {20, "0"}, {40, "10"}, {100, "AcDbArc"},
                       {50, "350"}, {51, "10"}}));
  ASSERT_EQ(g.zeilen.size(), 6u);  // 350 (twice), 355, 360, 365, 370
  EXPECT_EQ(g.zeilen[0].pen, "G00");
  // The first point lies at 350°, the last at 10°: same X, mirrored Y.
  EXPECT_EQ(g.zeilen.front().x, g.zeilen.back().x);
  // The middle row zeilen[3] lies at 360°, on the centre's X axis, so the Y step up to it equals
  // the Y step after it, within 1 µm of rounding.
  EXPECT_LE(std::labs((g.zeilen.back().y - g.zeilen[3].y) - (g.zeilen[3].y - g.zeilen.front().y)), 1);
}

TEST(DXF_lesen, Geschlossene_Polylinien_alt_und_leicht) {
  // A square of 20 × 10 mm; a closed polyline gets a final row back at its start, so four vertices
  // give five rows.
  const std::vector<Zeile> quadrat = {{"G00", 0, 0, 1}, {"G01", 20000, 0, 1}, {"G01", 20000, 10000, 1},
                                      {"G01", 0, 10000, 1}, {"G01", 0, 0, 1}};
  Gelesen leicht(zeichnung({{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {100, "AcDbPolyline"}, {90, "4"}, {70, "1"},
                            {10, "0"}, {20, "0"}, {10, "20"}, {20, "0"}, {10, "20"}, {20, "10"}, {10, "0"}, {20, "10"}}));
  EXPECT_EQ(leicht.zeilen, quadrat);
  // The old form gives its vertices as VERTEX entities closed by SEQEND; group 66 and the
  // polyline's own point (0, 0, 0) come before them.
  Gelesen alt(zeichnung({{0, "POLYLINE"}, {66, "1"}, {70, "1"}, {10, "0"}, {20, "0"}, {30, "0"},
                         {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "20"}, {20, "0"},
                         {0, "VERTEX"}, {10, "20"}, {20, "10"}, {0, "VERTEX"}, {10, "0"}, {20, "10"}, {0, "SEQEND"}}));
  EXPECT_EQ(alt.zeilen, quadrat);
}

TEST(DXF_lesen, Ausbuchtung_1_ist_ein_Halbkreis) {
  Gelesen g(zeichnung({{0, "LWPOLYLINE"}, {100, "AcDbPolyline"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"},
                       {42, "1"}, {10, "20"}, {20, "0"}}));
  ASSERT_GT(g.zeilen.size(), 30u);
  // Bulge 1 from (0, 0) to (20, 0) is a half circle about (10, 0) that reaches y = -10, so the
  // shift of +10 mm in Y puts the start at (0, 10000).
  EXPECT_EQ(g.zeilen.front(), (Zeile{"G00", 0, 10000, 1}));
  EXPECT_EQ(g.zeilen.back().x, 20000);
  EXPECT_EQ(g.zeilen.back().y, 10000);
  for (const auto& z : g.zeilen) {
    // Radius 10 mm about (10 mm, 10 mm) after the shift; below the chord (counter-clockwise).
    EXPECT_NEAR(std::hypot(static_cast<double>(z.x - 10000), static_cast<double>(z.y - 10000)), 10000, 2) << z;
    EXPECT_LE(z.y, 10000) << z;
  }
}

TEST(DXF_lesen, Farben) {
  Gelesen g(zeichnung({{0, "LINE"}, {62, "7"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                       {0, "LINE"}, {62, "256"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                       {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                       {0, "LINE"}, {62, "3"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}));
  const Punkttabelle& t = g.u.p.Tabelle;
  // Rows 2, 4, 6 and 8 are the G00 rows of the four lines; the test expects group 62 value 7 to
  // give colour 1, 256 to give 12, and 3 to stay 3.
  EXPECT_EQ(t.Zelle(2, Farbe), "1");
  EXPECT_EQ(t.Zelle(4, Farbe), "12");
  EXPECT_EQ(t.Zelle(6, Farbe), "12") << "no group 62: the colour of the entity before";
  EXPECT_EQ(t.Zelle(8, Farbe), "3");
  // farbe is passed to DXF_Datei_lesen by reference and keeps the last colour used after the
  // reading.
  EXPECT_EQ(g.farbe, 3) << "the colour outlives the import";
}

TEST(DXF_lesen, Was_nicht_gelesen_wird) {
  const struct {
    const char* name;
    std::string text;
  } faelle[] = {
      {"Text, Einfuegung, Spline, Schraffur",
       zeichnung({{0, "TEXT"}, {10, "1"}, {20, "1"}, {1, "Hallo"}, {0, "INSERT"}, {2, "B"}, {10, "5"}, {20, "5"},
                  {0, "SPLINE"}, {10, "1"}, {20, "2"}, {0, "HATCH"}, {10, "1"}, {20, "1"}, {0, "ELLIPSE"},
                  {100, "AcDbEllipse"}, {10, "1"}, {20, "1"}})},
      {"Linie im Abschnitt BLOCKS",
       dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
            {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "EOF"}})},
  };
  // Each case must give no rows: the SPLINE and the ELLIPSE here carry only a point, unlike those
  // in the curve tests below, and the LINE in BLOCKS is placed by no INSERT.
  for (const auto& f : faelle) {
    Gelesen g(f.text);
    EXPECT_TRUE(g.zeilen.empty()) << f.name << ": " << g.zeilen.front();
  }
}

TEST(DXF_lesen, Einheiten_werden_gemeldet) {
  // A HEADER holding only $INSUNITS 4 gives one information message, whose text starts with the
  // value, then the variable and its group code, separated by CR.
  Gelesen g(dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"}, {0, "EOF"}}));
  ASSERT_EQ(g.u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(g.u.ob.Meldungen[0].Text.rfind("4\r$INSUNITS   70  Default drawing units", 0), 0u);
  EXPECT_EQ(g.u.ob.Meldungen[0].Sym, Symbol::Information);
}

// Turns µm from a Zeile into double for the distance formulas.
double d(long wert) { return static_cast<double>(wert); }

// --- The group structure: a group 0 starts an entity, its name is its value; every other
// line is a group code or the value after one. ---

// A point at the origin keeps the zero shift at nought for drawings that stay right of and
// above it, so that rows can be compared with the drawing's own coordinates.
const Gruppen kUrsprung = {{0, "POINT"}, {10, "0"}, {20, "0"}};

Gruppen mit_ursprung(Gruppen g) {
  g.insert(g.begin(), kUrsprung.begin(), kUrsprung.end());
  return g;
}

// The objects of the rows: their rows in turn (the point at the origin left out).
std::vector<std::vector<Zeile>> objekte(const std::vector<Zeile>& zeilen) {
  std::vector<std::vector<Zeile>> o;
  for (const Zeile& z : zeilen) {
    if (o.empty() || o.back().front().nr != z.nr) o.emplace_back();
    o.back().push_back(z);
  }
  if (!o.empty() && o.front().size() == 2 && o.front()[0].x == 0 && o.front()[0].y == 0) o.erase(o.begin());
  return o;
}

TEST(DXF_Gruppen, Namen_nur_nach_Gruppe_0_und_Codes_mit_Blanks) {
  // A TEXT on layer "CIRCLE" and a TEXT whose content is "LINE": entity names must come only from
  // the value after group 0, never from group 8 or group 1.
  const Gruppen text_auf_ebene_circle = {{0, "TEXT"}, {8, "CIRCLE"}, {10, "5"}, {20, "5"}, {40, "2.5"}, {1, "Hallo"}};
  const Gruppen text_line = {{0, "TEXT"}, {8, "0"}, {10, "5"}, {20, "5"}, {40, "2.5"}, {1, "LINE"}};
  const Gruppen linie = {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}};
  const std::vector<Zeile> nur_linie = {{"G00", 0, 0, 1}, {"G01", 10000, 5000, 1}};
  Gelesen ebene(zeichnung([&] {
    Gruppen g = text_auf_ebene_circle;
    g.insert(g.end(), linie.begin(), linie.end());
    return g;
  }()));
  EXPECT_EQ(ebene.zeilen, nur_linie) << "a TEXT on layer CIRCLE is no circle";
  EXPECT_EQ(ebene.bericht.Uebergangen.at("TEXT"), 1);
  Gelesen inhalt(zeichnung([&] {
    Gruppen g = linie;
    g.insert(g.end(), text_line.begin(), text_line.end());
    return g;
  }()));
  EXPECT_EQ(inhalt.zeilen, nur_linie) << "a TEXT that reads LINE is no line";
  // Group codes left-aligned, without blanks, with blanks on both sides: all one drawing.
  Gelesen ohne(zeichnung(kLinie, false));
  EXPECT_EQ(ohne.zeilen, nur_linie);
  std::string gemischt = zeichnung(kLinie, false);
  // The leading "\n" matches a whole line, so "10.0" is not hit; "\n10\r" becomes "\n  10   \r",
  // with blanks before and after the code.
  for (const char* code : {"\n0\r", "\n10\r", "\n11\r"}) {
    std::string c(code);
    const auto stelle = gemischt.find(c);
    gemischt.replace(stelle, c.size(), "\n  " + c.substr(1, c.size() - 2) + "   \r");
  }
  Gelesen blanks(gemischt);
  EXPECT_EQ(blanks.zeilen, nur_linie);
}

// A number beyond the range ("1e400", thirty digits) is the overflow error with its line, never 0.
TEST(DXF_Gruppen, Ueberlauf_mit_Zeile) {
  const std::string dreissig = "123456789012345678901234567890";
  const struct {
    const char* name;
    Gruppen entities;
    const char* anfang;
  } faelle[] = {
      {"Koordinate 1e400", {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1e400"}, {21, "5"}}, "Zeile 12: Überlauf"},
      {"Koordinate -1e400", {{0, "LINE"}, {10, "0"}, {20, "-1e400"}, {11, "5"}, {21, "5"}}, "Zeile 10: Überlauf"},
      {"Koordinate dreissig Ziffern", {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, dreissig}, {21, "5"}}, "Zeile 12: Überlauf"},
      {"Farbe 1e400", {{0, "LINE"}, {62, "1e400"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}}, "Zeile 8: Überlauf"},
      {"Radius 1e400", {{0, "CIRCLE"}, {10, "50"}, {20, "50"}, {40, "1e400"}}, "Zeile 12: Überlauf"},
      {"Winkel 1e400", {{0, "ARC"}, {10, "50"}, {20, "50"}, {40, "10"}, {50, "1e400"}, {51, "90"}}, "Zeile 14: Überlauf"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // The third argument says the reading must fail, and the error description is kept in fehler.
    Gelesen g(zeichnung(f.entities), 1, false);
    EXPECT_EQ(g.u.p.Fehler.Nummer, Fehlernummer::Ueberlauf);
    EXPECT_EQ(g.fehler.rfind(f.anfang, 0), 0u) << g.fehler;
  }
}

TEST(DXF_Gruppen, Keine_DXF_Datei_ist_ein_Fehler_mit_Zeile) {
  const struct {
    const char* name;
    std::string text;
    const char* anfang;
  } faelle[] = {
      {"HPGL", "IN;SP1;PU0,0;PD100,100;\n", "Zeile 1: „IN;SP1;PU0,0;PD100,100;“ steht, wo ein Gruppencode"},
      {"Text in der Mitte", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\nHallo\n", "Zeile 7: „Hallo“"},
      {"binär", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24), "Zeile 1: Die Datei ist eine binäre DXF-Datei"},
  };
  for (const auto& f : faelle) {
    Gelesen g(f.text, 1, false);
    EXPECT_EQ(g.fehler.rfind(f.anfang, 0), 0u) << f.name << ": " << g.fehler;
  }
  // Empty: no error here (the import decides that a drawing without objects is one).
  Gelesen leer("");
  EXPECT_TRUE(leer.zeilen.empty());
}

TEST(DXF_Gruppen, Ohne_EOF_eine_Warnung_und_was_gelesen_ist) {
  std::string text = zeichnung({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}, {0, "LINE"}, {10, "1"}});
  // Five characters back from ENDSEC also removes the "  0" line before it, so the text ends after
  // the second LINE's X value; that incomplete line gives no rows.
  text.resize(text.find("ENDSEC") - 5);  // cut inside the second line
  Gelesen g(text);
  EXPECT_EQ(g.zeilen, (std::vector<Zeile>{{"G00", 0, 0, 1}, {"G01", 10000, 5000, 1}}));
  ASSERT_EQ(g.bericht.Warnungen.size(), 1u);
  EXPECT_NE(g.bericht.Warnungen[0].find("ohne „EOF“"), std::string::npos) << g.bericht.Warnungen[0];
  Gelesen ganz(zeichnung(kLinie));
  EXPECT_TRUE(ganz.bericht.Warnungen.empty());
}

TEST(DXF_Gruppen, Uebergangenes_nach_Art_gezaehlt) {
  Gelesen g(zeichnung({{0, "TEXT"}, {1, "a"}, {0, "MTEXT"}, {1, "b"}, {0, "TEXT"}, {1, "c"}, {0, "HATCH"}, {91, "0"},
                       {0, "DIMENSION"}, {1, "d"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}));
  // Each skipped entity is counted under its own name, so the two TEXT entities give 2.
  EXPECT_EQ(g.bericht.Uebergangen, (std::map<std::string, long, std::less<>>{
                                       {"DIMENSION", 1}, {"HATCH", 1}, {"MTEXT", 1}, {"TEXT", 2}}));
  EXPECT_EQ(g.zeilen.size(), 2u);
}

// --- Polylines with their vertices as one object. ---

Gruppen polylinie_r12(bool geschlossen, std::vector<std::pair<const char*, const char*>> punkte, bool r2000 = false,
                      int flags_3d = 0) {
  // With r2000 the subclass markers are added; flags_3d is ORed into flag 70 and makes each vertex
  // a 3-D one with Z -1.5 and vertex flag 32.
  Gruppen g{{0, "POLYLINE"}, {8, "0"}};
  if (r2000) g.insert(g.end(), {{100, "AcDbEntity"}, {100, flags_3d ? "AcDb3dPolyline" : "AcDb2dPolyline"}});
  g.insert(g.end(), {{66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, std::to_string((geschlossen ? 1 : 0) | flags_3d)}});
  for (const auto& [x, y] : punkte) {
    g.push_back({0, "VERTEX"});
    g.push_back({8, "0"});
    if (r2000)
      g.insert(g.end(), {{100, "AcDbEntity"}, {100, "AcDbVertex"}, {100, flags_3d ? "AcDb3dPolylineVertex" : "AcDb2dVertex"}});
    g.insert(g.end(), {{10, x}, {20, y}, {30, flags_3d ? "-1.5" : "0"}, {70, flags_3d ? "32" : "0"}});
  }
  g.push_back({0, "SEQEND"});
  g.push_back({8, "0"});
  return g;
}

TEST(DXF_Polylinien, R12_und_R2000_Rechteck_ein_geschlossenes_Objekt) {
  const std::vector<std::pair<const char*, const char*>> rechteck = {{"0", "0"}, {"20", "0"}, {"20", "10"}, {"0", "10"}};
  const std::vector<Zeile> erwartet = {{"G00", 0, 0, 1}, {"G01", 20000, 0, 1}, {"G01", 20000, 10000, 1},
                                       {"G01", 0, 10000, 1}, {"G01", 0, 0, 1}};
  for (const bool r2000 : {false, true}) {
    Gelesen g(zeichnung(polylinie_r12(true, rechteck, r2000)));
    EXPECT_EQ(g.zeilen, erwartet) << (r2000 ? "R2000" : "R12");
    Gelesen offen(zeichnung(polylinie_r12(false, rechteck, r2000)));
    // The open polyline has no closing row, so it gives the rows without the last one.
    EXPECT_EQ(offen.zeilen, std::vector<Zeile>(erwartet.begin(), erwartet.end() - 1)) << (r2000 ? "R2000" : "R12");
  }
}

TEST(DXF_Polylinien, Dreidimensional_eigenes_Objekt_ohne_Z) {
  for (const bool r2000 : {false, true}) {
    Gruppen g = kLinie;
    // Flag 8 makes it a 3-D polyline; after the LINE it becomes object 2.
    const Gruppen p = polylinie_r12(false, {{"30", "0"}, {"40", "10"}, {"50", "0"}}, r2000, 8);
    g.insert(g.end(), p.begin(), p.end());
    Gelesen l(zeichnung(g));
    EXPECT_EQ(l.zeilen, (std::vector<Zeile>{{"G00", 0, 0, 1}, {"G01", 10000, 5000, 1}, {"G00", 30000, 0, 2},
                                            {"G01", 40000, 10000, 2}, {"G01", 50000, 0, 2}}))
        << (r2000 ? "R2000" : "R12");
    const Punkttabelle& t = l.u.p.Tabelle;
    // Rows 4 to 6 hold the 3-D vertices, and their Z of -1.5 is not carried over.
    for (long r = 4; r <= 6; ++r) EXPECT_EQ(t.Zelle(r, ZPos), "0");
  }
}

TEST(DXF_Polylinien, Ausbuchtungen_wie_die_leichte_Polylinie) {
  Gelesen leicht(zeichnung({{0, "LWPOLYLINE"}, {100, "AcDbPolyline"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"},
                            {42, "1"}, {10, "20"}, {20, "0"}, {10, "20"}, {20, "30"}, {42, "-0.4"}}));
  Gruppen alt = polylinie_r12(true, {{"0", "0"}, {"20", "0"}, {"20", "30"}});
  // Bulges of the first and the last vertex.
  alt.insert(alt.begin() + 12, {42, "1"});
  // end() - 2 is just before SEQEND, after the last VERTEX's 70, so the -0.4 bulge belongs to the
  // closing segment back to (0, 0).
  alt.insert(alt.end() - 2, {42, "-0.4"});
  Gelesen r12(zeichnung(alt));
  EXPECT_EQ(r12.zeilen, leicht.zeilen);
  EXPECT_GT(r12.zeilen.size(), 40u);
  // Both arcs and the straight pieces stay one object.
  EXPECT_EQ(objekte(r12.zeilen).size(), 1u);
}

// --- $INSUNITS. ---

TEST(DXF_Einheiten, Umgerechnet_in_Millimeter) {
  const struct {
    const char* code;
    long x;  // µm of a point at 2 units
    const char* einheiten;
  } faelle[] = {
      {"1", 50800, "Zoll (1), umgerechnet in Millimeter"},
      {"2", 609600, "Fuß (2), umgerechnet in Millimeter"},
      {"5", 20000, "Zentimeter (5), umgerechnet in Millimeter"},
      {"6", 2000000, "Meter (6), umgerechnet in Millimeter"},
      {"13", 2, "Mikrometer (13), umgerechnet in Millimeter"},
      {"4", 2000, "Millimeter (4)"},
      {"0", 2000, "ohne Einheit (0), gelesen als Millimeter"},
      {"3", 2000, "Meilen (3), nicht umgerechnet, gelesen als Millimeter"},
      {nullptr, 2000, "ohne $INSUNITS, gelesen als Millimeter"},
  };
  for (const auto& f : faelle) {
    Gruppen g{{0, "SECTION"}, {2, "HEADER"}};
    if (f.code) g.insert(g.end(), {{9, "$INSUNITS"}, {70, f.code}});
    g.insert(g.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "2"},
                       {21, "1"}, {0, "CIRCLE"}, {10, "2"}, {20, "0"}, {40, "2"}, {0, "ENDSEC"}, {0, "EOF"}});
    Gelesen l(dxf(g));
    ASSERT_GE(l.zeilen.size(), 4u);
    // zeilen[1] is the G01 end of the LINE at (2, 1) units; the circle reaches y = -2, so only Y
    // is shifted and X keeps its value.
    EXPECT_EQ(l.zeilen[1].x, f.x) << f.einheiten;
    EXPECT_EQ(l.bericht.Einheiten, f.einheiten);
    // The circle of radius 2 units about (2, 0) reaches from 0 to 4 units.
    long rechts = 0;
    for (const Zeile& z : l.zeilen) rechts = std::max(rechts, z.x);
    EXPECT_EQ(rechts, 2 * f.x) << f.einheiten;
    if (f.code && std::string(f.code) == "1") {
      ASSERT_EQ(l.u.ob.Meldungen.size(), 1u);
      EXPECT_EQ(l.u.ob.Meldungen[0].Text.rfind("1\rZoll (1), umgerechnet in Millimeter\r$INSUNITS", 0), 0u);
    }
    // Miles are read unconverted, and that case is expected to give one warning.
    EXPECT_EQ(l.bericht.Warnungen.size(), f.code && std::string(f.code) == "3" ? 1u : 0u) << f.einheiten;
  }
}

// --- Blocks. ---

std::string mit_bloecken(const Gruppen& bloecke, const Gruppen& entities) {
  Gruppen g{{0, "SECTION"}, {2, "BLOCKS"}};
  g.insert(g.end(), bloecke.begin(), bloecke.end());
  g.insert(g.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  // The origin point comes first, so that objekte() can drop it and the block rows keep their own
  // coordinates.
  const Gruppen e = mit_ursprung(entities);
  g.insert(g.end(), e.begin(), e.end());
  g.insert(g.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return dxf(g);
}

Gruppen block(const char* name, const char* bx, const char* by, const Gruppen& inhalt) {
  Gruppen g{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, bx}, {20, by}, {3, name}};
  g.insert(g.end(), inhalt.begin(), inhalt.end());
  g.insert(g.end(), {{0, "ENDBLK"}, {8, "0"}});
  return g;
}

Gruppen einfuegen(const char* name, const char* x, const char* y, const char* sx = "1", const char* sy = "1",
                  const char* winkel = "0") {
  // Group 41 and 42 are the X and Y scales, and 50 the turn in degrees.
  return {{0, "INSERT"}, {8, "0"}, {2, name}, {10, x}, {20, y}, {41, sx}, {42, sy}, {50, winkel}};
}

TEST(DXF_Bloecke, Basispunkt_Massstab_Drehung_und_Verschachtelung) {
  // Block STRICH: a line from its base point (5, 5) 10 units to the right. Block PAAR: STRICH
  // at (0, 0) and turned by 90° at (0, 0).
  Gruppen bloecke = block("STRICH", "5", "5", {{0, "LINE"}, {8, "0"}, {10, "5"}, {20, "5"}, {11, "15"}, {21, "5"}});
  const Gruppen paar = block("PAAR", "0", "0", [] {
    Gruppen g = einfuegen("STRICH", "0", "0");
    const Gruppen gedreht = einfuegen("STRICH", "0", "0", "1", "1", "90");
    g.insert(g.end(), gedreht.begin(), gedreht.end());
    return g;
  }());
  bloecke.insert(bloecke.end(), paar.begin(), paar.end());
  // STRICH at (50, 50) scaled by 2 in X: the 10-unit line from its base point becomes 20 long,
  // from (50, 50) to (70, 50).
  Gruppen e = einfuegen("STRICH", "50", "50", "2", "0.5", "0");
  const Gruppen e2 = einfuegen("PAAR", "100", "100", "2", "2", "180");
  e.insert(e.end(), e2.begin(), e2.end());
  Gelesen g(mit_bloecken(bloecke, e));
  const auto o = objekte(g.zeilen);
  ASSERT_EQ(o.size(), 3u);
  // Object numbers 2, 3 and 4 follow the origin point's 1.
  EXPECT_EQ(o[0], (std::vector<Zeile>{{"G00", 50000, 50000, 2}, {"G01", 70000, 50000, 2}}));
  // PAAR turned by 180° and doubled: STRICH from (100, 100) to the left, the turned one down.
  EXPECT_EQ(o[1], (std::vector<Zeile>{{"G00", 100000, 100000, 3}, {"G01", 80000, 100000, 3}}));
  EXPECT_EQ(o[2], (std::vector<Zeile>{{"G00", 100000, 100000, 4}, {"G01", 100000, 80000, 4}}));
}

TEST(DXF_Bloecke, Bogen_im_Block_gespiegelt_und_ungleich_skaliert) {
  const Gruppen bloecke = block("B", "0", "0", {{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"}});
  // Mirrored in X: the quarter from 0° to 90° becomes the one from 90° to 180°.
  Gelesen gespiegelt(mit_bloecken(bloecke, einfuegen("B", "50", "50", "-1", "1")));
  const auto o = objekte(gespiegelt.zeilen);
  ASSERT_EQ(o.size(), 1u);
  for (const Zeile& z : o[0]) {
    EXPECT_NEAR(std::hypot(d(z.x) - 50000.0, d(z.y) - 50000.0), 10000, 2) << z;
    EXPECT_LE(z.x, 50000) << z;
    EXPECT_GE(z.y, 50000) << z;
  }
  // Scaled by 3 in X only: a quarter of the ellipse with half axes 30 and 10.
  Gelesen ellipse(mit_bloecken(bloecke, einfuegen("B", "50", "50", "3", "1")));
  const auto e = objekte(ellipse.zeilen);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].front(), (Zeile{"G00", 80000, 50000, 2}));
  EXPECT_EQ(e[0].back(), (Zeile{"G01", 50000, 60000, 2}));
  for (const Zeile& z : e[0]) {
    const double u = (d(z.x) - 50000.0) / 30000, v = (d(z.y) - 50000.0) / 10000;
    // The tolerance of 2/10000 on the normalised radius is 2 µm on the 10 mm half axis.
    EXPECT_NEAR(std::hypot(u, v), 1, 2.0 / 10000) << z;
  }
}

// A CAD program stores a mirrored arc, circle or polyline as seen from below (extrusion 0, 0, -1):
// it is read as the same entity mirrored in X, drawn in world coordinates.
TEST(DXF_Extrusion, Von_unten_gesehen_wie_gespiegelt_gezeichnet) {
  const Gruppen unten = {{210, "0"}, {220, "0"}, {230, "-1"}};
  auto mit = [&](Gruppen g, bool extrusion) {
    if (extrusion) g.insert(g.end(), unten.begin(), unten.end());
    return g;
  };
  auto nahe = [](const std::vector<Zeile>& a, const std::vector<Zeile>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].pen, b[i].pen) << i;
      EXPECT_LE(std::labs(a[i].x - b[i].x), 1) << a[i] << " " << b[i];
      EXPECT_LE(std::labs(a[i].y - b[i].y), 1) << a[i] << " " << b[i];
    }
  };
  // The line to -30 lies left of every mirrored entity in both drawings, so a and b get the same
  // zero shift and their rows can be compared one by one.
  const Gruppen linie = {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "-30"}, {21, "5"}};
  for (const int kreis_in_strecken : {1, 0}) {
    SCOPED_TRACE(kreis_in_strecken);
    // The arc about (10, 0) from 0° to 90°, seen from below: about (-10, 0) from 90° to 180°.
    Gruppen a = linie, b = linie;
    const Gruppen bogen = mit({{0, "ARC"}, {10, "10"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"}}, true);
    a.insert(a.end(), bogen.begin(), bogen.end());
    const Gruppen welt = {{0, "ARC"}, {10, "-10"}, {20, "0"}, {40, "10"}, {50, "90"}, {51, "180"}};
    b.insert(b.end(), welt.begin(), welt.end());
    const Gruppen kreis = mit({{0, "CIRCLE"}, {10, "20"}, {20, "40"}, {40, "5"}}, true);
    const Gruppen kreis_welt = {{0, "CIRCLE"}, {10, "-20"}, {20, "40"}, {40, "5"}};
    a.insert(a.end(), kreis.begin(), kreis.end());
    b.insert(b.end(), kreis_welt.begin(), kreis_welt.end());
    // A polyline with a bulge.
    const Gruppen pl0 = {{0, "LWPOLYLINE"}, {100, "AcDbPolyline"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "50"},
                         {42, "0.5"}, {10, "20"}, {20, "50"}, {10, "20"}, {20, "60"}};
    const Gruppen pl = mit(pl0, true);
    // The polyline alone, with and without: the same rows, X mirrored about the drawing's width.
    Gelesen p1(zeichnung(pl), kreis_in_strecken), p0(zeichnung(pl0), kreis_in_strecken);
    ASSERT_EQ(p1.zeilen.size(), p0.zeilen.size());
    long breite = 0;
    for (const Zeile& z : p0.zeilen) breite = std::max(breite, z.x);
    for (std::size_t i = 0; i < p1.zeilen.size(); ++i) {
      EXPECT_EQ(p1.zeilen[i].pen, p0.zeilen[i].pen) << i;
      EXPECT_LE(std::labs(p1.zeilen[i].x - (breite - p0.zeilen[i].x)), 1) << p1.zeilen[i] << " " << p0.zeilen[i];
      EXPECT_EQ(p1.zeilen[i].y, p0.zeilen[i].y) << i;
    }
    Gelesen ga(zeichnung(a), kreis_in_strecken), gb(zeichnung(b), kreis_in_strecken);
    nahe(ga.zeilen, gb.zeilen);
    const Punkttabelle &ta = ga.u.p.Tabelle, &tb = gb.u.p.Tabelle;
    for (long r = 2; r < std::min(ta.Zeilenanzahl(), tb.Zeilenanzahl()); ++r) {
      EXPECT_LE(std::fabs(ta.Zahlwert(r, I) - tb.Zahlwert(r, I)), 1) << r;
      EXPECT_LE(std::fabs(ta.Zahlwert(r, J) - tb.Zahlwert(r, J)), 1) << r;
    }
  }
  // A line lies in world coordinates whatever its extrusion.
  Gelesen l(zeichnung(mit(linie, true))), w(zeichnung(linie));
  EXPECT_EQ(l.zeilen, w.zeilen);
}

TEST(DXF_Bloecke, Block_der_sich_selbst_einfuegt_ist_ein_Fehler) {
  // Block A inserts itself directly; the error names its line and the ring "A → A".
  Gruppen direkt = block("A", "0", "0", einfuegen("A", "1", "1"));
  Gelesen g(mit_bloecken(direkt, einfuegen("A", "0", "0")), 1, false);
  EXPECT_EQ(g.fehler.rfind("Zeile ", 0), 0u) << g.fehler;
  EXPECT_NE(g.fehler.find("Der Block „A“ fügt sich selbst ein (A → A)"), std::string::npos) << g.fehler;
  Gruppen ueber = block("A", "0", "0", einfuegen("B", "1", "1"));
  const Gruppen b = block("B", "0", "0", {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                                          {0, "INSERT"}, {2, "A"}, {10, "2"}, {20, "2"}});
  ueber.insert(ueber.end(), b.begin(), b.end());
  const std::string text = mit_bloecken(ueber, einfuegen("A", "0", "0"));
  Gelesen h(text, 1, false);
  // The line of the INSERT that closes the ring: group 0 "INSERT" with its value "A" after it.
  std::istringstream zeilen(text);
  std::string zeile, vorige;
  long nummer = 0, gefunden = 0;
  while (std::getline(zeilen, zeile)) {
    ++nummer;
    if (zeile == "INSERT\r" && gefunden == 0 && nummer > 20) gefunden = nummer - 1;
    vorige = zeile;
  }
  EXPECT_EQ(h.fehler.rfind("Zeile " + std::to_string(gefunden) + ": Der Block „A“ fügt sich selbst ein (A → B → A)", 0), 0u)
      << h.fehler;
}

// --- Curves: splines and ellipses within the chord tolerance of the true curve. ---

// The farthest any point of the rows, and the middle of any chord, lies from the curve, given
// as the distance of a point (µm) from it.
template <class Abstand>
std::pair<double, double> abweichung(const std::vector<Zeile>& zeilen, Abstand abstand) {
  double punkte = 0, sehnen = 0;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    punkte = std::max(punkte, abstand(d(zeilen[i].x), d(zeilen[i].y)));
    if (i > 0)
      sehnen = std::max(sehnen, abstand(d(zeilen[i - 1].x + zeilen[i].x) / 2.0, d(zeilen[i - 1].y + zeilen[i].y) / 2.0));
  }
  return {punkte, sehnen};
}

TEST(DXF_Kurven, Rationaler_Spline_ist_ein_Viertelkreis) {
  // A quadratic NURBS with the weights 1, √2/2, 1 is exactly the quarter circle about (50, 50)
  // of radius 40 from (90, 50) to (50, 90).
  Gelesen g(zeichnung(mit_ursprung({{0, "SPLINE"}, {100, "AcDbSpline"}, {70, "12"}, {71, "2"}, {72, "6"}, {73, "3"},
                                    {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"},
                                    {10, "90"}, {20, "50"}, {30, "0"}, {41, "1"},
                                    {10, "90"}, {20, "90"}, {30, "0"}, {41, "0.7071067811865476"},
                                    {10, "50"}, {20, "90"}, {30, "0"}, {41, "1"}})));
  const auto o = objekte(g.zeilen);
  ASSERT_EQ(o.size(), 1u);
  // Number 2, because the origin point is object 1.
  EXPECT_EQ(o[0].front(), (Zeile{"G00", 90000, 50000, 2}));
  EXPECT_EQ(o[0].back(), (Zeile{"G01", 50000, 90000, 2}));
  const auto [punkte, sehnen] =
      abweichung(o[0], [](double x, double y) { return std::fabs(std::hypot(x - 50000, y - 50000) - 40000); });
  EXPECT_LE(punkte, 1.0);
  EXPECT_LE(sehnen, 9.6 + 1.0);  // 5° steps at the 10 mm radius limit: 9.5 µm
  EXPECT_GT(o[0].size(), 10u);
}

TEST(DXF_Kurven, Spline_durch_Fitpunkte) {
  // Only fit points are given (group 74 with four of them in 11/21); the curve must pass exactly
  // through each, to the µm.
  Gelesen g(zeichnung(mit_ursprung({{0, "SPLINE"}, {100, "AcDbSpline"}, {70, "8"}, {71, "3"}, {74, "4"},
                                    {11, "10"}, {21, "10"}, {11, "30"}, {21, "40"}, {11, "60"}, {21, "20"}, {11, "80"}, {21, "50"}})));
  const auto o = objekte(g.zeilen);
  ASSERT_EQ(o.size(), 1u);
  for (const auto& punkt : std::vector<std::pair<long, long>>{{10000, 10000}, {30000, 40000}, {60000, 20000}, {80000, 50000}}) {
    const bool durch =
        std::any_of(o[0].begin(), o[0].end(), [&](const Zeile& z) { return z.x == punkt.first && z.y == punkt.second; });
    EXPECT_TRUE(durch) << punkt.first << "," << punkt.second;
  }
}

TEST(DXF_Kurven, Ellipse_voll_und_teilweise) {
  // Half axes 30 (turned by 30°) and 12 about (100, 100).
  const double w = 30 * std::numbers::pi / 180;
  auto abstand = [w](double x, double y) {
    // In the ellipse's own axes, to first order: |F| / |grad F| for F = (u/a)² + (v/b)² - 1.
    const double dx = x - 100000, dy = y - 100000;
    const double u = dx * std::cos(w) + dy * std::sin(w), v = -dx * std::sin(w) + dy * std::cos(w);
    const double a = 30000, b = 12000;
    const double f = u * u / (a * a) + v * v / (b * b) - 1;
    return std::fabs(f) / std::hypot(2 * u / (a * a), 2 * v / (b * b));
  };
  // The major half axis is 30 mm turned by 30°, and the ratio 0.4 gives the minor half axis of 12
  // mm.
  const std::string ax = Zahl_als_Text_Punkt(30 * std::cos(w)), ay = Zahl_als_Text_Punkt(30 * std::sin(w));
  for (const bool voll : {true, false}) {
    Gelesen g(zeichnung(mit_ursprung({{0, "ELLIPSE"}, {100, "AcDbEllipse"}, {10, "100"}, {20, "100"}, {30, "0"},
                                      {11, ax}, {21, ay}, {31, "0"}, {40, "0.4"}, {41, "0"},
                                      {42, voll ? "6.283185307179586" : "1.5707963267948966"}})));
    const auto o = objekte(g.zeilen);
    ASSERT_EQ(o.size(), 1u);
    const auto [punkte, sehnen] = abweichung(o[0], abstand);
    EXPECT_LE(punkte, 2.0);
    EXPECT_LE(sehnen, 9.6 + 2.0);
    // The first point is the major axis end: 30000·cos 30° = 25980.8, so 100000 + 25981.
    EXPECT_EQ(o[0].front().x, 100000 + static_cast<long>(std::lround(30000 * std::cos(w))));
    if (voll) {
      EXPECT_EQ(o[0].front(), (Zeile{"G00", o[0].back().x, o[0].back().y, 2})) << "closed";
    } else {
      // A quarter: it ends at the end of the minor axis.
      EXPECT_EQ(o[0].back().x, 100000 - std::lround(12000 * std::sin(w)));
      EXPECT_EQ(o[0].back().y, 100000 + std::lround(12000 * std::cos(w)));
    }
  }
}

TEST(DXF_Richtungswinkel, Quadranten) {
  const struct {
    double dx, dy, winkel;
  } faelle[] = {{0, 1, 90}, {0, -1, 270}, {0, 0, 0}, {1, 0, 360}, {-1, 0, 180},
                {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {3, 1, 18.434}};
  // The angle runs counter-clockwise in degrees; (1, 0) gives 360, not 0, (0, 0) gives 0, and
  // atan(1/3) = 18.43495° is expected as 18.434, cut to three decimals.
  for (const auto& f : faelle) EXPECT_DOUBLE_EQ(DXF_Richtungswinkel(f.dx, f.dy), f.winkel) << f.dx << "," << f.dy;
}

TEST(Importieren2, Dialog_Lesen_Nummerieren_und_Fehler) {
  test::Testumgebung u;
  Vorbereitungszustand vorbereitung;
  int folgen = 0;
  // The callback counts how often the import's follow-up runs.
  Importzustand import{[&] { ++folgen; }};
  Importbefehle_Registrieren(u.p, vorbereitung, import);
  const auto datei = u.ordner.Pfad() / "teil.dxf";
  test::Datei_Anlegen(datei, zeichnung(kLinie) );
  u.p.Einst.LetzterImportpfad = "/home/a/alt.dxf";
  u.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 1});
  ASSERT_TRUE(u.p.Befehle.Ausfuehren(Befehl::Import_DXF));
  EXPECT_EQ(u.ob.Dateidialoge.at(0).Titel, "impotieren DXF");
  EXPECT_EQ(u.ob.Dateidialoge.at(0).Filter, "DXF Daten|*.dxf");
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 1);
  EXPECT_EQ(u.anzeige.Overlay, "");
  EXPECT_EQ(folgen, 1);
  EXPECT_TRUE(u.ob.Meldungen.empty());

  // A colour too large for the reader makes the import fail; the command still runs, shows one
  // error message, and leaves the follow-up count at 1.
  test::Datei_Anlegen(datei, zeichnung({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {62, "99999999999"}}));
  u.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 1});
  ASSERT_TRUE(u.p.Befehle.Ausfuehren(Befehl::Import_DXF));
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Text.rfind("Fehler #  6 wurde", 0), 0u);
  EXPECT_EQ(u.anzeige.Overlay, "");
  EXPECT_EQ(folgen, 1);
}

}  // namespace
}  // namespace nczam
