// The imports in the main window as a user meets them: a drawing read through the real file
// dialog, then a file that is no drawing, whose error leaves the drawing, the table and the
// caption as they were.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "Testumgebung.h"
#include "app/ui/Haubtprogramm.h"
#include "import/Import_DXF_Modul.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace nczam {
namespace {

using test::Modal_Waechter;

// Chooses the file in the program's file dialog.
Modal_Waechter::Behandlung datei_waehlen(const std::filesystem::path& datei) {
  return [datei](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(datei.string()));
    static_cast<QDialog*>(dialog)->accept();
  };
}

std::string tabelle(const Punkttabelle& t) {
  std::string text;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    for (int s = 0; s < Spaltenanzahl; ++s) (text += s ? "," : "") += t.Zelle(r, s);
    text += '\n';
  }
  return text;
}

TEST(Import_Fenster, Gescheiterter_Import_laesst_Zeichnung_und_Tabelle) {
  test::Temp_Ordner ordner;
  {
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
  }
  Modal_Waechter waechter;
  Fensterstart start;
  start.Orte = {ordner.Pfad(), ordner.Pfad()};
  auto fenster = std::make_unique<Haubtprogramm>(std::move(start));
  fenster->show();
  auto* import_dxf = fenster->findChild<QAction*>(QString::fromUtf8(Befehlsdaten(Befehl::Import_DXF).Name));
  ASSERT_NE(import_dxf, nullptr);

  const auto gut = ordner.Pfad() / "teil.dxf";
  test::Datei_Anlegen(gut, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n40\n 21\n0\n"
                           "  0\nCIRCLE\n 10\n20\n 20\n20\n 40\n10\n  0\nENDSEC\n  0\nEOF\n");
  waechter.Behandlungen.push_back(datei_waehlen(gut));
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("Nein")));  // "Linien verbinden"
  import_dxf->trigger();
  ASSERT_EQ(fenster->Prog().Tabelle.Objektanzahl, 2);
  const std::string gelesen = tabelle(fenster->Prog().Tabelle);
  const QString titel = fenster->windowTitle();
  EXPECT_TRUE(titel.contains(QStringLiteral("teil.dxf"))) << titel.toStdString();
  const std::size_t meldungen = waechter.Meldungen.size();

  // A PNG named .dxf: one error, naming the file; the drawing in memory and its caption stay.
  const auto bild = ordner.Pfad() / "bild.dxf";
  test::Datei_Anlegen(bild, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  waechter.Behandlungen.push_back(datei_waehlen(bild));
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("OK")));
  import_dxf->trigger();
  ASSERT_EQ(waechter.Meldungen.size(), meldungen + 1);
  EXPECT_TRUE(waechter.Meldungen.back().contains(QString::fromStdString("Datei " + bild.string() + ": ")))
      << waechter.Meldungen.back().toStdString();
  EXPECT_EQ(tabelle(fenster->Prog().Tabelle), gelesen);
  EXPECT_EQ(fenster->windowTitle(), titel);
  EXPECT_EQ(fenster->Prog().Einst.LetzteDatei, gut.string());

  // A reader that passed something over: a message box with it after the import.
  fenster->Prog().Import.DXF_Leser = [](Kern& k, long& farbe, Ausdehnungen& a, Importbericht& b) {
    b.Uebergehen("TEXT");
    return DXF_Datei_lesen(k, farbe, a);
  };
  waechter.Behandlungen.push_back(datei_waehlen(gut));
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("OK")));
  waechter.Behandlungen.push_back(Modal_Waechter::Knopf(QStringLiteral("Nein")));
  import_dxf->trigger();
  ASSERT_EQ(waechter.Meldungen.size(), meldungen + 3);
  EXPECT_EQ(waechter.Meldungen[meldungen + 1],
            QString::fromStdString("Datei " + gut.string() + "\n  übergangen:           TEXT (1)"));
  EXPECT_EQ(waechter.Meldungen[meldungen + 2], QStringLiteral("Linien verbinden"));
  EXPECT_EQ(tabelle(fenster->Prog().Tabelle), gelesen);
  fenster->Prog().Tabelle.Punkttabelle_Leeren();  // nothing to ask about when closing
  fenster.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace nczam
