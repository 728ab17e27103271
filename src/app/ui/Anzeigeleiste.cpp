// The panel beside the work area: position read-outs, object fields, limit-switch lamps, link frames.
#include "app/ui/Anzeigeleiste.h"

#include <QAction>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace nczam {

namespace {

constexpr int kLampe = 14;  // diameter of a lamp in pixels

QLineEdit* anzeigefeld(const char* name, bool gross) {
  auto* feld = new QLineEdit;
  feld->setObjectName(QString::fromUtf8(name));
  feld->setReadOnly(true);
  feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  feld->setFocusPolicy(Qt::ClickFocus);
  QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (gross) {
    schrift.setPointSizeF(schrift.pointSizeF() * 1.4);
    schrift.setBold(true);
  }
  feld->setFont(schrift);
  return feld;
}

QLabel* beschriftung(const char* text) { return new QLabel(QString::fromUtf8(text)); }

QFrame* rahmen() {
  auto* r = new QFrame;
  r->setFrameShape(QFrame::StyledPanel);
  return r;
}

// A small round lamp; grey until the switch inputs are read.
QLabel* lampe(const char* name) {
  auto* l = new QLabel;
  l->setObjectName(QString::fromUtf8(name));
  l->setFixedSize(kLampe, kLampe);
  l->setStyleSheet(QStringLiteral("background-color: #a6a6a6; border: 1px solid #6e6e6e; border-radius: %1px;")
                       .arg(kLampe / 2));
  return l;
}

}  // namespace

Anzeigeteile Anzeigeleiste_Bauen(QAction* init_aktion) {
  Anzeigeteile t;
  t.Leiste = new QWidget;
  t.Leiste->setObjectName(QStringLiteral("Anzeigeleiste"));
  t.Leiste->setFixedWidth(240);
  auto* spalte = new QVBoxLayout(t.Leiste);
  spalte->setContentsMargins(0, 0, 0, 0);

  // Position read-outs and the mouse position.
  {
    auto* r = rahmen();
    auto* g = new QGridLayout(r);
    struct Zeile {
      const char* Text;
      const char* Name;
      Feld F;
      const char* Tooltip;
    };
    const Zeile zeilen[] = {
        {"X POS:", "X_Pos", Feld::X_Pos, "Ist-Position von X bezogen auf den  Material-Nullpunkt"},
        {"Y POS:", "Y_Pos", Feld::Y_Pos, "Ist-Position von Y bezogen auf den  Material-Nullpunkt"},
        {"Z POS:", "Z_Pos", Feld::Z_Pos, "Ist-Position von Z bezogen auf den  Material-Nullpunkt"},
    };
    int reihe = 0;
    for (const Zeile& z : zeilen) {
      QLabel* text = beschriftung(z.Text);
      QLineEdit* feld = anzeigefeld(z.Name, true);
      const QString tip = QString::fromUtf8(z.Tooltip);
      text->setToolTip(tip);
      feld->setToolTip(tip);
      g->addWidget(text, reihe, 0);
      g->addWidget(feld, reihe, 1);
      t.Felder[z.F] = feld;
      ++reihe;
    }
    QLineEdit* maus = anzeigefeld("Pos_Maus", false);
    g->addWidget(beschriftung("Pos Maus"), reihe, 0);
    g->addWidget(maus, reihe, 1);
    t.Felder[Feld::Pos_Maus] = maus;
    spalte->addWidget(r);
  }

  // Object fields.
  {
    auto* r = rahmen();
    auto* g = new QGridLayout(r);
    const std::array<std::tuple<const char*, const char*, Feld>, 3> zeilen = {{
        {"Anzahl :", "Anzahl", Feld::Anzahl},
        {"Auswahl :", "Auswahl", Feld::Auswahl},
        {"PunktNr.", "PunktNr", Feld::PunktNr},
    }};
    int reihe = 0;
    for (const auto& [text, name, feld] : zeilen) {
      QLineEdit* f = anzeigefeld(name, false);
      g->addWidget(beschriftung(text), reihe, 0);
      g->addWidget(f, reihe, 1);
      t.Felder[feld] = f;
      ++reihe;
    }
    spalte->addWidget(r);
  }

  // Limit-switch lamps and the "Init" button.
  {
    auto* kasten = new QGroupBox(QStringLiteral("Endschalter"));
    kasten->setObjectName(QStringLiteral("Endschalter"));
    auto* g = new QGridLayout(kasten);
    const std::array<std::pair<const char*, const char*>, 5> lampen = {{
        {"X", "Lampe_X"}, {"Y", "Lampe_Y"}, {"Z", "Lampe_Z"}, {"W", "Lampe_W"}, {"NOT AUS", "Lampe_NOT_AUS"},
    }};
    for (size_t i = 0; i < lampen.size(); ++i) {
      t.Lampen[i] = lampe(lampen[i].second);
      const int reihe = static_cast<int>(i) < 4 ? 0 : 2;
      const int spalte_nr = static_cast<int>(i) < 4 ? static_cast<int>(i) : 0;
      g->addWidget(t.Lampen[i], reihe, spalte_nr, Qt::AlignHCenter);
      g->addWidget(beschriftung(lampen[i].first), reihe + 1, spalte_nr, Qt::AlignHCenter);
    }
    t.Init_Knopf = new QToolButton;
    t.Init_Knopf->setObjectName(QStringLiteral("InitBTN"));
    if (init_aktion != nullptr) {
      init_aktion->setText(QStringLiteral("Init"));
      t.Init_Knopf->setDefaultAction(init_aktion);
    }
    t.Init_Knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    t.Init_Knopf->setIconSize(QSize(20, 20));
    g->addWidget(t.Init_Knopf, 2, 1, 2, 3, Qt::AlignRight | Qt::AlignVCenter);
    spalte->addWidget(kasten);
  }

  // Status frames of the controller link and of the online G-code link.
  {
    t.Empfangspuffer = new QGroupBox(QStringLiteral("Empfangspuffer"));
    t.Empfangspuffer->setObjectName(QStringLiteral("Empfangspuffer"));
    auto* l = new QVBoxLayout(t.Empfangspuffer);
    t.Pufferstand = new QProgressBar;
    t.Pufferstand->setObjectName(QStringLiteral("Pufferstand"));
    t.Pufferstand->setRange(0, 100);
    t.Pufferstand->setValue(0);
    l->addWidget(t.Pufferstand);
    t.Empfangspuffer->hide();
    spalte->addWidget(t.Empfangspuffer);

    t.Daten_Emfangen = new QGroupBox(QStringLiteral("Daten Emfangen"));
    t.Daten_Emfangen->setObjectName(QStringLiteral("Daten_Emfangen_Rahmen"));
    auto* l2 = new QVBoxLayout(t.Daten_Emfangen);
    t.Empfangene_Daten = new QPlainTextEdit;
    t.Empfangene_Daten->setObjectName(QStringLiteral("Daten_Emfangen"));
    t.Empfangene_Daten->setReadOnly(true);
    t.Empfangene_Daten->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l2->addWidget(t.Empfangene_Daten);
    t.Daten_Emfangen->hide();
    spalte->addWidget(t.Daten_Emfangen, 1);
    t.Felder[Feld::Daten_Emfangen] = t.Empfangene_Daten;
  }

  spalte->addStretch();
  return t;
}

}  // namespace nczam
