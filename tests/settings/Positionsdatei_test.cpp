// The position file: written lines, the G5n offsets, derived values, missing and broken files.
#include "settings/Positionsdatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Testumgebung.h"
#include "settings/Einstellungsdatei.h"

namespace nczam {
namespace {

using test::Test_Oberflaeche;

// Fresh state for one test whose settings are the defaults for the test's own temporary folder, so
// positions in steps convert to millimetres at the step size noted below.
struct Umgebung : test::Testumgebung {
  Umgebung() {
    Einstellungen_Vorgaben(p.Einst, ordner.Pfad().string());  // 10 µm per step
  }
};

// Exact bytes of a position file whose values are all zero, with CRLF line ends. The file written
// after a missing or broken file must equal it, and it also serves as a file without the
// stop-point key.
const char* const Nullpositionen =
    "G5n Xnn Ynn Znn:\r\n"
    "G55 X0 Y0 Z0\r\n"
    "G56 X0 Y0 Z0\r\n"
    "G57 X0 Y0 Z0\r\n"
    "G58 X0 Y0 Z0\r\n"
    "G59 X0 Y0 Z0\r\n"
    "X Referens-Position in Steps    :\r\n 0 \r\n"
    "Y Referens-Position in Steps    :\r\n 0 \r\n"
    "Z Referens-Position in Steps    :\r\n 0 \r\n"
    "X Objekt Null-Position in Steps :\r\n 0 \r\n"
    "Y Objekt Null-Position in Steps :\r\n 0 \r\n"
    "Z Objekt Null-Position in Steps :\r\n 0 \r\n"
    "X Spindel Richtungs Ausgleich  :\r\n 0 \r\n"
    "Y Spindel Richtungs Ausgleich  :\r\n 0 \r\n"
    "Z Spindel Richtungs Ausgleich  :\r\n 0 \r\n";

// Covers fractions, a large value, negatives, the largest int (2147483647) as a reference position
// and a Z direction of 0. Index 4 is G59, written as the sixth line.
void positionen_setzen(Positionen& pos) {
  pos.G5n_Nullpunkt[0] = {1000, -2000, 0};
  pos.G5n_Nullpunkt[4] = {0.5, 123456789.25, -1e-3};
  pos.RefPosition = {-7, 30000, 2147483647};
  pos.IstPosition = {1234, -50, 12.5};
  pos.LetzteRichtung = {1, -1, 0};
}

// 24 lines are the G5n header and five G55 to G59 lines, then nine keys each followed by one value
// line.
TEST(Positionsdatei, Zeilen_der_Datei) {
  Positionen pos;
  positionen_setzen(pos);
  const auto zeilen = Positionen_Zeilen(pos);
  ASSERT_EQ(zeilen.size(), 24u);
  EXPECT_EQ(zeilen[0], "G5n Xnn Ynn Znn:");
  EXPECT_EQ(zeilen[1], "G55 X1000 Y-2000 Z0");
  EXPECT_EQ(zeilen[2], "G56 X0 Y0 Z0");
  EXPECT_EQ(zeilen[5], "G59 X0.5 Y123456789.25 Z-0.001");
  EXPECT_EQ(zeilen[6], "X Referens-Position in Steps    :");
  // A negative value is written without a leading blank, a positive one with one. Both carry a
  // trailing blank.
  EXPECT_EQ(zeilen[7], "-7 ");
  EXPECT_EQ(zeilen[11], " 2147483647 ");
  EXPECT_EQ(zeilen[16], "Z Objekt Null-Position in Steps :");
  // The Z object zero position holds IstPosition[Z] = 12.5 and is written with a decimal comma,
  // while the G5n lines above use a point ("X0.5").
  EXPECT_EQ(zeilen[17], " 12,5 ");
  EXPECT_EQ(zeilen[22], "Z Spindel Richtungs Ausgleich  :");
  EXPECT_EQ(zeilen[23], " 0 ");
}

TEST(Positionsdatei, Schreiben_und_Lesen_mit_abgeleiteten_Werten) {
  Umgebung u;
  positionen_setzen(u.p.Pos);
  ASSERT_TRUE(Positionen_Schreiben(u.p));
  // Writing shows the busy cursor and then the normal one, in that order.
  EXPECT_EQ(u.ob.Zeiger, (std::vector<int>{Zeiger_Beschaeftigt, Zeiger_Normal}));

  // A second Kern with the same folders and settings, so only the file carries the values across.
  Test_Oberflaeche ob2;
  Kern p2(ob2);
  p2.Orte = u.p.Orte;
  p2.Einst = u.p.Einst;
  Positionen_Lesen(p2);
  EXPECT_TRUE(ob2.Meldungen.empty());
  EXPECT_EQ(p2.Pos.G5n_Nullpunkt, u.p.Pos.G5n_Nullpunkt);
  EXPECT_EQ(p2.Pos.RefPosition, u.p.Pos.RefPosition);
  EXPECT_EQ(p2.Pos.IstPosition, u.p.Pos.IstPosition);
  EXPECT_EQ(p2.Pos.LetzteRichtung, u.p.Pos.LetzteRichtung);
  // Derived on reading from IstPosition at 0.01 mm per step: 1234 → 12.34, -50 → -0.5, 12.5 →
  // 0.125.
  EXPECT_EQ(p2.Pos.Nullpunkt_mm, (std::array<double, 3>{12.34, -0.5, 0.125}));
  EXPECT_EQ(p2.Pos.GCode_Position, p2.Pos.Nullpunkt_mm);
  EXPECT_EQ(p2.Pos.Richtung, (std::array<int, 3>{1, -1, 1}));  // no direction recorded for Z: +1
  EXPECT_FALSE(p2.Shell.Beschaeftigt);
}

TEST(Positionsdatei, Stopppunkt_nur_wenn_es_einen_gibt_und_zurueckgelesen) {
  Umgebung u;
  positionen_setzen(u.p.Pos);
  // Without a stop point the file is the one earlier versions write.
  EXPECT_EQ(Positionen_Zeilen(u.p.Pos).size(), 24u);
  // With a valid stop point, four lines are appended: the key and its object, pass and row, so 24
  // + 4 = 28.
  u.p.Pos.Stopp = {true, 3, 2, 17};
  const auto zeilen = Positionen_Zeilen(u.p.Pos);
  ASSERT_EQ(zeilen.size(), 28u);
  EXPECT_EQ(zeilen[24], "Fortsetzen Objekt Durchgang Zeile:");
  EXPECT_EQ(zeilen[25], " 3 ");
  EXPECT_EQ(zeilen[27], " 17 ");
  ASSERT_TRUE(Positionen_Schreiben(u.p));

  Test_Oberflaeche ob2;
  Kern p2(ob2);
  p2.Orte = u.p.Orte;
  p2.Einst = u.p.Einst;
  // Filled with other values beforehand, so the check proves that reading replaces them.
  p2.Pos.Stopp = {true, 9, 9, 9};
  Positionen_Lesen(p2);
  EXPECT_TRUE(ob2.Meldungen.empty());
  EXPECT_TRUE(p2.Pos.Stopp.Gueltig);
  EXPECT_EQ(p2.Pos.Stopp.Objekt, 3);
  EXPECT_EQ(p2.Pos.Stopp.Durchgang, 2);
  EXPECT_EQ(p2.Pos.Stopp.Zeile, 17);
  EXPECT_EQ(p2.Pos.IstPosition, u.p.Pos.IstPosition);

  // A file of an earlier version (no such key) reads without a stop point, whatever was there.
  std::ofstream(p2.Orte.Positionsdatei(), std::ios::binary | std::ios::trunc) << Nullpositionen;
  Positionen_Lesen(p2);
  EXPECT_TRUE(ob2.Meldungen.empty());
  EXPECT_FALSE(p2.Pos.Stopp.Gueltig);

  // Values that name no object, pass or row are no stop point; a cut-off key is a broken file.
  Positionen pos;
  // Object 0 reads without error but leaves Gueltig false. In the next call only two of the three
  // values follow the key, and that reports an error.
  EXPECT_FALSE(Positionen_aus_Text("Fortsetzen Objekt Durchgang Zeile:\n0\n1\n5\n", pos).Anstehend());
  EXPECT_FALSE(pos.Stopp.Gueltig);
  EXPECT_TRUE(Positionen_aus_Text("Fortsetzen Objekt Durchgang Zeile:\n2\n1\n", pos).Anstehend());
}

// In the G5n lines a comma ends the number ("X3,5" → 3), an exponent is read ("Y1e3" → 1000) and a
// missing letter gives 0. The step-value lines accept a decimal comma ("-12,5" → -12.5), and a
// direction of -5 reads as -1.
TEST(Positionsdatei, Nullpunktzeilen_und_Werte_von_Hand) {
  Positionen pos;
  const auto fehler = Positionen_aus_Text(
      "Fremde Zeile\n"
      "  G5n Xnn Ynn Znn:  \n"
      "G55 X1000 Y-2000 Z0\n"
      "G56 Y2.5 X-1\n"             // letters in another order, Z missing
      "G57 X7 Y8 Z 9\n"            // blank after Z: the rest of the line counts
      "G58 X3,5 Y1e3 Z-4abc\n"     // leading number only
      "\n"
      "Y Spindel Richtungs Ausgleich  :\n -5 \n"
      "X Objekt Null-Position in Steps :\n-12,5 \n",
      pos);
  // On failure, the error description is printed with the assertion.
  EXPECT_FALSE(fehler.Anstehend()) << fehler.Beschreibung;
  EXPECT_EQ(pos.G5n_Nullpunkt[0], (std::array<double, 3>{1000, -2000, 0}));
  EXPECT_EQ(pos.G5n_Nullpunkt[1], (std::array<double, 3>{-1, 2.5, 0}));
  EXPECT_EQ(pos.G5n_Nullpunkt[2], (std::array<double, 3>{7, 8, 9}));
  EXPECT_EQ(pos.G5n_Nullpunkt[3], (std::array<double, 3>{3, 1000, -4}));
  // The empty line stands where G59 would be, so G59 stays at zero.
  EXPECT_EQ(pos.G5n_Nullpunkt[4], (std::array<double, 3>{0, 0, 0}));  // the empty line
  EXPECT_EQ(pos.LetzteRichtung[Y], -1);
  EXPECT_EQ(pos.IstPosition[X], -12.5);
}

// Values are set beforehand so the check can see that every field goes back to a
// default-constructed Positionen.
TEST(Positionsdatei, Fehlende_Datei_setzt_alles_auf_null_und_legt_sie_an) {
  Umgebung u;
  positionen_setzen(u.p.Pos);
  u.p.Pos.GCode_Position = {1, 2, 3};
  u.p.Pos.Nullpunkt_mm = {1, 2, 3};
  Positionen_Lesen(u.p);

  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  // Error 53 is shown as a message, yet Fehler is not left pending afterwards.
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Fehler #  53 wurde ausgelöst von NC-ZAM \rDatei nicht gefunden");
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_FALSE(u.p.Fehler.Anstehend());
  const Positionen null;
  EXPECT_EQ(u.p.Pos.G5n_Nullpunkt, null.G5n_Nullpunkt);
  EXPECT_EQ(u.p.Pos.IstPosition, null.IstPosition);
  EXPECT_EQ(u.p.Pos.RefPosition, null.RefPosition);
  EXPECT_EQ(u.p.Pos.LetzteRichtung, null.LetzteRichtung);
  EXPECT_EQ(u.p.Pos.GCode_Position, null.GCode_Position);
  EXPECT_EQ(u.p.Pos.Nullpunkt_mm, null.Nullpunkt_mm);
  // With every recorded direction 0 after the reset, each axis direction becomes +1.
  EXPECT_EQ(u.p.Pos.Richtung, (std::array<int, 3>{1, 1, 1}));
  // The missing file is created with all-zero contents.
  EXPECT_EQ(test::Datei_Bytes(u.p.Orte.Positionsdatei()), Nullpositionen);
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);
}

// Each broken file gives exactly one message, resets the positions and rewrites the file with
// zeros. The cases are a key with no value, two of the six G5n lines, one above the largest int,
// and a word where a number belongs.
TEST(Positionsdatei, Kaputte_Datei_wird_gemeldet_und_mit_Nullen_ersetzt) {
  const struct {
    const char* name;
    const char* text;
    const char* meldung;
  } faelle[] = {
      {"endet nach dem Schluessel", "X Objekt Null-Position in Steps :\r\n 5 \r\nY Referens-Position in Steps    :\r\n",
       "Fehler #  62 wurde ausgelöst von NC-ZAM \rEinlesen hinter Dateiende."},
      {"zu wenige Nullpunktzeilen", "G5n Xnn Ynn Znn:\r\nG55 X1 Y2 Z3\r\n",
       "Fehler #  62 wurde ausgelöst von NC-ZAM \rEinlesen hinter Dateiende."},
      {"Referenz zu gross", "X Referens-Position in Steps    :\r\n 2147483648 \r\n",
       "Fehler #  6 wurde ausgelöst von NC-ZAM \rÜberlauf"},
      {"keine Zahl", "Z Objekt Null-Position in Steps :\r\nnull\r\n",
       "Fehler #  13 wurde ausgelöst von NC-ZAM \rTypen unverträglich"},
  };
  for (const auto& f : faelle) {
    // A fresh environment per case, so the folder, the message list and the positions start empty.
    Umgebung u;
    // Written in binary so the CRLF line ends reach the file unchanged.
    std::ofstream(u.p.Orte.Positionsdatei(), std::ios::binary) << f.text;
    Positionen_Lesen(u.p);
    ASSERT_EQ(u.ob.Meldungen.size(), 1u) << f.name;
    EXPECT_EQ(u.ob.Meldungen[0].Text, f.meldung) << f.name;
    EXPECT_EQ(u.p.Pos.IstPosition, (std::array<double, 3>{0, 0, 0})) << f.name;
    EXPECT_EQ(u.p.Pos.G5n_Nullpunkt[0], (std::array<double, 3>{0, 0, 0})) << f.name;
    EXPECT_EQ(test::Datei_Bytes(u.p.Orte.Positionsdatei()), Nullpositionen) << f.name;
  }
}

TEST(Positionsdatei, Nicht_schreibbar) {
  Umgebung u;
  // The position file goes to the settings folder; a folder that does not exist makes writing fail
  // with error 75, and the busy state is cleared again.
  u.p.Orte.Einstellungsordner = u.ordner.Pfad() / "gibt es nicht";
  EXPECT_FALSE(Positionen_Schreiben(u.p));
  EXPECT_EQ(u.p.Fehler.Nummer, 75);
  EXPECT_EQ(u.p.Fehler.Beschreibung, "Fehler beim Zugriff auf Pfad/Datei");
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);
}

}  // namespace
}  // namespace nczam
