// Key and paste filter of numeric text fields: what reaches the field passes Zifferntasten_Filter.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace nczam {

// The characters of a text that a numeric field takes: digits and "-" stay, "." and "," become
// ",", everything else is dropped.
QString Ziffern_Gefiltert(const QString& text);

// Typed keys: digits, "-" and control keys pass; "." and "," are entered as ","; other printable
// characters are swallowed, also when typed with Alt or AltGr. Enter is discarded, so it never
// reaches a dialog's default button. Keys without text (arrows, Delete, Home, End, function keys),
// the editing shortcuts (select all, copy, paste, undo, ...) and keys with Ctrl alone, which a
// text field never enters as text, are left alone.
class Zifferntasten_Filterung : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;
};

// Makes a field a numeric field: the key filter above, and for a QLineEdit a validator that
// passes every change of its text through Ziffern_Gefiltert, so that pasting (shortcut, context
// menu, middle button), dropping and input methods let in only what typing would. Texts the
// program sets go through the same validator. The filter and the validator belong to the field.
void Zifferneingabe_Einrichten(QWidget* feld);

}  // namespace nczam
