// The plan view's windows: NOT-XOR on the backing image, the view in the main window with a small job
// (zoom, scroll bars, the right mouse button of the view's buttons, dragging), the properties window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Modal_Waechter.h"
#include "Temp_Ordner.h"
#include "Test_Oberflaeche.h"
#include "app/ui/Haubtprogramm.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"
#include "view/Bild_Verwaltung.h"
#include "view/Zoom.h"
#include "view/ui/Bildspeicher.h"
#include "view/ui/Eigenschaften_Fenster.h"
#include "view/ui/Planansicht.h"

namespace nczam {
namespace {

TEST(Bildspeicher, Nicht_Xor_zweimal_gezeichnet_laesst_den_Hintergrund) {
  Bildspeicher b(96);
  b.Bildgroesse_Setzen(1500, 1500);  // 100 × 100 pixels
  b.Fenster_Setzen({0, 0, 1500, 1500});
  b.Loeschen();
  const QImage leer = b.Bild().copy();
  auto alles = [&b] {
    b.Linie(150, 150, 1350, 900, 4, Linienart::Durchgehend, Rastermodus::Nicht_Xor);
    b.Linie(150, 1200, 1350, 1200, 9, Linienart::Punkt, Rastermodus::Nicht_Xor);
    b.Rechteck(300, 300, 900, 750, 13, Linienart::Durchgehend, Rastermodus::Nicht_Xor);
    b.Rechteck_Gefuellt(600, 600, 690, 690, 12, Rastermodus::Nicht_Xor);
    b.Bogen(750, 750, 450, 0.5, 2.5, 2, Rastermodus::Nicht_Xor);
    b.Kreis(750, 750, 300, 1, Rastermodus::Nicht_Xor);
  };
  alles();
  const QImage einmal = b.Bild().copy();
  EXPECT_NE(einmal, leer);
  // On white the pen colour shows as itself: the filled square in light red.
  EXPECT_EQ(einmal.pixel(43, 43), qRgb(255, 0, 0));
  alles();
  EXPECT_EQ(b.Bild(), leer);

  // Copy mode paints over; NOT-XOR over a colour gives NOT(colour XOR pen).
  b.Rechteck_Gefuellt(0, 0, 750, 750, 14, Rastermodus::Kopieren);
  b.Rechteck_Gefuellt(0, 0, 300, 300, 9, Rastermodus::Nicht_Xor);
  EXPECT_EQ(b.Bild().pixel(10, 10), qRgb(0, 0, 0));  // NOT(yellow XOR blue) = black
  EXPECT_EQ(b.Bild().pixel(30, 30), qRgb(255, 255, 0));
}

TEST(Bildspeicher, Ansichtsfenster_wird_auf_das_ganze_Bild_gezogen) {
  Bildspeicher b(96);
  b.Bildgroesse_Setzen(3000, 1500);  // 200 × 100 pixels
  b.Fenster_Setzen({1000, 500, 750, 375});
  EXPECT_EQ(b.Pixel(1000, 500), QPointF(0, 0));
  EXPECT_EQ(b.Pixel(1750, 875), QPointF(200, 100));
  EXPECT_DOUBLE_EQ(b.Sicht_X(100), 1375);
}

class Planansicht_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Test_Oberflaeche ob;
    Kern vorher(ob);
    vorher.Orte = {ordner.Pfad(), ordner.Pfad()};
    Einstellungen_Vorgaben(vorher.Einst, ordner.Pfad().string());
    ASSERT_TRUE(Einstellungen_Schreiben(vorher));
    ASSERT_TRUE(Positionen_Schreiben(vorher));
    Fensterstart start;
    start.Orte = {ordner.Pfad(), ordner.Pfad()};
    fenster = std::make_unique<Haubtprogramm>(std::move(start));
    fenster->resize(1200, 800);
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    auftrag();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<Eigenschaften_Fenster*>(w) != nullptr) delete w;
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  long zeile(const char* pen, double x, double y, long nr, double i = 0, double j = 0, double r = 0) {
    Punkttabelle& t = p().Tabelle;
    const long z = t.Zeile_Anhaengen();
    t.Zelle_Setzen(z, Pen, pen);
    t.Zelle_Setzen_Zahl(z, Farbe, 1);
    t.Zelle_Setzen_Zahl(z, XPos, x);
    t.Zelle_Setzen_Zahl(z, YPos, y);
    t.Zelle_Setzen_Zahl(z, NR, static_cast<double>(nr));
    t.Zelle_Setzen_Zahl(z, I, i);
    t.Zelle_Setzen_Zahl(z, J, j);
    t.Zelle_Setzen_Zahl(z, R, r);
    t.Zelle_Setzen_Zahl(z, Korektur, 2);
    return z;
  }
  // A square, a line with two arcs, and a circle; material 200 × 150 mm, zero point (20, 20) mm.
  void auftrag() {
    Punkttabelle& t = p().Tabelle;
    t.Punkttabelle_Leeren();
    zeile("%100", 20000, 20000, 0);
    t.Zelle_Setzen_Zahl(1, Z_Max_Zu, 200000);
    t.Zelle_Setzen_Zahl(1, Zmin, 150000);
    zeile("G00", 10000, 10000, 1);
    zeile("G01", 60000, 10000, 1);
    zeile("G01", 60000, 60000, 1);
    zeile("G01", 10000, 60000, 1);
    zeile("G01", 10000, 10000, 1);
    zeile("G00", 100000, 20000, 2);
    zeile("G01", 130000, 20000, 2);
    zeile("G03", 150000, 40000, 2, 130000, 40000, 20000);
    zeile("G02", 170000, 60000, 2, 170000, 40000, 20000);
    zeile("G00", 200000, 100000, 3);
    zeile("G02", 200000, 100000, 3, 220000, 100000, 20000);
    zeile("M30", 0, 0, 4);
    t.Objekte_Nummerieren();
    t.AktuellesObjekt = 1;
    t.AktuelleZeile = 3;
    Ansicht_zuruecksetzen(p().Ansicht);
    Ansicht_neu_zeichnen(p(), p().Ansicht);
  }
  Programm& p() { return fenster->Prog(); }
  Planansicht& ansicht() { return *fenster->findChild<Planansicht*>(QStringLiteral("Bild")); }
  QWidget* flaeche() { return ansicht().Flaeche_Widget(); }
  QPoint pixel(double x_um, double y_um) {
    const QPointF q = ansicht().Pixel(Sicht_X(p().Ansicht, x_um), Sicht_Y(p().Ansicht, y_um));
    return q.toPoint();
  }
  // Saves a picture of the main window when NCZAM_BILDER names a folder.
  void bild_speichern(const char* name) {
    if (const char* ordner_name = std::getenv("NCZAM_BILDER"))
      fenster->grab().save(QString::fromUtf8(ordner_name) + "/" + name + ".png");
  }

