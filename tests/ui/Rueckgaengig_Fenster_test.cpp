// Undo, files and recent files in the main window as a new user meets them: a drawing named on the
// command line, a scale by mistake and Ctrl+Z, a job dropped on the window, "Zuletzt geöffnet".
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "Testtabelle.h"
#include "Testumgebung.h"
#include "app/ui/Haubtprogramm.h"
#include "jobfile/Jobdatei.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

using test::Modal_Waechter;

// Builds one string from the whole table so that two table states compare with a single string
// equality. It takes rows 1 to Zeilenanzahl(), each with columns 0 to Spaltenanzahl-1, and ends
// each row with a newline. An empty table gives an empty string.
std::string tabelle(const Punkttabelle& t) {
  std::string text;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    // Puts a comma before every cell except the first of its row, so cells "G01", "5000", "1000"
    // become "G01,5000,1000".
    for (int s = 0; s < Spaltenanzahl; ++s) (text += s ? "," : "") += t.Zelle(r, s);
    text += '\n';
  }
  return text;
}

// Returns the visible top-level widget with this object name, cast to QDialog. It returns null if
// no such widget is shown, or if the widget found is not a QDialog.
QDialog* dialog(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QString::fromUtf8(name) && w->isVisible()) return qobject_cast<QDialog*>(w);
  return nullptr;
}

// Closes the dialogs an import leaves open (the material dialog).
void dialoge_schliessen(QWidget* hauptfenster) {
  // Rejects every visible top-level QDialog except the main window. The processEvents call then
  // lets each dialog hide before the test goes on.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != hauptfenster && w->isVisible() && qobject_cast<QDialog*>(w) != nullptr) qobject_cast<QDialog*>(w)->reject();
  QApplication::processEvents();
}

// Each test gets a temporary folder that holds settings, window positions, a DXF drawing and a ZMG
// job. The window is built later by starten, so every test picks the file it opens itself.
class Rueckgaengig_Fenster : public ::testing::Test {
 protected:
  // This Kern on a test surface only writes the settings and positions files into the temporary
  // folder, so the window started later reads them from there.
  void SetUp() override {
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
    zeichnung = ordner.Pfad() / "platte.dxf";
    // The drawing in DXF group codes holds one LINE from (0,0) to (40,0) and one CIRCLE with
    // centre (20,20) and radius 10. That makes the two objects the import test expects.
    test::Datei_Anlegen(zeichnung, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n40\n 21\n0\n"
                                   "  0\nCIRCLE\n 10\n20\n 20\n20\n 40\n10\n  0\nENDSEC\n  0\nEOF\n");
    job = ordner.Pfad() / "teil.ZMG";
    Punkttabelle t;
    // These are three rows of the job; after the job is dropped on the window, the test expects
    // Zeilenanzahl() to be 5.
    test::Tabelle_Fuellen(t, {{"G00", 1000, 1000}, {"G01", 5000, 1000}, {"G01", 5000, 4000}});
    Fehlerzustand fehler;
    ASSERT_TRUE(ZMG_Schreiben(t, job, Jobzeilen::Alle, fehler));
  }
  // The table is emptied first so that closing the window has nothing to ask. sendPostedEvents
  // then runs the pending deferred deletions before the next test builds a new window.
  void TearDown() override {
    if (fenster) fenster->Prog().Tabelle.Punkttabelle_Leeren();  // nothing to ask about when closing
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Starts the main window on the temporary folder. With the default empty path, start.Datei is an
  // empty string and no file is named on the command line.
  Haubtprogramm& starten(const std::filesystem::path& datei = {}) {
    Fensterstart start;
    start.Orte = {ordner.Pfad(), ordner.Pfad()};
    start.Datei = datei.string();
    fenster = std::make_unique<Haubtprogramm>(std::move(start));
    fenster->show();
    return *fenster;
  }
  // Finds a child of the main window by object name; returns null when there is none.
  template <typename T>
  T* teil(const char* name) const {
    return fenster->findChild<T*>(QString::fromUtf8(name));
  }
  // Finds a menu action by the object name that Befehlsdaten gives for the command.
  QAction* menueeintrag(Befehl b) const { return teil<QAction>(Befehlsdaten(b).Name); }

  test::Temp_Ordner ordner;
  // Answers modal dialogs from its Behandlungen queue; tests push a button press before the action
  // that opens the dialog.
  Modal_Waechter waechter;
  std::filesystem::path zeichnung, job;
  std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(Rueckgaengig_Fenster, Zeichnung_der_Kommandozeile_aus_Versehen_skaliert_Strg_Z_bringt_sie_zurueck) {
  // Queued before starten, because the import starts as soon as processEvents runs and asks its
  // question then.
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("Nein")));  // "Linien verbinden"
  Haubtprogramm& f = starten(zeichnung);
  auto* rueck = teil<QToolButton>("RueckgaengigBTN");
  auto* vor = teil<QToolButton>("WiederholenBTN");
  ASSERT_NE(rueck, nullptr);
  ASSERT_NE(vor, nullptr);
  // The file opens once the window runs.
  QApplication::processEvents();
  ASSERT_EQ(f.Prog().Tabelle.Objektanzahl, 2);
  EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("platte.dxf"))) << f.windowTitle().toStdString();
  // Closes the material dialog the import leaves open, so the undo state is checked on the main
  // window alone.
  dialoge_schliessen(&f);
  EXPECT_TRUE(rueck->isEnabled());
  EXPECT_EQ(rueck->toolTip(), QStringLiteral("Rückgängig: Importieren DXF"));
  EXPECT_EQ(menueeintrag(Befehl::Rueckgaengig)->text(), QStringLiteral("Rückgängig: Importieren DXF"));
  EXPECT_FALSE(vor->isEnabled());

  // Scaled by mistake in the scale dialog.
  f.Prog().Tabelle.AktuellesObjekt = 1;
  menueeintrag(Befehl::Alle_markieren)->trigger();  // marks alone are no step
  EXPECT_EQ(rueck->toolTip(), QStringLiteral("Rückgängig: Importieren DXF"));
  // Snapshot of the imported drawing, compared again after undo.
  const std::string gelesen = tabelle(f.Prog().Tabelle);
  menueeintrag(Befehl::OpjeckteSkalieren)->trigger();
  QDialog* d = dialog("Skalieren");
  ASSERT_NE(d, nullptr);
  auto* x = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
  x->setFocus();
  x->selectAll();
  // selectAll before typing makes 300 replace the field's text rather than add to it.
  QTest::keyClicks(x, QStringLiteral("300"));
  const std::string titel = d->windowTitle().toStdString();  // the dialog goes with "OK"
  d->findChild<QPushButton*>(QStringLiteral("OK"))->click();
  QApplication::processEvents();
  ASSERT_NE(tabelle(f.Prog().Tabelle), gelesen);
  const std::string skaliert = tabelle(f.Prog().Tabelle);
  // The undo label is "Rückgängig: " followed by the scale dialog's title.
  EXPECT_EQ(rueck->toolTip().toStdString(), "Rückgängig: " + titel);

  // Keys sent to a disabled window would not reach its shortcuts, so no modal dialog may still be
  // open here.
  ASSERT_TRUE(f.isEnabled());
  QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(tabelle(f.Prog().Tabelle), gelesen) << "the drawing is back";
  EXPECT_TRUE(vor->isEnabled());
  // Ctrl+Shift+Z redoes the scale, giving back exactly the scaled table.
  QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(tabelle(f.Prog().Tabelle), skaliert);
  // Two undo steps: the first takes back the scale, the second the import.
  menueeintrag(Befehl::Rueckgaengig)->trigger();
  menueeintrag(Befehl::Rueckgaengig)->trigger();
  EXPECT_EQ(f.Prog().Tabelle.Zeilenanzahl(), 0) << "before the import: the empty table";
  EXPECT_FALSE(rueck->isEnabled());
  EXPECT_EQ(menueeintrag(Befehl::Rueckgaengig)->text(), QStringLiteral("Rückgängig"));
}

