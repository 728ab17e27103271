// The HPGL reader: tokens, the pen commands and their coordinates, errors, and the import command.
#include "import/Import_HPGL_Modul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "Testumgebung.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "import/Importbefehle.h"

namespace nczam {
namespace {

// The rows of the table as "Pen X Y NR" lines, start and end row included.
std::string zeilen(const Punkttabelle& t) {
  std::ostringstream s;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r)
    s << t.Zelle(r, Pen) << ' ' << t.Zelle(r, XPos) << ' ' << t.Zelle(r, YPos) << ' ' << t.Zelle(r, NR) << '\n';
  return s.str();
}

// Start row and the text read, without end row and zero shift.
std::string gelesen(std::string_view text, test::Testumgebung& u) {
  Startzeile_Vorbereiten(u.p.Vorlage, u.p.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(u.p.Tabelle, u.p.Vorlage, Importform::HPGL);
  EXPECT_TRUE(HPGL_Text_lesen(u.p, text)) << text;
  return zeilen(u.p.Tabelle);
}

// Coordinates read at once give what Zahlwert gives, also for texts that only start like a
// plain number.
TEST(HPGL_Koordinaten, Wie_Zahlwert) {
  test::Testumgebung u;
  u.p.Einst.HPGL_Faktor_X = 40;
  const char* texte[] = {"4040", "-35", "007", "-0", "0", "12-3", "1.5", " 12", "+12", "12 3", "12e2", "12E",
                         "123456789012345", "1234567890123456", "-999999999999999", "", "-", "--5", "5x", "2147483"};
  for (const char* x : texte) {
    const double mikrometer = Runden_Gerade(Zahlwert(x) * 1000);
    const bool im_bereich = std::fabs(mikrometer) <= 2147483647;  // else an overflow error
    ASSERT_EQ(HPGL_Koordinaten_umrechnen(u.p, x, "0"), im_bereich) << x;
    if (!im_bereich) continue;
    EXPECT_EQ(u.p.Vorlage.X, mikrometer / 40 * 1000) << x;
    EXPECT_EQ(std::signbit(u.p.Vorlage.X), std::signbit(mikrometer)) << x;
  }
}

// The numbers of plotter files: decimals, signs, a point or sign alone; "100.5" is one number.
TEST(HPGL_Lesen, Zahlen) {
  const struct {
    const char* x;
    const char* xpos;  // µm, with the default factor (25 µm a unit)
  } faelle[] = {{"100.5", "2512,5"}, {"-0", "0"}, {"+12", "300"}, {".5", "12,5"}, {"-.5", "-12,5"}, {"007", "175"},
                {"2.", "50"}, {"0.04", "1"}, {"1.0000000000000000000001", "25"}, {"- 4", "100"}};
  for (const auto& f : faelle) {
    test::Testumgebung u;
    gelesen(std::string("PU;PD") + f.x + ",0;", u);
    ASSERT_EQ(u.p.Tabelle.Zeilenanzahl(), 3) << f.x;
    EXPECT_EQ(u.p.Tabelle.Zelle(3, XPos), f.xpos) << f.x;
  }
}

TEST(HPGL_Lesen, Stiftbefehle_und_Koordinaten) {
  const struct {
    const char* name;
    const char* text;
    const char* zeilen;  // after the start row "%100 0 0 0"
  } faelle[] = {
      {"zwei Objekte", "IN;SP1;PU0,0;PD100,0,100,100;PU200,200;PD300,300;",
       "G00 0 0 1\nG01 2500 0 1\nG01 2500 2500 1\nG00 5000 5000 2\nG01 7500 7500 2\n"},
      {"jedes PU zaehlt, der Strich beginnt am Stift", "PU;PU;PD10,10;", "G00 0 0 2\nG01 250 250 2\n"},
      {"nach SP zeichnet PD", "SP1;PD10,10;", "G00 0 0 1\nG01 250 250 1\n"},
      {"Parameter anderer Anweisungen sind keine Koordinaten", "PU10,10;PD20,20,30,30;VS10;FS4;CT1;DI0,1;SI.2,.3;",
       "G00 250 250 1\nG01 500 500 1\nG01 750 750 1\n"},
      {"PW und LT nach einer Form: kein Schnitt zum Ursprung", "PU0,0;PD100,0;PW1;LT;PU200,0;PD300,0;PW0.35,1;LT2,4;",
       "G00 0 0 1\nG01 2500 0 1\nG00 5000 0 2\nG01 7500 0 2\n"},
      {"Dezimalzahlen", "PU1.5,2;PD3,4.25;", "G00 37,5 50 1\nG01 75 106,25 1\n"},
      {"PR gilt fuer jedes folgende Paar", "PU100,100;PR10,10,20,20;", "G00 2500 2500 1\nG01 2750 2750 1\nG01 3250 3250 1\n"},
      {"PA und PR als Art bis zur naechsten", "PU0,0;PR;PD10,0;PU;PD0,10;PA;PD5,5;",
       "G00 0 0 1\nG01 250 0 1\nG00 250 0 2\nG01 250 250 2\nG01 125 125 2\n"},
      {"PU mit Paaren nach SP, Zuege mit PA (libplot)",
       "IN;SP1;PU;SP1;PA100,100;PD;PA200,100,200,200;PU;SP1;PA300,300;PD;PA400,300;PU;PA0,0;SP0;",
       "G00 2500 2500 1\nG01 5000 2500 1\nG01 5000 5000 1\nG00 7500 7500 2\nG01 10000 7500 2\n"},
      {"Fahrten mit gehobenem Stift geben keine Zeile", "PU10,10;PU20,20,30,30;PU;PA0,0;", ""},
      {"PD ohne Paar markiert den Punkt", "PU10,10;PD;PU;", "G00 250 250 1\n"},
      {"kleine und gemischte Schreibung", "pu10,10;pd20,20;Pu30,30;pD40,40;",
       "G00 250 250 1\nG01 500 500 1\nG00 750 750 2\nG01 1000 1000 2\n"},
      {"Anweisungen ohne Semikolon", "PU0,0PD10,0 PU", "G00 0 0 1\nG01 250 0 1\n"},
      {"Beschriftung bis zu ihrem Endzeichen", "PU0,0;PD10,0;LBPU50,50;PD99,99\x03;PD20,0;",
       "G00 0 0 1\nG01 250 0 1\nG01 500 0 1\n"},
      {"DT setzt das Endzeichen", "PU0,0;DT#;LBPD9,9;#PD10,0;DT;LBPD8,8\x03PD20,0;",
       "G00 0 0 1\nG01 250 0 1\nG01 500 0 1\n"},
      {"SM mit einem Buchstaben", "SMP;PU0,0;PD4,0;SM;PD8,0;", "G00 0 0 1\nG01 100 0 1\nG01 200 0 1\n"},
      {"Text in Anfuehrungszeichen", "BP1,\"PD5,5;\";PU0,0;PD4,0;", "G00 0 0 1\nG01 100 0 1\n"},
      {"PE, 7 Bit: gehoben, absolut, dann relativ", "PE7<=GeOkCb__CbDb_;",
       "G00 2500 5000 1\nG01 3750 5000 1\nG01 3750 6250 1\nG01 2500 6250 1\n"},
      {"PE, 8 Bit", "PE<=G\xC3\x82O\xC3\x85" "c\xC3\x80\xC2\xBF;", "G00 2500 5000 1\nG01 3750 5000 1\n"},
      {"PE mit Nachkommastellen", "PE7>a=GeOk;", "G00 0 0 1\nG01 1250 2500 1\n"},
      {"Rechteck EA", "PU10,10;EA20,30;PD40,40;",
       "G00 250 250 1\nG01 500 250 1\nG01 500 750 1\nG01 250 750 1\nG01 250 250 1\nG00 250 250 2\nG01 1000 1000 2\n"},
  };
  for (const auto& f : faelle) {
    test::Testumgebung u;
    EXPECT_EQ(gelesen(f.text, u), std::string("%100 0 0 0\n") + f.zeilen) << f.name;
  }
}

// SC in user units, its three types, and IP: the drawing lands where the plotter puts it.
TEST(HPGL_Lesen, Skalierung) {
  const struct {
    const char* name;
    const char* text;
    const char* zeilen;
  } faelle[] = {
      {"Grenzen", "IP0,0,1000,1000;SC0,100,0,100;PU10,10;PD20,10;", "G00 2500 2500 1\nG01 5000 2500 1\n"},
      {"Grenzen gespiegelt", "IP0,0,1000,1000;SC100,0,0,100;PU10,10;PD20,10;", "G00 22500 2500 1\nG01 20000 2500 1\n"},
      {"isotrop, mittig", "IP0,0,2000,1000;SC0,100,0,100,1;PU0,0;PD100,100;", "G00 12500 0 1\nG01 37500 25000 1\n"},
      {"isotrop, links", "IP0,0,2000,1000;SC0,100,0,100,1,0,0;PU0,0;PD100,100;", "G00 0 0 1\nG01 25000 25000 1\n"},
      {"Punktfaktor", "IP100,100,200,200;SC0,2,0,3,2;PU1,1;PD2,2;", "G00 2550 2575 1\nG01 2600 2650 1\n"},
      {"SC; schaltet ab", "IP0,0,1000,1000;SC0,100,0,100;PU10,10;SC;PD20,10;", "G00 2500 2500 1\nG01 500 250 1\n"},
      {"IP danach rechnet neu", "SC0,100,0,100;IP0,0,1000,1000;PU10,10;PD20,10;", "G00 2500 2500 1\nG01 5000 2500 1\n"},
      {"PR in Benutzereinheiten", "IP0,0,1000,1000;SC0,100,0,100;PU10,10;PR10,0;", "G00 2500 2500 1\nG01 5000 2500 1\n"},
      {"IN schaltet ab", "IP0,0,1000,1000;SC0,100,0,100;IN;PU10,10;PD20,10;", "G00 250 250 1\nG01 500 250 1\n"},
  };
  for (const auto& f : faelle) {
    test::Testumgebung u;
    EXPECT_EQ(gelesen(f.text, u), std::string("%100 0 0 0\n") + f.zeilen) << f.name;
  }
}

struct Punkt {
  double x, y;
};

// The points of the rows after the start row, with the fractions the cells hold.
std::vector<Punkt> punkte(const Punkttabelle& t) {
  std::vector<Punkt> p;
  for (long r = 2; r <= t.Zeilenanzahl(); ++r)
    p.push_back({Zahl_Lesen(t.Zelle(r, XPos)).value_or(NAN), Zahl_Lesen(t.Zelle(r, YPos)).value_or(NAN)});
  return p;
}

// CI, AA, AR, AT and RT as arcs: every point on the circle, the ends where the plotter ends.
TEST(HPGL_Lesen, Boegen_in_Strecken) {
  const struct {
    const char* name;
    const char* text;
    double cx, cy, r;  // µm
    double ende_x, ende_y;
  } faelle[] = {
      {"CI", "PU100,100;CI40;", 2500, 2500, 1000, 3500, 2500},
      {"CI negativ", "PU100,100;CI-40;", 2500, 2500, 1000, 1500, 2500},
      {"AA", "PU0,0;PD;AA0,100,90;", 0, 2500, 2500, 2500, 2500},
      {"AA im Uhrzeigersinn", "PU0,0;PD;AA0,100,-90;", 0, 2500, 2500, -2500, 2500},
      {"AR", "PU0,0;PD;AR0,100,180;", 0, 2500, 2500, 0, 5000},
      {"AT", "PU0,0;PD;AT100,100,200,0;", 2500, 0, 2500, 5000, 0},
      {"AT andersherum", "PU0,0;PD;AT100,-100,200,0;", 2500, 0, 2500, 5000, 0},
      {"RT", "PU0,0;PD;RT100,100,200,0;", 2500, 0, 2500, 5000, 0},
      {"AA mit Sehnenwinkel", "PU400,0;PD;AA0,0,360,2;", 0, 0, 10000, 10000, 0},
  };
  for (const auto& f : faelle) {
    test::Testumgebung u;
    gelesen(f.text, u);
    const auto p = punkte(u.p.Tabelle);
    ASSERT_GE(p.size(), 3u) << f.name;
    for (const Punkt& q : p) EXPECT_NEAR(std::hypot(q.x - f.cx, q.y - f.cy), f.r, 0.02) << f.name;  // 1/1000 unit
    EXPECT_NEAR(p.back().x, f.ende_x, 1e-6) << f.name;
    EXPECT_NEAR(p.back().y, f.ende_y, 1e-6) << f.name;
    EXPECT_EQ(u.p.Tabelle.Zelle(2, Pen), "G00") << f.name;
  }
  // The half circle of AT passes through its middle point (2500, 2500) or (2500, -2500).
  for (const auto& [text, mitte_y] : {std::pair{"PU0,0;PD;AT100,100,200,0;", 2500.0}, std::pair{"PU0,0;PD;AT100,-100,200,0;", -2500.0}}) {
    const double y = mitte_y;
    test::Testumgebung u;
    gelesen(text, u);
    const auto p = punkte(u.p.Tabelle);
    const auto oben = std::max_element(p.begin(), p.end(), [y](const Punkt& a, const Punkt& b) { return a.y * y < b.y * y; });
    EXPECT_NEAR(oben->y, y, 1e-6) << text;
  }
  // Pen up, AA only moves; after CI the pen stands at the centre again; CI is its own object.
  test::Testumgebung u;
  EXPECT_EQ(gelesen("PU0,0;AA0,100,90;PD200,100;", u), "%100 0 0 0\nG00 2500 2500 1\nG01 5000 2500 1\n");
  test::Testumgebung v;
  gelesen("PU0,0;PD40,0;CI40;PD40,40;", v);
  const auto& t = v.p.Tabelle;
  EXPECT_EQ(t.Zelle(2, NR), "1");
  EXPECT_EQ(t.Zelle(4, Pen), "G00");
  EXPECT_EQ(t.Zelle(4, NR), "2");
  EXPECT_EQ(t.Zelle(t.Zeilenanzahl() - 1, Pen), "G00");
  EXPECT_EQ(t.Zelle(t.Zeilenanzahl() - 1, XPos), "1000");
  EXPECT_EQ(t.Zelle(t.Zeilenanzahl() - 1, NR), "3");
}

// BZ and BR: cubic Bezier curves, every point on the curve, the end where the curve ends.
TEST(HPGL_Lesen, Bezierkurven) {
  for (const char* text : {"PU0,0;PD;BZ0,400,400,-400,400,0;", "PU0,0;PD;BR0,400,400,-400,400,0;",
                           "PU0,0;PD;BR0,200,200,-200,200,0,0,200,200,-200,200,0;"}) {
    test::Testumgebung u;
    gelesen(text, u);
    const auto p = punkte(u.p.Tabelle);
    ASSERT_GE(p.size(), 9u) << text;
    // x(t) = 1200 t² (1 - t) · … : the curve's own equation, in µm (25 µm a unit).
    const bool zwei = std::string_view(text).find(",0,200") != std::string_view::npos;
    const double s = zwei ? 5000 : 10000;
    for (const Punkt& q : p) {
      const double x0 = zwei && q.x > s ? s : 0;
      const double rest = q.x - x0;
      // Find t on the curve whose x is the point's (x rises with t), then compare y.
      double lo = 0, hi = 1;
      for (int n = 0; n < 60; ++n) {
        const double t = (lo + hi) / 2, v = 1 - t;
        ((3 * v * t * t + t * t * t) * s < rest ? lo : hi) = t;
      }
      const double t = lo, v = 1 - t;
      EXPECT_NEAR(q.y, 3 * v * v * t * s - 3 * v * t * t * s, 0.05) << text << " x " << q.x;
    }
    EXPECT_NEAR(p.back().x, zwei ? 2 * s : s, 1e-6) << text;
    EXPECT_NEAR(p.back().y, 0, 1e-6) << text;
  }
}

// With "Kreis in Strecken" off an arc is one arc row with its centre and radius.
TEST(HPGL_Lesen, Boegen_als_Bogenzeilen) {
  test::Testumgebung u;
  u.p.Einst.Kreis_in_Strecken = 0;
  gelesen("PU100,100;CI40;PU0,0;PD;AA0,100,-90;PD0,0;", u);
  const auto& t = u.p.Tabelle;
  ASSERT_EQ(t.Zeilenanzahl(), 6);
  auto zeile = [&t](long r) {
    return t.Zelle(r, Pen) + ' ' + t.Zelle(r, XPos) + ' ' + t.Zelle(r, YPos) + ' ' + t.Zelle(r, I) + ' ' + t.Zelle(r, J) +
           ' ' + t.Zelle(r, R);
  };
  EXPECT_EQ(zeile(2), "G00 3500 2500 0 0 0");
  EXPECT_EQ(zeile(3), "G03 3500 2500 2500 2500 1000");
  EXPECT_EQ(zeile(4), "G00 0 0 0 0 0");
  EXPECT_EQ(zeile(5), "G02 -2500 2500 0 2500 2500");
  EXPECT_EQ(zeile(6), "G01 0 0 0 0 0");
}

// The report: what was passed over by mnemonic, warnings in German, a file cut inside an
// instruction keeps what was read.
TEST(HPGL_Lesen, Bericht) {
  test::Testumgebung u;
  Importbericht b;
  Startzeile_Vorbereiten(u.p.Vorlage, u.p.Shell.Gemerktes_Werkzeug);
  ASSERT_TRUE(HPGL_Text_lesen(u.p, "IN;SP1;PU0,0;PD10,0;LBText\x03;ZZ1;ZZ2;QQ;RA5,5;RO90;PD10,20,30", &b));
  EXPECT_EQ(b.Uebergangen, (std::map<std::string, long, std::less<>>{{"LB", 1}, {"QQ", 1}, {"RA", 1}, {"ZZ", 2}}));
  ASSERT_EQ(b.Warnungen.size(), 2u);
  EXPECT_EQ(b.Warnungen[0], "RO90 (Zeile 1): die Drehung des Plotters ist nicht angewendet.");
  EXPECT_EQ(b.Warnungen[1], "Die Datei endet mitten in der Anweisung PD (Zeile 1); der gelesene Teil ist übernommen.");
  EXPECT_EQ(zeilen(u.p.Tabelle), "G00 0 0 1\nG01 250 0 1\nG01 250 500 1\n");

  Importbericht c;
  c.Einheiten = "Plottereinheiten";
  ASSERT_TRUE(HPGL_Text_lesen(u.p, "PU;LBoffen", &c));
  EXPECT_EQ(c.Warnungen, std::vector<std::string>{"Die Datei endet mitten in der Anweisung LB (Zeile 1); der gelesene Teil ist übernommen."});
  ASSERT_TRUE(HPGL_Text_lesen(u.p, "SC0,1,0,1;PU0,0;", &c));
  EXPECT_EQ(c.Einheiten, "Plottereinheiten; Benutzereinheiten (SC) in Plottereinheiten umgerechnet");
  EXPECT_EQ(c.Warnungen.back(), "SC ohne IP (Zeile 1): die Skalierpunkte P1 und P2 sind als 0,0 und 10000,10000 angenommen.");
}

// Printer-language wrappers, binary and foreign text neither crash nor hang; the part that is
// HPGL is read.
TEST(HPGL_Lesen, Fremde_Eingaben) {
  test::Testumgebung u;
  EXPECT_EQ(gelesen("\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1b" "E\x1b%0BIN;PU0,0;PD4,0;\x1b%0A\x1b" "E\x1b%-12345X", u),
            "%100 0 0 0\nG00 0 0 1\nG01 100 0 1\n");
  std::mt19937 zufall(23);
  for (int runde = 0; runde < 2000; ++runde) {
    std::string text(zufall() % 64, '\0');
    for (char& c : text) c = runde % 2 ? static_cast<char>(zufall() % 256) : "PUDACIRTSE0123456789-.,;\x03\x1b\"#"[zufall() % 27];
    test::Testumgebung v;
    Startzeile_Vorbereiten(v.p.Vorlage, v.p.Shell.Gemerktes_Werkzeug);
    if (!HPGL_Text_lesen(v.p, text)) {
      EXPECT_EQ(v.p.Fehler.Beschreibung.rfind("Zeile ", 0), 0u) << text;
    }
    for (long r = 1; r <= v.p.Tabelle.Zeilenanzahl(); ++r) ASSERT_TRUE(std::isfinite(v.p.Tabelle.Zahlwert(r, XPos))) << text;
  }
}

TEST(HPGL_Datei_lesen, Leere_Datei_Start_und_Endzeile) {
  test::Testumgebung u;
  u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "leer.plt").string();
  test::Datei_Anlegen(u.p.Einst.LetzteDatei, "");
  Ausdehnungen a;
  ASSERT_TRUE(HPGL_Datei_lesen(u.p, a));
  EXPECT_EQ(zeilen(u.p.Tabelle), "%100 0 0 0\nM30 0 0 1\n");
  EXPECT_EQ(u.p.Tabelle.Zelle(2, Objekt), "1");
}

TEST(HPGL_Datei_lesen, Fehler_behalten_was_gelesen_ist) {
  test::Testumgebung u;
  Ausdehnungen a;
  u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "fehlt.plt").string();
  EXPECT_FALSE(HPGL_Datei_lesen(u.p, a));
  EXPECT_EQ(u.p.Fehler.Nummer, 53);
  EXPECT_EQ(zeilen(u.p.Tabelle), "%100 0 0 0\n") << "only the start row";
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);

  u.p.Fehler.Loeschen();
  u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "gross.plt").string();
  test::Datei_Anlegen(u.p.Einst.LetzteDatei, "PU-10,10;PD20,20;PD3000000,0;PD1,1;");
  EXPECT_FALSE(HPGL_Datei_lesen(u.p, a));
  EXPECT_EQ(u.p.Fehler.Nummer, 6);
  EXPECT_EQ(u.p.Fehler.Beschreibung, "Zeile 1: Überlauf");
  EXPECT_EQ(zeilen(u.p.Tabelle), "%100 0 0 0\nG00 -250 250 1\nG01 500 500 1\n") << "no end row, no shift";
  u.p.Fehler.Loeschen();
  test::Datei_Anlegen(u.p.Einst.LetzteDatei, "IN;\r\nPU0,0;\r\nPD10,0;PD3000000,0;\r\n");
  EXPECT_FALSE(HPGL_Datei_lesen(u.p, a));
  EXPECT_EQ(u.p.Fehler.Beschreibung, "Zeile 3: Überlauf");

  u.p.Fehler.Loeschen();
  u.p.Einst.HPGL_Faktor_X = 0;
  test::Datei_Anlegen(u.p.Einst.LetzteDatei, "PU1,1;");
  EXPECT_FALSE(HPGL_Datei_lesen(u.p, a));
  EXPECT_EQ(u.p.Fehler.Nummer, 11);
  EXPECT_EQ(u.p.Fehler.Beschreibung, "Zeile 1: Division durch Null");
}

