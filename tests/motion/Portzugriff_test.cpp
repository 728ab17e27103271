// Choosing and opening the port; a port that cannot be opened falls back to the simulated machine.
#include <gtest/gtest.h>

#include "Bewegungsumgebung.h"
#include "motion/Fahren.h"
#include "motion/Portzugriff.h"

namespace nczam {
namespace {

TEST(Portangabe, Formen) {
  EXPECT_EQ(Portangabe_Lesen("sim")->Typ, Portangabe::Art::Simuliert);
  EXPECT_EQ(Portangabe_Lesen("io")->Typ, Portangabe::Art::Direkt);
  EXPECT_EQ(Portangabe_Lesen("ppdev:/dev/parport1")->Geraet, "/dev/parport1");
  EXPECT_EQ(Portangabe_Lesen("ppdev")->Geraet, "/dev/parport0");
  for (const char* falsch : {"", "ppdev:", "SIM", "lpt1", "io:888"}) EXPECT_FALSE(Portangabe_Lesen(falsch)) << falsch;
}

TEST(Port_Oeffnen, Fehlendes_Geraet_meldet_und_faehrt_simuliert_weiter) {
  test::Bewegungsumgebung u;
  const bool offen = Port_Oeffnen(u.k, u.b, *Portangabe_Lesen("ppdev:/nicht/vorhanden/parport9"), false);
  EXPECT_FALSE(offen);
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_NE(u.ob.Meldungen[0].Text.find("/nicht/vorhanden/parport9"), std::string::npos);
  EXPECT_NE(u.ob.Meldungen[0].Text.find("simulierten Maschine"), std::string::npos);
  EXPECT_EQ(u.anzeige.Port, "simulierte Maschine");
  ASSERT_NE(dynamic_cast<Simulierte_Maschine*>(u.b.Port.get()), nullptr);
  EXPECT_NE(dynamic_cast<Simulierte_Uhr*>(u.b.Takt.get()), nullptr);
  EXPECT_EQ(u.b.Prioritaet, nullptr);
}

TEST(Port_Oeffnen, Simulierte_Maschine_auf_der_echten_Uhr) {
  test::Bewegungsumgebung u;
  EXPECT_TRUE(Port_Oeffnen(u.k, u.b, Portangabe{}, true));
  EXPECT_TRUE(u.ob.Meldungen.empty());
  EXPECT_NE(dynamic_cast<Monotone_Uhr*>(u.b.Takt.get()), nullptr);
  // A short move really takes its time on the monotonic clock: 5 steps of 1.2 ms at least.
  u.Richtung(1, 1, 1);
  u.Tabelle_Neu(Rampe_Linear, 1);
  const auto vorher = u.b.Takt->Zaehler();
  Strecke_Fahren(u.k, u.b, 5, 0, 0);
  EXPECT_GE(u.b.Takt->Zaehler() - vorher, 5'000'000u);
  EXPECT_EQ(u.Maschine().Position[X], 5);
}

}  // namespace
}  // namespace nczam
