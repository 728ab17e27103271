// Inserting, removing and splitting points, joining end points, and the point dialog's rules.
#include "edit/Punktoperationen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "edit/Objektoperationen.h"
#include "edit/Punktdialog.h"
#include "view/Aufzeichnende_Flaeche.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

struct Punkte : ::testing::Test {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  Ansichtszustand a;
  test::Aufzeichnende_Flaeche flaeche;
  Verbindezustand v;
  Punkte() { a.Flaeche = &flaeche; }
  // Objects of two points each, object n from (10n, 0) to (10n + 1, 0) µm.
  void Fuenf_Strecken() {
    test::Tabelle_Fuellen(t, {{"G00", 10, 0}, {"G01", 11, 0}, {"G00", 20, 0}, {"G01", 21, 0}, {"G00", 30, 0},
                              {"G01", 31, 0}, {"G00", 40, 0}, {"G01", 41, 0}, {"G00", 50, 0}, {"G01", 51, 0}});
  }
};

TEST_F(Punkte, EinfuegenSetztDieMitteDesAnkommendenSegmentsDavor) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10001, 0}, {"G01", 10001, 500}});
  t.AktuelleZeile = 3;
  a.Zeigermodus = Zeiger_Zoomrechteck;
  Punkt_einfuegen(u.p, a);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "5000", "10001", "10001", "0"}));
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G01", "G01", "M30"}));
  EXPECT_EQ(t.AktuelleZeile, 3);
  EXPECT_EQ(a.Zeigermodus, Zeiger_Waehlen);
  EXPECT_FALSE(a.Neuzeichnen_aus);
  // On an object's first row nothing happens.
  t.AktuelleZeile = 2;
  Punkt_einfuegen(u.p, a);
  EXPECT_EQ(t.Zeilenanzahl(), 6);
}

TEST_F(Punkte, EinfuegenInEinenBogenTeiltIhnAufDemKreis) {
  struct Fall {
    const char* pen;
    V x, y;
  };
  // A quarter circle about (0, 0) from (10000, 0) to (0, 10000): counter-clockwise the short
  // way, clockwise the long way round.
  for (const Fall& f : {Fall{"G03", {"10000", "7071", "0"}, {"0", "7071", "10000"}},
                        Fall{"G02", {"10000", "-7072", "0"}, {"0", "-7072", "10000"}}}) {
    SCOPED_TRACE(f.pen);
    test::Tabelle_Fuellen(t, {{"G00", 10000, 0}, {f.pen, 0, 10000, 0, 0, 0}});
    t.Zelle_Setzen(3, R, "10000");
    t.AktuelleZeile = 3;
    Punkt_einfuegen(u.p, a);
    EXPECT_EQ((V{t.Zelle(2, XPos), t.Zelle(3, XPos), t.Zelle(4, XPos)}), f.x);
    EXPECT_EQ((V{t.Zelle(2, YPos), t.Zelle(3, YPos), t.Zelle(4, YPos)}), f.y);
    EXPECT_EQ((V{t.Zelle(3, Pen), t.Zelle(3, R), t.Zelle(4, Pen), t.Zelle(4, R)}), (V{f.pen, "10000", f.pen, "10000"}));
  }
}

TEST_F(Punkte, EntfernenNurWennDasObjektZweiPunkteBehaelt) {
  struct Fall {
    const char* name;
    long zeile;
    bool entfernt;
  };
  // Object 1: rows 2-4 (three points); object 2: rows 5-6 (two points).
  for (const Fall& f : {Fall{"Mitte von drei", 3, true}, Fall{"Ende von drei", 4, true},
                        Fall{"einer von zwei", 6, false}, Fall{"Zeile 2", 2, false}}) {
    SCOPED_TRACE(f.name);
    test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G01", 3}, {"G00", 4}, {"G01", 5}});
    u.ob.Meldungen.clear();
    t.AktuelleZeile = f.zeile;
    Punkt_entfernen(u.p, a);
    EXPECT_EQ(t.Zeilenanzahl(), f.entfernt ? 6 : 7);
    ASSERT_EQ(u.ob.Meldungen.size(), f.entfernt ? 0U : 1U);
    if (!f.entfernt) {
      EXPECT_EQ(u.ob.Meldungen[0].Titel, "Löschen");
      EXPECT_EQ(u.ob.Meldungen[0].Text,
                "Das Objekt besteht nur noch aus zwei Punkten\roder ist der Punkt 1\rEr kann nicht gelöscht werden!\r\r"
                "Tipp : Zum Lösen der Restpunkte verbinden Sie\rdas Objekt mit einem anderen Objekt ");
    }
  }
}

