// The heights dialog: three parallel lists, the height field, "Automatisch" and the colour coupling.
#include "prep/ui/Hoehen_Fenster.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ui/Zifferneingabe.h"
#include "prep/ui/Feldereignisse.h"

namespace nczam {

namespace {
// A list that cannot be selected is also kept out of the focus chain. List2 and List3 are for
// display only, and List1 alone drives the selection.
QListWidget* liste(const char* name, bool waehlbar) {
  auto* l = new QListWidget;
  l->setObjectName(QString::fromUtf8(name));
  if (!waehlbar) {
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setFocusPolicy(Qt::NoFocus);
  }
  return l;
}
}  // namespace

Hoehen_Fenster::Hoehen_Fenster(Kern& k) : k_(k) {
  setObjectName(QStringLiteral("HoehenForm"));
  setWindowTitle(QStringLiteral("Opjekte höhen zuweisung"));
  auto* spalte = new QVBoxLayout(this);
  auto* label1 = new QLabel;
  label1->setObjectName(QStringLiteral("Label1"));
  auto* label6 = new QLabel;
  label6->setObjectName(QStringLiteral("Label6"));
  spalte->addWidget(label1);
  spalte->addWidget(label6);

  auto* raster = new QGridLayout;
  list1_ = liste("List1", true);
  list2_ = liste("List2", false);
  list3_ = liste("List3", false);
  raster->addWidget(new QLabel(QStringLiteral("Objekt")), 0, 0);
  raster->addWidget(new QLabel(QStringLiteral("Höhe mm")), 0, 1);
  raster->addWidget(new QLabel(QStringLiteral("Farbe")), 0, 2);
  raster->addWidget(list1_, 1, 0);
  raster->addWidget(list2_, 1, 1);
  raster->addWidget(list3_, 1, 2);
  spalte->addLayout(raster);

  text1_ = new QLineEdit;
  text1_->setObjectName(QStringLiteral("Text1"));
  Zifferneingabe_Einrichten(text1_);
  spalte->addWidget(text1_);
  automatisch_ = new QCheckBox(QStringLiteral("Automatisch"));
  automatisch_->setObjectName(QStringLiteral("Check1"));
  gleiche_farben_ = new QCheckBox(QStringLiteral("Gleiche Farben = Gleiche Höhen"));
  gleiche_farben_->setObjectName(QStringLiteral("Check2"));
  spalte->addWidget(automatisch_);
  spalte->addWidget(gleiche_farben_);

  auto* knoepfe = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("Ok"));
  ok_->setObjectName(QStringLiteral("Ok"));
  auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
  abbrechen->setObjectName(QStringLiteral("Abbrechen"));
  knoepfe->addWidget(ok_);
  knoepfe->addWidget(abbrechen);
  spalte->addLayout(knoepfe);

  // The model is loaded before the signals are connected, so filling the widgets below does not
  // call back into it.
  m_.Laden(k_);
  label1->setText(QString::fromStdString(m_.Label1));
  label6->setText(QString::fromStdString(m_.Label6));
  ok_->setEnabled(m_.Ok_frei);
  listen_fuellen();

  connect(list1_, &QListWidget::currentRowChanged, this, [this](int zeile) {
    m_.Waehlen(zeile);
    auswahl_zeigen();
  });
  // textEdited fires only for user edits, not for setText in auswahl_zeigen, so a displayed value
  // is not written back into the model.
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_.Text1_Aendern(text.toStdString());
    hoehen_zeigen();
  });
  connect(automatisch_, &QCheckBox::toggled, this, [this](bool an) {
    m_.Automatisch_Setzen(an);
    {
      // The blocker keeps this sync from calling Gleiche_Farben_Setzen.
      const QSignalBlocker sperre(gleiche_farben_);
      gleiche_farben_->setChecked(m_.Gleiche_Farben);
    }
    // In automatic mode the manual controls are disabled. Heights and selection are redrawn from
    // the model, because switching the mode may have changed them.
    gleiche_farben_->setEnabled(!an);
    list1_->setEnabled(!an);
    text1_->setEnabled(!an);
    hoehen_zeigen();
    auswahl_zeigen();
    if (an) ok_->setFocus();
  });
  connect(gleiche_farben_, &QCheckBox::toggled, this, [this](bool an) {
    m_.Gleiche_Farben_Setzen(an);
    // The model may refuse the change, so the box is set back to its value. The toggled signal
    // this causes passes the model's own value, so it stops there.
    if (gleiche_farben_->isChecked() != m_.Gleiche_Farben) gleiche_farben_->setChecked(m_.Gleiche_Farben);
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Applies the text of Text1 before writing, since leaving the field would otherwise come after
    // the click.
    m_.Text1_Verlassen();
    m_.Uebernehmen(k_);
    accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  // Enter: List1 -> Text1 -> the next entry in List1, after the last entry entry 0 and "Ok".
  Feldereignisse::Einrichten(list1_, [this] {
    // In automatic mode Text1 is disabled, so Enter does nothing.
    if (!m_.Automatisch) text1_->setFocus();
  });
  Feldereignisse::Einrichten(
      text1_, [this] { text1_enter(); },
      [this] {
        // Leaving Text1 applies its text; the redraw shows any heights the model coupled to it.
        m_.Text1_Verlassen();
        hoehen_zeigen();
        auswahl_zeigen();
      });
}

void Hoehen_Fenster::listen_fuellen() {
  for (const auto& e : m_.Eintraege) {
    list1_->addItem(QString::fromStdString(e.Objekt));
    list2_->addItem(QString::fromStdString(e.Hoehe));
    list3_->addItem(QString::fromStdString(e.Farbe));
  }
  auswahl_zeigen();
}

void Hoehen_Fenster::hoehen_zeigen() {
  // Assumes List2 has one item per entry, as listen_fuellen made it. Only items whose text changed
  // are set again.
  for (int i = 0; i < list2_->count(); ++i) {
    const QString text = QString::fromStdString(m_.Eintraege[static_cast<std::size_t>(i)].Hoehe);
    if (list2_->item(i)->text() != text) list2_->item(i)->setText(text);
  }
}

void Hoehen_Fenster::auswahl_zeigen() {
  {
    // The blocker keeps setCurrentRow from running Waehlen again through currentRowChanged.
    const QSignalBlocker sperre(list1_);
    list1_->setCurrentRow(m_.Auswahl);
  }
  for (QListWidget* l : {list2_, list3_})
    if (m_.Auswahl >= 0) l->scrollToItem(l->item(m_.Auswahl));
  // The text is set only when it differs, so an unchanged Text1 keeps its cursor and selection.
  if (text1_->text().toStdString() != m_.Text1) text1_->setText(QString::fromStdString(m_.Text1));
}

void Hoehen_Fenster::text1_enter() {
  m_.Text1_Verlassen();
  // The model moves the selection. False means it wrapped to entry 0, and the focus then goes to
  // Ok instead of List1.
  const bool weiter = m_.Naechster_Eintrag();
  hoehen_zeigen();
  auswahl_zeigen();
  if (weiter)
    list1_->setFocus();
  else
    ok_->setFocus();
}

}  // namespace nczam
