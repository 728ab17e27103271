// The G-code output from the windows: "Starten" into a file through the file dialog, online over a
// pseudo-terminal to a simulated controller (a silent one ends in the message), the link log, the
// header/footer menu, and the manual window sending its jogs and typed lines.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "gcode/Kopf_Fuss_Datei.h"
#include "gcode/ui/G_Kopf_Fuss.h"
#include "milling/Fraesumgebung.h"
#include "milling/ui/Fraesen_Fenster.h"
#include "milling/ui/Manuell_Fenster.h"
#include "ncpilot/Pseudoterminal.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using test::Modal_Waechter;

test::Fraesobjekt quadrat(const char* werkzeug) {
  test::Fraesobjekt o;
  o.Punkte = {{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}, {1000, 6000, 180}, {1000, 1000, 270}};
  o.Tiefe = 2500;
  o.Werkzeug = werkzeug;
  return o;
}

// Opening in binary mode keeps the "\r\n" line ends exactly as written, which the expected
// fragments in the file test compare against byte for byte.
std::string lesen(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

class GCode_Fenster_Test : public ::testing::Test {
 protected:
  // The main window with output type 7, into a file or online to the simulated controller.
  void starten(bool in_datei) {
    // A temporary core on a test surface writes the settings and positions files into the
    // temporary folder before any window exists, so the main window reads them when it is
    // constructed.
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    vorher.Einst.Ausgabeform = 7;
    // Chooses between the two paths under test: 1 writes into a file through the file dialog, 0
    // streams online to the simulated controller.
    vorher.Einst.GCode_in_Datei = in_datei ? 1 : 0;
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
    Fensterstart start;
    start.Orte = {ordner.Pfad(), ordner.Pfad()};
    // The pseudo-terminal device of the simulated controller is handed to the window as its serial
    // port, so online output reaches the controller's line log.
    start.Seriell = gegenstelle.Geraet();
    haupt = std::make_unique<Haubtprogramm>(std::move(start));
    Programm& p = haupt->Prog();
    p.Bew.Port.reset();
    // Bounds each wait for a reply from the controller.
    p.GCode.Grenzen.Antwortzeit = 50ms;
    // Two identical squares with different tools, so the output holds two tool changes ("Werkzeug:
    // 1 Fr" and "Werkzeug: 2 Fr") and two "M3(Form n )" lines.
    test::Auftrag_Fuellen(p.Tabelle, {quadrat("1 Fr"), quadrat("2 Fr")});
  }
  // The window goes first, then pending deleteLater requests are flushed, so dialogs and windows
  // of one test are really destroyed before the next test looks through the top-level widgets.
  void TearDown() override {
    haupt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class T>
  static T* offenes() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<T*>(w); f != nullptr && f->isVisible()) return f;
    return nullptr;
  }
  Fraesen_Fenster* fraesen() {
    // The menu action is found by the object name the command table gives the command; triggering
    // it opens the window, which is then looked up among the top-level widgets.
    haupt->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Objekte_fraesen).Name))->trigger();
    return offenes<Fraesen_Fenster>();
  }
  template <class T>
  T* teil(QObject* fenster, const char* name) {
    // A missing child is reported with its name through a non-fatal expectation, so the remaining
    // checks of the test still run.
    T* t = fenster->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(t, nullptr) << name;
    return t;
  }

  // Declared first, so it is destroyed last, after the window and the controller that use files
  // and paths in it.
  test::Temp_Ordner ordner;
  Modal_Waechter waechter;
  Simulierte_Gegenstelle gegenstelle;
  std::unique_ptr<Haubtprogramm> haupt;
};

