// The G-code writer: number text, the line path, backlash, tool list, arcs, passes, the end lines, the file dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GCode_Testauftrag.h"
#include "Testumgebung.h"
#include "gcode/GCode_Schreiber.h"
#include "gcode/GCode_Zeile.h"

namespace nczam {
namespace {

// Keeps, in order, every line the writer passes to its display field, so a test can compare what
// was shown with what reached the file.
class Feldanzeige : public GCode_Anzeige {
 public:
  std::vector<std::string> Zeilen;
  void Empfangsfeld(const std::string& text) override { Zeilen.push_back(text); }
};

// Each test gets a fresh fixture: the base supplies the core p, the user interface ob and the
// temporary folder ordner, and the output file lies in that folder.
struct Schreiber : test::Testumgebung {
  Feldanzeige feld;
  // Members start in declaration order, so feld already exists when g takes it; moving g above
  // feld would hand it an unconstructed display.
  GCode_Zustand g{feld};
  std::string pfad = (ordner.Pfad() / "aus.nc").string();

  // Writes the job of the text as a whole file and returns its lines without "N.. ".
  std::vector<std::string> schreiben(const std::string& auftrag) {
    const test::Testauftrag a = test::Auftrag_Lesen(p, auftrag);
    EXPECT_TRUE(GCode_Datei_Schreiben(p, g, a.Optionen, pfad));
    std::vector<std::string> zeilen;
    for (auto z : test::Dateizeilen(pfad)) {
      // Strips the line number: "N20 G0 X1.5" becomes "G0 X1.5", while "%" stays as it is; any
      // line that starts with N and holds a space loses everything up to that space.
      if (z.size() > 1 && z[0] == 'N' && z.find(' ') != std::string::npos) z = z.substr(z.find(' ') + 1);
      zeilen.push_back(z);
    }
    return zeilen;
  }
};

// Keeps the lines that begin with anfang, in file order; rfind from position 0 is a prefix test,
// so "G0" also matches "G01 Z-1 F120".
std::vector<std::string> mit_anfang(const std::vector<std::string>& zeilen, const std::string& anfang) {
  std::vector<std::string> treffer;
  for (const auto& z : zeilen)
    if (z.rfind(anfang, 0) == 0) treffer.push_back(z);
  return treffer;
}

TEST(GCode_Zahl, Kuerzeste_Form_mit_Punkt) {
  struct Fall {
    double wert;
    const char* text;
  };
  // The cases show the form: a point, no exponent, no trailing zeros and at most 15 significant
  // digits, rounded (123456789.123456789 gives "123456789.123457"), so the binary error of 0.1 +
  // 0.2 vanishes and -0.0 loses its sign.
  const Fall faelle[] = {
      {3, "3"},
      {3000.0 / 1000, "3"},
      {500.0 / 1000, "0.5"},
      {-2.5, "-2.5"},
      {12345.0 / 1000, "12.345"},
      {0.1 + 0.2, "0.3"},
      {20 + 0.05, "20.05"},
      {1.0 / 3, "0.333333333333333"},
      {123456789.123456789, "123456789.123457"},
      {-0.0, "0"},
      {0.001, "0.001"},
      {1e-7, "0.0000001"},
      {1e15, "1000000000000000"},
      {-1234567.891, "-1234567.891"},
  };
  for (const auto& f : faelle) EXPECT_EQ(GCode_Zahl(f.wert), f.text) << f.text;
}

TEST(GCode_Zeile, Nummern_ab_der_zweiten_Zeile_Kommas_werden_Punkte_Abbruch_schreibt_nichts) {
  Schreiber s;
  ASSERT_TRUE(GCode_Datei_Oeffnen(s.p, s.g, s.pfad));
  // The first line carries no number; the second gets N20 and the third N30, ten times its line
  // count.
  GCode_Zeile(s.p, s.g, "%");
  GCode_Zeile(s.p, s.g, "G0 X1,5");
  GCode_Zeile(s.p, s.g, "(Werkstück)");
  // With the abort flag set, M30 reaches neither file nor display and is not counted, hence a
  // count of three.
  s.p.Stopp.Abbruch = true;
  GCode_Zeile(s.p, s.g, "M30");
  ASSERT_TRUE(GCode_Datei_Schliessen(s.p, s.g));
  // The file holds CR LF line ends and ü as the single byte 0xFC, while the display gets the UTF-8
  // text; the comma became a point in both.
  EXPECT_EQ(test::Datei_Text(s.pfad), "%\r\nN20 G0 X1.5\r\nN30 (Werkst\xFC" "ck)\r\n");
  EXPECT_EQ(s.feld.Zeilen, (std::vector<std::string>{"%", "G0 X1.5", "(Werkstück)"}));
  EXPECT_EQ(s.g.Zeilenzaehler, 3);
}

TEST(GCode_Spiel, Versatz_nur_in_steigender_Richtung) {
  Schreiber s;
  s.p.Einst.Spiel_mm = {0.05, 0, 0};
  s.p.Pos.GCode_Position = {10, 0, 0};
  // From 10 to 20 the X axis moves up, so the offset becomes 0.05; GCode_Zahl compares 20.05 as
  // text, away from binary rounding.
  GCode_Spiel(s.p, s.g, 20, 0, 0);
  EXPECT_EQ(GCode_Zahl(20 + s.g.Versatz[X]), "20.05");
  // Moving back down to 15 drops the offset to zero, and the stored position is the target without
  // any offset.
  GCode_Spiel(s.p, s.g, 15, 0, 0);
  EXPECT_EQ(s.g.Versatz[X], 0);
  EXPECT_EQ(s.p.Pos.GCode_Position[X], 15);
}

TEST(GCode_Schreiber, Werkzeugliste_und_Werkstueckzeilen) {
  Schreiber s;
  const auto zeilen = s.schreiben(
      "start 1000 2000 500 100000 80000 12000\n"
      "werkzeug Fingerfraeser 3000 1 600 120 1000\n"
      "G00 0 0 1000\nG01 10000 0 1000\n"
      "G00 0 0 1000\nG01 10000 0 1000\n"
      "werkzeug Gravierer 500 2 300 60 500\n"
      "G00 0 0 500\nG01 10000 0 500\n");
  EXPECT_EQ(zeilen.at(0), "%");
  // Each tool is listed once though the first one cuts two objects; D is the diameter in mm (3000
  // µm gives 3) and P the colour.
  EXPECT_EQ(mit_anfang(zeilen, "(TOOL"),
            (std::vector<std::string>{"(TOOL TFingerfraeser D3 P1)", "(TOOL TGravierer D0.5 P2)"}));
  // Z is negated and the far corner is start plus size: I = 1 + 100 = 101, J = 2 + 80 = 82, K =
  // -(0.5 + 12) = -12.5.
  EXPECT_EQ(mit_anfang(zeilen, "(PART"), std::vector<std::string>{"(PART X1 Y2 Z-0.5 I101 J82 K-12.5)"});
  EXPECT_EQ(mit_anfang(zeilen, "(Werk"), std::vector<std::string>{"(Werkst\xFC" "ck groesse X100 Y80 Z-12)"});
  // One tool change per change of tool, the first object included.
  EXPECT_EQ(mit_anfang(zeilen, "M0 "), (std::vector<std::string>{"M0 (Werkzeugwechsel! Werkzeug: Fingerfraeser D 3 mm)",
                                                                  "M0 (Werkzeugwechsel! Werkzeug: Gravierer D 0.5 mm)"}));
}

TEST(GCode_Schreiber, Bogenmittelpunkt_inkrementell_und_abgeschnitten) {
  Schreiber s;
  const auto zeilen = s.schreiben(
      "werkzeug T 3000 1 600 120 2000\n"
      "G00 10000 0 1000\n"
      "G02 20000 0 1000 15000 0\n"
      "G03 10003 0 1000 20001.5 3\n");
  EXPECT_EQ(mit_anfang(zeilen, "G0"), (std::vector<std::string>{
                                          "G0 Z5", "G0 X10 Y0", "G0 Z0.001", "G01 Z-1 F120",
                                          "G02 X20 Y0 Z-1 I5 J0", "G03 X10.003 Y0 Z-1 I0.001 J0.003"}));
}

TEST(GCode_Schreiber, Durchgaenge_bis_zur_Tiefe) {
  Schreiber s;
  // Infeed 1 mm, depth 2.5 mm: passes at -1 and -2, and the last pass goes to the full depth
  // instead of -3.
  const auto zeilen = s.schreiben(
      "werkzeug T 3000 1 600 120 1000\n"
      "G00 0 0 2500\nG01 10000 0 2500\n");
  EXPECT_EQ(mit_anfang(zeilen, "G01 Z"), (std::vector<std::string>{"G01 Z-1 F120", "G01 Z-2 F120", "G01 Z-2.5 F120"}));
  EXPECT_EQ(mit_anfang(zeilen, "G01 X"), (std::vector<std::string>{"G01 X10 Y0 Z-1", "G01 X10 Y0 Z-2", "G01 X10 Y0 Z-2.5"}));
  // Each pass carries its own F600 line with the XY feed.
  EXPECT_EQ(mit_anfang(zeilen, "F"), (std::vector<std::string>{"F600", "F600", "F600"}));
  // Depth equal to a multiple of the infeed: the contour asks for one pass more.
  EXPECT_EQ(mit_anfang(s.schreiben("werkzeug T 3000 1 600 120 1000\nG00 0 0 3000\nG01 10000 0 3000\n"), "G01 Z").size(), 4u);
}

TEST(GCode_Schreiber, Ohne_Zustellung_Meldung_und_nichts_geschrieben) {
  Schreiber s;
  const auto zeilen = s.schreiben(
      "werkzeug T 3000 1 600 120 0\nG00 0 0 1000\nG01 10000 0 1000\n"
      "werkzeug T 3000 1 600 120 2000\nG00 0 0 1000\nG01 10000 0 1000\n");
  // Only the object whose tool has infeed 0 raises the message; it names that object's number, and
  // the text breaks its lines with CR.
  ASSERT_EQ(s.ob.Meldungen.size(), 1u);
  EXPECT_EQ(s.ob.Meldungen[0].Text, "Es wurde keine\rWerkzeugzustellung angegeben\rfür dieses 1 Objekt");
  EXPECT_EQ(s.ob.Meldungen[0].Titel, "Daten Fehlen");
  // The object without infeed is left out, so only form 2 gets its M3 line.
  EXPECT_EQ(mit_anfang(zeilen, "M3("), std::vector<std::string>{"M3(Form 2 )"});
}

// How the file ends and what the comments and depths look like, against the footer file the
// user has (none: a first start).
TEST(GCode_Schreiber, Programmende_Kommentare_und_Vorzeichen) {
  struct Fall {
    const char* name;
    std::optional<std::string> fuss;  // the footer file before writing; none: missing
    std::vector<std::string> ende;    // the file's last lines as written (with their numbers)
  };
  // Without a footer file one holding M30 is made and written before the closing "%"; an empty
  // footer adds nothing, so "%" follows the last move; a footer that brings its own "%", blanks
  // around it or not, gets no second one.
  const Fall faelle[] = {
      {"erster Start: Fuss mit M30 angelegt", std::nullopt, {"N140 G01 X10 Y0 Z0.99", "N150 M30", "%"}},
      {"eigener leerer Fuss bleibt leer", std::string(), {"N140 G01 X10 Y0 Z0.99", "%"}},
      {"eigener Fuss mit %", std::string("M2\r\n%\r\n"), {"N150 M2", "%"}},
      {"eigener Fuss mit % und Blanks", std::string("M2\r\n % \r\n"), {"N150 M2", "%"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Schreiber s;
    const auto fuss = Kopf_Fuss_Pfad(s.p.Orte, Kopf_oder_Fuss::Fuss);
    if (f.fuss) test::Datei_Anlegen(fuss, *f.fuss);
    // Depth -0.99 mm (above the material) with a tool whose name holds brackets.
    s.schreiben("werkzeug Fr\xC3\xA4ser(6mm) 6000 1 600 120 2000\nG00 0 0 -990\nG01 10000 0 -990\n");
    const auto zeilen = test::Dateizeilen(s.pfad);
    ASSERT_GE(zeilen.size(), f.ende.size());
    // Read with Dateizeilen, not schreiben, so the expected end lines keep their N numbers; the
    // final "%" has none.
    EXPECT_EQ(std::vector<std::string>(zeilen.end() - static_cast<long>(f.ende.size()), zeilen.end()), f.ende);
    // The footer file stays byte for byte as it was, or is created holding M30.
    EXPECT_EQ(test::Datei_Bytes(fuss), f.fuss.value_or("M30\r\n"));
    const std::string text = test::Datei_Text(s.pfad);
    // Round brackets in the name turn square inside G-code comments, and ä is written as the byte
    // 0xE4.
    EXPECT_NE(text.find("(TOOL TFr\xE4ser[6mm] D6 P1)"), std::string::npos);
    EXPECT_NE(text.find("M0 (Werkzeugwechsel! Werkzeug: Fr\xE4ser[6mm] D 6 mm)"), std::string::npos);
    // Negating the depth -0.99 gives a positive plunge target, and no double minus sign appears
    // anywhere in the file.
    EXPECT_NE(text.find("G01 Z0.99 F120"), std::string::npos);
    EXPECT_EQ(text.find("--"), std::string::npos);
  }
}

// Backlash on an arc moves its centre with the points, so that start and end stay on one circle.
TEST(GCode_Schreiber, Bogen_mit_Spiel_bleibt_ein_Kreis) {
  Schreiber s;
  s.p.Einst.Spiel_mm = {0.05, 0.05, 0};
  const auto zeilen = s.schreiben(
      "werkzeug T 3000 1 600 120 2000\n"
      "G00 10000 0 1000\nG01 30000 0 1000\nG03 20000 10000 1000 20000 0\nG03 10000 0 1000 20000 0\n");
  const auto boegen = mit_anfang(zeilen, "G03");
  ASSERT_EQ(boegen.size(), 2u);
  // From (30.05, 0) to (20, 10.05): backlash on X at the start, on Y at the end; the centre
  // (20.025, 0.025) is 10.025 mm from both. Then to (10, 0), without backlash: the centre
  // (20.012, 0.038) is 10.012 mm from both, within the cut to 0.001 mm.
  EXPECT_EQ(boegen[0], "G03 X20 Y10.05 Z-1 I-10.025 J0.025");
  EXPECT_EQ(boegen[1], "G03 X10 Y0 Z-1 I0.012 J-10.012");
}

TEST(GCode_Schreiber, Abbruch_laesst_eine_ganze_Datei_zurueck) {
  Schreiber s;
  test::Auftrag_Lesen(s.p, "werkzeug T 3000 1 600 120 1000\nG00 0 0 1000\nG01 10000 0 1000\nG01 0 0 1000\n");
  ASSERT_TRUE(GCode_Datei_Oeffnen(s.p, s.g, s.pfad));
  GCode_Kopf(s.p, s.g);
  // The abort comes after the header, so no object and no spindle start M3 is written, yet the
  // file still ends on a whole line with CR LF.
  s.p.Stopp.Abbruch = true;
  GCode_Objekte(s.p, s.g, GCode_Optionen{});
  GCode_Fuss(s.p, s.g);
  ASSERT_TRUE(GCode_Datei_Schliessen(s.p, s.g));
  const std::string text = test::Datei_Text(s.pfad);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(text.find("M3"), std::string::npos);
}

TEST(GCode_Schreiber, Ende_zur_Parkposition_oder_zum_Nullpunkt_ohne_Versatz) {
  Schreiber s;
  // Backlash on all axes shows that the end moves carry no offset: the zero point is written X0
  // Y0, not X0.05.
  s.p.Einst.Spiel_mm = {0.05, 0.05, 0.05};
  s.p.Einst.Eilgang_XY = 800;
  s.p.Einst.Eilgang_Z = 300;
  ASSERT_TRUE(GCode_Datei_Oeffnen(s.p, s.g, s.pfad));
  GCode_Optionen o;
  o.Werkzeugwechselhoehe = 10;
  // Without park position: coolant and spindle off, up to the change height Z10 at the Z rapid
  // 300, to X0 Y0 at the XY rapid 800, down to Z0, then M02.
  GCode_Ende(s.p, s.g, o, false);
  o.Parkposition_anfahren = true;
  // Park texts are read as numbers, so "50,5" becomes 50.5; after the change height the path rises
  // to the park Z of 20, goes to X100 Y50.5 and stays there.
  o.Park = {"100", "50,5", "20"};
  GCode_Ende(s.p, s.g, o, false);
  // With true the end stops after M9 and M5; numbering runs on across the three calls.
  GCode_Ende(s.p, s.g, o, true);
  ASSERT_TRUE(GCode_Datei_Schliessen(s.p, s.g));
  EXPECT_EQ(test::Datei_Text(s.pfad),
            "M9\r\nN20 M5\r\nN30 G01 Z10 F300\r\nN40 G01 X0 Y0 F800\r\nN50 G01 Z0 F300\r\nN60 M02\r\n"
            "N70 M9\r\nN80 M5\r\nN90 G01 Z10 F300\r\nN100 G01 Z20 F300\r\nN110 G01 X100 Y50.5 F800\r\nN120 M02\r\n"
            "N130 M9\r\nN140 M5\r\n");
}

TEST(GCode_Schreiber, Dateidialog_Vorschlag_Abbruch_und_Wahl) {
  struct Fall {
    const char* letzte;
    const char* vorschlag;
  };
  // The proposal drops the extension from the first dot of the file name on ("teil.b.nc" gives
  // "teil") but leaves a dot in a folder name; an empty last file stays empty.
  const Fall faelle[] = {{"/home/a/teil.ZMW", "/home/a/teil"}, {"/home/a/teil.b.nc", "/home/a/teil"},
                         {"/home/a.x/teil", "/home/a.x/teil"}, {"a.b", "a"}, {"", ""}};
  for (const auto& f : faelle) EXPECT_EQ(GCode_Dateivorschlag(f.letzte), f.vorschlag) << f.letzte;

  Schreiber s;
  s.p.Einst.LetzteDatei = "/home/a/teil.ZMW";
  // With no queued answer the dialog is cancelled: the call fails, reports one message and keeps
  // LetzteDatei.
  EXPECT_FALSE(GCode_Datei_Starten(s.p, s.g));
  ASSERT_EQ(s.ob.Dateidialoge.size(), 1u);
  EXPECT_EQ(s.ob.Dateidialoge[0].Titel, "speichern von ZAM Datei");
  EXPECT_EQ(s.ob.Dateidialoge[0].Filter, "NC Datei|*.nc|DIN Datei|*.din");
  EXPECT_EQ(s.ob.Dateidialoge[0].Vorschlag, "/home/a/teil");
  ASSERT_EQ(s.ob.Meldungen.size(), 1u);  // the cancel, through the error report
  EXPECT_EQ(s.p.Einst.LetzteDatei, "/home/a/teil.ZMW");

  // An abort left from before is cleared once a file is chosen, and the chosen path becomes
  // LetzteDatei.
  s.p.Stopp.Abbruch = true;
  s.ob.Dateiantworten.push_back(Dateiauswahl{s.pfad, 1});
  ASSERT_TRUE(GCode_Datei_Starten(s.p, s.g));
  EXPECT_FALSE(s.p.Stopp.Abbruch);
  EXPECT_EQ(s.p.Einst.LetzteDatei, s.pfad);
  ASSERT_TRUE(GCode_Datei_Beenden(s.p, s.g));
  EXPECT_EQ(test::Datei_Text(s.pfad).substr(0, 3), "%\r\n");
}

TEST(GCode_Schreiber, Unschreibbare_Datei_meldet_Fehler) {
  Schreiber s;
  test::Auftrag_Lesen(s.p, "werkzeug T 3000 1 600 120 1000\nG00 0 0 1000\n");
  // The folder "fehlt" is never made, so opening fails with the path-access error.
  EXPECT_FALSE(GCode_Datei_Schreiben(s.p, s.g, GCode_Optionen{}, s.ordner.Pfad() / "fehlt" / "aus.nc"));
  EXPECT_EQ(s.p.Fehler.Nummer, Fehlernummer::Pfad_Dateizugriff);
  // A full disk: the file opens, the writes fail, closing says so.
  s.p.Fehler.Loeschen();
  // /dev/full exists only on some systems; elsewhere this part is skipped.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(GCode_Datei_Schreiben(s.p, s.g, GCode_Optionen{}, "/dev/full"));
    EXPECT_EQ(s.p.Fehler.Nummer, Fehlernummer::Pfad_Dateizugriff);
    EXPECT_EQ(s.g.Datei, nullptr);
  }
}

}  // namespace
}  // namespace nczam
