// Numeric fields: typed, pasted and dropped text passes the key filter; Enter is discarded.
#include "core/ui/Zifferneingabe.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace nczam {
namespace {

// How a text reaches the field.
enum class Weg { Tippen, Tippen_mit_Alt, Tippen_mit_AltGr, Strg_V, Shift_Einfg, Kontextmenue, Ablegen };

// One parameterised case: its name, how the text reaches the field, the text sent, and the text
// expected in the field afterwards.
struct Eingabefall {
  const char* Name;
  Weg Art;
  QString Eingabe;
  QString Erwartet;
};

// Lets googletest print a failing case by its name instead of by its bytes.
void PrintTo(const Eingabefall& f, std::ostream* os) { *os << f.Name; }

// The two typing ways return straight away. Every other way first puts the text on the clipboard
// and then reaches the field by its own route.
void eingeben(QLineEdit& feld, Weg art, const QString& text) {
  switch (art) {
    case Weg::Tippen:
      QTest::keyClicks(&feld, text);
      return;
    case Weg::Tippen_mit_Alt:
    case Weg::Tippen_mit_AltGr: {
      // AltGr is sent as Ctrl+Alt.
      const Qt::KeyboardModifiers mit =
          art == Weg::Tippen_mit_Alt ? Qt::AltModifier : Qt::ControlModifier | Qt::AltModifier;
      // Each character is sent as a Latin-1 key with the modifiers held.
      for (const QChar c : text) QTest::keyClick(&feld, c.toLatin1(), mit);
      return;
    }
    default:
      break;
  }
  QGuiApplication::clipboard()->setText(text);
  switch (art) {
    case Weg::Strg_V:
      QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
      break;
    case Weg::Shift_Einfg:
      QTest::keyClick(&feld, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Weg::Kontextmenue: {
      const std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
      // The paste entry, known by the shortcut it names.
      const QString strg_v = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
      QAction* einfuegen = nullptr;
      for (QAction* a : menue->actions())
        if (a->text().endsWith(QLatin1Char('\t') + strg_v)) einfuegen = a;
      // ASSERT in a void function only returns from eingeben; the caller's EXPECT then reports the
      // text left in the field.
      ASSERT_NE(einfuegen, nullptr);
      ASSERT_TRUE(einfuegen->isEnabled());
      einfuegen->trigger();
      break;
    }
    case Weg::Ablegen: {
      // A drop as the window system delivers it: the drag enters the shown field, then drops.
      feld.show();
      QMimeData daten;
      daten.setText(text);
      // The drop point lies inside the field near its right end, so the drop lands where the
      // 200-pixel-wide field can take it.
      const QPoint ort(feld.width() - 2, feld.height() / 2);
      QDragEnterEvent eintreten(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&feld, &eintreten);
      QDropEvent ablegen(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&feld, &ablegen);
      break;
    }
    default:
      break;
  }
}

class Zifferneingabe_Test : public ::testing::TestWithParam<Eingabefall> {};

TEST_P(Zifferneingabe_Test, Nur_was_der_Filter_erlaubt_kommt_ins_Feld) {
  const Eingabefall& f = GetParam();
  QLineEdit feld;
  feld.resize(200, 24);
  // Installs the numeric filter on a plain QLineEdit, as the dialogs do.
  Zifferneingabe_Einrichten(&feld);
  eingeben(feld, f.Art, f.Eingabe);
  EXPECT_EQ(feld.text(), f.Erwartet);
}

// Letters, spaces and other signs are dropped and '.' becomes ','. So "12.5a,x-3 " gives
// "12,5,-3", "+1e5" gives "15", and "x = 1.000,5;" gives "1,000,5". Input made only of letters
// leaves the field empty.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zifferneingabe_Test,
    ::testing::Values(
        Eingabefall{"Tippen", Weg::Tippen, "12.5a,x-3 ", "12,5,-3"},
        Eingabefall{"Tippen_Exponent_und_Plus", Weg::Tippen, "+1e5", "15"},
        Eingabefall{"Alt_Buchstaben_fallen_weg", Weg::Tippen_mit_Alt, "7a.b5", "7,5"},
        Eingabefall{"AltGr_Sonderzeichen_fallen_weg", Weg::Tippen_mit_AltGr, "@3{}", "3"},
        Eingabefall{"Strg_V", Weg::Strg_V, "12.5 mm", "12,5"},
        Eingabefall{"Shift_Einfg", Weg::Shift_Einfg, "-3,25\n", "-3,25"},
        Eingabefall{"Kontextmenue", Weg::Kontextmenue, "x = 1.000,5;", "1,000,5"},
        Eingabefall{"Kontextmenue_nur_Buchstaben", Weg::Kontextmenue, "abc", ""},
        Eingabefall{"Ablegen", Weg::Ablegen, "Tiefe: -0.75", "-0,75"}),
    [](const auto& fall) { return std::string(fall.param.Name); });

// "12" with the cursor at 1 gets "x.5" pasted, filtered to ",5", which gives "1,52" with the
// cursor behind the 5 at position 3.
TEST(Zifferneingabe, Einfuegen_mitten_im_Text_laesst_den_Cursor_hinter_dem_Eingefuegten) {
  QLineEdit feld;
  Zifferneingabe_Einrichten(&feld);
  QTest::keyClicks(&feld, "12");
  feld.setCursorPosition(1);
  QGuiApplication::clipboard()->setText(QStringLiteral("x.5"));
  QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), QStringLiteral("1,52"));
  EXPECT_EQ(feld.cursorPosition(), 3);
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
  // The keypad decimal key inserts a comma just as '.' does.
  QTest::keyClick(&feld, Qt::Key_Period, Qt::KeypadModifier);
  EXPECT_EQ(feld.text(), QStringLiteral(",,2"));
  QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(feld.selectedText(), QStringLiteral(",,2"));
  QTest::keyClick(&feld, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(",,2"));
  // Ctrl+Z takes back only the last insertion: ",,2" becomes ",2".
  QTest::keyClick(&feld, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), QStringLiteral(",2"));
}

// Return, keypad Enter and Shift+Return in the numeric field leave the dialog open and the text
// unchanged. The plain field beside it shows that the default button would otherwise accept.
TEST(Zifferneingabe, Enter_loest_den_Standardknopf_des_Dialogs_nicht_aus) {
  QDialog dialog;
  auto* spalte = new QVBoxLayout(&dialog);
  auto* zahl = new QLineEdit;
  auto* frei = new QLineEdit;  // an ordinary field beside it shows that Enter would close the dialog
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  spalte->addWidget(zahl);
  spalte->addWidget(frei);
  spalte->addWidget(ok);
  Zifferneingabe_Einrichten(zahl);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  zahl->setFocus();
  QTest::keyClicks(zahl, "4");
  QTest::keyClick(zahl, Qt::Key_Return);
  QTest::keyClick(zahl, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(zahl, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(zahl->text(), QStringLiteral("4"));

  frei->setFocus();
  QTest::keyClick(frei, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace nczam
