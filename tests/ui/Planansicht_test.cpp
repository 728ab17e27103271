// The plan view's windows: NOT-XOR on the backing image, the view in the main window with a small job
// (zoom, scroll bars, the right mouse button of the view's buttons, dragging), the properties window.
#include <QAction>
#include <QApplication>
#include <QDialog>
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
  EXPECT_EQ(b.Bild().pixel(10, 10), qRgb(101, 101, 0));  // NOT(yellow XOR blue), yellow as drawn
  EXPECT_EQ(b.Bild().pixel(30, 30), qRgb(154, 154, 0));
}

TEST(Bildspeicher, Ansichtsfenster_wird_auf_das_ganze_Bild_gezogen) {
  Bildspeicher b(96);
  b.Bildgroesse_Setzen(3000, 1500);  // 200 × 100 pixels
  b.Fenster_Setzen({1000, 500, 750, 375});
  EXPECT_EQ(b.Pixel(1000, 500), QPointF(0, 0));
  EXPECT_EQ(b.Pixel(1750, 875), QPointF(200, 100));
  EXPECT_DOUBLE_EQ(b.Sicht_X(100), 1375);
}

// The plan view drawn on its backing image alone: a picture of 600 × 400 pixels at 96 dpi.
class Gerendert : public ::testing::Test {
 protected:
  class Flaeche : public Bildspeicher {
   public:
    explicit Flaeche(const Kern& k) : Bildspeicher(96), k_(k) {}
    Fenstermass Hauptfenster() const override { return Hauptfenster_fuer_Bildflaeche(k_, 600 * 15, 400 * 15); }

   private:
    const Kern& k_;
  };

  Gerendert() : k(ob), flaeche(k) {
    a.Flaeche = &flaeche;
    k.Einst.Arbeitsbereich = {300, 200, 100};
    k.Einst.Objektnummern_anzeigen = 1;
  }
  void zeile(const char* pen, double x, double y, long nr, int farbe = 1) {
    Punkttabelle& t = k.Tabelle;
    const long z = t.Zeile_Anhaengen();
    t.Zelle_Setzen(z, Pen, pen);
    t.Zelle_Setzen_Zahl(z, Farbe, farbe);
    t.Zelle_Setzen_Zahl(z, XPos, x);
    t.Zelle_Setzen_Zahl(z, YPos, y);
    t.Zelle_Setzen_Zahl(z, NR, static_cast<double>(nr));
  }
  void quadrat(long nr) {
    zeile("G00", 0, 0, nr);
    zeile("G01", 50000, 0, nr);
    zeile("G01", 50000, 50000, nr);
    zeile("G01", 0, 50000, nr);
    zeile("G01", 0, 0, nr);
  }
  const QImage& zeichnen() {
    Massstab_berechnen(k, a);
    Ansicht_zuruecksetzen(a);
    Ansicht_neu_zeichnen(k, a);
    return flaeche.Bild();
  }
  QPoint bei(double x_um, double y_um, double dx = 0, double dy = 0) {
    return flaeche.Pixel(Sicht_X(a, x_um) + dx, Sicht_Y(a, y_um) + dy).toPoint();
  }
  // The colour at p or at one of its eight neighbours (lines and outlines snap to whole pixels).
  static bool nahebei(const QImage& bild, QPoint p, QRgb farbe) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (bild.rect().contains(p + QPoint(dx, dy)) && bild.pixel(p + QPoint(dx, dy)) == farbe) return true;
    return false;
  }

  test::Test_Oberflaeche ob;
  Kern k;
  Ansichtszustand a;
  Flaeche flaeche;
};

TEST_F(Gerendert, Kopie_auf_dem_Original_und_Marken_am_Startpunkt_bleiben_sichtbar) {
  // A closed square with its copy on top, as a cancelled copy leaves it: the copy marked and current.
  Punkttabelle& t = k.Tabelle;
  t.Punkttabelle_Leeren();
  zeile("%100", 0, 0, 0);
  quadrat(1);
  quadrat(2);
  zeile("M30", 0, 0, 3);
  t.Objekte_Nummerieren();
  for (long z = 7; z <= 11; ++z) t.Markieren(z);
  t.AktuellesObjekt = 2;
  t.AktuelleZeile = 9;
  const QImage& bild = zeichnen();
  if (const char* ordner = std::getenv("NCZAM_BILDER")) bild.save(QString::fromUtf8(ordner) + "/kopie.png");
  // The edges in black, not cancelled out.
  EXPECT_TRUE(nahebei(bild, bei(25000, 50000), qRgb(0, 0, 0)));
  EXPECT_TRUE(nahebei(bild, bei(0, 25000), qRgb(0, 0, 0)));
  // The mark at the start point (first and last row of the closed object) is there, whole,
  // inside the picture, though the point lies at X = 0 and Y = 0.
  const double h = Markergroesse(a, Markerart::Markiert);
  // (Its right part lies under the object number: not looked at.)
  for (const QPoint p : {bei(0, 0, -h, 0), bei(0, 0, 0, h), bei(0, 0, -h, -h), bei(0, 0, -h, h)}) {
    ASSERT_TRUE(bild.rect().contains(p)) << p.x() << " " << p.y();
    EXPECT_TRUE(nahebei(bild, p, qRgb(255, 0, 255))) << p.x() << " " << p.y() << " " << std::hex << bild.pixel(p);
  }
  // The object numbers below the rapid-move square at Y = 0: inside the picture and drawn.
  const double e = Markergroesse(a, Markerart::Eilgang);
  const QPoint text = bei(0, 0, e, e);
  const QRect feld(text, QSize(12, 14));
  ASSERT_TRUE(bild.rect().contains(feld));
  int dunkel = 0;
  for (int y = feld.top(); y <= feld.bottom(); ++y)
    for (int x = feld.left(); x <= feld.right(); ++x) dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dunkel, 5);
}

