// The manual window "manuell verfahren": jog by keypad and buttons, typed distances, zero points, approaches, reference run.
#include "milling/ui/Manuell_Fenster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Achsformeln.h"
#include "core/Zahlentext.h"
#include "core/ui/Zifferneingabe.h"
#include "gcode/GCode_Handbetrieb.h"
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Zeile.h"
#include "gcode/Kopf_Fuss_Editor.h"
#include "milling/Fraesen_NCPilot.h"
#include "milling/Maschine_Stoppen.h"
#include "milling/Manuell_GCode.h"
#include "ncpilot/NCP_Rahmen.h"
#include "motion/Achsen.h"
#include "motion/Ausgabe.h"
#include "motion/Referenzfahrt.h"

namespace nczam {

namespace {

// As in the milling window, autoDefault is off, so Enter never clicks a button and the event
// filter alone decides what Enter does.
QPushButton* knopf(const char* name, const char* text) {
  auto* k = new QPushButton(QString::fromUtf8(text));
  k->setObjectName(QString::fromUtf8(name));
  k->setAutoDefault(false);
  return k;
}

std::string text_von(const QLineEdit* f) { return f->text().toStdString(); }

// The jog buttons: key, caption, tooltip direction, object name.
struct Jogknopf {
  char Taste;
  const char* Text;
  const char* Richtung;  // for the tooltip, single axes only
  int Zeile, Spalte;
};
// Laid out like a numeric keypad, with the corner keys as diagonals. The key also forms the object
// name "Jog<key>" that the tooltip update looks up. A null Richtung marks a diagonal, both for the
// tooltip and for reacting on press.
constexpr Jogknopf kJogknoepfe[] = {
    {'7', "-X+Y (7)", nullptr, 0, 0}, {'8', "+ Y  (8)", "+ Y", 0, 1}, {'9', "+X+Y (9)", nullptr, 0, 2},
    {'4', "- X  (4)", "- X", 1, 0},   {'5', "+ Z  (5)", "+ Z", 1, 1}, {'6', "+ X  (6)", "+ X", 1, 2},
    {'1', "-X-Y (1)", nullptr, 2, 0}, {'2', "- Y  (2)", "- Y", 2, 1}, {'3', "+X-Y (3)", nullptr, 2, 2},
    {'0', "- Z  (0)", "- Z", 3, 1},
};

}  // namespace

// A numeric field at most 90 pixels wide with this window's event filter: its text is selected on
// focus, Enter moves along the field chain, and other keys are left to the field.
QLineEdit* Manuell_Fenster::zahlfeld(const char* name, const QString& text) {
  auto* feld = new QLineEdit(text);
  feld->setObjectName(QString::fromUtf8(name));
  Zifferneingabe_Einrichten(feld);
  feld->setText(text);
  feld->setMaximumWidth(90);
  feld->installEventFilter(this);
  return feld;
}

// vorige_ keeps b.Anzeige before this window takes its place. Every position display is forwarded
// to it, and done restores it.
Manuell_Fenster::Manuell_Fenster(Kern& k, Bewegung& b, Fraeszustand& fraesen, GCode_Zustand& gcode, NCP_Zustand& ncp,
                                 bool werkzeugwechsel, std::function<void()> nach_wechsel, QWidget* eltern)
    : QDialog(eltern),
      k_(k),
      b_(b),
      f_(fraesen),
      g_(gcode),
      n_(ncp),
      nach_wechsel_(std::move(nach_wechsel)),
      vorige_(b.Anzeige) {
  setObjectName(QStringLiteral("RichtTakt01"));
  setWindowTitle(QStringLiteral("manuell verfahren"));
  // Set before Manuell_Oeffnen, so that call gets h_ with the mode already known. The fields built
  // below take their starting values from h_ as it then stands.
  h_.Werkzeugwechsel = werkzeugwechsel;
  b_.Anzeige = this;
  Manuell_Oeffnen(k_, b_, h_);

  auto* spalte = new QVBoxLayout(this);
  // Feeds and outputs.
  auto* geschw = new QGroupBox(QStringLiteral("Verfahrgeschwindigkeit"));
  auto* g = new QGridLayout(geschw);
  jog_xy_ = zahlfeld("Jog_XY", QString::fromStdString(Zahl_als_Text(h_.Jog_XY)));
  jog_z_ = zahlfeld("Jog_Z", QString::fromStdString(Zahl_als_Text(h_.Jog_Z)));
  hz_xy_ = new QLabel;
  hz_xy_->setObjectName(QStringLiteral("Hz_XY"));
  hz_z_ = new QLabel;
  hz_z_->setObjectName(QStringLiteral("Hz_Z"));
  g->addWidget(new QLabel(QStringLiteral("X/Y")), 0, 0);
  g->addWidget(jog_xy_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("mm / min")), 0, 2);
  g->addWidget(hz_xy_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Z")), 2, 0);
  g->addWidget(jog_z_, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("mm / min")), 2, 2);
  g->addWidget(hz_z_, 3, 1);
  spindel_ = new QCheckBox(QStringLiteral("Spindel EIN / AUS"));
  spindel_->setObjectName(QStringLiteral("Spindel"));
  wasser_ = new QCheckBox(QStringLiteral("Wasser EIN / AUS"));
  wasser_->setObjectName(QStringLiteral("Wasser"));
  g->addWidget(spindel_, 4, 0, 1, 3);
  g->addWidget(wasser_, 5, 0, 1, 3);
  spalte->addWidget(geschw);
  // Runs straight from the box signals, not through ausfuehren, so there is no laeuft_ guard, no
  // jog feed read and no stop report. Online, the G-code route decides which of M3/M5 and M8/M9 to
  // send; otherwise the outputs are switched directly.
  const auto ausgaenge = [this] {
    h_.Spindel = spindel_->isChecked();
    h_.Wasser = wasser_->isChecked();
    if (GCode_Online(k_))
      GCode_Spindel_Wasser_Schalten(k_, b_, g_, h_);
    else
      Spindel_Wasser_Schalten(k_, b_, h_);
    // The boxes show what the outputs are.
    ausgaenge_zeigen();
  };
  // Both boxes share the handler, so each toggle passes on both states.
  connect(spindel_, &QCheckBox::toggled, this, ausgaenge);
  connect(wasser_, &QCheckBox::toggled, this, ausgaenge);

