// Both job file forms: what survives a round trip, the text of values, refused tables, file errors.
#include "jobfile/Jobdatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Temp_Ordner.h"
#include "Testtabelle.h"
#include "Testumgebung.h"
#include "core/Elementleser.h"
#include "core/Textdatei.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// Start row, one object of three rows (a straight move, an arc), end row, every stored cell set.
void job_fuellen(Punkttabelle& t) {
  // Three rows are given, but the tests below count five rows and expect the labels N0 to N40 or
  // N10 to N50, so the start row and the end row come along with them.
  test::Tabelle_Fuellen(t, {{"G00", 12500, -3000, 2000}, {"G01", 20000, 0, 2000}, {"G03", 0, 5000, 2000, 10000, 5000}});
  // Only rows 2 to 4, the object's rows, get these cells. The start and end rows keep what
  // Tabelle_Fuellen gave them.
  for (long r = 2; r <= 4; ++r) {
    t.Zelle_Setzen(r, Korektur, "1");
    t.Zelle_Setzen(r, XYmin, "300");
    t.Zelle_Setzen(r, Zmin, "100");
    t.Zelle_Setzen(r, Z_Max_Zu, "1000");
    t.Zelle_Setzen(r, Durchmesser, "3000");
    t.Zelle_Setzen(r, Werkzeug_Art, "1 Fräser");
    // Winkel is 45 and XStepDaten is 77, not 0. This lets the round trip show that neither form
    // stores these columns: both come back as "0".
    t.Zelle_Setzen(r, Winkel, "45");
    t.Zelle_Setzen(r, XStepDaten, "77");
  }
  // R and K go on row 4, the G03 arc row, so the round trip checks the arc cells with values that
  // are not 0.
  t.Zelle_Setzen(4, nczam::R, "5000");
  t.Zelle_Setzen(4, nczam::K, "7");
  // Row 3 is marked. Nur_markierte_Zeilen writes only this row between the start and end rows, and
  // the round trip checks that the mark is lost.
  t.Markieren(3);
}

// One of the two file forms. labels is the Objekt column expected after reading back: ZMW numbers
// rows from N0, ZMG from N10, whatever the table held.
struct Form {
  const char* name;
  bool gcode;
  V labels;
};
const Form kFormen[] = {{"ZMW", false, V{"N0", "N10", "N20", "N30", "N40"}},
                        {"ZMG", true, V{"N10", "N20", "N30", "N40", "N50"}}};

// EXPECT rather than ASSERT, so a refused write still goes on to read an empty text. The test then
// fails on the row count instead of stopping here.
Punkttabelle hin_und_zurueck(const Punkttabelle& t, bool gcode) {
  Fehlerzustand f;
  const auto text = gcode ? ZMG_Text(t, Jobzeilen::Alle, f) : ZMW_Text(t, f);
  EXPECT_TRUE(text) << f.Beschreibung;
  Punkttabelle zurueck;
  EXPECT_TRUE(gcode ? ZMG_aus_Text(zurueck, text.value_or(""), f) : ZMW_aus_Text(zurueck, text.value_or(""), f))
      << f.Beschreibung;
  return zurueck;
}

TEST(Jobdatei, Was_eine_Rundreise_uebersteht_und_was_nicht) {
  for (const auto& form : kFormen) {
    SCOPED_TRACE(form.name);
    Punkttabelle t;
    job_fuellen(t);
    const Punkttabelle z = hin_und_zurueck(t, form.gcode);
    ASSERT_EQ(z.Zeilenanzahl(), t.Zeilenanzahl());
    // These columns must come back cell for cell as they were written.
    for (int s : std::initializer_list<int>{Pen, NR, Farbe, Korektur, XPos, YPos, ZPos, XYmin, Zmin, Z_Max_Zu, Durchmesser, Werkzeug_Art,
                  nczam::I, nczam::J, nczam::K, nczam::R})
      EXPECT_EQ(Spalte(z, s), Spalte(t, s)) << Spaltennamen[static_cast<size_t>(s)];
    // Objekt is not kept. It is renumbered by the form read, as given in form.labels.
    EXPECT_EQ(Spalte(z, Objekt), form.labels);
    // All five rows read "0" in these six columns, even the rows where job_fuellen set 45 and 77.
    for (int s : {Winkel, XKorektur, YKorektur, XStepDaten, YStepDaten, ZStepDaten})
      EXPECT_EQ(Spalte(z, s), V(5, "0")) << Spaltennamen[static_cast<size_t>(s)];
    EXPECT_EQ(Spalte(z, Auswahl), V(5, "")) << "marks are not stored";
  }
}

