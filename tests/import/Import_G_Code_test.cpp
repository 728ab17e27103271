// The G-code reader: words, comments, modal motion, arcs, units, depths below the highest point.
#include "import/Import_G_Code_Modul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "Testumgebung.h"
#include "import/Importbefehle.h"

namespace nczam {
namespace {

// "Pen X Y Z" of every row, and I J of arc rows.
std::string zeilen(const Punkttabelle& t) {
  // Cells are compared as the table shows them as text, so millimetre values read from the file
  // appear as micrometres, e.g. X10 becomes "10000".
  std::ostringstream s;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    s << t.Zelle(r, Pen) << ' ' << t.Zelle(r, XPos) << ' ' << t.Zelle(r, YPos) << ' ' << t.Zelle(r, ZPos);
    // Only arc rows carry a centre, so straight moves stay four fields long and a stray I/J on
    // them would show up as a mismatch.
    if (t.Zelle(r, Pen) == "G02" || t.Zelle(r, Pen) == "G03") s << " I" << t.Zelle(r, I) << " J" << t.Zelle(r, J);
    s << '\n';
  }
  return s.str();
}

// One whole-file case: the name shown on failure, the file text, the expected rows and the
// expected XYmin cell of row 1.
struct Fall {
  const char* name;
  const char* datei;
  const char* zeilen;
  const char* dicke;
};

// The file reader adds the "%100" start row and the "M30" end row and shifts the points so the
// smallest X and Y become 0. In the second case the smallest point is X1 Y1, so X5 comes out as
// 4000 and Y2 as 1000. In the first case Z5 is the highest point, so Z-2 is stored as 7000, the
// depth below it, and row 1 records that 7000 as the thickness.
TEST(GCode_Datei_lesen, Faelle) {
  const Fall faelle[] = {
      {"Tiefen unter dem hoechsten Punkt", "G00 X0 Y0 Z5\r\nG01 Z-2\r\nG01 X10\r\nM30\r\n",
       "%100 0 0 0\nG00 0 0 0\nG01 0 0 7000\nG01 10000 0 7000\nM30 0 0 0\n", "7000"},
      {"Zeilen nur mit Koordinaten und jedes G-Wort", "G01 X1 Y1\nX5\nN10 G90 G01 X7\nG1 Y2\n",
       "%100 0 0 0\nG00 0 0 0\nG01 4000 0 0\nG01 6000 0 0\nG01 6000 1000 0\nM30 0 0 0\n", "0"},
      {"Kommentare aendern nichts", "G0 X1 Y0\n(MILL X5)\nG1 Y3 (ZURUECK Z5)\n",
       "%100 0 0 0\nG00 0 0 0\nG01 0 3000 0\nM30 0 0 0\n", "0"},
      {"ohne M30 bis zum Ende, erste Bewegung im Eilgang", "G01 X1 Y1 F300\nG01 X2", "%100 0 0 0\nG00 0 0 0\nG01 1000 0 0\nM30 0 0 0\n", "0"},
      {"nach M30 nichts mehr", "G0 X0 Y0\nG1 X1 M30\nG1 X2\n", "%100 0 0 0\nG00 0 0 0\nM30 0 0 0\n", "0"},
      {"Bogenmitte vom Anfangspunkt aus", "G0 X10 Y0 Z0\nG3 X0 Y10 I-10 J0\n",
       "%100 0 0 0\nG00 10000 0 0\nG03 0 10000 0 I0 J0\nM30 0 0 0\n", "0"},
      {"leere Datei", "", "%100 0 0 0\nM30 0 0 0\n", "0"},
  };
  // A fresh environment per case keeps the table and settings of one case from leaking into the
  // next.
  for (const auto& f : faelle) {
    test::Testumgebung u;
    // The reader takes its path from Einst.LetzteDatei rather than from an argument, so the path
    // must be set before the call.
    u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "teil.nc").string();
    test::Datei_Anlegen(u.p.Einst.LetzteDatei, f.datei);
    Ausdehnungen a;
    ASSERT_TRUE(GCode_Datei_lesen(u.p, a)) << f.name;
    EXPECT_EQ(zeilen(u.p.Tabelle), f.zeilen) << f.name;
    // In row 1, XYmin holds the depth range. In move rows the same column holds the feed, as the
    // test further down shows.
    EXPECT_EQ(u.p.Tabelle.Zelle(1, XYmin), f.dicke) << f.name;
  }
}

