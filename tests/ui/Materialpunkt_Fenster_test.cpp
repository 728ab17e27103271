// The material dialog's approach button: the manual window over the disabled dialog, jogging on
// the simulated machine, the G54 zeroing into the start row and the dialog's fields, "Ende" back.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "milling/ui/Manuell_Fenster.h"
#include "motion/Fahren.h"
#include "motion/Uhr.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

class Materialpunkt_Test : public ::testing::Test {
 protected:
  // Writes the settings and position files into the temporary folder through a separate Kern
  // before the main window exists, so that Haubtprogramm starts from these files. Then it swaps in
  // the simulated clock and resets the movement port.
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
    haupt->show();
    // The simulated machine on the simulated clock: jogs take no real time.
    Uhr_Setzen(p().Bew, std::make_unique<Simulierte_Uhr>());
    // The port is cleared after the main window has started, so the jogs below run without it.
    p().Bew.Port.reset();
  }
  // The window goes first. Flushing DeferredDelete then destroys the dialogs it queued with
  // deleteLater, so none of them survives into the next test.
  void TearDown() override {
    haupt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Programm& p() { return haupt->Prog(); }

  // A start row with 20 mm material and its zero at 1/2/3 mm, and one line.
  void tabelle() {
    Punkttabelle& t = p().Tabelle;
    for (const char* pen : {"%100", "G00", "G01", "M30"}) {
      const long r = t.Zeile_Anhaengen();
      // Fills every numeric column from Farbe to R with 0, so no cell of the new row stays empty.
      for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
      t.Zelle_Setzen(r, Pen, pen);
    }
    t.Zelle_Setzen_Zahl(1, XYmin, 20000);
    t.Zelle_Setzen_Zahl(1, XPos, 1000);
    t.Zelle_Setzen_Zahl(1, YPos, 2000);
    t.Zelle_Setzen_Zahl(1, ZPos, 3000);
    t.Zelle_Setzen_Zahl(3, XPos, 10000);
    // Runs after all cells are set, so the numbering sees the finished rows.
    t.Objekte_Nummerieren();
  }

  // Finds only visible top-level windows. The result is nullptr both when none matches and when
  // the match is not a QDialog.
  static QDialog* dialog(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromUtf8(name) && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
  }
  template <class T>
  static T* teil(QWidget* in, const char* name) {
    // A missing child records a non-fatal failure with its name, and the test goes on.
    T* w = in->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Opens the dialog through the command registry rather than the menu action, then finds it by
  // its object name.
  QDialog* material_oeffnen() {
    p().Befehle.Ausfuehren(Befehl::Material_Daten);
    return dialog("MaterialdatenFor");
  }

  // These members are destroyed in reverse order, so the temporary folder and the watcher outlive
  // the window.
  test::Temp_Ordner ordner;
  test::Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> haupt;
};

TEST_F(Materialpunkt_Test, Anfahren_joggen_nullen_und_Ende_bringen_den_Nullpunkt_in_den_Dialog) {
  tabelle();
  QDialog* material = material_oeffnen();
  ASSERT_NE(material, nullptr);
  auto* anfahren = teil<QPushButton>(material, "Anfahren");
  EXPECT_TRUE(anfahren->isEnabled());
  EXPECT_EQ(anfahren->text(), QStringLiteral("anfahren des Material Punktes zum Eintragen"));
  EXPECT_EQ(anfahren->toolTip(), QStringLiteral("Anfahren der X Y Z Position vom Referenzpunkt manuell"));
  // Row 1's XPos of 1000 shows as 1 mm.
  EXPECT_EQ(teil<QLineEdit>(material, "Null_X")->text(), QStringLiteral("1"));

  anfahren->click();
  // The click sets the request flag and disables both the material dialog and the main window.
  // Only the manual window RichtTakt01 stays usable.
  EXPECT_TRUE(p().Vorbereitung.Materialpunkt_Anforderung);
  EXPECT_FALSE(material->isEnabled());
  EXPECT_FALSE(haupt->isEnabled());
  auto* m = qobject_cast<Manuell_Fenster*>(dialog("RichtTakt01"));
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isEnabled());
  // Closing the waiting dialog is refused: "Ende" must find it again.
  material->close();
  EXPECT_TRUE(material->isVisible());

  // Jog 2,5 mm in X, 1,25 mm in Y and 0,5 mm down.
  const Positionen vorher = p().Pos;
  teil<QLineEdit>(m, "Schrittweite")->setText(QStringLiteral("2,5"));
  teil<QPushButton>(m, "Jog6")->click();
  teil<QLineEdit>(m, "Schrittweite")->setText(QStringLiteral("1,25"));
  teil<QPushButton>(m, "Jog8")->click();
  teil<QLineEdit>(m, "Schrittweite")->setText(QStringLiteral("0,5"));
  teil<QPushButton>(m, "Jog0")->click();
  // One step is 10 µm, so 2,5 mm with Jog6 gives +250 in X, 1,25 mm with Jog8 gives +125 in Y, and
  // 0,5 mm with Jog0 gives -50 in Z.
  ASSERT_EQ(p().Pos.RefPosition[X] - vorher.RefPosition[X], 250);
  ASSERT_EQ(p().Pos.RefPosition[Y] - vorher.RefPosition[Y], 125);
  ASSERT_EQ(p().Pos.RefPosition[Z] - vorher.RefPosition[Z], -50);

  // Zeroing: the start row and the (still disabled) dialog's fields get the machine position.
  p().Pos.RefPosition = {12345, 125, -50};  // 123,45 / 1,25 / -0,5 mm at 10 µm per step
  teil<QPushButton>(m, "Alle_0")->click();
  // Steps times 10 give table units: 12345 becomes 123450, 125 becomes 1250 and -50 becomes -500.
  // The dialog shows the same values in mm with a decimal comma.
  EXPECT_EQ(p().Tabelle.Zelle(1, XPos), "123450");
  EXPECT_EQ(p().Tabelle.Zelle(1, YPos), "1250");
  EXPECT_EQ(p().Tabelle.Zelle(1, ZPos), "-500");
  EXPECT_EQ(teil<QLineEdit>(material, "Null_X")->text(), QStringLiteral("123,45"));
  EXPECT_EQ(teil<QLineEdit>(material, "Null_Y")->text(), QStringLiteral("1,25"));
  EXPECT_EQ(teil<QLineEdit>(material, "Null_Z")->text(), QStringLiteral("-0,5"));
  EXPECT_EQ(teil<QLabel>(m, "Ist0")->text(), QStringLiteral("0,000"));

  teil<QPushButton>(m, "Ende")->click();
  // Lets the queued close and re-enable work run before anything is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog("RichtTakt01"), nullptr);
  ASSERT_EQ(dialog("MaterialdatenFor"), material);
  EXPECT_TRUE(material->isEnabled());
  EXPECT_FALSE(haupt->isEnabled()) << "the material dialog still holds the main window";
  EXPECT_EQ(teil<QLineEdit>(material, "Null_X")->text(), QStringLiteral("123,45"));
  EXPECT_EQ(teil<QLineEdit>(material, "Dicke")->text(), QStringLiteral("20"));

  // "OK" keeps the new zero point; the flag stays until a cancel.
  teil<QPushButton>(material, "OK")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog("MaterialdatenFor"), nullptr);
  EXPECT_TRUE(haupt->isEnabled());
  EXPECT_EQ(p().Tabelle.Zelle(1, XPos), "123450");
  EXPECT_EQ(p().Tabelle.Zelle(1, ZPos), "-500");
  EXPECT_TRUE(p().Vorbereitung.Materialpunkt_Anforderung);
  // The dialog is reopened only to cancel it, which is what clears the flag.
  material = material_oeffnen();
  ASSERT_NE(material, nullptr);
  teil<QPushButton>(material, "Abbrechen")->click();
  EXPECT_FALSE(p().Vorbereitung.Materialpunkt_Anforderung);
}

// With an empty table, neither approaching nor accepting is possible.
TEST_F(Materialpunkt_Test, Ohne_Zeilen_bleibt_Anfahren_gesperrt) {
  QDialog* material = material_oeffnen();
  ASSERT_NE(material, nullptr);
  EXPECT_FALSE(teil<QPushButton>(material, "Anfahren")->isEnabled());
  EXPECT_FALSE(teil<QPushButton>(material, "OK")->isEnabled());
}

TEST_F(Materialpunkt_Test, Vom_Hauptfenster_geoeffnet_zeigt_Ende_keinen_Materialdialog) {
  tabelle();
  // Sets the flag by hand, the same way the approach button does. The manual window is then opened
  // straight from the main window.
  p().Vorbereitung.Materialpunkt_Anforderung = true;
  p().Befehle.Ausfuehren(Befehl::Manuell_fraesen);
  auto* m = dialog("RichtTakt01");
  ASSERT_NE(m, nullptr);
  teil<QPushButton>(m, "Alle_0")->click();
  teil<QPushButton>(m, "Ende")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog("MaterialdatenFor"), nullptr);
  EXPECT_TRUE(haupt->isEnabled());
}

}  // namespace
}  // namespace nczam
