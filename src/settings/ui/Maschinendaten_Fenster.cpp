// The machine settings dialog "Maschinendaten / Einstellungen": eight pages under a tab strip.
#include "settings/ui/Maschinendaten_Fenster.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

#include "core/ui/Zifferneingabe.h"

namespace nczam {

namespace {

using F = Maschinenfeld;
using B = Maschinenbox;

// Turns a UTF-8 literal into a QString, so labels with umlauts, "ü", "²" or "µ" show as typed.
QString q(const char* text) { return QString::fromUtf8(text); }

// A field selects its whole text when it gets the focus and runs its leaving rule when the
// focus goes to another control of the dialog (not when another window comes up).
class Feldfokus : public QObject {
 public:
  // The filter is a child of its field, so Qt deletes it with the field; the destructor deletes it
  // earlier still (see there).
  Feldfokus(QLineEdit* feld, std::function<void()> verlassen) : QObject(feld), verlassen_(std::move(verlassen)) {
    feld->installEventFilter(this);
  }

 protected:
  // Watches only focus events of the one field it is installed on; every other event passes
  // untouched.
  bool eventFilter(QObject* ziel, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::FocusIn) {
      // After the mouse press that gave the focus, which would place the cursor.
      QPointer<QLineEdit> feld(qobject_cast<QLineEdit*>(ziel));
      QTimer::singleShot(0, feld, [feld] {
        if (feld && feld->hasFocus()) feld->selectAll();
      });
    } else if (ereignis->type() == QEvent::FocusOut) {
      // Window activation and popup menus take the focus with these reasons. A message box raised
      // by the leaving rule itself also comes up as another window, so the rule does not run a
      // second time for it.
      const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
      if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason && verlassen_) verlassen_();
    }
    // Always false: the field still handles the event itself (cursor, focus frame).
    return false;
  }

 private:
  std::function<void()> verlassen_;
};

// The port address field takes hexadecimal digits only, shown in upper case.
class Hexpruefer : public QValidator {
 public:
  using QValidator::QValidator;
  // Upper-cases in place, so "3bc" is shown as "3BC". Any character outside 0-9 and A-F, or a
  // ninth digit, makes the whole text Invalid and the keystroke is refused. An empty text passes,
  // since the loop does not run and 0 ≤ 8; the model's leaving rule decides about it.
  State validate(QString& eingabe, int& /*position*/) const override {
    eingabe = eingabe.toUpper();
    for (const QChar c : eingabe)
      if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
        return Invalid;
    return eingabe.size() <= 8 ? Acceptable : Invalid;
  }
};

// A label with an optional tooltip; it gets its parent when a layout places it.
QLabel* beschriftung(const char* text, const QString& tooltip = {}) {
  auto* l = new QLabel(q(text));
  l->setToolTip(tooltip);
  return l;
}

// The id is what idClicked reports and what zeigen looks up with button(id), so it must equal the
// model's value for the option.
QRadioButton* option(QButtonGroup* gruppe, int id, const char* name, const char* text, const QString& tooltip = {}) {
  auto* o = new QRadioButton(q(text));
  o->setObjectName(q(name));
  o->setToolTip(tooltip);
  gruppe->addButton(o, id);
  return o;
}

// The object name is how the constructor finds the "Endschalterdefinition" button again with
// findChild.
QPushButton* knopf(const char* name, const char* text) {
  auto* k = new QPushButton(q(text));
  k->setObjectName(q(name));
  // Enter in a field never closes or triggers anything.
  k->setAutoDefault(false);
  k->setDefault(false);
  return k;
}

// Steps through the enum order, so it relies on X, Y, Z (and G55 .. G59) being declared one after
// another: plus(F::G55_X, 3 * 1 + 2) is G56_Z.
F plus(F f, int n) { return static_cast<F>(static_cast<int>(f) + n); }
B plus(B b, int n) { return static_cast<B>(static_cast<int>(b) + n); }

