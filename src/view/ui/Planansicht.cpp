// The plan view's widget: the backing image on the screen, its scroll bars, the mouse, and the properties window.
#include "view/ui/Planansicht.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QWheelEvent>

#include <cmath>

#include "view/Bild_Verwaltung.h"
#include "view/Zeiger_Verwaltung.h"
#include "view/Zoom.h"
#include "view/ui/Eigenschaften_Fenster.h"

namespace nczam {

namespace {

// Middle and other buttons become Keine.
Maustaste taste_von(Qt::MouseButton knopf) {
  if (knopf == Qt::LeftButton) return Maustaste::Links;
  if (knopf == Qt::RightButton) return Maustaste::Rechts;
  return Maustaste::Keine;
}

}  // namespace

// The drawing surface itself: paints the backing image and passes the mouse to the view.
class Leinwand : public QWidget {
 public:
  explicit Leinwand(Planansicht& ansicht) : QWidget(&ansicht), ansicht_(ansicht) {
    setObjectName(QStringLiteral("Bildflaeche"));
    // Tracking delivers move events without a pressed button, for the pointer modes.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // The image covers the whole widget, so no background is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter maler(this);
    maler.drawImage(0, 0, ansicht_.Bild());
    // The trace is drawn over the image on screen only; it never enters the backing image.
    ansicht_.spur_.Zeichnen(maler, ansicht_.a_, ansicht_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // While a command runs, mouse input on the surface is ignored.
    if (!ansicht_.frei()) return;
    Maus_Druecken(ansicht_.k_, ansicht_.a_, ansicht_.sichtpunkt(e->position()), taste_von(e->button()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!ansicht_.frei()) return;
    Maus_Bewegen(ansicht_.k_, ansicht_.a_, ansicht_.sichtpunkt(e->position()),
                 (e->buttons() & Qt::LeftButton) != 0);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!ansicht_.frei()) return;
    Zusatztasten tasten;
    tasten.Umschalt = (e->modifiers() & Qt::ShiftModifier) != 0;
    tasten.Strg = (e->modifiers() & Qt::ControlModifier) != 0;
    tasten.Alt = (e->modifiers() & Qt::AltModifier) != 0;
    Maus_Loslassen(ansicht_.k_, ansicht_.a_, ansicht_.sichtpunkt(e->position()), taste_von(e->button()), tasten);
  }
  void wheelEvent(QWheelEvent* e) override {
    // Horizontal-only wheel turns are ignored; a positive vertical delta zooms in.
    if (!ansicht_.frei() || e->angleDelta().y() == 0) return;
    Ansichtszustand& a = ansicht_.a_;
    // Redraws are held off while the window changes, then one redraw follows.
    a.Neuzeichnen_aus = true;
    Zoom_Rad(ansicht_.k_, a, ansicht_.sichtpunkt(e->position()), e->angleDelta().y() > 0);
    a.Neuzeichnen_aus = false;
    Ansicht_neu_zeichnen(ansicht_.k_, a);
  }

 private:
  Planansicht& ansicht_;
};

Planansicht::Planansicht(Kern& k, Ansichtszustand& a, QWidget* eltern) : QWidget(eltern), k_(k), a_(a) {
  setObjectName(QStringLiteral("Bild"));
  setAutoFillBackground(true);
  QPalette farben = palette();
  // Grey shows around the canvas wherever the image is smaller than the widget.
  farben.setColor(QPalette::Window, QColor(160, 160, 160));
  setPalette(farben);
  setMinimumSize(320, 240);
  // Pixel sizes follow the screen's logical dpi.
  if (const QScreen* schirm = screen()) Dpi_Setzen(schirm->logicalDotsPerInch());
  leinwand_ = new Leinwand(*this);
  waagrecht_ = new QScrollBar(Qt::Horizontal, this);
  waagrecht_->setObjectName(QStringLiteral("HScroll1"));
  senkrecht_ = new QScrollBar(Qt::Vertical, this);
  senkrecht_->setObjectName(QStringLiteral("VScroll1"));
  waagrecht_->hide();
  senkrecht_->hide();
  connect(waagrecht_, &QScrollBar::valueChanged, this, [this](int wert) {
    // Bar changes reach the view only while no command runs.
    if (frei()) Rollbalken_Geaendert(k_, a_, true, wert);
  });
  connect(senkrecht_, &QScrollBar::valueChanged, this, [this](int wert) {
    if (frei()) Rollbalken_Geaendert(k_, a_, false, wert);
  });
  // Escape ends a waiting pointer mode wherever the main window's focus is; it takes the key
  // only while a mode waits.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape_->setContext(Qt::WindowShortcut);
  // Off until Modus_Anzeigen reports a waiting mode.
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, [this] {
    if (frei()) Zeigermodus_Verlassen(k_, a_);
  });
  // The view state draws through this widget; the destructor unregisters it only if it is still
  // registered.
  a_.Flaeche = this;
}

Planansicht::~Planansicht() {
  if (a_.Flaeche == this) a_.Flaeche_Loesen();
}

QWidget* Planansicht::Flaeche_Widget() const { return leinwand_; }

void Planansicht::Spur_Loeschen() {
  spur_.Loeschen();
  leinwand_->update();
}

void Planansicht::Spur_Anfuegen(double x_um, double y_um) {
  spur_.Anfuegen(x_um, y_um);
  leinwand_->update();
}

bool Planansicht::frei() const { return !k_.Befehle.Laeuft(); }

Sichtpunkt Planansicht::sichtpunkt(QPointF pixel) const { return {Sicht_X(pixel.x()), Sicht_Y(pixel.y())}; }

Fenstermass Planansicht::Hauptfenster() const {
  // The area beside the scroll bars, as if the main window's bars and read-outs took the margins;
  // the picture with its margins fills it.
  const double je_einheit = Pixel_je_Einheit();
  // Pixel sizes minus the bars, converted to view units. At 96 dpi one unit is 1/15 pixel, so 783
  // pixels give 11745 units.
  const double breite = (width() - senkrecht_->sizeHint().width()) / je_einheit;
  const double hoehe = (height() - waagrecht_->sizeHint().height()) / je_einheit;
  return Hauptfenster_fuer_Bildflaeche(k_, breite, hoehe);
}

bool Planansicht::Minimiert() const { return window()->isMinimized(); }

// While hidden, Gezeichnet does not schedule repaints; Zeigen repaints once.
void Planansicht::Verbergen() { verborgen_ = true; }

void Planansicht::Zeigen() {
  verborgen_ = false;
  leinwand_->update();
}

void Planansicht::Gezeichnet() {
  if (!verborgen_) leinwand_->update();
}

void Planansicht::Bildgroesse_Geaendert() {
  const QImage& bild = Bild();
  // The canvas is as large as the image, at the top left; the bars lie over the remaining space.
  leinwand_->setGeometry(0, 0, bild.width(), bild.height());
}

void Planansicht::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  const int sb = senkrecht_->sizeHint().width();
  const int wh = waagrecht_->sizeHint().height();
  // Vertical bar on the right and horizontal bar along the bottom, leaving the corner free.
  senkrecht_->setGeometry(width() - sb, 0, sb, height() - wh);
  waagrecht_->setGeometry(0, height() - wh, width() - sb, wh);
  // The bars are placed even while a command runs, but the view is resized only when none runs.
  if (!frei()) return;
  Ansicht_Groesse_Geaendert(k_, a_);
}

