// The plan view's drawing: transform, scale, what a redraw draws where, angles, marks.
#include "Ansicht_Test.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace nczam::test {
namespace {

constexpr double kPi = 3.141592653589793;

using Bild_Verwaltung = Ansicht_Test;

TEST_F(Bild_Verwaltung, Massstab_aus_dem_Hauptfenster_und_Bildgroesse_mit_Rand) {
  start();
  ende();
  zeichnen();
  EXPECT_DOUBLE_EQ(a.Massstab, 10);
  EXPECT_EQ(a.Bildbreite, 3000);
  EXPECT_EQ(a.Bildhoehe, 2000);
  // A margin of 5.5 mm (the largest marker) and 400 units (an object number) on every side.
  EXPECT_DOUBLE_EQ(a.Bild_Breite, 3000 + 2 * 455);
  EXPECT_DOUBLE_EQ(a.Bild_Hoehe, 2000 + 2 * 455);
  EXPECT_DOUBLE_EQ(a.Bild_Links, -455);
  EXPECT_DOUBLE_EQ(a.Bild_Oben, -455);
  // The main window that makes this picture fill an area of 3910 × 2910 units.
  const Fenstermass passend = Hauptfenster_fuer_Bildflaeche(k, 3910, 2910);
  EXPECT_NEAR(passend.Breite, 3000 + 1695, 1e-9);
  EXPECT_NEAR(passend.Hoehe, 2000 + 2455, 1e-9);

  // The height limits: 1000 units for 200 mm.
  flaeche.Fenster = {3000 + 1695, 1000 + 2455};
  Massstab_berechnen(k, a);
  EXPECT_DOUBLE_EQ(a.Massstab, 5);
  EXPECT_EQ(a.Bildbreite, 1500);

  // No room left: the picture keeps its size.
  flaeche.Fenster = {1000, 1000};
  Massstab_berechnen(k, a);
  EXPECT_DOUBLE_EQ(a.Bild_Breite, 1500 + 2 * 427.5);
}

TEST_F(Bild_Verwaltung, Nullpunkt_negativ_vom_fernen_Ende_gemessen) {
  struct Fall {
    double x_um, y_um, nx, ny;
  };
  for (const Fall f : {Fall{0, 0, 0, 0}, Fall{20000, 5000, 20, 5}, Fall{-50000, -20000, 250, 180}}) {
    start(f.x_um, f.y_um);
    ende();
    zeichnen();
    EXPECT_DOUBLE_EQ(a.Nullpunkt_X, f.nx) << f.x_um;
    EXPECT_DOUBLE_EQ(a.Nullpunkt_Y, f.ny) << f.y_um;
  }
  // The drawing's origin 250 mm from the left edge.
  EXPECT_DOUBLE_EQ(Sicht_X(a, 0), 2500);
  EXPECT_DOUBLE_EQ(Sicht_Y(a, 0), 2000 - 1800);
}

TEST_F(Bild_Verwaltung, Leere_Auftrag_zeichnet_Arbeitsbereich_Material_und_Achsen) {
  start(20000, 10000, 100000, 50000);
  ende();
  zeichnen();
  const auto rechtecke = flaeche.Nur(Form::Rechteck);
  ASSERT_EQ(rechtecke.size(), 2U);
  // Work area: dotted light blue, copy mode.
  EXPECT_EQ(rechtecke[0].Farbe, 9);
  EXPECT_EQ(rechtecke[0].Stil, Linienart::Punkt);
  EXPECT_EQ(rechtecke[0].Modus, Rastermodus::Kopieren);
  EXPECT_DOUBLE_EQ(rechtecke[0].X2, 3000);
  EXPECT_DOUBLE_EQ(rechtecke[0].Y2, 2000);
  // Material from the lower left corner, not shifted by the zero point.
  EXPECT_EQ(rechtecke[1].Farbe, 13);
  EXPECT_EQ(rechtecke[1].Stil, Linienart::Strich_Punkt_Punkt);
  EXPECT_DOUBLE_EQ(rechtecke[1].X1, 0);
  EXPECT_DOUBLE_EQ(rechtecke[1].Y1, 2000);
  EXPECT_DOUBLE_EQ(rechtecke[1].X2, 1000);
  EXPECT_DOUBLE_EQ(rechtecke[1].Y2, 1500);
  // Axes from the zero point (20, 10) mm.
  const auto linien = flaeche.Nur(Form::Linie);
  ASSERT_EQ(linien.size(), 2U);
  for (const auto& l : linien) {
    EXPECT_EQ(l.Farbe, 10);
    EXPECT_EQ(l.Stil, Linienart::Strich_Punkt);
    EXPECT_DOUBLE_EQ(l.X1, 200);
    EXPECT_DOUBLE_EQ(l.Y1, 1900);
  }
  EXPECT_DOUBLE_EQ(linien[0].X2, 3000);
  EXPECT_DOUBLE_EQ(linien[1].Y2, 0);
  EXPECT_TRUE(flaeche.Nur(Form::Gefuellt).size() <= 1U) << "höchstens der Punktmarker";
  // The object count is the NR of the row before the end row: the start row's 0.
  EXPECT_EQ(anzeige.Felder[Feld::Anzahl], "0");
}

TEST_F(Bild_Verwaltung, Ohne_Zeilen_nur_der_Arbeitsbereich) {
  k.Tabelle.Punkttabelle_Leeren();
  zeichnen();
  ASSERT_EQ(flaeche.Formen.size(), 1U);
  EXPECT_EQ(flaeche.Gezeigt, 1);
}

TEST_F(Bild_Verwaltung, Geometrie_Eilgang_Linie_Bogen_und_Marker) {
  kleiner_auftrag();
  k.Tabelle.AktuellesObjekt = 2;
  k.Tabelle.AktuelleZeile = 8;
  zeichnen();
  // Rapid-move squares (light red, filled, 2 mm half side) at the G00 rows.
  const auto eilgang = flaeche.Nur(Form::Gefuellt, 12);
  ASSERT_EQ(eilgang.size(), 2U);
  EXPECT_DOUBLE_EQ(eilgang[0].X1, 100 - 20);
  EXPECT_DOUBLE_EQ(eilgang[0].Y1, 1900 - 20);
  // The lines of the square start at the rapid-move point; the arc row's previous point is row 8.
  const auto linien = flaeche.Nur(Form::Linie, 0);
  ASSERT_EQ(linien.size(), 5U);
  EXPECT_DOUBLE_EQ(linien[0].X1, 100);
  EXPECT_DOUBLE_EQ(linien[0].Y1, 1900);
  EXPECT_DOUBLE_EQ(linien[0].X2, 500);
  for (const auto& l : linien) EXPECT_EQ(l.Modus, Rastermodus::Kopieren);
  // Arc counter-clockwise from the previous point (angle π, left of the centre) to P (2π).
  const auto boegen = flaeche.Nur(Form::Bogen);
  ASSERT_EQ(boegen.size(), 1U);
  EXPECT_DOUBLE_EQ(boegen[0].X1, 1300);
  EXPECT_DOUBLE_EQ(boegen[0].Y1, 1800);
  EXPECT_DOUBLE_EQ(boegen[0].X2, 100);
  EXPECT_DOUBLE_EQ(boegen[0].Start, std::floor(kPi * 1e6) / 1e6);
  EXPECT_DOUBLE_EQ(boegen[0].Ende, std::floor(2 * kPi * 1e6) / 1e6);
  // Radius lines: red from the previous point, green from P.
  ASSERT_EQ(flaeche.Nur(Form::Linie, 4).size(), 1U);
  EXPECT_DOUBLE_EQ(flaeche.Nur(Form::Linie, 4)[0].X1, 1200);
  ASSERT_EQ(flaeche.Nur(Form::Linie, 2).size(), 1U);
  EXPECT_DOUBLE_EQ(flaeche.Nur(Form::Linie, 2)[0].X1, 1400);
  // Object 2's three points squared in light blue, the current point (row 8) filled light cyan.
  EXPECT_EQ(flaeche.Nur(Form::Rechteck, 9).size(), 1U + 3U);
  const auto punkt = flaeche.Nur(Form::Gefuellt, 11);
  ASSERT_EQ(punkt.size(), 1U);
  EXPECT_DOUBLE_EQ(punkt[0].X1, 1200 - 30);
  EXPECT_EQ(anzeige.Felder[Feld::PunktNr], "8");
  EXPECT_EQ(anzeige.Felder[Feld::X_Pos], "120");
  EXPECT_EQ(anzeige.Felder[Feld::Auswahl], "2");
  EXPECT_EQ(anzeige.Felder[Feld::Anzahl], "2");
  // No milling-direction squares in point editing.
  EXPECT_TRUE(flaeche.Nur(Form::Gefuellt, 9).empty());
}

TEST_F(Bild_Verwaltung, Linie_ohne_Eilgang_beginnt_in_der_unteren_linken_Ecke) {
  start(20000, 20000);
  zeile("G01", 10000, 10000, 1);
  ende();
  zeichnen();
  const auto linien = flaeche.Nur(Form::Linie, 0);
  ASSERT_EQ(linien.size(), 1U);
  EXPECT_DOUBLE_EQ(linien[0].X1, 0);
  EXPECT_DOUBLE_EQ(linien[0].Y1, 2000);
  EXPECT_DOUBLE_EQ(linien[0].X2, 300);
  EXPECT_DOUBLE_EQ(linien[0].Y2, 1700);
}

TEST_F(Bild_Verwaltung, Bogen_mit_gleichem_Anfang_und_Ende_ist_ein_Vollkreis) {
  start();
  zeile("G00", 50000, 50000, 1);
  zeile("G02", 50000, 50000, 1, 60000, 50000, 10000);
  ende();
  zeichnen();
  EXPECT_TRUE(flaeche.Nur(Form::Bogen).empty());
  ASSERT_EQ(flaeche.Nur(Form::Kreis).size(), 1U);
  EXPECT_DOUBLE_EQ(flaeche.Nur(Form::Kreis)[0].X2, 100);
  EXPECT_TRUE(flaeche.Nur(Form::Linie, 4).empty());
  EXPECT_TRUE(flaeche.Nur(Form::Linie, 2).empty());
}

TEST_F(Bild_Verwaltung, Uhrzeigersinn_tauscht_Anfang_und_Ende) {
  start();
  zeile("G00", 40000, 50000, 1);
  zeile("G02", 60000, 50000, 1, 50000, 50000, 10000);
  ende();
  zeichnen();
  const auto boegen = flaeche.Nur(Form::Bogen);
  ASSERT_EQ(boegen.size(), 1U);
  // Clockwise over the top from the left to the right point: drawn counter-clockwise from P (0) to the start (π).
  EXPECT_DOUBLE_EQ(boegen[0].Start, std::floor(2 * kPi * 1e6) / 1e6);
  EXPECT_DOUBLE_EQ(boegen[0].Ende, std::floor(kPi * 1e6) / 1e6);
}

TEST_F(Bild_Verwaltung, Konturbearbeitung_zeigt_Fraesrichtung_am_zweiten_Punkt) {
  kleiner_auftrag();
  k.Shell.Konturmodus = true;
  zeichnen();
  // After a line: 2 mm unzoomed; one per object (rows 3 and 8).
  const auto richtung = flaeche.Nur(Form::Gefuellt, 9);
  ASSERT_EQ(richtung.size(), 2U);
  EXPECT_DOUBLE_EQ(richtung[0].X1, 500 - 20);
  EXPECT_DOUBLE_EQ(richtung[1].X1, 1200 - 20);
  // Without the contour offset there is no corrected path.
  EXPECT_TRUE(flaeche.Nur(Form::Linie, 12).empty());
  a.Konturen_Berechnen = [] {};
  zeichnen();
  EXPECT_EQ(flaeche.Nur(Form::Linie, 12).size(), 8U);
}

TEST_F(Bild_Verwaltung, Zeichnung_deckend_Marken_einmal_je_Stelle) {
  // The closed square (rows 2-6, row 6 on row 2) marked: each place gets one NOT-XOR square,
  // so the start point's mark does not cancel itself out; the same when the marks are toggled.
  kleiner_auftrag();
  k.Tabelle.AktuellesObjekt = 1;
  k.Tabelle.AktuelleZeile = 3;
  zeichnen();
  flaeche.Formen.clear();
  Objekt_markieren_umschalten(k, a);
  EXPECT_EQ(flaeche.Nur(Form::Rechteck, 13).size(), 4U);
  zeichnen();
  EXPECT_EQ(flaeche.Nur(Form::Rechteck, 13).size(), 1U + 4U);  // the material outline and the marks
  // The highlighted object's squares: one per place as well.
  EXPECT_EQ(flaeche.Nur(Form::Rechteck, 9).size(), 1U + 4U);  // the work area and the squares
  // The drawing is painted; only the markers come and go in NOT-XOR, after it.
  std::size_t erster_marker = flaeche.Formen.size();
  for (std::size_t i = 0; i < flaeche.Formen.size(); ++i) {
    const auto& f = flaeche.Formen[i];
    if (f.Modus == Rastermodus::Nicht_Xor) erster_marker = std::min(erster_marker, i);
    if (f.Art == Form::Linie || f.Art == Form::Bogen || (f.Art == Form::Gefuellt && f.Farbe == 12)) {
      EXPECT_EQ(f.Modus, Rastermodus::Kopieren) << i;
    }
  }
  for (std::size_t i = erster_marker; i < flaeche.Formen.size(); ++i)
    EXPECT_NE(flaeche.Formen[i].Art, Form::Linie) << i;
  // Toggled off again: the same four squares erase them.
  flaeche.Formen.clear();
  Objekt_markieren_umschalten(k, a);
  EXPECT_EQ(flaeche.Nur(Form::Rechteck, 13).size(), 4U);
  EXPECT_FALSE(k.Tabelle.Markiert(2));
}

TEST_F(Bild_Verwaltung, Markierte_Zeilen_und_Objektnummern) {
  kleiner_auftrag();
  k.Tabelle.Markieren(3);
  k.Einst.Objektnummern_anzeigen = 1;
  zeichnen();
  const auto marken = flaeche.Nur(Form::Rechteck, 13);
  // The material outline is light magenta too; the mark is 5.5 mm half side.
  ASSERT_EQ(marken.size(), 2U);
  EXPECT_DOUBLE_EQ(marken[1].X2 - marken[1].X1, 110);
  const auto texte = flaeche.Nur(Form::Text);
  ASSERT_EQ(texte.size(), 2U);
  EXPECT_EQ(texte[0].Inhalt, "1");
  EXPECT_EQ(texte[1].Inhalt, "2");
  EXPECT_DOUBLE_EQ(texte[0].X1, 100 + 20);
  EXPECT_DOUBLE_EQ(texte[0].Y1, 1900 + 20);
}

TEST_F(Bild_Verwaltung, Jede_Farbe_ist_auf_Weiss_lesbar) {
  // The colour each Farbe value is drawn in: pale colours darkened with their hue, 16 (white)
  // and everything beyond the palette black.
  struct Fall {
    double farbe;
    int stift;
    Farbwert gezeichnet;
  };
  const Fall faelle[] = {
      {-3, 0, {0, 0, 0}},       {0, 0, {0, 0, 0}},        {1, 0, {0, 0, 0}},         {2, 1, {0, 0, 128}},
      {5, 4, {128, 0, 0}},      {7, 6, {128, 128, 0}},    {8, 7, {148, 148, 148}},   {9, 8, {128, 128, 128}},
      {10, 9, {0, 0, 255}},     {11, 10, {0, 173, 0}},    {12, 11, {0, 165, 165}},   {13, 12, {255, 0, 0}},
      {14, 13, {255, 0, 255}},  {15, 14, {154, 154, 0}},  {16, 0, {0, 0, 0}},        {17, 0, {0, 0, 0}},
      {256, 0, {0, 0, 0}},
  };
  for (const Fall& f : faelle) {
    const int stift = Stiftfarbe(f.farbe);
    EXPECT_EQ(stift, f.stift) << f.farbe;
    const Farbwert g = Zeichenpalette[static_cast<std::size_t>(stift)];
    EXPECT_EQ(std::make_tuple(g.R, g.G, g.B), std::make_tuple(f.gezeichnet.R, f.gezeichnet.G, f.gezeichnet.B))
        << f.farbe;
  }
  // The rule over every colour number an import or a hand-edited job can bring.
  for (int farbe = -2; farbe <= 300; ++farbe) {
    const Farbwert g = Zeichenpalette[static_cast<std::size_t>(Stiftfarbe(farbe))];
    EXPECT_GE(Kontrast_zu_Weiss(g), Mindestkontrast) << farbe;
  }
  // The drawn palette is the rule applied to the palette, and each darkened colour is the
  // lightest of its hue that reads: one step lighter would not.
  for (std::size_t i = 0; i < Ansichtspalette.size(); ++i) {
    const Farbwert p = Ansichtspalette[i], z = Zeichenpalette[i], l = Lesbare_Farbe(p);
    EXPECT_EQ(std::make_tuple(z.R, z.G, z.B), std::make_tuple(l.R, l.G, l.B)) << i;
    EXPECT_GE(Kontrast_zu_Weiss(z), Mindestkontrast) << i;
    const int m = std::max({int{z.R}, int{z.G}, int{z.B}});
    if (Kontrast_zu_Weiss(p) < Mindestkontrast && m > 0) {
      const int pm = std::max({int{p.R}, int{p.G}, int{p.B}});
      auto heller = [&](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(static_cast<double>(c) * (m + 1) / pm)); };
      EXPECT_LT(Kontrast_zu_Weiss({heller(p.R), heller(p.G), heller(p.B)}), Mindestkontrast) << i;
    }
  }
  EXPECT_DOUBLE_EQ(Kontrast_zu_Weiss({255, 255, 255}), 1);
  EXPECT_NEAR(Kontrast_zu_Weiss({0, 0, 0}), 21, 1e-12);
}

