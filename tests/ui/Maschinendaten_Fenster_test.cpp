// The machine settings dialog opened from the main window: its pages and fields by object name,
// loading and enabling, changes that take effect at once, the switch definition window, and
// "OK" writing a settings file that the next start reads back without a report. The serial
// link goes to a simulated NC Pilot controller on a pseudo-terminal.
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "ncpilot/NCP_Simulation.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Maschinendaten_Modell.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

class Maschinendaten_Fenster_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(sim.Geraet().empty()) << sim.Fehler();
    sim.Starten();
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    vorher.Einst.SpielSteps = {5, 1, 1};
    vorher.Einst.Werkzeugschalter = {150, 0, 0};
    vorher.Einst.Eilgang_Z = 333;
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
    Fensterstart start;
    start.Orte = {ordner.Pfad(), ordner.Pfad()};
    start.Seriell = sim.Geraet();
    fenster = std::make_unique<Haubtprogramm>(std::move(start));
    fenster->show();
  }
  void TearDown() override {
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QDialog* offen(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromUtf8(name) && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
  }
  template <class T>
  static T* teil(QWidget* in, const char* name) {
    T* w = in->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QDialog* oeffnen() {
    fenster->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Maschinen_Daten).Name))->trigger();
    QDialog* d = offen("MaschinenDaten");
    EXPECT_NE(d, nullptr);
    return d;
  }
  // Typed over the whole text, then the focus goes on.
  static void tippen(QLineEdit* feld, const char* text) {
    feld->selectAll();
    QTest::keyClicks(feld, QString::fromUtf8(text));
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(feld, &weg);
  }
  static std::vector<bool> sichtbare_seiten(QWidget* d) {
    std::vector<bool> s;
    for (int i = 1; i <= 8; ++i) s.push_back(teil<QWidget>(d, QStringLiteral("Seite%1").arg(i).toUtf8().constData())->isVisible());
    return s;
  }

  NCP_Simulierte_Steuerung sim;
  test::Temp_Ordner ordner;
  test::Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(Maschinendaten_Fenster_Test, Laedt_die_Felder_und_gibt_sie_nach_Ausgabeform_frei) {
  QDialog* d = oeffnen();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Maschinendaten / Einstellungen"));
  EXPECT_FALSE(fenster->isEnabled());
  auto* reiter = teil<QTabBar>(d, "Reiter");
  ASSERT_EQ(reiter->count(), 8);
  EXPECT_EQ(reiter->tabText(2), QStringLiteral("Port Adressen "));
  EXPECT_EQ(reiter->tabToolTip(7), QStringLiteral("Um Skalierungsfehler zu minimieren"));
  EXPECT_EQ(sichtbare_seiten(d), (std::vector<bool>{true, false, false, false, false, false, false, false}));

  for (int i = 0; i < Maschinenfeldanzahl; ++i) teil<QLineEdit>(d, Angabe(static_cast<Maschinenfeld>(i)).Objektname);
  for (int i = 0; i < Maschinenboxanzahl; ++i) teil<QCheckBox>(d, Objektname(static_cast<Maschinenbox>(i)));
  EXPECT_EQ(teil<QLineEdit>(d, "Portadresse")->text(), QStringLiteral("378"));
  EXPECT_EQ(teil<QLineEdit>(d, "Spiel_X")->text(), QStringLiteral("0,05"));
  EXPECT_EQ(teil<QLineEdit>(d, "Maximal_Z")->text(), QStringLiteral("333"));
  EXPECT_EQ(teil<QLineEdit>(d, "Sicherheitsabstand")->text(), QStringLiteral("2"));
  EXPECT_EQ(teil<QLineEdit>(d, "Werkzeugschalter_X")->text(), QStringLiteral("1,5"));
  EXPECT_TRUE(teil<QRadioButton>(d, "Ausgabeform_0")->isChecked());
  EXPECT_TRUE(teil<QRadioButton>(d, "Rampe_COS2")->isChecked());
  EXPECT_TRUE(teil<QRadioButton>(d, "Kontur_vor")->isChecked());
  EXPECT_TRUE(teil<QCheckBox>(d, "Kreis_in_Strecken")->isChecked());

  // Step/direction: the negation boxes and U, no serial port; the tool switch is not fixed.
  auto* com = teil<QLineEdit>(d, "COM");
  auto* negation = teil<QCheckBox>(d, "Negation_Spindel");
  EXPECT_FALSE(com->isEnabled());
  EXPECT_TRUE(negation->isEnabled());
  EXPECT_TRUE(teil<QCheckBox>(d, "U_gleich_X")->isEnabled());
  EXPECT_FALSE(teil<QLineEdit>(d, "Werkzeugschalter_X")->isEnabled());
  EXPECT_FALSE(teil<QPushButton>(d, "Datenuebernahme")->isEnabled());
  teil<QCheckBox>(d, "Werkzeugschalter_Fest")->click();
  EXPECT_TRUE(teil<QLineEdit>(d, "Werkzeugschalter_X")->isEnabled());
  EXPECT_TRUE(teil<QPushButton>(d, "Datenuebernahme")->isEnabled());

  // G-code: the serial port, the frame "Daten Emfangen", page 1 beside pages 1-3, 5, 6.
  teil<QRadioButton>(d, "Ausgabeform_7")->click();
  EXPECT_TRUE(com->isEnabled());
  EXPECT_FALSE(negation->isEnabled());
  EXPECT_EQ(fenster->Prog().Einst.Ausgabeform, 7);
  EXPECT_TRUE(teil<QFrame>(fenster.get(), "Daten_Emfangen_Rahmen")->isVisibleTo(fenster.get()));
  reiter->setCurrentIndex(1);
  EXPECT_EQ(sichtbare_seiten(d), (std::vector<bool>{true, true, false, false, false, false, false, false}));
  reiter->setCurrentIndex(3);
  EXPECT_EQ(sichtbare_seiten(d), (std::vector<bool>{false, false, false, true, false, false, false, false}));

  // "Ausgabe in Datei" is cleared again by step/direction.
  teil<QCheckBox>(d, "Ausgabe_in_Datei")->click();
  EXPECT_EQ(fenster->Prog().Einst.GCode_in_Datei, 1);
  teil<QRadioButton>(d, "Ausgabeform_0")->click();
  EXPECT_FALSE(teil<QCheckBox>(d, "Ausgabe_in_Datei")->isChecked());
  EXPECT_FALSE(com->isEnabled());
  EXPECT_FALSE(teil<QFrame>(fenster.get(), "Daten_Emfangen_Rahmen")->isVisibleTo(fenster.get()));

  // Closed with the window's button: the main window is free again.
  d->reject();
  EXPECT_TRUE(fenster->isEnabled());
  EXPECT_TRUE(waechter.Meldungen.empty());
}