// The rows of the text read (without start and end row, without normalisation).
std::string gelesen(std::string_view text, Importbericht* bericht = nullptr) {
  // Without the start row prepared, the bare line reader would have no template to copy rows from.
  // Its output has no start or end row and is not shifted, so negative coordinates stay as read.
  test::Testumgebung u;
  Startzeile_Vorbereiten(u.p.Vorlage, u.p.Shell.Gemerktes_Werkzeug);
  EXPECT_TRUE(GCode_Zeilen_lesen(u.p, text, bericht)) << text;
  return zeilen(u.p.Tabelle);
}

// As CAM post-processors write: comments, modal motion, arcs with I/J or R, inches, distances.
TEST(GCode_Zeilen_lesen, Woerter_wie_CAM_Programme_sie_schreiben) {
  // For R arcs, positive R picks the short arc and negative R the long one. From 0,0 to X10 Y10
  // with R10, the centre is 0,10 or 10,0. G3 (counter-clockwise) takes 0,10 for the short arc, and
  // G2 swaps the two. I/J come out as absolute centres. G20 multiplies by 25400 µm, and G21 in the
  // same line switches back before X3 is taken. Under G91, X2 after X1 gives 3000.
  const struct {
    const char* name;
    const char* text;
    const char* zeilen;
  } faelle[] = {
      {"Kommentare in Klammern und nach Semikolon", "G0 X0 Y0 Z5 (ZURUECK Z9)\nG1 Z-1 ; X99 G0\n(G1 X5)\n",
       "G00 0 0 5000\nG01 0 0 -1000\n"},
      {"modaler Bogen beginnt am richtigen Punkt", "G0 X10 Y0\nG3 X0 Y10 I-10\nX-10 Y0 I0 J-10\n",
       "G00 10000 0 0\nG03 0 10000 0 I0 J0\nG03 -10000 0 0 I0 J0\n"},
      {"R: Halbkreis", "G0 X-10 Y0\nG2 X10 Y0 R10\n", "G00 -10000 0 0\nG02 10000 0 0 I0 J0\n"},
      {"R: G3 kurzer Bogen", "G0 X0 Y0\nG3 X10 Y10 R10\n", "G00 0 0 0\nG03 10000 10000 0 I0 J10000\n"},
      {"R: G3 langer Bogen", "G0 X0 Y0\nG3 X10 Y10 R-10\n", "G00 0 0 0\nG03 10000 10000 0 I10000 J0\n"},
      {"R: G2 kurzer Bogen", "G0 X0 Y0\nG2 X10 Y10 R10\n", "G00 0 0 0\nG02 10000 10000 0 I10000 J0\n"},
      {"R: G2 langer Bogen", "G0 X0 Y0\nG2 X10 Y10 R-10\n", "G00 0 0 0\nG02 10000 10000 0 I0 J10000\n"},
      {"G20 Zoll", "G20\nG0 X1 Y0.5\nG1 X2\nG21 X3\n", "G00 25400 12700 0\nG01 50800 12700 0\nG01 3000 12700 0\n"},
      {"G91 Abstaende", "G91\nG0 X1 Y1\nG1 X2\nY3\nG90 X0\n",
       "G00 1000 1000 0\nG01 3000 1000 0\nG01 3000 4000 0\nG01 0 4000 0\n"},
      {"G90.1 Bogenmitte absolut", "G90.1\nG0 X10 Y0\nG3 X0 Y10 I0 J0\n", "G00 10000 0 0\nG03 0 10000 0 I0 J0\n"},
      {"Satznummern, kleine Buchstaben, ohne Blanks", "N10 g0 x1 y2\nN20G1X3Y4F100\n", "G00 1000 2000 0\nG01 3000 4000 0\n"},
      {"Exponent an der Zahl", "G1 X1e1 Y2.5E-1\n", "G01 10000 250 0\n"},
      {"M2 beendet das Programm", "G0 X0\nM2\nG1 X5\n", "G00 0 0 0\n"},
      {"Zeilen ohne Achsen geben keine Zeile", "G1 X1\nF200\nS1000 M3\nT1 M6\nG4 P1\n", "G01 1000 0 0\n"},
      {"G92, G28 und Zyklen bewegen nicht", "G0 X1 Y1\nG92 X0 Y0\nG28 X0\nG81 X5 Y5 Z-1 R1\nX6 Y6\nG80\nG1 X2\n",
       "G00 1000 1000 0\nG01 2000 6000 0\n"},
  };
  // Each case runs in its own environment through gelesen, so modal state such as G20 or G91 does
  // not carry into the next case.
  for (const auto& f : faelle) EXPECT_EQ(gelesen(f.text), f.zeilen) << f.name;
}