TEST_F(Gerendert, Helle_Farben_werden_dunkel_genug_gezeichnet) {
  Punkttabelle& t = k.Tabelle;
  t.Punkttabelle_Leeren();
  zeile("%100", 0, 0, 0);
  struct Fall {
    int farbe;
    QRgb gezeichnet;
  };
  const Fall faelle[] = {{16, qRgb(0, 0, 0)},       {15, qRgb(154, 154, 0)}, {12, qRgb(0, 165, 165)},
                         {11, qRgb(0, 173, 0)},     {8, qRgb(148, 148, 148)}, {300, qRgb(0, 0, 0)},
                         {2, qRgb(0, 0, 128)}};
  long nr = 0;
  for (const Fall& f : faelle) {
    ++nr;
    zeile("G00", 100000, 20000.0 * static_cast<double>(nr), nr, f.farbe);
    zeile("G01", 250000, 20000.0 * static_cast<double>(nr), nr, f.farbe);
  }
  zeile("M30", 0, 0, nr + 1);
  t.Objekte_Nummerieren();
  t.AktuellesObjekt = 0;
  t.AktuelleZeile = 0;
  const QImage& bild = zeichnen();
  nr = 0;
  for (const Fall& f : faelle) {
    ++nr;
    EXPECT_TRUE(nahebei(bild, bei(200000, 20000.0 * static_cast<double>(nr)), f.gezeichnet)) << f.farbe;
  }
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
  // Beside the square's corner lines: light cyan as drawn.
  EXPECT_EQ(bild.pixel(pixel(60000, 10000) + QPoint(2, 2)), qRgb(0, 165, 165));
  EXPECT_EQ(fenster->findChild<QLineEdit*>(QStringLiteral("Anzahl"))->text(), QStringLiteral("3"));
  EXPECT_EQ(fenster->findChild<QLineEdit*>(QStringLiteral("PunktNr"))->text(), QStringLiteral("3"));
}

