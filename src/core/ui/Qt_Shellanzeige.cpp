// Qt implementation of the shell's display: fields, shown parts, overlay text and the mode button.
#include "core/ui/Qt_Shellanzeige.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <utility>

namespace nczam {

namespace {
// Reads the std::string as UTF-8.
QString qtext(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Until parts are bound, the maps are empty and the pointers are null, so every setter below does
// nothing.
void Qt_Shellanzeige::Anbinden(Shellteile teile) { teile_ = std::move(teile); }

void Qt_Shellanzeige::Feld_Setzen(Feld feld, const std::string& text) {
  const auto it = teile_.Felder.find(feld);
  if (it == teile_.Felder.end() || it->second == nullptr) return;
  QWidget* w = it->second;
  // The text goes to whichever of the three widget kinds the field is. Any other widget kind is
  // left unchanged.
  if (auto* zeile = qobject_cast<QLineEdit*>(w))
    zeile->setText(qtext(text));
  else if (auto* kasten = qobject_cast<QPlainTextEdit*>(w))
    kasten->setPlainText(qtext(text));
  else if (auto* schild = qobject_cast<QLabel*>(w))
    schild->setText(qtext(text));
}

void Qt_Shellanzeige::Element_Zeigen(Element element, bool sichtbar) {
  const auto it = teile_.Elemente.find(element);
  if (it == teile_.Elemente.end() || it->second == nullptr) return;
  // The element may be a QWidget or a QAction. Other objects are ignored.
  if (auto* w = qobject_cast<QWidget*>(it->second))
    w->setVisible(sichtbar);
  else if (auto* a = qobject_cast<QAction*>(it->second))
    a->setVisible(sichtbar);
}

void Qt_Shellanzeige::Overlay_Text(const std::string& text) {
  QLabel* schild = teile_.Overlay;
  if (schild == nullptr) return;
  // Empty text both clears and hides the label, so no stale text shows on the next show.
  if (text.empty()) {
    schild->clear();
    schild->hide();
    return;
  }
  schild->setText(qtext(text));
  // The label is sized to its text and placed 12 pixels from its parent's top-left corner. It is
  // raised above its siblings so the work area does not cover it.
  schild->adjustSize();
  schild->move(12, 12);
  schild->raise();
  schild->show();
}

void Qt_Shellanzeige::Modusknopf_Gedrueckt(bool gedrueckt) {
  QAction* a = teile_.Modusknopf;
  if (a == nullptr) return;
  a->setCheckable(true);
  a->setChecked(gedrueckt);
  const QIcon& bild = gedrueckt ? teile_.Modus_gedrueckt : teile_.Modus_los;
  // A missing icon keeps the current one.
  if (!bild.isNull()) a->setIcon(bild);
}

}  // namespace nczam
