// The main window: start-up state, menus and buttons from the command table, work modes, raw table, about,
// help, pointer, side panel, closing.
#include "app/ui/Haubtprogramm.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Hilfe_Fenster.h"
#include "app/ui/Punkttabelle_Modell.h"
#include "core/Shell.h"
#include "settings/Einstellungsdatei.h"
#include "core/Version.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

using test::Modal_Waechter;

// Commands enabled only in contour mode: disabled at start in point mode, enabled after F4.
constexpr std::array kKonturbefehle = {Befehl::Objekteinvor, Befehl::ObjektHinten, Befehl::ObjektKonturDrehen,
                                       Befehl::ObjektRichtung, Befehl::Opjekt_Punkt_als_Startpunkt_setzen};
// Commands enabled only in point mode, the reverse of the contour list.
constexpr std::array kPunktbefehle = {
    Befehl::M_Punkt_minus,       Befehl::M_Punkt_Plus,      Befehl::M_Punkt_trennen,
    Befehl::M_Punkt_verbinden,   Befehl::M_Punkt_verschieben, Befehl::M_Punkt_automatisch_verbinden,
    Befehl::M_Punkte_doppelte_loeschen, Befehl::OpjeckteSkalieren, Befehl::OpjeckteDrehen,
    Befehl::Opjektspiegeln,      Befehl::Objekt_kopieren,   Befehl::Objek_verschieben,
    Befehl::Objekt_Loeschen};


