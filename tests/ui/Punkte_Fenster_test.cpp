// The point dialog's window and the joining's progress window.
#include "edit/ui/Punkte_Fenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "Test_Oberflaeche.h"
#include "Testtabelle.h"
#include "import/ui/Vortschritt.h"

namespace nczam {
namespace {

// Looks up a child by type and object name. A missing child is recorded as a test failure that
// carries its name, but the null pointer is still handed back to the caller.
template <class T>
T* teil(QWidget* w, const char* name) {
  T* t = w->findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(t, nullptr) << name;
  return t;
}

TEST(Punkte_Fenster, RelativVerschiebtDenAktuellenPunktUndGibtDasHauptfensterFrei) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Ansichtszustand a;
  // The table gets a start row ahead of these two rows, so row 3 is the G01 point at X 4000, Y
  // 5000, Z 3000 µm; the dialog shows these in mm, as "4" and "Z: 3".
  test::Tabelle_Fuellen(k.Tabelle, {{"G00", 1000, 2000}, {"G01", 4000, 5000, 3000}});
  k.Tabelle.AktuelleZeile = 3;
  k.Einst.Punktmodus_Relativ = 0;
  QWidget haupt;
  haupt.show();
  Punkte_Fenster* f = Punkte_Fenster::Oeffnen(k, a, &haupt);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(haupt.isEnabled());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Punkt verschieben"));
  EXPECT_TRUE(teil<QRadioButton>(f, "Option1_1")->isChecked());
  EXPECT_EQ(teil<QLineEdit>(f, "TextX_Rech")->text(), QStringLiteral("4"));
  EXPECT_EQ(teil<QLabel>(f, "Label7")->text(), QStringLiteral("Z: 3"));
  // Switching to relative mode shows an offset of 0 instead of the position and writes the mode
  // back to the settings.
  teil<QRadioButton>(f, "Option1_0")->click();
  EXPECT_EQ(teil<QLineEdit>(f, "TextX_Rech")->text(), QStringLiteral("0"));
  EXPECT_EQ(k.Einst.Punktmodus_Relativ, 1);
  // The comma is read as the decimal mark: 4000 µm + 1.5 mm × 1000 = 5500 µm, which OK writes into
  // the X cell.
  teil<QLineEdit>(f, "TextX_Rech")->setText(QStringLiteral("1,5"));
  teil<QPushButton>(f, "OK_BTN_Punkt")->click();
  EXPECT_EQ(k.Tabelle.Zelle(3, XPos), "5500");
  EXPECT_TRUE(haupt.isEnabled());
  // On the start row nothing opens.
  k.Tabelle.AktuelleZeile = 1;
  // Row 1 is the start row, so the dialog refuses to open and the main window is not disabled
  // again.
  EXPECT_EQ(Punkte_Fenster::Oeffnen(k, a, &haupt), nullptr);
}

TEST(Vortschritt, BalkenBegrenztUndAbbrechenSetztDenAbbruch) {
  QWidget haupt;
  Vortschritt fenster(&haupt);
  Segmentzustand s;
  s.Verbinden_Abbruch = true;
  // These counters set where the two bars stand; the test only pins the values shown for this
  // input, 10 and 9.
  s.A = 12, s.B = 12, s.K = 10;
  fenster.Laden(s);
  EXPECT_FALSE(s.Verbinden_Abbruch);  // loading clears the cancel
  EXPECT_TRUE(fenster.isVisible());
  EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Bitte warten es werden Objekte zusammengefast"));
  EXPECT_EQ(teil<QProgressBar>(&fenster, "ProgressBar1")->value(), 10);
  EXPECT_EQ(teil<QProgressBar>(&fenster, "ProgressBar2")->value(), 9);
  fenster.close();
  EXPECT_TRUE(fenster.isVisible());  // no close box
  // Cancelling only sets the flag in the shared state; the window stays open until Entladen.
  QTest::mouseClick(teil<QPushButton>(&fenster, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(s.Verbinden_Abbruch);
  fenster.Entladen();
  EXPECT_FALSE(fenster.isVisible());
}

}  // namespace
}  // namespace nczam
