// The contour offset: directions, the square and the open line of both sides and all start
// modes, degenerate objects, arc rows on one circle, all objects, and the check of paths.
#include "prep/Konturen_Berechnen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "prep/Konturpruefung.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

struct Pt {
  double X, Y;
};

// Korektur and Durchmesser into every row of every object.
void Werkzeug(Punkttabelle& t, int korrektur, double durchmesser) {
  for (long r = 2; r < t.Zeilenanzahl(); ++r) {
    t.Zelle_Setzen_Zahl(r, Korektur, korrektur);
    t.Zelle_Setzen_Zahl(r, Durchmesser, durchmesser);
  }
}

std::vector<Pt> Korrigiert(const Punkttabelle& t, long von, long bis) {
  std::vector<Pt> p;
  for (long r = von; r <= bis; ++r) p.push_back({*t.Zahl_Lesen(r, XKorektur), *t.Zahl_Lesen(r, YKorektur)});
  return p;
}

void Nahe(const std::vector<Pt>& ist, const std::vector<Pt>& soll, double toleranz = 1.0) {
  ASSERT_EQ(ist.size(), soll.size());
  for (std::size_t i = 0; i < ist.size(); ++i) {
    EXPECT_NEAR(ist[i].X, soll[i].X, toleranz) << "point " << i;
    EXPECT_NEAR(ist[i].Y, soll[i].Y, toleranz) << "point " << i;
  }
}

TEST(Richtungswinkel, Achsen_Quadranten_und_Abrundung) {
  struct Fall {
    double Reise_X, Reise_Y, Winkel;
  } faelle[] = {
      {0, 0, 0},      {1, 0, 360},   {-1, 0, 180},          {0, 1, 90},           {0, -1, 270},
      {1, 1, 45},     {-1, 1, 135},  {-1, -1, 225},         {1, -1, 315},
      {3, 1, 18.43494},  // atan(1/3) = 18.434948..., floored to 5 decimals
  };
  for (const auto& f : faelle)
    EXPECT_DOUBLE_EQ(Richtungswinkel(-f.Reise_X, -f.Reise_Y), f.Winkel) << f.Reise_X << "," << f.Reise_Y;
}

TEST(Versatz, Abgerundet_auf_Tausendstel) {
  EXPECT_DOUBLE_EQ(Versatz_X(1000, 0), 1000);
  EXPECT_DOUBLE_EQ(Versatz_Y(1000, 90), 1000);
  EXPECT_DOUBLE_EQ(Versatz_X(1000, 60), 500);  // 499.99999... or 500.0000...1, floored
  EXPECT_DOUBLE_EQ(Versatz_X(1000, 270), -0.001) << "a hair below 0 becomes -0.001";
}

class Kontur : public ::testing::Test {
 protected:
  test::Testumgebung u;
  Punkttabelle& t = u.p.Tabelle;
};

TEST_F(Kontur, Quadrat_links_innen_rechts_aussen) {
  struct Fall {
    int Korrektur;
    std::vector<Pt> Soll;
  } faelle[] = {
      {2, {{1000, 1000}, {9000, 1000}, {9000, 9000}, {1000, 9000}, {1000, 1000}}},
      {1, {{-1000, -1000}, {11000, -1000}, {11000, 11000}, {-1000, 11000}, {-1000, -1000}}},
  };
  for (const auto& f : faelle) {
    test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 10000}, {"G01", 0, 0}});
    Werkzeug(t, f.Korrektur, 2000);
    Konturen_alle_berechnen(u.p);
    SCOPED_TRACE(f.Korrektur);
    Nahe(Korrigiert(t, 2, 6), f.Soll);
    EXPECT_EQ(Spalte(t, Winkel), (V{"0", "270", "360", "90", "180", "270", "0"}));
    EXPECT_TRUE(u.ob.Meldungen.empty());
  }
}

TEST_F(Kontur, Offene_Linie_in_allen_Beginnarten_und_beiden_Seiten) {
  struct Fall {
    int Beginn, Korrektur;
    Pt Anfang, Ende;
  } faelle[] = {
      {0, 2, {1000, 1000}, {9000, 1000}},  {1, 2, {0, 1000}, {10000, 1000}},
      {2, 2, {-1000, 1000}, {11000, 1000}}, {0, 1, {1000, -1000}, {9000, -1000}},
      {1, 1, {0, -1000}, {10000, -1000}},  {2, 1, {-1000, -1000}, {11000, -1000}},
  };
  for (const auto& f : faelle) {
    test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}});
    Werkzeug(t, f.Korrektur, 2000);
    u.p.Einst.Kontur_Beginn = f.Beginn;
    Konturen_alle_berechnen(u.p);
    SCOPED_TRACE(testing::Message() << "Beginn " << f.Beginn << " Korrektur " << f.Korrektur);
    Nahe(Korrigiert(t, 2, 3), {f.Anfang, f.Ende});
    // Open: the direction leaving each row; the last row's toward the end row at (0,0).
    EXPECT_EQ(t.Zelle(2, Winkel), "360");
    EXPECT_EQ(t.Zelle(3, Winkel), "180");
  }
}