TEST_F(Bild_Verwaltung, Winkel_berechnen) {
  struct Fall {
    double dx, dy, winkel;
  };
  const double f = 1e6;
  for (const Fall c : {
           Fall{0, 0, 0},
           Fall{0, 5, 1.5 * kPi},
           Fall{0, -5, 0.5 * kPi},
           Fall{-5, 0, 2 * kPi},
           Fall{5, 0, kPi},
           Fall{1, 1, 1.25 * kPi},
           Fall{1, -1, 0.75 * kPi},
           Fall{-1, 1, 1.75 * kPi},
           Fall{-1, -1, 0.25 * kPi},
       }) {
    EXPECT_DOUBLE_EQ(Winkel_berechnen(c.dx, c.dy), std::floor(c.winkel * f) / f) << c.dx << " " << c.dy;
  }
  // Floored, not rounded: π·10⁶ = 3141592.65…
  EXPECT_DOUBLE_EQ(Winkel_berechnen(5, 0), 3.141592);
}

TEST_F(Bild_Verwaltung, Objekt_markieren_schaltet_Zeilen_und_Zeichen_um) {
  kleiner_auftrag();
  k.Tabelle.AktuellesObjekt = 2;
  zeichnen();
  flaeche.Formen.clear();
  Objekt_markieren_umschalten(k, a);
  for (long z = 7; z <= 9; ++z) EXPECT_TRUE(k.Tabelle.Markiert(z)) << z;
  EXPECT_FALSE(k.Tabelle.Markiert(6));
  EXPECT_EQ(flaeche.Nur(Form::Rechteck, 13).size(), 3U);
  Objekt_markieren_umschalten(k, a);
  for (long z = 7; z <= 9; ++z) EXPECT_FALSE(k.Tabelle.Markiert(z)) << z;
  EXPECT_EQ(flaeche.Nur(Form::Rechteck, 13).size(), 6U);
}

TEST_F(Bild_Verwaltung, Neuzeichnen_aus_unterdrueckt_bis_zum_manuellen_Knopf) {
  kleiner_auftrag();
  a.Neuzeichnen_aus = true;
  zeichnen();
  EXPECT_EQ(flaeche.Geloescht, 0);
  Neuzeichnen_Einmal(k, a);
  EXPECT_EQ(flaeche.Geloescht, 1);
  EXPECT_TRUE(a.Neuzeichnen_aus);
}

}  // namespace
}  // namespace nczam::test
