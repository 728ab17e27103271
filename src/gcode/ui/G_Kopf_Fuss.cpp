// The header/footer editor window "Kopf Zeilen" / "Fuß Zeilen": one text field, letters typed as capitals.
#include "gcode/ui/G_Kopf_Fuss.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/Fensterhilfen.h"
#include "gcode/Kopf_Fuss_Editor.h"

namespace nczam {

// Loading the text through Kopf_Fuss_Laden may already write the file or show an error message
// before the window appears.
G_Kopf_Fuss::G_Kopf_Fuss(Kern& k, Kopf_oder_Fuss welche, QWidget* eltern)
    : QDialog(eltern), k_(k), welche_(welche), text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("G_Kopf_Fuss"));
  setWindowTitle(QString::fromUtf8(Kopf_Fuss_Titel(welche)));
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setPlainText(QString::fromStdString(Kopf_Fuss_Laden(k, welche)));
  // The filter sees the text field's key presses before the field does, which lets letters be
  // replaced by capitals.
  text_->installEventFilter(this);
  auto* uebernehmen_knopf = new QPushButton(QStringLiteral("Übernehmen"), this);
  uebernehmen_knopf->setObjectName(QStringLiteral("Command1"));
  auto* abbrechen_knopf = new QPushButton(QStringLiteral("Abbrechen"), this);
  abbrechen_knopf->setObjectName(QStringLiteral("Command2"));
  // Neither button is an auto-default, so Enter is not tied to a button as the dialog's default.
  uebernehmen_knopf->setAutoDefault(false);
  abbrechen_knopf->setAutoDefault(false);
  connect(uebernehmen_knopf, &QPushButton::clicked, this, [this] { uebernehmen(); });
  connect(abbrechen_knopf, &QPushButton::clicked, this, &QDialog::reject);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(uebernehmen_knopf);
  knoepfe->addWidget(abbrechen_knopf);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(knoepfe);
  resize(420, 320);
}

bool G_Kopf_Fuss::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt != text_ || ereignis->type() != QEvent::KeyPress) return QDialog::eventFilter(objekt, ereignis);
  auto* taste = static_cast<QKeyEvent*>(ereignis);
  // Enter only resets the bracket state; returning false leaves the line break itself to the text
  // field.
  if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
    Kopf_Fuss_Zeichen(U'\r', true, in_klammer_);
    return false;
  }
  const QString text = taste->text();
  // Keys with no single character, and Ctrl or Alt combinations, pass through unchanged, so
  // shortcuts keep working.
  if (text.size() != 1 || (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const char32_t zeichen = text.at(0).unicode();
  const char32_t neu = Kopf_Fuss_Zeichen(zeichen, false, in_klammer_);
  // Unchanged characters go to the field as usual; a changed one is inserted here, and returning
  // true swallows the original key.
  if (neu == zeichen) return false;
  text_->insertPlainText(QString(QChar(static_cast<char16_t>(neu))));
  return true;
}

void G_Kopf_Fuss::uebernehmen() {
  // The dialog closes only when the write succeeded; on failure it stays open with the text after
  // the error is shown.
  if (Kopf_Fuss_Uebernehmen(k_, welche_, text_->toPlainText().toStdString())) accept();
}

void G_Kopf_Fuss_Zeigen(Kern& k, Kopf_oder_Fuss welche, QWidget* fraesfenster) {
  // The dialog is created without a parent; showing it over the milling window is left to
  // Dialog_Zeigen.
  Dialog_Zeigen(fraesfenster, new G_Kopf_Fuss(k, welche));
}

}  // namespace nczam