TEST_F(GCode_Fenster_Test, Starten_schreibt_die_Datei_mit_Kopf_Werkzeugen_Durchgaengen_und_Fuss) {
  starten(true);
  Programm& p = haupt->Prog();
  // The two header lines come out numbered as N20 and N30 in the file, between the opening "%" and
  // the tool list.
  ASSERT_TRUE(Kopf_Fuss_Schreiben(Kopf_Fuss_Pfad(p.Orte, Kopf_oder_Fuss::Kopf), "G90\nG21", p.Fehler));
  ASSERT_TRUE(Kopf_Fuss_Schreiben(Kopf_Fuss_Pfad(p.Orte, Kopf_oder_Fuss::Fuss), "M30", p.Fehler));
  // The dialog proposes the last file's name without its extension, "teil", which is checked after
  // the run.
  p.Einst.LetzteDatei = (ordner.Pfad() / "teil.ZMW").string();
  p.Einst.Spiel_mm = {0, 0, 0};
  Fraesen_Fenster* f = fraesen();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(teil<QPushButton>(f, "Abbrechen")->isVisible());
  teil<QCheckBox>(f, "Spindel_je_Objekt")->setChecked(true);
  // Park fields only with "Parkposition anfahren".
  EXPECT_FALSE(teil<QLineEdit>(f, "Park_X")->isEnabled());
  teil<QCheckBox>(f, "Parkposition")->setChecked(true);
  EXPECT_TRUE(teil<QLineEdit>(f, "Park_X")->isEnabled());
  // Editing the park field writes the setting at once: Z is the third R parameter.
  teil<QLineEdit>(f, "Park_Z")->setText(QStringLiteral("20"));
  EXPECT_EQ(p.Einst.R_Parameter[2], "20");

  const auto ziel = ordner.Pfad() / "teil.nc";
  QString vorschlag;
  // Runs on the modal file dialog while "Starten" blocks: records the proposed file, selects the
  // target file and accepts, so the run writes to the target.
  waechter.Behandlungen = {[&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    vorschlag = d->selectedFiles().value(0);
    d->selectFile(QString::fromStdString(ziel.string()));
    static_cast<QDialog*>(d)->accept();
  }};
  teil<QPushButton>(f, "Starten")->click();
  EXPECT_EQ(vorschlag, QString::fromStdString((ordner.Pfad() / "teil").string()));
  // The streamed front() is evaluated only when the expectation fails, that is when the list is
  // not empty.
  EXPECT_TRUE(waechter.Meldungen.empty()) << waechter.Meldungen.front().toStdString();
  EXPECT_FALSE(p.Stopp.Abbruch);
  EXPECT_TRUE(teil<QPushButton>(f, "Starten")->isEnabled());
  const std::string datei = lesen(ziel);
  // Only the presence of each fragment is checked, not their order; the depth passes show both Z-1
  // and Z-2.5, and point (6000, 1000) appears as X6 Y1.
  for (const char* zeile : {"%\r\nN20 G90\r\nN30 G21\r\nN40 (TOOL T1 Fr D3 P1)\r\nN50 (TOOL T2 Fr D3 P1)\r\nN60 (PART ",
                            "M0 (Werkzeugwechsel! Werkzeug: 1 Fr D 3 mm)", "M3(Form 1 )", " G01 Z-1 F300\r\n",
                            " G01 Z-2.5 F300\r\n", " G01 X6 Y1 Z-2.5\r\n", " M05\r\n",
                            "M0 (Werkzeugwechsel! Werkzeug: 2 Fr D 3 mm)", "M3(Form 2 )"})
    EXPECT_NE(datei.find(zeile), std::string::npos) << zeile << datei;
  // The footer line and the closing percent sign end the file: "M30\r\n" is 5 bytes and "%\r\n" is
  // 3, hence the last 8 bytes.
  EXPECT_EQ(datei.substr(datei.size() - 8), "M30\r\n%\r\n");
  // Into a file the run ends with the footer, without the online end lines.
  EXPECT_EQ(datei.find("M02"), std::string::npos);

  // The header editor from the menu, over the disabled milling window.
  teil<QAction>(f, "Kopf")->trigger();
  G_Kopf_Fuss* editor = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = dynamic_cast<G_Kopf_Fuss*>(w); e != nullptr && e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Kopf Zeilen"));
  EXPECT_EQ(editor->Textfeld()->toPlainText(), QStringLiteral("G90\nG21"));
  // The milling window stays disabled while the editor is open; rejecting the editor enables it
  // again.
  EXPECT_FALSE(f->isEnabled());
  editor->reject();
  EXPECT_TRUE(f->isEnabled());
}

