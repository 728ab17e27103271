// The rotation dialog "Drehen Opjeckt": the angle by which the marked objects and the current one turn.
#include "edit/ui/Drehen_Fenster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Fensterhilfen.h"
#include "edit/Objektbefehle.h"
#include "edit/ui/Dialogfelder.h"

namespace nczam {

Drehen_Fenster* Drehen_Fenster::Oeffnen(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung,
                                        QWidget* hauptfenster) {
  auto* dialog = new Drehen_Fenster(k, ansicht, vorbereitung);
  Dialog_Zeigen(hauptfenster, dialog);
  dialog->winkel_->setFocus();
  return dialog;
}

// The model is built from the point table, which sets the starting angle text and whether OK may
// be used.
Drehen_Fenster::Drehen_Fenster(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung)
    : QDialog(nullptr), k_(k), ansicht_(ansicht), vorbereitung_(vorbereitung), modell_(k.Tabelle) {
  setObjectName(QStringLiteral("Drehen"));
  setWindowTitle(QStringLiteral("Drehen Opjeckt"));

  winkel_ = Zahlenfeld("Text1", QString::fromStdString(modell_.Winkel));
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setObjectName(QStringLiteral("OK"));
  // OK stays disabled when the model does not allow it, so ok() only runs on a table the model
  // accepts.
  ok_->setEnabled(modell_.OK_frei);
  auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
  abbrechen->setObjectName(QStringLiteral("Abbrechen"));
  // Both buttons are auto-default, but Enter in the angle field is swallowed by Bei_Enter and only
  // moves the focus to OK. A second Enter then presses OK.
  ok_->setAutoDefault(true);
  abbrechen->setAutoDefault(true);
  Ganz_Auswaehlen_bei_Fokus(winkel_);
  Bei_Enter(winkel_, [this] { ok_->setFocus(); });
  // On leaving the field, the model may rewrite the text, and the field shows the result.
  Bei_Verlassen(winkel_, [this] {
    modell_.Winkel = winkel_->text().toStdString();
    modell_.Feld_Verlassen();
    winkel_->setText(QString::fromStdString(modell_.Winkel));
  });
  connect(ok_, &QPushButton::clicked, this, &Drehen_Fenster::ok);
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  auto* zeile = new QHBoxLayout;
  zeile->addWidget(new QLabel(QStringLiteral("Objekt um X ° drehen")));
  zeile->addWidget(winkel_);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(ok_);
  knoepfe->addWidget(abbrechen);
  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(zeile);
  spalte->addLayout(knoepfe);
}

void Drehen_Fenster::ok() {
  // The text is read again here rather than taken from the leave handler, so the check always sees
  // what the field holds now.
  modell_.Winkel = winkel_->text().toStdString();
  if (const std::optional<std::string> fehler = modell_.Fehler()) {
    // Nothing turns; the field keeps its text for correcting.
    k_.Ob.Meldung(*fehler, "Drehen Opjeckt", Symbol::Fehler, Knoepfe::OK);
    winkel_->setFocus();
    winkel_->selectAll();
    return;
  }
  // The rotation runs with the value the model reads from the checked text. The dialog closes only
  // after it has run.
  Drehen_Ausfuehren(k_, ansicht_, vorbereitung_, modell_.Winkelwert());
  accept();
}

}  // namespace nczam
