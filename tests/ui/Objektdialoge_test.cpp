// The object dialogs in the main window: copy and move, the move dialog's fields and keys, scaling
// with its coupling, rotation.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "Testtabelle.h"
#include "app/ui/Haubtprogramm.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// Each test gets a fresh fixture: a temporary folder with default settings and positions, an
// active main window, and a watcher that answers modal windows.
class Objektdialoge_Test : public ::testing::Test {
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
    fenster = std::make_unique<Haubtprogramm>(std::move(start));
    fenster->show();
    // Waiting for activation makes the focus checks in the tests reliable.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
  }

  void TearDown() override {
    // Rejects any dialog still open before the window is destroyed, so a failed test does not
    // leave a modal dialog behind.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) d->reject();
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Punkttabelle& tabelle() { return fenster->Prog().Tabelle; }
  // Triggers the menu action found by the command's name, as a user's click would. This includes
  // any enabling or disabling tied to that action.
  void ausfuehren(Befehl b) { fenster->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(b).Name))->trigger(); }

  // The open dialog of that name.
  static QDialog* dialog(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromUtf8(name) && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
  }
  template <typename T>
  static T* teil(QWidget* w, const char* name) {
    // Unlike the other test's helper, this one records no failure and can return nullptr.
    return w->findChild<T*>(QString::fromUtf8(name));
  }
  // Selecting everything first makes the typed keys replace the old text. Key events, unlike
  // setText, also run the field's edit handlers.
  static void tippen(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
  }

  test::Temp_Ordner ordner;
  test::Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(Objektdialoge_Test, KopierenUndAbbrechenLaesstDieKopieMarkiertAufDemOriginal) {
  // Three points make one object, which gets copied. Cancelling the move leaves the copy at zero
  // offset: rows 4 and 5 repeat X 0 and 10000, they stay marked, and AktuellesObjekt becomes 3.
  test::Tabelle_Fuellen(tabelle(), {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 20000, 0}});
  tabelle().AktuellesObjekt = 1;
  ausfuehren(Befehl::Objekt_kopieren);
  QDialog* d = dialog("Verschieben");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Objekt verschieben"));
  EXPECT_FALSE(fenster->isEnabled());
  EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(teil<QLineEdit>(d, "Text1_0")->text(), QStringLiteral("0"));
  EXPECT_EQ(teil<QLineEdit>(d, "Text1_1")->text(), QStringLiteral("0"));
  teil<QPushButton>(d, "Command1_1")->click();
  EXPECT_TRUE(fenster->isEnabled());
  EXPECT_EQ(dialog("Verschieben"), nullptr);
  EXPECT_EQ(Spalte(tabelle(), XPos), (V{"0", "0", "10000", "20000", "0", "10000", "0"}));
  EXPECT_EQ(Spalte(tabelle(), Auswahl), (V{"", "", "", "", "*", "*", ""}));
  EXPECT_EQ(tabelle().AktuellesObjekt, 3);
}

TEST_F(Objektdialoge_Test, VerschiebenMitEnterVonFeldZuFeldUndKeineZahlWirdGemeldet) {
  // The heights button takes the focus afterwards; as if its dialog were built, so that it is enabled.
  fenster->Prog().Befehle.Registrieren(Befehl::Hoehen_zuweisen, [] {});
  fenster->Ob().Freigaben_Anwenden();
  test::Tabelle_Fuellen(tabelle(), {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 20000, 0}, {"G01", 30000, 0}});
  tabelle().AktuellesObjekt = 1;
  ausfuehren(Befehl::Objek_verschieben);
  QDialog* d = dialog("Verschieben");
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  auto* x = teil<QLineEdit>(d, "Text1_0");
  auto* y = teil<QLineEdit>(d, "Text1_1");
  auto* ok = teil<QPushButton>(d, "Command1_0");
  // Lets the dialog's own focus setting run before the focus is checked.
  QApplication::processEvents();
  EXPECT_TRUE(x->hasFocus());
  EXPECT_EQ(x->selectedText(), QStringLiteral("0")) << "the whole text is selected on focus";

  // The whole "0" is selected, so the minus replaces it and the field holds only "-".
  QTest::keyClicks(x, "-");
  QTest::keyClick(x, Qt::Key_Return);
  EXPECT_TRUE(y->hasFocus());
  QTest::keyClick(y, Qt::Key_Return);
  EXPECT_TRUE(ok->hasFocus());
  EXPECT_NE(dialog("Verschieben"), nullptr) << "Enter only moves the focus";
  ok->click();
  ASSERT_EQ(waechter.Meldungen.size(), 1U);
  EXPECT_TRUE(waechter.Meldungen[0].contains(QStringLiteral("keine Zahl")));
  EXPECT_NE(dialog("Verschieben"), nullptr) << "stays open";
  // Row 3's X is unchanged, which shows the rejected input moved nothing.
  EXPECT_EQ(tabelle().Zelle(3, XPos), "10000");

  tippen(x, "-5");
  ok->click();
  EXPECT_EQ(dialog("Verschieben"), nullptr);
  EXPECT_TRUE(fenster->isEnabled());
  EXPECT_EQ(Spalte(tabelle(), XPos), (V{"0", "0", "10000", "25000", "35000", "0"}));
  auto* hoehen = fenster->findChild<QToolButton*>(QStringLiteral("HoehenBTN"));
  ASSERT_NE(hoehen, nullptr);
  QApplication::processEvents();
  // After the dialog closes, focus goes to the heights button that was enabled above.
  EXPECT_EQ(QApplication::focusWidget(), hoehen);
}

