// The parameter block without a link: byte encodings, value encoding by type and range, reply decoding into the fields, the take-over into the machine settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Test_Oberflaeche.h"
#include "ncpilot/NCP_Parameter.h"

namespace nczam {
namespace {

// Copies the half-open byte range [von, bis) of a frame into ints, so gtest compares it against
// int literals and prints failing bytes as numbers rather than characters.
std::vector<int> bytes(const NCP_Rahmen& r, std::size_t von, std::size_t bis) {
  return {r.begin() + static_cast<long>(von), r.begin() + static_cast<long>(bis)};
}

// A name missing from the table records a non-fatal failure naming it and falls back to row 0, so
// one typo fails the test without stopping the remaining checks.
std::size_t zeile(std::string_view name) {
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z)
    if (Parametertabelle[z].Name == name) return z;
  ADD_FAILURE() << name;
  return 0;
}

// Builds a reply laid out as the simulated controller answers in parameter mode: byte 0 is 1, byte
// 1 stays 0, group and index go in bytes 2 and 3, and the value bytes start at byte 4.
NCP_Antwort antwort(int gruppe, int index, std::vector<std::uint8_t> wert) {
  NCP_Antwort a{};
  a[0] = 1;
  a[2] = static_cast<std::uint8_t>(gruppe);
  a[3] = static_cast<std::uint8_t>(index);
  for (std::size_t i = 0; i < wert.size(); ++i) a[4 + i] = wert[i];
  return a;
}

TEST(NCP_Parameter, Tabelle_hat_jede_Adresse_einmal) {
  // The 36 rows match the addresses the simulated controller stores: 4, 8, 4, 1, 14 and 5 entries
  // in groups 0 to 5. Mapping each row's address back must give that same row, so no address
  // appears twice.
  EXPECT_EQ(Parametertabelle.size(), 36u);
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z)
    EXPECT_EQ(Parameter_Zeile(Parametertabelle[z].Gruppe, Parametertabelle[z].Index), z) << Parametertabelle[z].Name;
  // Addresses outside the table give no row.
  EXPECT_FALSE(Parameter_Zeile(1, 8));
  EXPECT_FALSE(Parameter_Zeile(3, 0));
}

TEST(NCP_Parameter, Vier_Bytes_unabhaengig_von_der_Maschine) {
  // Encodings are little-endian whatever the host: 300 = 0x012C gives 44, 1, 0, 0, and the most
  // negative long sets only the top byte. MKS writes the IEEE single bit pattern low byte first,
  // so 200.0 = 0x43480000 becomes 0, 0, 0x48, 0x43.
  EXPECT_EQ(MKL(-1), (Vier_Bytes{255, 255, 255, 255}));
  EXPECT_EQ(MKL(300), (Vier_Bytes{44, 1, 0, 0}));
  EXPECT_EQ(MKL(-2147483648L), (Vier_Bytes{0, 0, 0, 0x80}));
  EXPECT_EQ(MKS(200.0F), (Vier_Bytes{0, 0, 0x48, 0x43}));
  EXPECT_EQ(MKS(-1.5F), (Vier_Bytes{0, 0, 0xC0, 0xBF}));
  // The decoders are exact inverses, so even 0.1F survives the round trip bit for bit and can be
  // compared with ==.
  for (long v : {0L, 1L, -1L, 300L, -5L, 2147483647L, -2147483648L}) EXPECT_EQ(CVL(MKL(v)), v);
  for (float v : {0.0F, 0.1F, 200.0F, -3.25F, 990.0F}) EXPECT_EQ(CVS(MKS(v)), v);
}

TEST(NCP_Parameter, Rahmen_fuer_Lesen_Schreiben_und_Moduswechsel) {
  // Read requests start 1, 33, group, index and write requests start 1, 17, group, index; a mode
  // change is 0, 1, mode. Every other byte of the 64 stays 0.
  const NCP_Rahmen lesen = Leseanfrage(4, 12);
  EXPECT_EQ(bytes(lesen, 0, 4), (std::vector<int>{1, 33, 4, 12}));
  EXPECT_EQ(bytes(Schreibanfrage(2, 3), 0, 4), (std::vector<int>{1, 17, 2, 3}));
  EXPECT_EQ(bytes(Moduswechsel(2), 0, 3), (std::vector<int>{0, 1, 2}));
  for (const NCP_Rahmen& r : {lesen, Schreibanfrage(2, 3), Moduswechsel(1)})
    EXPECT_EQ(bytes(r, 4, 64), std::vector<int>(60, 0));
}