// The hooks that open another window disable this dialog first.
Maschinendaten_Dienste sperrend(QDialog* dialog, Maschinendaten_Dienste d) {
  // An empty hook stays empty, so the model still sees it as not installed. The wrapper captures
  // only the pointer, which is why it can be built in the constructor's initializer list before
  // the dialog is complete.
  auto umhuellen = [dialog](std::function<void(std::function<void()>)> innen) -> std::function<void(std::function<void()>)> {
    if (!innen) return {};
    return [dialog, innen](std::function<void()> geschlossen) {
      // Disabled until a geschlossen callback calls wieder_frei, so nothing here can be changed
      // while the other window is open.
      dialog->setEnabled(false);
      innen(std::move(geschlossen));
    };
  };
  // Only the two hooks that open windows are wrapped; Ausgabeform_Gewaehlt and Signale_Init pass
  // through unchanged.
  d.Endschalterdefinition_Oeffnen = umhuellen(std::move(d.Endschalterdefinition_Oeffnen));
  d.Parameterfenster_Oeffnen = umhuellen(std::move(d.Parameterfenster_Oeffnen));
  return d;
}

// Output type options in the order shown, with their values.
struct Ausgabeoption {
  int wert;
  const char* text;
};
// The values are the model's Ausgabeform numbers; there is no option with value 5, and the list
// order is the display order, not the numeric one.
constexpr std::array<Ausgabeoption, 7> kAusgabeformen = {{{0, "Richtung / Takt"},
                                                           {1, "H - Brücke halb Schritte"},
                                                           {2, "Optimum BF20 Test"},
                                                           {3, "SMC 800 / 1500 ohne Zusatzplatine"},
                                                           {4, "NC Pilot von Tarvex"},
                                                           {6, "H - Brücke voll Schritte"},
                                                           {7, "Beamicon Benezan Elektronik"}}};

}  // namespace

