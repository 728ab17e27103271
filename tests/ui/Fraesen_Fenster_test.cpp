// The milling window from the main window: opening, a run with the traced path in the plan view, STOP, field rules, end.
#include "milling/ui/Fraesen_Fenster.h"
#include "milling/ui/Manuell_Fenster.h"
#include "motion/Fahren.h"
#include "motion/Simulierte_Maschine.h"
#include "motion/ui/Positionen_Fenster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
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

// Default settings and positions are written into the temporary folder before the main window is
// built on that folder, so the window starts from known files.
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
    // A simulated clock with the port reset; the tests reach the port through Port(p, p.Bew).
    Uhr_Setzen(p.Bew, std::make_unique<Simulierte_Uhr>());
    p.Bew.Port.reset();
  }
  // The window goes first, and posted deferred deletes are flushed so no widget of this test
  // outlives it.
  void TearDown() override {
    haupt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Triggers the menu action by its command name, then looks for a visible milling window; nullptr
  // when the action opened none.
  Fraesen_Fenster* oeffnen() {
    haupt->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Objekte_fraesen).Name))->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<Fraesen_Fenster*>(w); f != nullptr && f->isVisible()) return f;
    return nullptr;
  }
  // Records a failure for a missing child but still returns null, so the caller must not go on
  // with it blindly.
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
  // Five points closing a square with a side of 5000 from (1000, 1000); a later test calls this a
  // 5 mm pocket.
  o.Punkte = {{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}, {1000, 6000, 180}, {1000, 1000, 270}};
  return o;
}

// An empty table opens no window and leaves the main window enabled.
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
  // Opening has already filled the step column of the table.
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
  // One report entry per milled object.
  EXPECT_EQ(p.Fraes.Bericht.size(), 2u);
  EXPECT_FALSE(p.Stopp.Abbruch);
  const auto& weg = ansicht().Spur().Punkte();
  ASSERT_GT(weg.size(), 8u);
  // The third traced point is the first corner, and the run ends back at (0, 0).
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
  // The trace started afresh and STOP cut it short, so only a few points remain.
  EXPECT_LT(ansicht().Spur().Punkte().size(), 4u);
  EXPECT_TRUE(teil<QPushButton>(f, "Starten")->isEnabled());
  EXPECT_TRUE(teil<QPushButton>(f, "Ende")->isEnabled());

  // Field rules on leaving; "Ende" stores the options and closes.
  auto* winkel = teil<QLineEdit>(f, "Winkel");
  winkel->setText(QStringLiteral("60"));
  // The rule runs on editingFinished, which setText alone does not send; 60 is cut to 45.
  emit winkel->editingFinished();
  EXPECT_EQ(winkel->text(), QStringLiteral("45"));
  hoehe->setChecked(false);
  teil<QPushButton>(f, "Ende")->click();
  // Lets the queued closing take effect before the main window is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(haupt->isEnabled());
  // Unchecking the height also unchecked the zero point, so both options are stored as 0.
  EXPECT_EQ(p.Einst.Werkzeugwechselhoehe_Anfahren, 0);
  EXPECT_EQ(p.Einst.Materialnullpunkt_Anfahren, 0);
}

// A pocket of 5 mm with a 6 mm tool: "Starten" asks first; No leaves the machine where it is,
// Yes mills.
TEST_F(Fraesfenster_Test, Starten_fragt_bei_zu_grossem_Fraeser) {
  Programm& p = haupt->Prog();
  test::Auftrag_Fuellen(p.Tabelle, {quadrat()});
  // Rows 2 to 6 hold the five points of the one object; each gets correction 2 and a diameter of
  // 6000.
  for (long r = 2; r <= 6; ++r) {
    p.Tabelle.Zelle_Setzen_Zahl(r, Korektur, 2);
    p.Tabelle.Zelle_Setzen_Zahl(r, Durchmesser, 6000);
  }
  Fraesen_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  waechter.Behandlungen = {Modal_Waechter::Knopf(QStringLiteral("Nein"))};
  teil<QPushButton>(f, "Starten")->click();
  // With No only the size question appears; no material-zero note or tool question follows.
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_TRUE(waechter.Meldungen[0].startsWith(QString::fromUtf8("Fräser zu groß für Objekt 1: ")));
  EXPECT_TRUE(waechter.Meldungen[0].endsWith(QString::fromUtf8("Trotzdem fräsen?")));
  EXPECT_TRUE(p.Fraes.Bericht.empty());
  EXPECT_TRUE(ansicht().Spur().Punkte().empty()) << "nothing moved";
  EXPECT_TRUE(teil<QPushButton>(f, "Starten")->isEnabled());

  // Yes: the material-zero note, the tool question, the run.
  waechter.Behandlungen = {Modal_Waechter::Knopf(QStringLiteral("Ja")), Modal_Waechter::Knopf(QStringLiteral("OK")),
                           Modal_Waechter::Knopf(QStringLiteral("Ja"))};
  teil<QPushButton>(f, "Starten")->click();
  EXPECT_EQ(p.Fraes.Bericht.size(), 1u);
  EXPECT_FALSE(p.Stopp.Abbruch);
  EXPECT_GT(ansicht().Spur().Punkte().size(), 4u);
  f->close();
}

