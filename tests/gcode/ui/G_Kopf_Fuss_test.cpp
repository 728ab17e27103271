// The G-code windows: the header/footer editor (caption, loading, typing as capitals, "Übernehmen",
// a file that cannot be read) and the link log.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "Testumgebung.h"
#include "gcode/ui/G_Kopf_Fuss.h"
#include "gcode/ui/Verbindungsprotokoll_Fenster.h"

namespace nczam {
namespace {

// The header file holds two codes separated by a comma and ended by CRLF; the editor is expected
// to show them as two lines joined by a plain newline.
TEST(G_Kopf_Fuss, Tippen_in_Grossbuchstaben_und_Uebernehmen) {
  test::Testumgebung u;
  const auto kopf = Kopf_Fuss_Pfad(u.p.Orte, Kopf_oder_Fuss::Kopf);
  test::Datei_Anlegen(kopf, "G17,G90\r\n");
  G_Kopf_Fuss f(u.p, Kopf_oder_Fuss::Kopf);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Kopf Zeilen"));
  QPlainTextEdit* text = f.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->toPlainText(), QStringLiteral("G17\nG90"));

  // Typing goes through the key events, so the expected text records how the editor changes each
  // typed character: most letters come out as capitals, "tropf" as "troPF", and the part in
  // parentheses as typed.
  text->moveCursor(QTextCursor::End);
  QTest::keyClick(text, Qt::Key_Return);
  QTest::keyClicks(text, "g0 x1 tropf (rot, klein)");
  QTest::keyClick(text, Qt::Key_Return);
  QTest::keyClicks(text, "m3");
  EXPECT_EQ(text->toPlainText(), QStringLiteral("G17\nG90\nG0 X1 troPF (rot, klein)\nM3"));

  // "Command1" accepts the dialog and writes the text back with CRLF after every line, the last
  // line included.
  f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(test::Datei_Bytes(kopf), "G17\r\nG90\r\nG0 X1 troPF (rot, klein)\r\nM3\r\n");
}

TEST(G_Kopf_Fuss, Fehlende_Datei_wird_angelegt_unlesbare_gemeldet) {
  test::Testumgebung u;
  {
    // A missing footer is a first start's: it begins with the program end.
    G_Kopf_Fuss f(u.p, Kopf_oder_Fuss::Fuss);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fuß Zeilen"));
    EXPECT_EQ(f.Textfeld()->toPlainText(), QStringLiteral("M30"));
    EXPECT_TRUE(std::filesystem::exists(Kopf_Fuss_Pfad(u.p.Orte, Kopf_oder_Fuss::Fuss)));
    EXPECT_TRUE(u.ob.Meldungen.empty());
    // "Command2" closes the dialog as rejected; the footer file was already created when the
    // dialog opened.
    f.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  // A directory at the header's path makes the header unreadable, so opening the editor is
  // expected to show exactly one "Fehler" message that begins with the request to enter the lines
  // again.
  std::filesystem::create_directory(Kopf_Fuss_Pfad(u.p.Orte, Kopf_oder_Fuss::Kopf));
  G_Kopf_Fuss f(u.p, Kopf_oder_Fuss::Kopf);
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_EQ(u.ob.Meldungen[0].Text.rfind("Bitte neu eintragen\r", 0), 0u);
}

TEST(Verbindungsprotokoll_Fenster, Zeigt_und_speichert_das_Protokoll) {
  test::Testumgebung u;
  Verbindungsprotokoll log;
  log.Eintragen(Verbindungsprotokoll::Richtung::Gesendet, "G01 X1\r");
  Verbindungsprotokoll_Fenster f(u.p, log);
  // Each entry is shown with a direction marker (" > " for sent) and its control characters
  // spelled out, here the CR as <CR>.
  EXPECT_TRUE(f.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText().endsWith(QStringLiteral(" > G01 X1<CR>\n")));
  // This entry is made after the window opened, and the saved file is still expected to contain
  // it, with " < " for received and <CR><LF> spelled out.
  log.Eintragen(Verbindungsprotokoll::Richtung::Empfangen, "G01 X1\r\n");
  const auto datei = u.ordner.Pfad() / "log.txt";
  // The queued answer is what the test surface gives the next file dialog, which is the save
  // dialog opened by "Command2".
  u.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 1});
  f.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  const std::string text = test::Datei_Bytes(datei);
  EXPECT_NE(text.find(" > G01 X1<CR>\r\n"), std::string::npos);
  EXPECT_NE(text.find(" < G01 X1<CR><LF>\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nczam
