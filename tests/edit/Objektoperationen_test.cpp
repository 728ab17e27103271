// Moving objects to the back and reversing their milling direction.
#include "edit/Objektoperationen.h"

#include <gtest/gtest.h>

#include "Testtabelle.h"
#include "Testumgebung.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// Three two-point objects sit on rows 2-3, 4-5 and 6-7. Object 1 goes behind the others and
// becomes object 3 with first row 6; all marks are cleared and "M30" stays last.
TEST(Objekt_nach_hinten, OhneMarkenNurDasAktuelleObjektWirdLetztes) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G00", 3}, {"G01", 4}, {"G00", 5}, {"G01", 6}});
  t.AktuellesObjekt = 1;
  Objekt_nach_hinten(u.p);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "3", "4", "5", "6", "1", "2", "0"}));
  EXPECT_EQ(Spalte(t, NR), (V{"0", "1", "1", "2", "2", "3", "3", "4"}));
  EXPECT_EQ(Spalte(t, Objekt)[5], "1");  // a moved row is labelled with its old number
  EXPECT_EQ(t.AktuellesObjekt, 3);
  EXPECT_EQ(t.AktuelleZeile, 6);
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) EXPECT_FALSE(t.Markiert(r));
  EXPECT_EQ(t.Zelle(t.Zeilenanzahl(), Pen), "M30");
}

// Marked rows 2-3 (object 1) and current object 3 (rows 6-7) both go to the back in the order they
// stood. X then reads 3,4 then 1,2 then 5,6, and the current object is the last one, 3.
TEST(Objekt_nach_hinten, MarkierteFolgenInTabellenreihenfolge) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G00", 3}, {"G01", 4}, {"G00", 5}, {"G01", 6}});
  t.Markieren(2);
  t.Markieren(3);
  t.AktuellesObjekt = 3;
  Objekt_nach_hinten(u.p);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "3", "4", "1", "2", "5", "6", "0"}));
  EXPECT_EQ(t.AktuellesObjekt, 3);
}

// Reversing rows 2 to 5 takes the points in reverse order while each segment keeps its centre. The
// G03 from (10,0) to (10,10) about (10,5) becomes a G02 from (10,10) to (10,0), and its I/J move
// to the row that now ends at (10,0).
TEST(Objekt_umkehren, GeradenUndBoegenBehaltenIhrenMittelpunkt) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  // 0,0 -> 10,0 straight, then a G03 arc about 10,5 to 10,10, then straight to 0,10.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10, 0}, {"G03", 10, 10, 0, 10, 5}, {"G01", 0, 10}});
  Objekt_umkehren(u.p, 2, 5);
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G02", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "10", "10", "0", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "10", "10", "0", "0", "0"}));
  EXPECT_EQ(Spalte(t, I), (V{"0", "0", "0", "10", "0", "0"}));
  EXPECT_EQ(Spalte(t, J), (V{"0", "0", "0", "5", "0", "0"}));
  // A second reversal brings back the original pens, points and centre.
  Objekt_umkehren(u.p, 2, 5);
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G03", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "10", "10", "0", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "0", "10", "10", "0"}));
  EXPECT_EQ(Spalte(t, J), (V{"0", "0", "0", "5", "0", "0"}));
}

TEST(Fraesrichtung_umkehren, MarkierteUndAktuellesObjektMarkenBleiben) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  // Objects sit on rows 2-4, 5-6 and 7-8; object 3 is marked and object 1 is current.
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G01", 3}, {"G00", 4}, {"G01", 5}, {"G00", 6}, {"G01", 7}});
  t.Markieren(7);
  t.Markieren(8);
  t.AktuellesObjekt = 1;
  Fraesrichtung_umkehren(u.p);
  // Objects 1 and 3 are reversed, while object 2 is unchanged.
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "3", "2", "1", "4", "5", "7", "6", "0"}));
  // After the reversal the current object's rows carry the mark too, and object 3 keeps its own.
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "*", "*", "*", "", "", "*", "*", ""}));
  EXPECT_EQ(t.AktuellesObjekt, 1);
}

}  // namespace
}  // namespace nczam

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// The closed square P0 (0,0) P1 (10,0) P2 (10,10) P3 (0,10) P0 behind an open two-point object.
void quadrat(Punkttabelle& t) {
  // Object 1 runs through rows 2-6 and closes at (0,0); object 2 is rows 7-8.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10, 0}, {"G01", 10, 10}, {"G01", 0, 10}, {"G01", 0, 0},
                            {"G00", 50, 50}, {"G01", 60, 50}});
}