// The text forms of coordinates and of free-text cells, through both forms.
TEST(Jobdatei, Textformen_von_Koordinaten_und_Werkzeugnamen) {
  struct Fall {
    const char* name;
    int spalte;
    const char* zelle;
    const char* zurueck;
  };
  // Coordinates come back as whole numbers cut toward zero: "1234,7" gives 1234, "-1234,7" gives
  // -1234, and "-0,5" gives "0" with no minus sign. Free-text cells such as the tool name, and
  // XYmin with "300,5", come back unchanged.
  const Fall faelle[] = {
      {"Bruchteil abgeschnitten", XPos, "1234,7", "1234"},
      {"negativ zur Null hin", XPos, "-1234,7", "-1234"},
      {"knapp unter null", YPos, "-0,5", "0"},
      {"leere Koordinate", ZPos, "", "0"},
      {"Tausenderpunkt", XPos, "1.234", "1234"},
      {"grosse Zahl ohne Exponent", YPos, "123456789012", "123456789012"},
      {"Werkzeug mit Leerzeichen", Werkzeug_Art, "2 Fräser 3 mm", "2 Fräser 3 mm"},
      {"Werkzeug mit Komma", Werkzeug_Art, "Fräser, 3 mm", "Fräser, 3 mm"},
      {"Werkzeug mit Blanks aussen", Werkzeug_Art, "  Fräser ", "  Fräser "},
      {"Werkzeug in Anfuehrungszeichen", Werkzeug_Art, "\"Spezial\" 1", "\"Spezial\" 1"},
      {"Werkzeug mit T und Blank", Werkzeug_Art, "T 5 X1 Y2", "T 5 X1 Y2"},
      {"leeres Werkzeug", Werkzeug_Art, "", ""},
      {"Vorschub mit Dezimalkomma", XYmin, "300,5", "300,5"},
      {"Eurozeichen", Werkzeug_Art, "Fräser 5 €", "Fräser 5 €"},
  };
  for (const auto& form : kFormen) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(form.name) + ": " + f.name);
      Punkttabelle t;
      job_fuellen(t);
      // Row 3 is the G01 row, in the middle of the object, so start and end rows stay valid.
      t.Zelle_Setzen(3, f.spalte, f.zelle);
      const Punkttabelle z = hin_und_zurueck(t, form.gcode);
      EXPECT_EQ(z.Zelle(3, f.spalte), f.zurueck);
      EXPECT_EQ(z.Zeilenanzahl(), 5);
    }
  }
}

TEST(Jobdatei, Zeilen_der_beiden_Formen) {
  Punkttabelle t;
  job_fuellen(t);
  // The fraction is cut off in both forms: X12500 in the ZMG line and " 12500 " in the ZMW block.
  t.Zelle_Setzen(2, XPos, "12500,9");
  Fehlerzustand f;
  const std::string zmg = ZMG_Text(t, Jobzeilen::Alle, f).value();
  // One ZMG line holds the whole row: the kind, then tagged fields in a fixed order, and the tool
  // name last after "T ".
  EXPECT_NE(zmg.find("\r\nG00 P1 FA1 G41 X12500 Y-3000 Z2000 F300 FZ100 Zm1000 D3000 I0 J0 K0 R0 T 1 Fräser\r\n"),
            std::string::npos);
  const std::string zmw = ZMW_Text(t, f).value();
  // ZMW starts directly with the start row's kind, with no header before it.
  EXPECT_EQ(zmw.substr(0, 6), "%100\r\n");
  // In ZMW each cell is on its own line. Coordinates have a blank on both sides, and a minus sign
  // takes the place of the leading blank, as in "-3000 ".
  EXPECT_NE(zmw.find("\r\nG00\r\n1\r\n1\r\n1\r\n 12500 \r\n-3000 \r\n 2000 \r\n300\r\n"), std::string::npos);
  // The end row: kind, NR, colour, side, three coordinates, then nine cells of "0".
  EXPECT_TRUE(zmw.ends_with("\r\nM30\r\n2\r\n1\r\n0\r\n 0 \r\n 0 \r\n 0 \r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n")) << zmw.substr(zmw.size() - 60);
}