// A main window on a fresh settings folder with valid settings files, so that the start-up
// has nothing to report.
class Hauptfenster_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A temporary core on a test surface writes default settings and positions into the temporary
    // folder before each test's window is built.
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
  }

  void TearDown() override {
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Haubtprogramm& starten() {
    Fensterstart start;
    // The first location is the program folder (the settings folder unless a test sets one), the
    // second always the settings folder.
    start.Orte = {programmordner.empty() ? ordner.Pfad() : programmordner, ordner.Pfad()};
    fenster = std::make_unique<Haubtprogramm>(std::move(start));
    // The streamed front() is evaluated only when the expectation fails, that is when a start-up
    // message was shown.
    EXPECT_TRUE(waechter.Meldungen.empty()) << waechter.Meldungen.front().toStdString();
    return *fenster;
  }

  QAction* menueeintrag(Befehl b) const {
    // Finds the action by the object name the command table gives the command; nullptr if the
    // window has no such action.
    return fenster->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(b).Name));
  }
  template <typename T>
  T* teil(const char* name) const {
    return fenster->findChild<T*>(QString::fromUtf8(name));
  }
  // Enabled state of every named action of the window.
  std::map<QString, bool> freigaben() const {
    // Actions without an object name, such as separators, are left out; actions sharing a name
    // keep the state of the last one found.
    std::map<QString, bool> m;
    for (QAction* a : fenster->findChildren<QAction*>())
      if (!a->objectName().isEmpty()) m[a->objectName()] = a->isEnabled();
    return m;
  }

  static std::vector<Hilfe_Fenster*> hilfefenster() {
    // Counts only visible help windows, so one closed but not yet deleted is not counted.
    std::vector<Hilfe_Fenster*> offen;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<Hilfe_Fenster*>(w); h != nullptr && h->isVisible()) offen.push_back(h);
    return offen;
  }
  static QWidget* info_fenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("Info") && w->isVisible()) return w;
    return nullptr;
  }

  test::Temp_Ordner ordner;
  std::filesystem::path programmordner;  // empty: the settings folder, which holds no help pages
  Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(Hauptfenster_Test, Start_in_Punktbearbeitung_mit_Titel_und_Anzeigen) {
  Haubtprogramm& f = starten();
  EXPECT_EQ(f.objectName(), QStringLiteral("Haubtprogramm"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("NC ZAM"));
  EXPECT_FALSE(f.Prog().Shell.Konturmodus);

  auto* modus = teil<QToolButton>("ModusBTN");
  ASSERT_NE(modus, nullptr);
  // The mode button is checked in point editing and unchecked in contour editing.
  EXPECT_TRUE(modus->isChecked()) << "gedrückt in der Punktbearbeitung";
  EXPECT_EQ(modus->toolTip(), QStringLiteral("zur Kontur bearbeitung"));
  EXPECT_FALSE(menueeintrag(Befehl::Konturanzeigen)->isChecked());
  EXPECT_FALSE(teil<QToolBar>("Werkzeuge_Punkt")->isHidden());
  EXPECT_FALSE(teil<QToolBar>("Werkzeuge_Transform")->isHidden());
  EXPECT_TRUE(teil<QToolBar>("Werkzeuge_Objekt")->isHidden());

  // Output type 0: no link frames, no "Init" button; the manual redraw button waits.
  EXPECT_TRUE(teil<QWidget>("Empfangspuffer")->isHidden());
  EXPECT_TRUE(teil<QWidget>("Daten_Emfangen_Rahmen")->isHidden());
  EXPECT_TRUE(teil<QToolButton>("InitBTN")->isHidden());
  EXPECT_FALSE(teil<QAction>("BildBTN")->isVisible());

  EXPECT_EQ(teil<QStackedWidget>("Arbeitsbereich")->currentWidget(), teil<QWidget>("Bild"));
  // Positions show three decimals with a decimal comma.
  EXPECT_EQ(teil<QLineEdit>("X_Pos")->text(), QStringLiteral("0,000"));
  EXPECT_EQ(teil<QLineEdit>("X_Pos")->toolTip(),
            QStringLiteral("Ist-Position von X bezogen auf den  Material-Nullpunkt"));
  EXPECT_EQ(teil<QLineEdit>("Anzahl")->text(), QStringLiteral("0"));
  for (const char* lampe : {"Lampe_X", "Lampe_Y", "Lampe_Z", "Lampe_W", "Lampe_NOT_AUS"})
    EXPECT_NE(teil<QLabel>(lampe), nullptr) << lampe;
}

TEST_F(Hauptfenster_Test, Menues_und_Knoepfe_nach_der_Befehlstabelle) {
  Haubtprogramm& f = starten();
  // "&&" puts a literal ampersand into a Qt menu title; a single "&" marks the shortcut letter.
  const QStringList titel = {"&Datei",   "&Ansicht", "Material && &Werkzeuge", "&Objekte",
                             "&Punkt",   "&Fräsen",  "&Maschinen Daten",       "Info"};
  const QList<QAction*> menues = f.menuBar()->actions();
  // The menu bar holds exactly these eight menus in this order, which is also the order of
  // Hauptmenues() used below.
  ASSERT_EQ(menues.size(), titel.size());
  for (qsizetype m = 0; m < menues.size(); ++m) {
    EXPECT_EQ(menues[m]->text(), titel[m]);
    // The entries of this menu, separators as "-", against the table in order.
    QStringList ist, soll;
    for (QAction* a : menues[m]->menu()->actions()) {
      if (a->menu() != nullptr) continue;  // "Zuletzt geöffnet" is a menu of its own, not a command
      // Each entry becomes "text | shortcut | name", with " | Haken" for checkable entries, the
      // same form built from the table below.
      ist << (a->isSeparator() ? QStringLiteral("-")
                               : a->text() + " | " + a->shortcut().toString(QKeySequence::PortableText) + " | " +
                                     a->objectName() + (a->isCheckable() ? " | Haken" : ""));
    }
    for (const Befehlsangabe& e : Befehlstabelle()) {
      // Table entries belong to this menu when their menu name equals the m-th main menu name;
      // entries without a menu are skipped.
      if (e.Menue == nullptr || QString::fromUtf8(e.Menue) != QString::fromUtf8(Hauptmenues()[static_cast<size_t>(m)])) continue;
      // A separator before the first entry of a menu is dropped, since a menu does not start with
      // a separator.
      if (e.Trenner_davor && !soll.isEmpty()) soll << QStringLiteral("-");
      soll << QString::fromUtf8(e.Text) + " | " + QString::fromUtf8(e.Kurzwahl ? e.Kurzwahl : "") + " | " +
                  QString::fromUtf8(e.Name) + (e.Abhakbar ? " | Haken" : "");
    }
    EXPECT_EQ(ist, soll) << titel[m].toStdString();
  }

  // Icons are checked only when the Qt image plugins can read SVG.
  const bool bilder = QImageReader::supportedImageFormats().contains("svg");
  for (const Befehlsangabe& e : Befehlstabelle()) {
    if (e.Knopf_Name == nullptr) continue;
    auto* knopf = teil<QToolButton>(e.Knopf_Name);
    ASSERT_NE(knopf, nullptr) << e.Knopf_Name;
    // The side button's tooltip is not the table text; it is checked on its own after the loop.
    if (e.Id != Befehl::Seite_Knopf) {
      EXPECT_EQ(knopf->toolTip(), QString::fromUtf8(e.Knopf_Tooltip)) << e.Knopf_Name;
    }
    if (bilder) {
      EXPECT_FALSE(knopf->icon().isNull()) << e.Knopf_Name;
    }
  }
  EXPECT_EQ(teil<QToolButton>("SeiteBTN")->toolTip(),
            QStringLiteral("linke Maus Tarte Ansicht Arbeitsbereich/ rechte Maus Taste Ansicht Maschinenbereich"));
  EXPECT_EQ(teil<QToolButton>("InitBTN")->toolTip(), QStringLiteral("Signale auf 0 setzen!"));
}

TEST_F(Hauptfenster_Test, F4_und_Modusknopf_tauschen_die_Freigaben_und_zweimal_ist_wie_am_Start) {
  Haubtprogramm& f = starten();
  // Every command as if it were built, so that the enabling of both modes shows in full.
  for (const auto& angabe : Befehlstabelle())
    if (!f.Prog().Befehle.Registriert(angabe.Id)) f.Prog().Befehle.Registrieren(angabe.Id, [] {});
  // After the extra registrations the requested enabling is applied again, so every command shows
  // the state its mode asks for.
  f.Ob().Freigaben_Anwenden();
  f.show();
  // The window must be active for F4 to reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const auto beim_start = freigaben();

  for (Befehl b : kKonturbefehle) {
    EXPECT_EQ(f.Ob().Freigabe_Angefordert(b), false) << Befehlsdaten(b).Name;
    EXPECT_FALSE(menueeintrag(b)->isEnabled()) << Befehlsdaten(b).Name;
  }
  for (Befehl b : kPunktbefehle) {
    EXPECT_EQ(f.Ob().Freigabe_Angefordert(b), true) << Befehlsdaten(b).Name;
    EXPECT_TRUE(menueeintrag(b)->isEnabled()) << Befehlsdaten(b).Name;
  }
  for (Befehl b : {Befehl::Hinzufuegen, Befehl::Speichern, Befehl::Speichern_unter, Befehl::Markierte_Speichern})
    EXPECT_FALSE(menueeintrag(b)->isEnabled()) << Befehlsdaten(b).Name;

  // F4 switches to contour mode: contour commands on, point commands off, the object toolbar
  // replaces the point and transform toolbars.
  QTest::keyClick(&f, Qt::Key_F4);
  EXPECT_TRUE(f.Prog().Shell.Konturmodus);
  for (Befehl b : kKonturbefehle) EXPECT_TRUE(menueeintrag(b)->isEnabled()) << Befehlsdaten(b).Name;
  for (Befehl b : kPunktbefehle) EXPECT_FALSE(menueeintrag(b)->isEnabled()) << Befehlsdaten(b).Name;
  EXPECT_TRUE(teil<QToolButton>("Command4")->isEnabled());
  EXPECT_FALSE(teil<QToolButton>("PunktMinusBTN")->isEnabled());
  EXPECT_TRUE(menueeintrag(Befehl::Konturanzeigen)->isChecked());
  auto* modus = teil<QToolButton>("ModusBTN");
  EXPECT_FALSE(modus->isChecked());
  EXPECT_EQ(modus->toolTip(), QStringLiteral("zur Punkt bearbeitung"));
  EXPECT_TRUE(teil<QToolBar>("Werkzeuge_Punkt")->isHidden());
  EXPECT_TRUE(teil<QToolBar>("Werkzeuge_Transform")->isHidden());
  EXPECT_FALSE(teil<QToolBar>("Werkzeuge_Objekt")->isHidden());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "der Wartezeiger ist wieder weg";

  // Switching back with the button must give exactly the enabling of the start, compared action by
  // action.
  modus->click();
  EXPECT_FALSE(f.Prog().Shell.Konturmodus);
  EXPECT_TRUE(modus->isChecked());
  EXPECT_FALSE(menueeintrag(Befehl::Konturanzeigen)->isChecked());
  EXPECT_EQ(freigaben(), beim_start);
}

// The commands whose operation is not built yet. This list only shrinks: a subsystem that
// registers its commands takes them off it.
const std::set<Befehl> kNoch_nicht_gebaut = {};

TEST_F(Hauptfenster_Test, Jeder_Befehl_ist_einmal_registriert_oder_noch_nicht_gebaut) {
  Haubtprogramm& f = starten();
  const Befehlsregister& r = f.Prog().Befehle;
  // The streamed front() is evaluated only on failure, when duplicates exist.
  EXPECT_TRUE(r.Doppelte().empty()) << Befehlsdaten(r.Doppelte().front()).Name;
  for (const auto& angabe : Befehlstabelle()) {
    const bool offen = kNoch_nicht_gebaut.contains(angabe.Id);
    // A command is registered exactly when it is not on the list of commands still to be built;
    // the message says which way the list is out of step.
    EXPECT_NE(r.Registriert(angabe.Id), offen)
        << angabe.Name << (offen ? ": registriert, aus der Liste der offenen Befehle streichen" : ": nicht registriert");
    // A command on that list may have no menu entry, but an entry it has must be disabled.
    EXPECT_EQ(menueeintrag(angabe.Id) == nullptr || !offen || !menueeintrag(angabe.Id)->isEnabled(), true)
        << angabe.Name << ": offen, aber freigegeben";
  }
}

TEST_F(Hauptfenster_Test, Registrierte_Befehle_folgen_der_angeforderten_Freigabe) {
  Haubtprogramm& f = starten();
  // With every command registered, a menu entry follows the enabling the logic asks for.
  for (Befehl b : {Befehl::Beenden, Befehl::Daten_ein_aus, Befehl::Konturanzeigen, Befehl::Info, Befehl::Hilfe,
                   Befehl::Maschinen_Daten})
    EXPECT_TRUE(menueeintrag(b)->isEnabled()) << Befehlsdaten(b).Name;
  EXPECT_TRUE(teil<QToolButton>("ModusBTN")->isEnabled());
  // Disabling through the surface reaches the menu entry at once, and enabling restores it.
  f.Ob().Befehl_Freigeben(Befehl::Maschinen_Daten, false);
  EXPECT_FALSE(menueeintrag(Befehl::Maschinen_Daten)->isEnabled());
  f.Ob().Befehl_Freigeben(Befehl::Maschinen_Daten, true);
  EXPECT_TRUE(menueeintrag(Befehl::Maschinen_Daten)->isEnabled());

  // A built command that the work mode asks for is enabled.
  menueeintrag(Befehl::Konturanzeigen)->trigger();
  EXPECT_EQ(f.Ob().Freigabe_Angefordert(Befehl::ObjektHinten), true);
  EXPECT_TRUE(menueeintrag(Befehl::ObjektHinten)->isEnabled());
}

TEST_F(Hauptfenster_Test, Daten_ein_aus_zeigt_die_Tabelle_mit_der_aktuellen_Zeile_und_zurueck) {
  Haubtprogramm& f = starten();
  Punkttabelle& t = f.Prog().Tabelle;
  // Five rows with X at 0, 1000, 2000, 3000 and 4000; the model shows them without decimals,
  // "4000" in model row 4.
  for (int i = 0; i < 5; ++i) t.Zelle_Setzen_Zahl(t.Zeile_Anhaengen(), XPos, 1000.0 * i);
  // Table rows count from 1 and model rows from 0: table row 3 is model row 2, which the model and
  // the selection checks below rely on.
  t.Zelle_Setzen(3, Werkzeug_Art, "1 (Fräser)");
  t.AktuelleZeile = 3;
  // The point number field, not only AktuelleZeile, decides the row selected when the table is
  // shown.
  f.Anzeige().Feld_Setzen(Feld::PunktNr, "3");
  auto* bereich = teil<QStackedWidget>("Arbeitsbereich");
  auto* raster = teil<QTableView>("Rohtabelle");

  // The raw table replaces the plan view in the work area, with the current point selected and the
  // keyboard focus in the table.
  menueeintrag(Befehl::Daten_ein_aus)->trigger();
  ASSERT_EQ(bereich->currentWidget(), raster);
  EXPECT_TRUE(f.Prog().Shell.Rohtabelle_sichtbar);
  const QAbstractItemModel* m = raster->model();
  ASSERT_EQ(m->columnCount(), Spaltenanzahl);
  for (int s = 0; s < Spaltenanzahl; ++s)
    EXPECT_EQ(m->headerData(s, Qt::Horizontal).toString(), QString::fromUtf8(Spaltennamen[static_cast<size_t>(s)]));
  EXPECT_EQ(m->rowCount(), 5);
  EXPECT_EQ(m->index(2, Werkzeug_Art).data().toString(), QStringLiteral("1 (Fräser)"));
  EXPECT_EQ(m->index(4, XPos).data().toString(), QStringLiteral("4000"));
  EXPECT_EQ(raster->currentIndex().row(), 2);
  EXPECT_TRUE(raster->selectionModel()->isRowSelected(2, {}));
  EXPECT_EQ(f.focusWidget(), raster);

  menueeintrag(Befehl::Daten_ein_aus)->trigger();
  EXPECT_EQ(bereich->currentWidget(), teil<QWidget>("Bild"));
  EXPECT_FALSE(f.Prog().Shell.Rohtabelle_sichtbar);

  // Without a current point (field "0") no row is selected; rows added meanwhile show up.
  t.Zeile_Anhaengen();
  // "0" means no current point, so the table opens with nothing selected.
  f.Anzeige().Feld_Setzen(Feld::PunktNr, "0");
  menueeintrag(Befehl::Daten_ein_aus)->trigger();
  EXPECT_EQ(m->rowCount(), 6);
  EXPECT_FALSE(raster->selectionModel()->hasSelection());

  // Saving a job returns to the plan view.
  f.Prog().Job.Planansicht_Zeigen();
  EXPECT_EQ(bereich->currentWidget(), teil<QWidget>("Bild"));
  f.Prog().Job.Planansicht_Zeigen();
  EXPECT_EQ(bereich->currentWidget(), teil<QWidget>("Bild"));
}

TEST_F(Hauptfenster_Test, Info_sperrt_das_Hauptfenster_bis_OK) {
  Haubtprogramm& f = starten();
  menueeintrag(Befehl::Info)->trigger();
  QWidget* info = info_fenster();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->windowTitle(), QStringLiteral("Info von NC-ZAM-Technik"));
  EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("Version"))->text(), QStringLiteral("Version ") + QString::fromUtf8(Programmversion()));
  // The about window stays on top and disables the main window while open.
  EXPECT_TRUE(info->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(f.isEnabled());

  // Closing the main window is refused while the dialog is open.
  EXPECT_FALSE(f.close());

  info->findChild<QPushButton*>(QStringLiteral("OK"))->click();
  // The about window is deleted later; flushing the pending deletions makes it leave the top-level
  // list.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isEnabled());
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QStringLiteral("Info"));
}