// The order matters: the button groups exist before the pages add options to them, the pages fill
// felder_, boxen_ and uebernahme_ before the signal loops and zeigen use them, and the model is
// loaded last so the first zeigen shows real settings.
Maschinendaten_Fenster::Maschinendaten_Fenster(Kern& k, Maschinendaten_Dienste dienste, QWidget* eltern)
    : QDialog(eltern), m_(k, sperrend(this, std::move(dienste))) {
  setObjectName(QStringLiteral("MaschinenDaten"));
  setWindowTitle(QStringLiteral("Maschinendaten / Einstellungen"));
  auto* spalte = new QVBoxLayout(this);

  reiter_ = new QTabBar;
  reiter_->setObjectName(QStringLiteral("Reiter"));
  // All eight tabs in sight: the dialog is as wide as the strip.
  reiter_->setUsesScrollButtons(false);
  // Tabs keep their natural width instead of stretching over the strip.
  reiter_->setExpanding(false);
  const std::array<std::pair<const char*, const char*>, 8> reiter = {{
      {"Ausgabe Form", "Angabe der Elektronik die Sie verwenden Möchten"},
      {"Endschalter", "Einstellen der Endschalter auswertungs verhalten"},
      {"Port Adressen ", "Den Druckerport bestimmen"},
      {"Bewegungsspindeln", "Angabe über die Steigung der Spindeln"},
      {"Schritt Motoren", "Eintrag der Steps pro Umderhung"},
      {"Geschwindigkeitsprofil", "Einstellen der Verfahr Werte"},
      {"Arbeitsbereich", "Gröse der verfahrwege ihrer Fräse"},
      {"Filtereinstellung Import", "Um Skalierungsfehler zu minimieren"},
  }};
  // addTab returns the new tab's index, which carries its tooltip.
  for (const auto& [titel, tipp] : reiter) reiter_->setTabToolTip(reiter_->addTab(q(titel)), q(tipp));
  spalte->addWidget(reiter_);

  ausgabeform_ = new QButtonGroup(this);
  abfrage_ = new QButtonGroup(this);
  profil_ = new QButtonGroup(this);
  kontur_ = new QButtonGroup(this);
  // Index 0 is left empty so that seiten_[s] lines up with Seite_sichtbar[s] and the tab numbers 1
  // .. 8.
  seiten_ = {nullptr, seite_1(), seite_2(), seite_3(), seite_4(), seite_5(), seite_6(), seite_7(), seite_8()};
  for (std::size_t s = 1; s <= 8; ++s) {
    seiten_[s]->setObjectName(QStringLiteral("Seite%1").arg(s));
    // All eight pages sit in the same column; only visibility decides which show, so more than one
    // can be shown at a time.
    spalte->addWidget(seiten_[s]);
  }
  spalte->addStretch(1);
  auto* unten = new QHBoxLayout;
  unten->addStretch(1);
  auto* ok_knopf = knopf("OK", "OK");
  unten->addWidget(ok_knopf);
  spalte->addLayout(unten);

  // --- What the user does, handed to the model ---
  const QPointer<Maschinendaten_Fenster> selbst(this);
  // Tab indices start at 0, the model's pages at 1. The zeigen right after applies what the model
  // chose, which with the NC Pilot may put the highlight back on tab 1.
  connect(reiter_, &QTabBar::currentChanged, this, [this, selbst](int index) {
    m_.Seite_Waehlen(index + 1, [selbst] {
      if (!selbst) return;
      selbst->m_.Seiten_Neu_Laden();
      selbst->wieder_frei();
    });
    zeigen();
  });
  // idClicked comes only from the user's click, not from setChecked in zeigen, so showing the
  // model never feeds back into Ausgabeform_Waehlen.
  connect(ausgabeform_, &QButtonGroup::idClicked, this, [this](int wert) {
    m_.Ausgabeform_Waehlen(wert);
    zeigen();
  });
  // Button id 0 stands for the model's -1 and id 1 for 1; zeigen maps them back the other way.
  connect(abfrage_, &QButtonGroup::idClicked, this, [this](int id) { m_.Endschalterabfrage_Waehlen(id == 0 ? -1 : 1); });
  // Profile and contour choices have no rule: the value is stored as it is.
  connect(profil_, &QButtonGroup::idClicked, this, [this](int wert) { m_.Rampenprofil = wert; });
  connect(kontur_, &QButtonGroup::idClicked, this, [this](int wert) { m_.Kontur_Beginn = wert; });
  for (int i = 0; i < Maschinenboxanzahl; ++i) {
    const auto b = static_cast<B>(i);
    // clicked, not toggled: setChecked in zeigen does not emit it, so only the user's ticks reach
    // Box_Setzen.
    connect(boxen_[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, b](bool an) {
      m_.Box_Setzen(b, an);
      zeigen();
    });
  }
  for (int i = 0; i < Maschinenfeldanzahl; ++i) {
    const auto f = static_cast<F>(i);
    QLineEdit* e = felder_[static_cast<std::size_t>(i)];
    // textEdited, not textChanged: the setText calls in zeigen do not emit it, so a text rewritten
    // by the model does not come back into Feld_Aendern.
    connect(e, &QLineEdit::textEdited, this, [this, f](const QString& text) {
      m_.Feld_Aendern(f, text.toStdString());
      zeigen();
    });
    // The filter is kept in fokus_ so the destructor can remove it before the model goes.
    fokus_[static_cast<std::size_t>(i)] = new Feldfokus(e, [this, f, e] {
      // On refusal the model has already put back the field's last good text; zeigen writes it
      // into the field.
      const bool gut = m_.Feld_Verlassen(f);
      zeigen();
      // A refused value: back to the field, which shows the old one again.
      if (!gut && e->isVisible() && e->isEnabled()) e->setFocus(Qt::OtherFocusReason);
    });
  }
  // The button was made in seite_2 by knopf; it is found by its object name.
  connect(findChild<QPushButton*>(QStringLiteral("Endschalterdefinition")), &QPushButton::clicked, this, [this, selbst] {
    m_.Endschalterdefinition([selbst] {
      if (selbst) selbst->wieder_frei();
    });
  });
  // The taken-over values land in the model's fields; zeigen writes them into the window.
  connect(uebernahme_, &QPushButton::clicked, this, [this] {
    m_.Daten_Uebernehmen();
    zeigen();
  });
  connect(ok_knopf, &QPushButton::clicked, this, [this] { ok(); });

  // Until here every widget is empty and every page hidden.
  m_.Laden();
  zeigen();
}

