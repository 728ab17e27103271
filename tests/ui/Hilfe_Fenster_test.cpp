// The help window (pages, links, history, search, one at a time) and the help pages themselves.
#include "app/ui/Hilfe_Fenster.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "core/Befehle.h"

namespace nczam {
namespace {

namespace fs = std::filesystem;
using test::Modal_Waechter;

// The test program's folder; the build puts the help pages beside it, as beside nc-zam.
fs::path programmordner() { return fs::path(QCoreApplication::applicationDirPath().toStdString()); }
QString hilfeordner() { return QCoreApplication::applicationDirPath() + QStringLiteral("/hilfe"); }

// Collects only the help windows that are top-level and visible, so a closed window still waiting
// for deferred deletion is not counted and the size checks match what a user sees.
std::vector<Hilfe_Fenster*> offene_hilfefenster() {
  std::vector<Hilfe_Fenster*> offen;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<Hilfe_Fenster*>(w); h != nullptr && h->isVisible()) offen.push_back(h);
  return offen;
}

// SetUp and TearDown both call this, so every test starts and ends with no help window on screen.
void alle_hilfefenster_schliessen() {
  for (Hilfe_Fenster* h : offene_hilfefenster()) h->close();
  // Closing a help window deletes it later, as the first test shows, so the DeferredDelete events
  // are flushed here to make it go before the next test looks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keeps only the file name of the browser's current source, so ".../hilfe/einstellungen.html"
// compares as "einstellungen.html" whatever folder the build uses.
QString seitendatei(const QTextBrowser* text) { return QFileInfo(text->source().toLocalFile()).fileName(); }

// Clicks the first link to `ziel` in the page, as a user does.
bool link_klicken(QTextBrowser* text, const QString& ziel) {
  // Each fragment is a run of text with one character format, so a link is found as a whole; the
  // href must match exactly, so "seite.html#marke" does not match "seite.html".
  for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment teil = it.fragment();
      if (!teil.charFormat().isAnchor() || teil.charFormat().anchorHref() != ziel) continue;
      QTextCursor stelle(text->document());
      // The click goes to the middle of the link text, away from its edges: a fragment at position
      // 100 with length 12 gives position 106. cursorRect gives viewport coordinates, which is
      // what mouseClick on the viewport needs.
      stelle.setPosition(teil.position() + teil.length() / 2);
      const QPoint punkt = text->cursorRect(stelle).center();
      QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, punkt);
      return true;
    }
  }
  // Callers wrap this in ASSERT_TRUE, so a missing link stops the test before it checks the wrong
  // page.
  return false;
}

class Hilfe_Test : public ::testing::Test {
 protected:
  void SetUp() override { alle_hilfefenster_schliessen(); }
  void TearDown() override { alle_hilfefenster_schliessen(); }

  // Opens the help from the test program's folder and returns the one window.
  Hilfe_Fenster* oeffnen() {
    Hilfe_Zeigen(nullptr, programmordner());
    const auto offen = offene_hilfefenster();
    // A function that returns a value cannot use ASSERT, so this uses EXPECT and returns nullptr;
    // each test then checks the pointer with ASSERT_NE.
    EXPECT_EQ(offen.size(), 1u);
    if (offen.size() != 1) return nullptr;
    // Waits until the window is shown, so that link positions and scroll ranges come from a
    // laid-out browser.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(offen.front()));
    return offen.front();
  }
  template <typename T>
  static T* teil(Hilfe_Fenster* f, const char* name) {
    // Parts are found by object name; a renamed widget gives nullptr here.
    return f->findChild<T*>(QString::fromUtf8(name));
  }

  // Handles the modal dialogs and records their messages; the test for a folder without pages
  // reads these messages.
  Modal_Waechter waechter;
};

