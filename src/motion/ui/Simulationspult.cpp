// The panel of the simulated machine: emergency stop and limit switches pressed by hand, spindle and coolant as lamps.
#include "motion/ui/Simulationspult.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "motion/Simulierte_Maschine.h"

namespace nczam {

namespace {

QPushButton* schalterknopf(const char* name, const char* text) {
  auto* k = new QPushButton(QString::fromUtf8(text));
  k->setObjectName(QString::fromUtf8(name));
  // Checkable: a click toggles the button and it stays down, which is how a switch is held pressed
  // until clicked again.
  k->setCheckable(true);
  k->setAutoDefault(false);
  return k;
}

void lampe(QLabel* l, bool an, bool vorhanden) {
  l->setProperty("an", an);
  // Grey when the interface has no such output, amber when on, dark when off. The "an" property
  // carries the state apart from the colour.
  const QString farbe = !vorhanden ? QStringLiteral("#b0b0b0") : an ? QStringLiteral("#f0a000") : QStringLiteral("#505050");
  l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #6e6e6e; border-radius: 8px;").arg(farbe));
}

}  // namespace

Simulationspult::Simulationspult(Kern& k, Bewegung& b, QWidget* eltern) : QDialog(eltern), k_(k), b_(b) {
  setObjectName(QStringLiteral("Simulationspult"));
  setWindowTitle(QStringLiteral("Simulierte Maschine"));
  // Keeps the panel above the other windows, so it can be reached while a move runs.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* raster = new QGridLayout(this);
  not_aus_ = schalterknopf("NOT_AUS", "NOT AUS");
  not_aus_->setStyleSheet(QStringLiteral("QPushButton:checked { background-color: #e02020; color: white; }"));
  raster->addWidget(not_aus_, 0, 0, 1, 3);
  const char* namen[] = {"Endschalter_X", "Endschalter_Y", "Endschalter_Z"};
  const char* texte[] = {"Endschalter X", "Endschalter Y", "Endschalter Z"};
  for (size_t a = 0; a < 3; ++a) {
    endschalter_[a] = schalterknopf(namen[a], texte[a]);
    raster->addWidget(endschalter_[a], 1, static_cast<int>(a));
  }
  loslassen_ = new QPushButton(QStringLiteral("Alle loslassen"));
  loslassen_->setObjectName(QStringLiteral("Loslassen"));
  loslassen_->setAutoDefault(false);
  raster->addWidget(loslassen_, 2, 0, 1, 3);
  const auto lampenzeile = [&](int zeile, const char* name, const char* text) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromUtf8(name));
    l->setFixedSize(16, 16);
    raster->addWidget(l, zeile, 0, Qt::AlignRight);
    raster->addWidget(new QLabel(QString::fromUtf8(text)), zeile, 1, 1, 2);
    return l;
  };
  spindel_ = lampenzeile(3, "Spindel", "Spindel");
  wasser_ = lampenzeile(4, "Wasser", "Wasser");
  hinweis_ = new QLabel;
  hinweis_->setObjectName(QStringLiteral("Hinweis"));
  hinweis_->setWordWrap(true);
  raster->addWidget(hinweis_, 5, 0, 1, 3);

  // Writes straight into the machine's fields. When the port is not the simulated machine,
  // maschine() is null and the click changes nothing there.
  connect(not_aus_, &QPushButton::toggled, this, [this](bool an) {
    if (auto* m = maschine()) m->NOT_AUS_Gedrueckt = an;
  });
  for (size_t a = 0; a < 3; ++a)
    connect(endschalter_[a], &QPushButton::toggled, this, [this, a](bool an) {
      if (auto* m = maschine()) m->Endschalter_Gedrueckt[a] = an;
    });
  connect(loslassen_, &QPushButton::clicked, this, [this] {
    // After releasing, refreshes at once so the buttons come up without waiting for the next tick.
    if (auto* m = maschine()) m->Schalter_Loslassen();
    Aktualisieren();
  });
  // Polls every 100 ms, so events planned on the machine also show on the buttons.
  takt_.setInterval(100);
  connect(&takt_, &QTimer::timeout, this, [this] { Aktualisieren(); });
  takt_.start();
  Aktualisieren();
}

// Re-evaluated on every call, because b_.Port can be replaced; null for any other port or for
// none.
Simulierte_Maschine* Simulationspult::maschine() const { return dynamic_cast<Simulierte_Maschine*>(b_.Port.get()); }

void Simulationspult::Aktualisieren() {
  Simulierte_Maschine* m = maschine();
  // With no simulated machine, all five buttons are disabled and the lamps are greyed.
  for (QPushButton* p : {not_aus_, endschalter_[0], endschalter_[1], endschalter_[2], loslassen_}) p->setEnabled(m != nullptr);
  if (m == nullptr) {
    hinweis_->setText(QString::fromUtf8("Die Maschine läuft nicht über die simulierte Maschine."));
    lampe(spindel_, false, false);
    lampe(wasser_, false, false);
    return;
  }
  // Blocks signals while syncing, so setting a button to the machine's state does not fire toggled
  // and write the same value back. Unchanged buttons are skipped.
  const auto setzen = [](QPushButton* p, bool an) {
    if (p->isChecked() == an) return;
    const bool vorher = p->blockSignals(true);
    p->setChecked(an);
    p->blockSignals(vorher);
  };
  setzen(not_aus_, m->NOT_AUS_Gedrueckt);
  for (size_t a = 0; a < 3; ++a) setzen(endschalter_[a], m->Endschalter_Gedrueckt[a]);
  // Only Ausgabeform 0 counts as having spindle and coolant outputs; any other form greys both
  // lamps and shows the hint.
  const bool ausgaenge = k_.Einst.Ausgabeform == 0;
  lampe(spindel_, m->Spindel_An(), ausgaenge);
  lampe(wasser_, m->Wasser_An(), ausgaenge);
  hinweis_->setText(ausgaenge ? QString()
                              : QString::fromUtf8("Diese Schnittstelle hat keine Ausgänge für Spindel und Wasser."));
}

void Simulationspult_Registrieren(Kern& k, Bewegung& b, QWidget* hauptfenster) {
  // Shared by every copy of the command lambda. The QPointer turns null once the panel is deleted
  // on close, so the next command builds a new panel.
  auto offen = std::make_shared<QPointer<Simulationspult>>();
  k.Befehle.Registrieren(Befehl::Simulationspult, [&k, &b, hauptfenster, offen] {
    // Refuses only when a port exists and is not the simulated machine; with no port yet, it goes
    // on to Port(k, b).
    if (b.Port && dynamic_cast<Simulierte_Maschine*>(b.Port.get()) == nullptr) {
      k.Ob.Meldung("Das Schalterpult gibt es nur, wenn die Maschine simuliert wird.", "NC ZAM", Symbol::Information,
                   Knoepfe::OK);
      return;
    }
    Port(k, b);
    if (*offen == nullptr) {
      // Made without a parent, so it is a window of its own and no owner is disabled. The
      // connection below deletes it with the main window instead.
      auto* pult = new Simulationspult(k, b);
      pult->setAttribute(Qt::WA_DeleteOnClose);
      if (hauptfenster != nullptr) QObject::connect(hauptfenster, &QObject::destroyed, pult, &QObject::deleteLater);
      *offen = pult;
    }
    (*offen)->show();
    (*offen)->raise();
    (*offen)->activateWindow();
  });
  Simulationspult_Freigeben(k, b);
}

}  // namespace nczam