TEST_F(Kontur, Bruchteilige_Winkel_als_Zelltext_auch_wiederholt) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 3000, 1000}, {"G01", 3000, 3000},
                            {"G00", 0, 9000}, {"G01", 3000, 10000}, {"G01", 3000, 11000}});
  Werkzeug(t, 2, 2000);
  Konturen_alle_berechnen(u.p);
  EXPECT_EQ(t.Zelle(2, Winkel), "18,43494");
  EXPECT_EQ(t.Zelle(5, Winkel), "18,43494");
  EXPECT_EQ(t.Zelle(4, Winkel), "116,56505");  // toward the next object's first row
  Konturen_alle_berechnen(u.p);
  EXPECT_EQ(t.Zelle(5, Winkel), "18,43494");
}

TEST_F(Kontur, Drei_Punkte_auf_einer_Linie_geben_den_einfachen_Versatzpunkt) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 4000, 0}, {"G01", 10000, 0}});
  Werkzeug(t, 2, 2000);
  u.p.Einst.Kontur_Beginn = 1;
  Konturen_alle_berechnen(u.p);
  const auto k = Korrigiert(t, 2, 4);
  EXPECT_EQ(k[1].X, 4000);
  EXPECT_EQ(k[1].Y, 1000);
}

TEST_F(Kontur, Ohne_Korrektur_Punkte_kopiert_und_Winkel_unberuehrt) {
  test::Tabelle_Fuellen(t, {{"G00", 0.5, 0}, {"G01", 10000, 7}});
  for (int c : {0, 3, 7}) {
    Werkzeug(t, c, 2000);
    t.Zelle_Setzen(2, Winkel, "12,5");
    Konturen_alle_berechnen(u.p);
    EXPECT_EQ(Spalte(t, XKorektur), Spalte(t, XPos));
    EXPECT_EQ(Spalte(t, YKorektur), Spalte(t, YPos));
    EXPECT_EQ(t.Zelle(2, Winkel), "12,5");
  }
}

TEST_F(Kontur, Geschlossen_mit_zwei_Zeilen_und_einzelne_Zeile_bleiben_am_Punkt) {
  // First and last point equal: closed, though it has two rows; no direction, no offset.
  test::Tabelle_Fuellen(t, {{"G00", 5000, 5000}, {"G01", 5000, 5000}, {"G00", 7000, 1000}});
  Werkzeug(t, 2, 2000);
  Konturen_alle_berechnen(u.p);
  Nahe(Korrigiert(t, 2, 4), {{5000, 5000}, {5000, 5000}, {7000, 1000}}, 0);
  EXPECT_EQ(Spalte(t, Winkel), (V{"0", "0", "0", "0", "0"}));
}

TEST_F(Kontur, Startzeile_traegt_den_Materialnullpunkt_und_das_aktuelle_Objekt_bleibt) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 0, 5000}, {"G01", 10000, 5000}});
  t.Zelle_Setzen(1, XPos, "-1500");
  t.Zelle_Setzen(1, YPos, "2500,5");
  t.AktuellesObjekt = 1;
  Konturen_alle_berechnen(u.p);
  EXPECT_EQ(t.Zelle(1, XKorektur), "-1500");
  EXPECT_EQ(t.Zelle(1, YKorektur), "2500,5");
  EXPECT_EQ(t.AktuellesObjekt, 1);
  EXPECT_EQ(t.Bereich_Letzte, 3) << "the current object's range is looked up again";
  EXPECT_EQ(u.anzeige.Felder[Feld::Auswahl], "1") << "the first object is shown at once";
}

TEST_F(Kontur, Ein_Objekt_setzt_das_aktuelle_Objekt_und_den_Zeiger_zurueck) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 0, 5000}, {"G01", 10000, 5000}});
  Werkzeug(t, 1, 2000);
  u.p.Einst.Kontur_Beginn = 1;
  Kontur_Objekt_berechnen(u.p, 4, 5);
  EXPECT_EQ(t.AktuellesObjekt, 2);
  Nahe(Korrigiert(t, 4, 5), {{0, 4000}, {10000, 4000}});
  EXPECT_EQ(t.Zelle(2, XKorektur), "0") << "other objects stay";
  ASSERT_FALSE(u.ob.Zeiger.empty());
  EXPECT_EQ(u.ob.Zeiger.back(), Zeiger_Normal);
}