  fein_ = new QRadioButton(QStringLiteral("fein an fahren "));
  fein_->setObjectName(QStringLiteral("Fein"));
  strecke_ = new QRadioButton(QStringLiteral("Strecke durch Zahlen eingabe"));
  strecke_->setObjectName(QStringLiteral("Strecke"));
  // The two radio buttons share a parent and so exclude each other. Jogging in steps is the mode
  // shown first.
  fein_->setChecked(true);
  // fein_ passes jog keys on even while the distance group is shown (see eventFilter).
  fein_->installEventFilter(this);
  auto* wahl = new QHBoxLayout;
  wahl->addWidget(fein_);
  wahl->addWidget(strecke_);
  spalte->addLayout(wahl);

  // Jogging in steps.
  feingruppe_ = new QGroupBox(QStringLiteral("feinanfahren"));
  feingruppe_->setObjectName(QStringLiteral("feinanfahren"));
  auto* fg = new QGridLayout(feingruppe_);
  schrittweite_ = zahlfeld("Schrittweite", QString::fromStdString(h_.Schrittweite));
  schrittweite_->setToolTip(QStringLiteral("Streckenänderung in mm "));
  fg->addWidget(schrittweite_, 0, 0);
  int spalte_nr = 1;
  // The presets set both the field and h_.Schrittweite, with a decimal comma as in "0,1". Their
  // buttons join jogknoepfe_, so a jog key typed while one of them has the focus still jogs.
  for (const auto& [name, wert] : {std::pair{"10 mm", "10"}, {"5 mm", "5"}, {"1 mm", "1"}, {"0,1 mm", "0,1"}}) {
    auto* p = knopf(name, name);
    fg->addWidget(p, 0, spalte_nr++);
    const QString w = QString::fromUtf8(wert);
    connect(p, &QPushButton::clicked, this, [this, w] {
      schrittweite_->setText(w);
      h_.Schrittweite = w.toStdString();
    });
    p->installEventFilter(this);
    jogknoepfe_.push_back(p);
  }
  // The caption is taken once here; a click reads Ein_Schritt_Text anew.
  auto* ein_schritt = knopf("Ein_Schritt", Ein_Schritt_Text(k_).c_str());
  fg->addWidget(ein_schritt, 0, spalte_nr);
  connect(ein_schritt, &QPushButton::clicked, this, [this] {
    schrittweite_->setText(QString::fromStdString(Ein_Schritt_Text(k_)));
    h_.Schrittweite = Ein_Schritt_Text(k_);
  });
  ein_schritt->installEventFilter(this);
  jogknoepfe_.push_back(ein_schritt);
  auto* tasten = new QGridLayout;
  for (const Jogknopf& j : kJogknoepfe) {
    auto* p = knopf((std::string("Jog") + j.Taste).c_str(), j.Text);
    tasten->addWidget(p, j.Zeile, j.Spalte);
    const char taste = j.Taste;
    // Single axes act on release over the button, diagonals on the press.
    if (j.Richtung != nullptr)
      connect(p, &QPushButton::clicked, this, [this, taste] { Taste(taste); });
    else
      connect(p, &QPushButton::pressed, this, [this, taste] { Taste(taste); });
    p->installEventFilter(this);
    jogknoepfe_.push_back(p);
    // Kept for focus: activation and Enter in a feed field put the focus on the "-X+Y" button.
    if (taste == '7') jog7_ = p;
  }
  // Stopp acts twice. On press it stops at once, refreshes the boxes and, with the NC Pilot, asks
  // the controller for its state. On release Taste('s') stops again, which Maschine_Stoppen
  // allows, keeping the first reason.
  auto* stopp = knopf("Stopp", "Stopp");
  tasten->addWidget(stopp, 3, 2);
  connect(stopp, &QPushButton::pressed, this, [this] {
    Maschine_Stoppen(k_, b_, f_, Stoppgrund::Stopp);
    ausgaenge_zeigen();
    if (k_.Einst.Ausgabeform == 4) NCP_Handabfrage(k_, b_, n_);
  });
  connect(stopp, &QPushButton::released, this, [this] { Taste('s'); });
  stopp->installEventFilter(this);
  jogknoepfe_.push_back(stopp);
  // The keypad sits below the step row, across its six columns.
  fg->addLayout(tasten, 1, 0, 1, 6);
  spalte->addWidget(feingruppe_);

