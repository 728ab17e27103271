// The Qt window system: message boxes, file dialogs, filter lists, pointer and command enabling.
#include "core/ui/Qt_Oberflaeche.h"
#include "core/ui/Qt_Shellanzeige.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "core/ui/Dateifilter.h"

namespace nczam {
namespace {

using test::Modal_Waechter;

// --- Message boxes ---

struct Meldungsfall {
  // Name labels each instance, both in gtest's printout through PrintTo and in the generated test
  // names.
  const char* Name;
  Knoepfe Kn;
  Symbol Sym;
  // Knopftexte are the captions expected on the box; they are compared without regard to order.
  QStringList Knopftexte;
  const char* Klick;  // nullptr: Escape
  // Erwartet is the answer Meldung must return; Bild is the QMessageBox icon that Sym must map to.
  Antwort Erwartet;
  QMessageBox::Icon Bild;
};

// gtest calls this overload to print a parameter, so a failure shows the case name instead of the
// struct's raw bytes.
void PrintTo(const Meldungsfall& f, std::ostream* os) { *os << f.Name; }

class Meldung_Test : public ::testing::TestWithParam<Meldungsfall> {};

TEST_P(Meldung_Test, Knoepfe_Symbol_und_Antwort) {
  const Meldungsfall& f = GetParam();
  Qt_Oberflaeche ob(nullptr);
  Modal_Waechter waechter;
  QStringList knoepfe;
  QMessageBox::Icon bild = QMessageBox::NoIcon;
  QString titel;
  // The guard passes the modal box to this handler. It records captions, icon and title, then ends
  // the box with the named button or Escape, so that Meldung returns.
  waechter.Behandlungen.push_back([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* k : box->buttons()) knoepfe << k->text();
    bild = box->icon();
    titel = box->windowTitle();
    if (f.Klick != nullptr)
      Modal_Waechter::Knopf(QString::fromUtf8(f.Klick))(w);
    else
      QTest::keyClick(box, Qt::Key_Escape);
  });

  // The text uses a carriage return as its line break; the guard's record must show it as a
  // newline.
  const Antwort a = ob.Meldung("Erste Zeile\rzweite Zeile", "Fehler", f.Sym, f.Kn);

  EXPECT_EQ(a, f.Erwartet);
  // Both lists are sorted, so the check does not depend on the order in which the box lays out its
  // buttons.
  knoepfe.sort();
  QStringList erwartet = f.Knopftexte;
  erwartet.sort();
  EXPECT_EQ(knoepfe, erwartet);
  EXPECT_EQ(bild, f.Bild);
  EXPECT_EQ(titel, QStringLiteral("Fehler"));
  // Exactly one box may open per call.
  ASSERT_EQ(waechter.Meldungen.size(), 1u);
  EXPECT_EQ(waechter.Meldungen[0], QStringLiteral("Erste Zeile\nzweite Zeile"));
}

// Escape maps to the box's escape button. An OK box answers OK, a Ja/Nein box answers Nein, and a
// Ja/Nein/Abbrechen box answers Abbrechen. Symbol::Keins gives no icon.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Meldung_Test,
    ::testing::Values(
        Meldungsfall{"OK", Knoepfe::OK, Symbol::Fehler, {"OK"}, "OK", Antwort::OK, QMessageBox::Critical},
        Meldungsfall{"OK_Escape", Knoepfe::OK, Symbol::Information, {"OK"}, nullptr, Antwort::OK,
                     QMessageBox::Information},
        Meldungsfall{"OKAbbrechen", Knoepfe::OKAbbrechen, Symbol::Warnung, {"OK", "Abbrechen"}, "Abbrechen",
                     Antwort::Abbrechen, QMessageBox::Warning},
        Meldungsfall{"JaNein_Ja", Knoepfe::JaNein, Symbol::Frage, {"Ja", "Nein"}, "Ja", Antwort::Ja,
                     QMessageBox::Question},
        Meldungsfall{"JaNein_Escape", Knoepfe::JaNein, Symbol::Frage, {"Ja", "Nein"}, nullptr, Antwort::Nein,
                     QMessageBox::Question},
        Meldungsfall{"JaNeinAbbrechen_Nein", Knoepfe::JaNeinAbbrechen, Symbol::Keins, {"Ja", "Nein", "Abbrechen"},
                     "Nein", Antwort::Nein, QMessageBox::NoIcon},
        Meldungsfall{"JaNeinAbbrechen_Escape", Knoepfe::JaNeinAbbrechen, Symbol::Frage,
                     {"Ja", "Nein", "Abbrechen"}, nullptr, Antwort::Abbrechen, QMessageBox::Question}),
    [](const auto& fall) { return std::string(fall.param.Name); });