// Degenerate geometry: never a point at infinity, never NaN, never far from the contour.
TEST_F(Kontur, Umkehr_und_Nullstrecken_bleiben_nahe_am_Punkt) {
  struct Fall {
    const char* Name;
    std::initializer_list<test::Testzeile> Zeilen;
    std::vector<Pt> Soll;
  } faelle[] = {
      // Turning back by 180 degrees: the offset point of the vertex for the incoming direction.
      {"Umkehr", {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 4000, 0}}, {{0, 1000}, {10000, 1000}, {4000, -1000}}},
      // A repeated point: both copies at the corner of the segments around them.
      {"Doppelpunkt",
       {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}},
       {{0, 1000}, {9000, 1000}, {9000, 1000}, {9000, 10000}}},
      {"Doppelter Anfang",
       {{"G00", 0, 0}, {"G01", 0, 0}, {"G01", 10000, 0}},
       {{0, 1000}, {0, 1000}, {10000, 1000}}},
  };
  for (const auto& f : faelle) {
    test::Tabelle_Fuellen(t, f.Zeilen);
    Werkzeug(t, 2, 2000);
    u.p.Einst.Kontur_Beginn = 1;
    Konturen_alle_berechnen(u.p);
    SCOPED_TRACE(f.Name);
    Nahe(Korrigiert(t, 2, t.Zeilenanzahl() - 1), f.Soll);
  }
}

TEST_F(Kontur, Geschlossen_meldet_ungleiche_Anfangs_und_Endrichtung_und_rechnet_weiter) {
  // Called on rows whose ends differ: the first row's closing direction (from the second-last
  // row) and the last row's do not match.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}});
  Werkzeug(t, 2, 2000);
  Kontur_geschlossen(u.p, 2, 2, 4);
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Winkel fehler im Modul Konturen Anfang ende");
  EXPECT_EQ(t.Zelle(4, Winkel), t.Zelle(2, Winkel));
  EXPECT_EQ(t.Zelle(4, XKorektur), t.Zelle(2, XKorektur));
}

TEST_F(Kontur, Geschlossen_mit_Doppelpunkt_in_der_Ecke) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000},
                            {"G01", 0, 10000}, {"G01", 0, 0}});
  Werkzeug(t, 2, 2000);
  Konturen_alle_berechnen(u.p);
  Nahe(Korrigiert(t, 2, 7), {{1000, 1000}, {9000, 1000}, {9000, 1000}, {9000, 9000}, {1000, 9000}, {1000, 1000}});
}

double Abstand(Pt a, Pt m) { return std::hypot(a.X - m.X, a.Y - m.Y); }

// Arc rows: the corrected start and end lie on one circle about the unchanged centre.
TEST_F(Kontur, Bogenzeilen_enden_auf_einem_Kreis_um_ihre_Mitte) {
  struct Fall {
    const char* Name;
    std::initializer_list<test::Testzeile> Zeilen;
    int Korrektur;
    double Radius;  // of the corrected arc
  } faelle[] = {
      // Full circle of radius 10 mm about (20000, 20000), counter-clockwise: left is inside.
      {"Vollkreis links", {{"G00", 30000, 20000}, {"G03", 30000, 20000, 0, 20000, 20000}}, 2, 9000},
      {"Vollkreis rechts", {{"G00", 30000, 20000}, {"G03", 30000, 20000, 0, 20000, 20000}}, 1, 11000},
      // A slot: line, half circle, line back, half circle (closed), clockwise arcs.
      {"Langloch",
       {{"G00", 10000, 0},
        {"G01", 30000, 0},
        {"G03", 30000, 10000, 0, 30000, 5000},
        {"G01", 10000, 10000},
        {"G03", 10000, 0, 0, 10000, 5000}},
       1, 6000},
      // Open line into a quarter arc, clockwise, cut on the left (outside of a clockwise arc).
      {"Viertelbogen",
       {{"G00", 0, 0}, {"G01", 10000, 0}, {"G02", 17071, -2929, 0, 10000, -10000}},
       2, 11000},
  };
  for (const auto& f : faelle) {
    for (int beginn : {0, 1, 2}) {
      test::Tabelle_Fuellen(t, f.Zeilen);
      Werkzeug(t, f.Korrektur, 2000);
      u.p.Einst.Kontur_Beginn = beginn;
      Konturen_alle_berechnen(u.p);
      SCOPED_TRACE(testing::Message() << f.Name << " Beginn " << beginn);
      const auto k = Korrigiert(t, 2, t.Zeilenanzahl() - 1);
      for (long r = 3; r < t.Zeilenanzahl(); ++r) {
        if (t.Zelle(r, Pen) == "G01") continue;
        const Pt m{*t.Zahl_Lesen(r, I), *t.Zahl_Lesen(r, J)};
        const double a = Abstand(k[static_cast<std::size_t>(r - 3)], m), e = Abstand(k[static_cast<std::size_t>(r - 2)], m);
        EXPECT_LE(std::fabs(a - e), 1.0) << "row " << r;
        EXPECT_NEAR(e, f.Radius, 1.5) << "row " << r;
      }
      EXPECT_TRUE(Konturen_Pruefen(t).empty());
    }
  }
}

