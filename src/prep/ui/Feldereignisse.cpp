// Keyboard flow of dialog fields.
#include "prep/ui/Feldereignisse.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace nczam {

// The field is the QObject parent, so the filter is deleted together with the field.
Feldereignisse::Feldereignisse(QWidget* feld, std::function<void()> enter, std::function<void()> verlassen)
    : QObject(feld), enter_(std::move(enter)), verlassen_(std::move(verlassen)) {}

void Feldereignisse::Einrichten(QWidget* feld, std::function<void()> enter, std::function<void()> verlassen) {
  // Allocated on the heap, with the field as owner.
  feld->installEventFilter(new Feldereignisse(feld, std::move(enter), std::move(verlassen)));
}

bool Feldereignisse::eventFilter(QObject* ziel, QEvent* ereignis) {
  switch (ereignis->type()) {
    case QEvent::KeyPress: {
      const auto* taste = static_cast<QKeyEvent*>(ereignis);
      if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) && enter_) {
        enter_();
        // Returning true consumes the key, so the dialog does not act on Enter as well. Without an
        // enter function the key is passed on.
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      // After the click that gave the focus has placed the cursor.
      if (auto* zeile = qobject_cast<QLineEdit*>(ziel)) {
        // The QPointer keeps the deferred call from selecting text in a line edit that has been
        // destroyed in the meantime.
        const QPointer<QLineEdit> z(zeile);
        QTimer::singleShot(0, zeile, [z] {
          if (z) z->selectAll();
        });
      }
      break;
    case QEvent::FocusOut:
      // The field still gets the FocusOut event, because the filter returns the base result below.
      if (verlassen_) verlassen_();
      break;
    default:
      break;
  }
  // Every event not consumed above reaches the field as usual.
  return QObject::eventFilter(ziel, ereignis);
}

}  // namespace nczam