TEST(GCode_Zeilen_lesen, Bericht) {
  Importbericht b;
  b.Einheiten = "Millimeter";
  gelesen("G20 G0 X0 Y0\nG92 X0\nG81 X1 Y1 Z-1 R1\nG1 X[#1+1]\nG18 G2 X1 Z1 I1\nG17 G1 Y", &b);
  EXPECT_EQ(b.Einheiten, "Zoll (G20), in Millimeter umgerechnet");
  EXPECT_EQ(b.Uebergangen, (std::map<std::string, long, std::less<>>{{"G81", 1}, {"G92", 1}}));
  EXPECT_EQ(b.Warnungen,
            (std::vector<std::string>{
                "Zeile 4: Ausdrücke und Parameter (\"[…]\", \"#\") werden nicht ausgewertet; solche Wörter sind übergangen.",
                "Zeile 5: Bögen in der Ebene G18 sind als gerade Strecken übernommen.",
                "Die Datei endet mitten in der Zeile 6; der gelesene Teil ist übernommen."}));
}

// Binary and foreign text neither crash nor hang.
TEST(GCode_Zeilen_lesen, Fremde_Eingaben) {
  // The fixed seed makes every run draw the same texts, 0 to 63 characters long. Even rounds use
  // the 29-character G-code alphabet and odd rounds use any byte. A failed read is accepted, but
  // only with a description starting "Zeile ".
  std::mt19937 zufall(29);
  for (int runde = 0; runde < 2000; ++runde) {
    std::string text(zufall() % 64, '\0');
    for (char& c : text) c = runde % 2 ? static_cast<char>(zufall() % 256) : "GXYZIJKRFM0123456789-.()[;\n #"[zufall() % 29];
    test::Testumgebung u;
    Startzeile_Vorbereiten(u.p.Vorlage, u.p.Shell.Gemerktes_Werkzeug);
    Importbericht b;
    if (!GCode_Zeilen_lesen(u.p, text, &b)) {
      EXPECT_EQ(u.p.Fehler.Beschreibung.rfind("Zeile ", 0), 0u) << text;
    }
  }
}

// Row 3 is the G1 move, after the start row and the G0 row. F250.4 is stored as "250", and colour
// and tool are filled in, but the object counter stays 0.
TEST(GCode_Datei_lesen, Vorschub_Farbe_und_Werkzeug_der_Zeilen) {
  test::Testumgebung u;
  u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "teil.nc").string();
  test::Datei_Anlegen(u.p.Einst.LetzteDatei, "G0 X0 Y0\nG1 X5 F250.4\n");
  Ausdehnungen a;
  ASSERT_TRUE(GCode_Datei_lesen(u.p, a));
  const Punkttabelle& t = u.p.Tabelle;
  EXPECT_EQ(t.Zelle(3, XYmin), "250");
  EXPECT_EQ(t.Zelle(3, Farbe), "1");
  EXPECT_EQ(t.Zelle(3, Werkzeug_Art), "1 (Fräser)");
  EXPECT_EQ(t.Zelle(3, Objekt), "0") << "the reader never raises the object counter";
}

TEST(GCode_Datei_lesen, Ueberlauf_behaelt_die_gelesenen_Zeilen) {
  test::Testumgebung u;
  u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "teil.nc").string();
  test::Datei_Anlegen(u.p.Einst.LetzteDatei, "G0 X-1 Y0 Z1\nG1 X9999999\n");
  Ausdehnungen a;
  EXPECT_FALSE(GCode_Datei_lesen(u.p, a));
  EXPECT_EQ(u.p.Fehler.Nummer, 6);
  EXPECT_EQ(u.p.Fehler.Beschreibung, "Zeile 2: Überlauf");
  EXPECT_EQ(zeilen(u.p.Tabelle), "%100 0 0 0\nG00 -1000 0 1000\n") << "no end row, no normalisation";
}