// Without this, a field losing focus while the dialog is destroyed could call Feld_Verlassen on a
// model already destroyed.
Maschinendaten_Fenster::~Maschinendaten_Fenster() {
  // The fields outlive the model while the window goes: no leaving rule may run then.
  for (QObject* filter : fokus_) delete filter;
}

// Registers the new field in felder_ under its enum index; each field is made exactly once by one
// of the pages.
QLineEdit* Maschinendaten_Fenster::feld(Maschinenfeld f, const QString& tooltip) {
  auto* e = new QLineEdit;
  e->setObjectName(q(Angabe(f).Objektname));
  e->setToolTip(tooltip);
  e->setFixedWidth(110);
  // The port address alone takes hexadecimal digits; every other field goes through
  // Zifferneingabe_Einrichten.
  if (f == F::Portadresse)
    e->setValidator(new Hexpruefer(e));
  else
    Zifferneingabe_Einrichten(e);
  felder_[static_cast<std::size_t>(f)] = e;
  return e;
}

// Registers the box in boxen_ under its enum index, the way feld does for fields.
QCheckBox* Maschinendaten_Fenster::box(Maschinenbox b, const QString& text, const QString& tooltip) {
  auto* c = new QCheckBox(text);
  c->setObjectName(q(Objektname(b)));
  c->setToolTip(tooltip);
  boxen_[static_cast<std::size_t>(b)] = c;
  return c;
}

// --- The pages ---

QWidget* Maschinendaten_Fenster::seite_1() {
  // Page 1: the output types in the order of kAusgabeformen, with the file, COM and echo settings
  // beside them.
  auto* seite = new QWidget;
  auto* raster = new QGridLayout(seite);
  auto* formen = new QGroupBox(QStringLiteral("Ausgabe Form"));
  auto* formen_spalte = new QVBoxLayout(formen);
  for (const auto& [wert, text] : kAusgabeformen) {
    // The object name is "Ausgabeform_" and the value, e.g. "Ausgabeform_6"; the temporary
    // QByteArray lives until option has copied the name.
    auto* o = option(ausgabeform_, wert, QStringLiteral("Ausgabeform_%1").arg(wert).toUtf8().constData(), text,
                     wert == 6 ? q("!!! Achutung Srittanzahl Halbieren !!!") : QString());
    formen_spalte->addWidget(o);
  }
  // The group of output types spans the four rows at its right.
  raster->addWidget(formen, 0, 0, 4, 1);
  raster->addWidget(box(B::Ausgabe_in_Datei, QStringLiteral("Ausgabe in Datei")), 0, 1, 1, 2);
  raster->addWidget(beschriftung("COM"), 1, 1);
  raster->addWidget(feld(F::COM), 1, 2);
  raster->addWidget(beschriftung("Echo-Wartezeit s", q("G-Code online: so lange wird auf das Echo einer Zeile gewartet, "
                                                        "bevor die Steuerung nach ihrem Zustand gefragt wird")),
                    2, 1);
  raster->addWidget(feld(F::Echo_Wartezeit), 2, 2);
  raster->addWidget(box(B::U_gleich_X, QStringLiteral("X = U Stepper"), QStringLiteral("PIN 2,3 = PIN 8,9 bei 25 Pol")), 3, 1, 1, 2);
  auto* negation = new QVBoxLayout;
  negation->addWidget(box(B::Negation_Spindel, QStringLiteral("Pin 1 Spindel EIN/AUS")));
  negation->addWidget(box(B::Negation_Wasser, QStringLiteral("Pin 14 Wasser EIN/AUS")));
  negation->addWidget(box(B::Negation_Rampe, QStringLiteral("Boost 1 negieren Pin 16 (Richtung/Takt)")));
  negation->addWidget(box(B::Negation_Fahrt, QStringLiteral("Sleep 1 negieren Pin 17 (Richtung/Takt)")));
  raster->addLayout(negation, 4, 0, 1, 3);
  raster->setColumnStretch(3, 1);
  return seite;
}

