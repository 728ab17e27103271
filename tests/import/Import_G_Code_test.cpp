// The G-code reader: modal words, the first G word of a line, depths below the highest point.
#include "import/Import_G_Code_Modul.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Testumgebung.h"
#include "import/Importbefehle.h"

namespace nczam {
namespace {

// "Pen X Y Z" of every row, and I J of arc rows.
std::string zeilen(const Punkttabelle& t) {
  std::ostringstream s;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    s << t.Zelle(r, Pen) << ' ' << t.Zelle(r, XPos) << ' ' << t.Zelle(r, YPos) << ' ' << t.Zelle(r, ZPos);
    if (t.Zelle(r, Pen) == "G02" || t.Zelle(r, Pen) == "G03") s << " I" << t.Zelle(r, I) << " J" << t.Zelle(r, J);
    s << '\n';
  }
  return s.str();
}

struct Fall {
  const char* name;
  const char* datei;
  const char* zeilen;
  const char* dicke;
};

TEST(GCode_Datei_lesen, Faelle) {
  const Fall faelle[] = {
      {"Tiefen unter dem hoechsten Punkt", "G00 X0 Y0 Z5\r\nG01 Z-2\r\nG01 X10\r\nM30\r\n",
       "%100 0 0 0\nG00 0 0 0\nG01 0 0 7000\nG01 10000 0 7000\nM30 0 0 0\n", "7000"},
      {"Zeilen ohne G und das erste G zaehlt", "G01 X1 Y1\nX5\nN10 G90 G01 X7\nG1 Y2\n",
       "%100 0 0 0\nG00 0 0 0\nG01 6000 1000 0\nM30 0 0 0\n", "0"},
      {"Kommentar setzt X", "G0 X1 Y0\n(MILL X5)\nG1 Y3\n", "%100 0 0 0\nG00 0 0 0\nG01 4000 3000 0\nM30 0 0 0\n", "0"},
      {"ohne M30 bis zum Ende, erste Bewegung im Eilgang", "G01 X1 Y1 F300\nG01 X2", "%100 0 0 0\nG00 0 0 0\nG01 1000 0 0\nM30 0 0 0\n", "0"},
      {"nach M30 nichts mehr", "G0 X0 Y0\nG1 X1 M30\nG1 X2\n", "%100 0 0 0\nG00 0 0 0\nM30 0 0 0\n", "0"},
      {"Bogenmitte vom Anfangspunkt aus", "G0 X10 Y0 Z0\nG3 X0 Y10 I-10 J0\n",
       "%100 0 0 0\nG00 10000 0 0\nG03 0 10000 0 I0 J0\nM30 0 0 0\n", "0"},
      {"leere Datei", "", "%100 0 0 0\nM30 0 0 0\n", "0"},
  };
  for (const auto& f : faelle) {
    test::Testumgebung u;
    u.p.Einst.LetzteDatei = (u.ordner.Pfad() / "teil.nc").string();
    test::Datei_Anlegen(u.p.Einst.LetzteDatei, f.datei);
    Ausdehnungen a;
    ASSERT_TRUE(GCode_Datei_lesen(u.p, a)) << f.name;
    EXPECT_EQ(zeilen(u.p.Tabelle), f.zeilen) << f.name;
    EXPECT_EQ(u.p.Tabelle.Zelle(1, XYmin), f.dicke) << f.name;
  }
}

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
  EXPECT_EQ(zeilen(u.p.Tabelle), "%100 0 0 0\nG00 -1000 0 1000\n") << "no end row, no normalisation";
}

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
