// The plan view's widget: the backing image on the screen, its scroll bars, the mouse, and the properties window.
#pragma once

#include <QWidget>

#include <functional>

#include "core/Kern.h"
#include "view/Ansicht.h"
#include "view/ui/Bildspeicher.h"
#include "view/ui/Werkzeugspur.h"

class QLabel;
class QScrollBar;
class QShortcut;

namespace nczam {

class Leinwand;

// Shows the picture at its top left, the scroll bars at the right and bottom edges; the area
// left for the picture decides the view's scale. Hands itself to the view as its surface.
class Planansicht : public QWidget, public Bildspeicher {
  Q_OBJECT

 public:
  Planansicht(Kern& k, Ansichtszustand& a, QWidget* eltern = nullptr);
  ~Planansicht() override;

  QWidget* Flaeche_Widget() const;
  QScrollBar* Waagrecht() const { return waagrecht_; }
  QScrollBar* Senkrecht() const { return senkrecht_; }

  Fenstermass Hauptfenster() const override;
  bool Minimiert() const override;
  void Verbergen() override;
  void Zeigen() override;
  void Rollbalken_Setzen(const Rollbalkenstand& waagrecht, const Rollbalkenstand& senkrecht) override;
  void Rollbalken_Verbergen() override;
  void Fokus_Nehmen() override;
  void Zeiger_Setzen(Flaechenzeiger zeiger) override;
  void Tooltip_Setzen(const std::string& text) override;
  // In the main window's status bar (a permanent field "Modusanzeige"); Escape ends the mode.
  void Modus_Anzeigen(const std::string& text) override;
  void Eigenschaften_Zeigen() override;
  bool Punktdialog_Zeigen() override;

  // The tool path of a milling run; the picture is repainted when window events next run.
  const Werkzeugspur& Spur() const { return spur_; }
  void Spur_Loeschen();
  void Spur_Anfuegen(double x_um, double y_um);

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;
  void Bildgroesse_Geaendert() override;
  void Gezeichnet() override;

 private:
  friend class Leinwand;
  bool frei() const;
  Sichtpunkt sichtpunkt(QPointF pixel) const;

  Kern& k_;
  Ansichtszustand& a_;
  Leinwand* leinwand_ = nullptr;
  QScrollBar* waagrecht_ = nullptr;
  QScrollBar* senkrecht_ = nullptr;
  bool verborgen_ = false;
  QLabel* modus_ = nullptr;
  QShortcut* escape_ = nullptr;
  Werkzeugspur spur_;
};

// The view's buttons with a second meaning on the right mouse button (zoom, page, the two
// mark buttons): a right-button release runs the button's command with Knopf_Rechts set.
void Ansichtsknoepfe_Anbinden(Kern& k, Ansichtszustand& a, QWidget* knopf, Befehl befehl);

}  // namespace nczam