// Page 2: the limit-switch mode (ids 0 and 1), the safety distance and the tool-switch position
// with its take-over button.
QWidget* Maschinendaten_Fenster::seite_2() {
  auto* seite = new QWidget;
  auto* spalte = new QVBoxLayout(seite);
  spalte->addWidget(knopf("Endschalterdefinition", "Endschalter- definition"));
  spalte->addWidget(option(abfrage_, 0, "Nur_NOT_AUS", "Nur NOT AUS"));
  spalte->addWidget(option(abfrage_, 1, "Ref_Endschalter", "3 Ref.-Endschalter und NOT AUS "));
  auto* abstand = new QHBoxLayout;
  const QString tipp = QStringLiteral("Abstand zum Endschalter");
  abstand->addWidget(feld(F::Sicherheitsabstand, tipp));
  abstand->addWidget(beschriftung("mm Sicherheitsabstand", tipp));
  abstand->addStretch(1);
  spalte->addLayout(abstand);
  auto* gruppe = new QGroupBox(QStringLiteral("Enschalter W (Werkzeug)"));
  auto* raster = new QGridLayout(gruppe);
  raster->addWidget(box(B::Werkzeugschalter_Fest, QStringLiteral("Feste Enschalter Position")), 0, 0, 1, 2);
  raster->addWidget(beschriftung("Entfernung vom X-Endschalter in mm"), 1, 0);
  raster->addWidget(feld(F::Werkzeugschalter_X), 1, 1);
  raster->addWidget(beschriftung("Entfernung vom Y-Endschalter in mm"), 2, 0);
  raster->addWidget(feld(F::Werkzeugschalter_Y), 2, 1);
  const QString z_tipp = q("Ausgleich zur Tisch oberfläche Ohne Material");
  raster->addWidget(beschriftung("Z-Korrecktur in mm", z_tipp), 3, 0);
  raster->addWidget(feld(F::Werkzeugschalter_Z, z_tipp), 3, 1);
  // uebernahme_ is set only here, and zeigen enables it by Uebernahme_frei.
  uebernahme_ = knopf("Datenuebernahme", "Daten- übernahme");
  raster->addWidget(uebernahme_, 4, 1);
  spalte->addWidget(gruppe);
  return seite;
}

QWidget* Maschinendaten_Fenster::seite_3() {
  auto* seite = new QWidget;
  auto* spalte = new QVBoxLayout(seite);
  auto* zeile = new QHBoxLayout;
  // "&&" shows a single "&" instead of marking a shortcut letter.
  auto* l = beschriftung("LPTX =&&H");
  QLineEdit* adresse = feld(F::Portadresse);
  // The buddy ties the label to the address field.
  l->setBuddy(adresse);
  zeile->addWidget(l);
  zeile->addWidget(adresse);
  zeile->addStretch(1);
  spalte->addLayout(zeile);
  spalte->addWidget(beschriftung("LPT1= H 378  LPT2= H 3BC  LPT3= H 278 "));
  return seite;
}

// Page 4: one row per axis, pitch in column 1 and backlash in column 3, fields by plus from
// Steigung_X and Spiel_X.
QWidget* Maschinendaten_Fenster::seite_4() {
  auto* seite = new QWidget;
  auto* raster = new QGridLayout(seite);
  const QString steigung = QStringLiteral("Steigung der Spindel ");
  const QString spiel = QStringLiteral("Ausgleichswert bei Drehrichtungswechsel");
  const std::array<const char*, 3> steigungen = {"X Spindelsteigung :", "Y Spindelsteigung :", "Z Spindelsteigung :"};
  const std::array<const char*, 3> spiele = {"Spiel X:", "Spiel Y:", "Spiel Z:"};
  for (int a = 0; a < 3; ++a) {
    const auto i = static_cast<std::size_t>(a);
    raster->addWidget(beschriftung(steigungen[i], steigung), a, 0);
    raster->addWidget(feld(plus(F::Steigung_X, a), steigung), a, 1);
    raster->addWidget(beschriftung(spiele[i], spiel), a, 2);
    raster->addWidget(feld(plus(F::Spiel_X, a), spiel), a, 3);
  }
  raster->setColumnStretch(4, 1);
  return seite;
}

