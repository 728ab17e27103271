// Window helpers shared by all windows: keeping a window on top, the dialog convention, the pointer over a box.
#pragma once

class QDialog;
class QWidget;

namespace nczam {

// Puts the window on top of all others without moving or resizing it.
void Immer_Oben(QWidget* fenster);

// Shows a dialog the way every command does: the owner is disabled while the dialog is open
// and enabled again when it closes (OK, cancel or window close). The dialog has no Qt parent
// (a disabled parent would disable it too); it is deleted when it closes or when the owner goes.
void Dialog_Zeigen(QWidget* besitzer, QDialog* dialog);

// While it lives, a busy pointer gives way to the normal one (for a message box or a file dialog
// that a long operation shows); the pointer of before comes back when it ends, so an operation
// that goes on after the box is busy again.
class Normaler_Zeiger {
 public:
  Normaler_Zeiger();
  ~Normaler_Zeiger();
  Normaler_Zeiger(const Normaler_Zeiger&) = delete;
  Normaler_Zeiger& operator=(const Normaler_Zeiger&) = delete;

 private:
  bool gesetzt_ = false;
};

}  // namespace nczam