// Return moves to the next field, the keypad Enter does too, and after the height the focus lands
// on Starten.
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

namespace nczam {
namespace {

// The visible manual window among the top-level widgets, or nullptr.
Manuell_Fenster* manuelles_fenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<Manuell_Fenster*>(w); f != nullptr && f->isVisible()) return f;
  return nullptr;
}

TEST_F(Fraesfenster_Test, Manuell_joggt_mit_Knoepfen_und_Tasten_und_setzt_Nullpunkte) {
  Programm& p = haupt->Prog();
  haupt->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Manuell_fraesen).Name))->trigger();
  Manuell_Fenster* m = manuelles_fenster();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(haupt->isEnabled());
  // The default step is 0,01 mm.
  EXPECT_EQ(teil<QPushButton>(m, "Ein_Schritt")->text(), QStringLiteral("0,01"));
  EXPECT_EQ(teil<QPushButton>(m, "Jog6")->toolTip(), QStringLiteral("um 100 mm in + X verfahren"));
  auto* schritt = teil<QLineEdit>(m, "Schrittweite");
  schritt->setText(QStringLiteral("0,5"));
  // A step of 0,5 mm at 10 µm per step moves X by 50 steps.
  teil<QPushButton>(m, "Jog6")->click();
  EXPECT_EQ(p.Pos.IstPosition[X], 50);
  // A key on a focused jog button jogs; "+" sets the step to 1,00.
  QTest::keyClick(teil<QPushButton>(m, "Jog8"), Qt::Key_8);
  EXPECT_EQ(p.Pos.IstPosition[Y], 50);
  QTest::keyClick(teil<QPushButton>(m, "Jog8"), Qt::Key_Plus);
  EXPECT_EQ(schritt->text(), QStringLiteral("1,00"));
  // Pressing alone jogs, before release: with step 1 mm, X and Y each go from 50 to 150 steps.
  QTest::mousePress(teil<QPushButton>(m, "Jog9"), Qt::LeftButton);
  EXPECT_EQ(p.Pos.IstPosition[X], 150);
  EXPECT_EQ(p.Pos.IstPosition[Y], 150);
  QTest::mouseRelease(teil<QPushButton>(m, "Jog9"), Qt::LeftButton);
  // 150 steps read out as 1,500 mm.
  EXPECT_EQ(teil<QLabel>(m, "Ist0")->text(), QStringLiteral("1,500"));
  // "X = 0" zeroes the read-out and shows the zero point.
  p.Pos.RefPosition[X] = 1000;
  teil<QPushButton>(m, "X = 0")->click();
  EXPECT_EQ(teil<QLabel>(m, "Ist0")->text(), QStringLiteral("0,000"));
  // With RefPosition[X] at 1000 steps, the zero point shows 1000 × 0.01 = 10,000 mm.
  EXPECT_EQ(teil<QLabel>(m, "Nullpunkt0")->text(), QStringLiteral("10,000"));
  // Spindle box: the control register at once.
  teil<QCheckBox>(m, "Spindel")->setChecked(true);
  // Checking the spindle box sets bit 0 of the control register immediately.
  EXPECT_EQ(static_cast<Simulierte_Maschine&>(Port(p, p.Bew)).Steuer() & 1, 1);
  // Distances.
  teil<QRadioButton>(m, "Strecke")->setChecked(true);
  EXPECT_FALSE(teil<QGroupBox>(m, "feinanfahren")->isVisible());
  teil<QLineEdit>(m, "Strecke_Z")->setText(QStringLiteral("-1"));
  teil<QPushButton>(m, "verfahten")->click();
  // -1 mm in Z moves -100 steps, and the field is reset to 0 afterwards.
  EXPECT_EQ(p.Pos.IstPosition[Z], -100);
  EXPECT_EQ(teil<QLineEdit>(m, "Strecke_Z")->text(), QStringLiteral("0"));
  teil<QPushButton>(m, "Ende")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(haupt->isEnabled());
  // Ending the manual window has stored the position file.
  EXPECT_TRUE(std::filesystem::exists(p.Orte.Positionsdatei()));
}

