// Key and paste filter of numeric text fields: what reaches the field passes Zifferntasten_Filter.
#include "core/ui/Zifferneingabe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include <array>

#include "core/Shell.h"

namespace nczam {

namespace {

// The character a numeric field takes for c; a null character when it takes none.
QChar ziffernzeichen(QChar c) {
  if (!c.isPrint()) return {};
  const int ergebnis = Zifferntasten_Filter(static_cast<int>(c.unicode()));
  return ergebnis == 0 ? QChar() : QChar(ergebnis);
}

// Shortcuts of a text field that edit or move instead of entering text.
constexpr std::array kBearbeitungstasten = {
    QKeySequence::SelectAll,         QKeySequence::Copy,          QKeySequence::Cut,
    QKeySequence::Paste,             QKeySequence::Undo,          QKeySequence::Redo,
    QKeySequence::Delete,            QKeySequence::Backspace,     QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,   QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToNextChar,    QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectNextChar,    QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::Deselect,
};

bool bearbeitungstaste(const QKeyEvent& taste) {
  for (const QKeySequence::StandardKey k : kBearbeitungstasten)
    if (taste.matches(k)) return true;
  return false;
}

// Passes every change of a line edit's text through the filter and keeps the cursor behind the
// same characters it stood behind.
class Ziffernpruefer : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& eingabe, int& position) const override {
    QString gefiltert;
    gefiltert.reserve(eingabe.size());
    int neue_position = 0;
    for (qsizetype i = 0; i < eingabe.size(); ++i) {
      const QChar z = ziffernzeichen(eingabe[i]);
      if (z.isNull()) continue;
      gefiltert += z;
      if (i < position) ++neue_position;
    }
    if (gefiltert != eingabe) {
      eingabe = gefiltert;
      position = neue_position;
    }
    return Acceptable;
  }
};

}  // namespace

QString Ziffern_Gefiltert(const QString& text) {
  QString gefiltert;
  gefiltert.reserve(text.size());
  for (const QChar c : text) {
    const QChar z = ziffernzeichen(c);
    if (!z.isNull()) gefiltert += z;
  }
  return gefiltert;
}

bool Zifferntasten_Filterung::eventFilter(QObject* ziel, QEvent* ereignis) {
  if (ereignis->type() != QEvent::KeyPress) return false;
  auto* taste = static_cast<QKeyEvent*>(ereignis);
  // Enter is discarded: it neither ends the input nor presses a dialog's default button.
  if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) return true;
  if (bearbeitungstaste(*taste)) return false;
  // Ctrl and Ctrl+Shift are shortcuts; a text field never enters them as text. Alt, AltGr
  // (Ctrl+Alt on some systems) and Meta may enter text, so their characters are filtered.
  const Qt::KeyboardModifiers art =
      taste->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  if (art == Qt::ControlModifier || art == (Qt::ControlModifier | Qt::ShiftModifier)) return false;

  const QString text = taste->text();
  QString gefiltert;
  bool druckbar = false;
  for (const QChar c : text) {
    if (!c.isPrint()) {  // Backspace, Tab: not the filter's business here
      gefiltert += c;
      continue;
    }
    druckbar = true;
    const QChar z = ziffernzeichen(c);
    if (!z.isNull()) gefiltert += z;
  }
  if (!druckbar || gefiltert == text) return false;
  if (gefiltert.isEmpty()) return true;  // swallowed
  const int code = gefiltert == QLatin1String(",") ? Qt::Key_Comma : taste->key();
  QKeyEvent ersatz(QEvent::KeyPress, code, taste->modifiers() & ~Qt::ShiftModifier, gefiltert,
                   taste->isAutoRepeat(), static_cast<quint16>(taste->count()));
  QCoreApplication::sendEvent(ziel, &ersatz);
  return true;
}

void Zifferneingabe_Einrichten(QWidget* feld) {
  if (feld == nullptr) return;
  feld->installEventFilter(new Zifferntasten_Filterung(feld));
  if (auto* zeile = qobject_cast<QLineEdit*>(feld)) zeile->setValidator(new Ziffernpruefer(zeile));
}

}  // namespace nczam
