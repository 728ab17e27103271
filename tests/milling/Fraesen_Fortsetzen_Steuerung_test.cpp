// "Fortsetzen" through the controller routes: the NC Pilot against the simulated controller and
// online G-code against an echoing controller, both on the simulated clock. A run stopped at a
// point and resumed cuts every segment of the job at its depth, as a run without a stop does.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Steuerungslaeufe.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Online.h"
#include "milling/Fraesen_GCode.h"
#include "milling/Fraesen_NCPilot.h"
#include "milling/Maschine_Stoppen.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using test::Fraesobjekt;

// A rectangle of 10 × 2 mm at (x, 1 mm), in passes of 1 mm.
Fraesobjekt rechteck(double x, double tiefe) {
  Fraesobjekt o;
  o.Punkte = {{x, 1000, 0}, {x + 10000, 1000, 360}, {x + 10000, 3000, 90}, {x, 3000, 180}, {x, 1000, 270}};
  o.Tiefe = tiefe;
  o.Zustellung = 1000;
  return o;
}

const std::vector<Fraesobjekt> kAuftrag = {rechteck(1000, 2500), rechteck(16000, 1500), rechteck(31000, 3000)};

// A cut: an XY move below the surface, from, to and its depth.
using Schnitt = std::tuple<long, long, long, long, long>;

// ---- NC Pilot ----

long zahl(const NCP_Rahmen& r, std::size_t ab) { return NCP_Zahl_Lesen(&r[ab]); }

// The controller's frames replayed from the position it had: the cuts and where it ends.
struct Rahmenweg {
  std::array<long, 3> Pos{};
  std::set<Schnitt> Schnitte;
  void Abspielen(const std::vector<NCP_Rahmen>& rahmen, std::size_t ab = 0) {
    for (std::size_t i = ab; i < rahmen.size(); ++i) {
      const NCP_Rahmen& r = rahmen[i];
      if (r[0] != 2) continue;
      if (r[1] == 65) {
        Pos = {zahl(r, 8), zahl(r, 12), zahl(r, 16)};
      } else if (r[1] == 18) {
        Pos[Z] += zahl(r, 8);
      } else if (r[1] == 17) {
        for (std::size_t j = 1; j <= r[6]; ++j) {
          const long x = Pos[X] + zahl(r, 8 * j), y = Pos[Y] + zahl(r, 8 * j + 4);
          if (Pos[Z] < 0 && (x != Pos[X] || y != Pos[Y])) Schnitte.insert({Pos[X], Pos[Y], x, y, Pos[Z]});
          Pos[X] = x;
          Pos[Y] = y;
        }
      }
    }
  }
};

TEST(Fortsetzen_NCPilot, Angehalten_und_fortgesetzt_schneidet_jeden_Abschnitt_in_seiner_Tiefe) {
  test::NCP_Simulationslauf ganz;
  ganz.Fraesen(kAuftrag);
  ASSERT_FALSE(ganz.k().Stopp.Abbruch);
  Rahmenweg voll;
  voll.Abspielen(ganz.modell.Rahmen());
  ASSERT_GT(voll.Schnitte.size(), 20u);
  const long gesamt = ganz.Bewegungsrahmen();
  const long h = 500;  // 5 mm tool-change height, 100 steps per mm

  for (const long halt : {3L, 9L, 17L, gesamt / 2, gesamt - 8}) {
    test::NCP_Simulationslauf u;
    // STOP is pressed while the link lets window events run, after `halt` motion frames.
    u.ob().Bei_Ereignissen = [&] {
      if (!u.k().Stopp.Abbruch && u.Bewegungsrahmen() >= halt) Maschine_Stoppen(u.k(), u.b(), u.f, Stoppgrund::Stopp);
    };
    u.Fraesen(kAuftrag);
    u.ob().Bei_Ereignissen = nullptr;
    ASSERT_TRUE(u.k().Stopp.Abbruch) << halt;
    ASSERT_TRUE(u.k().Pos.Stopp.Gueltig) << halt;
    EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Fortsetzen]) << halt;
    const std::size_t bis = u.modell.Rahmen().size();
    Rahmenweg weg;
    weg.Abspielen(u.modell.Rahmen());

    Fortsetzen(u.k(), u.b(), u.f);
    ASSERT_FALSE(u.k().Stopp.Abbruch) << halt;
    EXPECT_FALSE(u.k().Pos.Stopp.Gueltig) << halt;
    // The controller had worked off its buffer; then straight up to the tool-change height, and
    // the material zero was not set anew.
    std::vector<NCP_Rahmen> danach(u.modell.Rahmen().begin() + static_cast<long>(bis), u.modell.Rahmen().end());
    for (const NCP_Rahmen& r : danach) EXPECT_NE(static_cast<int>(r[1]), 65) << halt;
    std::size_t erste = 0;
    while (erste < danach.size() && !test::Ist_Bewegungsrahmen(danach[erste])) ++erste;
    ASSERT_LT(erste, danach.size());
    if (weg.Pos[Z] < h) {
      EXPECT_EQ(static_cast<int>(danach[erste][1]), 18) << halt;
      EXPECT_EQ(zahl(danach[erste], 8), h - weg.Pos[Z]) << halt;
    }
    weg.Abspielen(danach);
    EXPECT_EQ(weg.Schnitte, voll.Schnitte) << halt;
    // The end moves came back to the material zero, in the controller's counters too.
    EXPECT_EQ(weg.Pos, (std::array<long, 3>{0, 0, 0})) << halt;
    u.modell.Fortschreiten(u.port.Jetzt() + 1h);
    EXPECT_EQ(u.modell.Position(), (std::array<std::int32_t, 4>{0, 0, 0, 0})) << halt;
  }
}

