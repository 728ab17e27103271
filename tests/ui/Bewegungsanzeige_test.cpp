// The motion layer in the main window: the "Init" button on the port, the switch lamps and their timer, the port in the status line.
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "motion/Endschalter_verwaltung.h"
#include "motion/Simulierte_Maschine.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

class Bewegungsanzeige_Test : public ::testing::Test {
 protected:
  // Settings files with the H-bridge output, where "Init" writes the port.
  void SetUp() override {
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    vorher.Einst.Ausgabeform = 1;
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
    Fensterstart start;
    start.Orte = {ordner.Pfad(), ordner.Pfad()};
    fenster = std::make_unique<Haubtprogramm>(std::move(start));
  }
  void TearDown() override {
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  Simulierte_Maschine& maschine() { return dynamic_cast<Simulierte_Maschine&>(*fenster->Prog().Bew.Port); }
  bool rot(const char* lampe) { return fenster->findChild<QLabel*>(QString::fromUtf8(lampe))->property("rot").toBool(); }

  test::Temp_Ordner ordner;
  test::Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(Bewegungsanzeige_Test, Init_Knopf_setzt_die_Ausgaenge_auf_Ruhe) {
  Haubtprogramm& f = *fenster;
  EXPECT_TRUE(waechter.Meldungen.empty());
  // The start-up has put the coils off already.
  EXPECT_EQ(maschine().Steuer(), 11);
  EXPECT_EQ(maschine().Daten(), 0);
  EXPECT_EQ(f.statusBar()->currentMessage(), QStringLiteral("Port: simulierte Maschine"));
  maschine().PortOut(888, 5);
  maschine().PortOut(890, 14);
  f.show();
  auto* knopf = f.findChild<QToolButton*>(QStringLiteral("InitBTN"));
  ASSERT_NE(knopf, nullptr);
  ASSERT_TRUE(knopf->isEnabled());
  QTest::mouseClick(knopf, Qt::LeftButton);
  EXPECT_EQ(maschine().Steuer(), 11);
  EXPECT_EQ(maschine().Daten(), 0);
}

TEST_F(Bewegungsanzeige_Test, Lampen_rot_und_gruen_auch_nach_dem_Lampentimer) {
  Haubtprogramm& f = *fenster;
  Programm& p = f.Prog();
  p.Bew.Schalterzustand = {1, 0, 0, 0};
  p.Stopp.Abbruch = true;
  Lampen_Aktualisieren(p, p.Bew);
  EXPECT_TRUE(rot("Lampe_X"));
  EXPECT_FALSE(rot("Lampe_Y"));
  EXPECT_TRUE(rot("Lampe_NOT_AUS"));
  // The one-shot timer brings the lamps up to date when it runs out.
  p.Bew.Schalterzustand = {0, 0, 0, 0};
  p.Stopp.Abbruch = false;
  p.Bew.Anzeige->Lampentimer_Starten(50);
  EXPECT_TRUE(f.Bewegungsanzeige().Lampentimer().isSingleShot());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rot("Lampe_X"); }, 2000));
  EXPECT_FALSE(rot("Lampe_NOT_AUS"));
  EXPECT_FALSE(f.Bewegungsanzeige().Lampentimer().isActive());
}

}  // namespace
}  // namespace nczam
