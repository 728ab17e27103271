// The scaling dialog "Skalieren": percentages for X, Y and Z, their coupling, old and new size.
#include "edit/ui/Skalieren_Fenster.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ui/Fensterhilfen.h"
#include "edit/Objektbefehle.h"
#include "edit/ui/Dialogfelder.h"

namespace nczam {

namespace {

// Read-only display for an old or new size: a sunken panel at least 70 pixels wide.
QLabel* wertfeld(const char* name) {
  auto* feld = new QLabel;
  feld->setObjectName(QString::fromUtf8(name));
  feld->setMinimumWidth(70);
  feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return feld;
}

}  // namespace

// The X percentage field gets the focus once the dialog is shown.
Skalieren_Fenster* Skalieren_Fenster::Oeffnen(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung,
                                              QWidget* hauptfenster) {
  auto* dialog = new Skalieren_Fenster(k, ansicht, vorbereitung);
  Dialog_Zeigen(hauptfenster, dialog);
  dialog->felder_[0]->setFocus();
  return dialog;
}

// The model is built from k.Tabelle and holds every text and flag; the widgets only mirror it
// through anzeigen().
Skalieren_Fenster::Skalieren_Fenster(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung)
    : QDialog(nullptr), k_(k), ansicht_(ansicht), vorbereitung_(vorbereitung), modell_(k.Tabelle) {
  setObjectName(QStringLiteral("Skalieren"));
  setWindowTitle(QStringLiteral("Skalieren"));

  // These name arrays are index-aligned with the columns: 0 is X, 1 is Y, 2 is Z.
  const char* feldnamen[] = {"Text1", "Text2", "Text3"};
  const char* altnamen[] = {"Label1", "Label2", "Label3"};
  const char* neunamen[] = {"Label8", "Label9", "Label10"};
  auto* raster = new QGridLayout;
  raster->addWidget(new QLabel(QStringLiteral("X:")), 0, 1);
  raster->addWidget(new QLabel(QStringLiteral("Y:")), 0, 2);
  raster->addWidget(new QLabel(QStringLiteral("Z:")), 0, 3);
  raster->addWidget(new QLabel(QStringLiteral("Angabe %:")), 1, 0);
  raster->addWidget(new QLabel(QStringLiteral("alte Größe")), 2, 0);
  raster->addWidget(new QLabel(QStringLiteral("neue Größe")), 3, 0);
  // Column i is placed in grid column i + 1, because grid column 0 holds the row captions.
  for (int i = 0; i < 3; ++i) {
    const auto s = static_cast<std::size_t>(i);
    felder_[s] = Zahlenfeld(feldnamen[s], QString::fromStdString(modell_.Prozent[s]));
    // A percentage is typed anew rather than appended to the "100" that stands there.
    Ganz_Auswaehlen_bei_Fokus(felder_[s]);
    alt_[s] = wertfeld(altnamen[s]);
    neu_[s] = wertfeld(neunamen[s]);
    raster->addWidget(felder_[s], 1, i + 1);
    raster->addWidget(alt_[s], 2, i + 1);
    raster->addWidget(neu_[s], 3, i + 1);
    // textEdited fires only on user typing, not on setText. Together with the signal blocker in
    // anzeigen(), this keeps model updates from looping.
    connect(felder_[s], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      modell_.Text_Geaendert(i, text.toStdString());
      anzeigen();
    });
    // Leaving a field lets the model settle that field's text, then everything is shown again.
    Bei_Verlassen(felder_[s], [this, i] {
      modell_.Feld_Verlassen(i);
      anzeigen();
    });
  }
  // The model decides where Enter leads next; enter() only turns its answer into a focus change.
  Bei_Enter(felder_[0], [this] { enter(Skalierfeld::Text1); });
  Bei_Enter(felder_[1], [this] { enter(Skalierfeld::Text2); });
  Bei_Enter(felder_[2], [this] { enter(Skalierfeld::Text3); });