// Page 5: steps per axis and each axis's direction box, both stepped from X by plus.
QWidget* Maschinendaten_Fenster::seite_5() {
  auto* seite = new QWidget;
  auto* raster = new QGridLayout(seite);
  const QString tipp = QStringLiteral("Angabe der Steps  pro Umderhung des Motors");
  const std::array<const char*, 3> namen = {"X Stepper :", "Y Stepper :", "Z Stepper :"};
  for (int a = 0; a < 3; ++a) {
    raster->addWidget(beschriftung(namen[static_cast<std::size_t>(a)], tipp), a, 0);
    raster->addWidget(feld(plus(F::Stepper_X, a), tipp), a, 1);
    raster->addWidget(box(plus(B::Drehrichtung_X, a), QStringLiteral("Drehrichtung")), a, 2);
  }
  raster->setColumnStretch(3, 1);
  return seite;
}

// Page 6: start and rapid speeds, reference speed, ramp steps and the profile options with ids 0,
// 1 and 2, matching Rampenprofil.
QWidget* Maschinendaten_Fenster::seite_6() {
  auto* seite = new QWidget;
  auto* spalte = new QVBoxLayout(seite);
  auto* start = new QGroupBox(QStringLiteral("Rampe Startgeschwindigkeit"));
  auto* r1 = new QGridLayout(start);
  const QString anfahr = QStringLiteral("Anfahrgeschwindigkeit X/Y");
  r1->addWidget(beschriftung("mm/min minimal X Y:", anfahr), 0, 0);
  r1->addWidget(feld(F::Minimal_XY, anfahr), 0, 1);
  r1->addWidget(beschriftung("mm/min minimal Z:"), 1, 0);
  r1->addWidget(feld(F::Minimal_Z), 1, 1);
  spalte->addWidget(start);
  auto* eilgang = new QGroupBox(QStringLiteral("Eilgang"));
  auto* r2 = new QGridLayout(eilgang);
  r2->addWidget(beschriftung("mm/min maximal X Y :"), 0, 0);
  r2->addWidget(feld(F::Maximal_XY), 0, 1);
  r2->addWidget(beschriftung("mm/min maximal Z :"), 1, 0);
  r2->addWidget(feld(F::Maximal_Z), 1, 1);
  spalte->addWidget(eilgang);
  auto* ref = new QHBoxLayout;
  ref->addWidget(beschriftung("Geschwindigkeit zum anfahren der Ref.-und Endschalter"));
  ref->addWidget(feld(F::Referenzgeschwindigkeit));
  spalte->addLayout(ref);
  auto* rampe = new QHBoxLayout;
  rampe->addWidget(beschriftung("beschleunigen und bremsen über "));
  rampe->addWidget(feld(F::Rampenschritte));
  rampe->addWidget(beschriftung("Steps"));
  rampe->addStretch(1);
  spalte->addLayout(rampe);
  const QString kurve = QStringLiteral("Motoren beschleunigungskurve");
  spalte->addWidget(option(profil_, 0, "Rampe_COS2", "Beschleunigen der Fräse nach COS ²", kurve));
  spalte->addWidget(option(profil_, 1, "Rampe_EXP", "Beschleunigen der Fräse nach EXP", kurve));
  spalte->addWidget(option(profil_, 2, "Rampe_Linear", "Beschleunigen der Fräse nach Linear", kurve));
  return seite;
}