TEST(Jobdatei, Nur_markierte_Zeilen) {
  Punkttabelle t;
  job_fuellen(t);
  Fehlerzustand f;
  auto zeilen = [&](const Punkttabelle& tab) {
    Punkttabelle z;
    // Jobzeilen::Markierte writes the start and end rows plus the marked rows. With row 3 marked,
    // the XPos values are 0, 20000, 0.
    EXPECT_TRUE(ZMG_aus_Text(z, ZMG_Text(tab, Jobzeilen::Markierte, f).value(), f));
    return Spalte(z, XPos);
  };
  EXPECT_EQ(zeilen(t), (V{"0", "20000", "0"}));
  t.Demarkieren(3);
  EXPECT_EQ(zeilen(t), (V{"0", "0"})) << "nothing marked: start and end rows only";
}

// What a form cannot hold is refused, naming row and column, rather than written so that it
// reads back different.
TEST(Jobdatei, Nicht_speicherbare_Tabellen_werden_abgelehnt) {
  struct Fall {
    const char* name;
    bool gcode;
    long zeile;
    int spalte;
    const char* zelle;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Zeilenumbruch", false, 3, Werkzeug_Art, "a\nb", "Zeile 3, Spalte Werkzeug_Art"},
      {"Zeilenumbruch", true, 3, Werkzeug_Art, "a\rb", "Zeile 3, Spalte Werkzeug_Art"},
      {"Blank im Wert", true, 3, NR, "1 2", "Zeile 3, Spalte NR"},
      {"Zeilenart im Werkzeugnamen", true, 3, Werkzeug_Art, "M30 Fräser", "Zeile 3, Spalte Werkzeug_Art"},
      {"Endzeile mitten im Job", false, 3, Pen, "M30", "Zeile 3, Spalte Pen"},
      {"Zeilenart OB", false, 2, Pen, "OB", "Zeile 2, Spalte Pen"},
      {"R wie eine Zeilenart", false, 4, nczam::R, "G01", "Zeile 4, Spalte R"},
      {"keine Zahl", true, 2, XPos, "zwölf", "Zeile 2, Spalte XPos: \"zwölf\" ist keine Zahl"},
      {"keine Endzeile", false, 5, Pen, "G01", "die letzte Zeile ist keine Endzeile"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Punkttabelle t;
    job_fuellen(t);
    t.Zelle_Setzen(f.zeile, f.spalte, f.zelle);
    Fehlerzustand fehler;
    // The text functions give an empty result when they refuse a table. meldung only has to appear
    // somewhere in the description.
    EXPECT_FALSE(f.gcode ? ZMG_Text(t, Jobzeilen::Alle, fehler) : ZMW_Text(t, fehler));
    EXPECT_NE(fehler.Beschreibung.find(f.meldung), std::string::npos) << fehler.Beschreibung;
  }
}

// A point-table file whose rows have 15 values with no R line. The reader must take the line after
// K as the next row's kind.
TEST(Jobdatei, Punkttabellenform_ohne_R_Zeile) {
  // Rows of 15 values; the G00 row's K is followed by the next row kind.
  const std::string text =
      "%100\r\n0\r\n1\r\n0\r\n 0 \r\n 0 \r\n 0 \r\n5000\r\n0\r\n0\r\n0\r\nx\r\n0\r\n0\r\n0\r\n"
      "G00\r\n1\r\n1\r\n0\r\n 10 \r\n 20 \r\n 30 \r\n300\r\n100\r\n0\r\n0\r\n1 Fräser\r\n1\r\n2\r\n3\r\n"
      "M30\r\n2\r\n0\r\n0\r\n 0 \r\n 0 \r\n 0 \r\n0\r\n0\r\n0\r\n0\r\n\r\n0\r\n0\r\n0\r\n";
  Punkttabelle t;
  Fehlerzustand f;
  ASSERT_TRUE(ZMW_aus_Text(t, text, f)) << f.Beschreibung;
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "M30"}));
  // K is the last value in each row: 3 in the G00 row. The missing R reads as "0".
  EXPECT_EQ(Spalte(t, nczam::K), (V{"0", "3", "0"}));
  EXPECT_EQ(Spalte(t, nczam::R), (V{"0", "0", "0"}));
  EXPECT_EQ(Spalte(t, Objekt), (V{"N0", "N10", "N20"}));
}

