// The milling window "Fräsen der Daten": run options, start, stop, tool-change continuation, end.
#include "milling/ui/Fraesen_Fenster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Zahlentext.h"
#include "core/ui/Fensterhilfen.h"
#include "core/ui/Zifferneingabe.h"
#include "gcode/ui/G_Kopf_Fuss.h"
#include "gcode/ui/Verbindungsprotokoll_Fenster.h"
#include "milling/Fraesen.h"
#include "milling/Fraesfelder.h"
#include "milling/Fraesen_NCPilot.h"
#include "milling/Maschine_Stoppen.h"
#include "milling/ui/Manuell_Fenster.h"
#include "prep/Konturpruefung.h"

namespace nczam {

namespace {

std::string text_von(const QLineEdit* feld) { return feld->text().toStdString(); }

QCheckBox* kasten(const char* name, const char* text, bool an) {
  auto* k = new QCheckBox(QString::fromUtf8(text));
  k->setObjectName(QString::fromUtf8(name));
  k->setChecked(an);
  return k;
}

// autoDefault is off for every button of the window, so Enter in a field never clicks a focused or
// default button; the event filter alone decides where Enter goes.
QPushButton* knopf(const char* name, const char* text) {
  auto* k = new QPushButton(QString::fromUtf8(text));
  k->setObjectName(QString::fromUtf8(name));
  k->setAutoDefault(false);
  return k;
}

}  // namespace

// A numeric input at most 90 pixels wide whose focus and key events also pass through this
// window's eventFilter, which selects the text on focus and moves along the field chain on Enter.
QLineEdit* Fraesen_Fenster::zahlfeld(const char* name, const QString& text) {
  auto* feld = new QLineEdit;
  feld->setObjectName(QString::fromUtf8(name));
  Zifferneingabe_Einrichten(feld);
  feld->setText(text);
  feld->setMaximumWidth(90);
  // Installed after the numeric filter, so that it sees Enter first.
  feld->installEventFilter(this);
  return feld;
}

Fraesen_Fenster::Fraesen_Fenster(Kern& k, Bewegung& b, Fraeszustand& f, GCode_Zustand& g, NCP_Zustand& n,
                                 Spurziel spur, QWidget* eltern)
    : QDialog(eltern), k_(k), b_(b), f_(f), g_(g), n_(n), spur_(std::move(spur)), vorige_anzeige_(f.Anzeige) {
  setObjectName(QStringLiteral("Fraesen"));
  setWindowTitle(QStringLiteral("Fräsen der Daten"));
  // From here on the run reports object numbers, button states and path points to this window;
  // vorige_anzeige_ already holds the previous display, and done puts it back.
  f_.Anzeige = this;
  // Dereferenced without a check: a motion display must exist when this window is built. The
  // manual window restarts a lamp timer when it is activated.
  b_.Anzeige->Lampentimer_Stoppen();
  Fraesoptionen_Laden(k_, f_);
  // The range starts at 0 to 0, the values the two object fields show.
  f_.Fraesen_ab = f_.Fraesen_bis = 0;

  auto* spalte = new QVBoxLayout(this);
  auto* leiste = new QMenuBar(this);
  QAction* stop_menue = leiste->addAction(QStringLiteral("&STOP"));
  stop_menue->setObjectName(QStringLiteral("STOP_Menue"));
  // The STOP menu is not tied to laeuft_, so it stops a running move as well as an idle machine.
  connect(stop_menue, &QAction::triggered, this, [this] { Maschine_Stoppen(k_, b_, f_, Stoppgrund::Stopp); });
  QMenu* kopf_fuss = leiste->addMenu(QStringLiteral("Kopf und fuss"));
  kopf_fuss->setObjectName(QStringLiteral("Kopf_und_fuss"));
  for (const auto& [eintrag, welche] : {std::pair{"Kopf", Kopf_oder_Fuss::Kopf}, {"Fuss", Kopf_oder_Fuss::Fuss}}) {
    QAction* a = kopf_fuss->addAction(QString::fromUtf8(eintrag));
    a->setObjectName(QString::fromUtf8(eintrag));
    // A copy of the binding, because a structured binding cannot be captured by a lambda before
    // C++20.
    const Kopf_oder_Fuss w = welche;
    connect(a, &QAction::triggered, this, [this, w] {
      // The header and footer editor opens only between runs.
      if (!laeuft_) G_Kopf_Fuss_Zeigen(k_, w, this);
    });
  }
  QAction* protokoll = leiste->addAction(QStringLiteral("Verbindungsprotokoll"));
  protokoll->setObjectName(QStringLiteral("Verbindungsprotokoll"));
  connect(protokoll, &QAction::triggered, this, [this] { Protokoll_Zeigen(); });
  spalte->setMenuBar(leiste);

  auto* raster = new QGridLayout;
  int zeile = 0;
  // Adds one grid row: the caption in column 0, the field in column 1 and the unit, if there is
  // one, in column 2.
  auto reihe = [&](const char* titel, QWidget* feld, const char* einheit = nullptr) {
    raster->addWidget(new QLabel(QString::fromUtf8(titel)), zeile, 0);
    raster->addWidget(feld, zeile, 1);
    if (einheit != nullptr) raster->addWidget(new QLabel(QString::fromUtf8(einheit)), zeile, 2);
    ++zeile;
  };
  objekt_ = new QLineEdit(QStringLiteral("0"));
  objekt_->setObjectName(QStringLiteral("AktuellesObjekt"));
  objekt_->setReadOnly(true);
  objekt_->setMaximumWidth(90);
  reihe("Bearbeiten von Objekt Nr. :", objekt_);
  ab_ = zahlfeld("Fraesen_ab", QStringLiteral("0"));
  reihe("fräsen ab Objekt  Nr.:", ab_);
  bis_ = zahlfeld("Fraesen_bis", QStringLiteral("0"));
  reihe("fräsen bis Objekt Nr.:", bis_);
  // Shown but not editable. Its editingFinished rule below stays connected.
  referenz_ = zahlfeld("Referenz_nach", QString::fromStdString(Referenz_Text(k_)));
  referenz_->setEnabled(false);
  reihe("Referenzpunkt anfahren nach ", referenz_, "Objekten");
  wechselhoehe_ = zahlfeld("Wechselhoehe", QString::fromStdString(Wechselhoehe_Text(k_)));
  reihe("Werkzeug Wechselhöhe:", wechselhoehe_, "mm");
  winkel_ = zahlfeld("Winkel", QStringLiteral("15"));
  reihe("beschleunigen und bremsen wenn Winkel gröser als :", winkel_);
  pause_oben_ = zahlfeld("Pause_oben", QStringLiteral("0"));
  reihe("Pause Z-Schlitten Oben", pause_oben_, "µ Sec.");
  pause_unten_ = zahlfeld("Pause_unten", QStringLiteral("0"));
  reihe("Pause Z-Schlitten Unten", pause_unten_, "µ Sec.");
  anlaufweg_ = zahlfeld("Anlaufweg", QString::fromStdString(Anlaufweg_Text(k_)));
  reihe("Anlaufweg zum eintauchen:", anlaufweg_, "mm");
  // The park position of the G-code end lines, kept as typed in R1 .. R3; Z shown without sign.
  const char* parknamen[] = {"Parkposition X:", "Parkposition Y:", "Parkposition Z:"};
  const char* parkobjekte[] = {"Park_X", "Park_Y", "Park_Z"};
  for (size_t a = 0; a < 3; ++a) {
    QString text = QString::fromStdString(k_.Einst.R_Parameter[a]);
    // Only the shown Z text loses a leading '-'. R_Parameter[2] is not rewritten on opening,
    // because the textChanged link is made after the field has its text. Once the user edits the
    // field, the unsigned text as typed is what gets stored.
    if (a == 2 && text.startsWith(QLatin1Char('-'))) text.remove(0, 1);
    park_[a] = zahlfeld(parkobjekte[a], text);
    reihe(parknamen[a], park_[a], "mm");
    connect(park_[a], &QLineEdit::textChanged, this,
            [this, a](const QString& t) { k_.Einst.R_Parameter[a] = t.toStdString(); });
  }
  spalte->addLayout(raster);

  // The four run options come from f_.Optionen as loaded above. The per-object stop, spindle and
  // coolant boxes always start unchecked.
  const Fraesoptionen& o = f_.Optionen;
  wechselhoehe_anfahren_ = kasten("Wechselhoehe_anfahren", "Auf WerzeugWeckselhöhe Fahren", o.Werkzeugwechselhoehe_Anfahren);
  nullpunkt_anfahren_ = kasten("Nullpunkt_anfahren", "Material-Nullpunkt anfahren", o.Materialnullpunkt_Anfahren);
  stopps_ = kasten("Stopps", "Stopps einlegen", o.Stopps_Einlegen);
  parkposition_ = kasten("Parkposition", "Parkposition anfahren", o.Parkposition_Anfahren);
  stop_je_objekt_ = kasten("Stop_je_Objekt", "Stop nach jedem Objekt", false);
  // Hidden until the window is activated outside a run (see changeEvent).
  stop_je_objekt_->setVisible(false);
  spindel_je_objekt_ = kasten("Spindel_je_Objekt", "M3 /M4 Spindel EIN / AUS bei jedem Objekt", false);
  wasser_ = kasten("Wasser", "M8 / M9 Wasser verwenden", false);
  wasser_je_objekt_ = kasten("Wasser_je_Objekt", "M8 /M9 Wasser EIN / AUS bei jedem Objekt", false);
  for (QCheckBox* c : {wechselhoehe_anfahren_, nullpunkt_anfahren_, stopps_, parkposition_, stop_je_objekt_,
                       spindel_je_objekt_, wasser_, wasser_je_objekt_})
    spalte->addWidget(c);
  // Approaching the material zero needs the change height: checking this box checks that one, and
  // unchecking the change height unchecks this one. Each setChecked re-emits toggled only into the
  // other handler's no-op branch, so the pair does not loop.
  connect(nullpunkt_anfahren_, &QCheckBox::toggled, this, [this](bool an) {
    if (an) wechselhoehe_anfahren_->setChecked(true);
  });
  connect(wechselhoehe_anfahren_, &QCheckBox::toggled, this, [this](bool an) {
    if (!an) nullpunkt_anfahren_->setChecked(false);
  });
  connect(parkposition_, &QCheckBox::toggled, this, [this] { parkfelder_freigeben(); });
  // Sets the park fields' state once, for the loaded option and the output type.
  parkfelder_freigeben();

  // The G54 text is read once when the window opens and is not refreshed.
  auto* g54 = new QLineEdit(QString::fromStdString(G54_Text(k_)));
  g54->setObjectName(QStringLiteral("G54_Anzeige"));
  g54->setEnabled(false);
  spalte->addWidget(g54);
  auto* hinweis = new QPlainTextEdit(QString::fromUtf8("!!! Achtung !!!\nWärend des fräsens wird die Maus Abgeschaltet!"));
  hinweis->setReadOnly(true);
  hinweis->setMaximumHeight(60);
  spalte->addWidget(hinweis);

  auto* knoepfe = new QHBoxLayout;
  starten_ = knopf("Starten", "Starten");
  weiter_ = knopf("Weiter", "Weiter");
  // Enabled only by the run, through Knopf_Freigeben.
  weiter_->setEnabled(false);
  fortsetzen_ = knopf("Fortsetzen", "Fortsetzen");
  fortsetzen_->setToolTip(QString::fromUtf8("Fräst den angehaltenen Lauf ab dem angehaltenen Durchgang weiter, "
                                            "mit demselben Materialnullpunkt"));
  // Enabled only when Fortsetzen_Moeglich finds a stop point to resume from.
  fortsetzen_->setEnabled(Fortsetzen_Moeglich(k_));
  ende_ = knopf("Ende", "Ende");
  stop_ = knopf("STOP", "STOP");
  abbrechen_ = knopf("Abbrechen", "Abbrechen");
  // With the NC Pilot it reconnects the controller link, so it is shown there too.
  abbrechen_->setVisible(k_.Einst.Ausgabeform == 7 || k_.Einst.Ausgabeform == 4);
  for (QPushButton* p : {starten_, fortsetzen_, weiter_, ende_, stop_, abbrechen_}) knoepfe->addWidget(p);
  spalte->addLayout(knoepfe);
  connect(starten_, &QPushButton::clicked, this, [this] { Starten_Klick(); });
  connect(weiter_, &QPushButton::clicked, this, [this] { Weiter_Klick(); });
  connect(fortsetzen_, &QPushButton::clicked, this, [this] { Fortsetzen_Klick(); });
  connect(ende_, &QPushButton::clicked, this, [this] { Ende_Klick(); });
  connect(stop_, &QPushButton::clicked, this, [this] { Maschine_Stoppen(k_, b_, f_, Stoppgrund::Stopp); });
  // Like STOP it is not tied to laeuft_, so it acts during a run. Its reason is kept only if no
  // other stop reason came first.
  connect(abbrechen_, &QPushButton::clicked, this, [this] {
    // The controller link's own stop (reconnect, buffer report) comes through the route.
    Maschine_Stoppen(k_, b_, f_, Stoppgrund::Abbrechen);
  });

  // Field rules on leaving; the pauses on every change.
  connect(ab_, &QLineEdit::editingFinished, this,
          [this] { ab_->setText(QString::fromStdString(Objektfeld_Verlassen(f_, false, text_von(ab_)))); });
  // Each object field shows back the text its rule returns; true marks the "bis" field.
  connect(bis_, &QLineEdit::editingFinished, this,
          [this] { bis_->setText(QString::fromStdString(Objektfeld_Verlassen(f_, true, text_von(bis_)))); });
  connect(referenz_, &QLineEdit::editingFinished, this,
          [this] { referenz_->setText(QString::fromStdString(Referenzfeld_Verlassen(k_, text_von(referenz_)))); });
  connect(wechselhoehe_, &QLineEdit::editingFinished, this, [this] {
    wechselhoehe_->setText(QString::fromStdString(Wechselhoehe_Verlassen(k_, text_von(wechselhoehe_))));
  });
  connect(winkel_, &QLineEdit::editingFinished, this,
          [this] { winkel_->setText(QString::fromStdString(Winkel_Verlassen(f_, text_von(winkel_)))); });
  // The run-in rule's return value is not written back, so the field keeps the text as typed.
  connect(anlaufweg_, &QLineEdit::editingFinished, this, [this] { Anlaufweg_Verlassen(k_, text_von(anlaufweg_)); });
  // The pauses are stored on every keystroke: index 0 for the upper Z pause, 1 for the lower.
  connect(pause_oben_, &QLineEdit::textChanged, this, [this](const QString& t) { Pause_Geaendert(k_, 0, t.toStdString()); });
  connect(pause_unten_, &QLineEdit::textChanged, this, [this](const QString& t) { Pause_Geaendert(k_, 1, t.toStdString()); });

  // The table's object counter starts at 0, the value the "Bearbeiten von Objekt" field shows.
  k_.Tabelle.AktuellesObjekt = 0;
}

// The state may be gone when the window goes (with its owner): everything is handed back in done().
Fraesen_Fenster::~Fraesen_Fenster() = default;

void Fraesen_Fenster::parkfelder_freigeben() {
  // The park fields take input only with the option checked and Ausgabeform 7. The option itself
  // is stored for every output type.
  const bool frei = parkposition_->isChecked() && k_.Einst.Ausgabeform == 7;
  for (QLineEdit* feld : park_) feld->setEnabled(frei);
}

void Fraesen_Fenster::Protokoll_Zeigen() {
  // The log window is deleted when it closes, and QPointer then turns null, so the next click
  // builds a new one. A window that is still open is refreshed and raised instead.
  if (protokoll_ == nullptr) {
    auto* fenster = new Verbindungsprotokoll_Fenster(k_, g_.Protokoll, this);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    protokoll_ = fenster;
  } else {
    // The pointer only ever holds the Verbindungsprotokoll_Fenster created just above.
    static_cast<Verbindungsprotokoll_Fenster*>(protokoll_.data())->Aktualisieren();
  }
  protokoll_->show();
  protokoll_->raise();
}

// Called before every start, continuation and Weiter, and at the end, so the run sees the boxes
// and fields as they are on screen.
void Fraesen_Fenster::optionen_in_zustand() {
  Fraesoptionen& o = f_.Optionen;
  o.Werkzeugwechselhoehe_Anfahren = wechselhoehe_anfahren_->isChecked();
  o.Materialnullpunkt_Anfahren = nullpunkt_anfahren_->isChecked();
  o.Stopps_Einlegen = stopps_->isChecked();
  o.Parkposition_Anfahren = parkposition_->isChecked();
  o.Stop_nach_jedem_Objekt = stop_je_objekt_->isChecked();
  o.Spindel_je_Objekt = spindel_je_objekt_->isChecked();
  o.Wasser_verwenden = wasser_->isChecked();
  o.Wasser_je_Objekt = wasser_je_objekt_->isChecked();
  // A field still being typed in counts as left.
  Objektfeld_Verlassen(f_, false, text_von(ab_));
  Objektfeld_Verlassen(f_, true, text_von(bis_));
  Winkel_Verlassen(f_, text_von(winkel_));
  // Only the change height field gets its corrected text back here. The object range and the angle
  // reach the state without their fields being updated.
  wechselhoehe_->setText(QString::fromStdString(Wechselhoehe_Verlassen(k_, text_von(wechselhoehe_))));
  Anlaufweg_Verlassen(k_, text_von(anlaufweg_));
}

void Fraesen_Fenster::Starten_Klick() {
  // laeuft_ covers the whole synchronous run. Window events still arrive during it, and the flag
  // keeps out a second click, closing, Escape and the header editor, and turns "s" into a stop.
  if (laeuft_) return;
  optionen_in_zustand();
  // A path the tool cannot follow is milled only when the user says so.
  if (!Fraeser_Pruefen(k_, Fraeserpruefung::Fragen, f_.Fraesen_ab, f_.Fraesen_bis)) return;
  laeuft_ = true;
  Starten(k_, b_, f_);
  laeuft_ = false;
}

// Resumes from the stored stop point without the cutter check that Starten_Klick asks for.
void Fraesen_Fenster::Fortsetzen_Klick() {
  if (laeuft_) return;
  optionen_in_zustand();
  laeuft_ = true;
  Fortsetzen(k_, b_, f_);
  laeuft_ = false;
}

void Fraesen_Fenster::Weiter_Klick() {
  if (laeuft_) return;
  // While the controller works the click only asks it for its state.
  if (NCP_Steuerung_Beschaeftigt(k_, n_)) {
    NCP_Handabfrage(k_, b_, n_);
    return;
  }
  optionen_in_zustand();
  laeuft_ = true;
  Weiter(k_, b_, f_);
  laeuft_ = false;
}

// close() goes through closeEvent, which refuses during a run; QDialog then ends in done.
void Fraesen_Fenster::Ende_Klick() { close(); }

void Fraesen_Fenster::Objekt_Zeigen(long nummer) { objekt_->setText(QString::number(nummer)); }

void Fraesen_Fenster::Knopf_Freigeben(Fraesknopf knopf, bool frei) {
  switch (knopf) {
    case Fraesknopf::Starten: starten_->setEnabled(frei); break;
    case Fraesknopf::Weiter: weiter_->setEnabled(frei); break;
    case Fraesknopf::Ende: ende_->setEnabled(frei); break;
    case Fraesknopf::Fortsetzen: fortsetzen_->setEnabled(frei); break;
  }
}

void Fraesen_Fenster::Weiter_Fokus() { weiter_->setFocus(); }

void Fraesen_Fenster::Fenster_Fokus() {
  activateWindow();
  setFocus();
}

// The manual window over the disabled milling window; its "Ende" hands back to "Weiter".
void Fraesen_Fenster::Werkzeugwechsel_Oeffnen() {
  // The manual window opens in tool-change mode, which disables its zeroing buttons. Its callback
  // puts the focus back on "Weiter".
  auto* manuell = new Manuell_Fenster(k_, b_, f_, g_, n_, true, [this] { weiter_->setFocus(); });
  Dialog_Zeigen(this, manuell);
}

void Fraesen_Fenster::Weg_Loeschen() {
  // Either drawing callback may be empty, and then the call does nothing.
  if (spur_.Loeschen) spur_.Loeschen();
}

void Fraesen_Fenster::Weg_Punkt(double x_um, double y_um) {
  if (spur_.Punkt) spur_.Punkt(x_um, y_um);
}

void Fraesen_Fenster::changeEvent(QEvent* ereignis) {
  // Activation between two moves of a run (after a message box) changes nothing.
  if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && !laeuft_) {
    // Each activation outside a run clears k_.Pos.Ausgabe_Aktiv, sets b_.Bremsen and reveals the
    // per-object stop box, which stays visible from then on.
    k_.Pos.Ausgabe_Aktiv = false;
    b_.Bremsen = true;
    stop_je_objekt_->setVisible(true);
  }
  QDialog::changeEvent(ereignis);
}

