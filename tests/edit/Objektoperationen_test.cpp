// Moving objects to the back and reversing their milling direction.
#include "edit/Objektoperationen.h"

#include <gtest/gtest.h>

#include "Testtabelle.h"
#include "Testumgebung.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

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
  Objekt_umkehren(u.p, 2, 5);
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G03", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "10", "10", "0", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "0", "10", "10", "0"}));
  EXPECT_EQ(Spalte(t, J), (V{"0", "0", "0", "5", "0", "0"}));
}

TEST(Fraesrichtung_umkehren, MarkierteUndAktuellesObjektMarkenBleiben) {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  test::Tabelle_Fuellen(t, {{"G00", 1}, {"G01", 2}, {"G01", 3}, {"G00", 4}, {"G01", 5}, {"G00", 6}, {"G01", 7}});
  t.Markieren(7);
  t.Markieren(8);
  t.AktuellesObjekt = 1;
  Fraesrichtung_umkehren(u.p);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "3", "2", "1", "4", "5", "7", "6", "0"}));
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "*", "*", "*", "", "", "*", "*", ""}));
  EXPECT_EQ(t.AktuellesObjekt, 1);
}

}  // namespace
}  // namespace nczam
