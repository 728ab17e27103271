// nc-zam-cli fraesen: arguments, a job file milled headless, its report, the step trace, stops.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Fraesumgebung.h"
#include "Temp_Ordner.h"
#include "jobfile/Jobdatei.h"
#include "milling/Fraesen_Konsole.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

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
        {"a.ZMW", "--von", "-1"}, {"a.ZMW", "--spur"}, {"a.ZMW", "--ereignis"}, {"a.ZMW", "--ereignis", "stopp"},
        {"a.ZMW", "--ereignis", "stop@5"}, {"a.ZMW", "--ereignis", "not-aus@-1"}, {"a.ZMW", "--ereignis", "not-aus@"},
        {"a.ZMW", "--ereignis", "not-aus@1x"}})
    EXPECT_NE(Fraesauftrag_Lesen(falsch).Fehler, "") << falsch.size();

  a = Fraesauftrag_Lesen({"teil.ZMG", "--ereignis", "endschalter-y@120", "--fortsetzen", "--ereignis", "stopp@0",
                          "--ja", "--ereignis", "verbindung-weg@7"});
  EXPECT_EQ(a.Fehler, "");
  EXPECT_TRUE(a.Fortsetzen);
  EXPECT_TRUE(a.Ja);
  using E = Simulationsereignis;
  EXPECT_EQ(a.Ereignisse, (std::vector<std::pair<E, long>>{{E::Endschalter_Y, 120}, {E::Stopp, 0}, {E::Verbindung_weg, 7}}));
  for (const auto& [text, art] : {std::pair{"not-aus@3", E::Not_Aus}, {"endschalter-x@3", E::Endschalter_X},
                                  {"endschalter-z@3", E::Endschalter_Z}})
    EXPECT_EQ(Ereignis_Lesen(text), std::make_optional(std::pair{art, 3L})) << text;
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

// Two calls of "fraesen" in one settings folder, as two runs of nc-zam-cli: the second sees the
// position file the first wrote. No backlash unless asked for: the traced steps are then the
// counted ones.
struct Zwei_Laeufe {
  explicit Zwei_Laeufe(long spiel = 0) {
    test::Test_Oberflaeche ob;
    Kern k(ob);
    k.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(k.Einst, ordner.Pfad().string());
    k.Einst.SpielSteps = {spiel, spiel, spiel};
    EXPECT_TRUE(Einstellungen_Schreiben(k));
    Punkttabelle t;
    test::Auftrag_Fuellen(t, {rechteck("A"), rechteck("A"), rechteck("B")});
    Fehlerzustand fehler;
    EXPECT_TRUE(ZMW_Schreiben(t, ordner.Pfad() / "teil.ZMW", fehler));
  }
  struct Lauf {
    test::Test_Oberflaeche ob;
    Ja_Oberflaeche ja{ob};
    Kern k{ja};
    Bewegung b;
    Fraeszustand f;
    std::ostringstream aus;
    int Rueckgabe = -1;
  };
  // Mills with the arguments after the job; the trace goes to spur<n>.csv.
  Lauf& Fraesen(std::vector<std::string> argumente, const Portangabe& port = {}) {
    auto& l = *laeufe.emplace_back(std::make_unique<Lauf>());
    l.k.Orte = {ordner.Pfad(), ordner.Pfad()};
    argumente.insert(argumente.begin(), (ordner.Pfad() / "teil.ZMW").string());
    argumente.push_back("--spur");
    argumente.push_back((ordner.Pfad() / ("spur" + std::to_string(laeufe.size()) + ".csv")).string());
    const Fraesauftrag a = Fraesauftrag_Lesen(argumente);
    EXPECT_EQ(a.Fehler, "");
    l.Rueckgabe = Fraesauftrag_Ausfuehren(l.k, l.b, l.f, a, port, l.aus);
    return l;
  }
  // The positions of a trace, line by line.
  std::vector<std::array<long, 3>> Spur(int n) {
    std::ifstream datei(ordner.Pfad() / ("spur" + std::to_string(n) + ".csv"));
    std::string zeile;
    std::getline(datei, zeile);
    std::vector<std::array<long, 3>> punkte;
    while (std::getline(datei, zeile)) {
      long t = 0;
      std::array<long, 3> p{};
      if (std::sscanf(zeile.c_str(), "%ld,%ld,%ld,%ld", &t, &p[0], &p[1], &p[2]) == 4) punkte.push_back(p);
    }
    return punkte;
  }
  test::Temp_Ordner ordner;
  std::vector<std::unique_ptr<Lauf>> laeufe;
};

