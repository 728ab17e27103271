// The HPGL reader: tokens, the pen commands and their coordinates, errors, and the import command.
#include "import/Import_HPGL_Modul.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "Testumgebung.h"
#include "core/Elementleser.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "import/Importbefehle.h"

namespace nczam {
namespace {

using V = std::vector<std::string>;

V token(std::string_view text) {
  V t;
  HPGL_Feld_zerlegen(text, t);
  return t;
}

TEST(HPGL_Token, Felder_zerlegen) {
  const struct {
    std::string_view text;
    V token;
  } faelle[] = {
      {"IN;SP1;PU100,200;PD300,400; ", V{"IN", "SP", "1", "PU", "100", "200", "PD", "300", "400"}},
      {"PAPD ", V{"PAPD"}},
      {"PDPU10 ", V{"PD", "PU", "10"}},
      {"PU1.5 ", V{"PU", "1", "5"}},
      {"A10B-20x ", V{"A", "10", "B", "-20", "x"}},
      {"pr-5/7 ", V{"pr", "-5", "7"}},
      {"  ;; ", V{}},
      {std::string_view("PU\0" "5 ", 5), V{"PU", "5"}},  // code 0 starts no endless walk
      {"Ä12 ", V{"Ä", "12"}},
  };
  for (const auto& f : faelle) EXPECT_EQ(token(f.text), f.token) << f.text;
}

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

// The reader's fields are the items of Elementleser, on random texts of commas, quotes,
// blanks and line ends of every kind.
TEST(HPGL_Felder, Wie_der_Elementleser) {
  const char zeichen[] = {'P', 'U', '1', ',', '"', ' ', '\t', '\r', '\n', ';'};
  std::mt19937 zufall(5);
  for (int runde = 0; runde < 3000; ++runde) {
    std::string text;
    const int laenge = static_cast<int>(zufall() % 40);
    for (int i = 0; i < laenge; ++i) text += zeichen[zufall() % sizeof zeichen];
    auto leser = Elementleser::Ohne_Kopie(text);
    HPGL_Felder felder(text);
    for (;;) {
      const auto erwartet = leser.Element();
      const auto feld = felder.Naechstes();
      ASSERT_EQ(erwartet.has_value(), feld.has_value()) << runde;
      if (!erwartet) break;
      ASSERT_EQ(*feld, *erwartet) << runde;
    }
  }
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

// A coordinate standing alone in its field, as plotter drivers write them, is read as the
// same coordinate inside a command: at the edges of the plain form too (15 and 16 digits, a
// minus sign alone or twice, a minus zero, a minus inside).
TEST(HPGL_Lesen, Koordinate_allein_im_Feld_wie_im_Befehl) {
  const char* texte[] = {"0", "-0", "7", "-35", "007", "12-3", "-", "--5", "123456789012345", "-999999999999999",
                         "1234567890123456", "2147483", "-2147483"};
  for (const char* x : texte) {
    test::Testumgebung allein, befehl;
    allein.p.Einst.HPGL_Faktor_X = befehl.p.Einst.HPGL_Faktor_X = 1;
    allein.p.Einst.HPGL_Faktor_Y = befehl.p.Einst.HPGL_Faktor_Y = 1;
    // "PU;" allows coordinates; then X alone in its field, or after a command letter pair.
    Startzeile_Vorbereiten(allein.p.Vorlage, allein.p.Shell.Gemerktes_Werkzeug);
    Startzeile_Vorbereiten(befehl.p.Vorlage, befehl.p.Shell.Gemerktes_Werkzeug);
    const bool a = HPGL_Text_lesen(allein.p, std::string("PU;\n") + x + ",5;\n");
    const bool b = HPGL_Text_lesen(befehl.p, std::string("PU;PA") + x + ",5;\n");
    EXPECT_EQ(a, b) << x;
    EXPECT_EQ(zeilen(allein.p.Tabelle), zeilen(befehl.p.Tabelle)) << x;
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
      {"jedes PU zaehlt", "PU;PU;PD10,10;", "G01 250 250 2\n"},
      {"nach SP bis PU keine Koordinaten", "SP1;PD10,10;", ""},
      {"VS liefert den Wert 0", "PU10,10;PD20,20,30,30;VS10;", "G00 250 250 1\nG01 500 500 1\nG01 750 750 1\nG01 0 250 1\n"},
      {"Punkt trennt Zahlen", "PU1.5,2;", "G00 25 125 1\n"},
      {"nur das erste Paar nach PR relativ", "PU100,100;PR10,10,20,20;",
       "G00 2500 2500 1\nG01 2750 2750 1\nG01 500 500 1\n"},
      {"kleine Befehle", "pu10,10;pd20,20;", "G00 250 250 1\nG01 500 500 1\n"},
      {"gemischte Schreibung zaehlt nicht", "Pu10,10;", ""},
      {"Bruchteile bleiben", "PU1,3;", "G00 25 75 1\n"},
  };
  for (const auto& f : faelle) {
    test::Testumgebung u;
    EXPECT_EQ(gelesen(f.text, u), std::string("%100 0 0 0\n") + f.zeilen) << f.name;
  }
}

TEST(HPGL_Lesen, Farbe_und_Faktoren) {
  test::Testumgebung u;
  u.p.Einst.HPGL_Faktor_X = 1000;  // plotter units of a millimetre
  u.p.Einst.HPGL_Faktor_Y = 80000;
  gelesen("SP0;PU2,2;SP3;PU4,4;", u);
  EXPECT_EQ(u.p.Tabelle.Zelle(2, Farbe), "1") << "SP0 selects pen 1";
  EXPECT_EQ(u.p.Tabelle.Zelle(2, XPos), "2000");
  EXPECT_EQ(u.p.Tabelle.Zelle(2, YPos), "25");
  EXPECT_EQ(u.p.Tabelle.Zelle(3, Farbe), "3");
  EXPECT_EQ(u.p.Tabelle.Zelle(3, Werkzeug_Art), "1 Fräser");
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
  EXPECT_EQ(zeilen(u.p.Tabelle), "%100 0 0 0\nG00 -250 250 1\nG01 500 500 1\n") << "no end row, no shift";

  u.p.Fehler.Loeschen();
  u.p.Einst.HPGL_Faktor_X = 0;
  test::Datei_Anlegen(u.p.Einst.LetzteDatei, "PU1,1;");
  EXPECT_FALSE(HPGL_Datei_lesen(u.p, a));
  EXPECT_EQ(u.p.Fehler.Nummer, 11);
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
  EXPECT_EQ(u.ob.Dateidialoge[0].Filter, "HPGL Plotter Daten|*.plt");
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