TEST_F(Maschinendaten_Fenster_Test, NC_Pilot_oeffnet_die_Verbindung_und_die_Steuerungsseiten_das_Parameterfenster) {
  using namespace std::chrono_literals;
  Programm& p = fenster->Prog();
  p.NCP.Zeiten = {10ms, 20ms, 50ms, 100ms, 3s};
  QDialog* d = oeffnen();
  ASSERT_NE(d, nullptr);
  teil<QRadioButton>(d, "Ausgabeform_4")->click();
  EXPECT_TRUE(teil<QFrame>(fenster.get(), "Empfangspuffer")->isVisibleTo(fenster.get()));
  ASSERT_NE(p.NCP.Port, nullptr);
  EXPECT_TRUE(p.NCP.Port->Offen());
  // The controller holds its own machine data: a page of it opens the parameter window over the
  // dialog, which reads every parameter and shows the first page again.
  auto* reiter = teil<QTabBar>(d, "Reiter");
  reiter->setCurrentIndex(4);
  EXPECT_EQ(reiter->currentIndex(), 0);
  EXPECT_EQ(sichtbare_seiten(d), (std::vector<bool>{true, false, false, false, false, false, false, false}));
  QDialog* parameter = offen("Parameter");
  ASSERT_NE(parameter, nullptr);
  EXPECT_FALSE(d->isEnabled());
  auto* holen = teil<QPushButton>(parameter, "Emfangen");
  for (int i = 0; i < 1500 && !holen->isEnabled(); ++i) QTest::qWait(10);
  ASSERT_TRUE(holen->isEnabled());
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_TRUE(waechter.Meldungen[0].contains(QStringLiteral("PC Übertragung")));
  // Closed: the dialog is free again and shows the controller's resolution as steps per
  // revolution with a pitch of 1 mm.
  parameter->close();
  for (int i = 0; i < 300 && !d->isEnabled(); ++i) QTest::qWait(10);
  EXPECT_TRUE(d->isEnabled());
  EXPECT_EQ(p.Einst.Spindelsteigung[X], 1);
  EXPECT_EQ(teil<QLineEdit>(d, "Spindelsteigung_X")->text(), QStringLiteral("1"));
  EXPECT_EQ(teil<QLineEdit>(d, "Stepper_X")->text(), QStringLiteral("200"));
  reiter->setCurrentIndex(7);
  EXPECT_TRUE(teil<QWidget>(d, "Seite8")->isVisible());
  EXPECT_EQ(waechter.Meldungen.size(), 1u);
}

