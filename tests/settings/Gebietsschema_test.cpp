// The settings file on a German desktop: written and read exactly as in the C locale.
#include <gtest/gtest.h>

#include <string>

#include "Testumgebung.h"
#include "Deutsches_Gebietsschema.h"
#include "settings/Dateiwerte.h"
#include "settings/Einstellungsdatei.h"

namespace nczam {
namespace {

// The defaults written by a fresh program whose folder is fixed, so that the bytes compare.
std::string vorgaben_datei() {
  test::Testumgebung u;
  u.p.Orte.Programmordner = "/opt/nc-zam";
  Einstellungen_Vorgaben(u.p.Einst, "/opt/nc-zam");
  EXPECT_TRUE(Einstellungen_Schreiben(u.p));
  return test::Datei_Bytes(u.p.Orte.Einstellungsdatei());
}

// A record with fractions in every kind of value line, written and read back.
Einstellungen geschrieben_und_gelesen() {
  test::Testumgebung u;
  Einstellungen_Vorgaben(u.p.Einst, "/opt/nc-zam");
  u.p.Einst.Spindelsteigung = {2.5, 1.25, 0.75};
  u.p.Einst.Anlaufweg = 1.5;
  u.p.Einst.HPGL_Faktor_X = 39370.1;
  u.p.Einst.Bogen_Grad = 2.5;
  EXPECT_TRUE(Einstellungen_Schreiben(u.p));
  u.p.Einst = Einstellungen{};
  Einstellungen_Lesen(u.p);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  return u.p.Einst;
}

TEST(Gebietsschema, Einstellungsdatei_wie_im_C_Gebietsschema) {
  const std::string c_datei = vorgaben_datei();
  const Einstellungen c_satz = geschrieben_und_gelesen();
  ASSERT_EQ(c_satz.Spindelsteigung[X], 2.5);

  test::Deutsches_Gebietsschema de;
  if (!de.Aktiv()) GTEST_SKIP() << test::Deutsches_Gebietsschema::kFehlt;
  EXPECT_EQ(vorgaben_datei(), c_datei);
  EXPECT_EQ(vorgaben_datei(), test::Datei_Bytes(NCZAM_FAELLE "/vorgaben/erwartet"));
  const Einstellungen de_satz = geschrieben_und_gelesen();
  EXPECT_EQ(de_satz, c_satz);
  EXPECT_EQ(de_satz.Spindelsteigung[X], 2.5);
  EXPECT_EQ(de_satz.Anlaufweg, 1.5);
}

TEST(Gebietsschema, Wertzeilen) {
  test::Deutsches_Gebietsschema de;
  if (!de.Aktiv()) GTEST_SKIP() << test::Deutsches_Gebietsschema::kFehlt;
  EXPECT_EQ(Reell_Wert(-0.25), "-0,25 ");
  EXPECT_EQ(Ganzzahl_Wert(1234567), " 1234567 ");
  double wert = 0;
  EXPECT_EQ(Reell_Lesen(" 2.5", wert), 0);
  EXPECT_EQ(wert, 2.5);
  EXPECT_EQ(Reell_Lesen("+1,25E2 ", wert), 0);
  EXPECT_EQ(wert, 125);
  EXPECT_EQ(Reell_Lesen("1e400", wert), 6);
  EXPECT_EQ(Reell_Lesen("2,5x", wert), 13);
  long long ganz = 0;
  EXPECT_EQ(Ganzzahl_Lesen(" 2.5 ", 0, 10, ganz), 0);
  EXPECT_EQ(ganz, 2);
}

}  // namespace
}  // namespace nczam