TEST_F(Hilfe_Test, Oeffnet_die_Startseite_und_F1_holt_dasselbe_Fenster_wieder) {
  Hilfe_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  auto* text = teil<QTextBrowser>(f, "Hilfetext");
  EXPECT_EQ(seitendatei(text), QStringLiteral("index.html"));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("NC-ZAM Hilfe – Startseite"));
  EXPECT_FALSE(teil<QToolButton>(f, "Zurueck")->isEnabled());
  EXPECT_FALSE(teil<QToolButton>(f, "Vor")->isEnabled());
  // Shows that an open help window does not keep the program running after the main window closes.
  EXPECT_FALSE(f->testAttribute(Qt::WA_QuitOnClose)) << "das Hilfefenster hält das Programm nicht offen";

  // A second call while the window is open brings back the same window instead of opening a second
  // one.
  Hilfe_Zeigen(nullptr, programmordner());
  ASSERT_EQ(offene_hilfefenster().size(), 1u);
  EXPECT_EQ(offene_hilfefenster().front(), f);

  // Closed, it goes; the next "Hilfe" opens a new one.
  f->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(offene_hilfefenster().empty());
  EXPECT_NE(oeffnen(), nullptr);
}

TEST_F(Hilfe_Test, Links_und_Zurueck_Vor_Startseite) {
  Hilfe_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  auto* text = teil<QTextBrowser>(f, "Hilfetext");
  auto* zurueck = teil<QToolButton>(f, "Zurueck");
  auto* vor = teil<QToolButton>(f, "Vor");

  ASSERT_TRUE(link_klicken(text, QStringLiteral("einstellungen.html")));
  EXPECT_EQ(seitendatei(text), QStringLiteral("einstellungen.html"));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("NC-ZAM Hilfe – Einstellungen"));
  EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("NC-ZAM-Pos.INI")));
  ASSERT_TRUE(link_klicken(text, QStringLiteral("tastenkuerzel.html")));
  EXPECT_EQ(seitendatei(text), QStringLiteral("tastenkuerzel.html"));

  // After the start page and two links, only "back" has somewhere to go.
  EXPECT_TRUE(zurueck->isEnabled());
  EXPECT_FALSE(vor->isEnabled());
  zurueck->click();
  EXPECT_EQ(seitendatei(text), QStringLiteral("einstellungen.html"));
  EXPECT_TRUE(vor->isEnabled());
  vor->click();
  EXPECT_EQ(seitendatei(text), QStringLiteral("tastenkuerzel.html"));
  teil<QToolButton>(f, "Startseite")->click();
  EXPECT_EQ(seitendatei(text), QStringLiteral("index.html"));
}

TEST_F(Hilfe_Test, Suche_markiert_geht_von_Treffer_zu_Treffer_und_meldet_nicht_gefunden) {
  Hilfe_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  auto* text = teil<QTextBrowser>(f, "Hilfetext");
  auto* suche = teil<QLineEdit>(f, "Suchtext");
  auto* ergebnis = teil<QLabel>(f, "Suchergebnis");
  const QString wort = QStringLiteral("seite");
  // The expected numbers come from the page itself: with 5 case-insensitive hits, typing should
  // show "Treffer 1 von 5" and mark 5 places.
  const auto anzahl = text->toPlainText().count(wort, Qt::CaseInsensitive);
  // At least three hits, so that the second step, the last hit and the wrap back to the first are
  // distinct positions.
  ASSERT_GE(anzahl, 3);
  const QString von_allen = QStringLiteral(" von %1").arg(anzahl);

  // Typing marks every hit and goes to the first.
  QTest::keyClicks(suche, wort);
  EXPECT_EQ(ergebnis->text(), QStringLiteral("Treffer 1") + von_allen);
  EXPECT_EQ(text->extraSelections().size(), anzahl);
  EXPECT_EQ(text->textCursor().selectedText().toLower(), wort);
  const int erster = text->textCursor().selectionStart();

  // Enter goes on, and after the last back to the first.
  QTest::keyClick(suche, Qt::Key_Return);
  EXPECT_EQ(ergebnis->text(), QStringLiteral("Treffer 2") + von_allen);
  EXPECT_GT(text->textCursor().selectionStart(), erster);
  // Starts at hit 2, so anzahl − 2 more steps reach the last hit: with 5 hits, 3 calls end on
  // "Treffer 5".
  for (qsizetype i = 2; i < anzahl; ++i) EXPECT_TRUE(f->Weitersuchen());
  EXPECT_EQ(ergebnis->text(), QStringLiteral("Treffer %1").arg(anzahl) + von_allen);
  QTest::keyClick(suche, Qt::Key_F3);
  EXPECT_EQ(ergebnis->text(), QStringLiteral("Treffer 1") + von_allen);
  EXPECT_EQ(text->textCursor().selectionStart(), erster);

  suche->clear();
  QTest::keyClicks(suche, "Fraeskopfwechsler");
  EXPECT_EQ(ergebnis->text(), QStringLiteral("nicht gefunden"));
  EXPECT_TRUE(text->extraSelections().isEmpty());
  EXPECT_FALSE(text->textCursor().hasSelection());
  // With no hits, a further search step reports false instead of moving.
  EXPECT_FALSE(f->Weitersuchen());
}