TEST(Fraesauftrag, Halt_meldet_Grund_Ausgaenge_und_Haltepunkt_und_fortsetzen_schliesst_an) {
  // Without and with backlash (20 steps on every axis): the motors stand beyond the counted
  // position by the take-up they made, and the resumed machine starts where they stand.
  for (const long spiel : {0L, 20L}) {
    SCOPED_TRACE(spiel);
    Zwei_Laeufe z(spiel);
    // Object 1 takes about 7500 pulses (two passes of 1300 to get down and 2400 round): 9000 lies
    // in the contour of object 2's first pass.
    Zwei_Laeufe::Lauf& erst = z.Fraesen({"--ereignis", "not-aus@9000"});
    EXPECT_EQ(erst.Rueckgabe, 1);
    const std::string text = erst.aus.str();
    EXPECT_NE(text.find("Objekt 1: 2 Durchgänge, "), std::string::npos) << text;
    EXPECT_NE(text.find("\nGestoppt: NOT AUS oder Endschalter\nAusgaenge: Spindel aus, Wasser aus\nFortsetzen: Objekt 2, Durchgang "),
              std::string::npos)
        << text;
    bool gemeldet = false;
    for (const auto& m : erst.ob.Meldungen) gemeldet |= m.Text.rfind("Gestoppt: NOT AUS oder Endschalter\r", 0) == 0;
    EXPECT_TRUE(gemeldet);
    // The position file keeps the stop point and where the tool stands.
    test::Test_Oberflaeche ob;
    Kern gelesen(ob);
    gelesen.Orte = {z.ordner.Pfad(), z.ordner.Pfad()};
    Positionen_Lesen(gelesen);
    EXPECT_TRUE(gelesen.Pos.Stopp.Gueltig);
    EXPECT_EQ(gelesen.Pos.Stopp.Objekt, 2);
    EXPECT_EQ(gelesen.Pos.IstPosition, erst.k.Pos.IstPosition);
    EXPECT_EQ(gelesen.Pos.Spielversatz, erst.k.Pos.Spielversatz);
    EXPECT_EQ(gelesen.Pos.LetzteRichtung, erst.k.Pos.LetzteRichtung);
    if (spiel != 0) {
      EXPECT_NE(gelesen.Pos.Spielversatz, (std::array<long, 3>{0, 0, 0}));
    }

    // Resumed in a new call: the trace goes on where the first one ended, and the job ends at the
    // material zero; the stop point is gone.
    Zwei_Laeufe::Lauf& dann = z.Fraesen({"--fortsetzen"});
    EXPECT_EQ(dann.Rueckgabe, 0) << dann.aus.str();
    const std::string text2 = dann.aus.str();
    EXPECT_EQ(text2.find("Objekt 1:"), std::string::npos) << text2;
    EXPECT_NE(text2.find("Objekt 2: "), std::string::npos) << text2;
    EXPECT_NE(text2.find("Objekt 3: 2 Durchgänge"), std::string::npos) << text2;
    EXPECT_NE(text2.find("IstPosition: X 0 Y 0 Z 0 Schritte"), std::string::npos) << text2;
    EXPECT_EQ(text2.find("Gestoppt"), std::string::npos);
    const auto spur1 = z.Spur(1), spur2 = z.Spur(2);
    ASSERT_FALSE(spur1.empty());
    ASSERT_FALSE(spur2.empty());
    // The first step of the resumed run is one Z step up from where the first run stopped.
    EXPECT_EQ(spur2.front(), (std::array<long, 3>{spur1.back()[0], spur1.back()[1], spur1.back()[2] + 1}));
    // Counted, the job ends at the material zero; the motors stand beyond it by their take-up.
    EXPECT_EQ(spur2.back(), dann.k.Pos.Spielversatz);
    Positionen_Lesen(gelesen);
    EXPECT_FALSE(gelesen.Pos.Stopp.Gueltig);

    // Nothing left to resume.
    Zwei_Laeufe::Lauf& nochmal = z.Fraesen({"--fortsetzen"});
    EXPECT_EQ(nochmal.Rueckgabe, 1);
    EXPECT_EQ(nochmal.aus.str(), "");
  }
}