TEST_F(Hauptfenster_Test, F1_zeigt_die_Hilfe_ohne_Browser_und_Info_fuehrt_dorthin) {
  programmordner = QCoreApplication::applicationDirPath().toStdString();  // the pages lie beside it
  Haubtprogramm& f = starten();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

  // The about window gives way to the help.
  menueeintrag(Befehl::Info)->trigger();
  QWidget* info = info_fenster();
  ASSERT_NE(info, nullptr);
  auto* hilfe = info->findChild<QPushButton*>(QStringLiteral("Hilfe"));
  ASSERT_NE(hilfe, nullptr);
  // The help button closes the about window, enables the main window and opens exactly one help
  // window.
  hilfe->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(info_fenster(), nullptr);
  EXPECT_TRUE(f.isEnabled());
  ASSERT_EQ(hilfefenster().size(), 1u);
  hilfefenster().front()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // F1 opens it with the main window free; F1 again brings back the same one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(&f, Qt::Key_F1);
  ASSERT_EQ(hilfefenster().size(), 1u);
  EXPECT_TRUE(f.isEnabled()) << "die Hilfe sperrt das Hauptfenster nicht";
  Hilfe_Fenster* offen = hilfefenster().front();
  // The help window took the focus; the main window is activated again so that the second F1
  // reaches it.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(&f, Qt::Key_F1);
  ASSERT_EQ(hilfefenster().size(), 1u);
  EXPECT_EQ(hilfefenster().front(), offen);
  EXPECT_TRUE(waechter.Meldungen.empty());

  // It goes with the main window.
  fenster.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(hilfefenster().empty());
}

