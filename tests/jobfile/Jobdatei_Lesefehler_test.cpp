// Job files that the reader must not take as whole: broken off at any line or inside a row,
// number fields written by hand, values beyond the range; the legacy start row saved in both
// forms; a save that keeps the file's mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "Temp_Ordner.h"
#include "Testtabelle.h"
#include "Testumgebung.h"
#include "core/Fehler.h"
#include "jobfile/Jobdatei.h"

namespace nczam {
namespace {

// Start row, two objects (a line, an arc), end row.
void kleiner_job(Punkttabelle& t) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0, 1000}, {"G01", 20000, 0, 1000}, {"G00", 5000, 5000, 2000},
                            {"G03", 0, 5000, 2000, 2500, 5000}});
  for (long r = 2; r <= 5; ++r) {
    t.Zelle_Setzen(r, Werkzeug_Art, "1 Fräser");
    t.Zelle_Setzen(r, Durchmesser, "3000");
  }
  t.Objekte_Nummerieren();
}

// The text up to the end of its line n (n = 0: nothing).
std::string bis_zeile(const std::string& text, long n) {
  std::size_t ende = 0;
  for (long i = 0; i < n; ++i) ende = text.find('\n', ende) + 1;
  return text.substr(0, ende);
}

long zeilen(const std::string& text) { return static_cast<long>(std::count(text.begin(), text.end(), '\n')); }

bool lesen(bool gcode, Punkttabelle& t, const std::string& text, Fehlerzustand& f) {
  return gcode ? ZMG_aus_Text(t, text, f) : ZMW_aus_Text(t, text, f);
}

// Broken off after every line and in the middle of every line: never read as whole, always the
// message with the line the file ends in, and the rows read before stay.
TEST(Jobdatei_Lesefehler, Abgebrochen_an_jeder_Zeile) {
  Punkttabelle job;
  kleiner_job(job);
  for (const bool gcode : {true, false}) {
    Fehlerzustand f;
    const auto ganz = gcode ? ZMG_Text(job, Jobzeilen::Alle, f) : ZMW_Text(job, f);
    ASSERT_TRUE(ganz) << f.Beschreibung;
    const long n = zeilen(*ganz);
    {
      Punkttabelle t;
      ASSERT_TRUE(lesen(gcode, t, *ganz, f)) << f.Beschreibung;
      EXPECT_EQ(t.Zeilenanzahl(), 6);
    }
    for (long k = 0; k < n; ++k) {
      const std::string vorne = bis_zeile(*ganz, k);
      const std::string zeile = bis_zeile(*ganz, k + 1).substr(vorne.size());
      // After line k; inside line k + 1 (before its line end).
      // (The last value of a point-table-form file is whole without its line end.)
      std::vector<std::pair<std::string, long>> abbrueche = {{vorne, std::max(k, 1L)}};
      if (gcode || k + 1 < n) abbrueche.emplace_back(vorne + zeile.substr(0, (zeile.size() - 2) / 2 + 1), k + 1);
      for (const auto& [text, zeile_nr] : abbrueche) {
        SCOPED_TRACE(std::string(gcode ? "ZMG" : "ZMW") + " bis \"" + text.substr(text.size() > 30 ? text.size() - 30 : 0) +
                     "\"");
        Punkttabelle t;
        f.Loeschen();
        EXPECT_FALSE(lesen(gcode, t, text, f));
        EXPECT_EQ(f.Nummer, Fehlernummer::Eingabe_hinter_Dateiende);
        EXPECT_EQ(f.Beschreibung, "Datei unvollständig (Zeile " + std::to_string(zeile_nr) + ")");
        // The rows whose lines are all there stay (a ZMW row has 16 lines, a ZMG row one).
        EXPECT_GE(t.Zeilenanzahl(), gcode ? k : k / 16);
      }
    }
  }
}

// The legacy layout's start row "OB" is the start row "%100" of the other forms, so a legacy
// job saves in both and reads back.
TEST(Jobdatei_Lesefehler, Alte_Startzeile_speichert_in_beiden_Formen) {
  const std::string alt =
      "0,\"OB\",1,0,0,0,0,5000,105000,205000,0,0,0,0,0,0,0,\"1 Fräser\"\r\n"
      "1,\"PU\",1,0,1000,2000,1500,300,100,1000,3000,0,1000,2000,50,100,30,\"1 Fräser\"\r\n"
      "1,\"PD\",1,0,5000,2000,1500,300,100,1000,3000,90,5000,2000,250,100,30,\"1 Fräser\"\r\n"
      "2,\"EN\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"\"\r\n";
  Punkttabelle t;
  Fehlerzustand f;
  ASSERT_TRUE(ZMW_aus_Text(t, alt, f)) << f.Beschreibung;
  EXPECT_EQ(t.Zelle(1, Pen), "%100");
  for (const bool gcode : {true, false}) {
    const auto text = gcode ? ZMG_Text(t, Jobzeilen::Alle, f) : ZMW_Text(t, f);
    ASSERT_TRUE(text) << f.Beschreibung;
    Punkttabelle zurueck;
    ASSERT_TRUE(lesen(gcode, zurueck, *text, f)) << f.Beschreibung;
    EXPECT_EQ(zurueck.Zelle(1, Pen), "%100");
    EXPECT_EQ(zurueck.Zelle(3, Pen), "G01");
    EXPECT_EQ(zurueck.Zeilenanzahl(), 4);
  }
}