TEST(Fortsetzen_NCPilot, Starten_nach_dem_Halt_fragt_bevor_es_neu_nullt) {
  test::NCP_Simulationslauf u;
  u.ob().Bei_Ereignissen = [&] {
    if (!u.k().Stopp.Abbruch && u.Bewegungsrahmen() >= 9) Maschine_Stoppen(u.k(), u.b(), u.f, Stoppgrund::Stopp);
  };
  u.Fraesen(kAuftrag);
  u.ob().Bei_Ereignissen = nullptr;
  ASSERT_TRUE(u.k().Pos.Stopp.Gueltig);
  const std::size_t rahmen = u.modell.Rahmen().size();
  u.ob().Antworten = {Antwort::Nein};
  Starten(u.k(), u.b(), u.f);
  EXPECT_EQ(u.ob().Meldungen.back().Titel, "Starten");
  EXPECT_EQ(u.modell.Rahmen().size(), rahmen);
  EXPECT_TRUE(u.k().Pos.Stopp.Gueltig);
}

TEST(Fortsetzen_NCPilot, Stumme_Steuerung_laesst_den_Haltepunkt_stehen) {
  test::NCP_Simulationslauf u;
  u.ob().Bei_Ereignissen = [&] {
    if (!u.k().Stopp.Abbruch && u.Bewegungsrahmen() >= 9) Maschine_Stoppen(u.k(), u.b(), u.f, Stoppgrund::Stopp);
  };
  u.Fraesen(kAuftrag);
  u.ob().Bei_Ereignissen = nullptr;
  const Stopppunkt s = u.k().Pos.Stopp;
  ASSERT_TRUE(s.Gueltig);
  const long vorher = u.Bewegungsrahmen();
  u.modell.Stumm_Setzen(true);
  Fortsetzen(u.k(), u.b(), u.f);
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  EXPECT_EQ(u.Bewegungsrahmen(), vorher);
  EXPECT_TRUE(u.k().Pos.Stopp.Gueltig);
  EXPECT_EQ(u.k().Pos.Stopp.Objekt, s.Objekt);
  EXPECT_NE(u.ob().Meldungen.back().Text.find("antwortet nicht"), std::string::npos) << u.ob().Meldungen.back().Text;
}

// ---- online G-code ----