TEST_F(Planansicht_Test, Zoom_Rollbalken_und_rechte_Maustaste_der_Knoepfe) {
  Programm& prog = p();
  prog.Befehle.Ausfuehren(Befehl::Zoom_Plus);
  EXPECT_TRUE(prog.Ansicht.Gezoomt);
  QScrollBar* waagrecht = ansicht().Waagrecht();
  EXPECT_TRUE(waagrecht->isVisible());
  // The bar counts from the picture's left edge, the margin left of the work area.
  EXPECT_EQ(waagrecht->value(), static_cast<int>(prog.Ansicht.Fenster.Links - prog.Ansicht.Bild_Links));
  // A scroll step moves the view.
  waagrecht->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_NEAR(prog.Ansicht.Fenster.Links, waagrecht->value() + prog.Ansicht.Bild_Links, 1e-3);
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
  EXPECT_NEAR(prog.Ansicht.Fenster.Breite, prog.Ansicht.Bild_Breite / 2, 1e-2);
  QTest::mouseClick(zoom, Qt::LeftButton);
  EXPECT_EQ(prog.Ansicht.Zeigermodus, Zeiger_Zoomrechteck);
  EXPECT_NE(flaeche()->cursor().shape(), Qt::CrossCursor);
  QTest::mouseClick(flaeche(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_NEAR(prog.Ansicht.Fenster.Breite, prog.Ansicht.Bild_Breite / 4, 1e-2);
  EXPECT_EQ(prog.Ansicht.Zeigermodus, Zeiger_Waehlen);
  EXPECT_EQ(flaeche()->cursor().shape(), Qt::CrossCursor);
  // The wheel zooms out about the pointer.
  QWheelEvent rad(QPointF(100, 100), flaeche()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(flaeche(), &rad);
  EXPECT_NEAR(prog.Ansicht.Fenster.Breite, prog.Ansicht.Bild_Breite * 3 / 8, 1e-2);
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

TEST_F(Planansicht_Test, Eigenschaften_oeffnen_Werkzeuge_und_Hoehen) {
  p().Befehle.Ausfuehren(Befehl::Konturanzeigen);
  struct Fall {
    const char* eintrag;
    const char* dialog;
  };
  for (const Fall& f : {Fall{"Werkzeuge", "WerkZeugeForm"}, Fall{"Höhen", "HoehenForm"}}) {
    SCOPED_TRACE(f.eintrag);
    QTest::mouseClick(flaeche(), Qt::RightButton, {}, pixel(150000, 150000));
    Eigenschaften_Fenster* eigenschaften = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<Eigenschaften_Fenster*>(w); e != nullptr && e->isVisible()) eigenschaften = e;
    ASSERT_NE(eigenschaften, nullptr);
    auto* eintrag = eigenschaften->findChild<QAction*>(QString::fromUtf8(f.eintrag));
    ASSERT_NE(eintrag, nullptr);
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The properties window has gone; the dialog is open over the disabled main window.
    QDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      EXPECT_EQ(qobject_cast<Eigenschaften_Fenster*>(w), nullptr);
      if (w->objectName() == QString::fromUtf8(f.dialog) && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(fenster->isEnabled());
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster->isEnabled());
  }
}

TEST_F(Planansicht_Test, Escape_beendet_das_Verbinden_und_die_Statuszeile_zeigt_den_Modus) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
  auto* modus = fenster->findChild<QLabel*>(QStringLiteral("Modusanzeige"));
  p().Tabelle.AktuelleZeile = 2;
  p().Befehle.Ausfuehren(Befehl::M_Punkt_verbinden);
  ASSERT_TRUE(p().Ansicht.Verbinden_Modus);
  modus = fenster->findChild<QLabel*>(QStringLiteral("Modusanzeige"));
  ASSERT_NE(modus, nullptr);
  EXPECT_TRUE(modus->text().startsWith(QStringLiteral("Punkte verbinden")));
  QTest::keyClick(fenster.get(), Qt::Key_Escape);
  EXPECT_FALSE(p().Ansicht.Verbinden_Modus);
  EXPECT_TRUE(modus->text().isEmpty());
  EXPECT_EQ(flaeche()->cursor().shape(), Qt::CrossCursor);
  // The zoom box the same way; the picture stays as it was.
  auto* zoom = fenster->findChild<QToolButton*>(QStringLiteral("ZoomBTN"));
  QTest::mouseClick(zoom, Qt::LeftButton);
  EXPECT_EQ(p().Ansicht.Zeigermodus, Zeiger_Zoomrechteck);
  EXPECT_EQ(modus->text(), QStringLiteral("Zoom: Bereich aufziehen (Esc bricht ab)"));
  QTest::keyClick(flaeche(), Qt::Key_Escape);
  EXPECT_EQ(p().Ansicht.Zeigermodus, Zeiger_Waehlen);
  EXPECT_FALSE(p().Ansicht.Gezoomt);
  EXPECT_TRUE(modus->text().isEmpty());
}

TEST_F(Planansicht_Test, Ziehen_im_Konturmodus_zeichnet_keinen_verschobenen_Punkt) {
  p().Befehle.Ausfuehren(Befehl::Konturanzeigen);
  QCoreApplication::processEvents();
  const QImage vorher = flaeche()->grab().toImage();
  const QPoint von = pixel(60000, 10000);
  QTest::mousePress(flaeche(), Qt::LeftButton, {}, von);
  QMouseEvent bewegung(QEvent::MouseMove, QPointF(von + QPoint(40, -30)), flaeche()->mapToGlobal(QPointF(von + QPoint(40, -30))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(flaeche(), &bewegung);
  QTest::mouseRelease(flaeche(), Qt::LeftButton, {}, von + QPoint(40, -30));
  EXPECT_EQ(p().Tabelle.Zahlwert(3, XPos), 60000);
  // The selection rectangle is gone again; no rubber line stays to a point that is not in the table.
  QCoreApplication::processEvents();
  const QImage nachher = flaeche()->grab().toImage();
  int rot = 0;
  for (int y = 0; y < nachher.height(); ++y)
    for (int x = 0; x < nachher.width(); ++x)
      if (nachher.pixel(x, y) != vorher.pixel(x, y) && nachher.pixel(x, y) == qRgb(255, 0, 0)) ++rot;
  EXPECT_EQ(rot, 0);
}

}  // namespace
}  // namespace nczam
