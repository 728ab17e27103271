// Key filter of numeric text fields: typed characters pass through Zifferntasten_Filter.
#pragma once

#include <QObject>

class QWidget;

namespace nczam {

// Digits, "-" and control keys pass; "." and "," are entered as ","; other printable
// characters are swallowed. Keys without text (arrows, Delete, Home, End, function keys)
// and keys with Ctrl, Alt or Meta (shortcuts) are left alone.
class Zifferntasten_Filterung : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;
};

// Installs the filter on a numeric field; the filter belongs to the field.
void Zifferneingabe_Einrichten(QWidget* feld);

}  // namespace nczam