TEST_F(Hilfe_Test, Ein_Treffer_weiter_unten_wird_ins_Bild_geholt_und_eine_neue_Seite_neu_markiert) {
  Hilfe_Fenster* f = oeffnen();
  ASSERT_NE(f, nullptr);
  // The window is made small so that the page is longer than the view and has to scroll.
  f->resize(640, 320);
  auto* text = teil<QTextBrowser>(f, "Hilfetext");
  ASSERT_TRUE(link_klicken(text, QStringLiteral("arbeitsablauf.html")));
  QScrollBar* rollbalken = text->verticalScrollBar();
  ASSERT_GT(rollbalken->maximum(), 0) << "die Seite muss länger sein als das Fenster";
  EXPECT_EQ(rollbalken->value(), 0);

  auto* suche = teil<QLineEdit>(f, "Suchtext");
  QTest::keyClicks(suche, "ZMG");  // only in the last part of the page
  EXPECT_GT(rollbalken->value(), 0);
  // The selected hit lies inside the visible area, so the search scrolled it into view.
  EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect()));

  // Another page: its own hits are marked, none chosen until the next search step.
  teil<QToolButton>(f, "Startseite")->click();
  // The search text is set before the page changes, so the new page's hits are marked on loading.
  // Its label shows only a count ("N Treffer") with no current hit.
  suche->setText(QStringLiteral("Hilfe"));
  ASSERT_TRUE(link_klicken(text, QStringLiteral("tastenkuerzel.html")));
  const auto anzahl = text->toPlainText().count(QStringLiteral("Hilfe"), Qt::CaseInsensitive);
  EXPECT_EQ(teil<QLabel>(f, "Suchergebnis")->text(), QStringLiteral("%1 Treffer").arg(anzahl));
  EXPECT_EQ(text->extraSelections().size(), anzahl);
}

TEST_F(Hilfe_Test, Ohne_Seiten_sagt_eine_Meldung_wo_gesucht_wurde) {
  test::Temp_Ordner leer;
  Hilfe_Zeigen(nullptr, leer.Pfad());
  EXPECT_TRUE(offene_hilfefenster().empty());
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  const QString meldung = waechter.Meldungen.front();
  EXPECT_TRUE(meldung.startsWith(QStringLiteral("Die Hilfeseiten wurden nicht gefunden."))) << meldung.toStdString();
  EXPECT_TRUE(meldung.contains(QString::fromStdString((leer.Pfad() / "hilfe").string()))) << meldung.toStdString();
  // Besides the empty folder's own "hilfe" subfolder, the message also names a path under /share.
  EXPECT_TRUE(meldung.contains(QStringLiteral("/share/nc-zam/hilfe"))) << meldung.toStdString();
}

// --- The pages ---