// --- Corners at arcs against geometry computed here ------------------------------------------
// Each offset element in the form of this test: a line as unit normal n and n·p = c, an arc as its
// circle; the corner is their crossing nearest to the drawn corner.
struct Element {
  bool Bogen;
  Pt M;           // arc: centre
  double Radius;  // arc: offset radius
  Pt N;           // line: unit normal
  double C;       // line: n·p = c
  Pt T;           // line: unit direction
};

Pt Einheit(double x, double y) {
  const double l = std::hypot(x, y);
  return {x / l, y / l};
}

// The offset element of the segment a -> e (arc about m when bogen; ccw counter-clockwise).
Element Versetzt(Pt a, Pt e, bool bogen, Pt m, bool ccw, bool links, double r) {
  if (bogen) {
    const bool innen = ccw == links;  // the centre lies on the left of a counter-clockwise arc
    return {true, m, Abstand(a, m) + (innen ? -r : r), {}, 0, {}};
  }
  const Pt t = Einheit(e.X - a.X, e.Y - a.Y);
  const Pt n = links ? Pt{-t.Y, t.X} : Pt{t.Y, -t.X};
  return {false, {}, 0, n, n.X * (a.X + r * n.X) + n.Y * (a.Y + r * n.Y), t};
}

// Candidate crossings of two offset elements.
std::vector<Pt> Schnitte(const Element& a, const Element& b) {
  if (!a.Bogen && !b.Bogen) {
    const double det = a.N.X * b.N.Y - a.N.Y * b.N.X;
    return {{(a.C * b.N.Y - b.C * a.N.Y) / det, (a.N.X * b.C - b.N.X * a.C) / det}};
  }
  if (a.Bogen && b.Bogen) {
    const double d = Abstand(a.M, b.M);
    const double x = (d * d + a.Radius * a.Radius - b.Radius * b.Radius) / (2 * d);
    const double h = std::sqrt(a.Radius * a.Radius - x * x);
    const Pt u = Einheit(b.M.X - a.M.X, b.M.Y - a.M.Y);
    const Pt fuss{a.M.X + x * u.X, a.M.Y + x * u.Y};
    return {{fuss.X + h * u.Y, fuss.Y - h * u.X}, {fuss.X - h * u.Y, fuss.Y + h * u.X}};
  }
  const Element& l = a.Bogen ? b : a;
  const Element& k = a.Bogen ? a : b;
  const double abst = l.N.X * k.M.X + l.N.Y * k.M.Y - l.C;  // centre to line, along n
  const Pt fuss{k.M.X - abst * l.N.X, k.M.Y - abst * l.N.Y};
  const double h = std::sqrt(k.Radius * k.Radius - abst * abst);
  return {{fuss.X + h * l.T.X, fuss.Y + h * l.T.Y}, {fuss.X - h * l.T.X, fuss.Y - h * l.T.Y}};
}

Pt Naechster(const std::vector<Pt>& kandidaten, Pt v) {
  Pt best = kandidaten.at(0);
  for (const Pt& k : kandidaten) {
    EXPECT_TRUE(std::isfinite(k.X) && std::isfinite(k.Y)) << "the offset elements meet";
    if (Abstand(k, v) < Abstand(best, v)) best = k;
  }
  return best;
}

// The exact corrected points of the rows: corners at the crossings, the ends of an open object
// R beside the end point and R before (Beginn 2), at (1) or after (0) it along its element.
std::vector<Pt> Exakt(const std::vector<test::Testzeile>& z, bool links, double r, int beginn) {
  const std::size_t n = z.size() - 1;
  const auto p = [&z](std::size_t i) { return Pt{z[i].X, z[i].Y}; };
  const bool geschlossen = z.front().X == z.back().X && z.front().Y == z.back().Y;
  std::vector<Element> el(n + 1);
  for (std::size_t j = 1; j <= n; ++j) {
    const std::string pen = z[j].Pen;
    el[j] = Versetzt(p(j - 1), p(j), pen != "G01", {z[j].I, z[j].J}, pen == "G03", links, r);
  }
  std::vector<Pt> k(n + 1);
  for (std::size_t i = 0; i <= n; ++i) {
    if (geschlossen || (i > 0 && i < n)) {
      const std::size_t ein = i == 0 ? n : i, aus = i == n ? 1 : i + 1;
      k[i] = Naechster(Schnitte(el[ein], el[aus]), p(i));
      continue;
    }
    const Element& e = el[i == 0 ? 1 : n];
    const double richtung = i == 0 ? -1 : 1;  // before the start, after the end
    const double laenge = beginn == 2 ? r : beginn == 0 ? -r : 0;
    if (!e.Bogen) {
      const Pt v = p(i);
      k[i] = {v.X + r * e.N.X + richtung * laenge * e.T.X, v.Y + r * e.N.Y + richtung * laenge * e.T.Y};
      continue;
    }
    const std::string pen = z[i == 0 ? 1 : n].Pen;
    const double drehsinn = pen == "G03" ? 1 : -1;
    const double winkel = std::atan2(p(i).Y - e.M.Y, p(i).X - e.M.X) + drehsinn * richtung * laenge / e.Radius;
    k[i] = {e.M.X + e.Radius * std::cos(winkel), e.M.Y + e.Radius * std::sin(winkel)};
  }
  return k;
}