void Fraesen_Fenster::closeEvent(QCloseEvent* ereignis) {
  if (laeuft_) {
    // Ignored while a run is inside Starten, Fortsetzen or Weiter, so the window stays open.
    ereignis->ignore();
    return;
  }
  QDialog::closeEvent(ereignis);
}

// Closing, "Ende" and Escape end here; never during a run.
void Fraesen_Fenster::done(int ergebnis) {
  if (laeuft_) return;
  if (!beendet_) {
    // While the controller still works on its buffer the window stays; the click asks it for
    // its state, so that a later one finds it done.
    if (NCP_Steuerung_Beschaeftigt(k_, n_)) {
      NCP_Handabfrage(k_, b_, n_);
      return;
    }
    // With the NC Pilot, the poll installed at this moment is stopped by passing an interval of 0.
    if (k_.Einst.Ausgabeform == 4 && n_.Handabfrage_Takt) n_.Handabfrage_Takt(0);
    // Set before the end work, so a second close only reaches QDialog::done.
    beendet_ = true;
    optionen_in_zustand();
    Fraesen_Ende(k_, f_);
    // The previous display comes back only if no other window has taken f_.Anzeige in the
    // meantime.
    if (f_.Anzeige == this) f_.Anzeige = vorige_anzeige_;
  }
  QDialog::done(ergebnis);
}

