// nc-zam-cli importieren: the format by --format or extension, the outputs it may leave out, and
// the import report with its object counts.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "Testumgebung.h"
#include "app/Kommandozeile.h"
#include "app/Programm.h"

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
       {"Format:               DXF", "Einheiten:            $INSUNITS 1 = Zoll, gelesen als Millimeter",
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

}  // namespace
}  // namespace nczam