// One object of the given rows between the start and end rows.
void Zeilen_Fuellen(Punkttabelle& t, const std::vector<test::Testzeile>& zeilen) {
  t.Punkttabelle_Leeren();
  t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "%100");
  for (const auto& z : zeilen) {
    const long r = t.Zeile_Anhaengen();
    t.Zelle_Setzen(r, Pen, z.Pen);
    t.Zelle_Setzen_Zahl(r, XPos, z.X);
    t.Zelle_Setzen_Zahl(r, YPos, z.Y);
    t.Zelle_Setzen_Zahl(r, I, z.I);
    t.Zelle_Setzen_Zahl(r, J, z.J);
  }
  t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "M30");
  t.Objekte_Nummerieren();
}

// Shapes with corners where an arc meets a line or another arc at an angle; the rows of each
// first point (G00), then G01 lines and G02/G03 arcs about I, J.
TEST_F(Kontur, Ecken_an_Boegen_liegen_auf_dem_Schnitt_der_versetzten_Elemente) {
  struct Fall {
    const char* Name;
    std::vector<test::Testzeile> Zeilen;
  } faelle[] = {
      // Chord and half circle, as a D.
      {"D", {{"G00", 30000, 10000}, {"G03", 10000, 10000, 0, 20000, 10000}, {"G01", 30000, 10000}}},
      // A window with a segmental arch (the arc meets the jambs at 63 degrees).
      {"Bogenfenster",
       {{"G00", 0, 0}, {"G01", 20000, 0}, {"G01", 20000, 15000}, {"G03", 0, 15000, 0, 10000, 10000}, {"G01", 0, 0}}},
      // A curved slot with square ends: two quarter arcs about one centre, joined by radial lines.
      {"Langloch eckig",
       {{"G00", 25000, 5000},
        {"G03", 5000, 25000, 0, 5000, 5000},
        {"G01", 5000, 15000},
        {"G02", 15000, 5000, 0, 5000, 5000},
        {"G01", 25000, 5000}}},
      // A four-pointed star of hollow arcs: every corner between two arcs.
      {"Stern",
       {{"G00", 50000, 30000},
        {"G02", 30000, 50000, 0, 70000, 70000},
        {"G02", 10000, 30000, 0, -10000, 70000},
        {"G02", 30000, 10000, 0, -10000, -10000},
        {"G02", 50000, 30000, 0, 70000, -10000}}},
      // Open: an arch of a line, an arc over the top and a line down.
      {"Offener Bogen",
       {{"G00", 0, 0}, {"G01", 0, 10000}, {"G02", 20000, 10000, 0, 10000, 5000}, {"G01", 20000, 0}}},
      // Open, ending on an arc: the end point follows the start rule along the circle.
      {"Offen mit Bogenende", {{"G00", 0, 0}, {"G01", 20000, 0}, {"G02", 30000, 10000, 0, 30000, 0}}},
  };
  for (const auto& f : faelle) {
    for (const int korrektur : {1, 2}) {
      for (const int beginn : {0, 1, 2}) {
        Zeilen_Fuellen(t, f.Zeilen);
        Werkzeug(t, korrektur, 6000);
        u.p.Einst.Kontur_Beginn = beginn;
        Konturen_alle_berechnen(u.p);
        SCOPED_TRACE(testing::Message() << f.Name << (korrektur == 2 ? " links" : " rechts") << " Beginn " << beginn);
        Nahe(Korrigiert(t, 2, t.Zeilenanzahl() - 1), Exakt(f.Zeilen, korrektur == 2, 3000, beginn));
        EXPECT_TRUE(Konturen_Pruefen(t).empty());
      }
    }
  }
}

