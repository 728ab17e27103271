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
    zeichnen();  // picture 3100 × 2100, 10 units per mm
  }
  Ansichtsfenster fenster(float l, float o, float b, float h) { return {l, o, b, h}; }
};

TEST_F(Zoom, Plus_halbiert_um_die_Mitte_bis_unter_100_Einheiten) {
  Zoom_plus(k, a);
  EXPECT_EQ(a.Fenster, fenster(775, 525, 1550, 1050));
  EXPECT_TRUE(a.Gezoomt);
  EXPECT_TRUE(flaeche.Rollbalken_sichtbar);
  EXPECT_EQ(flaeche.Waagrecht, (Rollbalkenstand{3100, 775, 1550, 155}));
  EXPECT_EQ(flaeche.Senkrecht, (Rollbalkenstand{2100, 525, 1050, 105}));
  int schritte = 1;
  while (schritte < 50) {
    const Ansichtsfenster vorher = a.Fenster;
    Zoom_plus(k, a);
    if (a.Fenster == vorher) break;
    ++schritte;
  }
  // 2100 / 2^5 = 65.6 is the first height below 100: no sixth step.
  EXPECT_EQ(schritte, 5);
  EXPECT_LT(a.Fenster.Hoehe, 100);
  EXPECT_GE(a.Fenster.Hoehe * 2, 100);
}

TEST_F(Zoom, Minus_vom_ungezoomten_Bild_setzt_zurueck) {
  Zoom_minus(k, a);
  EXPECT_EQ(a.Fenster, fenster(0, 0, 3100, 2100));
  EXPECT_FALSE(a.Gezoomt);
  EXPECT_FALSE(flaeche.Rollbalken_sichtbar);

  Zoom_plus(k, a);
  Zoom_plus(k, a);  // 775 × 525 at (1162.5, 787.5)
  a.Zeigermodus = Zeiger_Zoomrechteck;
  Zoom_minus(k, a);
  EXPECT_EQ(a.Fenster, fenster(968.75F, 656.25F, 1162.5F, 787.5F));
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
      {"Klick ohne Ziehen zoomt um 2", 500, 500, 400, 400, {775, 525, 1550, 1050}},
      {"schmaler als 30 ändert nichts", 500, 529, 400, 900, {0, 0, 3100, 2100}},
      {"niedriger als 30 ändert nichts", 500, 900, 400, 420, {0, 0, 3100, 2100}},
      // f = min(3100/620, 2100/210) = 5: the whole box fits, its upper left corner is the view's.
      {"Box passt ganz hinein", 1120, 500, 610, 400, {500, 400, 620, 420}},
      {"linker Rand nicht unter -60", -200, 420, 100, 520, {-60, 100, 620, 420}},
  };
  for (const Fall& f : faelle) {
    Ansicht_zuruecksetzen(a);
    Zoom_Rechteck(k, a, f.x1, f.x2, f.y1, f.y2);
    EXPECT_EQ(a.Fenster, f.erwartet) << f.name;
  }
}

TEST_F(Zoom, Objekt_mit_Rand_von_100_Einheiten) {
  k.Tabelle.AktuellesObjekt = 1;  // 10..50 mm both ways: view x 100..500, y 1500..1900
  Zoom_Objekt(k, a);
  // Box (0, 1400) .. (600, 2000): f = min(3100/600, 2100/600) = 3.5.
  EXPECT_EQ(a.Fenster, fenster(0, 1400, 3100 / 3.5F, 600));
  const Ansichtsfenster vorher = a.Fenster;
  k.Tabelle.AktuellesObjekt = 0;
  Zoom_Objekt(k, a);
  EXPECT_EQ(a.Fenster, vorher);
}

TEST_F(Zoom, Material_ohne_Rollbalken_und_leere_Tabelle_setzt_zurueck) {
  k.Tabelle.Zelle_Setzen_Zahl(1, Z_Max_Zu, 100000);
  k.Tabelle.Zelle_Setzen_Zahl(1, Zmin, 50000);
  Zoom_Material(k, a);
  // Box x 0..1100, y 2050..1450: f = min(3100/1100, 2100/600).
  const double f = std::min(3100.0 / 1100.0, 2100.0 / 600.0);
  EXPECT_EQ(a.Fenster.Links, 0);
  EXPECT_EQ(a.Fenster.Oben, 1450);
  EXPECT_NEAR(a.Fenster.Breite, 3100 / f, 1e-3);
  EXPECT_NEAR(a.Fenster.Hoehe, 2100 / f, 1e-3);
  EXPECT_FALSE(flaeche.Rollbalken_sichtbar);

  k.Tabelle.Punkttabelle_Leeren();
  Zoom_Material(k, a);
  EXPECT_EQ(a.Fenster, fenster(0, 0, 3100, 2100));
}

TEST_F(Zoom, Rollbalken_verschiebt_und_zeichnet_einmal) {
  Zoom_plus(k, a);
  const int vorher = flaeche.Geloescht;
  Rollbalken_Geaendert(k, a, true, 1000);
  EXPECT_EQ(a.Fenster.Links, 1000);
  Rollbalken_Geaendert(k, a, false, 300);
  EXPECT_EQ(a.Fenster.Oben, 300);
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
  EXPECT_EQ(a.Fenster, fenster(0, 0, 3100, 2100));
  Zoom_plus(k, a);
  a.Neuzeichnen_aus = true;
  const int vorher = flaeche.Geloescht;
  Ansicht_auf_Punkt_zentrieren(k, a);
  EXPECT_EQ(a.Fenster, fenster(1200 - 775, 1800 - 525, 1550, 1050));
  EXPECT_FALSE(a.Neuzeichnen_aus);
  EXPECT_EQ(flaeche.Geloescht, vorher + 1);
  // Near the left edge the view stops at -60.
  k.Tabelle.AktuelleZeile = 2;
  Ansicht_auf_Punkt_zentrieren(k, a);
  EXPECT_EQ(a.Fenster.Links, -60);
}

TEST_F(Zoom, Mausrad_haelt_den_Punkt_unter_dem_Zeiger) {
  Zoom_Rad(k, a, {1000, 500}, true);
  EXPECT_EQ(a.Fenster, fenster(500, 250, 1550, 1050));
  Zoom_Rad(k, a, {1000, 500}, false);
  EXPECT_EQ(a.Fenster, fenster(250, 125, 2325, 1575));
  Zoom_Rad(k, a, {1000, 500}, false);
  EXPECT_EQ(a.Fenster, fenster(0, 0, 3100, 2100));
}

TEST_F(Zoom, Groessenaenderung_zeigt_das_ganze_Bild) {
  Zoom_plus(k, a);
  flaeche.Fenster = {1500 + 1695, 1000 + 2455};
  Ansicht_Groesse_Geaendert(k, a);
  EXPECT_DOUBLE_EQ(a.Massstab, 5);
  EXPECT_EQ(a.Fenster, fenster(0, 0, 1600, 1100));
  EXPECT_FALSE(flaeche.Rollbalken_sichtbar);
}

}  // namespace
}  // namespace nczam::test
