// The properties window "Eigenschaften": the machining data of the current object, closed by any click in it.
#include "view/ui/Eigenschaften_Fenster.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <utility>

#include "core/ui/Fensterhilfen.h"

namespace nczam {

// Any visible properties window is closed first; with WA_DeleteOnClose it deletes itself.
Eigenschaften_Fenster* Eigenschaften_Fenster::Oeffnen(Kern& k, QWidget* hauptfenster) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* offen = qobject_cast<Eigenschaften_Fenster*>(w); offen != nullptr && offen->isVisible()) offen->close();
  auto* fenster = new Eigenschaften_Fenster(k, hauptfenster);
  fenster->show();
  Immer_Oben(fenster);
  fenster->activateWindow();
  fenster->setFocus();
  return fenster;
}

Eigenschaften_Fenster::Eigenschaften_Fenster(Kern& k, QWidget* hauptfenster)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), k_(k), hauptfenster_(hauptfenster) {
  setObjectName(QStringLiteral("Kontext_Picture"));
  setWindowTitle(QStringLiteral("Eigenschaften"));
  setAttribute(Qt::WA_DeleteOnClose);
  setToolTip(QStringLiteral("linke Maustaste Ende"));
  auto* spalte = new QVBoxLayout(this);
  auto* leiste = new QMenuBar(this);
  QMenu* bearbeiten = leiste->addMenu(QStringLiteral("Bearbeiten"));
  // The tools and heights dialogs through their commands: this window closes first (the main
  // window is enabled again), then the dialog opens over the main window.
  const std::pair<const char*, Befehl> eintraege[] = {{"Werkzeuge", Befehl::Werkzeuge}, {"Höhen", Befehl::Hoehen_zuweisen}};
  for (const auto& [eintrag, befehl] : eintraege) {
    QAction* a = bearbeiten->addAction(QString::fromUtf8(eintrag));
    a->setObjectName(QString::fromUtf8(eintrag));
    // Entries whose command is not registered stay greyed out.
    a->setEnabled(k_.Befehle.Registriert(befehl));
    connect(a, &QAction::triggered, this, [this, b = befehl] {
      // The core is taken into a local so the command runs without touching the window's members
      // after close().
      Kern& kern = k_;
      close();
      kern.Befehle.Ausfuehren(b);
    });
  }
  spalte->setMenuBar(leiste);
  auto* raster = new QGridLayout;
  for (int i = 0; i < Eigenschaftsfelder; ++i) {
    auto* titel = new QLabel(QString::fromUtf8(Eigenschaftstitel[static_cast<size_t>(i)]));
    auto* wert = new QLabel;
    wert->setObjectName(QStringLiteral("Wert%1").arg(i));
    wert->setMinimumWidth(100);
    raster->addWidget(titel, i, 0);
    raster->addWidget(wert, i, 1);
    werte_[static_cast<size_t>(i)] = wert;
    // Labels pass their events through this window's filter, so a click on any title or value also
    // closes it.
    titel->installEventFilter(this);
    wert->installEventFilter(this);
  }
  spalte->addLayout(raster);
  laden();
}

Eigenschaften_Fenster::~Eigenschaften_Fenster() = default;

QString Eigenschaften_Fenster::Wert(int feld) const {
  return werte_[static_cast<size_t>(feld)]->text();
}

void Eigenschaften_Fenster::laden() {
  // Fills texte_; the result tells whether the main window is disabled while this window is open.
  const bool sperren = Eigenschaften_Laden(k_, texte_);
  for (int i = 0; i < Eigenschaftsfelder; ++i)
    werte_[static_cast<size_t>(i)]->setText(QString::fromStdString(texte_[static_cast<size_t>(i)]));
  if (sperren && hauptfenster_ != nullptr) hauptfenster_->setEnabled(false);
}

bool Eigenschaften_Fenster::eventFilter(QObject* ziel, QEvent* ereignis) {
  // Any mouse release on a label closes the window, and the event is consumed.
  if (ereignis->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  return QWidget::eventFilter(ziel, ereignis);
}

void Eigenschaften_Fenster::mouseReleaseEvent(QMouseEvent* ereignis) {
  ereignis->accept();
  close();
}

void Eigenschaften_Fenster::closeEvent(QCloseEvent* ereignis) {
  // The main window is enabled again whether or not laden disabled it, and it gets the focus back.
  if (hauptfenster_ != nullptr) {
    hauptfenster_->setEnabled(true);
    hauptfenster_->activateWindow();
    hauptfenster_->setFocus();
  }
  ereignis->accept();
}

}  // namespace nczam