// Where a line runs on tangentially into an arc, or one arc into another, the corner is the
// offset point beside it (on the arcs' offset circles), as before.
TEST_F(Kontur, Tangentiale_Ecken_bleiben_am_Versatzpunkt) {
  struct Fall {
    const char* Name;
    std::vector<test::Testzeile> Zeilen;
  } faelle[] = {
      {"Langloch rund",
       {{"G00", 10000, 0}, {"G01", 30000, 0}, {"G03", 30000, 10000, 0, 30000, 5000}, {"G01", 10000, 10000},
        {"G03", 10000, 0, 0, 10000, 5000}}},
      {"S-Kurve offen",
       {{"G00", 0, 0}, {"G01", 10000, 0}, {"G03", 20000, 10000, 0, 10000, 10000}, {"G02", 30000, 20000, 0, 30000, 10000},
        {"G01", 40000, 20000}}},
  };
  for (const auto& f : faelle) {
    for (const int korrektur : {1, 2}) {
      Zeilen_Fuellen(t, f.Zeilen);
      Werkzeug(t, korrektur, 4000);
      u.p.Einst.Kontur_Beginn = 1;
      Konturen_alle_berechnen(u.p);
      SCOPED_TRACE(testing::Message() << f.Name << (korrektur == 2 ? " links" : " rechts"));
      // The offset point of each row: R to the side of the direction of travel there (that of the
      // segment leaving it, at the end that arriving).
      std::vector<Pt> soll;
      for (std::size_t i = 0; i < f.Zeilen.size(); ++i) {
        const std::size_t j = i + 1 < f.Zeilen.size() ? i + 1 : i;
        const auto& z = f.Zeilen[j];
        const Pt v{f.Zeilen[i].X, f.Zeilen[i].Y};
        Pt richtung = Einheit(z.X - f.Zeilen[j - 1].X, z.Y - f.Zeilen[j - 1].Y);
        if (std::string(z.Pen) != "G01") {
          const Pt radial = Einheit(v.X - z.I, v.Y - z.J);
          richtung = std::string(z.Pen) == "G03" ? Pt{-radial.Y, radial.X} : Pt{radial.Y, -radial.X};
        }
        const Pt n = korrektur == 2 ? Pt{-richtung.Y, richtung.X} : Pt{richtung.Y, -richtung.X};
        soll.push_back({v.X + 2000 * n.X, v.Y + 2000 * n.Y});
      }
      Nahe(Korrigiert(t, 2, t.Zeilenanzahl() - 1), soll);
      EXPECT_TRUE(Konturen_Pruefen(t).empty());
    }
  }
}

TEST_F(Kontur, Ungueltige_Zellen_geben_endliche_Punkte) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 1}, {"G01", 0, 2}});
  Werkzeug(t, 2, 2000);
  t.Zelle_Setzen(3, XPos, "abc");
  t.Zelle_Setzen(4, YPos, "");
  t.Zelle_Setzen(5, XPos, "1e308");
  t.Zelle_Setzen(2, Durchmesser, "1e308");
  Konturen_alle_berechnen(u.p);
  for (long r = 2; r <= 5; ++r)
    for (int s : {Winkel, XKorektur, YKorektur}) {
      const auto v = t.Zahl_Lesen(r, s);
      ASSERT_TRUE(v) << r << " " << s << " " << t.Zelle(r, s);
      EXPECT_TRUE(std::isfinite(*v));
    }
}