  // Distances.
  streckengruppe_ = new QGroupBox(QStringLiteral("Strecken verfahren in mm"));
  streckengruppe_->setObjectName(QStringLiteral("Strecken"));
  auto* sg = new QGridLayout(streckengruppe_);
  const char* namen[] = {"X verfahren", "Y verfahren", "Z verfahren"};
  const char* objekte[] = {"Strecke_X", "Strecke_Y", "Strecke_Z"};
  const char* l54[] = {"L54 R1=", "L54 R2=", "L54 R3="};
  for (int i = 0; i < 3; ++i) {
    const auto a = static_cast<size_t>(i);
    strecken_[a] = zahlfeld(objekte[i], QStringLiteral("0"));
    sg->addWidget(new QLabel(QString::fromUtf8(namen[i])), i, 0);
    sg->addWidget(strecken_[a], i, 1);
    sg->addWidget(new QLabel(QString::fromUtf8(l54[i])), i, 2);
    nullpunkt_[a] = new QLabel;
    nullpunkt_[a]->setObjectName(QStringLiteral("Nullpunkt%1").arg(i));
    sg->addWidget(nullpunkt_[a], i, 3);
    // An emptied distance field falls back to "0".
    connect(strecken_[a], &QLineEdit::editingFinished, this, [this, a] {
      if (strecken_[a]->text().isEmpty()) strecken_[a]->setText(QStringLiteral("0"));
    });
  }
  verfahren_ = knopf("verfahten", "verfahten");
  sg->addWidget(verfahren_, 3, 1);
  connect(verfahren_, &QPushButton::clicked, this, [this] {
    // The three distances and the box states go into h_ before the move.
    ausfuehren([this] {
      for (size_t a = 0; a < 3; ++a) h_.Strecke[a] = text_von(strecken_[a]);
      h_.Spindel = spindel_->isChecked();
      h_.Wasser = wasser_->isChecked();
      if (GCode_Online(k_))
        GCode_Strecke_Verfahren(k_, b_, g_, h_);
      else
        Strecke_Verfahren(k_, b_, h_);
    });
    // The fields show h_.Strecke as the command left it, and the focus returns to the X distance.
    for (size_t a = 0; a < 3; ++a) strecken_[a]->setText(QString::fromStdString(h_.Strecke[a]));
    strecken_[0]->setFocus();
  });
  streckengruppe_->setVisible(false);
  spalte->addWidget(streckengruppe_);
  // The mode radio swaps the jog and distance groups, so only one of them is visible at a time.
  connect(strecke_, &QRadioButton::toggled, this, [this](bool an) {
    feingruppe_->setVisible(!an);
    streckengruppe_->setVisible(an);
  });

