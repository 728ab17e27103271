// Keyboard flow of dialog fields: Enter, leaving the field, and selecting the whole text on focus.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace nczam {

// Installed on a field (and owned by it): Enter or Return runs enter (the key goes no further),
// losing the focus runs verlassen, and a line edit selects its whole text when it gets the focus.
// Either function may be empty.
class Feldereignisse : public QObject {
 public:
  static void Einrichten(QWidget* feld, std::function<void()> enter, std::function<void()> verlassen = {});

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;

 private:
  Feldereignisse(QWidget* feld, std::function<void()> enter, std::function<void()> verlassen);
  std::function<void()> enter_;
  std::function<void()> verlassen_;
};

}  // namespace nczam