// Random objects with odd cells: every corrected point and direction a finite number, every arc
// row's corrected ends on one circle unless the check names its object.
TEST_F(Kontur, Zufallstabellen_geben_endliche_Werte) {
  std::mt19937 zufall(7);
  const char* zellen[] = {"0", "-0", "12,5", "1e300", "-1e300", "abc", "", "1.000.000", "3,999999999"};
  int boegen_geprueft = 0;
  for (int runde = 0; runde < 80; ++runde) {
    t.Punkttabelle_Leeren();
    const long z = t.Zeile_Anhaengen();
    t.Zelle_Setzen(z, Pen, "%100");
    for (int i = 0; i < 200; ++i) {
      const long r = t.Zeile_Anhaengen();
      const auto wurf = zufall() % 10;
      t.Zelle_Setzen(r, Pen, i == 0 || wurf == 0 ? "G00" : wurf == 1 ? "G02" : wurf == 2 ? "G03" : "G01");
      for (int s : {XPos, YPos, I, J}) {
        if (zufall() % 20 == 0)
          t.Zelle_Setzen(r, s, zellen[zufall() % std::size(zellen)]);
        else
          t.Zelle_Setzen_Zahl(r, s, static_cast<double>(zufall() % 5) * 2500.0);
      }
      t.Zelle_Setzen_Zahl(r, Korektur, static_cast<double>(zufall() % 4));
      t.Zelle_Setzen_Zahl(r, Durchmesser, static_cast<double>(zufall() % 4) * 1000.0);
    }
    t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "M30");
    t.Objekte_Nummerieren();
    u.p.Einst.Kontur_Beginn = runde % 3;
    Konturen_alle_berechnen(u.p);
    const std::vector<long> gemeldet = Konturen_Pruefen(t);
    long erste = 2;
    for (long r = 2; r < t.Zeilenanzahl(); ++r) {
      if (t.Zelle(r, Pen) == "G00") erste = r;
      const double c = t.Zahlwert(erste, Korektur);
      if (c < 1 || c > 2) {  // no correction: the texts copied as they are
        EXPECT_EQ(t.Zelle(r, XKorektur), t.Zelle(r, XPos));
        continue;
      }
      for (int s : {Winkel, XKorektur, YKorektur}) {
        const auto v = t.Zahl_Lesen(r, s);
        ASSERT_TRUE(v && std::isfinite(*v)) << "row " << r << " column " << s << ": " << t.Zelle(r, s);
      }
      const bool bogen = t.Zelle(r, Pen) == "G02" || t.Zelle(r, Pen) == "G03";
      const long nr = static_cast<long>(t.Zahlwert(r, NR));
      if (!bogen || std::find(gemeldet.begin(), gemeldet.end(), nr) != gemeldet.end()) continue;
      const auto zahl = [&](long zeile, int s) { return t.Zahl_Lesen(zeile, s).value_or(0); };
      const Pt m{zahl(r, I), zahl(r, J)};
      if (!std::isfinite(m.X) || !std::isfinite(m.Y) || std::fabs(m.X) > 1e12 || std::fabs(m.Y) > 1e12) continue;
      const Pt a{zahl(r - 1, XKorektur), zahl(r - 1, YKorektur)}, e{zahl(r, XKorektur), zahl(r, YKorektur)};
      const Pt ra{zahl(r - 1, XPos), zahl(r - 1, YPos)}, re{zahl(r, XPos), zahl(r, YPos)};
      if (Abstand(ra, m) == 0 || Abstand(re, m) == 0) continue;  // no circle to keep
      EXPECT_LE(std::fabs(Abstand(a, m) - Abstand(e, m)), 1.0) << "row " << r;
      ++boegen_geprueft;
    }
  }
  EXPECT_GT(boegen_geprueft, 40) << "arc rows of unreported objects checked";
}

TEST_F(Kontur, Pruefung_nennt_Objekte_die_der_Fraeser_nicht_fahren_kann) {
  // 1: a square pocket of 10 mm cut inside with a 12 mm tool; 2: the same square outside
  // (fine); 3: an open path that turns back; 4: an outline with a notch 1 mm wide, cut outside
  // with a 2 mm tool.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 10000}, {"G01", 0, 0},
                            {"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 10000}, {"G01", 0, 0},
                            {"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 2000, 0},
                            {"G00", 0, 0}, {"G01", 20000, 0}, {"G01", 20000, 10000}, {"G01", 11000, 10000},
                            {"G01", 11000, 2000}, {"G01", 10000, 2000}, {"G01", 10000, 10000}, {"G01", 0, 10000},
                            {"G01", 0, 0}});
  Werkzeug(t, 2, 12000);
  for (long r = 7; r <= 11; ++r) t.Zelle_Setzen_Zahl(r, Korektur, 1);
  for (long r = 15; r <= 23; ++r) {
    t.Zelle_Setzen_Zahl(r, Korektur, 1);
    t.Zelle_Setzen_Zahl(r, Durchmesser, 2000);
  }
  Konturen_berechnen_und_pruefen(u.p);
  EXPECT_EQ(Konturen_Pruefen(t), (std::vector<long>{1, 3, 4}));
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fräser zu groß");
  EXPECT_EQ(u.ob.Meldungen[0].Sym, Symbol::Warnung);
  EXPECT_EQ(Konturwarnung_Text({1, 3, 4}),
            "Die Fräserbahn folgender Objekte schneidet sich selbst oder kehrt um (Innenecke, Spalt oder "
            "Tasche enger als der Fräser):\r1, 3, 4");
  EXPECT_TRUE(Konturwarnung_Text({1, 3, 4}, 2).ends_with(":\r1, 3 ... (insgesamt 3 Objekte)"));
  const auto stand = t.Aenderungsstand();
  Konturen_Pruefen(t);
  EXPECT_EQ(t.Aenderungsstand(), stand) << "the check changes nothing";
}