  // Zero points, read-outs, approaches.
  auto* nullgruppe = new QGroupBox(QStringLiteral("Nullpunkte und Geschwingigkeit"));
  auto* ng = new QGridLayout(nullgruppe);
  const char* ist_namen[] = {"X Position in mm", "Y Position in mm", "Z Position in mm"};
  const char* ref_namen[] = {"X Ref.Position in mm", "Y Ref.Position in mm", "Z Ref.Position in mm"};
  for (int i = 0; i < 3; ++i) {
    const auto a = static_cast<size_t>(i);
    ist_[a] = new QLabel;
    ist_[a]->setObjectName(QStringLiteral("Ist%1").arg(i));
    ref_[a] = new QLabel;
    ref_[a]->setObjectName(QStringLiteral("Ref%1").arg(i));
    ng->addWidget(new QLabel(QString::fromUtf8(ist_namen[i])), i, 0);
    ng->addWidget(ist_[a], i, 1);
    ng->addWidget(new QLabel(QString::fromUtf8(ref_namen[i])), i, 2);
    ng->addWidget(ref_[a], i, 3);
  }
  // The offset value is shown from k_ and b_ and replaced by its rule's text when the field is
  // left.
  verrechnung_ = zahlfeld("Verrechnungswert", QString::fromStdString(Verrechnungswert_Text(k_, b_)));
  ng->addWidget(new QLabel(QStringLiteral("Verrechnungswert i mm")), 3, 0);
  ng->addWidget(verrechnung_, 3, 1);
  connect(verrechnung_, &QLineEdit::editingFinished, this, [this] {
    verrechnung_->setText(QString::fromStdString(Verrechnungswert_Verlassen(k_, b_, text_von(verrechnung_))));
  });
  // Places buttons from row 4 onward, four per row, in the order they are added.
  int z = 4, s = 0;
  auto reihe = [&](QPushButton* p) {
    ng->addWidget(p, z, s);
    if (++s == 4) {
      s = 0;
      ++z;
    }
  };
  const std::pair<const char*, Achse> achsen[] = {{"X = 0", X}, {"Y = 0", Y}, {"Z = 0", Z}};
  for (const auto& [text, a] : achsen) {
    auto* p = knopf(text, text);
    const Achse achse = a;
    connect(p, &QPushButton::clicked, this, [this, achse] {
      ausfuehren([this, achse] {
        // Per axis, the NC Pilot's zero comes first, then the local zero point, then the online
        // G-code line.
        if (k_.Einst.Ausgabeform == 4) NCP_Nullpunkt_Achse(k_, b_, n_, achse);
        Nullpunkt_Setzen(k_, b_, achse);
        if (GCode_Online(k_)) GCode_Nullpunkt_Achse(k_, g_);
      });
    });
    nullknoepfe_.push_back(p);
    reihe(p);
  }
  auto* alle = knopf("Alle_0", "G54 G92 (L54) X ,Y, Z = 0");
  connect(alle, &QPushButton::clicked, this, [this] {
    ausfuehren([this] {
      // Online, the three zero points are first set from the reference positions, converted to mm
      // per axis, before the line goes out. The NC Pilot and the local zeroing follow.
      if (GCode_Online(k_)) {
        for (const Achse a : {X, Y, Z})
          k_.Pos.Nullpunkt_mm[a] = mm_Achse(k_.Einst, a, static_cast<double>(k_.Pos.RefPosition[a]));
        GCode_Nullpunkt_Alle(k_, g_);
      }
      if (k_.Einst.Ausgabeform == 4) NCP_Nullpunkt_Alle(k_, b_, n_);
      Nullpunkt_Setzen_Alle(k_, b_);
      // The preparation hears of the new material zero only when it asked through
      // Fuer_Materialpunkt, the table holds data and the callback is set.
      if (material_ != nullptr && !k_.Tabelle.Leer() && rueckmeldung_.Nullpunkt_Gesetzt)
        rueckmeldung_.Nullpunkt_Gesetzt(k_.Pos.Nullpunkt_mm);
    });
  });
  nullknoepfe_.push_back(alle);
  reihe(alle);
  for (int n = 54; n <= 59; ++n) {
    const std::string name = "G" + std::to_string(n);
    auto* p = knopf(name.c_str(), name.c_str());
    // G54 .. G59 select a zero point directly, outside ausfuehren. They sit in nullknoepfe_, so
    // tool-change mode disables them too.
    connect(p, &QPushButton::clicked, this, [this, n] { Nullpunkt_Waehlen(k_, b_, n); });
    nullknoepfe_.push_back(p);
    reihe(p);
  }
  auto* g54 = knopf("G54_Anfahren", "G54 Material-Nullpunkt anfahren");
  connect(g54, &QPushButton::clicked, this, [this] {
    ausfuehren([this] {
      // Online, the line depends on whether the Z actual position is above 0, and it uses the jog
      // feeds.
      if (GCode_Online(k_))
        GCode_G54_Anfahren(k_, g_, k_.Pos.IstPosition[Z] > 0, h_.Jog_XY, h_.Jog_Z);
      else
        G54_Anfahren(k_, b_, h_);
    });
    // The typed distances return to "0" after the approach.
    for (QLineEdit* f : strecken_) f->setText(QStringLiteral("0"));
  });
  auto* g53 = knopf("G53_Anfahren", "Maschinen Nullpunk anfahren G53");
  // There is no online branch here: G53_Anfahren runs for every output type.
  connect(g53, &QPushButton::clicked, this, [this] { ausfuehren([this] { G53_Anfahren(k_, b_, h_); }); });
  auto* referenz = knopf("Referenzfahrt", "Referenzfahrt");
  connect(referenz, &QPushButton::clicked, this, [this] {
    ausfuehren([this] {
      // Online, the reference lines are sent first; the reference run itself then runs on the NC
      // Pilot or locally. The false below means a stop during it halts the machine without a
      // message.
      if (GCode_Online(k_)) GCode_Referenzfahrt_Zeilen(k_, g_);
      if (k_.Einst.Ausgabeform == 4)
        NCP_Referenzfahrt(k_, b_, n_);
      else
        Referenzfahrt(k_, b_);
    }, false);
  });
  auto* werkzeug = knopf("Werkzeug_Nullen", "Werkzeug ab Nullen");
  // As with the reference run, a stop here is not reported in a message.
  connect(werkzeug, &QPushButton::clicked, this,
          [this] { ausfuehren([this] { Werkzeug_Nullen(k_, b_); }, false); });
  auto* notaus = knopf("NotAus", "Zurücksetzen NOT-AUS");
  connect(notaus, &QPushButton::clicked, this, [this] {
    ausfuehren([this] {
      // The local reset comes first, then the online line, then a new link with the NC Pilot.
      NotAus_Zuruecksetzen(k_, b_);
      if (GCode_Online(k_)) GCode_NotAus_Zuruecksetzen(k_, g_);
      if (k_.Einst.Ausgabeform == 4) NCP_Neu_Verbinden(k_, n_);
    });
  });
  // NotAus passes jog keys on in both modes.
  notaus->installEventFilter(this);
  auto* init = knopf("Init", "Init");
  // Init is shown only for Ausgabeform 1.
  init->setVisible(k_.Einst.Ausgabeform == 1);
  connect(init, &QPushButton::clicked, this, [this] { Signale_Init(k_, b_); });
  auto* ende = knopf("Ende", "Ende");
  connect(ende, &QPushButton::clicked, this, [this] { close(); });
  for (QPushButton* p : {g54, g53, referenz, werkzeug, notaus, init, ende}) reihe(p);
  // The zeroing buttons, the reference run and the material-zero approach pass keys on while
  // the jog group is shown.
  for (QPushButton* p : nullknoepfe_) p->installEventFilter(this);
  // Besides NotAus, these get the filter, so a jog key typed on them still jogs while the jog
  // group is shown.
  for (QPushButton* p : {g54, referenz}) p->installEventFilter(this);
  spalte->addWidget(nullgruppe);

