// Answers modal windows during a window test so that none blocks it, and records the messages.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace nczam::test {

class Modal_Waechter {
 public:
  using Behandlung = std::function<void(QWidget*)>;

  // The next modal windows, in order, go to these; without one a message box gets its
  // escape answer and any other dialog is cancelled.
  std::deque<Behandlung> Behandlungen;
  // Texts of every message box that came up.
  std::vector<QString> Meldungen;

  Modal_Waechter() {
    takt_.setInterval(5);
    QObject::connect(&takt_, &QTimer::timeout, [this] { pruefen(); });
    takt_.start();
  }

  // Clicks the button of a message box with this text.
  static Behandlung Knopf(const QString& text) {
    return [text](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr) return;
      for (QAbstractButton* k : box->buttons())
        if (k->text() == text) {
          k->click();
          return;
        }
      ADD_FAILURE() << "kein Knopf " << text.toStdString();
      if (box->escapeButton() != nullptr) box->escapeButton()->click();
    };
  }

 private:
  void pruefen() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || w == zuletzt_) return;
    zuletzt_ = w;
    if (auto* box = qobject_cast<QMessageBox*>(w)) Meldungen.push_back(box->text());
    if (!Behandlungen.empty()) {
      const Behandlung b = Behandlungen.front();
      Behandlungen.pop_front();
      b(w);
    } else if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->escapeButton() != nullptr) {
      box->escapeButton()->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
      dialog->reject();
    }
  }

  QTimer takt_;
  QPointer<QWidget> zuletzt_;
};

}  // namespace nczam::test