  xy_ = new QCheckBox(QStringLiteral("X  und Y skalieren"));
  xy_->setObjectName(QStringLiteral("Check1"));
  z_ = new QCheckBox(QStringLiteral("Z skalieren"));
  z_->setObjectName(QStringLiteral("Check2"));
  // clicked comes only from the user, so the model is changed only by a real click. XY_Koppeln
  // also gets the core.
  connect(xy_, &QCheckBox::clicked, this, [this](bool an) {
    modell_.XY_Koppeln(an, k_);
    anzeigen();
  });
  connect(z_, &QCheckBox::clicked, this, [this](bool an) {
    modell_.Z_Koppeln(an);
    anzeigen();
  });

  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setObjectName(QStringLiteral("OK"));
  auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
  abbrechen->setObjectName(QStringLiteral("Abbrechen"));
  ok_->setAutoDefault(true);
  abbrechen->setAutoDefault(true);
  connect(ok_, &QPushButton::clicked, this, &Skalieren_Fenster::ok);
  // "Abbrechen" rejects without touching the model or the objects.
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  auto* haken = new QHBoxLayout;
  haken->addWidget(xy_);
  haken->addWidget(z_);
  haken->addStretch(1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(ok_);
  knoepfe->addWidget(abbrechen);
  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(raster);
  spalte->addLayout(haken);
  spalte->addLayout(knoepfe);
  // The first display has to wait until xy_, z_ and ok_ exist, since anzeigen() writes to all of
  // them.
  anzeigen();
}

void Skalieren_Fenster::anzeigen() {
  for (int i = 0; i < 3; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const QString text = QString::fromStdString(modell_.Prozent[s]);
    // The field being typed in keeps its cursor: only texts that differ are written.
    if (felder_[s]->text() != text) {
      const QSignalBlocker still(felder_[s]);
      felder_[s]->setText(text);
    }
    // A field that the model does not free is disabled, but its text is still shown.
    felder_[s]->setEnabled(modell_.Feld_frei(i));
    alt_[s]->setText(QString::fromStdString(modell_.Alt[s]));
    neu_[s]->setText(QString::fromStdString(modell_.Neu[s]));
  }
  // The blockers keep setting the check states from the model from sending any signal back.
  const QSignalBlocker still_xy(xy_);
  const QSignalBlocker still_z(z_);
  xy_->setChecked(modell_.XY_gekoppelt);
  z_->setChecked(modell_.Z_gekoppelt);
  // "OK" is enabled only while the model's OK_frei is set.
  ok_->setEnabled(modell_.OK_frei);
}

void Skalieren_Fenster::enter(Skalierfeld von) {
  switch (modell_.Nach_Enter(von)) {
    case Skalierfeld::Text1: felder_[0]->setFocus(); break;
    case Skalierfeld::Text2: felder_[1]->setFocus(); break;
    case Skalierfeld::Text3: felder_[2]->setFocus(); break;
    case Skalierfeld::OK: ok_->setFocus(); break;
  }
}

void Skalieren_Fenster::ok() {
  // The shown texts are copied into the model first, so Fehler checks exactly what the user sees.
  for (int i = 0; i < 3; ++i) modell_.Prozent[static_cast<std::size_t>(i)] = felder_[static_cast<std::size_t>(i)]->text().toStdString();
  int feld = 0;
  // On an error, Fehler reports the index of the faulty field in feld.
  if (const std::optional<std::string> fehler = modell_.Fehler(feld)) {
    // Nothing is scaled; the field keeps its text for correcting (a coupled field sends the
    // user to the field it follows).
    k_.Ob.Meldung(*fehler, "Skalieren", Symbol::Fehler, Knoepfe::OK);
    // If the faulty field is disabled, the focus goes to the X field. For example, feld = 1 with
    // Feld_frei(1) false focuses felder_[0].
    QLineEdit* falsch = felder_[static_cast<std::size_t>(modell_.Feld_frei(feld) ? feld : 0)];
    falsch->setFocus();
    falsch->selectAll();
    return;
  }
  // Each axis's percentage goes to Skalieren_Ausfuehren; only after that does accept() close the
  // dialog.
  Skalieren_Ausfuehren(k_, ansicht_, vorbereitung_, modell_.Prozentwert(0), modell_.Prozentwert(1),
                       modell_.Prozentwert(2));
  accept();
}

}  // namespace nczam
