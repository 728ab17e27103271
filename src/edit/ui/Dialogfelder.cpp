// Small helpers of the editing dialogs' text fields: Enter, leaving a field, selecting on focus.
#include "edit/ui/Dialogfelder.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <utility>

#include "core/ui/Zifferneingabe.h"

namespace nczam {

namespace {

// Calls tun for the events that treffer picks; swallows them when schlucken is set.
class Feldereignis : public QObject {
 public:
  Feldereignis(QObject* eltern, std::function<bool(QEvent*)> treffer, std::function<void()> tun, bool schlucken)
      : QObject(eltern), treffer_(std::move(treffer)), tun_(std::move(tun)), schlucken_(schlucken) {}

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override {
    if (!treffer_(ereignis)) return QObject::eventFilter(ziel, ereignis);
    tun_();
    return schlucken_;
  }

 private:
  std::function<bool(QEvent*)> treffer_;
  std::function<void()> tun_;
  bool schlucken_;
};

bool ist_enter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int taste = static_cast<QKeyEvent*>(e)->key();
  return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

}  // namespace

QLineEdit* Zahlenfeld(const char* name, const QString& text, QWidget* eltern) {
  auto* feld = new QLineEdit(eltern);
  feld->setObjectName(QString::fromUtf8(name));
  Zifferneingabe_Einrichten(feld);
  feld->setText(text);
  return feld;
}

// Filters installed later run first: these see Enter before the numeric key filter drops it.
void Bei_Enter(QLineEdit* feld, std::function<void()> tun) {
  feld->installEventFilter(new Feldereignis(feld, ist_enter, std::move(tun), true));
}

void Bei_Verlassen(QLineEdit* feld, std::function<void()> tun) {
  feld->installEventFilter(
      new Feldereignis(feld, [](QEvent* e) { return e->type() == QEvent::FocusOut; }, std::move(tun), false));
}

void Ganz_Auswaehlen_bei_Fokus(QLineEdit* feld) {
  const QPointer<QLineEdit> wer(feld);
  // After the focus event, so that the click which brought the focus does not undo the selection.
  auto auswaehlen = [wer] {
    QTimer::singleShot(0, wer, [wer] {
      if (wer) wer->selectAll();
    });
  };
  feld->installEventFilter(
      new Feldereignis(feld, [](QEvent* e) { return e->type() == QEvent::FocusIn; }, auswaehlen, false));
}

}  // namespace nczam
