// The DXF reader: entities, arcs as segments or arc rows, polylines with closing rows and bulges,
// colours, and what it passes over.
#include "import/Import_DXF_Modul.h"

#include <gtest/gtest.h>

#include <cmath>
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
  alles.push_back({0, "EOF"});
  return dxf(alles, ausgerichtet);
}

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

  explicit Gelesen(const std::string& text, int kreis_in_strecken = 1) {
    u.p.Einst.Kreis_in_Strecken = kreis_in_strecken;
    u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "z.dxf").string();
    test::Datei_Anlegen(u.p.Einst.LetzteDatei, text);
    Ausdehnungen a;
    EXPECT_TRUE(DXF_Datei_lesen(u.p, farbe, a));
    u.p.Tabelle.Objekte_Nummerieren();
    const Punkttabelle& t = u.p.Tabelle;
    EXPECT_EQ(t.Zelle(1, Pen), "%100");
    EXPECT_EQ(t.Zelle(t.Zeilenanzahl(), Pen), "M30");
    for (long r = 2; r < t.Zeilenanzahl(); ++r)
      zeilen.push_back({t.Zelle(r, Pen), static_cast<long>(t.Zahlwert(r, XPos)), static_cast<long>(t.Zahlwert(r, YPos)),
                        static_cast<long>(t.Zahlwert(r, NR))});
  }
};

const Gruppen kLinie = {{0, "LINE"}, {8, "0"}, {100, "AcDbEntity"}, {100, "AcDbLine"}, {10, "0.0"}, {20, "0.0"},
                        {30, "0.0"}, {11, "10.0"}, {21, "5.0"}, {31, "0.0"}};

TEST(DXF_lesen, Linie_mit_und_ohne_Unterklassen) {
  Gelesen neu(zeichnung(kLinie));
  EXPECT_EQ(neu.zeilen, (std::vector<Zeile>{{"G00", 0, 0, 1}, {"G01", 10000, 5000, 1}}));
  Gelesen r12(zeichnung({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}}));
  EXPECT_EQ(r12.zeilen, neu.zeilen);
  EXPECT_EQ(r12.u.p.Tabelle.Zelle(2, Werkzeug_Art), "1 (Fräser)");
}

// Coordinates in the plain decimal form are read at once: the same µm as Zahlwert gives, for
// texts at the edges of that form too.
TEST(DXF_lesen, Koordinaten_wie_Zahlwert) {
  const char* texte[] = {"12.5", ".5", "5.", "-.25", "-0.0", "0.3", "0.7", "-0.001", "2.675", "1.",
                         "123456.123456789", "0.1234567890123456", "1.0000000000000001", "99999.9999999",
                         "1e3", "+3", " 12", "12 ", "1 2", "-", "", "abc", "0012.50", "7-1"};
  for (const char* x : texte) {
    Gelesen g(zeichnung({{0, "LINE"}, {10, "-1000"}, {20, "-1000"}, {11, x}, {21, "0"}}));
    ASSERT_EQ(g.zeilen.size(), 2u) << x;
    EXPECT_EQ(g.zeilen[1].x, static_cast<long>(std::trunc(Zahlwert(x) * 1000)) + 1000000) << x;
  }
}

// Coordinates with every digit of a double, and more, as some programs write them: the same µm
// as Zahlwert gives.
TEST(DXF_lesen, Lange_Koordinaten_wie_Zahlwert) {
  std::mt19937 zufall(8);
  Gruppen linien;
  std::vector<std::string> texte;
  for (int i = 0; i < 400; ++i) {
    std::string x = zufall() % 3 == 0 ? "-" : "";
    const auto vorne = zufall() % 4, hinten = 10 + zufall() % 30;  // within the start points at -1000 mm
    for (auto k = 0 * vorne; k < vorne; ++k) x += static_cast<char>('0' + zufall() % 10);
    x += '.';
    for (auto k = 0 * hinten; k < hinten; ++k) x += static_cast<char>('0' + zufall() % 10);
    texte.push_back(x);
    for (const auto& gruppe : Gruppen{{0, "LINE"}, {10, "-1000"}, {20, "-1000"}, {11, x}, {21, "0"}}) linien.push_back(gruppe);
  }
  Gelesen g(zeichnung(linien));
  ASSERT_EQ(g.zeilen.size(), 2 * texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i)
    EXPECT_EQ(g.zeilen[2 * i + 1].x, static_cast<long>(std::trunc(Zahlwert(texte[i]) * 1000)) + 1000000) << texte[i];
}

const Gruppen kKreis = {{0, "CIRCLE"}, {100, "AcDbEntity"}, {100, "AcDbCircle"}, {10, "50"}, {20, "50"}, {40, "10"}};

TEST(DXF_lesen, Kreis_in_Strecken_alle_5_Grad) {
  Gelesen g(zeichnung(kKreis));
  // G00 and G01 at the start point, then every 5° up to 355°, and the start point again.
  ASSERT_EQ(g.zeilen.size(), 2u + 71u + 1u);
  EXPECT_EQ(g.zeilen[0], (Zeile{"G00", 20000, 10000, 1}));
  EXPECT_EQ(g.zeilen[1], (Zeile{"G01", 20000, 10000, 1}));
  EXPECT_EQ(g.zeilen.back(), (Zeile{"G01", 20000, 10000, 1}));
  const Zeile& bei_90 = g.zeilen[2 + 17];  // 5° steps from the duplicate start: 5, 10, ... 90
  EXPECT_EQ(bei_90, (Zeile{"G01", 10000, 20000, 1}));
}