TEST(Fraesrichtung_umkehren, ZweimalStelltDasObjektWiederHer) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  // Object 1 (rows 2-5) holds a clockwise and a counter-clockwise arc, and row 6 alone forms
  // object 2.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G02", 10, 0, 0, 5, -3}, {"G01", 10, 10}, {"G03", 0, 10, 0, 5, 12},
                            {"G00", 99, 99}});
  const auto pen = Spalte(t, Pen), x = Spalte(t, XPos), y = Spalte(t, YPos), i = Spalte(t, I), j = Spalte(t, J);
  t.AktuellesObjekt = 1;
  Fraesrichtung_umkehren(u.p);
  // The first reversal must change something, or the round trip would prove nothing.
  EXPECT_NE(Spalte(t, YPos), y);
  Fraesrichtung_umkehren(u.p);
  EXPECT_EQ(Spalte(t, Pen), pen);
  EXPECT_EQ(Spalte(t, XPos), x);
  EXPECT_EQ(Spalte(t, YPos), y);
  EXPECT_EQ(Spalte(t, I), i);
  EXPECT_EQ(Spalte(t, J), j);
}

TEST(Fraesrichtung_umkehren, ObjektAusEinerZeileWirdNurEilgangOhneBogen) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 4, 5}, {"G00", 7, 8}});
  t.Zelle_Setzen(2, I, "12");
  Objekt_umkehren(u.p, 2, 2);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "4", "7", "0"}));
  EXPECT_EQ(t.Zelle(2, Pen), "G00");
  EXPECT_EQ(t.Zelle(2, I), "0");
}

TEST(Korektur_weiter, KeineRechtsLinksKeine) {
  // Cycles 0 to 1 to 2 and back to 0. Any other value, negative or large, goes to 0.
  const std::pair<long, long> faelle[] = {{0, 1}, {1, 2}, {2, 0}, {3, 0}, {17, 0}, {-1, 0}};
  for (const auto& [vorher, nachher] : faelle) EXPECT_EQ(Korektur_weiter(vorher), nachher) << vorher;
}

TEST(OPKonturDrehen, DreimalStelltDieSeiteWiederHerMarkenBleiben) {
  test::Umgebung_fuer<Kern> u;
  u.p.Shell.Konturmodus = true;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G00", 3}, {"G01", 4}, {"G00", 5}, {"G01", 6}});
  // Objects sit on rows 2-3, 4-5 and 6-7. Object 1 has compensation 2 and the rest 0; object 3 is
  // marked and object 1 is current.
  for (long r = 2; r <= 7; ++r) t.Zelle_Setzen(r, Korektur, r <= 3 ? "2" : "0");
  t.Markieren(6);
  t.Markieren(7);
  t.AktuellesObjekt = 1;
  OPKonturDrehen(u.p);
  // One turn moves the current object from 2 to 0 and the marked object from 0 to 1, leaving
  // object 2 untouched.
  EXPECT_EQ(Spalte(t, Korektur), (V{"0", "0", "0", "0", "0", "1", "1", "0"}));
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "*", "*", "", "", "*", "*", ""}));
  EXPECT_EQ(t.AktuellesObjekt, 1);
  OPKonturDrehen(u.p);
  OPKonturDrehen(u.p);
  // After three turns, every value has cycled back to where it started.
  EXPECT_EQ(Spalte(t, Korektur), (V{"0", "2", "2", "0", "0", "0", "0", "0"}));
}

TEST(OPKonturDrehen, NurInDerKonturbearbeitungUndMitAktuellemObjekt) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}});
  t.AktuellesObjekt = 1;
  // Outside contour mode the call changes nothing.
  OPKonturDrehen(u.p);
  EXPECT_EQ(t.Zelle(2, Korektur), "0") << "point editing";
  u.p.Shell.Konturmodus = true;
  t.AktuellesObjekt = 0;
  // Even in contour mode, with no current object the range call leaves rows 2-3 alone.
  OPKonturDrehen_Go(u.p, 2, 3);
  EXPECT_EQ(t.Zelle(2, Korektur), "0") << "no current object";
}

TEST(Anfangspunkt_einen_vor, QuadratDrehtSichUmEinenPunktOffenesBleibt) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  quadrat(t);
  t.AktuellesObjekt = 1;
  // The square now starts at (10,0). The old first point drops off, the closing row leads back to
  // (10,0), and rows 7-8 are untouched.
  Anfangspunkt_einen_vor(u.p);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "10", "10", "0", "0", "10", "50", "60", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "10", "10", "0", "0", "50", "50", "0"}));
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G01", "G01", "G01", "G00", "G01", "M30"}));
  const auto vorher = Spalte(t, XPos);
  // Object 2 is open, and 0 means no current object, so both calls change nothing.
  t.AktuellesObjekt = 2;
  Anfangspunkt_einen_vor(u.p);
  EXPECT_EQ(Spalte(t, XPos), vorher);
  t.AktuellesObjekt = 0;
  Anfangspunkt_einen_vor(u.p);
  EXPECT_EQ(Spalte(t, XPos), vorher);
}