// One encoding case: the parameter name, the text as typed in the form, the expected result of
// Wert_Kodieren and the value bytes expected from byte 4 on.
struct Kodierfall {
  const char* Name;
  const char* Text;
  bool Kodiert;
  std::vector<int> Bytes;  // bytes 4 .. 4 + size
};

TEST(NCP_Parameter, Wert_nach_Art_und_Bereich) {
  // Float parameters read a decimal comma and take a dot as a thousands separator, then check the
  // range: resolution runs from 0,1 to 990 and start speed from 0,01; maximum speed rejects both 0
  // and 150. Integer parameters stop reading at a comma, and an empty text encodes 0 and passes.
  // Four-value parameters need exactly four numbers of four bytes each and accept -32768 and 32767
  // but not 40000. Direction reversal takes only 0 or 1.
  const std::vector<Kodierfall> faelle{
      {"Aufloesung x", "200", true, {0x00, 0x00, 0x48, 0x43}},
      {"Aufloesung x", "0,1", true, {0xCD, 0xCC, 0xCC, 0x3D}},
      {"Aufloesung x", "1.000,5", false, {0x00, 0x00, 0x00, 0x00}},  // 1000,5: out of range
      {"Startgeschwindigkeit", "0,01", true, {0x0A, 0xD7, 0x23, 0x3C}},
      {"Startgeschwindigkeit", "0,009", false, {0, 0, 0, 0}},
      {"Eilgang", "abc", false, {0, 0, 0, 0}},
      {"Umkehrspiel y", "12", true, {0x0C, 0x00, 0x00, 0x00}},
      {"Umkehrspiel y", "12.5", true, {0x0C, 0x00, 0x00, 0x00}},  // halves to even
      {"Umkehrspiel y", "13,9", true, {0x0D, 0x00, 0x00, 0x00}},  // "," ends the number
      {"Maximalgeschwindigkeit", "150", false, {0, 0, 0, 0}},
      {"Maximalgeschwindigkeit", "0", false, {0, 0, 0, 0}},
      {"Spindelhochlauf", "", true, {0, 0, 0, 0}},
      {"Nullpunkt", "10,-5,0,0", true, {0x0A, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Verfahrbereich von", "-32768,0,0,32767", true, {0, 0x80, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0, 0}},
      {"Parkposition", "1,2,3", false, {0, 0, 0, 0}},
      {"Parkposition", "1,2,3,40000", false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Richtungsumkehr", "0,1,1,0", true, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"Richtungsumkehr", "0,2,1,0", false, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Every case starts from a fresh write request and empty fields, so zero bytes after a rejection
  // show that nothing was written. Bytes 20 to 63 must stay 0 even for four-value parameters,
  // whose 16 value bytes end at byte 19.
  for (const auto& f : faelle) {
    NCP_Rahmen r = Schreibanfrage(0, 0);
    EXPECT_EQ(Wert_Kodieren(Parameterfelder{}, zeile(f.Name), f.Text, r), f.Kodiert) << f.Name << " " << f.Text;
    EXPECT_EQ(bytes(r, 4, 4 + f.Bytes.size()), f.Bytes) << f.Name << " " << f.Text;
    EXPECT_EQ(bytes(r, 20, 64), std::vector<int>(44, 0)) << f.Name;
  }
}

TEST(NCP_Parameter, Reihenfolge_nach_Position_mit_Richtung) {
  // Reihenfolge holds each axis's position in the order x, y, z, c, and Negativ holds its sign;
  // the text argument plays no part for this row.
  Parameterfelder f;
  f.Reihenfolge = {"2", "1", "3", "4"};
  f.Negativ = {false, false, true, false};
  NCP_Rahmen r{};
  ASSERT_TRUE(Wert_Kodieren(f, zeile("Richtung und Reihenfolge"), "", r));
  // Bytes 4 to 7 are the sign flags and bytes 8 to 11 the axis numbers, both in position order:
  // position 1 holds y (1), 2 holds x (0), 3 holds z (2) with flag 1, and 4 holds c (3).
  EXPECT_EQ(bytes(r, 4, 12), (std::vector<int>{0, 0, 1, 0, 1, 0, 2, 3}));
  EXPECT_EQ(Reihenfolge_Zusammenfassen(f), "+y,+x,-z,+c");

  // Two axes on one position both go there, an axis without a valid position is left out.
  f.Reihenfolge = {"1", "1", "", "2"};
  f.Negativ = {true, false, false, true};
  r = NCP_Rahmen{};
  Wert_Kodieren(f, zeile("Richtung und Reihenfolge"), "", r);
  // x and y both sit at position 1, so they fill the first two slots in axis order, x with flag 1.
  // c at position 2 takes slot 3 with flag 1. z has no position, so slot 4 reads 0, 0.
  EXPECT_EQ(bytes(r, 4, 12), (std::vector<int>{1, 0, 1, 0, 0, 1, 3, 0}));
  EXPECT_EQ(Reihenfolge_Zusammenfassen(f), "-x,+y,-c");
}

TEST(NCP_Parameter, Antwort_fuellt_Felder_nach_ihrer_Adresse) {
  // The core is built on the test surface, so any messages it shows can be inspected.
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Parameterzustand p;
  // Turns the four bytes from MKS into the vector that antwort expects.
  const auto mks = [](float v) {
    const auto b = MKS(v);
    return std::vector<std::uint8_t>(b.begin(), b.end());
  };
  // Integer values come back as plain decimal text. Floats come back with a decimal comma in their
  // shortest form, so 0.1F reads "0,1" and not its full float digits.
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(0, 2, {44, 1, 0, 0})));
  EXPECT_EQ(p.Felder.Text[zeile("Maximalgeschwindigkeit")], "300");
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(1, 7, {255, 255, 255, 255})));
  EXPECT_EQ(p.Felder.Text[zeile("Beschleunigung")], "-1");
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(1, 4, mks(12.5F))));
  EXPECT_EQ(p.Felder.Text[zeile("Manuelles Fahren (schnell)")], "12,5");
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(4, 0, mks(0.1F))));
  EXPECT_EQ(p.Felder.Text[zeile("Aufloesung x")], "0,1");
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(5, 0, {2, 0, 0, 0})));
  EXPECT_EQ(p.Felder.Text[zeile("Werkzeugwechsel im Programm")], "2");

  // The four integers reach the text unchanged, but the raw 2 does not tick the fourth box; only
  // the first and third boxes are ticked.
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(4, 8, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0})));
  EXPECT_EQ(p.Felder.Text[zeile("Richtungsumkehr")], "1,0,1,2");
  EXPECT_EQ(p.Felder.Richtungsumkehr, (std::array<bool, 4>{true, false, true, false}));
  // Four-value replies fill the text and the row's four entry fields. For the park position they
  // also fill Einst.R_Parameter, whose fifth entry reads "0".
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(4, 11, {10, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 7, 0, 0, 0})));
  EXPECT_EQ(p.Felder.Text[zeile("Parkposition")], "10,-5,0,7");
  EXPECT_EQ(p.Felder.Vierfelder[2], (std::array<std::string, 4>{"10", "-5", "0", "7"}));
  EXPECT_EQ(k.Einst.R_Parameter, (std::array<std::string, 5>{"10", "-5", "0", "7", "0"}));

  // Order block: positions 1..4 hold Y (negative), Z, X, C.
  EXPECT_TRUE(Antwort_Dekodieren(k, p, antwort(3, 4, {1, 0, 0, 1, 1, 2, 0, 3})));
  EXPECT_EQ(p.Felder.Reihenfolge, (std::array<std::string, 4>{"3", "1", "2", "4"}));
  EXPECT_EQ(p.Felder.Negativ, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(p.Felder.Reihenfolge_Text, "-y,+z,+x,-c");

  // Addresses the table does not hold change nothing.
  const Parameterfelder vorher = p.Felder;
  // Unknown addresses return false and leave every field text as it was.
  EXPECT_FALSE(Antwort_Dekodieren(k, p, antwort(1, 8, {1, 0, 0, 0})));
  EXPECT_FALSE(Antwort_Dekodieren(k, p, antwort(4, 14, {1, 0, 0, 0})));
  EXPECT_EQ(p.Felder.Text, vorher.Text);
}