TEST(DXF_lesen, Kreis_als_G03_Zeile) {
  Gelesen g(zeichnung(kKreis), 0);
  EXPECT_EQ(g.zeilen, (std::vector<Zeile>{{"G00", 0, 0, 1}, {"G03", 0, 0, 1}}));
  const Punkttabelle& t = g.u.p.Tabelle;
  // Centre (50, 50) moved with the points by (-60 mm, -50 mm).
  EXPECT_EQ(t.Zelle(3, I), "-10000");
  EXPECT_EQ(t.Zelle(3, J), "0");
  EXPECT_EQ(t.Zelle(3, R), "10000");
  EXPECT_EQ(t.Zelle(2, R), "0");
}

TEST(DXF_lesen, Bogen_ueber_null_Grad) {
  Gelesen g(zeichnung({{0, "ARC"}, {100, "AcDbCircle"}, {10, "0"}, {20, "0"}, {40, "10"}, {100, "AcDbArc"},
                       {50, "350"}, {51, "10"}}));
  ASSERT_EQ(g.zeilen.size(), 6u);  // 350 (twice), 355, 360, 365, 370
  EXPECT_EQ(g.zeilen[0].pen, "G00");
  // The first point lies at 350°, the last at 10°: same X, mirrored Y.
  EXPECT_EQ(g.zeilen.front().x, g.zeilen.back().x);
  EXPECT_LE(std::labs((g.zeilen.back().y - g.zeilen[3].y) - (g.zeilen[3].y - g.zeilen.front().y)), 1);
}

TEST(DXF_lesen, Geschlossene_Polylinien_alt_und_leicht) {
  const std::vector<Zeile> quadrat = {{"G00", 0, 0, 1}, {"G01", 20000, 0, 1}, {"G01", 20000, 10000, 1},
                                      {"G01", 0, 10000, 1}, {"G01", 0, 0, 1}};
  Gelesen leicht(zeichnung({{0, "LWPOLYLINE"}, {100, "AcDbEntity"}, {100, "AcDbPolyline"}, {90, "4"}, {70, "1"},
                            {10, "0"}, {20, "0"}, {10, "20"}, {20, "0"}, {10, "20"}, {20, "10"}, {10, "0"}, {20, "10"}}));
  EXPECT_EQ(leicht.zeilen, quadrat);
  Gelesen alt(zeichnung({{0, "POLYLINE"}, {66, "1"}, {70, "1"}, {10, "0"}, {20, "0"}, {30, "0"},
                         {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "20"}, {20, "0"},
                         {0, "VERTEX"}, {10, "20"}, {20, "10"}, {0, "VERTEX"}, {10, "0"}, {20, "10"}, {0, "SEQEND"}}));
  EXPECT_EQ(alt.zeilen, quadrat);
}

TEST(DXF_lesen, Ausbuchtung_1_ist_ein_Halbkreis) {
  Gelesen g(zeichnung({{0, "LWPOLYLINE"}, {100, "AcDbPolyline"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"},
                       {42, "1"}, {10, "20"}, {20, "0"}}));
  ASSERT_GT(g.zeilen.size(), 30u);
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
  EXPECT_EQ(t.Zelle(2, Farbe), "1");
  EXPECT_EQ(t.Zelle(4, Farbe), "12");
  EXPECT_EQ(t.Zelle(6, Farbe), "12") << "no group 62: the colour of the entity before";
  EXPECT_EQ(t.Zelle(8, Farbe), "3");
  EXPECT_EQ(g.farbe, 3) << "the colour outlives the import";
}

TEST(DXF_lesen, Was_nicht_gelesen_wird) {
  const struct {
    const char* name;
    std::string text;
  } faelle[] = {
      {"Gruppencodes ohne Blanks", zeichnung(kLinie, false)},
      {"Text, Einfuegung, Spline, Schraffur",
       zeichnung({{0, "TEXT"}, {10, "1"}, {20, "1"}, {1, "Hallo"}, {0, "INSERT"}, {2, "B"}, {10, "5"}, {20, "5"},
                  {0, "SPLINE"}, {10, "1"}, {20, "2"}, {0, "HATCH"}, {10, "1"}, {20, "1"}, {0, "ELLIPSE"},
                  {100, "AcDbEllipse"}, {10, "1"}, {20, "1"}})},
      {"Linie im Abschnitt BLOCKS",
       dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
            {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "EOF"}})},
  };
  for (const auto& f : faelle) {
    Gelesen g(f.text);
    EXPECT_TRUE(g.zeilen.empty()) << f.name << ": " << g.zeilen.front();
  }
}

TEST(DXF_lesen, Einheiten_werden_gemeldet) {
  Gelesen g(dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"}, {0, "EOF"}}));
  ASSERT_EQ(g.u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(g.u.ob.Meldungen[0].Text.rfind("4\r$INSUNITS   70  Default drawing units", 0), 0u);
  EXPECT_EQ(g.u.ob.Meldungen[0].Sym, Symbol::Information);
}

TEST(DXF_Richtungswinkel, Quadranten) {
  const struct {
    double dx, dy, winkel;
  } faelle[] = {{0, 1, 90}, {0, -1, 270}, {0, 0, 0}, {1, 0, 360}, {-1, 0, 180},
                {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {3, 1, 18.434}};
  for (const auto& f : faelle) EXPECT_DOUBLE_EQ(DXF_Richtungswinkel(f.dx, f.dy), f.winkel) << f.dx << "," << f.dy;
}

TEST(Importieren2, Dialog_Lesen_Nummerieren_und_Fehler) {
  test::Testumgebung u;
  Vorbereitungszustand vorbereitung;
  int folgen = 0;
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