  // Lines typed for the controller, with the online G-code output only.
  auto* direktgruppe = new QGroupBox(QStringLiteral("Direckt Modus"));
  direktgruppe->setObjectName(QStringLiteral("Direkt_Modus"));
  auto* dg = new QHBoxLayout(direktgruppe);
  direkt_ = new QLineEdit(QStringLiteral("# G0"));
  direkt_->setObjectName(QStringLiteral("Direktbefehl"));
  direkt_->installEventFilter(this);
  dg->addWidget(direkt_, 1);
  // "&&" shows a single '&' in the caption instead of making a mnemonic.
  auto* p_und_k = knopf("P_und_K", "P && K");
  connect(p_und_k, &QPushButton::clicked, this, [this] { ausfuehren([this] { GCode_P_und_K(k_, g_); }); });
  dg->addWidget(p_und_k);
  // The direct-line group is shown only with the online G-code output.
  direktgruppe->setVisible(GCode_Online(k_));
  spalte->addWidget(direktgruppe);

  // In tool-change mode the axis zeroing, "Alle_0" and G54 .. G59 are disabled, so the zero points
  // cannot be changed from this window.
  if (werkzeugwechsel)
    for (QPushButton* p : nullknoepfe_) p->setEnabled(false);
  // With the NC Pilot the controller is polled while the window is open; the milling run sets
  // and stops the same timer through the link.
  if (k_.Einst.Ausgabeform == 4) {
    abfrage_ = new QTimer(this);
    abfrage_->setObjectName(QStringLiteral("NCP_Abfrage"));
    connect(abfrage_, &QTimer::timeout, this, [this] {
      // A tick that comes during a command is skipped; the next tick polls.
      if (!laeuft_) NCP_Handabfrage(k_, b_, n_);
    });
    abfrage_->start(500);
    // The poll that ran before (the main window's) pauses while this window polls.
    vorige_abfrage_ = std::move(n_.Handabfrage_Takt);
    if (vorige_abfrage_) vorige_abfrage_(0);
    // Whoever calls Handabfrage_Takt from now on drives this window's timer: a positive interval
    // restarts it, and 0 or less stops it. The lambda holds this, so done or the destructor must
    // put the previous setter back.
    n_.Handabfrage_Takt = [this](int ms) {
      if (ms > 0)
        abfrage_->start(ms);
      else
        abfrage_->stop();
    };
  }
  // Online the link opens (an open one stays as it is) and the controller is asked for its state.
  if (GCode_Online(k_)) {
    // Deferred to the event loop, so the link opens after the constructor has finished. The state
    // query follows only when opening succeeded.
    QTimer::singleShot(0, this, [this] {
      ausfuehren([this] {
        if (GCode_Verbindung_Oeffnen(k_, g_)) GCode_Handfenster_Geoeffnet(k_, g_);
      });
    });
  }
  // With the G-code written to a file there is no machine to move.
  if (k_.Einst.Ausgabeform == 7 && k_.Einst.GCode_in_Datei != 0) {
    // Every group with a move, a zero point or an output is disabled, including Ende, which sits
    // in the zero group. The frame's close button and Escape still end the window.
    for (QWidget* gruppe : {static_cast<QWidget*>(geschw), static_cast<QWidget*>(feingruppe_),
                            static_cast<QWidget*>(streckengruppe_), static_cast<QWidget*>(nullgruppe)})
      gruppe->setEnabled(false);
    // The message appears once the event loop runs, after the window is built.
    QTimer::singleShot(0, this, [this] {
      k_.Ob.Meldung("Nicht möglich Daten werden in Datei deschriebeb", "NC ZAM", Symbol::Information, Knoepfe::OK);
    });
  }

