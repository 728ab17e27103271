// Online G-code over the real QSerialPort code and a pseudo-terminal to a simulated controller:
// a job's lines stream with echoes, a wrong echo leads to the state query, a controller that stops
// answering ends in the message and not in a hang, a status "2" stops the stream.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "Testumgebung.h"
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Schreiber.h"
#include "gcode/GCode_Zeile.h"
#include "ncpilot/Pseudoterminal.h"
#include "ncpilot/ui/Qt_Serielle_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;

// Letting window events run is Qt's event loop, as in the program.
class Qt_Testoberflaeche : public test::Test_Oberflaeche {
 public:
  void Ereignisse_Abarbeiten() override {
    ++Ereignisrunden;
    QCoreApplication::processEvents();
  }
};

struct Seriell {
  test::Temp_Ordner ordner;
  Qt_Testoberflaeche ob;
  Kern p{ob};
  Simulierte_Gegenstelle gegenstelle;
  Qt_Serielle_Schnittstelle port{gegenstelle.Geraet()};
  GCode_Zustand g;
  Seriell() {
    p.Orte.Einstellungsordner = ordner.Pfad();
    g.Port = &port;
    g.Grenzen.Antwortzeit = 50ms;
    port.Bei_Empfang = [this] { Antwort_Auswerten(p, g); };
  }
};

TEST(GCode_Seriell, Zeilen_mit_Echo_und_einmal_falschem_Echo) {
  // A wrong echo is no confirmation: after the echo wait the state is asked; a harmless line
  // then goes again, a move never (the controller may have taken it).
  for (const std::string falsche : {"G54", "G01 X10 Y0 Z-1"}) {
    Seriell s;
    ASSERT_FALSE(s.gegenstelle.Geraet().empty()) << s.gegenstelle.Fehler();
    s.g.Grenzen.Wiederholzeit = 150ms;
    std::atomic<int> falsch{1};
    s.gegenstelle.Starten([&falsch, falsche](const std::string& z) {
      if (z == falsche && falsch.fetch_sub(1) > 0) return std::string("G01 X1O Y0 Z-1\r\n");
      return z + "\r\n";
    });
    const bool bewegung = falsche != "G54";
    EXPECT_TRUE(GCode_Online_Starten(s.p, s.g));
    GCode_Zeile(s.p, s.g, "G01 X10 Y0 Z-1");
    GCode_Zeile(s.p, s.g, "G01 X20 Y0 Z-1");
    GCode_Ende(s.p, s.g, GCode_Optionen{}, false);
    EXPECT_EQ(s.p.Stopp.Abbruch, bewegung);
    EXPECT_EQ(s.ob.Meldungen.empty(), !bewegung);
    const std::vector<std::string> erwartet =
        bewegung ? std::vector<std::string>{"K", "W", "E", "K", "%", "G54", "M3", "G01 X10 Y0 Z-1", "K", "K", "K"}
                 : std::vector<std::string>{"K", "W", "E", "K", "%", "G54", "K", "K", "K", "G54", "M3", "G01 X10 Y0 Z-1",
                                            "G01 X20 Y0 Z-1", "M9", "M5", "G01 Z5 F200", "G01 X0 Y0 F500",
                                            "G01 Z0 F200", "M02"};
    EXPECT_EQ(s.gegenstelle.Zeilen(), erwartet);
  }
}

TEST(GCode_Seriell, Verstummte_Steuerung_endet_in_der_Meldung) {
  Seriell s;
  ASSERT_FALSE(s.gegenstelle.Geraet().empty()) << s.gegenstelle.Fehler();
  s.g.Grenzen.Wiederholzeit = 150ms;
  s.gegenstelle.Starten([](const std::string& z) { return z.rfind("G01", 0) == 0 ? std::string() : z + "\r\n"; });
  ASSERT_TRUE(GCode_Online_Starten(s.p, s.g));
  const auto anfang = std::chrono::steady_clock::now();
  GCode_Zeile(s.p, s.g, "G01 X10");
  GCode_Zeile(s.p, s.g, "G01 X20");
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, 5s);
  EXPECT_TRUE(s.p.Stopp.Abbruch);
  ASSERT_EQ(s.ob.Meldungen.size(), 1u);
  EXPECT_NE(s.ob.Meldungen[0].Text.find("antwortet nicht"), std::string::npos);
  // The line once, then the state queries that found no answer either.
  EXPECT_EQ(s.gegenstelle.Zeilen().back(), "K");
  EXPECT_EQ(s.gegenstelle.Zeilen()[7], "G01 X10");
  EXPECT_EQ(s.gegenstelle.Zeilenzahl(), 7 + 1 + s.g.Grenzen.Stille_Wiederholungen);
}

TEST(GCode_Seriell, Status_2_haelt_den_Strom_an) {
  Seriell s;
  ASSERT_FALSE(s.gegenstelle.Geraet().empty()) << s.gegenstelle.Fehler();
  s.gegenstelle.Starten([](const std::string& z) { return z == "G01 X10" ? std::string("K2(0;0;0)\r\n") : z + "\r\n"; });
  ASSERT_TRUE(GCode_Online_Starten(s.p, s.g));
  GCode_Zeile(s.p, s.g, "G01 X10");
  GCode_Zeile(s.p, s.g, "G01 X20");
  EXPECT_TRUE(s.p.Stopp.Abbruch);
  EXPECT_EQ(s.gegenstelle.Zeilen().back(), "G01 X10");
  EXPECT_NE(s.g.Protokoll.Als_Text().find(" < K2(0;0;0)<CR><LF>"), std::string::npos);
}

}  // namespace
}  // namespace nczam