TEST_F(Rueckgaengig_Fenster, Fallengelassene_Datei_und_Zuletzt_geoeffnet) {
  Haubtprogramm& f = starten();
  auto* zuletzt = teil<QMenu>("M_Zuletzt");
  ASSERT_NE(zuletzt, nullptr);

  QMimeData daten;
  daten.setUrls({QUrl::fromLocalFile(QString::fromStdString(job.string()))});
  // The window must accept the drag enter before a drop is delivered to it.
  QDragEnterEvent hinein(QPoint(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &hinein);
  EXPECT_TRUE(hinein.isAccepted());
  QDropEvent fallen(QPointF(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &fallen);
  // Lets the open that the drop started finish before the table is checked.
  QApplication::processEvents();
  EXPECT_EQ(f.Prog().Tabelle.Zeilenanzahl(), 5);
  EXPECT_EQ(f.Prog().Job.Datei, job.string());

  // Answers "Nein" to the question the DXF import asks.
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("Nein")));
  ASSERT_TRUE(f.Datei_Oeffnen(QString::fromStdString(zeichnung.string())));
  dialoge_schliessen(&f);
  // The recent list has its newest entry first: the drawing opened last, then the dropped job.
  ASSERT_EQ(f.Prog().Zuletzt.Dateien, (std::vector<std::string>{zeichnung.string(), job.string()}));

  // The menu: newest first; a file that is gone is shown disabled.
  std::filesystem::remove(zeichnung);
  // Emitting aboutToShow makes the menu rebuild its entries, as when the user opens it. This is
  // the point at which the deleted file is found missing.
  emit zuletzt->aboutToShow();
  const QList<QAction*> eintraege = zuletzt->actions();
  ASSERT_EQ(eintraege.size(), 2);
  EXPECT_TRUE(eintraege[0]->text().contains(QStringLiteral("platte.dxf")));
  EXPECT_FALSE(eintraege[0]->isEnabled());
  EXPECT_TRUE(eintraege[1]->isEnabled());
  // Reopening the job from the menu loads its five rows again and moves it back to the front of
  // the recent list.
  eintraege[1]->trigger();
  EXPECT_EQ(f.Prog().Tabelle.Zeilenanzahl(), 5);
  EXPECT_EQ(f.Prog().Zuletzt.Dateien.front(), job.string());
}

}  // namespace
}  // namespace nczam
