// The milling window's field rules and the material-zero text.
#include <gtest/gtest.h>

#include "Deutsches_Gebietsschema.h"
#include "Fraesumgebung.h"
#include "milling/Fraesfelder.h"

namespace nczam {
namespace {

TEST(Fraesfelder, Verlassen_und_Speichern) {
  test::Fraesumgebung u;
  Kern& k = u.k();
  Fraeszustand& f = u.f;
  EXPECT_EQ(Objektfeld_Verlassen(f, false, ""), "0");
  EXPECT_EQ(Objektfeld_Verlassen(f, true, "7"), "7");
  EXPECT_EQ(f.Fraesen_bis, 7);

  struct Fall {
    std::string ein, aus;
    double gespeichert;
  };
  // An empty field falls back to 5, a decimal comma is cut toward zero ("12,7" gives 12, "-3,5"
  // gives -3), and unreadable text gives 0.
  for (const Fall& c : std::vector<Fall>{{"", "5", 5}, {"12,7", "12", 12}, {"-3,5", "-3", -3}, {"x", "0", 0}}) {
    EXPECT_EQ(Wechselhoehe_Verlassen(k, c.ein), c.aus) << c.ein;
    EXPECT_EQ(k.Einst.Werkzeugwechselhoehe, c.gespeichert);
  }
  EXPECT_EQ(Referenzfeld_Verlassen(k, ""), "50");
  EXPECT_EQ(Referenzfeld_Verlassen(k, "20,9"), "20");
  EXPECT_EQ(k.Einst.Referenz_nach_Objekten, 20);
  // Unlike the height, the angle keeps its fraction; an empty field gives 15 and 46 is held to 45.
  for (const Fall& c : std::vector<Fall>{{"", "15", 15}, {"22,5", "22,5", 22.5}, {"46", "45", 45}, {"3", "3", 3}}) {
    EXPECT_EQ(Winkel_Verlassen(f, c.ein), c.aus) << c.ein;
    EXPECT_EQ(f.Winkel, c.gespeichert);
  }
  // Pause 0 drops its fraction (250); pause 1 left empty becomes 500.
  Pause_Geaendert(k, 0, "250,9");
  Pause_Geaendert(k, 1, "");
  EXPECT_EQ(k.Einst.Z_Pause, (std::array<long, 2>{250, 500}));
  // 0,5 mm is stored as 500 µm and shown back with a comma.
  Anlaufweg_Verlassen(k, "0,5");
  EXPECT_EQ(k.Einst.Anlaufweg, 500);
  EXPECT_EQ(Anlaufweg_Text(k), "0,5");
}

TEST(Fraesfelder, G54_Text_aus_der_Startzeile) {
  // The German locale gives the decimal comma in the G54 text.
  test::Deutsches_Gebietsschema gebietsschema;
  test::Fraesumgebung u;
  test::Auftrag_Fuellen(u.k().Tabelle, {});
  Punkttabelle& t = u.k().Tabelle;
  t.Zelle_Setzen_Zahl(1, XPos, 12500);
  t.Zelle_Setzen_Zahl(1, YPos, -3000);
  t.Zelle_Setzen_Zahl(1, ZPos, 250);
  // The start row's µm values appear in mm: 12500 shows as 12,5 and 250 as 0,25.
  EXPECT_EQ(G54_Text(u.k()), "Fräse auf G54 (  R1=12,5 R2=-3 R3=0,25 )verfahren");
}

}  // namespace
}  // namespace nczam
