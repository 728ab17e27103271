// The zero shift: smallest X and Y to 0, arc centres along, truncation, the workpiece preset.
#include "prep/Zeichnungsnullpunkt.h"

#include <gtest/gtest.h>

#include "Testtabelle.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

TEST(Nullpunkt_und_Material_vorbelegen, Schiebt_auf_0_und_belegt_das_Werkstueck_vor) {
  Punkttabelle t;
  test::Tabelle_Fuellen(t, {{"G00", -20000, 3000, 1500},
                            {"G01", 80000, 7000, 1500},
                            {"G03", 0, 13000, 1500, 30000, 10000},
                            {"G00", 10000, 5000, 2500}});
  t.Zelle_Setzen(1, XPos, "-17000");  // the material zero stays
  Ausdehnungen a;
  Nullpunkt_und_Material_vorbelegen(t, a);

  EXPECT_EQ(Spalte(t, XPos), (V{"-17000", "0", "100000", "20000", "30000", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "4000", "10000", "2000", "0"}));
  EXPECT_EQ(Spalte(t, I), (V{"0", "0", "0", "50000", "0", "0"})) << "arc centres move with the points";
  EXPECT_EQ(Spalte(t, J), (V{"0", "0", "0", "7000", "0", "0"}));
  EXPECT_EQ(t.Zelle(1, Z_Max_Zu), "105000");  // length: largest X + 5 mm
  EXPECT_EQ(t.Zelle(1, Zmin), "15000");       // width: largest Y + 5 mm
  EXPECT_EQ(t.Zelle(1, XYmin), "2500");       // thickness: deepest object
  EXPECT_EQ(a.X.Kleinste, 0);
  EXPECT_EQ(a.X.Groesste, 100000);
}

TEST(Nullpunkt_und_Material_vorbelegen, Bruchteile_werden_zur_Null_hin_abgeschnitten) {
  Punkttabelle t;
  test::Tabelle_Fuellen(t, {{"G00", 0.25, -0.5}, {"G01", 10.7, 3.9}, {"G01", -4.75, 0}});
  Ausdehnungen a;
  Nullpunkt_und_Material_vorbelegen(t, a);
  // X - (-4.75) and Y - (-0.5), then truncated toward zero.
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "5", "15", "0", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "4", "0", "0"}));
}

TEST(Nullpunkt_und_Material_vorbelegen, Ohne_Punktzeilen_bleibt_alles_wie_es_ist) {
  Punkttabelle t;
  test::Tabelle_Fuellen(t, {});
  t.Zelle_Setzen(1, Zmin, "30000");
  const auto stand = t.Aenderungsstand();
  Ausdehnungen a;
  Nullpunkt_und_Material_vorbelegen(t, a);
  EXPECT_EQ(t.Aenderungsstand(), stand);
  EXPECT_EQ(t.Zelle(1, Zmin), "30000");

  Ausdehnung_X(t, a);  // the start values of an empty extent
  EXPECT_EQ(a.X.Kleinste, 999999999);
  EXPECT_EQ(a.X.Groesste, -999999999);
}

}  // namespace
}  // namespace nczam
