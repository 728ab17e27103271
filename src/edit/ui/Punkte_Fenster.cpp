// The point dialog "Punkt verschieben": moves the current point by or to the typed coordinates.
#include "edit/ui/Punkte_Fenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ui/Fensterhilfen.h"
#include "core/ui/Zifferneingabe.h"
#include "edit/Punktdialog.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

// Returns nullptr and creates nothing when Punktdialog_Moeglich refuses; otherwise the dialog is
// built without a Qt parent and handed to Dialog_Zeigen over hauptfenster.
Punkte_Fenster* Punkte_Fenster::Oeffnen(Kern& k, Ansichtszustand& a, QWidget* hauptfenster) {
  if (!Punktdialog_Moeglich(k)) return nullptr;
  auto* fenster = new Punkte_Fenster(k, a, hauptfenster);
  Dialog_Zeigen(hauptfenster, fenster);
  return fenster;
}

// hauptfenster_ is kept only so that "OK" can put the focus on its "HoehenBTN"; the dialog itself
// has no parent.
Punkte_Fenster::Punkte_Fenster(Kern& k, Ansichtszustand& a, QWidget* hauptfenster)
    : QDialog(nullptr), k_(k), a_(a), hauptfenster_(hauptfenster) {
  setObjectName(QStringLiteral("Punkte"));
  setWindowTitle(QStringLiteral("Punkt verschieben"));
  auto* spalte = new QVBoxLayout(this);
  auto* optionen = new QHBoxLayout;
  relativ_ = new QRadioButton(QStringLiteral("Relativ"));
  relativ_->setObjectName(QStringLiteral("Option1_0"));
  absolut_ = new QRadioButton(QStringLiteral("Absolut"));
  absolut_->setObjectName(QStringLiteral("Option1_1"));
  optionen->addWidget(relativ_);
  optionen->addWidget(absolut_);
  spalte->addLayout(optionen);
  auto* raster = new QGridLayout;
  // Builds one grid row: caption, field, "mm" and a side label. Any name other than "X" or "Y"
  // gets the object name "TextZ_Rech". Each field runs through this dialog's eventFilter, which
  // handles Enter, focus in and empty focus out.
  auto feld = [&](int zeile, const char* name, const char* label, QLineEdit*& f, QLabel*& l) {
    raster->addWidget(new QLabel(QString::fromUtf8(name)), zeile, 0);
    f = new QLineEdit;
    f->setObjectName(QString::fromUtf8(name == std::string("X") ? "TextX_Rech" : name == std::string("Y") ? "TextY_Rech" : "TextZ_Rech"));
    Zifferneingabe_Einrichten(f);
    f->installEventFilter(this);
    raster->addWidget(f, zeile, 1);
    raster->addWidget(new QLabel(QStringLiteral("mm")), zeile, 2);
    l = new QLabel;
    l->setObjectName(QString::fromUtf8(label));
    l->setMinimumWidth(120);
    raster->addWidget(l, zeile, 3);
  };
  feld(0, "X", "Label3", x_, label_x_);
  feld(1, "Y", "Label5", y_, label_y_);
  feld(2, "Z", "Label7", z_, label_z_);
  spalte->addLayout(raster);
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setObjectName(QStringLiteral("OK_BTN_Punkt"));
  spalte->addWidget(ok_, 0, Qt::AlignRight);
  (k_.Einst.Punktmodus_Relativ != 0 ? relativ_ : absolut_)->setChecked(true);
  // Clicking either mode refills all six texts for that mode, so values the user has typed are
  // overwritten.
  connect(relativ_, &QRadioButton::clicked, this, &Punkte_Fenster::fuellen);
  connect(absolut_, &QRadioButton::clicked, this, &Punkte_Fenster::fuellen);
  connect(ok_, &QPushButton::clicked, this, &Punkte_Fenster::ok);
  fuellen();
}

bool Punkte_Fenster::relativ() const { return relativ_->isChecked(); }

// Field texts and side labels come from Punktfelder_Fuellen for the checked mode.
void Punkte_Fenster::fuellen() {
  const Punktfelder f = Punktfelder_Fuellen(k_, relativ());
  x_->setText(QString::fromStdString(f.X));
  y_->setText(QString::fromStdString(f.Y));
  z_->setText(QString::fromStdString(f.Z));
  label_x_->setText(QString::fromStdString(f.Label_X));
  label_y_->setText(QString::fromStdString(f.Label_Y));
  label_z_->setText(QString::fromStdString(f.Label_Z));
}

// Enter in a field goes to "OK"; a field selects its whole text when it takes the focus; a
// field left empty shows what it counts as.
bool Punkte_Fenster::eventFilter(QObject* ziel, QEvent* ereignis) {
  // Only the line edits are handled here; every other watched object goes straight to
  // QDialog::eventFilter.
  auto* f = qobject_cast<QLineEdit*>(ziel);
  if (f != nullptr) {
    if (ereignis->type() == QEvent::KeyPress) {
      const int taste = static_cast<QKeyEvent*>(ereignis)->key();
      if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        ok_->setFocus();
        // The Enter key is consumed, so it only moves the focus and does not also press a button.
        return true;
      }
    } else if (ereignis->type() == QEvent::FocusIn) {
      // The select-all is queued with a zero timer, so it runs after the focus change has been
      // fully handled.
      QTimer::singleShot(0, f, &QLineEdit::selectAll);
    } else if (ereignis->type() == QEvent::FocusOut && f->text().isEmpty()) {
      // An emptied field is refilled from Leeres_Punktfeld for its own column in the current mode.
      const int spalte = f == x_ ? XPos : f == y_ ? YPos : ZPos;
      f->setText(QString::fromStdString(Leeres_Punktfeld(k_, relativ(), spalte)));
    }
  }
  return QDialog::eventFilter(ziel, ereignis);
}

// The raw texts go to Punkt_Uebernehmen. An error text keeps the dialog open with the fields
// unchanged.
void Punkte_Fenster::ok() {
  const auto fehler = Punkt_Uebernehmen(k_, relativ(), x_->text().toStdString(), y_->text().toStdString(),
                                        z_->text().toStdString());
  if (fehler) {
    const Normaler_Zeiger zeiger;
    QMessageBox::information(this, QStringLiteral("Punkt verschieben"), QString::fromStdString(*fehler));
    return;
  }
  // close() runs closeEvent, which redraws the view before the focus moves to the main window.
  close();
  if (hauptfenster_ != nullptr) {
    // The button is found by its object name among the main window's children; if it is absent,
    // nothing is focused.
    if (auto* knopf = hauptfenster_->findChild<QWidget*>(QStringLiteral("HoehenBTN")); knopf != nullptr) knopf->setFocus();
  }
}

// Closed with or without "OK": the view shows the point (the markers a grab erased come back).
void Punkte_Fenster::closeEvent(QCloseEvent* ereignis) {
  QDialog::closeEvent(ereignis);
  Ansicht_neu_zeichnen(k_, a_);
}

// Both the command and the view's right-click hook capture k and a by reference, so both must
// outlive these registrations.
void Punktfenster_Registrieren(Kern& k, Ansichtszustand& a, QWidget* hauptfenster) {
  k.Befehle.Registrieren(Befehl::M_Punkt_verschieben, [&k, &a, hauptfenster] { Punkte_Fenster::Oeffnen(k, a, hauptfenster); });
  a.Punktdialog_Oeffnen = [&k, &a, hauptfenster] { Punkte_Fenster::Oeffnen(k, a, hauptfenster); };
}

}  // namespace nczam
