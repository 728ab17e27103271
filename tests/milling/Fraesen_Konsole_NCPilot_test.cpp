// "nc-zam-cli fraesen --rahmen" with output type 4: the job through the system's serial layer to
// the simulated controller, its frames written to the trace file; --rahmen without type 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "Fraesumgebung.h"
#include "Goldene_Dateien.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "jobfile/Jobdatei.h"
#include "milling/Fraesen_Konsole.h"
#include "ncpilot/NCP_Mitschrift.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/Pseudoterminal.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

const std::filesystem::path kRahmen = NCZAM_RAHMEN;

struct Konsolenlauf {
  explicit Konsolenlauf(int ausgabeform) : ja(ob), k(ja) {
    k.Orte.Programmordner = ordner.Pfad();
    k.Orte.Einstellungsordner = ordner.Pfad();
    test::Test_Oberflaeche still;
    Kern vorher(still);
    vorher.Orte = k.Orte;
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    vorher.Einst.Ausgabeform = ausgabeform;
    EXPECT_TRUE(Einstellungen_Schreiben(vorher));
  }
  int Fraesen(Fraesauftrag a) {
    test::Fraesobjekt o;
    o.Punkte = {{1000, 1000, 0}, {11000, 1000, 360}, {11000, 3000, 90}, {1000, 3000, 180}, {1000, 1000, 270}};
    o.Tiefe = 1500;
    Punkttabelle t;
    test::Auftrag_Fuellen(t, {o});
    a.Job = ordner.Pfad() / "teil.ZMW";
    Fehlerzustand fehler;
    EXPECT_TRUE(ZMW_Schreiben(t, a.Job, fehler));
    return Fraesauftrag_Ausfuehren(k, b, f, a, Portangabe{}, aus, &n);
  }
  std::string rahmendatei() const {
    std::ifstream ein(ordner.Pfad() / "rahmen.txt", std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
  }
  test::Temp_Ordner ordner;
  test::Test_Oberflaeche ob;
  Ja_Oberflaeche ja;
  Kern k;
  Bewegung b;
  Fraeszustand f;
  NCP_Zustand n;
  std::ostringstream aus;
};

TEST(Fraesauftrag_NCPilot, Rahmen_an_die_simulierte_Steuerung_und_in_die_Datei) {
  NCP_Simulierte_Steuerung sim;
  ASSERT_FALSE(sim.Geraet().empty()) << sim.Fehler();
  sim.Modell([](NCP_Steuerungsmodell& m) { m.Puffer_immer_frei_Setzen(true); });
  sim.Starten();
  Konsolenlauf l(4);
  Fraesauftrag a;
  a.Seriell = sim.Geraet();
  a.Rahmen = l.ordner.Pfad() / "rahmen.txt";
  ASSERT_EQ(l.Fraesen(a), 0) << l.aus.str();
  EXPECT_NE(l.aus.str().find("Objekt 1: 2 Durchgänge"), std::string::npos) << l.aus.str();
  EXPECT_FALSE(l.n.Port != nullptr);
  const std::string spur = l.rahmendatei();
  // Every line: time, direction, 64 or 32 bytes.
  std::istringstream zeilen(spur);
  long gesendet = 0, empfangen = 0;
  for (std::string z; std::getline(zeilen, z);) {
    ASSERT_TRUE(z.size() == 10 + 3 * 64 || z.size() == 10 + 3 * 32) << z;
    (z[9] == 'S' ? gesendet : empfangen) += 1;
  }
  EXPECT_GT(gesendet, 10);
  EXPECT_GT(empfangen, 0);
  EXPECT_TRUE(test::Wie_Erwartet(kRahmen / "konsole_steuerung.txt", NCP_Mitschrift_ohne_Zeit(spur, true)));
}

// --fortsetzen with the NC Pilot: the stop point comes from the position file, the place of the
// tool from the controller, which keeps its counters (here: stopped in the second pass, 1 mm
// deep). No new material zero; Z straight up to 5 mm, the second pass, the end at the zero.
TEST(Fraesauftrag_NCPilot, Fortsetzen_aus_der_Positionsdatei) {
  NCP_Simulierte_Steuerung sim;
  ASSERT_FALSE(sim.Geraet().empty()) << sim.Fehler();
  sim.Modell([](NCP_Steuerungsmodell& m) {
    m.Puffer_immer_frei_Setzen(true);
    m.Position_Setzen({3100, 100, -100, 0});
  });
  sim.Starten();
  Konsolenlauf l(4);
  {
    test::Test_Oberflaeche still;
    Kern vorher(still);
    vorher.Orte = l.k.Orte;
    vorher.Pos.Stopp = {true, 1, 2, 2};
    ASSERT_TRUE(Positionen_Schreiben(vorher));
  }
  Fraesauftrag a;
  a.Seriell = sim.Geraet();
  a.Fortsetzen = true;
  ASSERT_EQ(l.Fraesen(a), 0) << l.aus.str();
  EXPECT_NE(l.aus.str().find("Objekt 1: 1 Durchgänge"), std::string::npos) << l.aus.str();
  std::vector<NCP_Rahmen> rahmen;
  std::array<std::int32_t, 4> position{1, 1, 1, 1};
  for (int i = 0; i < 200 && position != std::array<std::int32_t, 4>{}; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    sim.Modell([&](NCP_Steuerungsmodell& m) {
      position = m.Position();
      rahmen = m.Rahmen();
    });
  }
  EXPECT_EQ(position, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  std::vector<NCP_Rahmen> bewegungen;
  for (const NCP_Rahmen& r : rahmen) {
    EXPECT_NE(static_cast<int>(r[1]), 65);
    if (r[0] == 2 && (r[1] == 17 || r[1] == 18)) bewegungen.push_back(r);
  }
  ASSERT_GT(bewegungen.size(), 3u);
  EXPECT_EQ(static_cast<int>(bewegungen[0][1]), 18);
  EXPECT_EQ(NCP_Zahl_Lesen(&bewegungen[0][8]), 600);
  // Nothing is left to resume.
  l.aus.str("");
  EXPECT_EQ(l.Fraesen(a), 1);
}

// Online G-code through the serial layer to an echoing controller that reports its stop state
// ("K2") in place of the echo of the 6th contour line; --fortsetzen then sends the rest.
TEST(Fraesauftrag_GCode_online, Halt_der_Steuerung_und_fortsetzen) {
  Simulierte_Gegenstelle sim;
  ASSERT_FALSE(sim.Geraet().empty()) << sim.Fehler();
  std::atomic<bool> halten{true};
  std::atomic<long> kontur{0};
  sim.Starten([&](const std::string& zeile) {
    if (zeile.rfind("G01 X", 0) == 0 && ++kontur == 6 && halten) return std::string("K2\r\n");
    return zeile + "\r\n";
  });
  Konsolenlauf l(7);
  Fraesauftrag a;
  a.Seriell = sim.Geraet();
  ASSERT_EQ(l.Fraesen(a), 1) << l.aus.str();
  EXPECT_NE(l.aus.str().find("Gestoppt: Steuerung meldet Stopp\n"), std::string::npos) << l.aus.str();
  EXPECT_NE(l.aus.str().find("Fortsetzen: Objekt 1, Durchgang 2\n"), std::string::npos) << l.aus.str();
  const std::size_t bis = sim.Zeilen().size();
  halten = false;
  a.Fortsetzen = true;
  l.aus.str("");
  ASSERT_EQ(l.Fraesen(a), 0) << l.aus.str();
  const std::vector<std::string> zeilen = sim.Zeilen();
  // The greeting of the new link, the start lines, straight up (with the default 0,01 mm backlash
  // taken up: Z turns from down to up), the spindle, then the second pass.
  ASSERT_GT(zeilen.size(), bis + 10);
  EXPECT_EQ(std::vector<std::string>(zeilen.begin() + static_cast<long>(bis), zeilen.begin() + static_cast<long>(bis) + 10),
            (std::vector<std::string>{"K", "W", "E", "K", "%", "G54", "G0 Z5.01", "M3", "M5 (Spindel Halt)", "M9 (Wasser Aus)"}));
  EXPECT_EQ(std::count(zeilen.begin() + static_cast<long>(bis), zeilen.end(), "G01 Z-1.5 F300"), 1);
  EXPECT_EQ(std::count(zeilen.begin() + static_cast<long>(bis), zeilen.end(), "G01 Z-1 F300"), 0);
  EXPECT_EQ(zeilen.back(), "M02");
}

TEST(Fraesauftrag_NCPilot, Rahmen_nur_mit_der_Ausgabeform_4) {
  Konsolenlauf l(0);
  Fraesauftrag a;
  a.Rahmen = l.ordner.Pfad() / "rahmen.txt";
  EXPECT_EQ(l.Fraesen(a), 1);
  ASSERT_FALSE(l.ob.Meldungen.empty());
  EXPECT_NE(l.ob.Meldungen.back().Text.find("Ausgabeform 4"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(l.ordner.Pfad() / "rahmen.txt"));
}

TEST(Fraesauftrag_NCPilot, Fehlendes_Geraet_wird_gemeldet) {
  Konsolenlauf l(4);
  Fraesauftrag a;
  a.Seriell = (l.ordner.Pfad() / "kein_geraet").string();
  EXPECT_EQ(l.Fraesen(a), 1);
  bool gemeldet = false;
  for (const auto& m : l.ob.Meldungen) gemeldet |= m.Text == "Port wurde nicht geöffnet\rBitte COM ändern";
  EXPECT_TRUE(gemeldet);
}

TEST(Fraesauftrag_NCPilot, Option_rahmen_wird_gelesen) {
  const Fraesauftrag a = Fraesauftrag_Lesen({"teil.ZMW", "--rahmen", "r.txt"});
  EXPECT_TRUE(a.Fehler.empty()) << a.Fehler;
  EXPECT_EQ(a.Rahmen, std::filesystem::path("r.txt"));
  EXPECT_EQ(Fraesauftrag_Lesen({"teil.ZMW", "--rahmen"}).Fehler, "Nach --rahmen fehlt die Datei.");
}

}  // namespace
}  // namespace nczam
