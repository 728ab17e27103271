// The milling window from the main window: opening, a run with the traced path in the plan view, STOP, field rules, end.
#include "milling/ui/Fraesen_Fenster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "milling/Fraesumgebung.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"
#include "view/ui/Planansicht.h"

namespace nczam {
namespace {

using test::Modal_Waechter;

class Fraesfenster_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
    Fensterstart start;
    start.Orte = {ordner.Pfad(), ordner.Pfad()};
    haupt = std::make_unique<Haubtprogramm>(std::move(start));
    // The simulated machine on the simulated clock: the run takes no real time.
    Programm& p = haupt->Prog();
    Uhr_Setzen(p.Bew, std::make_unique<Simulierte_Uhr>());
    p.Bew.Port.reset();
  }
  void TearDown() override {
    haupt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Fraesen_Fenster* oeffnen() {
    haupt->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Objekte_fraesen).Name))->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<Fraesen_Fenster*>(w); f != nullptr && f->isVisible()) return f;
    return nullptr;
  }
  template <class T>
  T* teil(QWidget* fenster, const char* name) {
    T* t = fenster->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  Planansicht& ansicht() { return *haupt->findChild<Planansicht*>(QStringLiteral("Bild")); }

  test::Temp_Ordner ordner;
  Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> haupt;
};

test::Fraesobjekt quadrat() {
  test::Fraesobjekt o;
  o.Punkte = {{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}, {1000, 6000, 180}, {1000, 1000, 270}};
  return o;
}

TEST_F(Fraesfenster_Test, Leere_Tabelle_oeffnet_nichts) {
  EXPECT_EQ(oeffnen(), nullptr);
  EXPECT_TRUE(haupt->isEnabled());
}

TEST_F(Fraesfenster_Test, Lauf_zeichnet_den_Weg_STOP_haelt_an_Ende_schliesst) {
  Programm& p = haupt->Prog();
  test::Auftrag_Fuellen(p.Tabelle, {quadrat(), quadrat()});
  Fraesen_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(haupt->isEnabled());
  EXPECT_EQ(p.Tabelle.Zelle(3, XStepDaten), "600");
  EXPECT_FALSE(teil<QPushButton>(f, "Weiter")->isEnabled());
  EXPECT_FALSE(teil<QPushButton>(f, "Abbrechen")->isVisible());
  EXPECT_EQ(teil<QLineEdit>(f, "G54_Anzeige")->text(), QString::fromUtf8("Fräse auf G54 (  R1=0 R2=0 R3=0 )verfahren"));

  // Checking "Material-Nullpunkt anfahren" checks the tool-change height; unchecking that
  // unchecks it.
  auto* hoehe = teil<QCheckBox>(f, "Wechselhoehe_anfahren");
  auto* nullpunkt = teil<QCheckBox>(f, "Nullpunkt_anfahren");
  hoehe->setChecked(false);
  EXPECT_FALSE(nullpunkt->isChecked());
  nullpunkt->setChecked(true);
  EXPECT_TRUE(hoehe->isChecked());

  // A whole run: the material-zero note, the tool question (yes), both objects.
  waechter.Behandlungen = {Modal_Waechter::Knopf(QStringLiteral("OK")), Modal_Waechter::Knopf(QStringLiteral("Ja"))};
  teil<QPushButton>(f, "Starten")->click();
  EXPECT_EQ(p.Fraes.Bericht.size(), 2u);
  EXPECT_FALSE(p.Stopp.Abbruch);
  const auto& weg = ansicht().Spur().Punkte();
  ASSERT_GT(weg.size(), 8u);
  EXPECT_EQ(weg[2], (std::array<double, 2>{6000, 1000}));
  EXPECT_EQ(weg.back(), (std::array<double, 2>{0, 0}));
  EXPECT_TRUE(teil<QPushButton>(f, "Starten")->isEnabled());

  // STOP during the first move after the tool question: the run ends, the window stays usable,
  // the traced path starts afresh.
  waechter.Behandlungen = {Modal_Waechter::Knopf(QStringLiteral("OK")), [&](QWidget* w) {
                             Modal_Waechter::Knopf(QStringLiteral("Ja"))(w);
                             QTimer::singleShot(0, teil<QPushButton>(f, "STOP"), &QPushButton::click);
                           }};
  teil<QPushButton>(f, "Starten")->click();
  EXPECT_TRUE(p.Stopp.Abbruch);
  EXPECT_LT(ansicht().Spur().Punkte().size(), 4u);
  EXPECT_TRUE(teil<QPushButton>(f, "Starten")->isEnabled());
  EXPECT_TRUE(teil<QPushButton>(f, "Ende")->isEnabled());

  // Field rules on leaving; "Ende" stores the options and closes.
  auto* winkel = teil<QLineEdit>(f, "Winkel");
  winkel->setText(QStringLiteral("60"));
  emit winkel->editingFinished();
  EXPECT_EQ(winkel->text(), QStringLiteral("45"));
  hoehe->setChecked(false);
  teil<QPushButton>(f, "Ende")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(haupt->isEnabled());
  EXPECT_EQ(p.Einst.Werkzeugwechselhoehe_Anfahren, 0);
  EXPECT_EQ(p.Einst.Materialnullpunkt_Anfahren, 0);
}

TEST_F(Fraesfenster_Test, Enter_fuehrt_durch_die_Felder) {
  test::Auftrag_Fuellen(haupt->Prog().Tabelle, {quadrat()});
  Fraesen_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  auto* ab = teil<QLineEdit>(f, "Fraesen_ab");
  ab->setFocus();
  QTest::keyClick(ab, Qt::Key_Return);
  ASSERT_EQ(f->focusWidget(), teil<QLineEdit>(f, "Fraesen_bis"));
  QTest::keyClick(f->focusWidget(), Qt::Key_Return);
  ASSERT_EQ(f->focusWidget(), teil<QLineEdit>(f, "Wechselhoehe"));
  QTest::keyClick(f->focusWidget(), Qt::Key_Enter);
  EXPECT_EQ(f->focusWidget(), teil<QPushButton>(f, "Starten"));
}

}  // namespace
}  // namespace nczam
