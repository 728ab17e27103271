// Small helpers of the editing dialogs' text fields: Enter, leaving a field, selecting on focus.
#pragma once

#include <functional>

class QLineEdit;
class QString;
class QWidget;

namespace nczam {

// A numeric text field (keys filtered like every numeric field of the program) named name.
QLineEdit* Zahlenfeld(const char* name, const QString& text, QWidget* eltern = nullptr);

// Enter (Return or the keypad's Enter) in the field runs tun and goes no further, so it never
// presses a dialog's default button.
void Bei_Enter(QLineEdit* feld, std::function<void()> tun);
// tun runs when the field loses the focus.
void Bei_Verlassen(QLineEdit* feld, std::function<void()> tun);
// The field selects its whole text whenever it takes the focus (also by a click).
void Ganz_Auswaehlen_bei_Fokus(QLineEdit* feld);

}  // namespace nczam
