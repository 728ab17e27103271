// The contour offset: directions, the square and the open line of both sides and all start
// modes, degenerate objects, arc rows on one circle, all objects, and the check of paths.
#include "prep/Konturen_Berechnen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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
  for (int runde = 0; runde < 60; ++runde) {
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

}  // namespace
}  // namespace nczam
