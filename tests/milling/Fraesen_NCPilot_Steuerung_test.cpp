// "Starten" with the NC Pilot against the simulated controller on a pseudo-terminal: a small job
// as a golden frame trace, a controller that falls silent, a controller unplugged mid-job.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "Fraesumgebung.h"
#include "Goldene_Dateien.h"
#include "milling/Fraesen_NCPilot.h"
#include "ncpilot/NCP_Mitschrift.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/Tty_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using test::Fraesobjekt;

const std::filesystem::path kRahmen = NCZAM_RAHMEN;

Fraesobjekt quadrat(double tiefe = 2500) {
  Fraesobjekt o;
  o.Punkte = {{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}, {1000, 6000, 180}, {1000, 1000, 270}};
  o.Tiefe = tiefe;
  return o;
}

// The run on output type 4 through the system's serial layer to the simulated controller, whose
// buffer executes every frame at once.
struct Steuerungslauf : test::Fraesumgebung {
  Steuerungslauf() : Fraesumgebung(4), port(sim.Geraet()) {
    sim.Modell([](NCP_Steuerungsmodell& m) { m.Puffer_immer_frei_Setzen(true); });
    sim.Starten();
    n.Port = &port;
    n.Zeiten.Stille = 300ms;
    port.Bei_Empfang = [this] { NCP_Empfangen(k(), b(), n); };
    NCP_Fahrhaken_Einrichten(k(), b(), n);
    NCP_Ausgabeweg_Einrichten(k(), b(), f, n);
    NCP_Mitschrift_Einrichten(n, spur);
  }
  NCP_Simulierte_Steuerung sim;
  NCP_Zustand n;
  Tty_Schnittstelle port;
  std::ostringstream spur;
};

TEST(NCP_Steuerung, Kleiner_Auftrag_als_Rahmenfolge_an_der_simulierten_Steuerung) {
  Steuerungslauf u;
  ASSERT_FALSE(u.sim.Geraet().empty()) << u.sim.Fehler();
  u.Fraesen({quadrat(), quadrat(1000)});
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_EQ(u.ob().Meldungen.size(), 1u);  // the tool question only
  // What was sent does not depend on how often the link polled: the frames alone are compared.
  const std::string gesendet = NCP_Mitschrift_ohne_Zeit(u.spur.str(), true);
  EXPECT_TRUE(test::Wie_Erwartet(kRahmen / "zwei_quadrate_steuerung.txt", gesendet));
  // The controller got the same frames, byte for byte (it may still be taking the last ones).
  std::string angekommen;
  for (int i = 0; i < 200 && angekommen != gesendet; ++i) {
    std::this_thread::sleep_for(10ms);
    angekommen.clear();
    u.sim.Modell([&](NCP_Steuerungsmodell& m) {
      for (const NCP_Rahmen& r : m.Rahmen()) {
        if (r == NCP_Rahmen{}) continue;
        angekommen += NCP_Mitschrift_ohne_Zeit(
            NCP_Mitschrift_Zeile(0, true, std::string_view(reinterpret_cast<const char*>(r.data()), r.size())), true);
      }
    });
  }
  EXPECT_EQ(angekommen, gesendet);
  // The end moves brought the tool back to the material zero.
  std::array<std::int32_t, 4> position{};
  u.sim.Modell([&](NCP_Steuerungsmodell& m) { position = m.Position(); });
  EXPECT_EQ(position, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

TEST(NCP_Steuerung, Stumme_Steuerung_endet_mit_Meldung) {
  Steuerungslauf u;
  u.sim.Modell([](NCP_Steuerungsmodell& m) { m.Stumm_Setzen(true); });
  const auto beginn = std::chrono::steady_clock::now();
  u.Fraesen({quadrat()});
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, 5s);
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  ASSERT_FALSE(u.ob().Meldungen.empty());
  EXPECT_NE(u.ob().Meldungen.back().Text.find("antwortet nicht"), std::string::npos);
}

TEST(NCP_Steuerung, Abgezogene_Steuerung_endet_mit_Meldung) {
  Steuerungslauf u;
  // The controller is unplugged after the tenth move.
  int bewegungen = 0;
  auto fahren = u.b().NC_Pilot_Fahren;
  u.b().NC_Pilot_Fahren = [&](long dx, long dy, long dz) {
    if (++bewegungen == 10) u.sim.Schliessen();
    fahren(dx, dy, dz);
  };
  const auto beginn = std::chrono::steady_clock::now();
  u.Fraesen({quadrat(), quadrat(1000)});
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, 5s);
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  EXPECT_FALSE(u.port.Offen());
  ASSERT_FALSE(u.ob().Meldungen.empty());
  EXPECT_EQ(u.ob().Meldungen.back().Text, "port ist nicht offen NOT AUS wird gesetzt");
}

}  // namespace
}  // namespace nczam
