// The properties window "Eigenschaften": the machining data of the current object, closed by any click in it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

#include "core/Kern.h"
#include "view/Eigenschaften.h"

class QAction;
class QLabel;

namespace nczam {

class Eigenschaften_Fenster : public QWidget {
  Q_OBJECT

 public:
  // Opens the window over the main window (one at a time); with a current object the main
  // window is disabled until it closes.
  static Eigenschaften_Fenster* Oeffnen(Kern& k, QWidget* hauptfenster);

  Eigenschaften_Fenster(Kern& k, QWidget* hauptfenster);
  ~Eigenschaften_Fenster() override;

  QString Wert(int feld) const;

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;
  void mouseReleaseEvent(QMouseEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void laden();

  Kern& k_;
  QPointer<QWidget> hauptfenster_;
  std::array<std::string, Eigenschaftsfelder> texte_;
  std::array<QLabel*, Eigenschaftsfelder> werte_{};
};

}  // namespace nczam