// Hand-written number fields: a blank after the tag, a decimal point, values beyond the range.
TEST(Jobdatei_Lesefehler, Zahlenfelder_von_Hand) {
  struct Fall {
    const char* name;
    const char* feld;  // replaces "X20000" in the G01 row (line 3)
    long nummer;       // 0: read
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Blank nach dem Buchstaben", "X 20000", 5,
       "Ungültiger Wert in der Auftragsdatei (Zeile 3): nach \"X\" steht ein Leerzeichen vor der Zahl"},
      {"Blank vor negativer Zahl", "X -20000", 5,
       "Ungültiger Wert in der Auftragsdatei (Zeile 3): nach \"X\" steht ein Leerzeichen vor der Zahl"},
      {"Dezimalpunkt", "X9700.5", 5, "Ungültiger Wert in der Auftragsdatei (Zeile 3): \"X9700.5\" hat einen Dezimalpunkt"},
      {"keine Zahl", "X12a", 5, "Ungültiger Wert in der Auftragsdatei (Zeile 3): \"X12a\" ist keine Zahl"},
      {"Exponent zu gross", "X1e400", 6, "Überlauf (Zeile 3): \"X1e400\" liegt außerhalb des Zahlenbereichs"},
      {"dreissig Ziffern", "X123456789012345678901234567890", 6,
       "Überlauf (Zeile 3): \"X123456789012345678901234567890\" liegt außerhalb des Zahlenbereichs"},
      {"negativ", "X-20000", 0, ""},
      {"Dezimalkomma", "X20000,5", 0, ""},
      {"leer", "X", 0, ""},
      {"Exponent", "X2e4", 0, ""},
  };
  Punkttabelle job;
  kleiner_job(job);
  Fehlerzustand f;
  const std::string ganz = *ZMG_Text(job, Jobzeilen::Alle, f);
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::string text = ganz;
    const std::size_t x = text.find("X20000");
    ASSERT_NE(x, std::string::npos);
    text.replace(x, 6, fall.feld);
    Punkttabelle t;
    f.Loeschen();
    EXPECT_EQ(ZMG_aus_Text(t, text, f), fall.nummer == 0) << f.Beschreibung;
    EXPECT_EQ(f.Nummer, fall.nummer);
    EXPECT_EQ(f.Beschreibung, fall.meldung);
    if (fall.nummer != 0) {
      EXPECT_EQ(t.Zeilenanzahl(), 3) << "the rows up to the error stay";
    }
  }

  // The point-table form: a value beyond the range, with its line.
  const std::string zmw = *ZMW_Text(job, f);
  for (const char* wert : {"1e400", "-123456789012345678901234567890"}) {
    SCOPED_TRACE(wert);
    std::string text = zmw;
    const std::size_t x = text.find("\r\n 20000 \r\n");
    ASSERT_NE(x, std::string::npos);
    text.replace(x + 2, 7, wert);
    Punkttabelle t;
    f.Loeschen();
    EXPECT_FALSE(ZMW_aus_Text(t, text, f));
    EXPECT_EQ(f.Nummer, Fehlernummer::Ueberlauf);
    EXPECT_EQ(f.Beschreibung, "Überlauf (Zeile 37): \"" + std::string(wert) + "\" in Spalte XPos liegt außerhalb des Zahlenbereichs");
  }
}

// A save replaces the file atomically and keeps its mode: a private job stays private.
TEST(Jobdatei_Lesefehler, Speichern_behaelt_die_Rechte) {
  test::Temp_Ordner o;
  Punkttabelle t;
  kleiner_job(t);
  Fehlerzustand f;
  for (const bool gcode : {true, false}) {
    const auto datei = o.Pfad() / (gcode ? "job.ZMG" : "job.ZMW");
    test::Datei_Anlegen(datei, "alt\r\n");
    ASSERT_EQ(::chmod(datei.c_str(), 0600), 0);
    ASSERT_TRUE(gcode ? ZMG_Schreiben(t, datei, Jobzeilen::Alle, f) : ZMW_Schreiben(t, datei, f)) << f.Beschreibung;
    struct stat info {};
    ASSERT_EQ(::stat(datei.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_NE(test::Datei_Bytes(datei), "alt\r\n");
  }
}

}  // namespace
}  // namespace nczam