TEST_F(Punkte, EntfernenDesErstenPunktsMachtDenZweitenZumG00) {
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G00", 3}, {"G01", 4}, {"G01", 5}, {"G01", 6}});
  t.AktuelleZeile = 4;
  Punkt_entfernen(u.p, a);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "1", "2", "4", "5", "6", "0"}));
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G00", "G01", "G01", "M30"}));
  // The current row stays within 1 .. N − 2 of the table before the removal.
  t.AktuelleZeile = 6;
  Punkt_entfernen(u.p, a);
  EXPECT_EQ(t.AktuelleZeile, 5);
}

TEST_F(Punkte, TrennenTeiltAmPunktUndBeideTeileTeilenIhn) {
  // An arc ends at the split point: the first part keeps it.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G03", 10, 10, 0, 10, 0}, {"G01", 20, 10}, {"G00", 50}, {"G01", 60}});
  t.AktuelleZeile = 3;
  Punkt_trennen(u.p, a);
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G03", "G00", "G01", "G00", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "10", "10", "20", "50", "60", "0"}));
  // The copy takes the arc's cells; the second part's first row keeps its own.
  EXPECT_EQ(Spalte(t, I), (V{"0", "0", "10", "10", "0", "0", "0", "0"}));
  EXPECT_EQ(Spalte(t, NR), (V{"0", "1", "1", "2", "2", "3", "3", "4"}));
  EXPECT_EQ(t.Objektanzahl, 3);
  // First and last rows of an object are not split (no object of one point arises).
  for (long z : {2L, 3L, 5L, 6L}) {
    t.AktuelleZeile = z;
    Punkt_trennen(u.p, a);
    EXPECT_EQ(t.Zeilenanzahl(), 8) << z;
  }
}

TEST_F(Punkte, VerbindenStartNurAnEinemEndpunkt) {
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G01", 3}});
  t.AktuelleZeile = 3;
  Punkte_verbinden_Start(u.p, a, v);
  ASSERT_EQ(u.ob.Meldungen.size(), 1U);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Es wurde kein Anfang- oder\rEndpunkt markiert");
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_FALSE(a.Verbinden_Modus);
  t.AktuelleZeile = 4;
  Punkte_verbinden_Start(u.p, a, v);
  EXPECT_TRUE(a.Verbinden_Modus);
  EXPECT_EQ(flaeche.Zeiger, Flaechenzeiger::Verbinden);
  EXPECT_EQ(flaeche.Tooltip, "mit linke Maustaste Anfangs- oder Endpunkt markieren zu verbinden");
  EXPECT_EQ(v.Verbinden_Zeile1, 4);
  // The second point lies inside its object: the mode ends with the message.
  Punkte_verbinden_Ziel(u.p, a, v, 3);
  ASSERT_EQ(u.ob.Meldungen.size(), 2U);
  EXPECT_EQ(u.ob.Meldungen[1].Text, "Es wurde kein Anfang- oder\rEndpunkt markiert im 2 Objeckt");
  EXPECT_FALSE(a.Verbinden_Modus);
  EXPECT_EQ(flaeche.Zeiger, Flaechenzeiger::Kreuz);
}

TEST_F(Punkte, EndeVonDreiMitAnfangVonFuenfWirdLetztesObjekt) {
  Fuenf_Strecken();
  t.AktuelleZeile = 7;  // end of object 3
  Punkte_verbinden_Start(u.p, a, v);
  Punkte_verbinden_Ziel(u.p, a, v, 10);  // start of object 5
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "10", "11", "20", "21", "40", "41", "30", "31", "50", "51", "0"}));
  EXPECT_EQ(Spalte(t, Pen),
            (V{"%100", "G00", "G01", "G00", "G01", "G00", "G01", "G00", "G01", "G01", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, NR), (V{"0", "1", "1", "2", "2", "3", "3", "4", "4", "4", "4", "5"}));
  EXPECT_EQ(t.AktuellesObjekt, 4);
  EXPECT_FALSE(a.Verbinden_Modus);
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) EXPECT_FALSE(t.Markiert(r));
}

