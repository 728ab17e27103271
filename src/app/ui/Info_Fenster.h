// The about window: program name, version, a short description and the disclaimer.
#pragma once

#include <QDialog>

namespace nczam {

class Info_Fenster : public QDialog {
  Q_OBJECT

 public:
  explicit Info_Fenster(QWidget* eltern = nullptr);
};

}  // namespace nczam