void Planansicht::Rollbalken_Setzen(const Rollbalkenstand& w, const Rollbalkenstand& s) {
  // Set by the view: no change event back into it.
  const QSignalBlocker sperre_w(waagrecht_);
  const QSignalBlocker sperre_s(senkrecht_);
  waagrecht_->setRange(0, w.Maximum);
  waagrecht_->setPageStep(w.Grosser_Schritt);
  waagrecht_->setSingleStep(w.Kleiner_Schritt);
  waagrecht_->setValue(w.Wert);
  senkrecht_->setRange(0, s.Maximum);
  senkrecht_->setPageStep(s.Grosser_Schritt);
  senkrecht_->setSingleStep(s.Kleiner_Schritt);
  senkrecht_->setValue(s.Wert);
  waagrecht_->show();
  senkrecht_->show();
}

void Planansicht::Rollbalken_Verbergen() {
  waagrecht_->hide();
  senkrecht_->hide();
}

void Planansicht::Fokus_Nehmen() { leinwand_->setFocus(); }

void Planansicht::Zeiger_Setzen(Flaechenzeiger zeiger) {
  if (zeiger == Flaechenzeiger::Kreuz) {
    leinwand_->setCursor(Qt::CrossCursor);
    return;
  }
  // The pointer shows the picture of the button that started the mode.
  const QString name = zeiger == Flaechenzeiger::Zoom ? QStringLiteral(":/icons/zoom_plus.svg")
                                                      : QStringLiteral(":/icons/punkte_verbinden.svg");
  // The icon becomes the cursor with its hotspot at the top left; a missing icon gives the
  // pointing hand.
  const QPixmap bild = QIcon(name).pixmap(24, 24);
  if (bild.isNull())
    leinwand_->setCursor(Qt::PointingHandCursor);
  else
    leinwand_->setCursor(QCursor(bild, 0, 0));
}

