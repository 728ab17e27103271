// Scaling, rotating and mirroring the target set about its centre, with the zero shift afterwards.
#include "edit/Transformationen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Test_Oberflaeche.h"
#include "Testtabelle.h"
#include "core/Zahlentext.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// Member order matters: ob is declared before k so that the Kern is built on a surface that
// already exists, and t binds to k's table only after k exists.
struct Umgebung {
  test::Test_Oberflaeche ob;
  Kern k{ob};
  Ausdehnungen a;
  Punkttabelle& t = k.Tabelle;
};

// Marks every move row, from 2 to one before the last, and leaves out the head row (1) and the
// tail row; with six moves, Zeilenanzahl() is 8 and rows 2 to 7 are marked.
void alle_markieren(Punkttabelle& t) {
  for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r) t.Markieren(r);
}

TEST(Objekte_skalieren, HalbeGroesseUmDieMitteUndDasWerkstueck) {
  Umgebung u;
  // 100 × 50 mm: a rectangle and an arc inside it, depth 2 mm.
  test::Tabelle_Fuellen(u.t, {{"G00", 0, 0, 2000}, {"G01", 100000, 0, 2000}, {"G01", 100000, 50000, 2000},
                              {"G01", 0, 50000, 2000}, {"G00", 40000, 20000, 2000}, {"G03", 60000, 20000, 2000, 50000, 20000}});
  // Row 7 is the G03 arc, the sixth move; its radius cell is filled so the test can check that the
  // radius is scaled too.
  u.t.Zelle_Setzen(7, R, "10000");
  alle_markieren(u.t);
  // The three percentages are X, Y and Z; here only X and Y are halved.
  Objekte_skalieren(u.k, u.a, 50, 50, 100);
  // Worked X value: the centre is 50000, so 40000 becomes 50000 + (40000 − 50000) · 0.5 = 45000;
  // the zero shift then moves the left edge, now at 25000, to 0, giving 20000.
  EXPECT_EQ(Spalte(u.t, XPos), (V{"0", "0", "50000", "50000", "0", "20000", "30000", "0"}));
  EXPECT_EQ(Spalte(u.t, YPos), (V{"0", "0", "0", "25000", "25000", "10000", "10000", "0"}));
  EXPECT_EQ(u.t.Zelle(7, I), "25000");
  EXPECT_EQ(u.t.Zelle(7, J), "10000");
  EXPECT_EQ(u.t.Zelle(7, R), "5000");
  EXPECT_EQ(u.t.Zelle(7, ZPos), "2000");
  EXPECT_EQ(u.t.Zelle(1, Zmin), "30000");
  EXPECT_EQ(u.t.Zelle(1, Z_Max_Zu), "55000");
  EXPECT_EQ(u.t.Zelle(1, XYmin), "2000");
}

// The Z factor acts on the depths alone and the zero shift moves only X and Y: X 0..10000 at 200 %
// spans −5000..15000 and is shifted to 0..20000, while Z 3000 becomes 1500 in place.
TEST(Objekte_skalieren, ZProzentSkaliertDieTiefenGetrenntVonXY) {
  Umgebung u;
  test::Tabelle_Fuellen(u.t, {{"G00", 0, 0, 3000}, {"G01", 10000, 10000, 3000}});
  alle_markieren(u.t);
  Objekte_skalieren(u.k, u.a, 200, 100, 50);
  EXPECT_EQ(Spalte(u.t, XPos), (V{"0", "0", "20000", "0"}));
  EXPECT_EQ(Spalte(u.t, YPos), (V{"0", "0", "10000", "0"}));
  EXPECT_EQ(Spalte(u.t, ZPos), (V{"0", "1500", "1500", "0"}));
  // The XYmin cell in row 1 follows the scaled depth.
  EXPECT_EQ(u.t.Zelle(1, XYmin), "1500");
}

// Rotation floors its results, so the points are compared within 1 µm. Worked point: (0,0)
// relative to the centre (5000,5000) is (−5000,−5000); turned by 90° it is (5000,−5000), which
// lands at (10000,0).
TEST(Objekte_drehen, QuadratUm90GradInnerhalbEinesMikrometers) {
  Umgebung u;
  test::Tabelle_Fuellen(u.t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 10000}, {"G01", 0, 0}});
  // Nothing is marked, so the current object is the target.
  u.t.AktuellesObjekt = 1;
  Objekte_drehen(u.k, u.a, 90);
  const double soll[][2] = {{10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}, {10000, 0}};
  for (long r = 2; r <= 6; ++r) {
    EXPECT_LE(std::fabs(u.t.Zahlwert(r, XPos) - soll[r - 2][0]), 1) << r;
    EXPECT_LE(std::fabs(u.t.Zahlwert(r, YPos) - soll[r - 2][1]), 1) << r;
  }
}

