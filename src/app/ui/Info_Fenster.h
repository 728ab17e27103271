// The about window: program name, version, a short description, the disclaimer and the way to the help.
#pragma once

#include <QDialog>

#include <filesystem>

namespace nczam {

class Info_Fenster : public QDialog {
  Q_OBJECT

 public:
  // The help is looked for from `programmordner`; without one, from the folder of the running program.
  explicit Info_Fenster(QWidget* eltern = nullptr, std::filesystem::path programmordner = {});

 private:
  std::filesystem::path programmordner_;
};

}  // namespace nczam
