// The NC Pilot in the windows, against the simulated controller on a pseudo-terminal: start-up
// with output type 4, the buffer bar, choosing another output type, the receive event, the
// milling window's "Ende" while the controller works and "Abbrechen", the manual window's poll.
#include "milling/ui/Fraesen_Fenster.h"
#include "milling/ui/Manuell_Fenster.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "milling/Fraesumgebung.h"
#include "ncpilot/NCP_Rahmen.h"
#include "ncpilot/NCP_Simulation.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

class NCPilot_Fenster_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(sim.Geraet().empty()) << sim.Fehler();
    sim.Starten();
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    vorher.Einst.Ausgabeform = 4;
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
    Fensterstart start;
    start.Orte = {ordner.Pfad(), ordner.Pfad()};
    start.Seriell = sim.Geraet();
    haupt = std::make_unique<Haubtprogramm>(std::move(start));
  }
  void TearDown() override {
    haupt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Lets window events run until the condition holds (at most two seconds).
  template <class Bedingung>
  bool bis(Bedingung b) {
    for (int i = 0; i < 200 && !b(); ++i) QTest::qWait(10);
    return b();
  }
  template <class T>
  T* offenes() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<T*>(w); f != nullptr && f->isVisible()) return f;
    return nullptr;
  }
  QAction* menueeintrag(Befehl b) const {
    return haupt->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(b).Name));
  }

  NCP_Simulierte_Steuerung sim;
  test::Temp_Ordner ordner;
  test::Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> haupt;
};

TEST_F(NCPilot_Fenster_Test, Start_oeffnet_die_Verbindung_und_Ausgabeform_wechseln_schliesst_sie) {
  Programm& p = haupt->Prog();
  auto* rahmen = haupt->findChild<QFrame*>(QStringLiteral("Empfangspuffer"));
  auto* balken = haupt->findChild<QProgressBar*>(QStringLiteral("Pufferstand"));
  ASSERT_NE(rahmen, nullptr);
  ASSERT_NE(balken, nullptr);
  EXPECT_FALSE(rahmen->isHidden());
  EXPECT_EQ(balken->value(), 0);
  ASSERT_NE(p.NCP.Port, nullptr);
  EXPECT_TRUE(p.NCP.Port->Offen());
  // The poll of the start-up is answered; the receive event takes the reply.
  EXPECT_TRUE(bis([&] { return p.NCP.Letzte_Antwort[0] == 2; }));
  EXPECT_EQ(p.NCP.Freie_Rahmen, 90);
  // The controller's buffer fills: the bar follows the replies.
  sim.Modell([](NCP_Steuerungsmodell& m) {
    m.Kapazitaet_Setzen(90);
    m.Puffer_immer_frei_Setzen(false);
  });
  for (int i = 0; i < 30; ++i) NCP_Bewegung(p, p.Bew, p.NCP, 0, 0, 20000);  // slow Z moves pile up
  NCP_Weckfolge(p.NCP);
  EXPECT_TRUE(bis([&] { return balken->value() > 0; }));

  p.Einst.Ausgabeform = 0;
  haupt->Ausgabeform_Gewaehlt();
  EXPECT_TRUE(rahmen->isHidden());
  EXPECT_FALSE(p.NCP.Port->Offen());
  EXPECT_EQ(balken->value(), 0);
  p.Einst.Ausgabeform = 4;
  haupt->Ausgabeform_Gewaehlt();
  EXPECT_FALSE(rahmen->isHidden());
  EXPECT_TRUE(p.NCP.Port->Offen());
  EXPECT_TRUE(waechter.Meldungen.empty()) << waechter.Meldungen.front().toStdString();
}

