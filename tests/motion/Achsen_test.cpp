// Step counting and the read-outs.
#include <gtest/gtest.h>

#include "Bewegungsumgebung.h"
#include "motion/Achsen.h"

namespace nczam {
namespace {

using test::Bewegungsumgebung;

// A Kern with a shell display, so the X/Y/Z fields can be read back, and a motion display that
// records each set of position texts.
struct Anzeige_Umgebung {
  test::Test_Oberflaeche ob;
  test::Test_Shellanzeige schale;
  Kern k{ob, schale};
  Bewegung b;
  test::Test_Bewegungsanzeige anzeige;
  Anzeige_Umgebung() { b.Anzeige = &anzeige; }
};

TEST(Schritt_Zaehlen, Beide_Positionen_folgen_der_Richtung) {
  Bewegungsumgebung u;
  // X steps +1, and two Y steps at -1 give -2. IstPosition and RefPosition must count alike.
  u.Richtung(1, -1, 1);
  Schritt_Zaehlen(u.k, X);
  Schritt_Zaehlen(u.k, Y);
  Schritt_Zaehlen(u.k, Y);
  EXPECT_EQ(u.k.Pos.IstPosition, (std::array<double, 3>{1, -2, 0}));
  EXPECT_EQ(u.k.Pos.RefPosition, (std::array<long, 3>{1, -2, 0}));
}

TEST(Positionen_Anzeigen, Alle_Anzeigen_im_Positionsformat) {
  Anzeige_Umgebung u;
  u.k.Einst.Spindelsteigung[Y] = 1;
  u.k.Einst.Schritte_pro_Umdrehung[Y] = 3;
  u.k.Pos.IstPosition = {123450, -1, -5};
  u.k.Pos.RefPosition = {100, 0, 7};
  u.k.Pos.Nullpunkt_mm = {1234.5, -0.0125, 0};
  // With default settings one step is 0,01 mm: 123450 → 1.234,500 and -5 → -0,050. Y uses pitch 1
  // over 3 steps, so -1 step is -1/3 mm.
  Positionen_Anzeigen(u.k, u.b);
  EXPECT_EQ(u.schale.Felder[Feld::X_Pos], "1.234,500");
  EXPECT_EQ(u.schale.Felder[Feld::Y_Pos], "-0,333");  // -0.33334 mm
  EXPECT_EQ(u.schale.Felder[Feld::Z_Pos], "-0,050");
  ASSERT_EQ(u.anzeige.Positionen.size(), 1u);
  const auto& t = u.anzeige.Positionen[0];
  EXPECT_EQ(t.Ist[X], "1.234,500");
  EXPECT_EQ(t.Ref, (std::array<std::string, 3>{"1,000", "0,000", "0,070"}));
  // -0,0125 mm is shown rounded to three places as -0,013.
  EXPECT_EQ(t.Nullpunkt, (std::array<std::string, 3>{"1.234,500", "-0,013", "0,000"}));
}

TEST(Positionen_Anzeigen, Im_Trockenlauf_bleiben_die_alten_Texte) {
  Anzeige_Umgebung u;
  u.k.Pos.IstPosition = {100, 0, 0};
  Positionen_Anzeigen(u.k, u.b);
  // With Ausgabe_Aktiv false the second call leaves the old field text ("1,000" from 100 steps)
  // and records no new texts.
  u.k.Pos.Ausgabe_Aktiv = false;
  u.k.Pos.IstPosition = {500, 0, 0};
  Positionen_Anzeigen(u.k, u.b);
  EXPECT_EQ(u.schale.Felder[Feld::X_Pos], "1,000");
  EXPECT_EQ(u.anzeige.Positionen.size(), 1u);
}

}  // namespace
}  // namespace nczam
