// Window helpers shared by all windows: keeping a window on top, the dialog convention, the pointer over a box.
#include "core/ui/Fensterhilfen.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace nczam {

void Immer_Oben(QWidget* fenster) {
  if (fenster == nullptr) return;
  QWidget* w = fenster->window();
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
  // Changing the flags hides a shown window; show it again where it was.
  const bool sichtbar = w->isVisible();
  const QRect lage = w->geometry();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (sichtbar) {
    w->setGeometry(lage);
    w->show();
  }
}

void Dialog_Zeigen(QWidget* besitzer, QDialog* dialog) {
  if (dialog == nullptr) return;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (besitzer != nullptr) {
    besitzer->setEnabled(false);
    const QPointer<QWidget> wer(besitzer);
    QObject::connect(dialog, &QDialog::finished, besitzer, [wer] {
      if (!wer) return;
      wer->setEnabled(true);
      wer->activateWindow();
    });
    QObject::connect(besitzer, &QObject::destroyed, dialog, &QObject::deleteLater);
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

Normaler_Zeiger::Normaler_Zeiger() {
  if (QGuiApplication::instance() == nullptr || QGuiApplication::overrideCursor() == nullptr) return;
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  gesetzt_ = true;
}

Normaler_Zeiger::~Normaler_Zeiger() {
  // Nothing to take back when the normal pointer was restored meanwhile.
  if (gesetzt_ && QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

}  // namespace nczam