void Planansicht::Tooltip_Setzen(const std::string& text) { leinwand_->setToolTip(QString::fromStdString(text)); }

void Planansicht::Modus_Anzeigen(const std::string& text) {
  // Escape is active exactly while a mode text is shown. The label is created once in the main
  // window's status bar; in a non-main window only Escape changes.
  escape_->setEnabled(!text.empty());
  if (modus_ == nullptr) {
    auto* haupt = qobject_cast<QMainWindow*>(window());
    if (haupt == nullptr) return;
    modus_ = new QLabel(haupt);
    modus_->setObjectName(QStringLiteral("Modusanzeige"));
    haupt->statusBar()->addPermanentWidget(modus_);
  }
  modus_->setText(QString::fromStdString(text));
}

void Planansicht::Eigenschaften_Zeigen() { Eigenschaften_Fenster::Oeffnen(k_, window()); }

bool Planansicht::Punktdialog_Zeigen() {
  // False when no point dialog callback is set.
  if (!a_.Punktdialog_Oeffnen) return false;
  a_.Punktdialog_Oeffnen();
  return true;
}

namespace {

// Takes over right clicks on a view button: presses and releases are swallowed, and a release
// inside the button runs its command.
class Rechtsklick_Filter : public QObject {
 public:
  Rechtsklick_Filter(Kern& k, Ansichtszustand& a, Befehl befehl, QObject* eltern)
      : QObject(eltern), k_(k), a_(a), befehl_(befehl) {}

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::MouseButtonPress) return false;
    auto* maus = static_cast<QMouseEvent*>(e);
    if (maus->button() != Qt::RightButton) return false;
    auto* knopf = qobject_cast<QWidget*>(ziel);
    if (e->type() == QEvent::MouseButtonRelease && knopf != nullptr && knopf->rect().contains(maus->position().toPoint())) {
      // Knopf_Rechts is true only while the command runs.
      a_.Knopf_Rechts = true;
      k_.Befehle.Ausfuehren(befehl_);
      a_.Knopf_Rechts = false;
    }
    // Right presses are swallowed too, so the button never sees right clicks; other buttons pass
    // through.
    return true;
  }

 private:
  Kern& k_;
  Ansichtszustand& a_;
  Befehl befehl_;
};

}  // namespace

void Ansichtsknoepfe_Anbinden(Kern& k, Ansichtszustand& a, QWidget* knopf, Befehl befehl) {
  if (knopf == nullptr) return;
  // The filter is a child of the button and is deleted with it.
  knopf->installEventFilter(new Rechtsklick_Filter(k, a, befehl, knopf));
}

}  // namespace nczam