// G-code as CAM post-processors write it (faelle/lesen/gcode_cam_*): every arc row's centre lies
// at the file's radius from its start and from its end, inches come out in millimetres.
TEST(GCode_Datei_lesen, CAM_Dateien_Boegen_auf_ihrem_Kreis) {
  // Rows 1 and 2 (start and first move) and the final end row are left out. Each arc centre must
  // lie within 1.5 µm of the same radius from the previous row's point and from the row's own
  // point. The width is the largest X compared exactly; for the inch file that is 4.5 × 25400 =
  // 114300 µm.
  const struct {
    const char* fall;
    std::vector<double> radien;  // µm, in the order of the arc rows
    double breite;               // µm, X extent of the row points
  } faelle[] = {
      {"gcode_cam_millimeter", {20000, 2500}, 40000},
      {"gcode_cam_zoll", {12700, 12700, 25400}, 4.5 * 25400},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    test::Testumgebung u;
    u.p.Einst.LetzteDatei = (std::filesystem::path(NCZAM_FAELLE) / "lesen" / f.fall / "eingabe.nc").string();
    Ausdehnungen a;
    Importbericht b;
    ASSERT_TRUE(GCode_Datei_lesen(u.p, a, &b));
    EXPECT_TRUE(b.Warnungen.empty());
    const Punkttabelle& t = u.p.Tabelle;
    std::vector<double> radien;
    double breite = 0;
    for (long r = 3; r < t.Zeilenanzahl(); ++r) {
      breite = std::max(breite, t.Zahlwert(r, XPos));
      if (t.Zelle(r, Pen) != "G02" && t.Zelle(r, Pen) != "G03") continue;
      const double i = t.Zahlwert(r, I), j = t.Zahlwert(r, J);
      const double anfang = std::hypot(t.Zahlwert(r - 1, XPos) - i, t.Zahlwert(r - 1, YPos) - j);
      const double ende = std::hypot(t.Zahlwert(r, XPos) - i, t.Zahlwert(r, YPos) - j);
      EXPECT_NEAR(anfang, ende, 1.5) << "Zeile " << r;
      radien.push_back(anfang);
    }
    ASSERT_EQ(radien.size(), f.radien.size());
    for (std::size_t n = 0; n < radien.size(); ++n) EXPECT_NEAR(radien[n], f.radien[n], 1.5) << n;
    EXPECT_EQ(breite, f.breite);
  }
}

// The menu command wraps the reader with the dialog, object numbering and the follow-up callback.
// The file has two G0-then-G1 groups, so Objektanzahl becomes 2, whereas the bare reader leaves
// Objekt at 0.
TEST(Importieren3, Dialog_Lesen_Nummerieren) {
  test::Testumgebung u;
  Vorbereitungszustand vorbereitung;
  int folgen = 0;
  Importzustand import{[&] { ++folgen; }};
  Importbefehle_Registrieren(u.p, vorbereitung, import);
  const auto datei = u.ordner.Pfad() / "teil.NC";
  test::Datei_Anlegen(datei, "G0 X0 Y0\nG1 X5\nG0 X10\nG1 Y3\nM30\n");
  u.p.Einst.LetzterImportpfad = "/home/a/alt.NC";
  u.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 2});
  ASSERT_TRUE(u.p.Befehle.Ausfuehren(Befehl::Import_GCode));
  EXPECT_EQ(u.ob.Dateidialoge.at(0).Titel, "impotieren G-Code");
  EXPECT_EQ(u.ob.Dateidialoge.at(0).Filter, "Alle Dteien *.*|*.*|NC Daten|*.NC;*.ngc;*.tap;*.gcode;*.cnc;*.din");
  EXPECT_EQ(u.ob.Dateidialoge.at(0).Vorbelegt, 1);
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 2);
  EXPECT_EQ(u.anzeige.Felder[Feld::Anzahl], "2");
  EXPECT_EQ(u.anzeige.Overlay, "");
  EXPECT_EQ(folgen, 1);

  // A broken file: reported, the overlay gone, no follow-ups.
  test::Datei_Anlegen(datei, "G0 X0\nG1 Y99999999\n");
  u.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 2});
  ASSERT_TRUE(u.p.Befehle.Ausfuehren(Befehl::Import_GCode));
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Text.rfind("Fehler #  6 wurde", 0), 0u);
  EXPECT_EQ(u.anzeige.Overlay, "");
  EXPECT_EQ(folgen, 1);
}

}  // namespace
}  // namespace nczam