TEST(Objekte_drehen, UmNullBewegtKeinenPunktUmMehrAlsEinenMikrometer) {
  Umgebung u;
  test::Tabelle_Fuellen(u.t, {{"G00", 0, 0}, {"G01", 12345, 678}, {"G03", 33333, 77777, 0, 20000, 40000}, {"G01", 5, 99999}});
  const auto x = Spalte(u.t, XPos), y = Spalte(u.t, YPos);
  alle_markieren(u.t);
  Objekte_drehen(u.k, u.a, 0);
  for (long r = 2; r <= 5; ++r) {
    // Spalte includes row 1 at index 0, so table row r is at index r − 1.
    EXPECT_LE(std::fabs(u.t.Zahlwert(r, XPos) - Zahlwert(x[static_cast<std::size_t>(r - 1)])), 1) << r;
    EXPECT_LE(std::fabs(u.t.Zahlwert(r, YPos) - Zahlwert(y[static_cast<std::size_t>(r - 1)])), 1) << r;
  }
  // A rotation keeps the arc's direction.
  EXPECT_EQ(u.t.Zelle(4, Pen), "G03");
}

TEST(Punkt_drehen, GegenDenUhrzeigersinnAbgerundet) {
  struct Fall {
    double x, y, winkel, x2, y2;
  };
  const Fall faelle[] = {
      {10000, 0, 90, 0, 10000},
      {0, 0, 45, 0, 0},
      {10000, 0, -90, 0, -10000},
      {-10000, 0, 180, 10000, -1},  // sin(2π) is a hair below 0: floored to -1
      {3000, 4000, 0, 3000, 3999},  // 5000 · sin(atan2(4, 3)) lies a hair below 4000
  };
  for (const Fall& f : faelle) {
    // Rotation is about the origin and counterclockwise; each coordinate is floored, not rounded.
    const Drehpunkt p = Punkt_drehen(f.x, f.y, f.winkel);
    EXPECT_EQ(p.X, f.x2) << f.x << "," << f.y << " um " << f.winkel;
    EXPECT_EQ(p.Y, f.y2) << f.x << "," << f.y << " um " << f.winkel;
  }
}

// The radius goes through its cell text: the same as writing it with Zahl_als_Text and reading
// it back with Zahl_Lesen, for radii of every size.
TEST(Punkt_drehen, RadiusUeberSeinenZahltext) {
  // The fixed seed makes any failure repeatable. Even runs use whole coordinates up to ±1e9, odd
  // runs use fractions within ±3, and every fifth angle is a multiple of 90°.
  std::mt19937 zufall(99);
  std::uniform_real_distribution<double> gross(-1e9, 1e9);
  std::uniform_real_distribution<double> klein(-3, 3);
  std::uniform_real_distribution<double> winkel(-720, 720);
  for (int i = 0; i < 20000; ++i) {
    const bool g = i % 2 == 0;
    const double x = g ? std::floor(gross(zufall)) : klein(zufall);
    const double y = g ? std::floor(gross(zufall)) : klein(zufall);
    const double a = i % 5 == 0 ? 90 * std::floor(winkel(zufall) / 90) : winkel(zufall);
    const double r = Zahl_Lesen(Zahl_als_Text(std::sqrt(x * x + y * y))).value_or(0.0);
    // 4·atan(1) is π.
    const double phi = std::atan2(y, x) + a * 4 * std::atan(1.0) / 180;
    const Drehpunkt p = Punkt_drehen(x, y, a);
    // ASSERT stops at the first mismatch rather than reporting thousands.
    ASSERT_EQ(p.X, std::floor(r * std::cos(phi))) << x << "," << y << " um " << a;
    ASSERT_EQ(p.Y, std::floor(r * std::sin(phi))) << x << "," << y << " um " << a;
  }
}

