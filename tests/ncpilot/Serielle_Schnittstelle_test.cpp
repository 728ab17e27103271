// The serial port layer: line settings text, COM number to device, the receive event of the in-memory double.
#include <gtest/gtest.h>

#include <string>

#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

TEST(Leitungseinstellung, Text_wird_gelesen_oder_abgelehnt) {
  const auto e = Leitungseinstellung_Lesen("57600,N,8,1");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Baudrate, 57600);
  EXPECT_EQ(e->Paritaet, 'N');
  EXPECT_EQ(e->Datenbits, 8);
  EXPECT_EQ(e->Stoppbits, 1);
  EXPECT_EQ(Leitungseinstellung_Lesen("115200, e ,7,2")->Paritaet, 'E');
  for (const char* schlecht : {"", "57600,N,8", "57600,X,8,1", "0,N,8,1", "57600,N,9,1", "57600,N,8,3", "x,N,8,1",
                               "57600,N,8,1,1"})
    EXPECT_FALSE(Leitungseinstellung_Lesen(schlecht)) << schlecht;
}

TEST(Serielles_Geraet, COM_Nummer_oder_genanntes_Geraet) {
  EXPECT_EQ(Serielles_Geraet(1, ""), "/dev/ttyS0");
  EXPECT_EQ(Serielles_Geraet(3, ""), "/dev/ttyS2");
  EXPECT_EQ(Serielles_Geraet(0, ""), "/dev/ttyS0");
  EXPECT_EQ(Serielles_Geraet(3, "/dev/ttyUSB0"), "/dev/ttyUSB0");
}

TEST(Speicher_Schnittstelle, Empfang_im_Handler_wird_nicht_verschachtelt) {
  Speicher_Schnittstelle s;
  std::string fehler;
  ASSERT_TRUE(s.Oeffnen(Leitungseinstellung{}, fehler));
  s.Gegenstelle = [](const std::string& b) { return b; };
  int aufrufe = 0;
  int tiefe = 0;
  int groesste_tiefe = 0;
  std::string gelesen;
  s.Bei_Empfang = [&] {
    ++aufrufe;
    groesste_tiefe = std::max(groesste_tiefe, ++tiefe);
    // The handler waits for more bytes: their event is not delivered inside it.
    if (gelesen.empty()) {
      s.Ankunft("B");
      s.Warten_auf_Daten(0);
    }
    gelesen += s.Lesen();
    --tiefe;
  };
  s.Schreiben("A");
  s.Ereignisse();
  EXPECT_EQ(gelesen, "AB");
  EXPECT_EQ(groesste_tiefe, 1);
  EXPECT_EQ(aufrufe, 1);
  EXPECT_EQ(s.Gesendet, "A");
}

}  // namespace
}  // namespace nczam