// The G-code lines replayed (absolute mm, as the writer sends them): the cuts in µm.
struct Zeilenweg {
  std::array<long, 3> Pos{};
  std::set<Schnitt> Schnitte;
  static long wort(const std::string& z, char c, long alt) {
    const auto p = z.find(std::string(" ") + c);
    if (p == std::string::npos) return alt;
    const auto ende = z.find(' ', p + 2);
    return std::lround(Zahlwert(z.substr(p + 2, ende == std::string::npos ? std::string::npos : ende - p - 2)) * 1000);
  }
  void Abspielen(const std::vector<std::string>& zeilen, std::size_t ab = 0) {
    for (std::size_t i = ab; i < zeilen.size(); ++i) {
      std::string z = zeilen[i];
      if (z.empty() || z[0] != 'G' || z.rfind("G54", 0) == 0) continue;
      const auto leer = z.find(' ');
      if (leer == std::string::npos) continue;
      const long x = wort(z, 'X', Pos[X]), y = wort(z, 'Y', Pos[Y]), tiefe = wort(z, 'Z', Pos[Z]);
      // A contour line carries its depth: the cut is at the depth it ends in.
      if (tiefe < 0 && (x != Pos[X] || y != Pos[Y])) Schnitte.insert({Pos[X], Pos[Y], x, y, tiefe});
      Pos = {x, y, tiefe};
    }
  }
};

TEST(Fortsetzen_GCode_online, Angehalten_und_fortgesetzt_schneidet_jeden_Abschnitt_in_seiner_Tiefe) {
  test::GCode_Echolauf ganz;
  ganz.Fraesen(kAuftrag);
  ASSERT_FALSE(ganz.k().Stopp.Abbruch);
  Zeilenweg voll;
  voll.Abspielen(ganz.Zeilen);
  ASSERT_GT(voll.Schnitte.size(), 20u);
  const long gesamt = ganz.Konturzeilen();

  for (const long halt : {1L, 5L, 11L, gesamt / 2, gesamt - 1}) {
    test::GCode_Echolauf u;
    u.ob().Bei_Ereignissen = [&] {
      if (!u.k().Stopp.Abbruch && u.Konturzeilen() >= halt) Maschine_Stoppen(u.k(), u.b(), u.f, Stoppgrund::Stopp);
    };
    u.Fraesen(kAuftrag);
    u.ob().Bei_Ereignissen = nullptr;
    ASSERT_TRUE(u.k().Stopp.Abbruch) << halt;
    ASSERT_TRUE(u.k().Pos.Stopp.Gueltig) << halt;
    EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Fortsetzen]) << halt;
    // The stop sent M5 and M9 after the last job line.
    ASSERT_GE(u.Zeilen.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(u.Zeilen.end() - 2, u.Zeilen.end()), (std::vector<std::string>{"M5", "M9"}));
    const std::size_t bis = u.Zeilen.size();
    Zeilenweg weg;
    weg.Abspielen(u.Zeilen);
    const long z_halt = weg.Pos[Z];

    Fortsetzen(u.k(), u.b(), u.f);
    ASSERT_FALSE(u.k().Stopp.Abbruch) << halt;
    EXPECT_FALSE(u.k().Pos.Stopp.Gueltig) << halt;
    // The start lines, then straight up where the tool stands, then the spindle.
    const std::vector<std::string> anfang(u.Zeilen.begin() + static_cast<long>(bis),
                                          u.Zeilen.begin() + static_cast<long>(bis) + 5);
    EXPECT_EQ(anfang, (std::vector<std::string>{"K", "%", "G54", "G0 Z5", "M3"})) << halt << " " << z_halt;
    weg.Abspielen(u.Zeilen, bis);
    EXPECT_EQ(weg.Schnitte, voll.Schnitte) << halt;
    EXPECT_EQ(u.Zeilen.back(), "M02");
    EXPECT_EQ(weg.Pos, (std::array<long, 3>{0, 0, 0})) << halt;
  }
}

TEST(Fortsetzen_GCode_online, In_eine_Datei_wird_neu_geschrieben) {
  test::GCode_Echolauf u;
  u.k().Einst.GCode_in_Datei = 1;
  Auftrag_Fuellen(u.k().Tabelle, kAuftrag);
  u.k().Pos.Stopp = {true, 1, 1, 2};
  EXPECT_FALSE(Fortsetzen_Moeglich(u.k()));
  Fortsetzen(u.k(), u.b(), u.f);
  ASSERT_EQ(u.ob().Meldungen.size(), 1u);
  EXPECT_NE(u.ob().Meldungen[0].Text.find("G-Code-Datei"), std::string::npos);
  EXPECT_TRUE(u.Zeilen.empty());
}

}  // namespace
}  // namespace nczam