TEST(NCP_Parameter, Vierfelder_bauen_den_Text_und_Nullpunkt_den_Arbeitsbereich) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Parameterzustand p;
  p.Felder.Text[zeile("Verfahrbereich von")] = "-10,0,-50,0";
  p.Felder.Text[zeile("Verfahrbereich bis")] = "290,180,30,0";
  // Changing entry 1 of the park position (index 11) writes only that part of the text, so the
  // other entries stay empty between the commas. The work area keeps its starting values 300, 200,
  // 100.
  Vierfeld_Aendern(k, p, 11, 1, "7");
  EXPECT_EQ(p.Felder.Text[zeile("Parkposition")], ",7,,");
  EXPECT_EQ(k.Einst.Arbeitsbereich, (std::array<long, 3>{300, 200, 100}));  // untouched
  // Changing the zero point (index 12) recomputes the work area as bis minus von for each axis:
  // 290 - (-10) = 300, 180 - 0 = 180, 30 - (-50) = 80.
  Vierfeld_Aendern(k, p, 12, 0, "10");
  Vierfeld_Aendern(k, p, 12, 1, "-5");
  EXPECT_EQ(p.Felder.Text[zeile("Nullpunkt")], "10,-5,,");
  EXPECT_EQ(k.Einst.Arbeitsbereich, (std::array<long, 3>{300, 180, 80}));

  // The direction boxes show, they do not write.
  p.Felder.Text[zeile("Richtungsumkehr")] = "0,0,0,0";
  // The direction boxes display the reply; ticking one leaves the stored text unchanged.
  Richtungsumkehr_Aendern(p, 2, true);
  EXPECT_EQ(p.Felder.Text[zeile("Richtungsumkehr")], "0,0,0,0");
}