// --- Files as the programs users plot from write them (faelle/erzeugen_plotter.py) ---

// A shape of the true drawing (mm): its distance from a point.
struct Form {
  const char* name;
  bool geschlossen;
  std::function<double(double, double)> abstand;
};

double strecke_abstand(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

double streckenzug_abstand(double x, double y, const std::vector<Punkt>& zug) {
  double d = INFINITY;
  for (std::size_t i = 1; i < zug.size(); ++i) d = std::min(d, strecke_abstand(x, y, zug[i - 1].x, zug[i - 1].y, zug[i].x, zug[i].y));
  return d;
}

// The drawing of erzeugen_plotter.py in mm, Y up, scaled by s: the rectangle, the circle and
// the curve (as 20000 points along it: far closer than the tolerance).
std::vector<Form> svg_zeichnung(double s) {
  std::vector<Punkt> kurve;
  const Punkt p[4] = {{35, 25}, {40, 50}, {50, 5}, {55, 40}};  // "M 35 35 C 40 10 50 55 55 20", Y up
  for (int i = 0; i <= 20000; ++i) {
    const double t = i / 20000.0, u = 1 - t;
    kurve.push_back({s * (u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x),
                     s * (u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y)});
  }
  const std::vector<Punkt> rechteck = {{0, 0}, {30 * s, 0}, {30 * s, 20 * s}, {0, 20 * s}, {0, 0}};
  return {{"Rechteck", true, [rechteck](double x, double y) { return streckenzug_abstand(x, y, rechteck); }},
          {"Kreis", true, [s](double x, double y) { return std::fabs(std::hypot(x - 70 * s, y - 30 * s) - 15 * s); }},
          {"Kurve", false, [kurve](double x, double y) { return streckenzug_abstand(x, y, kurve); }}};
}

// The pic drawing of erzeugen_plotter.py in mm: the circle, and the line with its arc.
std::vector<Form> pic_zeichnung() {
  constexpr double z = 25.4;
  return {{"Kreis", true, [](double x, double y) { return std::fabs(std::hypot(x - z, y - z) - z / 2); }},
          {"Linie mit Bogen", false, [](double x, double y) {
             const double linie = strecke_abstand(x, y, 0, 0, 2 * z, 0);
             // The quarter arc about (2, 1) in from (2, 0) to (3, 1).
             const double bogen = x >= 2 * z && y <= z ? std::fabs(std::hypot(x - 2 * z, y - z) - z) : INFINITY;
             return std::min(linie, bogen);
           }}};
}

TEST(HPGL_Datei_lesen, Dateien_der_Programme_gegen_die_wahre_Geometrie) {
  // Tolerances: the files that round to whole plotter units (25 µm) put every point, and the
  // corner the zero shift starts from, up to half a unit off on each axis (35 µm between them),
  // the flattened circles of the vector programs lie up to 4 µm off the circle (their four
  // Bezier arcs), and the table holds whole µm after the zero shift: 41 µm. The files of exact
  // arcs (CI, AA) keep 2 µm.
  const double quantisiert = 0.025 * std::sqrt(2.0) + 0.004 + 0.002;
  // pstoedit's "hpgl" driver takes ghostscript's flattened circle, rounded from PostScript
  // points to plotter units: its points lie up to 45 µm off the circle in the file itself.
  const double pstoedit = 0.050 + 0.002;
  const struct {
    const char* fall;
    std::vector<Form> formen;
    double toleranz;       // mm
    double text_ab_y;      // objects passed over as text lie above this (mm); none: no text
    const char* uebergangen;  // what the report names, "LB 1" or ""
  } faelle[] = {
      {"hpgl_inkscape", svg_zeichnung(1), quantisiert, INFINITY, ""},
      {"hpgl_pstoedit", svg_zeichnung(1), pstoedit, INFINITY, "LB 1"},
      // libplot fits the 11-inch page into its 8-inch square.
      {"hpgl_pstoedit_libplot", svg_zeichnung(8.0 / 11.0), quantisiert, 35 * 8.0 / 11.0, ""},
      {"hpgl_libplot_pic", pic_zeichnung(), 0.002, 40, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    test::Testumgebung u;
    u.p.Einst.LetzteDatei = (std::filesystem::path(NCZAM_FAELLE) / "lesen" / f.fall / "eingabe.plt").string();
    Ausdehnungen a;
    Importbericht b;
    ASSERT_TRUE(HPGL_Datei_lesen(u.p, a, &b));
    EXPECT_TRUE(b.Warnungen.empty());
    std::string uebergangen;
    for (const auto& [art, n] : b.Uebergangen) uebergangen += art + " " + std::to_string(n);
    EXPECT_EQ(uebergangen, f.uebergangen);
    // The objects, each with its points (mm) and whether it closes.
    const Punkttabelle& t = u.p.Tabelle;
    std::map<long, std::vector<Punkt>> objekte;
    for (long r = 2; r < t.Zeilenanzahl(); ++r)
      objekte[static_cast<long>(t.Zahlwert(r, NR))].push_back(
          {Zahl_Lesen(t.Zelle(r, XPos)).value_or(NAN) / 1000, Zahl_Lesen(t.Zelle(r, YPos)).value_or(NAN) / 1000});
    std::vector<int> getroffen(f.formen.size(), 0);
    for (const auto& [nr, p] : objekte) {
      // The shape the object follows: the one whose farthest point is nearest.
      std::size_t beste = 0;
      double fehler = INFINITY;
      for (std::size_t i = 0; i < f.formen.size(); ++i) {
        double d = 0;
        for (const Punkt& q : p) d = std::max(d, f.formen[i].abstand(q.x, q.y));
        if (d < fehler) {
          fehler = d;
          beste = i;
        }
      }
      if (fehler > f.toleranz) {
        // Text drawn as strokes, where the drawing has its text.
        for (const Punkt& q : p) EXPECT_GT(q.y, f.text_ab_y) << "Objekt " << nr << " folgt keiner Form";
        continue;
      }
      ++getroffen[beste];
      const bool geschlossen = p.size() > 2 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) < f.toleranz;
      EXPECT_EQ(geschlossen, f.formen[beste].geschlossen) << f.formen[beste].name;
      // The whole shape, not a part of it: the points span its extent.
      double ausdehnung = 0;
      for (const Punkt& q : p) ausdehnung = std::max(ausdehnung, std::hypot(q.x - p.front().x, q.y - p.front().y));
      EXPECT_GT(ausdehnung, 10 * (f.toleranz < 0.01 ? 2.0 : 0.7)) << f.formen[beste].name;
    }
    for (std::size_t i = 0; i < f.formen.size(); ++i) EXPECT_EQ(getroffen[i], 1) << f.formen[i].name;
  }
  // With its knife settings Inkscape cuts small corner arcs and a precut at the origin: the
  // three shapes and the precut, nothing lost, no cut back to the origin after a shape.
  test::Testumgebung u;
  u.p.Einst.LetzteDatei = (std::filesystem::path(NCZAM_FAELLE) / "lesen" / "hpgl_inkscape_voreinstellung" / "eingabe.plt").string();
  Ausdehnungen a;
  Importbericht b;
  ASSERT_TRUE(HPGL_Datei_lesen(u.p, a, &b));
  Objekte_Zaehlen(u.p.Tabelle, b);
  EXPECT_EQ(b.Objekte, 4);
  EXPECT_EQ(b.Geschlossene_Objekte, 0) << "the overcut runs past the start";
}

// --- The command ---

struct Importumgebung : test::Testumgebung {
  Vorbereitungszustand vorbereitung;
  int folgen = 0;
  Importzustand import{[this] { ++folgen; }};
  Importumgebung() { Importbefehle_Registrieren(p, vorbereitung, import); }
};

TEST(Importieren1, Waehlt_liest_entfernt_Doppelte_und_verschiebt) {
  Importumgebung u;
  const auto datei = u.ordner.Pfad() / "teil.plt";
  test::Datei_Anlegen(datei, "IN;SP2;PU-100,0;PD0,0,0,1,100,100;PU;\r\n");
  u.p.Einst.LetzterImportpfad = "/home/a/alt.plt";
  u.p.Einst.Doppelpunktabstand = 30;
  u.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 1});
  ASSERT_TRUE(u.p.Befehle.Ausfuehren(Befehl::Import_HPGL));

  ASSERT_EQ(u.ob.Dateidialoge.size(), 1u);
  EXPECT_EQ(u.ob.Dateidialoge[0].Titel, "impotieren HPGL");
  EXPECT_EQ(u.ob.Dateidialoge[0].Filter, "HPGL Plotter Daten|*.plt;*.hpgl");
  EXPECT_EQ(u.ob.Dateidialoge[0].Vorschlag, "/home/a/alt");
  EXPECT_EQ(u.ob.Titel, "NC-ZAM " + datei.string());
  EXPECT_EQ(u.p.Einst.LetzteDatei, datei.string());
  EXPECT_EQ(u.p.Einst.LetzterImportpfad, datei.string());
  EXPECT_EQ(u.ob.Freigaben[Befehl::Speichern], false);
  EXPECT_EQ(u.ob.Freigaben[Befehl::Speichern_unter], true);
  EXPECT_EQ(u.ob.Freigaben[Befehl::Hinzufuegen], true);
  EXPECT_EQ(u.ob.Freigaben[Befehl::Markierte_Speichern], true);
  // (0,1) lies within 30 µm of (0,0) (25 µm) and goes; shifted by 2500 in X.
  EXPECT_EQ(zeilen(u.p.Tabelle), "%100 0 0 0\nG00 0 0 1\nG01 2500 0 1\nG01 5000 2500 1\nM30 0 0 2\n");
  EXPECT_EQ(u.p.Tabelle.Zelle(2, Farbe), "2");
  EXPECT_EQ(u.p.Tabelle.Zelle(1, Z_Max_Zu), "10000");
  EXPECT_EQ(u.folgen, 1);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);
}

