// The material, heights and tools dialogs on the main window: a new user's way from the material
// to the corrected contours, the refusal without material, and the keyboard flow.
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

// Writes settings and positions into the temporary folder, then starts a main window without a
// file. Each test fills the table itself with zeichnung().
class Vorbereitung_Test : public ::testing::Test {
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
  }
  // The window is deleted first; the posted deferred deletions then run so that no widget outlives
  // the test.
  void TearDown() override {
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Programm& p() { return fenster->Prog(); }

  // A 10 mm square of colour 1 and an open line of colour 2, as an import leaves them.
  void zeichnung() {
    // Builds nine rows: row 1 is the %100 start row, rows 2 to 6 are the square (0,0), (10,0),
    // (10,10), (0,10), (0,0) mm, which runs counter-clockwise, rows 7 and 8 are the line from
    // (20,0) to (30,0), and row 9 is M30.
    Punkttabelle& t = p().Tabelle;
    auto zeile = [&t](const char* pen, double x, double y, int farbe) {
      const long r = t.Zeile_Anhaengen();
      // Every numeric column from Farbe to R starts at 0, so no cell the dialogs read is left
      // empty.
      for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
      t.Zelle_Setzen(r, Pen, pen);
      t.Zelle_Setzen_Zahl(r, Farbe, farbe);
      t.Zelle_Setzen_Zahl(r, XPos, x);
      t.Zelle_Setzen_Zahl(r, YPos, y);
      t.Zelle_Setzen(r, Werkzeug_Art, "1 (Fräser)");
    };
    zeile("%100", 0, 0, 1);
    for (auto [x, y] : {std::pair{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}})
      zeile(x == 0 && y == 0 && t.Zeilenanzahl() == 1 ? "G00" : "G01", x, y, 1);
    zeile("G00", 20000, 0, 2);
    zeile("G01", 30000, 0, 2);
    zeile("M30", 0, 0, 0);
    // Gives the rows their object numbers, so the dialogs find two objects.
    t.Objekte_Nummerieren();
  }

  static QDialog* dialog(const char* name) {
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
  // Replaces the field's whole text by typing, as a user would after selecting it.
  static void tippen(QLineEdit* feld, const char* text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, QString::fromUtf8(text));
  }

  test::Temp_Ordner ordner;
  test::Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(Vorbereitung_Test, Material_Hoehen_Werkzeuge_und_F4_zeigen_die_korrigierte_Bahn) {
  zeichnung();
  // Material: 20 mm thick.
  p().Befehle.Ausfuehren(Befehl::Material_Daten);
  QDialog* material = dialog("MaterialdatenFor");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->windowTitle(), QStringLiteral("Daten des verwendeten Materials"));
  // The material dialog is modal, so the main window stays disabled until it closes.
  EXPECT_FALSE(fenster->isEnabled());
  EXPECT_TRUE(teil<QPushButton>(material, "Anfahren")->isEnabled());
  tippen(teil<QLineEdit>(material, "Dicke"), "20");
  teil<QPushButton>(material, "OK")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog("MaterialdatenFor"), nullptr);
  EXPECT_TRUE(fenster->isEnabled());
  // Row 1's XYmin holds the thickness in micrometres: 20 mm is stored as "20000".
  EXPECT_EQ(p().Tabelle.Zelle(1, XYmin), "20000");
  // After OK, focus moves on to the button of the next step, the heights.
  EXPECT_EQ(QApplication::focusWidget(), fenster->findChild<QWidget*>(QStringLiteral("HoehenBTN")));

  // Heights: automatic by colour.
  p().Befehle.Ausfuehren(Befehl::Hoehen_zuweisen);
  QDialog* hoehen = dialog("HoehenForm");
  ASSERT_NE(hoehen, nullptr);
  EXPECT_EQ(teil<QLabel>(hoehen, "Label1")->text(), QStringLiteral("Es wurden 2 Objekte gefunden"));
  EXPECT_EQ(teil<QLabel>(hoehen, "Label6")->text(), QStringLiteral("Die Materialdicke ist 20 mm"));
  // Check1 switches to automatic heights by colour; doing so checks Check2 and disables List1.
  teil<QCheckBox>(hoehen, "Check1")->click();
  EXPECT_TRUE(teil<QCheckBox>(hoehen, "Check2")->isChecked());
  EXPECT_FALSE(teil<QListWidget>(hoehen, "List1")->isEnabled());
  EXPECT_EQ(teil<QListWidget>(hoehen, "List2")->item(1)->text(), QStringLiteral("10"));
  teil<QPushButton>(hoehen, "Ok")->click();
  QCoreApplication::processEvents();
  // Row 2, the start of the colour 1 square, gets 20500, and row 8 of the colour 2 line gets
  // 10000.
  EXPECT_EQ(p().Tabelle.Zelle(2, ZPos), "20500");
  EXPECT_EQ(p().Tabelle.Zelle(8, ZPos), "10000");
  EXPECT_EQ(QApplication::focusWidget(), fenster->findChild<QWidget*>(QStringLiteral("WerkzeugBTN")));

  // Tools: a 3 mm cutter on the left, for both objects (same height is not needed: each set).
  p().Befehle.Ausfuehren(Befehl::Werkzeuge);
  QDialog* werkzeuge = dialog("WerkZeugeForm");
  ASSERT_NE(werkzeuge, nullptr);
  EXPECT_TRUE(teil<QRadioButton>(werkzeuge, "Option2")->isChecked());
  // Each object is chosen in the list, given a 3 mm diameter and the Option3 side. Afterwards row
  // 3 holds Durchmesser 3000 and Korektur 2.
  for (int objekt : {0, 1}) {
    teil<QListWidget>(werkzeuge, "opjekt2")->setCurrentRow(objekt);
    tippen(teil<QLineEdit>(werkzeuge, "Text2"), "3");
    teil<QRadioButton>(werkzeuge, "Option3")->click();
  }
  EXPECT_EQ(teil<QListWidget>(werkzeuge, "Kontur01")->item(1)->text(), QStringLiteral("2"));
  teil<QPushButton>(werkzeuge, "Ok")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(p().Tabelle.Zelle(3, Durchmesser), "3000");
  EXPECT_EQ(p().Tabelle.Zelle(3, Korektur), "2");

  // F4: contour editing computes the tool paths; left of a counter-clockwise square is inside.
  QTest::keyClick(fenster.get(), Qt::Key_F4);
  ASSERT_TRUE(p().Shell.Konturmodus);
  // Within the micrometre the offset's flooring may take.
  const Punkttabelle& t = p().Tabelle;
  // A 3 mm cutter has a 1.5 mm radius. Inside the square, corner (0,0) moves to (1500,1500) µm and
  // corner (10000,10000) to (8500,8500). The open line along +X is offset to Y 1500.
  EXPECT_NEAR(t.Zahlwert(2, XKorektur), 1500, 1);
  EXPECT_NEAR(t.Zahlwert(2, YKorektur), 1500, 1);
  EXPECT_NEAR(t.Zahlwert(4, XKorektur), 8500, 1);
  EXPECT_NEAR(t.Zahlwert(4, YKorektur), 8500, 1);
  EXPECT_NEAR(t.Zahlwert(8, YKorektur), 1500, 1);
  // A correct setup produces no message box at all.
  EXPECT_TRUE(waechter.Meldungen.empty());
}

