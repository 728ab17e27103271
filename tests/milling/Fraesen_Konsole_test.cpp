// nc-zam-cli fraesen: arguments, a job file milled headless, its report, the step trace, stops.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Fraesumgebung.h"
#include "Temp_Ordner.h"
#include "jobfile/Jobdatei.h"
#include "milling/Fraesen_Konsole.h"

namespace nczam {
namespace {

using test::Fraesobjekt;

TEST(Fraesauftrag, Argumente) {
  Fraesauftrag a = Fraesauftrag_Lesen({"teil.ZMW", "--von", "2", "--bis", "5", "--spur", "s.csv", "--echtzeit"});
  EXPECT_EQ(a.Fehler, "");
  EXPECT_EQ(a.Job, "teil.ZMW");
  EXPECT_EQ(a.Von, 2);
  EXPECT_EQ(a.Bis, 5);
  EXPECT_EQ(a.Spur, "s.csv");
  EXPECT_TRUE(a.Echtzeit);
  for (const std::vector<std::string>& falsch :
       {std::vector<std::string>{}, {"a.ZMW", "b.ZMW"}, {"a.txt"}, {"a.ZMW", "--von"}, {"a.ZMW", "--bis", "x"},
        {"a.ZMW", "--von", "-1"}, {"a.ZMW", "--spur"}})
    EXPECT_NE(Fraesauftrag_Lesen(falsch).Fehler, "") << falsch.size();
}

struct Konsolenlauf {
  Konsolenlauf() : ja(ob), k(ja) {
    k.Orte.Programmordner = ordner.Pfad();
    k.Orte.Einstellungsordner = ordner.Pfad();
  }
  // Writes the job and mills it; the exit code.
  int Fraesen(const std::vector<Fraesobjekt>& objekte, Fraesauftrag a) {
    Punkttabelle t;
    test::Auftrag_Fuellen(t, objekte);
    a.Job = ordner.Pfad() / "teil.ZMW";
    Fehlerzustand fehler;
    EXPECT_TRUE(ZMW_Schreiben(t, a.Job, fehler));
    return Fraesauftrag_Ausfuehren(k, b, f, a, Portangabe{}, aus);
  }
  test::Temp_Ordner ordner;
  test::Test_Oberflaeche ob;
  Ja_Oberflaeche ja;
  Kern k;
  Bewegung b;
  Fraeszustand f;
  std::ostringstream aus;
};

Fraesobjekt rechteck(const char* werkzeug) {
  Fraesobjekt o;
  o.Punkte = {{1000, 1000, 0}, {11000, 1000, 360}, {11000, 3000, 90}, {1000, 3000, 180}, {1000, 1000, 270}};
  o.Tiefe = 1500;
  o.Werkzeug = werkzeug;
  return o;
}

TEST(Fraesauftrag, Bericht_Spur_und_Materialnullpunkt) {
  Konsolenlauf l;
  Fraesauftrag a;
  a.Spur = l.ordner.Pfad() / "spur.csv";
  a.Von = 2;
  EXPECT_EQ(l.Fraesen({rechteck("A"), rechteck("A"), rechteck("B")}, a), 0);
  const std::string text = l.aus.str();
  EXPECT_EQ(text.rfind("Objekt 2: 2 Durchgänge, ", 0), 0u) << text;
  EXPECT_NE(text.find("\nObjekt 3: 2 Durchgänge, "), std::string::npos);
  EXPECT_EQ(text.find("Objekt 1"), std::string::npos);
  EXPECT_NE(text.find("IstPosition: X 0 Y 0 Z 0 Schritte\nLaufzeit: "), std::string::npos);
  // Both tool questions answered with yes.
  long fragen = 0;
  for (const auto& m : l.ob.Meldungen) fragen += m.Titel == "Werkzeug";
  EXPECT_EQ(fragen, 2);

  std::ifstream spur(*a.Spur);
  std::string zeile;
  std::getline(spur, zeile);
  EXPECT_EQ(zeile, "t_us,x,y,z");
  long zeilen = 0, tiefste = 0, letzte_t = 0;
  std::array<long, 3> pos{};
  while (std::getline(spur, zeile)) {
    ++zeilen;
    long t = 0;
    ASSERT_EQ(std::sscanf(zeile.c_str(), "%ld,%ld,%ld,%ld", &t, &pos[0], &pos[1], &pos[2]), 4) << zeile;
    EXPECT_GE(t, letzte_t);
    letzte_t = t;
    tiefste = std::min(tiefste, pos[2]);
  }
  EXPECT_GT(zeilen, 4000);
  EXPECT_EQ(tiefste, -150);
  // Ends at the material zero up to the backlash take-up the position count leaves out.
  for (const long p : pos) EXPECT_LE(std::labs(p), 1);
  EXPECT_GT(letzte_t, 1'000'000);
}

TEST(Fraesauftrag, Abbruch_gibt_1) {
  Konsolenlauf l;
  Fraesobjekt o = rechteck("A");
  o.Vorschub_XY = 0;  // "X Y Vorschub fehlt" stops the run
  EXPECT_EQ(l.Fraesen({o}, {}), 1);
  bool gemeldet = false;
  for (const auto& m : l.ob.Meldungen) gemeldet |= m.Text == "X Y Vorschub fehlt";
  EXPECT_TRUE(gemeldet);

  Konsolenlauf fehlt;
  Fraesauftrag a;
  a.Job = fehlt.ordner.Pfad() / "gibt_es_nicht.ZMW";
  EXPECT_EQ(Fraesauftrag_Ausfuehren(fehlt.k, fehlt.b, fehlt.f, a, Portangabe{}, fehlt.aus), 1);
  EXPECT_EQ(fehlt.aus.str(), "");
}

}  // namespace
}  // namespace nczam