// The check follows arcs as arcs: a circle of two half arcs and a lens of two arcs are fine on
// both sides; the tool too wide for them, or a D too narrow for it, is named.
TEST_F(Kontur, Pruefung_sieht_Boegen_als_Boegen) {
  struct Fall {
    const char* Name;
    std::initializer_list<test::Testzeile> Zeilen;
    double Durchmesser;
    bool Links, Gemeldet;
  } faelle[] = {
      {"Kreis aus zwei Halbboegen",
       {{"G00", 30000, 20000}, {"G03", 10000, 20000, 0, 20000, 20000}, {"G03", 30000, 20000, 0, 20000, 20000}},
       6000, true, false},
      {"Kreis aus zwei Halbboegen aussen",
       {{"G00", 30000, 20000}, {"G03", 10000, 20000, 0, 20000, 20000}, {"G03", 30000, 20000, 0, 20000, 20000}},
       6000, false, false},
      {"Linse innen",
       {{"G00", 20000, 0}, {"G03", 20000, 30000, 0, 0, 15000}, {"G03", 20000, 0, 0, 40000, 15000}}, 6000, true, false},
      {"Linse aussen",
       {{"G00", 20000, 0}, {"G03", 20000, 30000, 0, 0, 15000}, {"G03", 20000, 0, 0, 40000, 15000}}, 6000, false, false},
      {"Kreis enger als der Fraeser",
       {{"G00", 30000, 20000}, {"G03", 10000, 20000, 0, 20000, 20000}, {"G03", 30000, 20000, 0, 20000, 20000}},
       24000, true, true},
      {"D flacher als der Fraeser",
       {{"G00", 30000, 10000}, {"G03", 10000, 10000, 0, 20000, 10000}, {"G01", 30000, 10000}}, 12000, true, true},
      {"D aussen mit grossem Fraeser",
       {{"G00", 30000, 10000}, {"G03", 10000, 10000, 0, 20000, 10000}, {"G01", 30000, 10000}}, 12000, false, false},
  };
  for (const auto& f : faelle) {
    test::Tabelle_Fuellen(t, f.Zeilen);
    Werkzeug(t, f.Links ? 2 : 1, f.Durchmesser);
    Konturen_alle_berechnen(u.p);
    EXPECT_EQ(Konturen_Pruefen(t), f.Gemeldet ? std::vector<long>{1} : std::vector<long>{}) << f.Name;
  }
}

// The check before a run: only the objects of the run, one message naming them, and the answer
// (or the caller's choice) deciding whether it goes on.
TEST_F(Kontur, Fraeser_Pruefen_vor_dem_Lauf) {
  // 1 and 3: pockets of 10 mm with a 12 mm tool; 2: the same square cut outside.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 0},
                            {"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 0},
                            {"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 0}});
  Werkzeug(t, 2, 12000);
  for (long r = 6; r <= 9; ++r) t.Zelle_Setzen_Zahl(r, Korektur, 1);
  Konturen_alle_berechnen(u.p);
  const std::string grund =
      ": die Fräserbahn schneidet sich selbst, kehrt um oder schneidet ins Teil (Innenecke, Spalt oder Tasche enger "
      "als der Fräser).";
  struct Fall {
    const char* Name;
    Fraeserpruefung Art;
    double Von, Bis;
    std::optional<Antwort> Antwort_;
    bool Weiter;
    std::string Text, Titel;
    Knoepfe Knoepfe_;
  } faelle[] = {
      {"gefragt, Nein", Fraeserpruefung::Fragen, 0, 0, Antwort::Nein, false,
       "Fräser zu groß für Objekte 1, 3" + grund + "\r\rTrotzdem fräsen?", "Fräser zu groß", Knoepfe::JaNein},
      {"gefragt, Ja", Fraeserpruefung::Fragen, 0, 0, Antwort::Ja, true,
       "Fräser zu groß für Objekte 1, 3" + grund + "\r\rTrotzdem fräsen?", "Fräser zu groß", Knoepfe::JaNein},
      {"ab Objekt 2", Fraeserpruefung::Ablehnen, 2, 0, std::nullopt, false, "Fräser zu groß für Objekt 3" + grund,
       "Fehler", Knoepfe::OK},
      {"bis Objekt 2, trotzdem", Fraeserpruefung::Warnen, 0, 2, std::nullopt, true,
       "Fräser zu groß für Objekt 1" + grund + "\rEs wird trotzdem gefräst.", "Fräser zu groß", Knoepfe::OK},
      {"nur Objekt 2", Fraeserpruefung::Ablehnen, 2, 2, std::nullopt, true, "", "", Knoepfe::OK},
  };
  for (const auto& f : faelle) {
    u.ob.Meldungen.clear();
    if (f.Antwort_) u.ob.Antworten = {*f.Antwort_};
    EXPECT_EQ(Fraeser_Pruefen(u.p, f.Art, f.Von, f.Bis), f.Weiter) << f.Name;
    if (f.Text.empty()) {
      EXPECT_TRUE(u.ob.Meldungen.empty()) << f.Name;
      continue;
    }
    ASSERT_EQ(u.ob.Meldungen.size(), 1u) << f.Name;
    EXPECT_EQ(u.ob.Meldungen[0].Text, f.Text) << f.Name;
    EXPECT_EQ(u.ob.Meldungen[0].Titel, f.Titel) << f.Name;
    EXPECT_EQ(u.ob.Meldungen[0].Kn, f.Knoepfe_) << f.Name;
  }
}

}  // namespace
}  // namespace nczam
