// Key filter of numeric text fields: typed characters pass through Zifferntasten_Filter.
#include "core/ui/Zifferneingabe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "core/Shell.h"

namespace nczam {

bool Zifferntasten_Filterung::eventFilter(QObject* ziel, QEvent* ereignis) {
  if (ereignis->type() != QEvent::KeyPress) return false;
  auto* taste = static_cast<QKeyEvent*>(ereignis);
  if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = taste->text();
  QString gefiltert;
  bool druckbar = false;
  for (const QChar c : text) {
    if (!c.isPrint()) {  // Backspace, Tab, Enter: not the filter's business here
      gefiltert += c;
      continue;
    }
    druckbar = true;
    const int ergebnis = Zifferntasten_Filter(static_cast<int>(c.unicode()));
    if (ergebnis != 0) gefiltert += QChar(ergebnis);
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
}

}  // namespace nczam
