// The pointer on the plan view: grabbing and moving a point, the selection rectangle, the zoom box,
// stepping through points and objects, marks, tooltips, the properties window's fields.
#include "Ansicht_Test.h"

#include <vector>

#include "view/Ansichtsbefehle.h"
#include "view/Eigenschaften.h"
#include "view/Zeiger_Verwaltung.h"
#include "view/Zoom.h"

namespace nczam::test {
namespace {

// Fixture for the pointer tests: each test starts from the small job already drawn, so scale and
// zero point are known before any mouse call, and the helpers turn millimetres into view units and
// play a whole drag.
class Zeiger : public Ansicht_Test {
 protected:
  void SetUp() override {
    kleiner_auftrag();
    zeichnen();  // 10 view units per mm, zero point (0, 0)
  }
  // View position of drawing millimetres.
  Sichtpunkt bei(double x_mm, double y_mm) const { return {x_mm * 10, 2000 - y_mm * 10}; }
  // Plays one press, one move and one release that ends where the move ended. The move counts as a
  // held-button move only for the left button, and the modifier keys reach only the release.
  void ziehen(Sichtpunkt von, Sichtpunkt bis, Maustaste taste = Maustaste::Links, Zusatztasten tasten = {}) {
    Maus_Druecken(k, a, von, taste);
    Maus_Bewegen(k, a, bis, taste == Maustaste::Links);
    Maus_Loslassen(k, a, bis, taste, tasten);
  }
};

// A press grabs the current row's point only within half a millimetre; farther away it starts a
// selection rectangle, and the first and last rows of an object grab as an end point.
TEST_F(Zeiger, Greifen_nur_innerhalb_von_einem_halben_Millimeter) {
  struct Fall {
    const char* name;
    long zeile;
    double dx_mm;
    int modus;
  };
  const Fall faelle[] = {
      {"innerer Punkt", 4, 0.4, Zeiger_Ziehen_Innen},
      {"0,6 mm daneben: Auswahlrechteck", 4, 0.6, Zeiger_Waehlen},
      {"erster Punkt des Objekts", 2, 0, Zeiger_Ziehen_Ende},
      {"letzter Punkt des Objekts", 6, 0, Zeiger_Ziehen_Ende},
  };
  for (const Fall& f : faelle) {
    // Each press leaves a grab mode behind, so the mode is reset before the next case.
    a.Zeigermodus = Zeiger_Waehlen;
    k.Tabelle.AktuelleZeile = f.zeile;
    // Table values are micrometres, so dividing by 1000 gives millimetres. Row 4 at 50 mm plus 0.4
    // mm gives 50.4 mm, which is view x 504, 4 units from the point.
    const double x = k.Tabelle.Zahlwert(f.zeile, XPos) / 1000 + f.dx_mm;
    const double y = k.Tabelle.Zahlwert(f.zeile, YPos) / 1000;
    Maus_Druecken(k, a, bei(x, y), Maustaste::Links);
    EXPECT_EQ(a.Zeigermodus, f.modus) << f.name;
  }
  // Row 6 is the last point: its anchor is the point before (row 5).
  EXPECT_EQ(a.Ankerpunkt1, bei(10, 50));
}

// Grabbing an end point of an object rubber-bands one neighbour line, and grabbing an inner point
// rubber-bands two.
TEST_F(Zeiger, Gummibaender_eine_Linie_am_Ende_zwei_innen) {
  k.Tabelle.AktuelleZeile = 2;
  Maus_Druecken(k, a, bei(10, 10), Maustaste::Links);
  // Clears the recorded shapes so that only what the move draws is counted.
  flaeche.Formen.clear();
  Maus_Bewegen(k, a, bei(15, 15), true);
  // The line at the press position is drawn again, then the line to the pointer.
  ASSERT_EQ(flaeche.Nur(Form::Linie, 12).size(), 2U);
  // The new line ends at the pointer: 15 mm times 10 units per mm is 150.
  EXPECT_EQ(flaeche.Nur(Form::Linie, 12)[1].X2, 150);

  k.Tabelle.AktuelleZeile = 4;
  a.Zeigermodus = Zeiger_Waehlen;
  Maus_Druecken(k, a, bei(50, 50), Maustaste::Links);
  flaeche.Formen.clear();
  Maus_Bewegen(k, a, bei(55, 55), true);
  // Two lines to the neighbours are redrawn and two new ones are drawn to the pointer.
  EXPECT_EQ(flaeche.Nur(Form::Linie, 12).size(), 4U);
}

// View x 1502.349 is 150.2349 mm in the work area, and 140.2349 mm after the 10 mm zero point,
// which is stored as 140234 µm with the fraction dropped. View y 1195 is 80.5 mm, less 20 mm,
// which gives 60500.
TEST_F(Zeiger, Loslassen_verschiebt_den_Punkt_auf_ganze_Mikrometer) {
  // Zero point (10, 20) mm; released at work-area position (150.2349, 80.5).
  k.Tabelle.Zelle_Setzen_Zahl(1, XPos, 10000);
  k.Tabelle.Zelle_Setzen_Zahl(1, YPos, 20000);
  zeichnen();
  // Geloescht counts full clears of the view. It is saved so the test can show that the release
  // does not clear the view.
  const int gezeichnet = flaeche.Geloescht;
  k.Tabelle.AktuelleZeile = 4;  // (50, 50) drawing: (60, 70) work area
  Maus_Druecken(k, a, {600, 2000 - 700}, Maustaste::Links);
  ASSERT_EQ(a.Zeigermodus, Zeiger_Ziehen_Innen);
  const Sichtpunkt los{1502.349, 2000 - 805};
  Maus_Bewegen(k, a, los, true);
  Maus_Loslassen(k, a, los, Maustaste::Links, {});
  EXPECT_EQ(k.Tabelle.Zelle(4, XPos), "140234");
  EXPECT_EQ(k.Tabelle.Zelle(4, YPos), "60500");
  EXPECT_FALSE(a.Taste_gedrueckt);
  // No full redraw: the rubber lines stay.
  EXPECT_EQ(flaeche.Geloescht, gezeichnet);
}

// The right button on the current point opens the point dialog. In contour mode, a right click on
// empty space opens the properties window instead.
TEST_F(Zeiger, Rechte_Taste_Punktdialog_oder_Eigenschaften) {
  k.Tabelle.AktuelleZeile = 4;
  flaeche.Formen.clear();
  ziehen(bei(50, 50), bei(50, 50), Maustaste::Rechts);
  EXPECT_EQ(flaeche.Punktdialoge, 1);
  // No dialog yet: the current-point square erased by the grab is drawn again.
  EXPECT_EQ(flaeche.Nur(Form::Gefuellt, 11).size(), 2U);
  EXPECT_EQ(k.Tabelle.Zelle(4, XPos), "50000") << "die rechte Taste verschiebt nichts";
  k.Shell.Konturmodus = true;
  ziehen(bei(200, 150), bei(200, 150), Maustaste::Rechts);
  EXPECT_EQ(flaeche.Eigenschaften, 1);
}

// Press and release points are set directly and the rectangle function is called without mouse
// events. Object and row 9 mark the case "nothing selected": they stay unchanged when no point
// lies strictly inside the rectangle.
TEST_F(Zeiger, Auswahlrechteck_waehlt_die_erste_Zeile_in_Tabellenfolge) {
  struct Fall {
    const char* name;
    Sichtpunkt von, bis;
    long objekt, zeile;
  };
  const Fall faelle[] = {
      // Rows 3 (50, 10) and 8 (120, 20): the lower row number wins, not the nearest point.
      {"zwei Punkte", bei(45, 5), bei(125, 25), 1, 3},
      {"von rechts oben gezogen", bei(125, 25), bei(45, 5), 1, 3},
      {"nur das zweite Objekt", bei(115, 15), bei(145, 25), 2, 8},
      {"Punkt auf dem Rand zählt nicht", bei(50, 5), bei(60, 15), 9, 9},
      {"Klick ohne Ziehen", bei(50, 10), bei(50, 10), 9, 9},
  };
  for (const Fall& f : faelle) {
    k.Tabelle.AktuellesObjekt = 9;
    k.Tabelle.AktuelleZeile = 9;
    a.Zeigermodus = Zeiger_Waehlen;
    a.Druckpunkt = f.von;
    a.Loslasspunkt = f.bis;
    Punkte_im_Rechteck_waehlen(k, a);
    EXPECT_EQ(k.Tabelle.AktuellesObjekt, f.objekt) << f.name;
    EXPECT_EQ(k.Tabelle.AktuelleZeile, f.zeile) << f.name;
  }
}

// With Ctrl held, the previous current object 2 (rows 7 to 9) gets its marks switched. The newly
// chosen row 3 becomes current but stays unmarked.
TEST_F(Zeiger, Auswahl_mit_Zusatztaste_schaltet_die_Marken_des_bisherigen_Objekts) {
  k.Tabelle.AktuellesObjekt = 2;
  k.Tabelle.AktuelleZeile = 7;
  Zusatztasten strg;
  strg.Strg = true;
  ziehen(bei(45, 5), bei(55, 15), Maustaste::Links, strg);
  for (long z = 7; z <= 9; ++z) EXPECT_TRUE(k.Tabelle.Markiert(z)) << z;
  EXPECT_FALSE(k.Tabelle.Markiert(3));
  EXPECT_EQ(k.Tabelle.AktuellesObjekt, 1);
  EXPECT_EQ(k.Tabelle.AktuelleZeile, 3);
}

// Each rectangle is drawn twice, once to show it and once to take it away, so an even count means
// no dotted rectangle is left on screen. 200 and 300 are the right edges after the two moves.
TEST_F(Zeiger, Auswahlrechteck_wird_beim_Loslassen_geloescht) {
  k.Tabelle.AktuelleZeile = 9;
  Maus_Druecken(k, a, {100, 100}, Maustaste::Links);
  Maus_Bewegen(k, a, {200, 150}, true);
  Maus_Bewegen(k, a, {300, 250}, true);
  Maus_Loslassen(k, a, {300, 250}, Maustaste::Links, {});
  // Each rectangle drawn an even number of times: nothing stays.
  int zu_200 = 0, zu_300 = 0;
  for (const auto& r : flaeche.Nur(Form::Rechteck, 0)) {
    EXPECT_EQ(r.Stil, Linienart::Punkt);
    if (r.X2 == 200) ++zu_200;
    if (r.X2 == 300) ++zu_300;
  }
  EXPECT_EQ(zu_200, 2);
  EXPECT_EQ(zu_300, 2);
}

// The drag spans 620 × 210 units. f = min(6.31, 13.86) = 6.31, so the width governs and the height
// becomes 2910 × 620 / 3910 ≈ 461.4. After this one zoom, the mode and the cursor return to
// selection.
TEST_F(Zeiger, Zoomrechteck_dauert_einen_Zoom) {
  Zoomrechteck_beginnen(k, a);
  EXPECT_EQ(flaeche.Zeiger, Flaechenzeiger::Zoom);
  ziehen({500, 400}, {1120, 610});
  // f = min(3910 / 620, 2910 / 210): the box's width fills the view.
  EXPECT_EQ(a.Fenster.Links, 500);
  EXPECT_EQ(a.Fenster.Oben, 400);
  EXPECT_NEAR(a.Fenster.Breite, 620, 1e-3);
  EXPECT_NEAR(a.Fenster.Hoehe, 2910.0 * 620 / 3910, 1e-3);
  EXPECT_EQ(a.Zeigermodus, Zeiger_Waehlen);
  EXPECT_EQ(flaeche.Zeiger, Flaechenzeiger::Kreuz);
  EXPECT_FALSE(a.Neuzeichnen_aus);
  // The next drag selects again.
  const Ansichtsfenster vorher = a.Fenster;
  ziehen({500, 400}, {1120, 610});
  EXPECT_EQ(a.Fenster, vorher);

  // A click zooms in by 2; the right button zooms out.
  Ansicht_zuruecksetzen(a);
  Zoomrechteck_beginnen(k, a);
  ziehen({500, 400}, {500, 400});
  EXPECT_EQ(a.Fenster.Breite, 3910 * 0.5);
  Zoomrechteck_beginnen(k, a);
  ziehen({500, 400}, {500, 400}, Maustaste::Rechts);
  EXPECT_EQ(a.Fenster.Breite, 3910 * 0.75);
  EXPECT_EQ(a.Zeigermodus, Zeiger_Waehlen);
}

// Join mode and zoom-box mode both end on a click into empty space or on Escape, and in each case
// the status line's mode text is cleared.
TEST_F(Zeiger, Escape_und_Klick_ins_Leere_beenden_Verbinden_und_Zoomrechteck) {
  std::vector<long> ziele;
  // Records the target row and leaves join mode the way a finished join would.
  a.Punkte_verbinden_Ziel = [&](long zeile) {
    ziele.push_back(zeile);
    a.Verbinden_Modus = false;
  };
  // Join mode: a click on empty space ends it without joining the current row with itself.
  k.Tabelle.AktuelleZeile = 6;
  a.Verbinden_Modus = true;
  Modus_Zeigen(k, a);
  EXPECT_NE(flaeche.Modus.find("Punkte verbinden"), std::string::npos);
  ziehen(bei(250, 150), bei(250, 150));
  EXPECT_TRUE(ziele.empty());
  EXPECT_FALSE(a.Verbinden_Modus);
  EXPECT_EQ(flaeche.Modus, "");
  EXPECT_EQ(flaeche.Zeiger, Flaechenzeiger::Kreuz);
  // A rectangle around an end point joins; the status shows no mode afterwards.
  a.Verbinden_Modus = true;
  // The box around (100, 20) mm contains row 7, the first point of object 2, so row 7 is the join
  // target.
  ziehen(bei(95, 15), bei(105, 25));
  EXPECT_EQ(ziele, (std::vector<long>{7}));
  EXPECT_EQ(flaeche.Modus, "");
  // Escape ends the join mode and the zoom-box mode; the next drag selects.
  a.Verbinden_Modus = true;
  // Zeigermodus_Verlassen is what Escape calls. It is used here to end both modes.
  Zeigermodus_Verlassen(k, a);
  EXPECT_FALSE(a.Verbinden_Modus);
  Zoomrechteck_beginnen(k, a);
  EXPECT_EQ(flaeche.Modus, "Zoom: Bereich aufziehen (Esc bricht ab)");
  Zeigermodus_Verlassen(k, a);
  EXPECT_EQ(a.Zeigermodus, Zeiger_Waehlen);
  EXPECT_EQ(flaeche.Modus, "");
  EXPECT_EQ(flaeche.Zeiger, Flaechenzeiger::Kreuz);
  const Ansichtsfenster vorher = a.Fenster;
  // After Escape, the same drag that zoomed before only selects, so the window stays unchanged.
  ziehen({500, 400}, {1120, 610});
  EXPECT_EQ(a.Fenster, vorher);
  // A zoom box that ends by zooming shows no mode either.
  Zoomrechteck_beginnen(k, a);
  ziehen({500, 400}, {1120, 610});
  EXPECT_EQ(flaeche.Modus, "");
}

// In contour mode a press on the current point stays in select mode, so dragging leaves the point
// where it was.
TEST_F(Zeiger, Im_Konturmodus_zieht_die_Maus_keinen_Punkt) {
  k.Shell.Konturmodus = true;
  k.Tabelle.AktuelleZeile = 4;
  Maus_Druecken(k, a, bei(50, 50), Maustaste::Links);
  EXPECT_EQ(a.Zeigermodus, Zeiger_Waehlen);
  flaeche.Formen.clear();
  Maus_Bewegen(k, a, bei(60, 40), true);
  Maus_Loslassen(k, a, bei(60, 40), Maustaste::Links, {});
  // No rubber line shows a moved point; the table keeps the point.
  EXPECT_TRUE(flaeche.Nur(Form::Linie, 12).empty());
  EXPECT_EQ(k.Tabelle.Zelle(4, XPos), "50000");
  EXPECT_EQ(k.Tabelle.Zelle(4, YPos), "50000");
}

// The tooltip text follows a priority order. Contour mode wins over mode 1, join mode wins over
// mode 1, and ToolTexte set to -1 leaves the text empty in every mode.
TEST_F(Zeiger, Tooltips_nach_Vorrang) {
  struct Fall {
    bool kontur;
    int modus;
    bool verbinden;
    int tooltexte;
    const char* text;
  };
  const Fall faelle[] = {
      {false, 0, false, 1, "linke Maustaste Punkt markieren oder verschieben, recht Maustaste Punkt Text"},
      {true, 0, false, 1, "linke Maustaste Punkt markieren oder verschieben, recht Maustaste Info's zum Objekt"},
      {false, 1, false, 1, "linke Maustaste + Zoom / recht Maustaste - Zoom "},
      {true, 1, false, 1, "linke Maustaste Punkt markieren oder verschieben, recht Maustaste Info's zum Objekt"},
      {false, 1, true, 1, "mit linke Maustaste Anfangs- oder Endpunkt markieren zu verbinden"},
      {false, 1, true, -1, ""},
      {true, 0, false, -1, ""},
  };
  for (const Fall& f : faelle) {
    k.Shell.Konturmodus = f.kontur;
    a.Zeigermodus = f.modus;
    a.Verbinden_Modus = f.verbinden;
    k.Einst.ToolTexte = f.tooltexte;
    // A move without a held button is what updates the tooltip.
    Maus_Bewegen(k, a, {10, 10}, false);
    EXPECT_EQ(flaeche.Tooltip, f.text);
  }
}

// The zero point is set to x 10 mm, yet the field shows the work-area position 1234.567, not
// 1224.567. View y 1995 is (2000 - 1995) / 10 = 0.5 mm, and the field uses three decimals with
// German separators.
TEST_F(Zeiger, Mausposition_im_Arbeitsbereich_mit_deutschem_Format) {
  k.Tabelle.Zelle_Setzen_Zahl(1, XPos, 10000);
  zeichnen();
  Maus_Bewegen(k, a, {12345.67, 1995}, false);
  EXPECT_EQ(anzeige.Felder[Feld::Pos_Maus], "1.234,567 / 0,500");
}

// Object 1 holds rows 2 to 6 and object 2 holds rows 7 to 9. Steps past either end wrap round:
// forward from row 9 goes to row 2, and backward from row 2 goes to row 9.
TEST_F(Zeiger, Punkt_und_Objekt_schritte_laufen_um) {
  struct Fall {
    const char* name;
    void (*schritt)(Kern&, Ansichtszustand&);
    long objekt_vorher, zeile_vorher, objekt, zeile;
  };
  const Fall faelle[] = {
      {"Punkt vor", Punkt_vor, 1, 4, 1, 5},
      {"Punkt vor auf der letzten Zeile", Punkt_vor, 2, 9, 1, 2},
      {"Punkt vor wechselt das Objekt", Punkt_vor, 1, 6, 2, 7},
      {"Punkt zurück auf Zeile 2", Punkt_zurueck, 1, 2, 2, 9},
      {"Objekt vor", Objekt_vor, 1, 4, 2, 7},
      {"Objekt vor nach dem letzten", Objekt_vor, 2, 8, 1, 2},
      {"Objekt zurück auf Objekt 1", Objekt_zurueck, 1, 3, 2, 7},
  };
  for (const Fall& f : faelle) {
    k.Tabelle.AktuellesObjekt = f.objekt_vorher;
    k.Tabelle.AktuelleZeile = f.zeile_vorher;
    // Redrawn in each case so that every step starts from the markers of its own current row.
    zeichnen();
    f.schritt(k, a);
    EXPECT_EQ(k.Tabelle.AktuellesObjekt, f.objekt) << f.name;
    EXPECT_EQ(k.Tabelle.AktuelleZeile, f.zeile) << f.name;
  }
}

// A point step erases the square at the old row and draws one at the new row, without a full
// clear. Each square's X1 lies 30 units left of the point.
TEST_F(Zeiger, Schritt_loescht_und_zeichnet_die_Marker_ohne_volles_Neuzeichnen) {
  k.Tabelle.AktuelleZeile = 4;
  zeichnen();
  flaeche.Formen.clear();
  const int gezeichnet = flaeche.Geloescht;
  Punkt_vor(k, a);
  const auto punkte = flaeche.Nur(Form::Gefuellt, 11);
  ASSERT_EQ(punkte.size(), 2U);
  EXPECT_DOUBLE_EQ(punkte[0].X1, 500 - 30);  // erased at row 4 (50, 50)
  EXPECT_DOUBLE_EQ(punkte[1].X1, 100 - 30);  // drawn at row 5 (10, 50)
  EXPECT_EQ(flaeche.Geloescht, gezeichnet);
  EXPECT_EQ(anzeige.Felder[Feld::PunktNr], "5");
}

// With object numbers zoom switched on, the step zooms to object 2, which begins at x 100 mm, that
// is 1000 units, less a 100-unit margin, giving 900.
TEST_F(Zeiger, Objekt_schritt_mit_Nummern_Zoom_zoomt_auf_das_Objekt) {
  k.Einst.Objektnummern_anzeigen = 1;
  k.Einst.Objektnummern_Zoom = 1;
  Objekt_vor(k, a);
  EXPECT_TRUE(a.Gezoomt);
  EXPECT_EQ(a.Fenster.Links, 900);  // object 2 from x = 100 mm, less 100 units
}

// With an empty table, every step, marking all objects and a drag do nothing, and the Z field
// shows "0".
TEST_F(Zeiger, Leere_Tabelle_alles_ohne_Wirkung) {
  k.Tabelle.Punkttabelle_Leeren();
  for (auto* schritt : {Punkt_vor, Punkt_zurueck, Objekt_vor, Objekt_zurueck, Alle_Objekte_markieren}) schritt(k, a);
  ziehen({100, 100}, {300, 300});
  EXPECT_EQ(anzeige.Felder[Feld::Z_Pos], "0");
  EXPECT_TRUE(k.Tabelle.Leer());
}

// Negation sets a redraw, so the held-redraw flag is cleared. It flips the marks of object rows 2
// to 9 only: row 3 loses its mark, and rows 1 and 10 stay unmarked.
TEST_F(Zeiger, Alle_markieren_demarkieren_negieren) {
  a.Neuzeichnen_aus = true;
  k.Tabelle.Markieren(3);
  Objektmarkierung_negieren(k, a);
  EXPECT_FALSE(a.Neuzeichnen_aus);
  for (long z = 2; z <= 9; ++z) EXPECT_EQ(k.Tabelle.Markiert(z), z != 3) << z;
  EXPECT_FALSE(k.Tabelle.Markiert(1));
  EXPECT_FALSE(k.Tabelle.Markiert(10));
  Alle_Objekte_markieren(k, a);
  for (long z = 2; z <= 9; ++z) EXPECT_TRUE(k.Tabelle.Markiert(z)) << z;
  Alle_Objekte_demarkieren(k, a);
  for (long z = 2; z <= 9; ++z) EXPECT_FALSE(k.Tabelle.Markiert(z)) << z;
}

// With no current object, loading returns false and fills zeros and "keine". Correction codes 0, 1
// and 2 give keine, rechts and links, and 3 gives an empty text. Z 2500 µm shows as "2,5" and
// Z_Max_Zu 1500 as "1,5", while XYmin 400 and Zmin 100 are shown as stored. Fields 8 to 10 are row
// 8's position in mm.
TEST_F(Zeiger, Eigenschaften_Felder) {
  std::array<std::string, Eigenschaftsfelder> felder;
  Punkttabelle& t = k.Tabelle;
  t.AktuellesObjekt = 0;
  EXPECT_FALSE(Eigenschaften_Laden(k, felder));
  EXPECT_EQ(felder[0], "0");
  EXPECT_EQ(felder[1], "0");
  EXPECT_EQ(felder[6], "0");
  EXPECT_EQ(felder[7], "keine");

  t.AktuellesObjekt = 2;
  t.AktuelleZeile = 8;
  t.Zelle_Setzen_Zahl(8, ZPos, 2500);
  t.Zelle_Setzen(8, Werkzeug_Art, "1 (Fräser)");
  t.Zelle_Setzen_Zahl(8, Durchmesser, 3000);
  t.Zelle_Setzen_Zahl(8, XYmin, 400);
  t.Zelle_Setzen_Zahl(8, Zmin, 100);
  t.Zelle_Setzen_Zahl(8, Z_Max_Zu, 1500);
  for (const auto& [korrektur, text] : {std::pair{"0", "keine"}, {"1", "rechts"}, {"2", "links"}, {"3", ""}}) {
    t.Zelle_Setzen(8, Korektur, korrektur);
    EXPECT_TRUE(Eigenschaften_Laden(k, felder));
    EXPECT_EQ(felder[7], text) << korrektur;
  }
  const std::array<std::string, Eigenschaftsfelder> erwartet = {"2", "2,5", "1 (Fräser)", "3", "400", "100",
                                                                 "1,5", "",  "120",       "20", "2,5"};
  EXPECT_EQ(felder, erwartet);
  // A current row of another object leaves the fields as they were.
  t.AktuelleZeile = 3;
  felder[8] = "alt";
  EXPECT_TRUE(Eigenschaften_Laden(k, felder));
  EXPECT_EQ(felder[8], "alt");
}

// The zoom button enters zoom-box mode, and the page button with Knopf_Rechts set leaves the view
// unzoomed.
TEST_F(Zeiger, Befehle_Zoomknopf_und_Ansichtsoptionen) {
  Ansichtsbefehle_Registrieren(k, a);
  EXPECT_TRUE(k.Befehle.Ausfuehren(Befehl::Zoom_Knopf));
  EXPECT_EQ(a.Zeigermodus, Zeiger_Zoomrechteck);
  a.Knopf_Rechts = true;
  EXPECT_TRUE(k.Befehle.Ausfuehren(Befehl::Seite_Knopf));
  a.Knopf_Rechts = false;
  EXPECT_FALSE(a.Gezoomt);

  // "Objekt Nummern Zoom" switches the numbers on; switching the numbers off clears both.
  k.Befehle.Ausfuehren(Befehl::Objekt_Nummern_Zoom);
  EXPECT_EQ(k.Einst.Objektnummern_anzeigen, 1);
  EXPECT_TRUE(ob.Haken[Befehl::Objekt_Nummern]);
  k.Befehle.Ausfuehren(Befehl::Objekt_Nummern);
  EXPECT_EQ(k.Einst.Objektnummern_Zoom, 0);
  EXPECT_FALSE(ob.Haken[Befehl::Objekt_Nummern_Zoom]);

  // "Bild Aktualiesieren Aus" holds the redraws until switched off; a zoom clears it too.
  k.Befehle.Ausfuehren(Befehl::Bild_Aktualisieren_Aus);
  EXPECT_TRUE(a.Neuzeichnen_aus);
  EXPECT_TRUE(anzeige.Elemente[Element::Knopf_Bild_aktualisieren]);
  const int vorher = flaeche.Geloescht;
  k.Befehle.Ausfuehren(Befehl::Bild_aktualisieren_manuell);
  EXPECT_EQ(flaeche.Geloescht, vorher + 1);
  EXPECT_TRUE(a.Neuzeichnen_aus);
  k.Befehle.Ausfuehren(Befehl::Bild_Aktualisieren_Aus);
  EXPECT_FALSE(a.Neuzeichnen_aus);
  EXPECT_FALSE(anzeige.Elemente[Element::Knopf_Bild_aktualisieren]);
}

}  // namespace
}  // namespace nczam::test