  test::Temp_Ordner ordner;
  test::Modal_Waechter waechter;
  std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(Planansicht_Test, Zeichnung_erscheint_im_Hauptfenster) {
  bild_speichern("planansicht");
  const QImage bild = flaeche()->grab().toImage();
  ASSERT_GT(bild.width(), 300);
  // The rapid-move square of object 2 in light red; the current point (row 3) in light cyan.
  EXPECT_EQ(bild.pixel(pixel(100000, 20000)), qRgb(255, 0, 0));
  EXPECT_EQ(bild.pixel(pixel(60000, 10000)), qRgb(0, 255, 255));
  EXPECT_EQ(fenster->findChild<QLineEdit*>(QStringLiteral("Anzahl"))->text(), QStringLiteral("3"));
  EXPECT_EQ(fenster->findChild<QLineEdit*>(QStringLiteral("PunktNr"))->text(), QStringLiteral("3"));
}

TEST_F(Planansicht_Test, Zoom_Rollbalken_und_rechte_Maustaste_der_Knoepfe) {
  Programm& prog = p();
  prog.Befehle.Ausfuehren(Befehl::Zoom_Plus);
  EXPECT_TRUE(prog.Ansicht.Gezoomt);
  QScrollBar* waagrecht = ansicht().Waagrecht();
  EXPECT_TRUE(waagrecht->isVisible());
  EXPECT_EQ(waagrecht->value(), static_cast<int>(prog.Ansicht.Fenster.Links));
  // A scroll step moves the view.
  waagrecht->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(static_cast<int>(prog.Ansicht.Fenster.Links), waagrecht->value());
  bild_speichern("gezoomt");
  // The page button's right mouse button shows the whole picture.
  auto* seite = fenster->findChild<QToolButton*>(QStringLiteral("SeiteBTN"));
  ASSERT_NE(seite, nullptr);
  QTest::mouseClick(seite, Qt::RightButton);
  EXPECT_FALSE(prog.Ansicht.Gezoomt);
  EXPECT_FALSE(waagrecht->isVisible());
  // The zoom button: right zooms in, left starts a zoom box that the next drag ends.
  auto* zoom = fenster->findChild<QToolButton*>(QStringLiteral("ZoomBTN"));
  QTest::mouseClick(zoom, Qt::RightButton);
  EXPECT_DOUBLE_EQ(prog.Ansicht.Fenster.Breite, prog.Ansicht.Bild_Breite / 2);
  QTest::mouseClick(zoom, Qt::LeftButton);
  EXPECT_EQ(prog.Ansicht.Zeigermodus, Zeiger_Zoomrechteck);
  EXPECT_NE(flaeche()->cursor().shape(), Qt::CrossCursor);
  QTest::mouseClick(flaeche(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_DOUBLE_EQ(prog.Ansicht.Fenster.Breite, prog.Ansicht.Bild_Breite / 4);
  EXPECT_EQ(prog.Ansicht.Zeigermodus, Zeiger_Waehlen);
  EXPECT_EQ(flaeche()->cursor().shape(), Qt::CrossCursor);
  // The wheel zooms out about the pointer.
  QWheelEvent rad(QPointF(100, 100), flaeche()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(flaeche(), &rad);
  EXPECT_DOUBLE_EQ(prog.Ansicht.Fenster.Breite, prog.Ansicht.Bild_Breite * 3 / 8);
  QTest::mouseClick(seite, Qt::RightButton);
  // The mark button's right mouse button marks every object.
  QTest::mouseClick(fenster->findChild<QToolButton*>(QStringLiteral("Markieren1BTN")), Qt::RightButton);
  EXPECT_TRUE(prog.Tabelle.Markiert(2));
  EXPECT_TRUE(prog.Tabelle.Markiert(12));
}

TEST_F(Planansicht_Test, Punkt_ziehen_mit_der_Maus) {
  const QPoint von = pixel(60000, 10000);
  const QPoint bis = von + QPoint(40, -30);
  QTest::mousePress(flaeche(), Qt::LeftButton, {}, von);
  EXPECT_EQ(p().Ansicht.Zeigermodus, Zeiger_Ziehen_Innen);
  QTest::mouseMove(flaeche(), bis);
  QMouseEvent bewegung(QEvent::MouseMove, QPointF(bis), flaeche()->mapToGlobal(QPointF(bis)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(flaeche(), &bewegung);
  bild_speichern("ziehen");
  QTest::mouseRelease(flaeche(), Qt::LeftButton, {}, bis);
  EXPECT_GT(p().Tabelle.Zahlwert(3, XPos), 60000);
  EXPECT_GT(p().Tabelle.Zahlwert(3, YPos), 10000);
}

TEST_F(Planansicht_Test, Eigenschaften_oeffnen_mit_rechter_Taste_und_schliessen_mit_Klick) {
  p().Befehle.Ausfuehren(Befehl::Konturanzeigen);
  ASSERT_TRUE(p().Shell.Konturmodus);
  QTest::mouseClick(flaeche(), Qt::RightButton, {}, pixel(150000, 150000));
  Eigenschaften_Fenster* eigenschaften = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<Eigenschaften_Fenster*>(w); e != nullptr && e->isVisible()) eigenschaften = e;
  ASSERT_NE(eigenschaften, nullptr);
  EXPECT_EQ(eigenschaften->windowTitle(), QStringLiteral("Eigenschaften"));
  EXPECT_EQ(eigenschaften->Wert(0), QStringLiteral("1"));
  EXPECT_EQ(eigenschaften->Wert(7), QStringLiteral("links"));
  EXPECT_EQ(eigenschaften->Wert(8), QStringLiteral("60"));
  EXPECT_FALSE(fenster->isEnabled());
  QTest::mouseClick(eigenschaften->findChild<QLabel*>(QStringLiteral("Wert3")), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fenster->isEnabled());
}

}  // namespace
}  // namespace nczam