QString seitentext(const QString& datei) {
  // A missing or unreadable page gives an empty string, so the checks that follow fail instead of
  // crashing.
  QFile f(hilfeordner() + QLatin1Char('/') + datei);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

TEST(Hilfeseiten, Jeder_Link_fuehrt_zu_einer_vorhandenen_Seite_und_Marke_und_jede_Seite_ist_erreichbar) {
  const QStringList seiten = QDir(hilfeordner()).entryList({QStringLiteral("*.html")}, QDir::Files);
  ASSERT_TRUE(seiten.contains(QStringLiteral("index.html")));
  ASSERT_GE(seiten.size(), 4);
  // Only double-quoted href values are captured, so a link written with single quotes is not
  // checked.
  const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
  std::set<QString> erreicht = {QStringLiteral("index.html")};
  for (const QString& seite : seiten) {
    const QString html = seitentext(seite);
    EXPECT_TRUE(html.contains(QStringLiteral("<title>NC-ZAM Hilfe – "))) << seite.toStdString();
    for (auto treffer = link.globalMatch(html); treffer.hasNext();) {
      const QString ziel = treffer.next().captured(1);
      if (ziel.startsWith(QStringLiteral("http"))) continue;
      // "a.html#b" splits into the file "a.html" and the anchor "b"; "#b" gives an empty file name
      // and means the same page.
      const QString datei = ziel.section(QLatin1Char('#'), 0, 0);
      const QString marke = ziel.section(QLatin1Char('#'), 1);
      const QString zielseite = datei.isEmpty() ? seite : datei;
      ASSERT_TRUE(seiten.contains(zielseite)) << seite.toStdString() << " → " << ziel.toStdString();
      if (!marke.isEmpty()) {
        // An anchor counts as present only if the target page contains the text name="b"
        // literally.
        EXPECT_TRUE(seitentext(zielseite).contains(QStringLiteral("name=\"%1\"").arg(marke)))
            << seite.toStdString() << " → " << ziel.toStdString();
      }
      // index.html is already in the set because nothing has to link to the start page; a link
      // from a page to itself also counts as reaching it.
      erreicht.insert(zielseite);
    }
  }
  for (const QString& seite : seiten) EXPECT_TRUE(erreicht.count(seite)) << seite.toStdString() << " hat keinen Link";
}

TEST(Hilfeseiten, Tastenkuerzel_stimmen_mit_den_Menuebefehlen_ueberein) {
  // The shortcut as the page writes it, in German key names.
  const auto deutsch = [](QString taste) {
    taste.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"));
    if (taste == QStringLiteral("Del")) taste = QStringLiteral("Entf");
    return taste;
  };
  using Paar = std::pair<std::string, std::string>;
  std::set<Paar> soll;
  // Commands that have no shortcut or no text are left out of the expected set.
  for (const Befehlsangabe& e : Befehlstabelle()) {
    if (e.Kurzwahl == nullptr || e.Text == nullptr) continue;
    // The menu text loses its mnemonic ampersands and surrounding spaces, so "&Öffnen " is
    // compared as "Öffnen".
    soll.emplace(deutsch(QString::fromUtf8(e.Kurzwahl)).toStdString(),
                 QString::fromUtf8(e.Text).remove(QLatin1Char('&')).trimmed().toStdString());
  }

  const QString html = seitentext(QStringLiteral("tastenkuerzel.html"));
  const auto anfang = html.indexOf(QStringLiteral("<table class=\"befehle\""));
  ASSERT_GE(anfang, 0);
  const QString tabelle = html.mid(anfang, html.indexOf(QStringLiteral("</table>"), anfang) - anfang);
  // Only rows written exactly in this form, with no attributes or nested tags, are read; any other
  // row is missed and shows up as a missing pair.
  const QRegularExpression zeile(QStringLiteral("<tr><td><kbd>([^<]*)</kbd></td><td>([^<]*)</td>"));
  std::set<Paar> ist;
  for (auto treffer = zeile.globalMatch(tabelle); treffer.hasNext();) {
    const auto z = treffer.next();
    ist.emplace(z.captured(1).toStdString(), z.captured(2).toStdString());
  }
  // Comparing the two sets fails both for a shortcut the page lacks and for one it lists that no
  // command has. Duplicate rows count once.
  EXPECT_EQ(ist, soll);
}

}  // namespace
}  // namespace nczam
