// Zoom and pan: the view window's rules and limits, the scroll bars, centring on a point.
#include "Ansicht_Test.h"

#include <algorithm>

#include "view/Zoom.h"

namespace nczam::test {
namespace {

class Zoom : public Ansicht_Test {
 protected:
  void SetUp() override {
    kleiner_auftrag();
    zeichnen();  // 10 units per mm: work area 3000 × 2000, picture 3910 × 2910 from (-455, -455)
  }
  Ansichtsfenster fenster(double l, double o, double b, double h) {
    return {static_cast<float>(l), static_cast<float>(o), static_cast<float>(b), static_cast<float>(h)};
  }
  // The whole picture: the work area and a margin of 5.5 mm + 400 units on every side.
  Ansichtsfenster ganz() { return fenster(-R, -R, B, H); }
  static void nahe(const Ansichtsfenster& ist, const Ansichtsfenster& soll, const char* name = "") {
    EXPECT_NEAR(ist.Links, soll.Links, 1e-3) << name;
    EXPECT_NEAR(ist.Oben, soll.Oben, 1e-3) << name;
    EXPECT_NEAR(ist.Breite, soll.Breite, 1e-3) << name;
    EXPECT_NEAR(ist.Hoehe, soll.Hoehe, 1e-3) << name;
  }
  static constexpr double R = 455, B = 3910, H = 2910;
};

TEST_F(Zoom, Das_ganze_Bild_hat_einen_Rand_um_den_Arbeitsbereich) {
  EXPECT_DOUBLE_EQ(a.Bild_Links, -R);
  EXPECT_DOUBLE_EQ(a.Bild_Oben, -R);
  EXPECT_DOUBLE_EQ(a.Bild_Breite, B);
  EXPECT_DOUBLE_EQ(a.Bild_Hoehe, H);
  Ansicht_zuruecksetzen(a);
  EXPECT_EQ(a.Fenster, ganz());
}

TEST_F(Zoom, Plus_halbiert_um_die_Mitte_bis_unter_100_Einheiten) {
  Zoom_plus(k, a);
  nahe(a.Fenster, fenster(-R + B / 4, -R + H / 4, B / 2, H / 2));
  EXPECT_TRUE(a.Gezoomt);
  EXPECT_TRUE(flaeche.Rollbalken_sichtbar);
  // The bars count from the picture's corner.
  EXPECT_EQ(flaeche.Waagrecht, (Rollbalkenstand{3910, 977, 1955, 195}));
  EXPECT_EQ(flaeche.Senkrecht, (Rollbalkenstand{2910, 727, 1455, 145}));
  int schritte = 1;
  while (schritte < 50) {
    const Ansichtsfenster vorher = a.Fenster;
    Zoom_plus(k, a);
    if (a.Fenster == vorher) break;
    ++schritte;
  }
  // 2910 / 2^5 = 90.9 is the first height below 100: no sixth step.
  EXPECT_EQ(schritte, 5);
  EXPECT_LT(a.Fenster.Hoehe, 100);
  EXPECT_GE(a.Fenster.Hoehe * 2, 100);
}

TEST_F(Zoom, Minus_vom_ungezoomten_Bild_setzt_zurueck) {
  Zoom_minus(k, a);
  EXPECT_EQ(a.Fenster, ganz());
  EXPECT_FALSE(a.Gezoomt);
  EXPECT_FALSE(flaeche.Rollbalken_sichtbar);

  Zoom_plus(k, a);
  Zoom_plus(k, a);  // 977.5 × 727.5 at (1011.25, 636.25)
  a.Zeigermodus = Zeiger_Zoomrechteck;
  Zoom_minus(k, a);
  nahe(a.Fenster, fenster(1011.25 - 977.5 / 4, 636.25 - 727.5 / 4, 1.5 * 977.5, 1.5 * 727.5));
  EXPECT_EQ(a.Zeigermodus, Zeiger_Waehlen);
  EXPECT_EQ(flaeche.Zeiger, Flaechenzeiger::Kreuz);
}

TEST_F(Zoom, Rechteck_Regeln) {
  struct Fall {
    const char* name;
    double x1, x2, y1, y2;
    Ansichtsfenster erwartet;
  };
  const Fall faelle[] = {
      {"Klick ohne Ziehen zoomt um 2", 500, 500, 400, 400, fenster(-R + B / 4, -R + H / 4, B / 2, H / 2)},
      {"schmaler als 30 ändert nichts", 500, 529, 400, 900, ganz()},
      {"niedriger als 30 ändert nichts", 500, 900, 400, 420, ganz()},
      // f = min(3910/620, 2910/210) = 6.3: the whole box fits, its upper left corner is the view's.
      {"Box passt ganz hinein", 1120, 500, 610, 400, fenster(500, 400, 620, H * 620 / B)},
      {"linker Rand nicht unter -60", -200, 420, 100, 520, fenster(-60, 100, 620, H * 620 / B)},
  };
  for (const Fall& f : faelle) {
    Ansicht_zuruecksetzen(a);
    Zoom_Rechteck(k, a, f.x1, f.x2, f.y1, f.y2);
    nahe(a.Fenster, f.erwartet, f.name);
  }
}

TEST_F(Zoom, Objekt_mit_Rand_von_100_Einheiten) {
  k.Tabelle.AktuellesObjekt = 1;  // 10..50 mm both ways: view x 100..500, y 1500..1900
  Zoom_Objekt(k, a);
  // Box (0, 1400) .. (600, 2000): f = min(3910/600, 2910/600).
  nahe(a.Fenster, fenster(0, 1400, B * 600 / H, 600));
  const Ansichtsfenster vorher = a.Fenster;
  k.Tabelle.AktuellesObjekt = 0;
  Zoom_Objekt(k, a);
  EXPECT_EQ(a.Fenster, vorher);
}

TEST_F(Zoom, Material_ohne_Rollbalken_und_leere_Tabelle_setzt_zurueck) {
  k.Tabelle.Zelle_Setzen_Zahl(1, Z_Max_Zu, 100000);
  k.Tabelle.Zelle_Setzen_Zahl(1, Zmin, 50000);
  Zoom_Material(k, a);
  // Box x 0..1100, y 2050..1450: f = min(3910/1100, 2910/600).
  const double f = std::min(B / 1100.0, H / 600.0);
  EXPECT_EQ(a.Fenster.Links, 0);
  EXPECT_EQ(a.Fenster.Oben, 1450);
  EXPECT_NEAR(a.Fenster.Breite, B / f, 1e-3);
  EXPECT_NEAR(a.Fenster.Hoehe, H / f, 1e-3);
  EXPECT_FALSE(flaeche.Rollbalken_sichtbar);

  k.Tabelle.Punkttabelle_Leeren();
  Zoom_Material(k, a);
  EXPECT_EQ(a.Fenster, ganz());
}

TEST_F(Zoom, Rollbalken_verschiebt_und_zeichnet_einmal) {
  Zoom_plus(k, a);
  const int vorher = flaeche.Geloescht;
  // The bars count from the picture's corner, left of and above the work area.
  Rollbalken_Geaendert(k, a, true, 1000);
  EXPECT_EQ(a.Fenster.Links, 1000 - R);
  Rollbalken_Geaendert(k, a, false, 300);
  EXPECT_EQ(a.Fenster.Oben, 300 - R);
  EXPECT_EQ(flaeche.Geloescht, vorher + 2);
}

TEST_F(Zoom, Minimiert_bleiben_die_Rollbalken_unberuehrt) {
  flaeche.Klein = true;
  Zoom_plus(k, a);
  EXPECT_FALSE(a.Gezoomt);
  EXPECT_FALSE(flaeche.Rollbalken_sichtbar);
}

TEST_F(Zoom, Auf_Punkt_zentrieren_nur_gezoomt) {
  k.Tabelle.AktuelleZeile = 8;  // (120, 20) mm: view (1200, 1800)
  Ansicht_auf_Punkt_zentrieren(k, a);
  EXPECT_EQ(a.Fenster, ganz());
  Zoom_plus(k, a);
  a.Neuzeichnen_aus = true;
  const int vorher = flaeche.Geloescht;
  Ansicht_auf_Punkt_zentrieren(k, a);
  // Half the height rounded to whole units (727.5 to 728, halves to even).
  nahe(a.Fenster, fenster(1200 - B / 4, 1800 - 728, B / 2, H / 2));
  EXPECT_FALSE(a.Neuzeichnen_aus);
  EXPECT_EQ(flaeche.Geloescht, vorher + 1);
  // Near the left edge the view stops at -60.
  k.Tabelle.AktuelleZeile = 2;
  Ansicht_auf_Punkt_zentrieren(k, a);
  EXPECT_EQ(a.Fenster.Links, -60);
}

TEST_F(Zoom, Mausrad_haelt_den_Punkt_unter_dem_Zeiger) {
  Zoom_Rad(k, a, {1000, 500}, true);
  nahe(a.Fenster, fenster(1000 - (1000 + R) / 2, 500 - (500 + R) / 2, B / 2, H / 2));
  Zoom_Rad(k, a, {1000, 500}, false);
  nahe(a.Fenster, fenster(1000 - (1000 + R) * 0.75, 500 - (500 + R) * 0.75, B * 0.75, H * 0.75));
  Zoom_Rad(k, a, {1000, 500}, false);
  EXPECT_EQ(a.Fenster, ganz());
}

TEST_F(Zoom, Groessenaenderung_zeigt_das_ganze_Bild) {
  Zoom_plus(k, a);
  flaeche.Fenster = {1500 + 1695, 1000 + 2455};
  Ansicht_Groesse_Geaendert(k, a);
  EXPECT_DOUBLE_EQ(a.Massstab, 5);
  // Margin 5.5 × 5 + 400 = 427.5.
  EXPECT_EQ(a.Fenster, fenster(-427.5, -427.5, 1500 + 855, 1000 + 855));
  EXPECT_FALSE(flaeche.Rollbalken_sichtbar);
}

}  // namespace
}  // namespace nczam::test
