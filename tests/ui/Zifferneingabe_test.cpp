// The key filter of numeric fields: "." becomes ",", letters are swallowed, editing keys still work.
#include "core/ui/Zifferneingabe.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace nczam {
namespace {

TEST(Zifferneingabe, Punkt_wird_Komma_Buchstaben_fallen_weg) {
  QLineEdit feld;
  Zifferneingabe_Einrichten(&feld);
  QTest::keyClicks(&feld, "12.5a,x-3 ");
  EXPECT_EQ(feld.text(), QStringLiteral("12,5,-3"));
  QTest::keyClick(&feld, Qt::Key_Period, Qt::KeypadModifier);
  EXPECT_EQ(feld.text(), QStringLiteral("12,5,-3,"));
}

TEST(Zifferneingabe, Bearbeitungstasten_und_Kurzwahlen_bleiben) {
  QLineEdit feld;
  Zifferneingabe_Einrichten(&feld);
  QTest::keyClicks(&feld, "125");
  QTest::keyClick(&feld, Qt::Key_Backspace);
  EXPECT_EQ(feld.text(), QStringLiteral("12"));
  QTest::keyClick(&feld, Qt::Key_Left);
  QTest::keyClick(&feld, '.');
  EXPECT_EQ(feld.text(), QStringLiteral("1,2"));
  QTest::keyClick(&feld, Qt::Key_Home);
  QTest::keyClick(&feld, Qt::Key_Delete);
  EXPECT_EQ(feld.text(), QStringLiteral(",2"));
  QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(feld.selectedText(), QStringLiteral(",2"));
}

}  // namespace
}  // namespace nczam