TEST_F(Hauptfenster_Test, F1_ohne_Hilfeseiten_sagt_es) {
  Haubtprogramm& f = starten();
  // The program folder is the settings folder here, so the help pages are missing and a message is
  // shown instead.
  menueeintrag(Befehl::Hilfe)->trigger();
  EXPECT_TRUE(hilfefenster().empty());
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_TRUE(waechter.Meldungen[0].startsWith(QStringLiteral("Die Hilfeseiten wurden nicht gefunden.")))
      << waechter.Meldungen[0].toStdString();
  EXPECT_TRUE(f.isEnabled());
}

TEST_F(Hauptfenster_Test, Ueber_der_Meldung_beim_Start_ist_der_Zeiger_normal_und_danach_auch) {
  // Without this settings file the start-up reports missing machine data.
  std::filesystem::remove(ordner.Pfad() / "NC-ZAM-Win XP Parameter.INI");
  std::vector<Qt::CursorShape> zeiger_bei_meldung;
  // Records the pointer shape while the message is shown, with no override pointer counted as the
  // arrow, then answers "OK".
  waechter.Behandlungen.push_back([&](QWidget* w) {
    const QCursor* zeiger = QGuiApplication::overrideCursor();
    zeiger_bei_meldung.push_back(zeiger == nullptr ? Qt::ArrowCursor : zeiger->shape());
    Modal_Waechter::Knopf(QStringLiteral("OK"))(w);
  });
  Fensterstart start;
  start.Orte = {ordner.Pfad(), ordner.Pfad()};
  fenster = std::make_unique<Haubtprogramm>(std::move(start));

  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_TRUE(waechter.Meldungen[0].startsWith(QStringLiteral("Maschinendaten fehlen")));
  EXPECT_EQ(zeiger_bei_meldung, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // After the start-up the busy flag is cleared as well as the pointer.
  EXPECT_FALSE(fenster->Prog().Shell.Beschaeftigt);
}

TEST_F(Hauptfenster_Test, Groesse_aendern_stellt_den_normalen_Zeiger_wieder_her) {
  Haubtprogramm& f = starten();
  f.resize(1000, 700);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // Sets the busy pointer as an application override pointer; the resize below must remove it
  // within 2 s.
  Mauszeiger_Beschaeftigt(f.Prog(), Zeiger_Beschaeftigt);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);

  f.resize(900, 650);
  EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 2000));
  EXPECT_FALSE(f.Prog().Shell.Beschaeftigt);
}