// Rows read in blocks against the same rows written cell by cell into a table: values that
// repeat for a while and then change, fields missing from some rows of the G-code form, a file
// that breaks off in the middle of a row far behind the first block.
TEST(Jobdatei, Viele_Zeilen_wie_Zelle_fuer_Zelle_geschrieben) {
  // A fixed seed, so the file and any failure are the same on every run.
  std::mt19937 zufall(1312);
  const V werte = {"0", "5", "12500", "-3000", "2,5", "250,5"};
  const V werkzeuge = {"1 Fräser", "2 Schaftfräser 6 mm", ""};
  // The last value of a field is kept, and a new one is drawn only one time in five, or when the
  // value is empty. This makes runs of equal values between changes.
  auto wuerfeln = [&zufall](const V& aus, std::string& wert) {
    if (wert.empty() || zufall() % 5 == 0) wert = aus[zufall() % aus.size()];
    return wert;
  };
  auto vergleichen = [](const Punkttabelle& ist, const Punkttabelle& soll) {
    ASSERT_EQ(ist.Zeilenanzahl(), soll.Zeilenanzahl());
    for (int s = 0; s < Spaltenanzahl; ++s) EXPECT_EQ(Spalte(ist, s), Spalte(soll, s)) << Spaltennamen[static_cast<size_t>(s)];
  };
  constexpr long kZeilen = 300;

  {
    SCOPED_TRACE("G-Code-Form");
    // Only fields whose tag cannot be found in another field may be left out.
    const std::vector<std::size_t> weglassbar = {4, 9, 10, 11, 12, 13, 14};
    const std::vector<std::pair<int, std::string>> felder = {
        {NR, " P"}, {Farbe, " FA"}, {Korektur, " G4"}, {XPos, " X"}, {YPos, " Y"}, {ZPos, " Z"}, {XYmin, " F"},
        {Zmin, " FZ"}, {Z_Max_Zu, " Zm"}, {Durchmesser, " D"}, {nczam::I, " I"}, {nczam::J, " J"},
        {nczam::K, " K"}, {nczam::R, " R"}, {Werkzeug_Art, " T "}};
    std::vector<std::string> zuletzt(felder.size());
    std::string text;
    Punkttabelle soll;
    for (long z = 1; z <= kZeilen; ++z) {
      const long r = soll.Zeile_Anhaengen();
      const std::string pen = z == 1 ? "%100" : z == kZeilen ? "M30" : (zufall() % 3 == 0 ? "G00" : "G01");
      soll.Zelle_Setzen(r, Objekt, "N" + std::to_string(10 * z));
      soll.Zelle_Setzen(r, Pen, pen);
      for (int s : {Winkel, XKorektur, YKorektur, XStepDaten, YStepDaten, ZStepDaten}) soll.Zelle_Setzen(r, s, "0");
      text += pen;
      // One row in four has gaps. In that row each field that may be left out is skipped with a
      // chance of one half.
      const bool luecken = zufall() % 4 == 0;
      bool werkzeug = false;  // the tool name runs to the line end; any other value ends at a blank
      for (std::size_t f = 0; f < felder.size(); ++f) {
        if (luecken && std::find(weglassbar.begin(), weglassbar.end(), f) != weglassbar.end() && zufall() % 2 == 0)
          continue;
        // This records whether the last field written was the tool name. If the tool name is
        // skipped, it keeps the value for the field before it.
        werkzeug = felder[f].first == Werkzeug_Art;
        const std::string wert = wuerfeln(werkzeug ? werkzeuge : werte, zuletzt[f]);
        text += felder[f].second + wert;
        soll.Zelle_Setzen(r, felder[f].first, wert);
      }
      // A blank after the last value ends it. The tool name runs to the line end, so a blank after
      // it would become part of its text.
      if (!werkzeug) text += " ";
      text += "\r\n";
    }
    Punkttabelle ist;
    Fehlerzustand f;
    ASSERT_TRUE(ZMG_aus_Text(ist, text, f)) << f.Beschreibung;
    vergleichen(ist, soll);
  }

  {
    SCOPED_TRACE("Punkttabellenform");
    const std::vector<int> spalten = {NR, Farbe, Korektur, XPos, YPos, ZPos, XYmin, Zmin, Z_Max_Zu, Durchmesser, Werkzeug_Art,
                                      nczam::I, nczam::J, nczam::K, nczam::R};
    std::vector<std::string> zuletzt(spalten.size());
    std::string text;
    // abgebrochen is taken at row 200 before value k = 5 is added, so it holds the kind and five
    // values. soll_abgebrochen is taken at the same moment, so row 200 there has only Objekt, Pen
    // and those five cells.
    std::string abgebrochen;  // the same file, ending behind the fifth value of row 200
    Punkttabelle soll, soll_abgebrochen;
    for (long z = 0; z < kZeilen; ++z) {
      const long r = soll.Zeile_Anhaengen();
      const std::string pen = z == 0 ? "%100" : z == kZeilen - 1 ? "M30" : (zufall() % 3 == 0 ? "G00" : "G01");
      soll.Zelle_Setzen(r, Objekt, "N" + std::to_string(10 * z));
      soll.Zelle_Setzen(r, Pen, pen);
      text += pen + "\r\n";
      for (std::size_t k = 0; k < spalten.size(); ++k) {
        if (spalten[k] == nczam::I) {  // the columns a file does not hold, behind the eleven it does
          for (int s : {Winkel, XKorektur, YKorektur, XStepDaten, YStepDaten, ZStepDaten}) soll.Zelle_Setzen(r, s, "0");
        }
        if (z == 200 && k == 5) {
          abgebrochen = text;
          soll_abgebrochen = soll;
        }
        const bool ijkr = spalten[k] == nczam::I || spalten[k] == nczam::J || spalten[k] == nczam::K || spalten[k] == nczam::R;
        std::string wert = wuerfeln(spalten[k] == Werkzeug_Art ? werkzeuge : werte, zuletzt[k]);
        // The M30 row never gets an empty value. In every other row an empty I, J, K or R is
        // written but expected back as "0".
        if (ijkr && z < kZeilen - 1 && zufall() % 7 == 0) wert.clear();  // an empty I, J, K or R reads as 0
        text += Text_Wert(wert) + "\r\n";
        soll.Zelle_Setzen(r, spalten[k], ijkr && wert.empty() ? "0" : wert);
      }
    }
    Punkttabelle ist;
    Fehlerzustand f;
    ASSERT_TRUE(ZMW_aus_Text(ist, text, f)) << f.Beschreibung;
    vergleichen(ist, soll);

    Punkttabelle teil;
    // The cut-off file is refused, but the rows read before the cut stay, including the partly
    // read row 200.
    EXPECT_FALSE(ZMW_aus_Text(teil, abgebrochen, f));
    vergleichen(teil, soll_abgebrochen);
  }
}