TEST_F(Vorbereitung_Test, Nach_dem_Import_oeffnet_der_Materialdialog) {
  zeichnung();
  // Nach_dem_Lesen opens the same material dialog an import does, without a file being read.
  p().Import.Nach_dem_Lesen();
  QDialog* material = dialog("MaterialdatenFor");
  ASSERT_NE(material, nullptr);
  EXPECT_FALSE(fenster->isEnabled());
  teil<QPushButton>(material, "Abbrechen")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(fenster->isEnabled());
  // zeichnung() wrote 0 into XYmin, so "0" here means cancelling wrote nothing.
  EXPECT_EQ(p().Tabelle.Zelle(1, XYmin), "0") << "cancelling writes nothing";
}

TEST_F(Vorbereitung_Test, Konturbearbeitung_warnt_vor_zu_grossem_Fraeser_und_Groesse_rechnet_neu) {
  zeichnung();
  Punkttabelle& t = p().Tabelle;
  for (long r = 2; r <= 6; ++r) {
    t.Zelle_Setzen(r, Korektur, "2");
    // A 12000 µm cutter cannot fit the 10 mm square, so the warning names object 1 at the end of
    // its text.
    t.Zelle_Setzen(r, Durchmesser, "12000");  // wider than the 10 mm pocket
  }
  p().Befehle.Ausfuehren(Befehl::Konturanzeigen);
  ASSERT_TRUE(p().Shell.Konturmodus);
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_TRUE(waechter.Meldungen[0].endsWith(QStringLiteral("als der Fräser):\n1")))
      << waechter.Meldungen[0].toStdString();
  // No wait cursor is left over once the warning has been shown.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // A resize computes the contours again.
  for (long r = 2; r <= 6; ++r) t.Zelle_Setzen(r, Durchmesser, "2000");
  // Resizing the window computes the contours again with the new 2000 µm diameter, which gives a
  // 1000 µm offset at row 2. The warning count stays at one.
  fenster->resize(fenster->width() + 40, fenster->height() + 30);
  QCoreApplication::processEvents();
  EXPECT_NEAR(t.Zahlwert(2, XKorektur), 1000, 1);
  EXPECT_EQ(waechter.Meldungen.size(), 1u) << "no warning on a resize";
}

TEST_F(Vorbereitung_Test, Ohne_Materialdicke_bleibt_Ok_gesperrt) {
  zeichnung();
  // Opening the tools dialog without a material thickness first shows a message, then shows the
  // dialog with Ok disabled.
  p().Befehle.Ausfuehren(Befehl::Werkzeuge);
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_EQ(waechter.Meldungen[0], QStringLiteral(" Bitte Materialdaten Angeben"));
  QDialog* werkzeuge = dialog("WerkZeugeForm");
  ASSERT_NE(werkzeuge, nullptr);
  EXPECT_FALSE(teil<QPushButton>(werkzeuge, "Ok")->isEnabled());
  teil<QPushButton>(werkzeuge, "Abbrechen")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(fenster->isEnabled());
}

TEST_F(Vorbereitung_Test, Enter_fuehrt_durch_die_Felder_und_leere_Felder_werden_0) {
  zeichnung();
  p().Befehle.Ausfuehren(Befehl::Material_Daten);
  QDialog* material = dialog("MaterialdatenFor");
  ASSERT_NE(material, nullptr);
  // The dialog must be the active window before its key events go where the test sends them.
  material->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(material));
  auto* dicke = teil<QLineEdit>(material, "Dicke");
  dicke->setFocus();
  dicke->clear();
  // Return on the emptied field moves focus to Breite and writes 0 into the field.
  QTest::keyClick(dicke, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), teil<QWidget>(material, "Breite"));
  EXPECT_EQ(dicke->text(), QStringLiteral("0"));
  auto* z = teil<QLineEdit>(material, "Null_Z");
  z->setFocus();
  // Return on Null_Z, the last field, moves focus to OK instead of clicking it.
  QTest::keyClick(z, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), teil<QWidget>(material, "OK"));
  teil<QPushButton>(material, "Abbrechen")->click();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace nczam
