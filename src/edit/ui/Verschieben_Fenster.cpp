// The move dialog "Objekt verschieben": X and Y offsets in mm for the marked objects and the current one.
#include "edit/ui/Verschieben_Fenster.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Fensterhilfen.h"
#include "edit/Objektbefehle.h"
#include "edit/ui/Dialogfelder.h"

namespace nczam {

// The dialog is kept on top and then shown over the main window.
Verschieben_Fenster* Verschieben_Fenster::Oeffnen(Kern& k, Ansichtszustand& ansicht,
                                                  Vorbereitungszustand& vorbereitung, QWidget* hauptfenster) {
  auto* dialog = new Verschieben_Fenster(k, ansicht, vorbereitung);
  Immer_Oben(dialog);
  Dialog_Zeigen(hauptfenster, dialog);
  // The guarded pointer lets the queued focus step do nothing if the main window is gone by the
  // time the dialog finishes.
  if (hauptfenster != nullptr) {
    const QPointer<QWidget> wer(hauptfenster);
    QObject::connect(dialog, &QDialog::finished, hauptfenster, [wer] {
      if (!wer) return;
      // finished fires for both "OK" and cancel, so either way the focus ends on "HoehenBTN" when
      // that button exists.
      if (auto* knopf = wer->findChild<QWidget*>(QStringLiteral("HoehenBTN"))) knopf->setFocus();
    });
  }
  // The X field takes the focus first; Enter then leads on to Y and then to "OK".
  dialog->x_->setFocus();
  return dialog;
}

Verschieben_Fenster::Verschieben_Fenster(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung)
    : QDialog(nullptr), k_(k), ansicht_(ansicht), vorbereitung_(vorbereitung) {
  setObjectName(QStringLiteral("Verschieben"));
  setWindowTitle(QStringLiteral("Objekt verschieben"));

  // The start texts come from the default-built model.
  x_ = Zahlenfeld("Text1_0", QString::fromStdString(modell_.X));
  y_ = Zahlenfeld("Text1_1", QString::fromStdString(modell_.Y));
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setObjectName(QStringLiteral("Command1_0"));
  auto* abbrechen_knopf = new QPushButton(QStringLiteral("abbrechen"));
  abbrechen_knopf->setObjectName(QStringLiteral("Command1_1"));
  // Enter moves from X to Y and from Y to "OK"; only a button takes Enter as a press.
  ok_->setAutoDefault(true);
  abbrechen_knopf->setAutoDefault(true);
  for (QLineEdit* feld : {x_, y_}) Ganz_Auswaehlen_bei_Fokus(feld);
  Bei_Enter(x_, [this] { y_->setFocus(); });
  Bei_Enter(y_, [this] { ok_->setFocus(); });

  auto* raster = new QGridLayout;
  raster->addWidget(new QLabel(QStringLiteral("verschieben in X :")), 0, 0);
  raster->addWidget(x_, 0, 1);
  raster->addWidget(new QLabel(QStringLiteral("mm")), 0, 2);
  raster->addWidget(new QLabel(QStringLiteral("verschieben in Y :")), 1, 0);
  raster->addWidget(y_, 1, 1);
  raster->addWidget(new QLabel(QStringLiteral("mm")), 1, 2);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(ok_);
  knoepfe->addWidget(abbrechen_knopf);
  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(raster);
  spalte->addLayout(knoepfe);

  connect(ok_, &QPushButton::clicked, this, &Verschieben_Fenster::ok);
  connect(abbrechen_knopf, &QPushButton::clicked, this, &Verschieben_Fenster::reject);
}

// The field texts are written into the model before reading, so Versatz_Lesen sees exactly what is
// shown.
void Verschieben_Fenster::ok() {
  modell_.X = x_->text().toStdString();
  modell_.Y = y_->text().toStdString();
  int feld = 0;
  const std::optional<Versatz> v = modell_.Versatz_Lesen(feld);
  if (!v) {
    // The objects stay where they are; the field keeps its text for correcting.
    QLineEdit* falsch = feld == 0 ? x_ : y_;
    k_.Ob.Meldung(Verschieben_Fehlertext(falsch->text().toStdString()), "Objekt verschieben", Symbol::Fehler,
                  Knoepfe::OK);
    falsch->setFocus();
    falsch->selectAll();
    return;
  }
  // accept() does not go through the overridden reject, so reject's redraw does not run after a
  // move.
  Verschieben_Ausfuehren(k_, ansicht_, vorbereitung_, *v);
  accept();
}

// The view is redrawn before the dialog closes, for "abbrechen", Escape and the close button
// alike.
void Verschieben_Fenster::reject() {
  Ansicht_neu_zeichnen(k_, ansicht_);
  QDialog::reject();
}

}  // namespace nczam