TEST_F(Objektdialoge_Test, SkalierenKoppeltYAnXUndVerweigertDasEntkoppelnBeiBoegen) {
  // The G03 row makes the object contain an arc. Its extent is 100 by 50 mm, which is what Label1
  // and Label2 show.
  test::Tabelle_Fuellen(tabelle(), {{"G00", 0, 0}, {"G01", 100000, 0}, {"G03", 100000, 50000, 0, 100000, 25000}});
  tabelle().AktuellesObjekt = 1;
  ausfuehren(Befehl::OpjeckteSkalieren);
  QDialog* d = dialog("Skalieren");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(fenster->isEnabled());
  auto* x = teil<QLineEdit>(d, "Text1");
  auto* y = teil<QLineEdit>(d, "Text2");
  auto* xy = teil<QCheckBox>(d, "Check1");
  EXPECT_FALSE(y->isEnabled());
  EXPECT_TRUE(teil<QLineEdit>(d, "Text3")->isEnabled());
  EXPECT_EQ(teil<QLabel>(d, "Label1")->text(), QStringLiteral("100"));
  EXPECT_EQ(teil<QLabel>(d, "Label2")->text(), QStringLiteral("50"));

  // Y is coupled to X: typing 50 % copies into Y, and the new size shows as 50 by 25 mm.
  tippen(x, "50");
  EXPECT_EQ(y->text(), QStringLiteral("50"));
  EXPECT_EQ(teil<QLabel>(d, "Label8")->text(), QStringLiteral("50"));
  EXPECT_EQ(teil<QLabel>(d, "Label9")->text(), QStringLiteral("25"));

  // Unchecking is refused because of the arc. The box stays checked and Y stays disabled.
  xy->click();
  ASSERT_EQ(waechter.Meldungen.size(), 1U);
  EXPECT_EQ(waechter.Meldungen[0], QStringLiteral("Daten können nur in X und Y Gleichzeitig Skaliert werden"));
  EXPECT_TRUE(xy->isChecked());
  EXPECT_FALSE(y->isEnabled());

  teil<QPushButton>(d, "OK")->click();
  EXPECT_EQ(dialog("Skalieren"), nullptr);
  EXPECT_TRUE(fenster->isEnabled());
  EXPECT_EQ(Spalte(tabelle(), XPos), (V{"0", "0", "50000", "50000", "0"}));
  EXPECT_EQ(Spalte(tabelle(), YPos), (V{"0", "0", "0", "25000", "0"}));
  // The 50 % scale halves the arc centre values as well: 100000 becomes 50000 and 25000 becomes
  // 12500.
  EXPECT_EQ(tabelle().Zelle(4, I), "50000");
  EXPECT_EQ(tabelle().Zelle(4, J), "12500");
}