TEST_F(Fraesfenster_Test, Werkzeugwechsel_oeffnet_das_manuelle_Fenster_und_Weiter_setzt_fort) {
  Programm& p = haupt->Prog();
  test::Fraesobjekt zweites = quadrat();
  zweites.Werkzeug = "2 Fräser";
  test::Auftrag_Fuellen(p.Tabelle, {quadrat(), zweites});
  Fraesen_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  // Four handlers, consumed in order by the boxes up to the tool change.
  waechter.Behandlungen = {Modal_Waechter::Knopf(QStringLiteral("OK")), Modal_Waechter::Knopf(QStringLiteral("Ja")),
                           Modal_Waechter::Knopf(QStringLiteral("Nein")), Modal_Waechter::Knopf(QStringLiteral("OK"))};
  teil<QPushButton>(f, "Starten")->click();
  // The run stops after the first object, when the tool changes.
  EXPECT_EQ(p.Fraes.Bericht.size(), 1u);
  Manuell_Fenster* m = manuelles_fenster();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(f->isEnabled());
  // During a tool change the manual window keeps zeroing and G55 disabled.
  EXPECT_FALSE(teil<QPushButton>(m, "X = 0")->isEnabled());
  EXPECT_FALSE(teil<QPushButton>(m, "G55")->isEnabled());
  teil<QPushButton>(m, "Jog0")->click();  // down onto the new tool's surface
  teil<QPushButton>(m, "Ende")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(f->isEnabled());
  // The jog down has brought Z back to 0.
  EXPECT_EQ(p.Pos.IstPosition[Z], 0);
  ASSERT_TRUE(teil<QPushButton>(f, "Weiter")->isEnabled());
  waechter.Behandlungen = {Modal_Waechter::Knopf(QStringLiteral("Ja"))};
  teil<QPushButton>(f, "Weiter")->click();
  EXPECT_EQ(p.Fraes.Bericht.size(), 2u);
  // Weiter mills the second object and is disabled again afterwards.
  EXPECT_FALSE(teil<QPushButton>(f, "Weiter")->isEnabled());
}

}  // namespace
}  // namespace nczam

namespace nczam {
namespace {

TEST_F(Fraesfenster_Test, Ref_Positionen_zeigen_und_folgen) {
  Programm& p = haupt->Prog();
  p.Pos.RefPosition = {123456, -50, 7};
  haupt->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Ref_Anzeigen).Name))->trigger();
  Positionen_Fenster* f = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* g = qobject_cast<Positionen_Fenster*>(w); g != nullptr && g->isVisible()) f = g;
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(haupt->isEnabled());
  // 123456 steps show as 1.234,560 mm, with a thousands dot and a decimal comma.
  EXPECT_EQ(teil<QLabel>(f, "Ref0")->text(), QStringLiteral("1.234,560"));
  EXPECT_EQ(teil<QLabel>(f, "Ref1")->text(), QStringLiteral("-0,500"));
  // A move refreshes it.
  p.Pos.Richtung = {1, 1, 1};
  Strecke_Fahren(p, p.Bew, 0, 0, 3);
  // A move of 3 steps in Z takes the reference from 7 to 10 steps, shown as 0,100 mm.
  EXPECT_EQ(teil<QLabel>(f, "Ref2")->text(), QStringLiteral("0,100"));
  teil<QPushButton>(f, "Schliesen")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(haupt->isEnabled());
}

// Built directly rather than from a menu, and deleted at the end.
TEST_F(Fraesfenster_Test, Endschalterdefinition_live_lernen_negieren) {
  Programm& p = haupt->Prog();
  auto& m = static_cast<Simulierte_Maschine&>(Port(p, p.Bew));
  auto* f = new Endschalter_Fenster(p, p.Bew);
  // The window polls the switches every 300 ms while open.
  EXPECT_EQ(f->Takt().interval(), 300);
  EXPECT_TRUE(f->Takt().isActive());
  EXPECT_FALSE(teil<QLabel>(f, "Schalter1")->property("gesetzt").toBool());
  m.Endschalter[X] = Achsschalter{0};
  f->Anzeigen();
  EXPECT_TRUE(teil<QLabel>(f, "Schalter1")->property("gesetzt").toBool());
  // Definition takes the current switch state as rest, so the lamp that was set clears.
  teil<QPushButton>(f, "Definition")->click();
  f->Anzeigen();
  EXPECT_FALSE(teil<QLabel>(f, "Schalter1")->property("gesetzt").toBool());
  // Negating the emergency stop lights its lamp and sets the abort flag.
  teil<QPushButton>(f, "NotAus_negieren")->click();
  f->Anzeigen();
  EXPECT_TRUE(teil<QLabel>(f, "Schalter5")->property("gesetzt").toBool());
  EXPECT_TRUE(p.Stopp.Abbruch);
  // Unchecking X_negativ stores direction +1 for X on Ende, while Y keeps -1, and Ende stops the
  // timer.
  teil<QCheckBox>(f, "X_negativ")->setChecked(false);
  teil<QPushButton>(f, "Ende")->click();
  EXPECT_EQ(p.Einst.Endschalterrichtung[X], 1);
  EXPECT_EQ(p.Einst.Endschalterrichtung[Y], -1);
  EXPECT_FALSE(f->Takt().isActive());
  delete f;
}

}  // namespace
}  // namespace nczam
