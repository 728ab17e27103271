// The window of the link log: the lines sent and received with their times, saved to a file on request.
#pragma once

#include <QDialog>

#include "core/Kern.h"
#include "gcode/Verbindungsprotokoll.h"

class QPlainTextEdit;

namespace nczam {

class Verbindungsprotokoll_Fenster : public QDialog {
 public:
  Verbindungsprotokoll_Fenster(Kern& k, const Verbindungsprotokoll& protokoll, QWidget* eltern = nullptr);
  // Shows the log as it stands now.
  void Aktualisieren();

 private:
  void speichern();

  Kern& k_;
  const Verbindungsprotokoll& protokoll_;
  QPlainTextEdit* text_;
};

}  // namespace nczam