TEST_F(Punkte, VerbindenDrehtDieObjekteSoDassDieGewaehltenPunkteAneinanderstossen) {
  struct Fall {
    const char* name;
    long zeile1, zeile2;
    V x;
  };
  const Fall faelle[] = {
      // Start of 3 with start of 4 (neighbours): 3 reversed, joined in place.
      {"Anfang 3, Anfang 4", 6, 8, {"0", "10", "11", "20", "21", "31", "30", "40", "41", "50", "51", "0"}},
      // End of 4 with end of 2: 4 to the back, then 2 reversed behind it.
      {"Ende 4, Ende 2", 9, 5, {"0", "10", "11", "30", "31", "50", "51", "40", "41", "21", "20", "0"}},
      // Start of 5 with end of 1: 5 reversed, then 1 reversed behind it.
      {"Anfang 5, Ende 1", 10, 3, {"0", "20", "21", "30", "31", "40", "41", "51", "50", "11", "10", "0"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Fuenf_Strecken();
    t.AktuelleZeile = f.zeile1;
    Punkte_verbinden_Start(u.p, a, v);
    Punkte_verbinden_Ziel(u.p, a, v, f.zeile2);
    EXPECT_EQ(Spalte(t, XPos), f.x);
    EXPECT_EQ(t.Objektanzahl, 4);
  }
}

// Marks of the table as a string, rows 2 to N - 1: "*" marked, "." not.
std::string Marken(const Punkttabelle& t) {
  std::string m;
  for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r) m += t.Markiert(r) ? '*' : '.';
  return m;
}

TEST_F(Punkte, VerbindenHaengtObjektZweiAnObjektEinsWasSonstAuchMarkiertIst) {
  // Object 2 is marked: it stays where it is, unturned and marked; 1 and 4 alone are joined.
  Fuenf_Strecken();
  t.Markieren(4);
  t.Markieren(5);
  t.AktuelleZeile = 3;  // end of object 1
  Punkte_verbinden_Start(u.p, a, v);
  Punkte_verbinden_Ziel(u.p, a, v, 8);  // start of object 4
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "20", "21", "30", "31", "50", "51", "10", "11", "40", "41", "0"}));
  EXPECT_EQ(Spalte(t, Pen),
            (V{"%100", "G00", "G01", "G00", "G01", "G00", "G01", "G00", "G01", "G01", "G01", "M30"}));
  EXPECT_EQ(t.AktuellesObjekt, 4);
  EXPECT_EQ(Marken(t), "**........");
  // Neighbours, the marked object 3 is to be turned with neither: the start of 4 joins the
  // start of 5 (4 turned), 3 stays as it was.
  Fuenf_Strecken();
  t.Markieren(6);
  t.Markieren(7);
  t.AktuelleZeile = 8;
  Punkte_verbinden_Start(u.p, a, v);
  Punkte_verbinden_Ziel(u.p, a, v, 10);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "10", "11", "20", "21", "30", "31", "41", "40", "50", "51", "0"}));
  EXPECT_EQ(Marken(t), "....**....");
}

TEST_F(Punkte, VerbindenTrennenEinfuegenSchliessenLassenMarkierteObjekteGanz) {
  struct Fall {
    const char* name;
    long markiert_von, markiert_bis;  // the marked object's rows before the step
    std::function<void()> schritt;
    std::string marken;
  };
  const Fall faelle[] = {
      // Object 1 marked, 4 not: the joined object (last) is marked as a whole.
      {"verbinden, Objekt 1 markiert", 2, 3,
       [&] {
         t.AktuelleZeile = 3;
         Punkte_verbinden_Start(u.p, a, v);
         Punkte_verbinden_Ziel(u.p, a, v, 8);
       },
       "......****"},
      // Object 5 marked and joined to its neighbour 4 in place.
      {"Nachbarn, Objekt 2 markiert", 10, 11,
       [&] {
         t.AktuelleZeile = 9;
         Punkte_verbinden_Start(u.p, a, v);
         Punkte_verbinden_Ziel(u.p, a, v, 10);
       },
       "......****"},
      {"einfuegen", 4, 5,
       [&] {
         t.AktuelleZeile = 5;
         Punkt_einfuegen(u.p, a);
       },
       "..***......"},
      // Splitting a marked object of three points: both parts marked.
      {"trennen", 4, 7,
       [&] {
         t.AktuelleZeile = 5;
         t.Zelle_Setzen(6, Pen, "G01");
         t.Objekte_Nummerieren();
         Punkt_trennen(u.p, a);
       },
       "..*****...."},
      {"schliessen", 4, 5,
       [&] {
         t.AktuelleZeile = 4;
         Punkte_verbinden_Start(u.p, a, v);
         Punkte_verbinden_Ziel(u.p, a, v, 5);
       },
       "..***......"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Fuenf_Strecken();
    for (long r = f.markiert_von; r <= f.markiert_bis; ++r) t.Markieren(r);
    f.schritt();
    EXPECT_EQ(Marken(t), f.marken);
    // Moving the marked objects moves whole objects: every object moved or not at all.
    Markierte_verschieben(u.p, 1000, 0);
    for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r)
      EXPECT_EQ(t.Markiert(r), t.Markiert(t.Objekt_Zeilenbereich(static_cast<long>(t.Zahlwert(r, NR))).Erste)) << r;
  }
}

