// Window helpers shared by all windows: keeping a window on top and the dialog convention.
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

}  // namespace nczam