TEST_F(GCode_Fenster_Test, Online_streamt_mit_Echo_und_eine_stumme_Steuerung_endet_in_der_Meldung) {
  ASSERT_FALSE(gegenstelle.Geraet().empty()) << gegenstelle.Fehler();
  std::atomic<bool> stumm{false};
  gegenstelle.Starten([&stumm](const std::string& z) {
    // The controller echoes every line with CR LF; once silent, lines starting with "G01 X" get an
    // empty answer, that is no echo at all.
    return stumm && z.rfind("G01 X", 0) == 0 ? std::string() : z + "\r\n";
  });
  starten(false);
  Programm& p = haupt->Prog();
  // Resend time for a line whose echo is missing.
  p.GCode.Grenzen.Wiederholzeit = 100ms;
  Fraesen_Fenster* f = fraesen();
  ASSERT_NE(f, nullptr);
  teil<QPushButton>(f, "Starten")->click();
  EXPECT_TRUE(waechter.Meldungen.empty());
  EXPECT_FALSE(p.Stopp.Abbruch);
  std::vector<std::string> zeilen = gegenstelle.Zeilen();
  ASSERT_GT(zeilen.size(), 20u);
  // The greeting "K", "W", "E" is followed by "K", the start "%", the work offset and the spindle
  // start.
  EXPECT_EQ(std::vector<std::string>(zeilen.begin(), zeilen.begin() + 7),
            (std::vector<std::string>{"K", "W", "E", "K", "%", "G54", "M3"}));
  EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), "M3(Form 2 )"), zeilen.end());
  // Online, the run ends with "M02", which never appears in the file output.
  EXPECT_EQ(zeilen.back(), "M02");

  // The controller falls silent at the first contour line: the message, no hang, a usable window.
  stumm = true;
  // Lines counted before the second run, so only the lines of that run are counted below.
  const long vorher = gegenstelle.Zeilenzahl();
  const auto anfang = std::chrono::steady_clock::now();
  teil<QPushButton>(f, "Starten")->click();
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, 10s);
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_TRUE(waechter.Meldungen[0].contains(QStringLiteral("antwortet nicht")));
  EXPECT_TRUE(p.Stopp.Abbruch);
  // Start, tool change, contour lines up to the silent one, the state asked, then spindle and
  // coolant off once each.
  {
    const std::vector<std::string> alle = gegenstelle.Zeilen();
    std::string gesendet;
    // Joins the lines of this run with " | " so a failing count prints what was sent.
    for (auto z = alle.begin() + vorher; z != alle.end(); ++z) gesendet += *z + " | ";
    // With three silent repeats, for example, the run sends 4 + 9 + 1 + 3 + 2 = 19 lines.
    EXPECT_EQ(gegenstelle.Zeilenzahl() - vorher, 4 + 9 + 1 + p.GCode.Grenzen.Stille_Wiederholungen + 2) << gesendet;
    EXPECT_EQ(std::vector<std::string>(alle.end() - 2, alle.end()), (std::vector<std::string>{"M5", "M9"}));
  }
  EXPECT_TRUE(teil<QPushButton>(f, "Starten")->isEnabled());
  EXPECT_TRUE(teil<QPushButton>(f, "Ende")->isEnabled());

  // "STOP" ends the wait for an echo at once, long before the resend time, without the message.
  // Starting anew after the stop asks first ("Fortsetzen" is the other way); answered yes.
  p.GCode.Grenzen.Wiederholzeit = 30s;
  waechter.Meldungen.clear();
  // Answers the question before the restart with "Ja".
  waechter.Behandlungen = {Modal_Waechter::Knopf(QStringLiteral("Ja"))};
  // The timer has to be armed before the click, because "Starten" returns only after the run ends;
  // it fires 300 ms later inside the event loop that runs while the window waits for an echo.
  QTimer::singleShot(300, teil<QPushButton>(f, "STOP"), &QPushButton::click);
  const auto gestoppt = std::chrono::steady_clock::now();
  teil<QPushButton>(f, "Starten")->click();
  EXPECT_LT(std::chrono::steady_clock::now() - gestoppt, 5s);
  // Two messages: the restart question first, then the stop report.
  ASSERT_EQ(waechter.Meldungen.size(), 2u);
  EXPECT_TRUE(waechter.Meldungen[0].contains(QStringLiteral("Trotzdem neu starten?")));
  EXPECT_TRUE(waechter.Meldungen[1].startsWith(QStringLiteral("Gestoppt: STOP"))) << waechter.Meldungen[1].toStdString();
  EXPECT_TRUE(p.Stopp.Abbruch);
  EXPECT_TRUE(teil<QPushButton>(f, "Starten")->isEnabled());

  // The link log shows why.
  teil<QAction>(f, "Verbindungsprotokoll")->trigger();
  // The log is a dialog child of the milling window, found by its object name.
  auto* protokoll = f->findChild<QDialog*>(QStringLiteral("Verbindungsprotokoll"));
  ASSERT_NE(protokoll, nullptr);
  EXPECT_TRUE(protokoll->isVisible());
  const QString text = teil<QPlainTextEdit>(protokoll, "Text1")->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Zustand wird abgefragt")));
  EXPECT_TRUE(text.contains(QStringLiteral("antwortet nicht")));
}

