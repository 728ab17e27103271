// The window "Einstellungen" against the simulated controller on a pseudo-terminal: opened over its owner it reads every field, writes them back, and switches the controller back when it closes.
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "Test_Oberflaeche.h"
#include "core/Zahlentext.h"
#include "ncpilot/NCP_Parameter.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/ui/Parameter_Fenster.h"
#include "ncpilot/ui/Qt_Serielle_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;

// Messages are recorded; letting events run runs the Qt event loop, as on the desktop.
struct Qt_Ereignis_Oberflaeche : test::Test_Oberflaeche {
  // Runs the recorded surface's own step first and then the Qt queue, so that code waiting on
  // events also gets its serial reads and timers delivered.
  void Ereignisse_Abarbeiten() override {
    Test_Oberflaeche::Ereignisse_Abarbeiten();
    QCoreApplication::processEvents();
  }
};

// Polls the condition and runs events for up to 5 ms on each pass; it returns true as soon as the
// condition holds and false once the deadline has passed, 15 s unless given.
bool warten_bis(const std::function<bool()>& bedingung, std::chrono::milliseconds hoechstens = 15s) {
  const auto ende = std::chrono::steady_clock::now() + hoechstens;
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A closed window is deleted later; a loop of processEvents alone never gets there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

template <class T>
T* finden(QWidget* w, const char* name) {
  // findChild searches the whole tree by object name. EXPECT rather than ASSERT, because a
  // function returning a value cannot use ASSERT; a missing child is reported with its name and
  // null is returned.
  T* kind = w->findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(kind, nullptr) << name;
  return kind;
}

// Places the stored value from byte 4 onward of a zeroed NCP_Antwort, where getlong, getfloat and
// getlong4 read it in the checks below.
NCP_Antwort wert_als_antwort(const NCP_Parameterwert& w) {
  NCP_Antwort a{};
  std::copy(w.begin(), w.end(), a.begin() + 4);
  return a;
}

// Members are built in declaration order, so ob exists before k is bound to it; port is created
// only in SetUp, once the simulated device is known.
struct Parameterfenster : ::testing::Test {
  NCP_Simulierte_Steuerung sim;
  Qt_Ereignis_Oberflaeche ob;
  Kern k{ob};
  Bewegung b;
  NCP_Zustand n;
  std::unique_ptr<Qt_Serielle_Schnittstelle> port;

  void SetUp() override {
    // An empty device name means the pseudo-terminal could not be set up; Fehler carries the
    // reason into the failure text.
    ASSERT_FALSE(sim.Geraet().empty()) << sim.Fehler();
    sim.Starten();
    port = std::make_unique<Qt_Serielle_Schnittstelle>(sim.Geraet());
    k.Einst.Ausgabeform = 4;
    n.Port = port.get();
    n.Zeiten = {10ms, 20ms, 50ms, 100ms, 3s};
    ASSERT_TRUE(NCP_Port_Oeffnen(k, n));
    // The main window's receive event for this output type.
    port->Bei_Empfang = [this] { NCP_Empfangen(k, b, n); };
  }
  void TearDown() override {
    // Detaches the receive callback before the simulated controller stops, so bytes arriving
    // during shutdown no longer reach NCP_Empfangen.
    if (port) port->Bei_Empfang = nullptr;
    sim.Anhalten();
  }
  // Reads the value the simulated model holds for group g and index i inside its Modell callback
  // and copies it out.
  NCP_Parameterwert gespeichert(int g, int i) {
    NCP_Parameterwert w{};
    sim.Modell([&](NCP_Steuerungsmodell& m) { w = m.Parameter(g, i); });
    return w;
  }
};

// Opening the window disables its owner at once and starts reading from the controller; reading is
// over when the last text field has been filled and the fetch button is enabled again.
TEST_F(Parameterfenster, Liest_beim_Oeffnen_schreibt_auf_Knopfdruck_und_schaltet_beim_Schliessen_zurueck) {
  QWidget eltern;
  eltern.show();
  bool beendet = false;
  // The QPointer turns null once the window has been deleted, which is how its deferred deletion
  // after close is detected further down.
  QPointer<Parameter_Fenster> f = Parameterfenster_Zeigen(k, b, n, &eltern, [&] { beendet = true; });
  EXPECT_FALSE(eltern.isEnabled());
  auto* holen = finden<QPushButton>(f, "Emfangen");
  auto* senden = finden<QPushButton>(f, "Senden");
  auto* abbrechen = finden<QPushButton>(f, "Abbrechen");
  ASSERT_TRUE(warten_bis([&] { return !f->Zustand().Felder.Text.back().empty() && holen->isEnabled(); }));
  // Abbrechen is enabled only while an exchange runs; the send check below sees it enabled in the
  // middle of one.
  EXPECT_FALSE(abbrechen->isEnabled());
  // Exactly one message, the reminder shown on opening: the read raised no error.
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(ob.Meldungen[0].Text, " Achtung NC-Pilot auf Einstellung PC Übertragung einstellen");
  EXPECT_EQ(finden<QTabWidget>(f, "Seiten")->currentIndex(), 0);
  sim.Modell([](NCP_Steuerungsmodell& m) { EXPECT_EQ(m.Modus(), 1); });

  // Every field shows what the controller holds.
  for (const Parameterdef& d : Parametertabelle) {
    // Integer fields show Zahl_als_Text of the long, real fields Real_als_Text of the float; a
    // field with options also has a radio button whose name ends in the stored number, so a stored
    // 3 checks Parameter_G_I_3.
    const NCP_Antwort a = wert_als_antwort(gespeichert(d.Gruppe, d.Index));
    const QString name = QStringLiteral("Parameter_%1_%2").arg(d.Gruppe).arg(d.Index);
    if (d.Art == Parameterart::Ganzzahl || d.Art == Parameterart::Real) {
      const std::string erwartet =
          d.Art == Parameterart::Real ? Real_als_Text(getfloat(a)) : Zahl_als_Text(static_cast<double>(getlong(a)));
      auto* feld = f->findChild<QLineEdit*>(name);
      ASSERT_NE(feld, nullptr) << d.Name;
      EXPECT_EQ(feld->text().toStdString(), erwartet) << d.Name;
      if (d.Optionenzahl() > 0) {
        auto* option = f->findChild<QRadioButton*>(name + QStringLiteral("_%1").arg(getlong(a)));
        ASSERT_NE(option, nullptr) << d.Name;
        EXPECT_TRUE(option->isChecked()) << d.Name;
      }
    }
  }
  // Parameter 4/9 holds four longs; its Y sub-field shows the second of them.
  const auto von = getlong4(wert_als_antwort(gespeichert(4, 9)));
  EXPECT_EQ(finden<QLineEdit>(f, "Parameter_4_9_Y")->text().toLong(), von[1]);
  EXPECT_EQ(finden<QLineEdit>(f, "Reihenfolge_Text")->text().toStdString(), f->Zustand().Felder.Reihenfolge_Text);
  EXPECT_EQ(k.Einst.Spindelsteigung[X], 1);
  for (const char* name : {"Bremswinkel", "Umschaltzeit", "Weitere", "Referenz_x", "Referenz_c"})
    EXPECT_FALSE(finden<QLineEdit>(f, name)->isEnabled()) << name;

  // Edits: a four-value field takes "," as a backspace; an option; the order block.
  auto* null_x = finden<QLineEdit>(f, "Parameter_4_12_X");
  null_x->clear();
  // In a four-value field "," deletes the character before it: "1", "12", then "," gives "1", then
  // "3" gives "13".
  QTest::keyClicks(null_x, "12,3");
  EXPECT_EQ(null_x->text(), QStringLiteral("13"));
  // The combined field follows its sub-fields at once, with the X value first and a comma after
  // it.
  EXPECT_EQ(finden<QLineEdit>(f, "Parameter_4_12")->text().left(3), QStringLiteral("13,"));
  finden<QRadioButton>(f, "Parameter_5_4_3")->click();
  EXPECT_EQ(finden<QLineEdit>(f, "Parameter_5_4")->text(), QStringLiteral("3"));
  finden<QLineEdit>(f, "Parameter_4_5")->setText(QStringLiteral("12"));
  // The order text lists the axes by their order numbers (Y=1, X=2, Z=3, C=4) and takes each sign
  // from its Negativ box, giving "+y,+x,-z,+c".
  finden<QLineEdit>(f, "Reihenfolge_X")->setText(QStringLiteral("2"));
  finden<QLineEdit>(f, "Reihenfolge_Y")->setText(QStringLiteral("1"));
  finden<QLineEdit>(f, "Reihenfolge_Z")->setText(QStringLiteral("3"));
  finden<QLineEdit>(f, "Reihenfolge_C")->setText(QStringLiteral("4"));
  for (const char* name : {"Negativ_X", "Negativ_Y", "Negativ_C"}) finden<QCheckBox>(f, name)->setChecked(false);
  finden<QCheckBox>(f, "Negativ_Z")->setChecked(true);
  EXPECT_EQ(finden<QLineEdit>(f, "Reihenfolge_Text")->text(), QStringLiteral("+y,+x,-z,+c"));

  // click returns only once writing is done and events run during it, so a 1 ms timer can catch
  // the buttons mid-exchange: Senden disabled and Abbrechen enabled.
  bool senden_gesperrt = false;
  QTimer beobachter;
  QObject::connect(&beobachter, &QTimer::timeout, [&] { senden_gesperrt |= !senden->isEnabled() && abbrechen->isEnabled(); });
  beobachter.start(1);
  senden->click();
  beobachter.stop();
  EXPECT_TRUE(senden_gesperrt);
  EXPECT_TRUE(senden->isEnabled());
  // Still only the opening message: writing raised no error. The values below are read straight
  // from the simulated model.
  EXPECT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(getlong(wert_als_antwort(gespeichert(4, 5))), 12);
  EXPECT_EQ(getlong4(wert_als_antwort(gespeichert(4, 12)))[0], 13);
  EXPECT_EQ(getlong(wert_als_antwort(gespeichert(5, 4))), 3);
  const auto reihe = gespeichert(3, 4);
  EXPECT_EQ(std::vector<int>(reihe.begin(), reihe.begin() + 8), (std::vector<int>{0, 0, 1, 0, 1, 0, 2, 3}));

  // The window is deleted later; warten_bis delivers the deferred deletion. Afterwards the
  // callback has run, the owner is enabled again, and the model's Modus has gone from 1 to 2.
  f->close();
  ASSERT_TRUE(warten_bis([&] { return f.isNull(); }));
  EXPECT_TRUE(beendet);
  EXPECT_TRUE(eltern.isEnabled());
  sim.Modell([](NCP_Steuerungsmodell& m) { EXPECT_EQ(m.Modus(), 2); });
}

TEST_F(Parameterfenster, Schliessen_waehrend_des_Lesens_bricht_ab_und_schliesst_danach) {
  n.Zeiten.Mittel = 100ms;  // a slow read, so that the close comes in the middle of it
  QWidget eltern;
  QPointer<Parameter_Fenster> f = Parameterfenster_Zeigen(k, b, n, &eltern);
  bool lief = false;
  bool blieb_offen = false;
  // The timer uses f as its context, so it is dropped if the window is gone first; by 300 ms the
  // slowed read is still running.
  QTimer::singleShot(300ms, f, [&] {
    lief = f->Zustand().Laeuft;
    f->close();
    blieb_offen = !f.isNull() && f->isVisible();  // until the exchange has stopped
  });
  ASSERT_TRUE(warten_bis([&] { return f.isNull(); }, 10s));
  EXPECT_TRUE(lief);
  EXPECT_TRUE(blieb_offen);
  long leseanfragen = 0;
  sim.Modell([&](NCP_Steuerungsmodell& m) {
    // Counts the frames the model recorded whose first two bytes are 1 and 33, taken here as read
    // requests.
    for (const auto& r : m.Rahmen()) leseanfragen += r[0] == 1 && r[1] == 33;
  });
  // The bound of 20 checks that the read was cut short by the close and did not run on.
  EXPECT_LT(leseanfragen, 20);
  EXPECT_TRUE(eltern.isEnabled());
  sim.Modell([](NCP_Steuerungsmodell& m) { EXPECT_EQ(m.Modus(), 2); });
  EXPECT_EQ(ob.Meldungen.size(), 1u);  // the opening message only: a cancel is not an error
}

}  // namespace
}  // namespace nczam