TEST(Fraesauftrag, STOP_und_Endschalter_mit_drei_Schaltern) {
  struct Fall {
    const char* Ereignis;
    const char* Grund;
  };
  for (const Fall& fall : {Fall{"stopp@1500", "Gestoppt: STOP\n"}, Fall{"endschalter-x@1500", "Gestoppt: Endschalter X\n"},
                           Fall{"verbindung-weg@1500", "Gestoppt: Verbindung zur Steuerung unterbrochen\n"}}) {
    Zwei_Laeufe z;
    {
      test::Test_Oberflaeche ob;
      Kern k(ob);
      k.Orte = {z.ordner.Pfad(), z.ordner.Pfad()};
      Einstellungen_Lesen(k);
      k.Einst.Endschalterabfrage = 1;
      ASSERT_TRUE(Einstellungen_Schreiben(k));
    }
    Zwei_Laeufe::Lauf& l = z.Fraesen({"--ereignis", fall.Ereignis});
    EXPECT_EQ(l.Rueckgabe, 1);
    EXPECT_NE(l.aus.str().find(std::string(fall.Grund) + "Ausgaenge: Spindel aus, Wasser aus\nFortsetzen: Objekt 1, Durchgang 1\n"),
              std::string::npos)
        << l.aus.str();
  }
}

TEST(Fraesauftrag, Port_der_sich_nicht_oeffnen_laesst_fraest_nichts) {
  Zwei_Laeufe z;
  Portangabe port;
  port.Typ = Portangabe::Art::Ppdev;
  port.Geraet = (z.ordner.Pfad() / "kein_parport").string();
  test::Test_Oberflaeche ob;
  Ja_Oberflaeche ja(ob);
  Kern k(ja);
  k.Orte = {z.ordner.Pfad(), z.ordner.Pfad()};
  Bewegung b;
  Fraeszustand f;
  std::ostringstream aus;
  Fraesauftrag a = Fraesauftrag_Lesen({(z.ordner.Pfad() / "teil.ZMW").string(), "--ja"});
  EXPECT_EQ(Fraesauftrag_Ausfuehren(k, b, f, a, port, aus), 1);
  EXPECT_EQ(aus.str(), "");
  ASSERT_FALSE(ob.Meldungen.empty());
  EXPECT_NE(ob.Meldungen.back().Text.find("lässt sich nicht öffnen"), std::string::npos);
  EXPECT_NE(ob.Meldungen.back().Text.find("Es wird nichts gefräst."), std::string::npos);
}

TEST(Fraesauftrag, Fragen_an_einer_echten_Maschine_gehen_an_die_Person) {
  test::Test_Oberflaeche ob;
  Ja_Oberflaeche ja(ob);
  EXPECT_EQ(ja.Meldung("Ist das Werkzeug eingespannt", "Werkzeug", Symbol::Frage, Knoepfe::JaNein), Antwort::Ja);
  std::vector<std::string> fragen;
  ja.Fragen = [&](const std::string& frage) {
    fragen.push_back(frage);
    return false;
  };
  EXPECT_EQ(ja.Meldung("Ist das Werkzeug eingespannt", "Werkzeug", Symbol::Frage, Knoepfe::JaNein), Antwort::Nein);
  EXPECT_EQ(ja.Meldung("Fertig", "NC ZAM", Symbol::Information, Knoepfe::OK), Antwort::OK);
  EXPECT_EQ(fragen, (std::vector<std::string>{"Werkzeug: Ist das Werkzeug eingespannt"}));
}

}  // namespace
}  // namespace nczam
