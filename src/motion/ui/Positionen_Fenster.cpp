// The reference-position window "Ref.Positionen" and the switch definition window "Endschalter und Sonderfunktionen".
#include "motion/ui/Positionen_Fenster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Achsformeln.h"
#include "core/Zahlentext.h"
#include "motion/Endschalter_Definition.h"

namespace nczam {

// Keeps the display that was in b.Anzeige as vorige_ before installing itself, so every display
// call this window does not handle is passed on to it. It then builds one label and value row per
// axis, plus the close button.
Positionen_Fenster::Positionen_Fenster(Kern& k, Bewegung& b, QWidget* eltern)
    : QDialog(eltern), k_(k), b_(b), vorige_(b.Anzeige) {
  setObjectName(QStringLiteral("Positionen"));
  setWindowTitle(QStringLiteral("Ref.Positionen"));
  auto* raster = new QGridLayout(this);
  const char* namen[] = {"X Ref.Punkt:", "Y Ref.Punkt", "Z Ref.Punkt"};
  for (int i = 0; i < 3; ++i) {
    raster->addWidget(new QLabel(QString::fromUtf8(namen[i])), i, 0);
    auto* wert = new QLabel;
    wert->setObjectName(QStringLiteral("Ref%1").arg(i));
    wert->setMinimumWidth(100);
    wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raster->addWidget(wert, i, 1);
    // werte_ is indexed 0 .. 2 in the same order as Achse X, Y, Z, which zeigen relies on when it
    // indexes with the axis.
    werte_[static_cast<size_t>(i)] = wert;
  }
  auto* schliessen = new QPushButton(QStringLiteral("Schliesen"));
  schliessen->setObjectName(QStringLiteral("Schliesen"));
  raster->addWidget(schliessen, 3, 1);
  // Closing through reject, like the frame's close and Escape, ends in done(), where the display
  // is handed back.
  connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
  // From here on the motion layer's position updates reach this window; vorige_ was taken in the
  // initializer list, before this line overwrites b.Anzeige.
  b_.Anzeige = this;
  // Fills the values at once from RefPosition, so the window is not empty until the first
  // Positionen_Zeigen.
  zeigen();
}

// The state may be gone when the window goes (with its owner): the display is handed back in done().
Positionen_Fenster::~Positionen_Fenster() = default;

void Positionen_Fenster::done(int ergebnis) {
  // Hands back only if this window is still the display; if another one replaced it meanwhile,
  // that newer display is left in place.
  if (b_.Anzeige == this) b_.Anzeige = vorige_;
  QDialog::done(ergebnis);
}

void Positionen_Fenster::zeigen() {
  // Reads RefPosition in steps, converts it to mm with mm_Achse and formats it with
  // Positionsformat.
  for (const Achse a : {X, Y, Z})
    werte_[a]->setText(QString::fromStdString(
        Positionsformat(mm_Achse(k_.Einst, a, static_cast<double>(k_.Pos.RefPosition[a])))));
}

void Positionen_Fenster::Positionen_Zeigen(const Positionstexte& t) {
  // Uses the reference texts already formatted in t, then forwards t so the replaced display keeps
  // updating while this window is open.
  for (size_t a = 0; a < 3; ++a) werte_[a]->setText(QString::fromStdString(t.Ref[a]));
  vorige_->Positionen_Zeigen(t);
}

void Positionen_Fenster::changeEvent(QEvent* ereignis) {
  // Re-reads RefPosition each time the window becomes the active one, not only when a position
  // update arrives.
  if (ereignis->type() == QEvent::ActivationChange && isActiveWindow()) zeigen();
  QDialog::changeEvent(ereignis);
}

namespace {

QPushButton* knopf(const char* name, const char* text) {
  auto* k = new QPushButton(QString::fromUtf8(text));
  k->setObjectName(QString::fromUtf8(name));
  // Without auto-default, the focused button does not become the dialog's default, so Enter does
  // not press it.
  k->setAutoDefault(false);
  return k;
}

}  // namespace

Endschalter_Fenster::Endschalter_Fenster(Kern& k, Bewegung& b, QWidget* eltern) : QDialog(eltern), k_(k), b_(b) {
  setObjectName(QStringLiteral("EndschalterDef"));
  setWindowTitle(QStringLiteral("Endschalter und Sonderfunktionen"));
  auto* spalte = new QVBoxLayout(this);
  x_negativ_ = new QCheckBox(QStringLiteral("Endschalter X  in negativer  Richtung"));
  x_negativ_->setObjectName(QStringLiteral("X_negativ"));
  // The boxes start from the settings; they are written back only by "Ende", so closing the window
  // any other way drops changes to them.
  x_negativ_->setChecked(k_.Einst.Endschalterrichtung[X] == -1);
  y_negativ_ = new QCheckBox(QStringLiteral("Endschalter Y  in negativer  Richtung"));
  y_negativ_->setObjectName(QStringLiteral("Y_negativ"));
  y_negativ_->setChecked(k_.Einst.Endschalterrichtung[Y] == -1);
  spalte->addWidget(x_negativ_);
  spalte->addWidget(y_negativ_);
  // The five labels line up with indices 0 .. 4 of Schalter_Lesen's result: X, Y, Z, W and the
  // emergency stop.
  const char* namen[] = {"X - Endschalter Pin 13", "Y - Ensdchalter Pin 12", "Z - Endschalter Pin 10",
                         "W - Endschalter Pin 15", "Not Aus Pin 11\nEndschalter Kette"};
  for (size_t i = 0; i < 5; ++i) {
    auto* l = new QLabel(QString::fromUtf8(namen[i]));
    l->setObjectName(QStringLiteral("Schalter%1").arg(i + 1));
    // Needed for the label to paint the palette's Window colour that Anzeigen sets.
    l->setAutoFillBackground(true);
    spalte->addWidget(l);
    schalter_[i] = l;
  }
  spalte->addWidget(new QLabel(QString::fromUtf8("Grün oder Rot = Schalter gesetzt")));
  spalte->addWidget(new QLabel(QStringLiteral("Grau = nicht  aktiv")));
  auto* lernen = knopf("Definition", "Endschalter- Definition");
  auto* notaus = knopf("NotAus_negieren", "Not Aus negieren");
  auto* w = knopf("W_negieren", "W Endschalter negieren");
  auto* achsen = knopf("Endschalter_negieren", "Endschalter negieren");
  auto* ende = knopf("Ende", "Ende");
  for (QPushButton* p : {lernen, notaus, w, achsen, ende}) spalte->addWidget(p);
  connect(lernen, &QPushButton::clicked, this, [this] { Endschalter_Definieren(k_, b_); });
  connect(notaus, &QPushButton::clicked, this, [this] { NOT_AUS_Negieren(k_); });
  connect(w, &QPushButton::clicked, this, [this] { W_Schalter_Negieren(k_); });
  connect(achsen, &QPushButton::clicked, this, [this] { Endschalter_Negieren(k_); });
  // Only this button stores the X and Y switch sides: checked gives -1, unchecked gives 1.
  connect(ende, &QPushButton::clicked, this, [this] {
    k_.Einst.Endschalterrichtung[X] = x_negativ_->isChecked() ? -1 : 1;
    k_.Einst.Endschalterrichtung[Y] = y_negativ_->isChecked() ? -1 : 1;
    close();
  });
  // Polls the switch inputs every 300 ms for the whole time the window is open.
  takt_.setInterval(300);
  connect(&takt_, &QTimer::timeout, this, [this] { Anzeigen(); });
  takt_.start();
  Anzeigen();
}

void Endschalter_Fenster::Anzeigen() {
  const auto zustand = Schalter_Lesen(k_, b_);
  for (size_t i = 0; i < 5; ++i) {
    QPalette farben = palette();
    // A state of 1 colours the label green, or red for index 4 (the emergency stop). Any other
    // state keeps the window's own palette, the grey "not active" look.
    if (zustand[i] == 1) farben.setColor(QPalette::Window, i == 4 ? QColor(255, 0, 0) : QColor(0, 200, 0));
    schalter_[i]->setPalette(farben);
    // Exposes the state as a property, so it can be read without looking at colours.
    schalter_[i]->setProperty("gesetzt", zustand[i] == 1);
  }
}

void Endschalter_Fenster::closeEvent(QCloseEvent* ereignis) {
  // Stops the polling so no Schalter_Lesen runs after the window has closed.
  takt_.stop();
  QDialog::closeEvent(ereignis);
}

}  // namespace nczam