  // Field rules.
  connect(schrittweite_, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Keeps the tooltips of the six single-axis buttons in step with the step text, finding them
    // by their "Jog<key>" names.
    for (const Jogknopf& j : kJogknoepfe)
      if (j.Richtung != nullptr)
        if (auto* p = findChild<QPushButton*>(QStringLiteral("Jog%1").arg(QChar(j.Taste))))
          p->setToolTip(QStringLiteral("um %1 mm in %2 verfahren").arg(t, QString::fromUtf8(j.Richtung)));
  });
  connect(schrittweite_, &QLineEdit::editingFinished, this, [this] {
    // The step rule's text replaces what was typed.
    schrittweite_->setText(QString::fromStdString(Schrittweite_Verlassen(k_, h_, text_von(schrittweite_))));
  });
  connect(jog_xy_, &QLineEdit::editingFinished, this, [this] {
    // A feed that is not a number counts as 0.
    h_.Jog_XY = Zahl_Lesen(text_von(jog_xy_)).value_or(0);
    frequenzen_zeigen();
  });
  connect(jog_z_, &QLineEdit::editingFinished, this, [this] {
    // The Z feed rule also sees the X/Y feed text.
    jog_z_->setText(QString::fromStdString(Jog_Z_Verlassen(k_, h_, text_von(jog_xy_), text_von(jog_z_))));
    frequenzen_zeigen();
  });
  // Sets the tooltips for the starting step.
  emit schrittweite_->textChanged(schrittweite_->text());
  frequenzen_zeigen();
  felder_zeigen();
  ausgaenge_zeigen();
  Positionen_Anzeigen(k_, b_);
}

// The state may be gone when the window goes (with its owner): everything is handed back in done().
Manuell_Fenster::~Manuell_Fenster() {
  // Acts only when done never ran, so n_ does not keep a poll setter that captures this window.
  if (abfrage_ != nullptr && !beendet_) n_.Handabfrage_Takt = std::move(vorige_abfrage_);
}

void Manuell_Fenster::Fuer_Materialpunkt(const Vorbereitungszustand& v, Materialpunkt_Rueckmeldung r) {
  // v must stay alive while the window is open, because Alle_0 and done read it through material_.
  material_ = &v;
  rueckmeldung_ = std::move(r);
}

void Manuell_Fenster::frequenzen_zeigen() {
  // Fills the two frequency labels under the feeds from the current jog feeds.
  hz_xy_->setText(QString::fromStdString(Frequenz_Text(k_, X, h_.Jog_XY)));
  hz_z_->setText(QString::fromStdString(Frequenz_Text(k_, Z, h_.Jog_Z)));
}

void Manuell_Fenster::felder_zeigen() {
  schrittweite_->setText(QString::fromStdString(h_.Schrittweite));
  for (size_t a = 0; a < 3; ++a) strecken_[a]->setText(QString::fromStdString(h_.Strecke[a]));
}