TEST_F(GCode_Fenster_Test, Manuell_sendet_Jogs_Direktbefehle_und_P_und_K) {
  ASSERT_FALSE(gegenstelle.Geraet().empty()) << gegenstelle.Fehler();
  gegenstelle.Starten();
  starten(false);
  Programm& p = haupt->Prog();
  // The start-up opens the online link with its greeting.
  for (int i = 0; i < 200 && gegenstelle.Zeilenzahl() < 3; ++i) QTest::qWait(10);
  EXPECT_EQ(gegenstelle.Zeilen(), (std::vector<std::string>{"K", "W", "E"}));
  p.Einst.Spiel_mm = {0, 0, 0};
  haupt->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Manuell_fraesen).Name))->trigger();
  auto* m = offenes<Manuell_Fenster>();
  ASSERT_NE(m, nullptr);
  // Opening: the link with its greeting, then "W", "P", "K".
  for (int i = 0; i < 200 && gegenstelle.Zeilenzahl() < 6; ++i) QTest::qWait(10);
  EXPECT_EQ(gegenstelle.Zeilen(), (std::vector<std::string>{"K", "W", "E", "W", "P", "K"}));
  EXPECT_TRUE(teil<QGroupBox>(m, "Direkt_Modus")->isVisible());

  // The step width is typed with a decimal comma; 1,5 moves 1.5 units.
  teil<QLineEdit>(m, "Schrittweite")->setText(QStringLiteral("1,5"));
  // Jog6 moves X by +1.5 and Jog0 moves Z by -1.5; each jog sends a "#"-prefixed G01 line with the
  // feed as a whole number, then "W" and "K".
  teil<QPushButton>(m, "Jog6")->click();
  teil<QPushButton>(m, "Jog0")->click();
  auto zeilen = gegenstelle.Zeilen();
  // Six lines from the opening and three from each of the two jogs: 6 + 3 + 3 = 12.
  ASSERT_EQ(zeilen.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(zeilen.begin() + 6, zeilen.end()),
            (std::vector<std::string>{"# G01 X1.5 Y0 Z0 F" + std::to_string(static_cast<int>(p.Einst.Manuell_XY)), "W",
                                      "K", "# G01 X1.5 Y0 Z-1.5 F" + std::to_string(static_cast<int>(p.Einst.Manuell_Z)),
                                      "W", "K"}));
  // Actual positions show three decimals with a comma.
  EXPECT_EQ(teil<QLabel>(m, "Ist0")->text(), QStringLiteral("1,500"));
  EXPECT_EQ(teil<QLabel>(m, "Ist2")->text(), QStringLiteral("-1,500"));

  // A typed line: letters as capitals but for n, o, q, r, t; Enter sends it and empties the field.
  auto* direkt = teil<QLineEdit>(m, "Direktbefehl");
  direkt->clear();
  QTest::keyClicks(direkt, QStringLiteral("g1 x2 f100 n r"));
  EXPECT_EQ(direkt->text(), QStringLiteral("G1 X2 F100 n r"));
  QTest::keyClick(direkt, Qt::Key_Return);
  EXPECT_TRUE(direkt->text().isEmpty());
  teil<QPushButton>(m, "P_und_K")->click();
  zeilen = gegenstelle.Zeilen();
  // The typed line goes out exactly as shown in the field, followed by "W" and "K"; the button
  // then adds "P".
  EXPECT_EQ(std::vector<std::string>(zeilen.begin() + 12, zeilen.end()),
            (std::vector<std::string>{"G1 X2 F100 n r", "W", "K", "P"}));
  EXPECT_FALSE(p.Stopp.Abbruch);
  EXPECT_TRUE(waechter.Meldungen.empty());
  teil<QPushButton>(m, "Ende")->click();
}

}  // namespace
}  // namespace nczam