TEST(Importieren1, Abbruch_und_kurzer_Pfad_werden_gemeldet_die_Tabelle_bleibt) {
  const struct {
    const char* name;
    const char* importpfad;
    const char* meldung;
  } faelle[] = {
      {"Abbruch", "/home/a/alt.plt", "Fehler #  32755 wurde ausgelöst von NC-ZAM \r"},
      {"kurzer Pfad", "a.pl", "Fehler #  5 wurde ausgelöst von NC-ZAM \r"},
  };
  for (const auto& f : faelle) {
    Importumgebung u;
    u.p.Tabelle.Zelle_Setzen(u.p.Tabelle.Zeile_Anhaengen(), Pen, "%100");
    u.p.Einst.LetzterImportpfad = f.importpfad;
    u.p.Befehle.Ausfuehren(Befehl::Import_HPGL);
    ASSERT_EQ(u.ob.Meldungen.size(), 1u) << f.name;
    EXPECT_EQ(u.ob.Meldungen[0].Text.rfind(f.meldung, 0), 0u) << u.ob.Meldungen[0].Text;
    EXPECT_EQ(u.p.Tabelle.Zeilenanzahl(), 1) << f.name;
    EXPECT_EQ(u.folgen, 0) << f.name;
    EXPECT_EQ(u.p.Einst.LetzterImportpfad, f.importpfad) << f.name;
  }
}

}  // namespace
}  // namespace nczam