TEST(NCP_Parameter, Uebernahme_nach_dem_Lesen) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Parameterzustand p;
  auto& t = p.Felder.Text;
  t[zeile("Startgeschwindigkeit")] = "0,99";   // 59,4 mm/min
  t[zeile("Eilgang")] = "25";
  t[zeile("Manuelles Fahren (langsam)")] = "1,75";
  t[zeile("Manuelles Fahren (schnell)")] = "10";
  t[zeile("Aufloesung x")] = "200";
  t[zeile("Aufloesung y")] = "80,5";
  t[zeile("Aufloesung z")] = "400";
  t[zeile("Umkehrspiel x")] = "0";
  t[zeile("Umkehrspiel y")] = "3";
  t[zeile("Umkehrspiel z")] = "8";
  t[zeile("Verfahrbereich von")] = "0,-100,-60,0";
  t[zeile("Verfahrbereich bis")] = "400,100,0,0";
  // Speeds in mm/s become mm/min: 0,99 × 60 = 59,4 gives 59, and 25 gives 1500. The slow manual
  // speed 1,75 gives Manuell_Z 105 and the fast 10 gives Manuell_XY 600. Each resolution becomes
  // steps per revolution on a pitch of 1, with 80,5 giving 80. Backlash stays in steps, and in mm
  // it is steps over resolution, 8 / 400 = 0,02. The work area is bis minus von: 400, 200, 60.
  Uebernahme_nach_Lesen(k, p.Felder);
  const Einstellungen& e = k.Einst;
  EXPECT_EQ(e.Grundgeschwindigkeit_XY, 59);
  EXPECT_EQ(e.Eilgang_XY, 1500);
  EXPECT_EQ(e.Manuell_Z, 105);
  EXPECT_EQ(e.Manuell_XY, 600);
  EXPECT_EQ(e.Spindelsteigung, (std::array<double, 3>{1, 1, 1}));
  EXPECT_EQ(e.Schritte_pro_Umdrehung, (std::array<long, 3>{200, 80, 400}));
  EXPECT_EQ(e.SpielSteps, (std::array<long, 3>{0, 3, 8}));
  EXPECT_DOUBLE_EQ(e.Spiel_mm[Z], 0.02);
  EXPECT_EQ(e.Arbeitsbereich, (std::array<long, 3>{400, 200, 60}));
}

TEST(NCP_Parameter, Uebernahme_vor_dem_Senden_nur_mit_gueltigem_Wert) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  // A single parameter is taken before sending: 20,5 mm/s gives 1230 mm/min.
  Uebernahme_vor_Senden(k, zeile("Eilgang"), "20,5");
  EXPECT_EQ(k.Einst.Eilgang_XY, 1230);
  Uebernahme_vor_Senden(k, zeile("Aufloesung y"), "320");
  EXPECT_EQ(k.Einst.Spindelsteigung[Y], 1);
  EXPECT_EQ(k.Einst.Schritte_pro_Umdrehung[Y], 320);
  // The backlash in mm uses the resolution taken just before, 16 / 320 = 0,05, so the order of
  // these calls matters.
  Uebernahme_vor_Senden(k, zeile("Umkehrspiel y"), "16");
  EXPECT_EQ(k.Einst.SpielSteps[Y], 16);
  EXPECT_DOUBLE_EQ(k.Einst.Spiel_mm[Y], 0.05);

  // Out-of-range values (a rapid speed of 150, a resolution of 0, a backlash of 501) must leave
  // every setting as it was. So must rows that reach no setting, such as the c resolution and
  // Fahrgeschwindigkeit. The settings are compared as a whole.
  const Einstellungen vorher = k.Einst;
  Uebernahme_vor_Senden(k, zeile("Eilgang"), "150");
  Uebernahme_vor_Senden(k, zeile("Aufloesung x"), "0");
  Uebernahme_vor_Senden(k, zeile("Umkehrspiel x"), "501");
  Uebernahme_vor_Senden(k, zeile("Aufloesung c"), "100");
  Uebernahme_vor_Senden(k, zeile("Fahrgeschwindigkeit"), "10");
  EXPECT_EQ(k.Einst, vorher);
}