// --- Filter lists ---

TEST(Dateifilter, Eintraege_in_Qt_Form) {
  struct Fall {
    const char* Liste;
    QStringList Erwartet;
  };
  // Each pattern gains a twin in the other letter case, and *.* becomes *. Semicolons split
  // patterns, and a trailing bar adds nothing. A name without a pattern gets (*), and an empty
  // list gives no entries.
  const Fall faelle[] = {
      {"HPGL Dateien|*.plt|Alle Dateien|*.*", {"HPGL Dateien (*.plt *.PLT)", "Alle Dateien (*)"}},
      {"NC-ZAM Auftrag|*.ZMW", {"NC-ZAM Auftrag (*.ZMW *.zmw)"}},
      {"G-Code|*.nc;*.din", {"G-Code (*.nc *.NC *.din *.DIN)"}},
      {"DXF|*.dxf|", {"DXF (*.dxf *.DXF)"}},
      {"nur ein Name", {"nur ein Name (*)"}},
      {"", {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Qt_Dateifilter(f.Liste), f.Erwartet) << f.Liste;
}

// --- File dialogs ---

class Dateidialog_Test : public ::testing::Test {
 protected:
  // Two real files, one with a lower-case and one with an upper-case extension, so the dialog has
  // something to select.
  Dateidialog_Test() {
    for (const char* name : {"a.plt", "b.DXF"}) std::ofstream(ordner.Pfad() / name) << "x";
  }
  // Full path of a name inside the temporary folder, as a QString for comparing with dialog
  // values.
  QString pfad(const char* name) const { return QString::fromStdString((ordner.Pfad() / name).string()); }

  test::Temp_Ordner ordner;
  Qt_Oberflaeche ob{nullptr};
  Modal_Waechter waechter;
};

TEST_F(Dateidialog_Test, Oeffnen_mit_vorbelegtem_Eintrag_gibt_Pfad_und_Eintrag) {
  QString titel, filter;
  // The handler records the title and the preselected filter, selects b.DXF and accepts.
  waechter.Behandlungen.push_back([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    titel = d->windowTitle();
    filter = d->selectedNameFilter();
    d->selectFile(pfad("b.DXF"));
    static_cast<QDialog*>(d)->accept();  // the file dialog's own check of the name runs too
  });
  // The filter index counts from 1: index 2 preselects the DXF entry, as the recorded filter
  // confirms.
  const auto auswahl = ob.Datei_Oeffnen("Importieren", "HPGL|*.plt|DXF|*.dxf", 2, ordner.Pfad().string());
  ASSERT_TRUE(auswahl.has_value());
  EXPECT_EQ(titel, QStringLiteral("Importieren"));
  EXPECT_EQ(filter, QStringLiteral("DXF (*.dxf *.DXF)"));
  // Compared as filesystem paths rather than strings, so the returned text and the built path can
  // be matched element by element.
  EXPECT_EQ(std::filesystem::path(auswahl->Pfad), ordner.Pfad() / "b.DXF");
  EXPECT_EQ(auswahl->Filtereintrag, 2);
}

TEST_F(Dateidialog_Test, Speichern_schlaegt_den_Namen_vor_und_Abbruch_gibt_nichts) {
  QString vorgeschlagen;
  waechter.Behandlungen.push_back([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    // The file name passed as default comes up as the dialog's first selected file.
    vorgeschlagen = d->selectedFiles().value(0);
    static_cast<QDialog*>(d)->accept();  // the file dialog's own check of the name runs too
  });
  // Index 1 picks the first entry, Auftrag. neu.ZMW does not exist yet, so the result is a new
  // name.
  const auto auswahl = ob.Datei_Speichern("Speichern", "Auftrag|*.ZMW|G-Code|*.ZMG", 1, pfad("neu.ZMW").toStdString());
  ASSERT_TRUE(auswahl.has_value());
  EXPECT_EQ(vorgeschlagen, pfad("neu.ZMW"));
  EXPECT_EQ(std::filesystem::path(auswahl->Pfad), ordner.Pfad() / "neu.ZMW");
  EXPECT_EQ(auswahl->Filtereintrag, 1);

  // No handler: the guard cancels the dialog.
  EXPECT_FALSE(ob.Datei_Oeffnen("Öffnen", "Auftrag|*.ZMW", 1, "").has_value());
}

// --- Pointer ---

TEST(Mauszeiger, Beschaeftigt_nur_einmal_und_Normal_nimmt_alle_zurueck) {
  Qt_Oberflaeche ob(nullptr);
  ob.Mauszeiger(Zeiger_Beschaeftigt);
  // A second busy request while busy must not push another override cursor; one restore below must
  // empty the stack.
  ob.Mauszeiger(Zeiger_Beschaeftigt);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "zweimal 11 darf nur einen Zeiger setzen";

  ob.Mauszeiger(Zeiger_Kreuz);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  // An override pushed outside the class must also go: Normal clears every override left on the
  // stack.
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  ob.Mauszeiger(Zeiger_Normal);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Mauszeiger, Ueber_einer_Meldung_normal_und_danach_wieder_wie_vorher) {
  Qt_Oberflaeche ob(nullptr);
  Modal_Waechter waechter;
  std::vector<const QCursor*> bei_meldung;
  std::vector<Qt::CursorShape> formen;
  // Records the override cursor that is active while the box is open, then closes the box with OK.
  const auto merken = [&](QWidget* w) {
    const QCursor* zeiger = QGuiApplication::overrideCursor();
    bei_meldung.push_back(zeiger);
    if (zeiger != nullptr) formen.push_back(zeiger->shape());
    Modal_Waechter::Knopf(QStringLiteral("OK"))(w);
  };

  // Busy: the box shows the normal pointer; the operation goes on busy after it.
  waechter.Behandlungen.push_back(merken);
  ob.Mauszeiger(Zeiger_Beschaeftigt);
  ob.Meldung("Maschinendaten fehlen", "Fehler", Symbol::Fehler, Knoepfe::OK);
  ASSERT_EQ(formen.size(), 1u);
  // While the box is open the busy pointer is replaced by an arrow.
  EXPECT_EQ(formen[0], Qt::ArrowCursor);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  // After the box returns, the busy pointer is back, so the running operation still looks busy.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ob.Mauszeiger(Zeiger_Normal);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Not busy: the box leaves the pointer alone.
  waechter.Behandlungen.push_back(merken);
  ob.Meldung("Hinweis", "NC ZAM", Symbol::Information, Knoepfe::OK);
  ASSERT_EQ(bei_meldung.size(), 2u);
  // With no override active, the box adds none.
  EXPECT_EQ(bei_meldung[1], nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// --- Commands, fields, elements ---

TEST(Befehle, Wirksam_frei_nur_wenn_angefordert_und_gebaut) {
  // The predicate tells which commands are built; here every command except M_Punkt_minus.
  Qt_Oberflaeche ob([](Befehl b) { return b != Befehl::M_Punkt_minus; });
  QAction menue_gebaut, knopf_gebaut, menue_offen, knopf_offen;
  Fensterteile t;
  t.Menueeintraege = {{Befehl::Konturanzeigen, &menue_gebaut}, {Befehl::M_Punkt_minus, &menue_offen}};
  t.Knoepfe = {{Befehl::Konturanzeigen, &knopf_gebaut}, {Befehl::M_Punkt_minus, &knopf_offen}};
  // Binding applies the current state at once, so actions of unbuilt commands start out disabled.
  ob.Anbinden(t);

  EXPECT_TRUE(menue_gebaut.isEnabled());
  EXPECT_FALSE(menue_offen.isEnabled()) << "nicht gebaut: von Anfang an gesperrt";
  EXPECT_FALSE(knopf_offen.isEnabled());

  // Enabling an unbuilt command is stored as a request, but its actions stay disabled.
  ob.Befehl_Freigeben(Befehl::M_Punkt_minus, true);
  EXPECT_EQ(ob.Freigabe_Angefordert(Befehl::M_Punkt_minus), true);
  EXPECT_FALSE(menue_offen.isEnabled());
  EXPECT_FALSE(knopf_offen.isEnabled());

  // For a built command the actions follow each request, both off and back on.
  ob.Befehl_Freigeben(Befehl::Konturanzeigen, false);
  EXPECT_EQ(ob.Freigabe_Angefordert(Befehl::Konturanzeigen), false);
  EXPECT_FALSE(menue_gebaut.isEnabled());
  EXPECT_FALSE(knopf_gebaut.isEnabled());
  ob.Befehl_Freigeben(Befehl::Konturanzeigen, true);
  EXPECT_TRUE(menue_gebaut.isEnabled());
  EXPECT_TRUE(knopf_gebaut.isEnabled());

  // Check mark on the menu entry, tooltip on the button.
  ob.Befehl_Haken(Befehl::Konturanzeigen, true);
  ob.Tooltip_Setzen(Befehl::Konturanzeigen, "zur Punkt bearbeitung");
  // The check mark goes only to the menu entry; the button action stays unchecked.
  EXPECT_TRUE(menue_gebaut.isChecked());
  EXPECT_FALSE(knopf_gebaut.isChecked());
  EXPECT_EQ(knopf_gebaut.toolTip(), QStringLiteral("zur Punkt bearbeitung"));
}

TEST(Felder, Text_in_jeder_Feldart_und_Overlay_verschwindet_bei_leerem_Text) {
  Qt_Shellanzeige ob;
  QWidget bereich;
  QLineEdit zeile;
  QPlainTextEdit kasten;
  QLabel schild;
  auto* overlay = new QLabel(&bereich);
  QAction knopf;
  Shellteile t;
  t.Felder = {{Feld::X_Pos, &zeile}, {Feld::Daten_Emfangen, &kasten}, {Feld::Pos_Maus, &schild}};
  // One label serves as both a field and an element, so its text and its visibility are each set
  // through a different map.
  t.Elemente = {{Element::Init_Knopf, &schild}, {Element::Knopf_Bild_aktualisieren, &knopf}};
  t.Overlay = overlay;
  ob.Anbinden(t);

  // The text is shown exactly as given, without any number parsing.
  ob.Feld_Setzen(Feld::X_Pos, "1.234,500");
  ob.Feld_Setzen(Feld::Daten_Emfangen, "ok");
  ob.Feld_Setzen(Feld::Pos_Maus, "X 1 Y 2");
  ob.Feld_Setzen(Feld::Anzahl, "7");  // not bound: nothing happens
  EXPECT_EQ(zeile.text(), QStringLiteral("1.234,500"));
  EXPECT_EQ(kasten.toPlainText(), QStringLiteral("ok"));
  EXPECT_EQ(schild.text(), QStringLiteral("X 1 Y 2"));

  ob.Element_Zeigen(Element::Init_Knopf, false);
  ob.Element_Zeigen(Element::Knopf_Bild_aktualisieren, false);
  // Hiding a widget element hides the widget; for an action element the action becomes invisible.
  EXPECT_TRUE(schild.isHidden());
  EXPECT_FALSE(knopf.isVisible());

  ob.Overlay_Text("Verbinde Segmente ...");
  // Non-empty text shows the overlay with that text; empty text hides it again.
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(overlay->text(), QStringLiteral("Verbinde Segmente ..."));
  ob.Overlay_Text("");
  EXPECT_TRUE(overlay->isHidden());
}

}  // namespace
}  // namespace nczam