TEST(Anfangspunkt_einen_vor, BoegenGehenMitIhremEndpunkt) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  // (0,0) -G01-> (10,0) -G03 about (10,5)-> (10,10) -G01-> (0,10) -G02 about (0,5)-> (0,0)
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10, 0}, {"G03", 10, 10, 0, 10, 5}, {"G01", 0, 10},
                            {"G02", 0, 0, 0, 0, 5}});
  t.AktuellesObjekt = 1;
  // Each row keeps its pen and I/J together with its end point. The row appended to close the loop
  // takes the G01 of the segment that led from (0,0) to (10,0).
  Anfangspunkt_einen_vor(u.p);
  // (10,0) -G03-> (10,10) -G01-> (0,10) -G02-> (0,0) -G01-> (10,0)
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G03", "G01", "G02", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "10", "10", "0", "0", "10", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "10", "10", "0", "0", "0"}));
  EXPECT_EQ(Spalte(t, I), (V{"0", "0", "10", "0", "0", "0", "0"}));
  EXPECT_EQ(Spalte(t, J), (V{"0", "0", "5", "0", "5", "0", "0"}));
}

TEST(Punkt_als_Startpunkt, AktuellerPunktWirdErsterDieZeilenBehaltenIhreSegmente) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10, 0}, {"G03", 10, 10, 0, 10, 5}, {"G01", 0, 10},
                            {"G02", 0, 0, 0, 0, 5}, {"G00", 50}});
  // Every row of object 1 is marked and labelled "7" so the test can follow where labels and marks
  // go.
  for (long r = 2; r <= 6; ++r) {
    t.Markieren(r);
    t.Zelle_Setzen(r, Objekt, "7");
  }
  t.AktuellesObjekt = 1;
  // Current row 4 is two rows past the first, so the object rotates twice.
  t.AktuelleZeile = 4;  // (10,10)
  Punkt_als_Startpunkt(u.p);
  // (10,10) -G01-> (0,10) -G02-> (0,0) -G01-> (10,0) -G03-> (10,10)
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G02", "G01", "G03", "G00", "M30"}));
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "10", "0", "0", "10", "10", "50", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "10", "10", "0", "0", "10", "0", "0"}));
  EXPECT_EQ(Spalte(t, I), (V{"0", "10", "0", "0", "0", "10", "0", "0"}));
  EXPECT_EQ(Spalte(t, J), (V{"0", "5", "0", "5", "0", "5", "0", "0"}));
  EXPECT_EQ(Spalte(t, Objekt), (V{"", "7", "7", "7", "", "", "", ""})) << "appended rows have no label";
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "*", "*", "*", "*", "*", "", ""})) << "a marked object stays marked";
  EXPECT_EQ(t.AktuelleZeile, 4);
}

TEST(Punkt_als_Startpunkt, NichtsBeiOffenemObjektErstemPunktOderFremderZeile) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  quadrat(t);
  const auto vorher = Spalte(t, XPos);
  // The cases cover an open object 2, row 2 as the first point, row 7 lying outside object 1, and
  // 0 meaning no current object.
  const std::pair<long, long> faelle[] = {{2, 8}, {1, 2}, {1, 7}, {0, 3}};  // object, current row
  for (const auto& [objekt, zeile] : faelle) {
    t.AktuellesObjekt = objekt;
    t.AktuelleZeile = zeile;
    Punkt_als_Startpunkt(u.p);
    EXPECT_EQ(Spalte(t, XPos), vorher) << objekt << " " << zeile;
  }
}