TEST(NCP_Parameter, Werte_ausserhalb_der_Bereiche_werden_genannt_und_nicht_uebernommen) {
  // A start speed of 0,01 mm/s would become a minimum speed of 0 mm/min, with which no run
  // could start; a resolution of 0 steps/mm is outside the controller's own range; a travel
  // of 0 mm is no work area.
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Parameterzustand p;
  auto& t = p.Felder.Text;
  t[zeile("Startgeschwindigkeit")] = "0,01";
  t[zeile("Eilgang")] = "25";
  t[zeile("Manuelles Fahren (langsam)")] = "1,75";
  t[zeile("Manuelles Fahren (schnell)")] = "10";
  t[zeile("Aufloesung x")] = "0";
  t[zeile("Aufloesung y")] = "200";
  t[zeile("Aufloesung z")] = "400";
  t[zeile("Umkehrspiel x")] = "0";
  t[zeile("Umkehrspiel y")] = "3";
  t[zeile("Umkehrspiel z")] = "8";
  t[zeile("Verfahrbereich von")] = "0,-100,0,0";
  t[zeile("Verfahrbereich bis")] = "400,100,0,0";
  const Einstellungen vorher = k.Einst;
  // Taking over after a read keeps each rejected setting at its old value (both resolution fields
  // for x) and takes the valid rest. It gathers every rejection into one message: 0,01 × 60 = 0,6
  // gives 0 mm/min, and z from 0 to 0 gives 0 mm. The valid rapid speed is not named.
  Uebernahme_nach_Lesen(k, p.Felder);
  const Einstellungen& e = k.Einst;
  EXPECT_EQ(e.Grundgeschwindigkeit_XY, vorher.Grundgeschwindigkeit_XY);
  EXPECT_EQ(e.Schritte_pro_Umdrehung[X], vorher.Schritte_pro_Umdrehung[X]);
  EXPECT_EQ(e.Spindelsteigung[X], vorher.Spindelsteigung[X]);
  EXPECT_EQ(e.Arbeitsbereich[Z], vorher.Arbeitsbereich[Z]);
  // The others are taken.
  EXPECT_EQ(e.Eilgang_XY, 1500);
  EXPECT_EQ(e.Schritte_pro_Umdrehung[Y], 200);
  EXPECT_EQ(e.Arbeitsbereich[X], 400);
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  const std::string& text = ob.Meldungen[0].Text;
  EXPECT_NE(text.find("„Startgeschwindigkeit“ = 0,01 ergäbe 0 mm/min für „mm/min minimal X Y“"), std::string::npos)
      << text;
  EXPECT_NE(text.find("„Aufloesung x“ = 0: außerhalb 0,1 bis 990"), std::string::npos) << text;
  EXPECT_NE(text.find("Z ergäben 0 mm Verfahrweg"), std::string::npos) << text;
  EXPECT_EQ(text.find("Eilgang"), std::string::npos);

  // Before sending: the same rule for the one parameter.
  ob.Meldungen.clear();
  // Before sending, the same check applies to the single parameter and shows its own message; 0,5
  // × 60 = 30 is then taken with no further message.
  Uebernahme_vor_Senden(k, zeile("Startgeschwindigkeit"), "0,01");
  EXPECT_EQ(k.Einst.Grundgeschwindigkeit_XY, vorher.Grundgeschwindigkeit_XY);
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_NE(ob.Meldungen[0].Text.find("Startgeschwindigkeit"), std::string::npos);
  Uebernahme_vor_Senden(k, zeile("Startgeschwindigkeit"), "0,5");
  EXPECT_EQ(k.Einst.Grundgeschwindigkeit_XY, 30);
  EXPECT_EQ(ob.Meldungen.size(), 1u);
}

}  // namespace
}  // namespace nczam