TEST(Jobdatei, Dateifehler) {
  test::Temp_Ordner o;
  Punkttabelle t;
  job_fuellen(t);
  Fehlerzustand f;

  // A file that is not found must leave the table as it was: it still has five rows.
  EXPECT_FALSE(ZMG_Lesen(t, o.Pfad() / "fehlt.ZMG", f));
  EXPECT_EQ(f.Nummer, Fehlernummer::Datei_nicht_gefunden);
  EXPECT_EQ(t.Zeilenanzahl(), 5) << "the table is not touched by a missing file";

  // Write-protected: refused with 75, the file stays as it was.
  const auto geschuetzt = o.Pfad() / "alt.ZMG";
  test::Datei_Anlegen(geschuetzt, "alt\r\n");
  // Owner and group may read but not write, so the save must fail.
  std::filesystem::permissions(geschuetzt, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  f.Loeschen();
  EXPECT_FALSE(ZMG_Schreiben(t, geschuetzt, Jobzeilen::Alle, f));
  EXPECT_EQ(f.Nummer, Fehlernummer::Pfad_Dateizugriff);
  EXPECT_EQ(test::Datei_Bytes(geschuetzt), "alt\r\n");

  // A folder that does not exist: 75, nothing left behind.
  f.Loeschen();
  EXPECT_FALSE(ZMW_Schreiben(t, o.Pfad() / "fehlt" / "job.ZMW", f));
  EXPECT_EQ(f.Nummer, Fehlernummer::Pfad_Dateizugriff);

  // A refused table leaves the old file whole.
  const auto vorhanden = o.Pfad() / "job.ZMG";
  f.Loeschen();
  ASSERT_TRUE(ZMG_Schreiben(t, vorhanden, Jobzeilen::Alle, f));
  const std::string vorher = test::Datei_Bytes(vorhanden);
  // A blank inside a value cannot be stored in the ZMG form, so the second save is refused.
  t.Zelle_Setzen(3, Farbe, "1 2");
  EXPECT_FALSE(ZMG_Schreiben(t, vorhanden, Jobzeilen::Alle, f));
  EXPECT_EQ(test::Datei_Bytes(vorhanden), vorher);
  long dateien = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(o.Pfad())) ++dateien;
  // alt.ZMG and job.ZMG are the only files. The failed write into the missing folder and the
  // refused save leave no other file behind.
  EXPECT_EQ(dateien, 2) << "no temporary file left";
}

