// nc-zam-cli importieren: the format by --format or extension, the outputs it may leave out, and
// the import report with its object counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include <sys/stat.h>

#include "Testumgebung.h"
#include "app/Kommandozeile.h"
#include "app/Programm.h"
#include "import/Import_DXF_Modul.h"
#include "jobfile/Tabelle_CSV.h"

namespace nczam {
namespace {

using Umgebung = test::Umgebung_fuer<Programm>;

TEST(Kommandozeile_Import, Aufruf) {
  const struct {
    std::vector<std::string> argumente;
    bool richtig;
  } faelle[] = {
      {{"a.plt"}, true},  // no job: only the report (and --tabelle)
      {{"a.HPGL", "-o", "a.ZMW"}, true},
      {{"a.txt", "--format", "hpgl"}, true},
      {{"a.txt", "--format=gcode", "--tabelle", "a.csv"}, true},
      {{"a.nc", "--format", "dxf"}, true},
      {{"a.ngc"}, true},
      {{"a.TAP", "-o", "a.ZMG"}, true},
      {{"a.gcode"}, true},
      {{"a.Cnc"}, true},
      {{"a.din"}, true},
      {{"a.gco"}, false},
      {{"a.txt"}, false},
      {{"a.plt", "--format", "svg"}, false},
      {{"a.plt", "--format"}, false},
      {{"a.plt", "-o", "a.txt"}, false},
      {{"a.plt", "b.plt"}, false},
  };
  for (const auto& f : faelle) {
    const Umwandeln_Auftrag a = Umwandeln_Lesen(f.argumente, true);
    EXPECT_EQ(a.Fehler.empty(), f.richtig) << f.argumente[0] << ": " << a.Fehler;
  }
  EXPECT_NE(Umwandeln_Lesen({"a.ZMG"}).Fehler, "") << "umwandeln needs -o";
}

// The report the import writes to the error output, and its exit code.
std::string bericht(Umgebung& u, const std::string& name, const std::string& text, std::vector<std::string> weitere,
                    int& ergebnis) {
  const auto datei = u.ordner.Pfad() / name;
  test::Datei_Anlegen(datei, text);
  weitere.insert(weitere.begin(), datei.string());
  const Umwandeln_Auftrag a = Umwandeln_Lesen(weitere, true);
  EXPECT_EQ(a.Fehler, "");
  std::ostringstream fehlerausgabe;
  auto* vorher = std::cerr.rdbuf(fehlerausgabe.rdbuf());
  ergebnis = Importieren_Ausfuehren(u.p, a);
  std::cerr.rdbuf(vorher);
  return fehlerausgabe.str();
}

TEST(Kommandozeile_Import, Importbericht) {
  const std::string dxf_linien =
      "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n1\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
      "  0\nCIRCLE\n 10\n0\n 20\n0\n 40\n20\n  0\nLINE\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n"
      "  0\nLWPOLYLINE\n100\nAcDbPolyline\n 90\n3\n 70\n1\n 10\n0\n 20\n0\n 10\n5\n 20\n0\n 10\n5\n 20\n5\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> weitere;
    int ergebnis;
    std::vector<std::string> zeilen;
  } faelle[] = {
      {"quadrat.plt", "IN;SP1;PU0,0;PD100,0,100,0,100,100,0,100,0,0;PU;PU200,0;PD300,0;", {}, 0,
       {"Format:               HPGL", "Zeilen:               9", "Objekte:              2",
        "offene Objekte:       1", "geschlossene Objekte: 1", "doppelte Punkte:      1 entfernt"}},
      {"teil.dxf", dxf_linien, {}, 0,
       {"Format:               DXF", "Einheiten:            Zoll (1), umgerechnet in Millimeter",
        "Objekte:              3", "offene Objekte:       1", "geschlossene Objekte: 2", "Verbindungen:         0"}},
      {"teil.txt", dxf_linien, {"--format", "dxf", "-o", "teil.ZMW"}, 0, {"Format:               DXF"}},
      // Nothing to mill is a failed import.
      {"ohne.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", {}, 1,
       {"Einheiten:            ohne $INSUNITS, gelesen als Millimeter", "Zeilen:               2",
        "Objekte:              0"}},
      {"fahren.nc", "G0 X0 Y0 Z1\nG1 Z-1\nG1 X10\nG1 Y10\nG1 X0 Y0\nM30\n", {}, 0,
       {"Format:               G-Code", "Objekte:              1", "geschlossene Objekte: 1"}},
      {"kaputt.nc", "G0 X0 Y0\nG1 X1e20\n", {}, 1, {"Zeilen:               2"}},
  };
  for (const auto& f : faelle) {
    Umgebung u;
    int ergebnis = -1;
    const std::string text = bericht(u, f.name, f.text, f.weitere, ergebnis);
    EXPECT_EQ(ergebnis, f.ergebnis) << f.name;
    EXPECT_NE(text.find("Importbericht:\n"), std::string::npos) << f.name;
    for (const auto& zeile : f.zeilen) EXPECT_NE(text.find("  " + zeile + "\n"), std::string::npos) << f.name << "\n" << text;
  }
}

// Exit codes and messages of files that are no drawing: each failure is 1, names the file, and
// the report still says which file and format it was. A named pipe does not hang.
TEST(Kommandozeile_Import, Rueckgabewert_und_Meldung) {
  Umgebung u;
  const auto pfad = [&](const char* name) { return u.ordner.Pfad() / name; };
  test::Datei_Anlegen(pfad("teil.ngc"), "G0 X0 Y0 Z1 (Anfahren X99)\nG1 Z-1\nG1 X10\nM30\n");
  test::Datei_Anlegen(pfad("leer.dxf"), "");
  test::Datei_Anlegen(pfad("bild.plt"), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  std::filesystem::create_directory(pfad("ordner.dxf"));
  ASSERT_EQ(::mkfifo(pfad("pipe.plt").c_str(), 0600), 0);
  const struct {
    const char* name;
    int ergebnis;
    const char* meldung;  // the end of the error message, after the file's name
  } faelle[] = {
      {"teil.ngc", 0, nullptr},
      {"leer.dxf", 1, ": Die Datei ist leer."},
      {"bild.plt", 1, ": Die Datei enthält Binärdaten (Nullbytes), keine Zeichnung als Text."},
      {"ordner.dxf", 1, ": Das ist ein Ordner, keine Datei."},
      {"pipe.plt", 1, ": Das ist eine benannte Pipe (FIFO), keine Datei; sie wird nicht geöffnet."},
      {"fehlt.tap", 1, ": Die Datei gibt es nicht."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    u.ob.Meldungen.clear();
    const Umwandeln_Auftrag a = Umwandeln_Lesen({pfad(f.name).string(), "--tabelle", pfad("t.csv").string()}, true);
    ASSERT_EQ(a.Fehler, "");
    std::ostringstream fehlerausgabe;
    auto* vorher = std::cerr.rdbuf(fehlerausgabe.rdbuf());
    const int ergebnis = Importieren_Ausfuehren(u.p, a);
    std::cerr.rdbuf(vorher);
    EXPECT_EQ(ergebnis, f.ergebnis);
    EXPECT_NE(fehlerausgabe.str().find("  Datei:                " + pfad(f.name).string() + "\n"), std::string::npos)
        << fehlerausgabe.str();
    if (f.meldung == nullptr) {
      EXPECT_TRUE(u.ob.Meldungen.empty());
      continue;
    }
    ASSERT_EQ(u.ob.Meldungen.size(), 1u);
    const std::string text = u.ob.Meldungen[0].Text;
    EXPECT_NE(text.find("\rDatei " + pfad(f.name).string() + f.meldung), std::string::npos) << text;
    EXPECT_EQ(text.find("schreibgeschützt"), std::string::npos) << text;
  }
}

// What the reader passed over and warns of ends the report on the error output, one
// "Warnung: " line each; no window is shown for it.
TEST(Kommandozeile_Import, Bericht_nennt_Uebergangenes_und_Warnungen) {
  Umgebung u;
  u.p.Import.DXF_Leser = [](Kern& k, long& farbe, Ausdehnungen& a, Importbericht& b) {
    b.Uebergehen("MTEXT", 4);
    b.Warnen("Die Datei endet ohne EOF.");
    b.Warnen("Zeile 9: Gruppe 62 ohne Wert.");
    return DXF_Datei_lesen(k, farbe, a);
  };
  int ergebnis = -1;
  const std::string text = bericht(u, "teil.dxf",
                                   "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n"
                                   "  0\nENDSEC\n  0\nEOF\n",
                                   {}, ergebnis);
  EXPECT_EQ(ergebnis, 0);
  EXPECT_NE(text.find("  übergangen:           MTEXT (4)\nWarnung: Die Datei endet ohne EOF.\n"
                      "Warnung: Zeile 9: Gruppe 62 ohne Wert.\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(u.ob.Meldungen.empty());
}

// The menu command and nc-zam-cli run one procedure: the same file gives the same table (HPGL
// without its duplicate points, the others renumbered), and after a read error both keep what
// was in memory; the command line's --tabelle shows the rows read up to the error.
TEST(Kommandozeile_Import, Menue_und_Kommandozeile_gleich) {
  const struct {
    const char* name;
    const char* text;
    bool gelesen;
  } faelle[] = {
      {"doppelt.plt", "IN;SP2;PU-100,0;PD0,0,0,1,100,100,100,100;PU;PU0,0;PD0,50;", true},
      {"kaputt.plt", "IN;SP1;PU0,0;PD0,1,100,100;PD3000000000,0;", false},
      {"teil.dxf",
       "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n"
       "  0\nARC\n 10\n0\n 20\n0\n 40\n10\n 50\n0\n 51\n90\n  0\nENDSEC\n  0\nEOF\n",
       true},
      {"teil.gcode", "G0 X0 Y0 Z2\nG1 Z-1\nG1 X10\nG2 X20 Y0 I5 J0\nM30\n", true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung menue, zeile;
    const auto datei = menue.ordner.Pfad() / f.name;
    test::Datei_Anlegen(datei, f.text);
    menue.p.Einst.Doppelpunktabstand = zeile.p.Einst.Doppelpunktabstand = 30;
    // Something in memory before: one object.
    for (auto* p : {&menue.p, &zeile.p}) {
      const auto alt = menue.ordner.Pfad() / "alt.plt";
      test::Datei_Anlegen(alt, "IN;SP1;PU0,0;PD200,0;");
      std::ostringstream still;
      auto* vorher = std::cerr.rdbuf(still.rdbuf());
      ASSERT_EQ(Importieren_Ausfuehren(*p, Umwandeln_Lesen({alt.string()}, true)), 0);
      std::cerr.rdbuf(vorher);
    }
    const std::string alt = Tabelle_als_CSV(menue.p.Tabelle);

    Importbefehle_Registrieren(menue.p, menue.p.Vorbereitung, menue.p.Import);
    menue.p.Einst.LetzterImportpfad = "/home/a/alt.plt";
    menue.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 1});
    menue.ob.Antworten = {Antwort::Nein};
    const Befehl befehl = Zeichnungsformat_nach_Endung(datei) == Zeichnungsformat::HPGL ? Befehl::Import_HPGL
                          : Zeichnungsformat_nach_Endung(datei) == Zeichnungsformat::DXF ? Befehl::Import_DXF
                                                                                          : Befehl::Import_GCode;
    ASSERT_TRUE(menue.p.Befehle.Ausfuehren(befehl));

    const auto csv = zeile.ordner.Pfad() / "t.csv";
    std::ostringstream fehlerausgabe;
    auto* vorher = std::cerr.rdbuf(fehlerausgabe.rdbuf());
    const int ergebnis = Importieren_Ausfuehren(zeile.p, Umwandeln_Lesen({datei.string(), "--tabelle", csv.string()}, true));
    std::cerr.rdbuf(vorher);

    EXPECT_EQ(ergebnis, f.gelesen ? 0 : 1);
    EXPECT_EQ(Tabelle_als_CSV(menue.p.Tabelle), Tabelle_als_CSV(zeile.p.Tabelle));
    if (f.gelesen) {
      EXPECT_NE(Tabelle_als_CSV(menue.p.Tabelle), alt);
      EXPECT_EQ(test::Datei_Bytes(csv), Tabelle_als_CSV(zeile.p.Tabelle));
    } else {
      EXPECT_EQ(Tabelle_als_CSV(menue.p.Tabelle), alt);
      // The rows read up to the error: start row and the two rows before the bad pair.
      const std::string teil = test::Datei_Bytes(csv);
      EXPECT_EQ(std::count(teil.begin(), teil.end(), '\n'), 1 + 4) << teil;
    }
  }
}

}  // namespace
}  // namespace nczam
