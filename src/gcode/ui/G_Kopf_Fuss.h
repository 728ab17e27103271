// The header/footer editor window "Kopf Zeilen" / "Fuß Zeilen": one text field, letters typed as capitals.
#pragma once

#include <QDialog>

#include "core/Kern.h"
#include "gcode/Kopf_Fuss_Datei.h"

class QPlainTextEdit;

namespace nczam {

class G_Kopf_Fuss : public QDialog {
 public:
  // Loads the file's fields into the text field (see Kopf_Fuss_Laden).
  G_Kopf_Fuss(Kern& k, Kopf_oder_Fuss welche, QWidget* eltern = nullptr);

  QPlainTextEdit* Textfeld() const { return text_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void uebernehmen();

  Kern& k_;
  Kopf_oder_Fuss welche_;
  QPlainTextEdit* text_;
  bool in_klammer_ = false;
};

// Opens the editor over the milling window, which stays disabled while it is open (the menu
// entries "Kopf" and "Fuss" of the milling window).
void G_Kopf_Fuss_Zeigen(Kern& k, Kopf_oder_Fuss welche, QWidget* fraesfenster);

}  // namespace nczam
