// Duplicate point removal: inside runs of straight moves only, one-point objects merged, renumbered.
#include "edit/Doppelte_Punkte.h"

#include <gtest/gtest.h>

#include "Testtabelle.h"
#include "Testumgebung.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

struct Fall {
  const char* name;
  double toleranz;
  std::initializer_list<test::Testzeile> zeilen;
  V xpos_danach;  // XPos of every row afterwards, start and end row included
  long entfernt;
};

TEST(Doppelte_Punkte_loeschen, Faelle) {
  const Fall faelle[] = {
      {"innerhalb der Toleranz", 20, {{"G00", 0}, {"G01", 15}, {"G01", 100}, {"G01", 200}}, V{"0", "0", "100", "200", "0"}, 1},
      {"ausserhalb der Toleranz", 10, {{"G00", 0}, {"G01", 15}, {"G01", 100}, {"G01", 200}}, V{"0", "0", "15", "100", "200", "0"}, 0},
      {"Toleranz 0 wird 20", 0, {{"G00", 0}, {"G01", 15}, {"G01", 100}, {"G01", 200}}, V{"0", "0", "100", "200", "0"}, 1},
      {"letzter Punkt eines Objekts bleibt", 20, {{"G00", 0}, {"G01", 100}, {"G01", 105}, {"G00", 500}, {"G01", 600}},
       V{"0", "0", "100", "105", "500", "600", "0"}, 0},
      {"neben einem Bogen bleibt", 20, {{"G00", 0}, {"G01", 10}, {"G03", 200}, {"G01", 300}}, V{"0", "0", "10", "200", "300", "0"}, 0},
      {"mehrere hintereinander", 20, {{"G00", 0}, {"G01", 5}, {"G01", 10}, {"G01", 15}, {"G01", 100}, {"G01", 200}},
       V{"0", "0", "100", "200", "0"}, 3},
      {"Y und Z zaehlen mit", 20, {{"G00", 0, 0, 0}, {"G01", 5, 30, 0}, {"G01", 6, 0, 40}, {"G01", 100}, {"G01", 200}},
       V{"0", "0", "5", "6", "100", "200", "0"}, 0},
      {"Einpunktobjekt am Ort des naechsten", 20, {{"G00", 0}, {"G00", 10}, {"G01", 100}, {"G01", 200}},
       V{"0", "0", "100", "200", "0"}, 1},
      {"zwei Einpunktobjekte am selben Ort", 20, {{"G00", 0}, {"G00", 0}, {"G00", 0}, {"G01", 100}, {"G01", 300}},
       V{"0", "0", "100", "300", "0"}, 2},
  };
  for (const auto& f : faelle) {
    test::Testumgebung u;
    u.p.Einst.Doppelpunktabstand = f.toleranz;
    test::Tabelle_Fuellen(u.p.Tabelle, f.zeilen);
    EXPECT_EQ(Doppelte_Punkte_loeschen(u.p), f.entfernt) << f.name;
    EXPECT_EQ(Spalte(u.p.Tabelle, XPos), f.xpos_danach) << f.name;
    EXPECT_EQ(u.anzeige.Overlay, "") << f.name;
  }
}

TEST(Doppelte_Punkte_loeschen, Nummeriert_neu_und_zeigt_die_Objektzahl) {
  test::Testumgebung u;
  u.p.Einst.Doppelpunktabstand = 0;
  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00", 0}, {"G00", 0}, {"G01", 100}, {"G01", 200}});
  ASSERT_EQ(u.p.Tabelle.Objektanzahl, 2);
  Doppelte_Punkte_loeschen(u.p);
  EXPECT_EQ(u.p.Einst.Doppelpunktabstand, 20) << "the setting itself becomes 20";
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 1);
  EXPECT_EQ(Spalte(u.p.Tabelle, NR), (V{"0", "1", "1", "1", "2"}));
  EXPECT_EQ(u.anzeige.Felder[Feld::Anzahl], "1");
  EXPECT_EQ(u.anzeige.Felder[Feld::PunktNr], "4") << "N - 2 of the table before";
}

TEST(Doppelte_Punkte_loeschen, Weniger_als_drei_Zeilen_bleiben_unberuehrt) {
  test::Testumgebung u;
  u.p.Tabelle.Zelle_Setzen(u.p.Tabelle.Zeile_Anhaengen(), Pen, "%100");
  u.p.Tabelle.Zelle_Setzen(u.p.Tabelle.Zeile_Anhaengen(), Pen, "M30");
  const auto stand = u.p.Tabelle.Aenderungsstand();
  EXPECT_EQ(Doppelte_Punkte_loeschen(u.p), 0);
  EXPECT_EQ(u.p.Tabelle.Aenderungsstand(), stand);
  EXPECT_EQ(u.anzeige.Overlay, "");
}

}  // namespace
}  // namespace nczam