void Manuell_Fenster::Positionen_Zeigen(const Positionstexte& t) {
  // Checked per axis because b_.Anzeige already points here while the constructor runs, before the
  // labels exist.
  for (size_t a = 0; a < 3 && ist_[a] != nullptr; ++a) {
    ist_[a]->setText(QString::fromStdString(t.Ist[a]));
    ref_[a]->setText(QString::fromStdString(t.Ref[a]));
    nullpunkt_[a]->setText(QString::fromStdString(t.Nullpunkt[a]));
  }
  // The display that was active before receives every update too.
  vorige_->Positionen_Zeigen(t);
}

// Every machine command of the window runs here, one at a time. The jog feeds are read fresh, the
// command runs with laeuft_ set, the NC Pilot gets the open segments, and a stop that arose during
// the command is handled. Example: with Abbruch false before, a command that stops ends in
// Stopp_Melden and a message; with Abbruch already true, the report flags stay and no new report
// is made.
void Manuell_Fenster::ausfuehren(const std::function<void()>& befehl, bool stopp_melden) {
  if (laeuft_) return;
  h_.Jog_XY = Zahl_Lesen(text_von(jog_xy_)).value_or(0);
  h_.Jog_Z = Zahl_Lesen(text_von(jog_z_)).value_or(0);
  const bool gestoppt = k_.Stopp.Abbruch;
  // A stop that comes during this command is shown, even if an earlier one was.
  if (!gestoppt) f_.Stopp_Gemeldet = f_.Weg_Angehalten = false;
  laeuft_ = true;
  befehl();
  // The controller gets the last moves of the command at once.
  if (k_.Einst.Ausgabeform == 4) NCP_Offene_Segmente_Senden(k_, b_, n_);
  laeuft_ = false;
  // With stopp_melden false the outputs are still stopped with the found reason, but no position
  // file is written and no message is shown.
  if (!gestoppt && k_.Stopp.Abbruch) {
    if (stopp_melden)
      Stopp_Melden(k_, b_, f_);
    else
      Maschine_Stoppen(k_, b_, f_, Stoppgrund_Ermitteln(k_, b_));
  }
  // The boxes are set from the outputs after every command, including a skipped one.
  ausgaenge_zeigen();
}

void Manuell_Fenster::ausgaenge_zeigen() {
  // Signals are blocked, so setting the boxes does not run their handler and send M-codes again.
  const QSignalBlocker sperre_spindel(spindel_);
  const QSignalBlocker sperre_wasser(wasser_);
  spindel_->setChecked(b_.Spindel_Ein);
  wasser_->setChecked(b_.Wasser_Ein);
}

// Every keypad key, jog button and filtered key press ends here.
void Manuell_Fenster::Taste(char taste) {
  // The stop acts at once, also while a move runs (the key comes in with its window events).
  if (taste == 's' || taste == 'S') {
    Maschine_Stoppen(k_, b_, f_, Stoppgrund::Stopp);
    ausgaenge_zeigen();
    return;
  }
  // The step is taken from the field as it stands, even if the field was never left.
  h_.Schrittweite = text_von(schrittweite_);
  ausfuehren([this, taste] {
    if (GCode_Online(k_))
      GCode_Jogtaste(k_, b_, g_, h_, taste);
    else
      Jogtaste(k_, b_, h_, taste);
  });
  // "+" and "-" change h_.Schrittweite, and the field shows the new step.
  if (taste == '+' || taste == '-') schrittweite_->setText(QString::fromStdString(h_.Schrittweite));
}

void Manuell_Fenster::direktbefehl_senden() {
  const std::string zeile = text_von(direkt_);
  // zeile is captured by reference, and ausfuehren runs the command before it returns. The field
  // is cleared even when the command was skipped.
  ausfuehren([this, &zeile] { GCode_Zeile(k_, g_, zeile); });
  direkt_->clear();
}

void Manuell_Fenster::changeEvent(QEvent* ereignis) {
  // On activation outside a move: the brake flag is set, the boxes and positions are refreshed,
  // and the lamp timer starts at 50 through b_.Anzeige, which is this window. The focus goes to
  // the "-X+Y" button while the jog group shows.
  if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && !laeuft_) {
    b_.Bremsen = true;
    ausgaenge_zeigen();
    Positionen_Anzeigen(k_, b_);
    b_.Anzeige->Lampentimer_Starten(50);
    if (jog7_ != nullptr && feingruppe_->isVisible()) jog7_->setFocus();
  }
  QDialog::changeEvent(ereignis);
}

void Manuell_Fenster::closeEvent(QCloseEvent* ereignis) {
  // No closing during a command.
  if (laeuft_) {
    ereignis->ignore();
    return;
  }
  QDialog::closeEvent(ereignis);
}