// Page 7: the three travel limits, then a grid of five offset rows.
QWidget* Maschinendaten_Fenster::seite_7() {
  auto* seite = new QWidget;
  auto* spalte = new QVBoxLayout(seite);
  auto* bereich = new QGridLayout;
  const std::array<const char*, 3> namen = {"X Verfahrwert maximal :", "Y Verfahrwert maximal :", "Z Verfahrwert maximal :"};
  for (int a = 0; a < 3; ++a) {
    bereich->addWidget(beschriftung(namen[static_cast<std::size_t>(a)]), a, 0);
    bereich->addWidget(feld(plus(F::Verfahrweg_X, a)), a, 1);
  }
  bereich->setColumnStretch(2, 1);
  spalte->addLayout(bereich);
  auto* nullpunkte = new QGridLayout;
  nullpunkte->addWidget(beschriftung("X"), 0, 1);
  nullpunkte->addWidget(beschriftung("Y"), 0, 2);
  nullpunkte->addWidget(beschriftung("Z"), 0, 3);
  const QString z_tipp = QStringLiteral("Nullpunkt Verschibung in Z Richtung");
  // Row g + 1 is G5(5 + g) and column a + 1 its axis: g = 2, a = 1 gives G57_Y in row 3, column 2.
  // The Z column alone gets a tooltip.
  for (int g = 0; g < 5; ++g) {
    nullpunkte->addWidget(new QLabel(QStringLiteral("Nullpunkt G5%1").arg(5 + g)), g + 1, 0);
    for (int a = 0; a < 3; ++a) nullpunkte->addWidget(feld(plus(F::G55_X, 3 * g + a), a == 2 ? z_tipp : QString()), g + 1, a + 1);
  }
  nullpunkte->setColumnStretch(4, 1);
  spalte->addLayout(nullpunkte);
  // Contour ids 0, 1 and 2 are the model's Kontur_Beginn values.
  spalte->addWidget(option(kontur_, 0, "Kontur_nach", "Radien Korektur nach Beginn der Linie"));
  spalte->addWidget(option(kontur_, 1, "Kontur_mit", "Radien Korektur mit Beginn der Linie"));
  spalte->addWidget(option(kontur_, 2, "Kontur_vor", "Radien Korektur vor Beginn der Linie"));
  return seite;
}

// Page 8: the import filter factors and distances, with the arc box on the same row as the arc
// distance field.
QWidget* Maschinendaten_Fenster::seite_8() {
  auto* seite = new QWidget;
  auto* spalte = new QVBoxLayout(seite);
  auto* rahmen = new QGroupBox(QStringLiteral("Filtereinstellungen"));
  auto* raster = new QGridLayout(rahmen);
  const QString hpgl = QStringLiteral("Plotteinheiten umrechnen in Millimeter");
  raster->addWidget(beschriftung("Umrechnungsfaktor für HPGL von Zoll in mm Für X Aachse", hpgl), 0, 0);
  raster->addWidget(feld(F::HPGL_X, hpgl), 0, 1);
  raster->addWidget(beschriftung(" Y Achse", hpgl), 1, 0);
  raster->addWidget(feld(F::HPGL_Y, hpgl), 1, 1);
  raster->addWidget(box(B::Kreis_in_Strecken, q("Kreis aufllösen  im Steckenabstand für DXF im µm")), 2, 0);
  raster->addWidget(feld(F::Bogen_Strecke), 2, 1);
  raster->addWidget(beschriftung("Kreisauflösung in Grad für kleine Kreise für DXF"), 3, 0);
  raster->addWidget(feld(F::Bogen_Grad), 3, 1);
  raster->addWidget(beschriftung("Kreisauflösung ändern von Grad in Streckenanbstand für DXF in µm"), 4, 0);
  raster->addWidget(feld(F::Bogen_Grenze), 4, 1);
  raster->addWidget(beschriftung("Abstand zum Löschen der Doppelten Punke in µm"), 5, 0);
  raster->addWidget(feld(F::Doppelpunktabstand), 5, 1);
  raster->addWidget(beschriftung("Abstand für Zusammenlegung von Strecken in µm "), 6, 0);
  raster->addWidget(feld(F::Linienabstand), 6, 1);
  raster->addWidget(box(B::ToolTexte, QStringLiteral("Tool Texte in Picerbox Ein Aus")), 7, 0, 1, 2);
  spalte->addWidget(rahmen);
  return seite;
}

// --- Showing the model ---