TEST(Loeschen, AktuellesObjektUndMarkierteNieStartUndEndzeile) {
  struct Fall {
    const char* name;
    long aktuell;
    std::vector<long> markiert;
    V xpos;
    V nr;
  };
  // Three two-point objects sit on rows 2-3, 4-5 and 6-7. Each case lists x and NR after removing
  // the current object together with every marked row.
  const Fall faelle[] = {
      {"ohne Marken", 2, {}, {"0", "1", "2", "5", "6", "0"}, {"0", "1", "1", "2", "2", "3"}},
      {"mit Marken", 1, {6, 7}, {"0", "3", "4", "0"}, {"0", "1", "1", "2"}},
      {"kein aktuelles Objekt", 0, {}, {"0", "1", "2", "3", "4", "5", "6", "0"}, {"0", "1", "1", "2", "2", "3", "3", "4"}},
      {"nur Marken", 0, {4, 5}, {"0", "1", "2", "5", "6", "0"}, {"0", "1", "1", "2", "2", "3"}},
  };
  for (const Fall& f : faelle) {
    test::Umgebung_fuer<Kern> u;
    Punkttabelle& t = u.p.Tabelle;
    test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G00", 3}, {"G01", 4}, {"G00", 5}, {"G01", 6}});
    for (long r : f.markiert) t.Markieren(r);
    t.AktuellesObjekt = f.aktuell;
    Markierte_und_aktuelles_entfernen(u.p);
    EXPECT_EQ(Spalte(t, XPos), f.xpos) << f.name;
    EXPECT_EQ(Spalte(t, NR), f.nr) << f.name;
    // The current number is left as it was, even when its object was removed.
    EXPECT_EQ(t.AktuellesObjekt, f.aktuell) << f.name;
  }
}

TEST(Loeschen, FragtMitTitelUndNurJaLoescht) {
  test::Umgebung_fuer<Kern> u;
  // No is queued before Yes. The empty table asks nothing, so the first question after filling
  // gets No.
  u.ob.Antworten = {Antwort::Nein, Antwort::Ja};
  EXPECT_FALSE(Loeschen_Bestaetigt(u.p)) << "no rows: no question";
  EXPECT_TRUE(u.ob.Meldungen.empty());
  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00", 1}});
  EXPECT_FALSE(Loeschen_Bestaetigt(u.p));
  EXPECT_TRUE(Loeschen_Bestaetigt(u.p));
  ASSERT_EQ(u.ob.Meldungen.size(), 2U);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Objekt wirklich Löschen");
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Löschen Objekt");
  EXPECT_EQ(u.ob.Meldungen[0].Sym, Symbol::Information);
  EXPECT_EQ(u.ob.Meldungen[0].Kn, Knoepfe::JaNein);
}

TEST(Objekt_kopieren, OhneMarkenLiegtDieMarkierteKopieVorDerEndzeileAufDemOriginal) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G03", 2, 0, 0, 7, 8}, {"G00", 3}, {"G01", 4}});
  t.AktuellesObjekt = 1;
  EXPECT_TRUE(Objekt_kopieren(u.p));
  // The copy of object 1 sits before the end row as rows 6-7. It is marked and numbered 3, and the
  // original is left unmarked.
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "1", "2", "3", "4", "1", "2", "0"}));
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G03", "G00", "G01", "G00", "G03", "M30"}));
  EXPECT_EQ(Spalte(t, I), (V{"0", "0", "7", "0", "0", "0", "7", "0"}));
  EXPECT_EQ(Spalte(t, NR), (V{"0", "1", "1", "2", "2", "3", "3", "4"}));
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "", "", "", "", "*", "*", ""}));
  EXPECT_EQ(Spalte(t, Objekt), (V{"", "", "", "", "", "1", "1", "3"})) << "labels: NR at copying";
  EXPECT_EQ(t.AktuellesObjekt, 3);
  // The display's count field shows the new object count, 3.
  EXPECT_EQ(u.anzeige.Felder[Feld::Anzahl], "3");
}

TEST(Markierte_verschieben, PunkteUndBogenmittelpunkteMarkenBleiben) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  // Object 1 is rows 2-3, with an arc on row 3 centred at (5,6); row 3 also gets K 3 and R 4.
  test::Tabelle_Fuellen(t, {{"G00", 1, 1}, {"G02", 2, 2, 0, 5, 6}, {"G00", 3, 3}, {"G01", 4, 4, 0, 9, 9}});
  t.Zelle_Setzen(3, K, "3");
  t.Zelle_Setzen(3, R, "4");
  t.AktuellesObjekt = 1;
  // The shift is added directly to the current object's cells, -5000 in x and 2.5 in y. Results
  // print with a decimal comma.
  Markierte_verschieben(u.p, -5000, 2.5);
  // Row 2 goes from 1 to -4999 and row 3 from 2 to -4998, while object 2 on rows 4-5 stays.
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "-4999", "-4998", "3", "4", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "3,5", "4,5", "3", "4", "0"}));
  EXPECT_EQ(Spalte(t, I), (V{"0", "0", "-4995", "0", "9", "0"})) << "only arc rows move their centre";
  EXPECT_EQ(Spalte(t, J), (V{"0", "0", "8,5", "0", "9", "0"}));
  // K and R are not shifted.
  EXPECT_EQ(t.Zelle(3, K), "3");
  EXPECT_EQ(t.Zelle(3, R), "4");
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "*", "*", "", "", ""}));
}

}  // namespace
}  // namespace nczam