TEST_F(Objektdialoge_Test, DrehenUm90UndOhnePunkteKeinOK) {
  ausfuehren(Befehl::OpjeckteDrehen);
  QDialog* leer = dialog("Drehen");
  ASSERT_NE(leer, nullptr);
  EXPECT_EQ(leer->windowTitle(), QStringLiteral("Drehen Opjeckt"));
  // With no points there is nothing to rotate, so OK stays disabled.
  EXPECT_FALSE(teil<QPushButton>(leer, "OK")->isEnabled());
  teil<QPushButton>(leer, "Abbrechen")->click();
  EXPECT_TRUE(fenster->isEnabled());

  test::Tabelle_Fuellen(tabelle(), {{"G00", 0, 0}, {"G01", 20000, 0}, {"G01", 20000, 10000}});
  tabelle().AktuellesObjekt = 1;
  ausfuehren(Befehl::OpjeckteDrehen);
  QDialog* d = dialog("Drehen");
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  auto* winkel = teil<QLineEdit>(d, "Text1");
  // The field is emptied and then loses focus to Abbrechen, which puts "0" back in it.
  tippen(winkel, "");
  winkel->clear();
  teil<QPushButton>(d, "Abbrechen")->setFocus();
  EXPECT_EQ(winkel->text(), QStringLiteral("0")) << "left empty";
  tippen(winkel, "90");
  teil<QPushButton>(d, "OK")->click();
  EXPECT_EQ(dialog("Drehen"), nullptr);
  // 20 × 10 mm turned to 10 × 20 mm about its centre, then to the origin (the floors of the
  // rotation may add a micrometre).
  EXPECT_NEAR(tabelle().Zahlwert(1, Z_Max_Zu), 15000, 1);
  EXPECT_NEAR(tabelle().Zahlwert(1, Zmin), 25000, 1);
  // After rotation, rows 1 to 3, the points of the object, are marked.
  EXPECT_EQ(Spalte(tabelle(), Auswahl), (V{"", "*", "*", "*", ""}));
}

TEST_F(Objektdialoge_Test, SkalierenUndDrehenMitKeinerZahlMeldenUndAendernNichts) {
  test::Tabelle_Fuellen(tabelle(), {{"G00", 0, 0}, {"G01", 20000, 0}, {"G01", 20000, 10000}});
  tabelle().AktuellesObjekt = 1;
  const V vorher = Spalte(tabelle(), XPos);
  // Each case pairs a dialog and an input with the exact message that input must produce. For
  // scaling, "0" counts as a number but is refused because it is not above 0 %.
  struct Fall {
    Befehl befehl;
    const char* dialogname;
    const char* text;
    const char* meldung;
  };
  const Fall faelle[] = {
      {Befehl::OpjeckteSkalieren, "Skalieren", "-",
       "\"-\" ist keine Zahl. Bitte den Anteil in % eingeben, zum Beispiel 50 oder 200."},
      {Befehl::OpjeckteSkalieren, "Skalieren", ",",
       "\",\" ist keine Zahl. Bitte den Anteil in % eingeben, zum Beispiel 50 oder 200."},
      {Befehl::OpjeckteSkalieren, "Skalieren", "0",
       "\"0\" ergibt keinen Anteil über 0 %. Bitte den Anteil in % eingeben, zum Beispiel 50 oder 200."},
      {Befehl::OpjeckteDrehen, "Drehen", "-", "\"-\" ist keine Zahl. Bitte den Winkel in ° eingeben, zum Beispiel 90 oder -45."},
      {Befehl::OpjeckteDrehen, "Drehen", ",", "\",\" ist keine Zahl. Bitte den Winkel in ° eingeben, zum Beispiel 90 oder -45."},
  };
  for (const Fall& f : faelle) {
    // Labels any failure with the dialog and the text being checked.
    SCOPED_TRACE(std::string(f.dialogname) + " " + f.text);
    // Clearing the list first makes the count of one refer to this case only.
    waechter.Meldungen.clear();
    ausfuehren(f.befehl);
    QDialog* d = dialog(f.dialogname);
    ASSERT_NE(d, nullptr);
    auto* feld = teil<QLineEdit>(d, "Text1");
    tippen(feld, f.text);
    teil<QPushButton>(d, "OK")->click();
    ASSERT_EQ(waechter.Meldungen.size(), 1U);
    EXPECT_EQ(waechter.Meldungen[0], QString::fromUtf8(f.meldung));
    // The dialog stays open with the text to correct; the drawing is as it was.
    EXPECT_EQ(dialog(f.dialogname), d);
    EXPECT_EQ(feld->text(), QString::fromUtf8(f.text));
    EXPECT_EQ(Spalte(tabelle(), XPos), vorher);
    // Cancelling closes the dialog, so the next case opens a fresh one.
    teil<QPushButton>(d, "Abbrechen")->click();
  }
}

}  // namespace
}  // namespace nczam