TEST(Objekte_spiegeln, GegenUhrzeigerWirdUhrzeigerZweimalStelltWiederHer) {
  Umgebung u;
  test::Tabelle_Fuellen(u.t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G03", 10000, 10000, 0, 10000, 5000}, {"G01", 0, 10000}});
  u.t.AktuellesObjekt = 1;
  const auto pen = Spalte(u.t, Pen), x = Spalte(u.t, XPos), i = Spalte(u.t, I), j = Spalte(u.t, J);
  Objekte_spiegeln(u.k, u.a);
  EXPECT_EQ(Spalte(u.t, Pen), (V{"%100", "G00", "G01", "G02", "G01", "M30"}));
  EXPECT_EQ(Spalte(u.t, XPos), (V{"0", "10000", "0", "0", "10000", "0"}));
  EXPECT_EQ(Spalte(u.t, I), (V{"0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Spalte(u.t, J), j);
  Objekte_spiegeln(u.k, u.a);
  EXPECT_EQ(Spalte(u.t, Pen), pen);
  EXPECT_EQ(Spalte(u.t, XPos), x);
  EXPECT_EQ(Spalte(u.t, I), (V{"0", "0", "0", "10000", "0", "0"}));
}

// Nothing marked and object 2 current: each transform changes object 2 alone, leaves it marked,
// and the drawing starts at 0 in X and Y.
TEST(Transformationen, OhneMarkenNurDasAktuelleObjektDasMarkiertBleibt) {
  struct Fall {
    const char* name;
    // The lambdas capture nothing, so they convert to this plain function pointer.
    void (*tun)(Kern&, Ausdehnungen&);
  };
  const Fall faelle[] = {
      {"skalieren", [](Kern& k, Ausdehnungen& a) { Objekte_skalieren(k, a, 50, 50, 100); }},
      {"drehen", [](Kern& k, Ausdehnungen& a) { Objekte_drehen(k, a, 90); }},
      {"spiegeln", [](Kern& k, Ausdehnungen& a) { Objekte_spiegeln(k, a); }},
  };
  for (const Fall& f : faelle) {
    Umgebung u;
    test::Tabelle_Fuellen(u.t, {{"G00", 0, 1000}, {"G01", 10000, 1000}, {"G01", 10000, 10000}, {"G00", 20000, 20000},
                                {"G01", 30000, 20000}, {"G01", 20000, 25000}});
    // Object 2 is rows 5–7, from the second G00 on.
    u.t.AktuellesObjekt = 2;
    const auto x = Spalte(u.t, XPos), y = Spalte(u.t, YPos);
    f.tun(u.k, u.a);
    const auto x2 = Spalte(u.t, XPos), y2 = Spalte(u.t, YPos);
    // Index 0 is the head row; indices 1–3 are object 1.
    EXPECT_EQ(V(x2.begin(), x2.begin() + 4), V(x.begin(), x.begin() + 4)) << f.name;
    EXPECT_NE(V(x2.begin() + 4, x2.end()), V(x.begin() + 4, x.end())) << f.name;
    EXPECT_EQ(Spalte(u.t, Auswahl), (V{"", "", "", "", "*", "*", "*", ""})) << f.name;
    // The minimum is taken over both objects. Only object 1's X values are compared with the
    // originals.
    double xmin = 1e9, ymin = 1e9;
    for (long r = 2; r <= 7; ++r) {
      xmin = std::min(xmin, u.t.Zahlwert(r, XPos));
      ymin = std::min(ymin, u.t.Zahlwert(r, YPos));
    }
    EXPECT_EQ(xmin, 0) << f.name;
    EXPECT_EQ(ymin, 0) << f.name;
  }
}

TEST(Zielmitte, MitteDesRahmensUngerundetLeerGibtNull) {
  Umgebung u;
  test::Tabelle_Fuellen(u.t, {{"G00", 1, 2}, {"G01", 4, 7}, {"G00", 100, 100}});
  u.t.AktuellesObjekt = 1;
  Zielmitte m = Zielmitte_merken(u.t);
  // The centre is that of the bounding box, kept as a fraction: (1+4)/2 = 2.5 and (2+7)/2 = 4.5.
  EXPECT_EQ(m.X, 2.5);
  EXPECT_EQ(m.Y, 4.5);
  u.t.AktuellesObjekt = 0;
  u.t.Markieren(4);
  m = Zielmitte_merken(u.t);
  EXPECT_EQ(m.X, 100);
  u.t.Demarkieren(4);
  // With no current object and nothing marked, the target is empty and the centre is (0,0).
  m = Zielmitte_merken(u.t);
  EXPECT_EQ(m.X, 0);
  EXPECT_EQ(m.Y, 0);
}

}  // namespace
}  // namespace nczam