TEST_F(Hauptfenster_Test, Seitenleiste_Titel_im_Rahmen_Lampen_in_einer_Reihe_Felder_in_einer_Flucht) {
  // H-bridge output: the "Init" button stands in the limit-switch group as well.
  {
    test::Test_Oberflaeche ob;
    // Rewrites the settings file over the one from SetUp with output type 1, before the window
    // reads it.
    Programm p(ob);
    p.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(p.Einst, ordner.Pfad().string());
    p.Einst.Ausgabeform = 1;
    ASSERT_TRUE(Einstellungen_Schreiben(p));
  }
  Haubtprogramm& f = starten();
  f.resize(1200, 800);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  auto* leiste = teil<QWidget>("Anzeigeleiste");
  ASSERT_NE(leiste, nullptr);
  // Maps a widget's rectangle into panel coordinates, so widgets from different groups can be
  // compared.
  const auto lage = [leiste](const QWidget* w) { return QRect(w->mapTo(leiste, QPoint(0, 0)), w->size()); };

  // The caption "Endschalter" stands inside the group's frame, and the lamps in one row.
  auto* endschalter = teil<QFrame>("Endschalter");
  ASSERT_NE(endschalter, nullptr);
  QLabel* titel = nullptr;
  for (QLabel* l : endschalter->findChildren<QLabel*>())
    if (l->text() == QStringLiteral("Endschalter")) titel = l;
  ASSERT_NE(titel, nullptr);
  // The caption and the "Init" button must lie inside the frame's contents rectangle, not on its
  // border.
  EXPECT_TRUE(endschalter->contentsRect().contains(titel->geometry()));
  const int lampenreihe = lage(teil<QLabel>("Lampe_X")).top();
  for (const char* lampe : {"Lampe_Y", "Lampe_Z", "Lampe_W", "Lampe_NOT_AUS"})
    EXPECT_EQ(lage(teil<QLabel>(lampe)).top(), lampenreihe) << lampe;
  EXPECT_FALSE(teil<QToolButton>("InitBTN")->isHidden());
  EXPECT_TRUE(endschalter->contentsRect().contains(teil<QToolButton>("InitBTN")->geometry()));

  // The fields of both groups line up: same left edge, same width.
  const QRect x_pos = lage(teil<QLineEdit>("X_Pos"));
  for (const char* feld : {"Y_Pos", "Z_Pos", "Pos_Maus", "Anzahl", "Auswahl", "PunktNr"}) {
    const QRect r = lage(teil<QLineEdit>(feld));
    EXPECT_EQ(r.left(), x_pos.left()) << feld;
    EXPECT_EQ(r.width(), x_pos.width()) << feld;
  }

  // The groups stand at the top of the panel, one under the other.
  EXPECT_LT(lage(teil<QFrame>("Positionen")).top(), 12);
  EXPECT_LT(lage(teil<QFrame>("Positionen")).bottom(), lage(teil<QFrame>("Objektfelder")).top());
  EXPECT_LT(lage(teil<QFrame>("Objektfelder")).bottom(), lage(endschalter).top());
}

TEST_F(Hauptfenster_Test, Schliessen_fragt_bei_geaenderter_Tabelle_und_Abbrechen_laesst_offen) {
  Haubtprogramm& f = starten();
  f.show();
  // Appending a row changes the table, so closing asks whether to save.
  f.Prog().Tabelle.Zeile_Anhaengen();

  // "Abbrechen" refuses the close, and the window stays visible.
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("Abbrechen")));
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(waechter.Meldungen.size(), 1u);

  // "Nein" closes without saving the table; the positions file is present afterwards.
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("Nein")));
  menueeintrag(Befehl::Beenden)->trigger();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(waechter.Meldungen.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(ordner.Pfad() / "NC-ZAM-Pos.INI"));
}

}  // namespace
}  // namespace nczam