void Maschinendaten_Fenster::zeigen() {
  // Shows the whole model again each time, so every handler can just call it after changing the
  // model.
  for (int i = 0; i < Maschinenfeldanzahl; ++i) {
    QLineEdit* e = felder_[static_cast<std::size_t>(i)];
    const QString text = QString::fromStdString(m_.Text[static_cast<std::size_t>(i)]);
    // Only a changed text is set, so the cursor of the field being typed in stays.
    if (e->text() != text) e->setText(text);
    // Freigabe comes from the model for every field and box on every call.
    e->setEnabled(m_.Frei(static_cast<F>(i)));
  }
  for (int i = 0; i < Maschinenboxanzahl; ++i) {
    QCheckBox* c = boxen_[static_cast<std::size_t>(i)];
    // setChecked emits toggled but not clicked, so this does not reach Box_Setzen.
    c->setChecked(m_.Box[static_cast<std::size_t>(i)]);
    c->setEnabled(m_.Frei(static_cast<B>(i)));
  }
  // A value without a button (e.g. an Ausgabeform of 5) finds no option and leaves the group as it
  // was; otherwise the exclusive group clears the other options.
  auto waehlen = [](QButtonGroup* gruppe, int id) {
    if (QAbstractButton* o = gruppe->button(id)) o->setChecked(true);
  };
  waehlen(ausgabeform_, m_.Ausgabeform);
  // Any value other than 1, -1 included, shows as "Nur NOT AUS".
  waehlen(abfrage_, m_.Endschalterabfrage == 1 ? 1 : 0);
  waehlen(profil_, m_.Rampenprofil);
  waehlen(kontur_, m_.Kontur_Beginn);
  uebernahme_->setEnabled(m_.Uebernahme_frei());
  bool gewechselt = false;
  for (std::size_t s = 1; s <= 8; ++s) {
    // isVisibleTo, not isVisible: in the constructor the dialog itself is not shown yet, and
    // isVisible would be false for every page.
    if (seiten_[s]->isVisibleTo(this) == m_.Seite_sichtbar[s]) continue;
    seiten_[s]->setVisible(m_.Seite_sichtbar[s]);
    gewechselt = true;
  }
  // The window fits the pages shown, once their layout has settled.
  if (gewechselt) QTimer::singleShot(0, this, [this] { einpassen(); });
  if (reiter_->currentIndex() != m_.Reiter - 1) {
    // Without the blocker, setting the index would emit currentChanged and call Seite_Waehlen
    // again, which with the NC Pilot could open the parameter window.
    const QSignalBlocker sperre(reiter_);
    reiter_->setCurrentIndex(m_.Reiter - 1);
  }
}

// Resizes to the layout's size hint; the move only happens while the window is on screen.
void Maschinendaten_Fenster::einpassen() {
  adjustSize();
  // Two pages shown one above the other may reach below the screen: move up so "OK" stays in sight.
  const QScreen* schirm = screen();
  if (schirm == nullptr || !isVisible()) return;
  const QRect frei = schirm->availableGeometry();
  const QRect rahmen = frameGeometry();
  // With the frame's bottom at 1100 and the free area ending at 1040 the window moves up by 60,
  // but never above the free area's top.
  if (rahmen.bottom() > frei.bottom()) move(x(), std::max(frei.top(), y() - (rahmen.bottom() - frei.bottom())));
}

// Runs when a window opened through sperrend has closed: enables the dialog again, shows the model
// and gets the focus back from that window.
void Maschinendaten_Fenster::wieder_frei() {
  setEnabled(true);
  zeigen();
  activateWindow();
}

void Maschinendaten_Fenster::ok() {
  // On success the dialog closes as accepted.
  if (m_.OK()) {
    accept();
    return;
  }
  // A refused field: its page, and the focus on it.
  zeigen();
  const Maschinenfeld f = m_.Abgelehnt;
  // With the NC Pilot (4) the tabs 2 to 7 would open the parameter window, so only a refusal on
  // page 1 or 8 switches pages; otherwise the pages stay as they are.
  if (m_.Ausgabeform != 4 || Angabe(f).Seite == 1 || Angabe(f).Seite == 8) {
    m_.Seite_Waehlen(Angabe(f).Seite);
    zeigen();
  }
  QLineEdit* e = felder_[static_cast<std::size_t>(f)];
  // A field on a hidden or disabled page gets no focus; the model's message alone names it.
  if (e->isVisible() && e->isEnabled()) e->setFocus(Qt::OtherFocusReason);
}

}  // namespace nczam