TEST_F(NCPilot_Fenster_Test, Fraesfenster_Ende_wartet_auf_die_Steuerung_und_Abbrechen_verbindet_neu) {
  Programm& p = haupt->Prog();
  test::Auftrag_Fuellen(p.Tabelle, {test::Fraesobjekt{{{1000, 1000, 0}, {6000, 1000, 360}}}});
  menueeintrag(Befehl::Objekte_fraesen)->trigger();
  auto* f = offenes<Fraesen_Fenster>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(bis([&] { return p.NCP.Freie_Rahmen == 90; }));
  p.NCP.Freie_Rahmen = 50;  // the controller still works
  f->findChild<QPushButton*>(QStringLiteral("Ende"))->click();
  EXPECT_TRUE(f->isVisible());
  // The click asked the controller, whose empty buffer the reply reports.
  EXPECT_TRUE(bis([&] { return p.NCP.Freie_Rahmen == 90; }));
  p.NCP.Freie_Rahmen = 50;
  auto* abbrechen = f->findChild<QPushButton*>(QStringLiteral("Abbrechen"));
  EXPECT_FALSE(abbrechen->isHidden());
  abbrechen->click();
  EXPECT_TRUE(p.Stopp.Abbruch);
  EXPECT_TRUE(p.NCP.Port->Offen());
  // A stopped run no longer keeps the window.
  f->findChild<QPushButton*>(QStringLiteral("Ende"))->click();
  EXPECT_TRUE(bis([&] { return offenes<Fraesen_Fenster>() == nullptr; }));
}

TEST_F(NCPilot_Fenster_Test, Handfenster_fragt_die_Steuerung_alle_500_ms) {
  Programm& p = haupt->Prog();
  menueeintrag(Befehl::Manuell_fraesen)->trigger();
  auto* m = offenes<Manuell_Fenster>();
  ASSERT_NE(m, nullptr);
  auto* abfrage = m->findChild<QTimer*>(QStringLiteral("NCP_Abfrage"));
  ASSERT_NE(abfrage, nullptr);
  EXPECT_TRUE(abfrage->isActive());
  EXPECT_EQ(abfrage->interval(), 500);
  ASSERT_TRUE(p.NCP.Handabfrage_Takt);
  p.NCP.Handabfrage_Takt(0);
  EXPECT_FALSE(abfrage->isActive());
  p.NCP.Handabfrage_Takt(500);
  // The controller's position shows after a tick.
  sim.Modell([](NCP_Steuerungsmodell& s) { s.Position_Setzen({120, -40, 7, 0}); });
  EXPECT_TRUE(bis([&] { return p.Pos.IstPosition[X] == 120 && p.Pos.RefPosition[Y] == -40; }));
  // Closed while polling: the main window polls on (as after a milling run), until stopped.
  m->close();
  ASSERT_TRUE(p.NCP.Handabfrage_Takt);
  auto* haupt_abfrage = haupt->findChild<QTimer*>(QStringLiteral("NCP_Abfrage_Haupt"));
  ASSERT_NE(haupt_abfrage, nullptr);
  EXPECT_TRUE(haupt_abfrage->isActive());
  p.NCP.Handabfrage_Takt(0);
  EXPECT_FALSE(haupt_abfrage->isActive());
}

}  // namespace
}  // namespace nczam

namespace nczam {
namespace {

// A device that is gone keeps reporting from the message's own event loop: shown once.
class Wiederholende_Oberflaeche : public test::Test_Oberflaeche {
 public:
  Programm* p = nullptr;
  Antwort Meldung(const std::string& text, const std::string& titel, Symbol s, Knoepfe k) override {
    if (Meldungen.size() < 5) Serielles_Ereignis(*p, text);
    return Test_Oberflaeche::Meldung(text, titel, s, k);
  }
};

TEST(NCP_Portereignis, Meldung_nur_mit_Ausgabeform_4_und_nicht_verschachtelt) {
  Wiederholende_Oberflaeche ob;
  Programm p(ob);
  ob.p = &p;
  p.Einst.Ausgabeform = 4;
  Serielles_Ereignis(p, "Das Gerät ist nicht mehr erreichbar (abgezogen?).");
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(ob.Meldungen[0].Text, "Das Gerät ist nicht mehr erreichbar (abgezogen?).");
  Serielles_Ereignis(p, "Paritätsfehler");
  EXPECT_EQ(ob.Meldungen.size(), 2u);
  // While the link opens the port, and with the G-code output: into the link log only.
  p.NCP.Oeffnet = true;
  Serielles_Ereignis(p, "Das Gerät kann diese Einstellung nicht.");
  p.NCP.Oeffnet = false;
  p.Einst.Ausgabeform = 7;
  Serielles_Ereignis(p, "Paritätsfehler");
  EXPECT_EQ(ob.Meldungen.size(), 2u);
}

}  // namespace
}  // namespace nczam