TEST(Jobdatei, Geschrieben_in_Windows_1252_mit_CR_LF_gelesen_auch_UTF_8_mit_LF) {
  test::Temp_Ordner o;
  Punkttabelle t;
  job_fuellen(t);
  Fehlerzustand f;
  const auto datei = o.Pfad() / "job.ZMG";
  ASSERT_TRUE(ZMG_Schreiben(t, datei, Jobzeilen::Alle, f));
  const std::string bytes = test::Datei_Bytes(datei);
  // The file is written in Windows-1252: "ä" is the single byte E4, and lines end in CR LF.
  EXPECT_NE(bytes.find("T 1 Fr\xE4ser\r\n"), std::string::npos);

  // The same form in UTF-8 with plain LF line ends must also be read.
  std::string utf8_lf = "%100 P0 FA1 G40 X0 Y0 Z0 F0 FZ0 Zm0 D0 I0 J0 K0 R0 T \n"
                        "G00 P1 FA1 G40 X1 Y2 Z3 F0 FZ0 Zm0 D0 I0 J0 K0 R0 T 1 Fräser\n"
                        "M30 P2 FA0 G40 X0 Y0 Z0 F0 FZ0 Zm0 D0 I0 J0 K0 R0 T \n";
  test::Datei_Anlegen(datei, utf8_lf);
  Punkttabelle z;
  ASSERT_TRUE(ZMG_Lesen(z, datei, f)) << f.Beschreibung;
  EXPECT_EQ(z.Zelle(2, Werkzeug_Art), "1 Fräser");
  EXPECT_EQ(Spalte(z, Pen), (V{"%100", "G00", "M30"}));
}

}  // namespace
}  // namespace nczam
