// The QSerialPort layer end to end over a pseudo-terminal pair: settings, bytes both ways, the
// receive event, null bytes, a missing device.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ncpilot/Pseudoterminal.h"
#include "ncpilot/ui/Qt_Serielle_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;

Leitungseinstellung gcode_leitung() {
  Leitungseinstellung e = *Leitungseinstellung_Lesen("57600,N,8,1");
  e.Handshaking = Handshake::RTS_CTS;
  e.RTS_An = true;
  e.Nullen_Verwerfen = true;
  return e;
}

// Lets events run until the condition holds or two seconds have passed.
template <class Bedingung>
bool warten_bis(Bedingung b) {
  const auto ende = std::chrono::steady_clock::now() + 2s;
  while (!b() && std::chrono::steady_clock::now() < ende) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(1ms);
  }
  return b();
}

TEST(Qt_Serielle_Schnittstelle, Zeilen_hin_und_Antworten_zurueck_ueber_ein_Pseudoterminal) {
  Simulierte_Gegenstelle gegenstelle;
  ASSERT_FALSE(gegenstelle.Geraet().empty()) << gegenstelle.Fehler();
  gegenstelle.Starten([](const std::string& z) { return z == "NUL" ? std::string("A\0B\r\n", 5) : z + "\r\n"; });
  Qt_Serielle_Schnittstelle port(gegenstelle.Geraet());
  std::string empfangen;
  int ereignisse = 0;
  port.Bei_Empfang = [&] {
    ++ereignisse;
    empfangen += port.Lesen();
  };
  std::string fehler;
  ASSERT_TRUE(port.Oeffnen(gcode_leitung(), fehler)) << fehler;
  EXPECT_TRUE(port.Offen());
  EXPECT_EQ(port.Geraet(), gegenstelle.Geraet());

  port.Schreiben("G01 X1\r");
  ASSERT_TRUE(warten_bis([&] { return empfangen == "G01 X1\r\n"; })) << empfangen;
  EXPECT_GE(ereignisse, 1);
  EXPECT_EQ(gegenstelle.Zeilen(), std::vector<std::string>{"G01 X1"});

  // Null bytes are dropped when the settings ask for it.
  empfangen.clear();
  port.Schreiben("NUL\r");
  ASSERT_TRUE(warten_bis([&] { return empfangen == "AB\r\n"; })) << empfangen;

  // Waiting delivers the receive event itself.
  empfangen.clear();
  port.Schreiben("W\r");
  for (int i = 0; i < 100 && empfangen.empty(); ++i) port.Warten_auf_Daten(20);
  EXPECT_EQ(empfangen, "W\r\n");

  // Bytes the far end sends of its own accord wait until read.
  port.Bei_Empfang = nullptr;
  gegenstelle.Senden("K0(1;2;3)\r\n");
  ASSERT_TRUE(warten_bis([&] { return port.Wartend() == 11; }));
  EXPECT_EQ(port.Lesen(3), "K0(");
  EXPECT_EQ(port.Wartend(), 8);
  port.Eingang_Leeren();
  EXPECT_EQ(port.Wartend(), 0);

  port.Schliessen();
  EXPECT_FALSE(port.Offen());
}

TEST(Qt_Serielle_Schnittstelle, Fehlendes_Geraet_gibt_eine_deutsche_Meldung) {
  Qt_Serielle_Schnittstelle port("/dev/nczam-gibt-es-nicht");
  std::string fehler;
  EXPECT_FALSE(port.Oeffnen(gcode_leitung(), fehler));
  EXPECT_FALSE(port.Offen());
  EXPECT_EQ(fehler, "Das Gerät gibt es nicht.");
  port.Schreiben("X\r");  // nothing happens on a closed port
  EXPECT_EQ(port.Wartend(), 0);
}

}  // namespace
}  // namespace nczam