void Fraesen_Fenster::keyPressEvent(QKeyEvent* ereignis) {
  // laeuft_ limits this to runs; outside a run "s" is an ordinary key.
  if (laeuft_ && ereignis->key() == Qt::Key_S) {
    Maschine_Stoppen(k_, b_, f_, Stoppgrund::Stopp);
    return;
  }
  QDialog::keyPressEvent(ereignis);
}

bool Fraesen_Fenster::eventFilter(QObject* ziel, QEvent* ereignis) {
  if (ereignis->type() == QEvent::FocusIn) {
    // Deferred by a zero timer, so the selection is made after the focus change and after any
    // click that places the cursor, which would otherwise clear it at once.
    if (auto* feld = qobject_cast<QLineEdit*>(ziel)) QTimer::singleShot(0, feld, &QLineEdit::selectAll);
  } else if (ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    // While the run moves the machine, "s" stops it.
    if (laeuft_ && taste == Qt::Key_S) {
      Maschine_Stoppen(k_, b_, f_, Stoppgrund::Stopp);
      return true;
    }
    // Enter is always consumed in these fields, even where no next widget is set (pauses, run-in,
    // park), so it never reaches the dialog. Because the QLineEdit never sees Return, its
    // editingFinished fires only when the focus moves away.
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      QWidget* naechstes = nullptr;
      if (ziel == ab_) naechstes = bis_;
      if (ziel == bis_) naechstes = wechselhoehe_;
      // The chain runs from, to, change height, then Starten. The angle and reference fields also
      // jump to Starten.
      if (ziel == wechselhoehe_ || ziel == winkel_ || ziel == referenz_) naechstes = starten_;
      if (naechstes != nullptr) naechstes->setFocus();
      return true;
    }
  }
  // Every other event goes on unfiltered.
  return QDialog::eventFilter(ziel, ereignis);
}

}  // namespace nczam
