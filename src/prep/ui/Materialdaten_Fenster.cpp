// The material dialog: fields loaded from the start row, Enter from field to field, "OK" writes them back.
#include "prep/ui/Materialdaten_Fenster.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Zahlentext.h"
#include "core/ui/Zifferneingabe.h"
#include "prep/ui/Feldereignisse.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

namespace {
constexpr std::array<const char*, Materialfeldanzahl> kFeldnamen = {"Dicke", "Breite", "Laenge",
                                                                    "Null_X", "Null_Y", "Null_Z"};
}  // namespace

// Loads the model from k.Tabelle before any widget exists, because the line edits start with the
// texts of m_.Felder and the OK and approach buttons take their enabled state from the model's
// flags.
Materialdaten_Fenster::Materialdaten_Fenster(Kern& k, Vorbereitungszustand& v, Ansichtszustand& a)
    : k_(k), v_(v), a_(a) {
  setObjectName(QStringLiteral("MaterialdatenFor"));
  setWindowTitle(QStringLiteral("Daten des verwendeten Materials"));
  m_.Laden(k.Tabelle);

  auto* spalte = new QVBoxLayout(this);
  auto* werkstueck = new QGridLayout;
  auto* g54 = new QGroupBox(QStringLiteral("Werte von G54:"));
  auto* g54_raster = new QGridLayout(g54);
  for (int f = 0; f < Materialfeldanzahl; ++f) {
    auto* feld = new QLineEdit(QString::fromStdString(m_.Felder[static_cast<std::size_t>(f)]));
    feld->setObjectName(QString::fromUtf8(kFeldnamen[static_cast<std::size_t>(f)]));
    Zifferneingabe_Einrichten(feld);
    felder_[static_cast<std::size_t>(f)] = feld;
    auto* name = new QLabel(QString::fromUtf8(Materialfeld_Name(f)));
    // Fields below Null_X fill the upper grid and the rest fill the G54 group, each grid starting
    // again at row 0, so field Null_X + 1 lands in row 1 of the G54 grid.
    QGridLayout* raster = f < Null_X ? werkstueck : g54_raster;
    const int zeile = f < Null_X ? f : f - Null_X;
    raster->addWidget(name, zeile, 0);
    raster->addWidget(feld, zeile, 1);
  }
  spalte->addLayout(werkstueck);
  spalte->addWidget(g54);
  spalte->addWidget(new QLabel(QStringLiteral(" Alle angaben in mm (Millimeter)")));

  anfahren_ = new QPushButton(QStringLiteral("anfahren des Material Punktes zum Eintragen"));
  anfahren_->setObjectName(QStringLiteral("Anfahren"));
  anfahren_->setToolTip(QStringLiteral("Anfahren der X Y Z Position vom Referenzpunkt manuell"));
  // The button needs both the model's permission and an installed Materialpunkt_Anfahren handler;
  // anfahren() checks the handler again, so a handler removed later still does nothing.
  anfahren_->setEnabled(m_.Anfahren_frei && static_cast<bool>(v_.Materialpunkt_Anfahren));
  connect(anfahren_, &QPushButton::clicked, this, [this] { anfahren(); });
  spalte->addWidget(anfahren_);

  auto* knoepfe = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setObjectName(QStringLiteral("OK"));
  ok_->setEnabled(m_.OK_frei);
  auto* abbrechen_knopf = new QPushButton(QStringLiteral("Abbrechen"));
  abbrechen_knopf->setObjectName(QStringLiteral("Abbrechen"));
  knoepfe->addWidget(ok_);
  knoepfe->addWidget(abbrechen_knopf);
  spalte->addLayout(knoepfe);
  connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
  connect(abbrechen_knopf, &QPushButton::clicked, this, [this] { abbrechen(); });

  // Enter walks the fields in index order, from the last one to "OK"; an emptied field is 0.
  for (int f = 0; f < Materialfeldanzahl; ++f) {
    QLineEdit* feld = felder_[static_cast<std::size_t>(f)];
    QWidget* naechstes = f + 1 < Materialfeldanzahl ? static_cast<QWidget*>(felder_[static_cast<std::size_t>(f + 1)]) : ok_;
    // The first callback moves the focus on Enter; the second rewrites the field with whatever
    // Feld_Verlassen makes of its text when the field is left.
    Feldereignisse::Einrichten(
        feld, [naechstes] { naechstes->setFocus(); },
        [feld] { feld->setText(QString::fromStdString(Materialdaten_Modell::Feld_Verlassen(feld->text().toStdString()))); });
  }
}

// Every field goes through Feld_Verlassen again here, so the model gets the same form as on
// leaving even for a field that never lost its focus.
void Materialdaten_Fenster::ok() {
  for (int f = 0; f < Materialfeldanzahl; ++f)
    m_.Felder[static_cast<std::size_t>(f)] =
        Materialdaten_Modell::Feld_Verlassen(felder_[static_cast<std::size_t>(f)]->text().toStdString());
  // An empty text means Uebernehmen succeeded; otherwise the message is shown and the dialog stays
  // open with the input unchanged.
  const std::string fehler = m_.Uebernehmen(k_);
  if (!fehler.empty()) {
    k_.Ob.Meldung(fehler, "Daten des verwendeten Materials", Symbol::Fehler, Knoepfe::OK);
    return;
  }
  Ansicht_neu_zeichnen(k_, a_);
  accept();
}

void Materialdaten_Fenster::anfahren() {
  // A second click while the manual window is open, or a missing handler, is ignored, so only one
  // request is ever pending.
  if (wartet_ || !v_.Materialpunkt_Anfahren) return;
  Materialpunkt_Anfordern(v_);
  wartet_ = true;
  // Disabling the whole dialog blocks every input until the Ende callback enables it again.
  setEnabled(false);
  // The callbacks may come after the dialog is gone (its owner closed): then they do nothing.
  const QPointer<Materialdaten_Fenster> ich(this);
  Materialpunkt_Rueckmeldung r;
  // The three millimetre values go only into the text of the fields Null_X, Null_X + 1 and Null_X
  // + 2; they reach the model on leaving the fields or on OK.
  r.Nullpunkt_Gesetzt = [ich](const std::array<double, 3>& mm) {
    if (!ich) return;
    for (std::size_t a = 0; a < 3; ++a)
      ich->felder_[static_cast<std::size_t>(Null_X) + a]->setText(QString::fromStdString(Zahl_als_Text(mm[a])));
  };
  // Clearing wartet_ lets closeEvent close the dialog again; the dialog is then re-enabled and
  // brought to the front.
  r.Ende = [ich] {
    if (!ich) return;
    ich->wartet_ = false;
    ich->setEnabled(true);
    ich->show();
    ich->raise();
    ich->activateWindow();
  };
  v_.Materialpunkt_Anfahren(std::move(r));
}

// While the manual window is open for the material point the dialog stays, so that its "Ende"
// finds it again.
void Materialdaten_Fenster::closeEvent(QCloseEvent* ereignis) {
  if (wartet_) {
    ereignis->ignore();
    return;
  }
  QDialog::closeEvent(ereignis);
}

// Only this button reaches Materialdialog_Abbrechen; Escape and the window's close button go
// through QDialog's own reject() path.
void Materialdaten_Fenster::abbrechen() {
  Materialdialog_Abbrechen(v_);
  reject();
}

}  // namespace nczam