TEST_F(Maschinendaten_Fenster_Test, Endschalterdefinition_sperrt_den_Dialog_bis_sie_schliesst) {
  QDialog* d = oeffnen();
  ASSERT_NE(d, nullptr);
  teil<QTabBar>(d, "Reiter")->setCurrentIndex(1);
  teil<QPushButton>(d, "Endschalterdefinition")->click();
  QDialog* definition = offen("EndschalterDef");
  ASSERT_NE(definition, nullptr);
  EXPECT_FALSE(d->isEnabled());
  definition->reject();
  EXPECT_TRUE(d->isEnabled());
  EXPECT_TRUE(d->isVisible());
}

TEST_F(Maschinendaten_Fenster_Test, Eingaben_wirken_und_OK_schreibt_eine_Datei_die_sich_ohne_Meldung_liest) {
  QDialog* d = oeffnen();
  ASSERT_NE(d, nullptr);
  // The pitch takes effect at once and the backlash shows one step.
  tippen(teil<QLineEdit>(d, "Spindelsteigung_X"), "4");
  EXPECT_EQ(teil<QLineEdit>(d, "Spiel_X")->text(), QStringLiteral("0,02"));
  EXPECT_EQ(fenster->Prog().Einst.Spindelsteigung[X], 4);
  // Leaving rules, the key filter, hexadecimal digits in upper case.
  tippen(teil<QLineEdit>(d, "Rampenschritte"), "50");
  EXPECT_EQ(teil<QLineEdit>(d, "Rampenschritte")->text(), QStringLiteral("90"));
  tippen(teil<QLineEdit>(d, "Maximal_XY"), "9x00.5");
  EXPECT_EQ(teil<QLineEdit>(d, "Maximal_XY")->text(), QStringLiteral("900,5"));
  tippen(teil<QLineEdit>(d, "Portadresse"), "3bcg");
  EXPECT_EQ(teil<QLineEdit>(d, "Portadresse")->text(), QStringLiteral("3BC"));
  tippen(teil<QLineEdit>(d, "Spiel_Y"), "0,053");
  EXPECT_EQ(teil<QLineEdit>(d, "Spiel_Y")->text(), QStringLiteral("0,05"));
  tippen(teil<QLineEdit>(d, "G56_Y"), "-1,2345");
  teil<QRadioButton>(d, "Rampe_Linear")->click();
  teil<QCheckBox>(d, "Drehrichtung_Z")->click();
  // An unreadable value is refused with a message and the old text comes back.
  tippen(teil<QLineEdit>(d, "Verfahrweg_X"), "-");
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_EQ(teil<QLineEdit>(d, "Verfahrweg_X")->text(), QStringLiteral("300"));

  teil<QPushButton>(d, "OK")->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(fenster->isEnabled());
  EXPECT_EQ(fenster->Prog().Pos.G5n_Nullpunkt[1][Y], -1234);

  // The next start reads every changed value back, with nothing to report.
  test::Test_Oberflaeche ob;
  Kern danach(ob);
  danach.Orte = {ordner.Pfad(), ordner.Pfad()};
  Einstellungen_Lesen(danach);
  EXPECT_TRUE(ob.Meldungen.empty());
  const Einstellungen& e = danach.Einst;
  EXPECT_EQ(e.Spindelsteigung[X], 4);
  EXPECT_EQ(e.SpielSteps, (std::array<long, 3>{1, 5, 1}));
  EXPECT_EQ(e.Rampenlaenge, 90);
  EXPECT_EQ(e.Rampenprofil, 2);
  EXPECT_EQ(e.Eilgang_XY, 900);
  EXPECT_EQ(e.Eilgang_Z, 333);
  EXPECT_EQ(e.Portbasis, 956);
  EXPECT_EQ(e.Drehrichtung[Z], -1);
  EXPECT_EQ(e.Arbeitsbereich[X], 300);
}

}  // namespace
}  // namespace nczam
