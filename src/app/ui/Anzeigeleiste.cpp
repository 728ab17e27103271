// The panel beside the work area: position read-outs, object fields, limit-switch lamps, link frames.
#include "app/ui/Anzeigeleiste.h"

#include <QAction>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace nczam {

namespace {

constexpr int kBreite = 240;  // width of the panel
constexpr int kLampe = 14;    // diameter of a lamp in pixels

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

// A group of the panel: a frame on the window's background, standing out from the panel's.
QFrame* gruppe(const char* name) {
  auto* r = new QFrame;
  r->setObjectName(QString::fromUtf8(name));
  r->setFrameShape(QFrame::StyledPanel);
  r->setAutoFillBackground(true);
  r->setBackgroundRole(QPalette::Window);
  return r;
}

// The caption of a group, inside its frame as the group's first line.
QLabel* gruppentitel(const char* text) {
  QLabel* titel = beschriftung(text);
  QFont fett = titel->font();
  fett.setBold(true);
  titel->setFont(fett);
  return titel;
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

// Label and field rows of a group; the label column has the same width in every group, so that
// the fields of all groups line up.
struct Feldzeile {
  const char* Text;
  const char* Name;
  Feld F;
  bool Gross;
  const char* Tooltip;
};

QFrame* feldgruppe(const char* name, std::initializer_list<Feldzeile> zeilen, int beschriftungsbreite,
                   Anzeigeteile& t) {
  QFrame* r = gruppe(name);
  auto* g = new QGridLayout(r);
  g->setColumnMinimumWidth(0, beschriftungsbreite);
  g->setColumnStretch(1, 1);
  int reihe = 0;
  for (const Feldzeile& z : zeilen) {
    QLabel* text = beschriftung(z.Text);
    QLineEdit* feld = anzeigefeld(z.Name, z.Gross);
    if (z.Tooltip != nullptr) {
      const QString tip = QString::fromUtf8(z.Tooltip);
      text->setToolTip(tip);
      feld->setToolTip(tip);
    }
    g->addWidget(text, reihe, 0);
    g->addWidget(feld, reihe, 1);
    t.Felder[z.F] = feld;
    ++reihe;
  }
  return r;
}

}  // namespace

void Pufferanzeige::Empfangspuffer(int prozent) {
  if (balken_ != nullptr) balken_->setValue(std::clamp(prozent, 0, 100));
}

Anzeigeteile Anzeigeleiste_Bauen(QAction* init_aktion) {
  Anzeigeteile t;
  // The panel fills the height beside the work area; what its groups leave free below them is
  // its own background, a shade darker than the groups.
  auto* leiste = new QFrame;
  leiste->setObjectName(QStringLiteral("Anzeigeleiste"));
  leiste->setFixedWidth(kBreite);
  leiste->setFrameShape(QFrame::StyledPanel);
  leiste->setAutoFillBackground(true);
  QPalette farben = leiste->palette();
  farben.setColor(QPalette::Window, farben.color(QPalette::Window).darker(108));
  leiste->setPalette(farben);
  t.Leiste = leiste;
  auto* spalte = new QVBoxLayout(leiste);
  spalte->setContentsMargins(5, 5, 5, 5);
  spalte->setSpacing(5);

  int beschriftungsbreite = 0;
  const QFontMetrics schrift = leiste->fontMetrics();
  for (const char* text : {"X POS:", "Y POS:", "Z POS:", "Pos Maus", "Anzahl :", "Auswahl :", "PunktNr."})
    beschriftungsbreite = std::max(beschriftungsbreite, schrift.horizontalAdvance(QString::fromUtf8(text)));
  beschriftungsbreite += 6;

  // Position read-outs and the mouse position.
  spalte->addWidget(feldgruppe(
      "Positionen",
      {
          {"X POS:", "X_Pos", Feld::X_Pos, true, "Ist-Position von X bezogen auf den  Material-Nullpunkt"},
          {"Y POS:", "Y_Pos", Feld::Y_Pos, true, "Ist-Position von Y bezogen auf den  Material-Nullpunkt"},
          {"Z POS:", "Z_Pos", Feld::Z_Pos, true, "Ist-Position von Z bezogen auf den  Material-Nullpunkt"},
          {"Pos Maus", "Pos_Maus", Feld::Pos_Maus, false, nullptr},
      },
      beschriftungsbreite, t));

  // Object fields.
  spalte->addWidget(feldgruppe("Objektfelder",
                               {
                                   {"Anzahl :", "Anzahl", Feld::Anzahl, false, nullptr},
                                   {"Auswahl :", "Auswahl", Feld::Auswahl, false, nullptr},
                                   {"PunktNr.", "PunktNr", Feld::PunktNr, false, nullptr},
                               },
                               beschriftungsbreite, t));

  // Limit-switch lamps in one row under the caption; the "Init" button beside the caption.
  {
    QFrame* kasten = gruppe("Endschalter");
    auto* l = new QVBoxLayout(kasten);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(gruppentitel("Endschalter"));
    kopf->addStretch(1);
    t.Init_Knopf = new QToolButton;
    t.Init_Knopf->setObjectName(QStringLiteral("InitBTN"));
    if (init_aktion != nullptr) {
      init_aktion->setText(QStringLiteral("Init"));
      t.Init_Knopf->setDefaultAction(init_aktion);
    }
    t.Init_Knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    t.Init_Knopf->setIconSize(QSize(20, 20));
    kopf->addWidget(t.Init_Knopf);
    l->addLayout(kopf);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    const std::array<std::pair<const char*, const char*>, 5> lampen = {{
        {"X", "Lampe_X"}, {"Y", "Lampe_Y"}, {"Z", "Lampe_Z"}, {"W", "Lampe_W"}, {"NOT AUS", "Lampe_NOT_AUS"},
    }};
    for (size_t i = 0; i < lampen.size(); ++i) {
      const int spalte_nr = static_cast<int>(i);
      t.Lampen[i] = lampe(lampen[i].second);
      g->addWidget(t.Lampen[i], 0, spalte_nr, Qt::AlignHCenter);
      g->addWidget(beschriftung(lampen[i].first), 1, spalte_nr, Qt::AlignHCenter);
      g->setColumnStretch(spalte_nr, 1);
    }
    l->addLayout(g);
    spalte->addWidget(kasten);
  }

  // Status frames of the controller link and of the online G-code link.
  {
    t.Empfangspuffer = gruppe("Empfangspuffer");
    auto* l = new QVBoxLayout(t.Empfangspuffer);
    l->addWidget(gruppentitel("Empfangspuffer"));
    t.Pufferstand = new QProgressBar;
    t.Pufferstand->setObjectName(QStringLiteral("Pufferstand"));
    t.Pufferstand->setRange(0, 100);
    t.Pufferstand->setValue(0);
    l->addWidget(t.Pufferstand);
    t.Empfangspuffer->hide();
    spalte->addWidget(t.Empfangspuffer);

    t.Daten_Emfangen = gruppe("Daten_Emfangen_Rahmen");
    auto* l2 = new QVBoxLayout(t.Daten_Emfangen);
    l2->addWidget(gruppentitel("Daten Emfangen"));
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
