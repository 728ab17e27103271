// The stop paths of the windows that move: key "s" and "Stopp" during a jog in the manual window, STOP and "Fortsetzen" in the milling window.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "milling/Fraesumgebung.h"
#include "Temp_Ordner.h"
#include "gcode/GCode_Zustand.h"
#include "milling/ui/Fraesen_Fenster.h"
#include "milling/ui/Manuell_Fenster.h"
#include "ncpilot/NCP_Verbindung.h"

namespace nczam {
namespace {

// The manual and milling windows over the simulated machine and clock; window events during a
// move run the test's hook.
struct Fensterumgebung : test::Fraesumgebung {
  Fensterumgebung() {
    // Closing the windows writes the settings and position files.
    k().Orte = {ordner.Pfad(), ordner.Pfad()};
    k().Einst.Manuell_XY = 600;
    k().Einst.Manuell_Z = 300;
  }
  template <class T>
  T* teil(QWidget* fenster, const char* name) {
    T* t = fenster->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  test::Temp_Ordner ordner;
  GCode_Zustand g;
  NCP_Zustand n;
};

TEST(Manuelles_Fenster, Taste_s_und_Stopp_halten_einen_laufenden_Jog_an_und_die_Spindel_zeigt_aus) {
  for (const bool knopf : {false, true}) {
    Fensterumgebung u;
    auto* fenster = new Manuell_Fenster(u.k(), u.b(), u.f, u.g, u.n, false);
    fenster->show();
    auto* spindel = u.teil<QCheckBox>(fenster, "Spindel");
    spindel->setChecked(true);
    ASSERT_TRUE(u.b().Spindel_Ein);
    ASSERT_TRUE(u.Maschine().Spindel_An());
    auto* jog = u.teil<QPushButton>(fenster, "Jog6");
    auto* stopp = u.teil<QPushButton>(fenster, "Stopp");
    // "s" typed (or "Stopp" pressed) in the third round of window events of a 100 mm jog.
    int runden = 0;
    u.ob().Bei_Ereignissen = [&] {
      if (++runden != 3) return;
      if (knopf) {
        QTest::mousePress(stopp, Qt::LeftButton);
        QTest::mouseRelease(stopp, Qt::LeftButton);
      } else {
        QTest::keyClick(jog, Qt::Key_S, Qt::NoModifier);
      }
    };
    jog->setFocus();
    fenster->Taste('6');
    EXPECT_GE(runden, 3);
    EXPECT_GT(u.Maschine().Position[X], 0);
    EXPECT_LT(u.Maschine().Position[X], 1000) << "nicht angehalten";
    EXPECT_TRUE(u.k().Stopp.Abbruch);
    EXPECT_EQ(u.k().Stopp.Grund, Stoppgrund::Stopp);
    EXPECT_FALSE(u.Maschine().Spindel_An());
    EXPECT_FALSE(spindel->isChecked());
    EXPECT_EQ(static_cast<long>(u.k().Pos.IstPosition[X]), u.Maschine().Position[X]);
    ASSERT_FALSE(u.ob().Meldungen.empty());
    EXPECT_EQ(u.ob().Meldungen.back().Text.rfind("Gestoppt: STOP\r", 0), 0u);
    // Until "Zurücksetzen NOT-AUS" nothing moves.
    u.ob().Bei_Ereignissen = nullptr;
    const long x = u.Maschine().Position[X];
    fenster->Taste('6');
    EXPECT_EQ(u.Maschine().Position[X], x);
    u.teil<QPushButton>(fenster, "NotAus")->click();
    EXPECT_FALSE(u.k().Stopp.Abbruch);
    EXPECT_EQ(u.k().Stopp.Grund, Stoppgrund::Keiner);
    u.teil<QLineEdit>(fenster, "Schrittweite")->setText(QStringLiteral("1"));
    fenster->Taste('6');
    EXPECT_EQ(u.Maschine().Position[X], x + 100);
    fenster->close();
    delete fenster;
  }
}

TEST(Fraesfenster, STOP_dann_Fortsetzen_fraest_zu_Ende) {
  Fensterumgebung u;
  test::Auftrag_Fuellen(u.k().Tabelle, {test::Fraesobjekt{{{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}}}});
  Fraesdaten_Vorbereiten(u.k(), u.b());
  Spurziel spur;
  auto* fenster = new Fraesen_Fenster(u.k(), u.b(), u.f, u.g, u.n, spur);
  fenster->show();
  auto* fortsetzen = u.teil<QPushButton>(fenster, "Fortsetzen");
  EXPECT_FALSE(fortsetzen->isEnabled());
  int runden = 0;
  u.ob().Bei_Ereignissen = [&] {
    if (++runden == 500) QTest::keyClick(fenster, Qt::Key_S, Qt::NoModifier);
  };
  u.teil<QPushButton>(fenster, "Starten")->click();
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  EXPECT_TRUE(u.k().Pos.Stopp.Gueltig);
  EXPECT_TRUE(fortsetzen->isEnabled());
  EXPECT_FALSE(u.Maschine().Spindel_An());
  u.ob().Bei_Ereignissen = nullptr;
  fortsetzen->click();
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_FALSE(u.k().Pos.Stopp.Gueltig);
  EXPECT_FALSE(fortsetzen->isEnabled());
  EXPECT_EQ((std::array<long, 3>{u.Maschine().Position[X], u.Maschine().Position[Y], u.Maschine().Position[Z]}),
            (std::array<long, 3>{0, 0, 0}));
  fenster->close();
  delete fenster;
}

}  // namespace
}  // namespace nczam