// "Ende", closing and Escape end here; never during a move.
void Manuell_Fenster::done(int ergebnis) {
  if (laeuft_) return;
  if (!beendet_) {
    // Set first, so the destructor leaves n_.Handabfrage_Takt alone and a second done reaches only
    // QDialog::done.
    beendet_ = true;
    if (abfrage_ != nullptr) {
      // A poll the milling run asked for goes on in the main window.
      const bool lief = abfrage_->isActive();
      abfrage_->stop();
      n_.Handabfrage_Takt = std::move(vorige_abfrage_);
      // Example: if the run's poll was active here when the window closes, the main window's
      // setter comes back and is started at 500 ms.
      if (lief && k_.Einst.Ausgabeform == 4 && n_.Handabfrage_Takt) n_.Handabfrage_Takt(500);
    }
    if (b_.Anzeige == this) b_.Anzeige = vorige_;
    // Manuell_Ende runs after the display has been handed back.
    Manuell_Ende(k_, b_, h_);
    if (h_.Werkzeugwechsel && nach_wechsel_) nach_wechsel_();
    // The preparation is told that the window ended only when it asked for a material point.
    if (material_ != nullptr && material_->Materialpunkt_Anforderung && rueckmeldung_.Ende) rueckmeldung_.Ende();
  }
  QDialog::done(ergebnis);
}

bool Manuell_Fenster::eventFilter(QObject* ziel, QEvent* ereignis) {
  if (ereignis->type() == QEvent::FocusIn) {
    // Deferred so the selection survives the focus change and any click that places the cursor.
    if (auto* feld = qobject_cast<QLineEdit*>(ziel)) QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    return QDialog::eventFilter(ziel, ereignis);
  }
  if (ereignis->type() != QEvent::KeyPress) return QDialog::eventFilter(ziel, ereignis);
  auto* taste = static_cast<QKeyEvent*>(ereignis);
  // While a move runs, "s" stops it wherever the focus is.
  if (laeuft_ && (taste->text() == QStringLiteral("s") || taste->text() == QStringLiteral("S"))) {
    Taste('s');
    return true;
  }
  if (ziel == direkt_) {
    // Enter sends the line and clears the field.
    if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
      direktbefehl_senden();
      return true;
    }
    // Letters typed as capitals, but for n, o, q, r and t.
    const QString text = taste->text();
    // Only a single letter is remapped; digits, signs and other keys go to the field unchanged.
    if (text.size() != 1 || !text.at(0).isLetter()) return false;
    const char32_t zeichen = text.at(0).unicode();
    const char32_t neu = Direktbefehl_Zeichen(zeichen);
    // A letter that Direktbefehl_Zeichen leaves as it is goes to the field as typed.
    if (neu == zeichen) return false;
    direkt_->insert(QString(QChar(static_cast<char16_t>(neu))));
    return true;
  }
  // Other fields handle every key but Enter themselves, so digits typed there never jog.
  if (auto* feld = qobject_cast<QLineEdit*>(ziel)) {
    if (taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter) return false;
    QWidget* naechstes = nullptr;
    // From a feed field the focus goes to "verfahten" when the distance group is visible, else to
    // the "-X+Y" button. From the distances and the offset value it goes to "verfahten", and the
    // step field keeps it. Enter is consumed in every case.
    if (feld == jog_xy_ || feld == jog_z_)
      naechstes = verfahren_->isVisible() ? static_cast<QWidget*>(verfahren_) : jog7_;
    else if (feld == strecken_[0] || feld == strecken_[1] || feld == strecken_[2] || feld == verrechnung_)
      naechstes = verfahren_;
    if (naechstes != nullptr) naechstes->setFocus();
    return true;
  }
  const QString text = taste->text();
  if (text.size() != 1) return false;
  // A character outside Latin-1 turns to 0 and is no jog key.
  const char c = text.at(0).toLatin1();
  const bool jogtaste = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 's' || c == 'S';
  if (!jogtaste) return false;
  // The zeroing buttons and approaches pass keys on only while the jog group is shown.
  const bool immer = ziel == fein_ || std::find(jogknoepfe_.begin(), jogknoepfe_.end(), ziel) != jogknoepfe_.end() ||
                     ziel->objectName() == QStringLiteral("NotAus");
  // Example: with the distance group shown, "5" typed on "X = 0" goes to that button as usual,
  // while on NotAus it still reaches Taste('5').
  if (!immer && !feingruppe_->isVisible()) return false;
  // A jog key on any of these widgets acts as its keypad button would. "s" here, outside a move,
  // stops through Taste as well.
  Taste(c);
  return true;
}

}  // namespace nczam
