// The simulated machine's panel: switches pressed by hand stop a move, lamps show the outputs, the command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "Bewegungsumgebung.h"
#include "motion/Ausgabe.h"
#include "motion/Fahren.h"
#include "motion/Portzugriff.h"
#include "motion/ui/Simulationspult.h"

namespace nczam {
namespace {

using test::Bewegungsumgebung;

QPushButton* knopf(Simulationspult& p, const char* name) { return p.findChild<QPushButton*>(QString::fromUtf8(name)); }
bool an(Simulationspult& p, const char* lampe) {
  return p.findChild<QLabel*>(QString::fromUtf8(lampe))->property("an").toBool();
}

TEST(Simulationspult, Knoepfe_druecken_die_Schalter_und_folgen_ihnen) {
  Bewegungsumgebung u(0);
  auto& m = u.Maschine();
  Simulationspult p(u.k, u.b);
  knopf(p, "NOT_AUS")->click();
  EXPECT_TRUE(m.NOT_AUS_Gedrueckt);
  knopf(p, "Endschalter_Y")->click();
  EXPECT_EQ(m.Endschalter_Gedrueckt, (std::array<bool, 3>{false, true, false}));
  knopf(p, "NOT_AUS")->click();
  EXPECT_FALSE(m.NOT_AUS_Gedrueckt);
  // A planned event presses a switch: the button shows it at the next tick.
  m.Ereignis_Planen(Simulationsereignis::Endschalter_Z, 0);
  p.Aktualisieren();
  EXPECT_TRUE(knopf(p, "Endschalter_Z")->isChecked());
  knopf(p, "Loslassen")->click();
  EXPECT_EQ(m.Endschalter_Gedrueckt, (std::array<bool, 3>{false, false, false}));
  EXPECT_FALSE(knopf(p, "Endschalter_Y")->isChecked());
  EXPECT_FALSE(knopf(p, "Endschalter_Z")->isChecked());
}

TEST(Simulationspult, Ein_Endschalter_im_Pult_haelt_die_Fahrt_an_und_die_Spindellampe_geht_aus) {
  Bewegungsumgebung u(0);
  u.k.Einst.Endschalterabfrage = 1;
  auto& m = u.Maschine();
  Simulationspult p(u.k, u.b);
  u.b.Spindel_Ein = u.b.Wasser_Ein = true;
  Strecke_Fahren(u.k, u.b, 0, 0, 0);  // outputs on, as the milling run switches them
  p.Aktualisieren();
  EXPECT_TRUE(an(p, "Spindel"));
  EXPECT_TRUE(an(p, "Wasser"));
  // Clicked in the third event round of a long move, as a user would.
  int runden = 0;
  bool spindel_in_der_fahrt = false;
  long beim_klick = -1;
  u.ob.Bei_Ereignissen = [&] {
    p.Aktualisieren();
    if (++runden == 3) {
      spindel_in_der_fahrt = an(p, "Spindel");
      knopf(p, "Endschalter_X")->click();
      beim_klick = m.Position[X];
    }
  };
  u.Richtung(1, 1, 1);
  Strecke_Fahren(u.k, u.b, 20000, 0, 0);
  EXPECT_TRUE(spindel_in_der_fahrt);
  EXPECT_EQ(u.k.Stopp.Grund, Stoppgrund::Endschalter_X);
  // The switch is read at the check after the next step.
  EXPECT_GT(beim_klick, 0);
  EXPECT_LE(m.Position[X], beim_klick + 1);
  p.Aktualisieren();
  EXPECT_FALSE(an(p, "Spindel"));
  EXPECT_FALSE(an(p, "Wasser"));
}

TEST(Simulationspult, Der_Befehl_nur_mit_der_simulierten_Maschine) {
  Bewegungsumgebung u(0);
  Simulationspult_Registrieren(u.k, u.b, nullptr);
  EXPECT_TRUE(u.ob.Freigaben[Befehl::Simulationspult]);
  ASSERT_TRUE(u.k.Befehle.Ausfuehren(Befehl::Simulationspult));
  Simulationspult* offen = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<Simulationspult*>(w); p != nullptr && p->isVisible()) offen = p;
  ASSERT_NE(offen, nullptr);
  // A second call shows the same panel.
  u.k.Befehle.Ausfuehren(Befehl::Simulationspult);
  int zahl = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Simulationspult*>(w) != nullptr && w->isVisible()) ++zahl;
  EXPECT_EQ(zahl, 1);
  offen->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Another port: the command is disabled, and if called anyway it says why.
  struct Anderer_Port : Portzugriff {
    void PortOut(std::uint16_t, std::uint8_t) override {}
    std::uint8_t PortIn(std::uint16_t) override { return 0xFF; }
    std::string Bezeichnung() const override { return "anders"; }
  };
  Bewegungsumgebung v(0);
  v.b.Port = std::make_unique<Anderer_Port>();
  Simulationspult_Registrieren(v.k, v.b, nullptr);
  EXPECT_FALSE(v.ob.Freigaben[Befehl::Simulationspult]);
  v.k.Befehle.Ausfuehren(Befehl::Simulationspult);
  ASSERT_EQ(v.ob.Meldungen.size(), 1u);
  EXPECT_EQ(v.ob.Meldungen[0].Text, "Das Schalterpult gibt es nur, wenn die Maschine simuliert wird.");
}

}  // namespace
}  // namespace nczam
