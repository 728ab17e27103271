// The simulated machine: decoding of each interface, lost steps, switch inputs.
#include <gtest/gtest.h>

#include "Bewegungsumgebung.h"

namespace nczam {
namespace {

struct Maschine {
  explicit Maschine(int form) : m(e, uhr) { e.Ausgabeform = form; }
  void daten(int w) { m.PortOut(888, static_cast<std::uint8_t>(w)); }
  void steuer(int w) { m.PortOut(890, static_cast<std::uint8_t>(w)); }
  Einstellungen e;
  Simulierte_Uhr uhr;
  Simulierte_Maschine m;
};

TEST(Simulierte_Maschine, Richtung_Takt_mit_Drehrichtung_und_zu_kurzen_Pulsen) {
  Maschine s(0);
  s.e.Drehrichtung = {1, -1, 1};
  s.m.Mindestpuls_ms = 0.005;
  // X up with direction line high, Y up with its line low (Drehrichtung −1: +1).
  s.daten(1 | 2 | 8);
  s.uhr.Vorstellen(10'000);
  s.daten(1);
  EXPECT_EQ(s.m.Position[X], 1);
  EXPECT_EQ(s.m.Position[Y], 1);
  // A pulse of 1 µs is too short: the step is lost.
  s.daten(1 | 2);
  s.uhr.Vorstellen(1'000);
  s.daten(1);
  EXPECT_EQ(s.m.Position[X], 1);
  EXPECT_EQ(s.m.Verlorene_Schritte[X], 1);
  EXPECT_EQ(s.m.Schritte.size(), 2u);
  // The U channel takes bit 7 with the X direction sense from bit 6.
  s.daten(128);
  s.uhr.Vorstellen(10'000);
  s.daten(0);
  EXPECT_EQ(s.m.Position[Kanal_U], -1);
}

TEST(Simulierte_Maschine, H_Bruecke_Phasenfolge_und_falsche_Spruenge) {
  Maschine s(1);
  for (const int p : {5, 4, 6}) s.daten(p);  // half steps 1, 2, 3
  EXPECT_EQ(s.m.Position[X], 3);
  s.daten(5);  // back two half steps at once: lost
  EXPECT_EQ(s.m.Position[X], 3);
  EXPECT_EQ(s.m.Verlorene_Schritte[X], 1);
  s.daten(1);  // one back
  EXPECT_EQ(s.m.Position[X], 2);
  s.daten(3);  // not a pattern of the sequence
  EXPECT_EQ(s.m.Verlorene_Schritte[X], 2);
  s.daten(0);  // coils off: nothing
  EXPECT_EQ(s.m.Verlorene_Schritte[X], 2);
  // Z on the control register, stored inverted.
  s.steuer(14);  // Z half step 1
  EXPECT_EQ(s.m.Position[Z], 1);

  // Full steps: one full step is two half-step phases.
  Maschine v(6);
  for (const int p : {5, 6, 10, 9, 5}) v.daten(p);
  EXPECT_EQ(v.m.Position[X], 4);
  EXPECT_EQ(v.m.Verlorene_Schritte[X], 0);
}

TEST(Simulierte_Maschine, SMC_uebernimmt_beim_Strobe_je_Achse) {
  Maschine s(3);
  const auto strobe = [&] {
    s.steuer(1);
    s.steuer(0);
  };
  s.daten(9 + 64);  // Y run pattern of phase 1: not taken before the strobe
  EXPECT_EQ(s.m.Position[Y], 0);
  strobe();
  EXPECT_EQ(s.m.Position[Y], 1);
  s.daten(18 + 64);  // hold pattern of the same phase: no step
  strobe();
  EXPECT_EQ(s.m.Position[Y], 1);
  s.daten(24 + 128);  // Z phase 0 again: no step
  strobe();
  s.daten(39 + 128);  // Z phase 6: a jump
  strobe();
  EXPECT_EQ(s.m.Position[Z], 0);
  EXPECT_EQ(s.m.Verlorene_Schritte[Z], 1);
}

TEST(Simulierte_Maschine, Optimum_Pulse_auf_dem_Steuerregister) {
  Maschine s(2);
  s.e.Drehrichtung = {-1, -1, -1};  // not applied by this interface
  s.steuer(1 | 2);
  s.steuer(0);
  s.steuer(8);
  s.steuer(0);
  EXPECT_EQ(s.m.Position[X], 1);
  EXPECT_EQ(s.m.Position[Z], -1);
}

TEST(Simulierte_Maschine, Schalter_ziehen_ihren_Pin_auf_low) {
  Maschine s(0);
  EXPECT_EQ(s.m.PortIn(889), 16 | 32 | 64 | 8);
  s.m.Endschalter[Y] = Achsschalter{-5, 5};
  s.m.Position[Y] = -5;
  EXPECT_EQ(s.m.PortIn(889), 16 | 64 | 8);
  s.m.Werkzeugschalter = Achsschalter{-100, 1000};
  s.m.Position[Z] = -100;
  EXPECT_EQ(s.m.PortIn(889), 16 | 64);
  s.m.NOT_AUS_Gedrueckt = true;
  EXPECT_EQ(s.m.PortIn(889), 16 | 64 | 128);
  // In the emergency-stop chain the axis switch opens the chain instead of its own pin.
  s.m.NOT_AUS_Gedrueckt = false;
  s.m.Endschalter_in_Kette = true;
  EXPECT_EQ(s.m.PortIn(889), 16 | 32 | 64 | 128);
  // Other addresses: the registers as written, nothing for unknown ones.
  s.daten(7);
  EXPECT_EQ(s.m.PortIn(888), 7);
  EXPECT_EQ(s.m.PortIn(123), 0xFF);
}

TEST(Simulierte_Maschine, Geplante_Ereignisse_nach_der_Zahl_der_Schrittpulse) {
  Maschine s(0);
  std::vector<Simulationsereignis> gemeldet;
  s.m.Bei_Ereignis = [&](Simulationsereignis e) { gemeldet.push_back(e); };
  s.m.Ereignis_Planen(Simulationsereignis::Endschalter_Y, 3);
  s.m.Ereignis_Planen(Simulationsereignis::Stopp, 2);
  s.m.Ereignis_Planen(Simulationsereignis::Not_Aus, 5);
  const auto puls = [&](int bits) {
    s.daten(bits);
    s.uhr.Vorstellen(10'000);
    s.daten(0);
  };
  puls(2 | 8);  // X and Y together: two pulses
  EXPECT_EQ(s.m.Schrittpulse(), 2);
  EXPECT_EQ(gemeldet, std::vector<Simulationsereignis>{Simulationsereignis::Stopp});
  EXPECT_EQ(s.m.PortIn(889), 16 | 32 | 64 | 8);
  puls(32);  // the third pulse, on Z: the Y switch is pressed wherever Y is
  EXPECT_EQ(s.m.PortIn(889), 16 | 64 | 8);
  puls(128);  // the U channel is not an axis of its own and counts nothing
  EXPECT_EQ(s.m.Schrittpulse(), 3);
  puls(2);
  puls(2);
  EXPECT_EQ(s.m.PortIn(889), 16 | 64 | 8 | 128);
  EXPECT_EQ(gemeldet.size(), 1u);  // each event happens once
  s.m.Schalter_Loslassen();
  EXPECT_EQ(s.m.PortIn(889), 16 | 32 | 64 | 8);
  // An event planned for a count already passed happens at once; without Bei_Ereignis nothing
  // else is done.
  s.m.Bei_Ereignis = nullptr;
  s.m.Ereignis_Planen(Simulationsereignis::Verbindung_weg, 1);
  s.m.Ereignis_Planen(Simulationsereignis::Endschalter_X, 1);
  EXPECT_EQ(s.m.PortIn(889), 32 | 64 | 8);
  // In the emergency-stop chain a pressed axis switch opens the chain.
  s.m.Endschalter_in_Kette = true;
  EXPECT_EQ(s.m.PortIn(889), 16 | 32 | 64 | 8 | 128);
}

TEST(Simulierte_Maschine, Spindel_und_Wasser_nur_bei_Richtung_Takt) {
  Maschine s(0);
  s.steuer(1);
  EXPECT_TRUE(s.m.Spindel_An());
  EXPECT_FALSE(s.m.Wasser_An());
  s.steuer(2);
  EXPECT_FALSE(s.m.Spindel_An());
  EXPECT_TRUE(s.m.Wasser_An());
  s.e.Negation[Signal_Spindel] = {1, 0};  // "Pin 1 Spindel EIN/AUS": on at level 0
  EXPECT_TRUE(s.m.Spindel_An());
  Maschine h(1);
  h.steuer(11);  // coils off on an H-bridge: no spindle there
  EXPECT_FALSE(h.m.Spindel_An());
  EXPECT_FALSE(h.m.Wasser_An());
}

}  // namespace
}  // namespace nczam
