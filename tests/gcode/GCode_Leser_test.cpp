// Every G-code file the writer makes, read by an independent RS274 reader (rs274 of LinuxCNC):
// the golden cases and jobs with arcs, backlash, two tools, negative depths, a tool name with
// brackets and the footer as a first start leaves it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GCode_Testauftrag.h"
#include "Goldene_Dateien.h"
#include "Testumgebung.h"
#include "gcode/GCode_Schreiber.h"

namespace nczam {
namespace {

const std::filesystem::path kFaelle = NCZAM_FAELLE;
const std::string kLeser = NCZAM_RS274;

struct Leserergebnis {
  int Rueckgabe = -1;
  std::string Meldungen;  // what the reader said besides its start line
};

// rs274 in batch mode (-g, through every M0), its canonical commands thrown away: an error is its
// exit code 1 and the message with the line.
Leserergebnis lesen(const std::filesystem::path& datei) {
  const std::string befehl = "'" + kLeser + "' -g '" + datei.string() + "' /dev/null </dev/null 2>&1";
  Leserergebnis e;
  FILE* rohr = ::popen(befehl.c_str(), "r");
  if (rohr == nullptr) return e;
  std::string ausgabe;
  char puffer[512];
  for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0;) ausgabe.append(puffer, n);
  const int status = ::pclose(rohr);
  e.Rueckgabe = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream zeilen(ausgabe);
  for (std::string z; std::getline(zeilen, z);)
    if (!z.empty() && z != "executing") e.Meldungen += z + "\n";
  return e;
}

struct Fall {
  std::string name;
  std::string auftrag;                // see GCode_Testauftrag.h
  std::optional<std::string> fuss;    // the footer file as the user left it; none: a first start
};

std::vector<Fall> faelle() {
  std::vector<Fall> f;
  for (const auto& ordner : test::Faelle(kFaelle))
    f.push_back({ordner.filename().string(), test::Datei_Bytes(ordner / "eingabe"), std::nullopt});
  const std::string boegen =
      "spiel 0.05 0.05 0.02\n"
      "werkzeug Fräser(6mm) 6000 1 600 150 1000\n"
      // A circle of two half-arcs, a slot with round ends, a small arc with a centre off the µm grid.
      "G00 10000 20000 2000\nG02 30000 20000 2000 20000 20000\nG02 10000 20000 2000 20000 20000\n"
      "G00 40000 10000 1500\nG01 60000 10000 1500\nG03 60000 20000 1500 60000 15000\n"
      "G01 40000 20000 1500\nG03 40000 10000 1500 40000 15000\n"
      "werkzeug Gravierer 500 2 300 80 500\n"
      "G00 70000 10000 500\nG03 70999 10001 500 70499.5 10000.4\nG01 70000 10000 500\n";
  f.push_back({"boegen_spiel_zwei_werkzeuge", boegen, std::nullopt});
  // Depths above the material (negative), over several passes.
  f.push_back({"negative_tiefe", "werkzeug T 3000 1 600 150 400\nG00 0 0 -990\nG01 10000 0 -990\nG02 20000 0 -990 15000 0\n",
               std::nullopt});
  f.push_back({"leerer_fuss", "werkzeug T 3000 1 600 150 1000\nG00 0 0 1000\nG01 10000 0 1000\n", std::string()});
  f.push_back({"fuss_mit_prozent", "werkzeug T 3000 1 600 150 1000\nG00 0 0 1000\nG01 10000 0 1000\n",
               std::string("M5\n%\n")});
  return f;
}

TEST(GCode_Leser, Jede_Datei_liest_ein_RS274_Leser_ohne_Fehler) {
  ASSERT_TRUE(kLeser.find("NOTFOUND") == std::string::npos && std::filesystem::exists(kLeser))
      << "rs274 fehlt (Paket linuxcnc-uspace, scripts/setup installiert es)";
  for (const Fall& fall : faelle()) {
    SCOPED_TRACE(fall.name);
    test::Testumgebung u;
    if (fall.fuss) test::Datei_Anlegen(Kopf_Fuss_Pfad(u.p.Orte, Kopf_oder_Fuss::Fuss), *fall.fuss);
    const auto a = test::Auftrag_Lesen(u.p, fall.auftrag);
    GCode_Zustand g;
    const auto aus = u.ordner.Pfad() / "aus.ngc";
    ASSERT_TRUE(GCode_Datei_Schreiben(u.p, g, a.Optionen, aus));
    const Leserergebnis e = lesen(aus);
    EXPECT_EQ(e.Rueckgabe, 0) << e.Meldungen;
    EXPECT_EQ(e.Meldungen, "");
    // What rs274 lets pass and other readers do not: a sign written twice.
    const std::string text = test::Datei_Bytes(aus);
    EXPECT_EQ(text.find("--"), std::string::npos);
  }
}

// The rules the reader holds the writer to, each shown on a file of its own, so that the test
// above is known to fail on what it looks for.
TEST(GCode_Leser, Regeln_die_der_Leser_prueft) {
  ASSERT_TRUE(std::filesystem::exists(kLeser)) << "rs274 fehlt (Paket linuxcnc-uspace)";
  struct Regel {
    const char* name;
    const char* text;
    bool gut;
  };
  const Regel regeln[] = {
      {"Anfang % ohne Ende", "%\r\nN20 G0 X1\r\n", false},
      {"ohne % und ohne Programmende", "G0 X1\r\n", false},
      {"Ende % mit Zeilennummer", "%\r\nN20 G0 X1\r\nN30 %\r\n", false},
      {"geschachtelter Kommentar", "%\r\nN20 (TOOL TFr (6) D6)\r\n%\r\n", false},
      {"Bogen mit verschiedenen Radien", "%\r\nN20 G0 X50.05 Y10\r\nN30 F600\r\nN40 G02 X60.05 Y20 I-0.05 J10\r\n%\r\n",
       false},
      {"Ende %", "%\r\nN20 G0 X1\r\n%\r\n", true},
      {"Ende M30", "%\r\nN20 G0 X1\r\nN30 M30\r\n", true},
      {"Kommentar mit Klammern als eckige", "%\r\nN20 (TOOL TFr [6] D6)\r\n%\r\n", true},
  };
  test::Temp_Ordner ordner;
  for (const Regel& r : regeln) {
    SCOPED_TRACE(r.name);
    const auto datei = ordner.Pfad() / "regel.ngc";
    test::Datei_Anlegen(datei, r.text);
    const Leserergebnis e = lesen(datei);
    EXPECT_EQ(e.Rueckgabe == 0 && e.Meldungen.empty(), r.gut) << e.Meldungen;
  }
}

}  // namespace
}  // namespace nczam