TEST_F(Punkte, BeideEndenEinesObjektsSchliessenEsMitEinerZeile) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10, 0}, {"G03", 10, 10, 0, 10, 5}, {"G00", 50}, {"G01", 60}});
  // The first point chosen again ends the join: nothing is closed.
  t.AktuelleZeile = 4;
  Punkte_verbinden_Start(u.p, a, v);
  Punkte_verbinden_Ziel(u.p, a, v, 4);
  EXPECT_FALSE(a.Verbinden_Modus);
  EXPECT_EQ(t.Zeilenanzahl(), 7);
  EXPECT_EQ(flaeche.Modus, "");
  Punkte_verbinden_Start(u.p, a, v);
  Punkte_verbinden_Ziel(u.p, a, v, 2);
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G03", "G01", "G00", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "10", "10", "0", "50", "60", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "0", "10", "0", "0", "0", "0"}));
  EXPECT_EQ(Spalte(t, I), (V{"0", "0", "0", "10", "0", "0", "0", "0"}));
  EXPECT_EQ(Spalte(t, NR), (V{"0", "1", "1", "1", "1", "2", "2", "3"}));
}

TEST_F(Punkte, PunktdialogRelativUndAbsolut) {
  test::Tabelle_Fuellen(t, {{"G00", 1000, 2000, 3000}, {"G01", 4000, 5000, 3000}});
  t.Zelle_Setzen(1, XPos, "100000");
  t.Zelle_Setzen(1, YPos, "50000");
  t.AktuelleZeile = 3;
  Punktfelder f = Punktfelder_Fuellen(u.p, true);
  EXPECT_EQ(u.p.Einst.Punktmodus_Relativ, 1);
  EXPECT_EQ((V{f.X, f.Y, f.Z}), (V{"0", "0", "0"}));
  EXPECT_EQ((V{f.Label_X, f.Label_Y, f.Label_Z}), (V{"X: 104", "Y: 55", "Z: 3"}));
  EXPECT_FALSE(Punkt_Uebernehmen(u.p, true, "1,5", "", "-0,25"));
  EXPECT_EQ(t.Zelle(3, XPos), "5500");
  EXPECT_EQ(t.Zelle(3, YPos), "5000");
  EXPECT_EQ(t.Zelle(3, ZPos), "2750");
  f = Punktfelder_Fuellen(u.p, false);
  EXPECT_EQ(u.p.Einst.Punktmodus_Relativ, 0);
  EXPECT_EQ((V{f.X, f.Y, f.Z}), (V{"105,5", "55", "2,75"}));
  // Absolute: from the material zero in X and Y, the depth as it stands; an empty field keeps.
  EXPECT_FALSE(Punkt_Uebernehmen(u.p, false, "112,5", "", "4"));
  EXPECT_EQ(t.Zelle(3, XPos), "12500");
  EXPECT_EQ(t.Zelle(3, YPos), "5000");
  EXPECT_EQ(t.Zelle(3, ZPos), "4000");
  // Only the current row changed.
  EXPECT_EQ(t.Zelle(2, XPos), "1000");
  const auto fehler = Punkt_Uebernehmen(u.p, true, "1,2,3", "0", "0");
  ASSERT_TRUE(fehler);
  EXPECT_EQ(*fehler, "Der Wert für X ist keine Zahl: \"1,2,3\"");
  EXPECT_EQ(t.Zelle(3, XPos), "12500");
}

}  // namespace
}  // namespace nczam
