// The window "Einstellungen" (Parameter): the controller's parameter block on six pages, read from and written to the controller.
#include "ncpilot/ui/Parameter_Fenster.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Zahlentext.h"
#include "core/ui/Fensterhilfen.h"
#include "core/ui/Zifferneingabe.h"
#include "ncpilot/NCP_Parameter_Austausch.h"

namespace nczam {

namespace {

// Labels and name suffixes of the four axes; the index matches the per-axis arrays of the window
// and of p_.Felder.
constexpr std::array<const char*, 4> kAchsen{"X", "Y", "Z", "C"};

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// Group 2, index 5 gives "Parameter_2_5"; other widgets of the same parameter append a suffix to
// it.
QString feldname(const Parameterdef& d) { return QStringLiteral("Parameter_%1_%2").arg(d.Gruppe).arg(d.Index); }

QLineEdit* gesperrtes_feld(const char* name) {
  auto* f = new QLineEdit;
  f->setObjectName(QString::fromUtf8(name));
  f->setEnabled(false);
  return f;
}

// A read-only field for a parameter's joined four values, wide enough for the longest.
QLineEdit* verbundener_text(const Parameterdef& d) {
  auto* text = new QLineEdit;
  text->setObjectName(feldname(d));
  text->setReadOnly(true);
  // Wide enough for four values of the widest 16-bit form plus a small margin.
  text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("-32768,-32768,-32768,-32768")) + 12);
  return text;
}

void text_setzen(QLineEdit* feld, const std::string& text) {
  const QString neu = q(text);
  // Setting only a changed text keeps textChanged from firing for equal text.
  if (feld != nullptr && feld->text() != neu) feld->setText(neu);
}

// Sets a text while the window shows the model: no edit handler writes it back.
class Laden {
 public:
  // Sets the flag for the guard's lifetime and restores its previous value, so nested guards leave
  // it set until the outermost one ends.
  explicit Laden(bool& merker) : merker_(merker), vorher_(merker) { merker_ = true; }
  ~Laden() { merker_ = vorher_; }
  Laden(const Laden&) = delete;
  Laden& operator=(const Laden&) = delete;

 private:
  bool& merker_;
  bool vorher_;
};

}  // namespace

Parameter_Fenster::Parameter_Fenster(Kern& k, Bewegung& b, NCP_Zustand& n, QWidget* eltern)
    : QDialog(eltern), k_(k), b_(b), n_(n) {
  setObjectName(QStringLiteral("Parameter"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  // The exchange state points back to this window.
  p_.Anzeige = this;
  auto* spalte = new QVBoxLayout(this);
  seiten_ = new QTabWidget;
  seiten_->setObjectName(QStringLiteral("Seiten"));
  spalte->addWidget(seiten_);
  seiten_bauen();

  auto* knopfzeile = new QHBoxLayout;
  holen_ = new QPushButton(QStringLiteral("Emfangen von Steuerung"));
  holen_->setObjectName(QStringLiteral("Emfangen"));
  senden_ = new QPushButton(QStringLiteral("Senden zur Steuerung"));
  senden_->setObjectName(QStringLiteral("Senden"));
  abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"));
  abbrechen_->setObjectName(QStringLiteral("Abbrechen"));
  abbrechen_->setToolTip(QString::fromUtf8("Die laufende Übertragung abbrechen"));
  for (QPushButton* knopf : {holen_, senden_, abbrechen_}) {
    knopf->setAutoDefault(false);
    knopfzeile->addWidget(knopf);
  }
  spalte->addLayout(knopfzeile);
  // Both buttons run through austausch, which ignores a click while another exchange is running.
  connect(holen_, &QPushButton::clicked, this, [this] { austausch([this] { Holen_von_Steuerung(k_, b_, n_, p_); }); });
  connect(senden_, &QPushButton::clicked, this, [this] { austausch([this] { Senden_von_PC(k_, b_, n_, p_); }); });
  // Aborting only sets the flag that the running exchange checks at its waits.
  connect(abbrechen_, &QPushButton::clicked, this, [this] { p_.Abbrechen = true; });
  // Until the opening exchange has run, nothing is exchanged by hand.
  holen_->setEnabled(false);
  senden_->setEnabled(false);
  // Oeffnen enables the exchange buttons after the opening exchange unless the window was closed
  // during it.
  abbrechen_->setEnabled(false);
}

Parameter_Fenster::~Parameter_Fenster() = default;

// Builds six pages and fills them in the order of Parametertabelle, each parameter in the row kind
// its definition asks for.
void Parameter_Fenster::seiten_bauen() {
  seiten_->setUsesScrollButtons(false);
  seiten_->setElideMode(Qt::ElideNone);
  std::array<QGridLayout*, 6> raster{};
  for (std::size_t g = 0; g < 6; ++g) {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Seite_%1").arg(g));
    raster[g] = new QGridLayout(seite);
    seiten_->addTab(seite, q(Parameterseiten[g]));
  }
  bool achsen_beschriftet = false;
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z) {
    const Parameterdef& d = Parametertabelle[z];
    // d.Gruppe selects the page and must lie in 0..5.
    QGridLayout* r = raster[static_cast<std::size_t>(d.Gruppe)];
    // The axis header row is added once, above the first four-value parameter, on whatever page
    // that parameter is on.
    if (d.Art == Parameterart::Vier_Ganzzahlen && !achsen_beschriftet) {
      const int reihe = r->rowCount();
      for (int a = 0; a < 4; ++a)
        r->addWidget(new QLabel(QString::fromUtf8(kAchsen[static_cast<std::size_t>(a)])), reihe, a + 1, Qt::AlignHCenter);
      achsen_beschriftet = true;
    }
    // The order of the checks matters: the sequence parameter first, then index 8 as axis check
    // boxes, other four-value parameters as four fields, then options, else a single field.
    if (d.Art == Parameterart::Reihenfolge)
      reihenfolge(r, z);
    else if (d.Art == Parameterart::Vier_Ganzzahlen && d.Index == 8)
      richtungsumkehr(r, z);
    else if (d.Art == Parameterart::Vier_Ganzzahlen)
      vierfelder(r, z);
    else if (d.Optionenzahl() > 0)
      optionen(r, z);
    else
      feldzeile(r, z);
  }
  // Fields of the pages that are never exchanged.
  const auto gesperrt = [](QGridLayout* r, const char* name, const char* beschriftung) {
    const int zeile = r->rowCount();
    r->addWidget(new QLabel(QString::fromUtf8(beschriftung)), zeile, 0);
    // Each of these fields spans the same four columns as a plain parameter field.
    r->addWidget(gesperrtes_feld(name), zeile, 1, 1, 4);
  };
  gesperrt(raster[1], "Bremswinkel", "Bremswinkel");
  gesperrt(raster[1], "Umschaltzeit", "Umschaltzeit");
  for (const char* name : {"Referenz_x", "Referenz_y", "Referenz_z", "Referenz_c"}) gesperrt(raster[3], name, name);
  gesperrt(raster[5], "Weitere", "Weitere");
  // A stretching empty row below the last keeps the rows at the top of each page.
  for (QGridLayout* r : raster) r->setRowStretch(r->rowCount(), 1);
}

void Parameter_Fenster::feldzeile(QGridLayout* raster, std::size_t zeile) {
  const Parameterdef& d = Parametertabelle[zeile];
  auto* feld = new QLineEdit;
  feld->setObjectName(feldname(d));
  Zifferneingabe_Einrichten(feld);
  // text_ is indexed by the row in Parametertabelle, the same index the exchange functions take.
  text_[zeile] = feld;
  connect(feld, &QLineEdit::textChanged, this, [this, zeile](const QString& t) {
    // While laden_ is set the window is showing the model, and the change is not written back.
    if (!laden_) Feld_Aendern(p_, zeile, t.toStdString());
  });
  const int reihe = raster->rowCount();
  raster->addWidget(new QLabel(q(d.Name)), reihe, 0);
  raster->addWidget(feld, reihe, 1, 1, 4);
  raster->addWidget(new QLabel(q(d.Einheit)), reihe, 5);
}

void Parameter_Fenster::optionen(QGridLayout* raster, std::size_t zeile) {
  const Parameterdef& d = Parametertabelle[zeile];
  auto* rahmen = new QGroupBox(q(d.Name));
  auto* spalte = new QVBoxLayout(rahmen);
  // The hidden number field the options mirror.
  auto* nummer = new QLineEdit(rahmen);
  nummer->setObjectName(feldname(d));
  nummer->setVisible(false);
  text_[zeile] = nummer;
  // Option values start at 1: the first button stands for 1, the second for 2.
  for (std::size_t i = 0; i < d.Optionenzahl(); ++i) {
    auto* option = new QRadioButton(q(d.Optionen[i]));
    option->setObjectName(feldname(d) + QStringLiteral("_%1").arg(i + 1));
    spalte->addWidget(option);
    optionen_[zeile].push_back(option);
    const int wert = static_cast<int>(i + 1);
    connect(option, &QRadioButton::toggled, this, [this, zeile, wert](bool an) {
      // Only the button being switched on acts; the switch-off of the previously chosen button is
      // ignored.
      if (!an || laden_) return;
      Option_Waehlen(p_, zeile, wert);
      const Laden laden(laden_);
      // The hidden number field shows the value Option_Waehlen stored, under the guard so no
      // handler reacts to it.
      text_setzen(text_[zeile], p_.Felder.Text[zeile]);
    });
  }
  raster->addWidget(rahmen, raster->rowCount(), 0, 1, 6);
}

void Parameter_Fenster::vierfelder(QGridLayout* raster, std::size_t zeile) {
  const Parameterdef& d = Parametertabelle[zeile];
  const int reihe = raster->rowCount();
  raster->addWidget(new QLabel(q(d.Name)), reihe, 0);
  // Index 9 fills row 0 of vierfelder_, so four-value parameters other than index 8 need an index
  // of 9 or more.
  const auto satz = static_cast<std::size_t>(d.Index - 9);
  for (std::size_t a = 0; a < 4; ++a) {
    auto* feld = new QLineEdit;
    feld->setObjectName(feldname(d) + QStringLiteral("_") + QString::fromUtf8(kAchsen[a]));
    // Allows an optional minus and digits; an empty field is allowed too.
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), feld));
    // The window's eventFilter handles typed commas and periods in these fields.
    feld->installEventFilter(this);
    raster->addWidget(feld, reihe, static_cast<int>(a) + 1);
    vierfelder_[satz][a] = feld;
    const int index = d.Index;
    connect(feld, &QLineEdit::textChanged, this, [this, zeile, index, a](const QString& t) {
      if (laden_) return;
      // After the value is stored, the joined four-value text is refreshed from p_.
      Vierfeld_Aendern(k_, p_, index, a, t.toStdString());
      const Laden laden(laden_);
      text_setzen(text_[zeile], p_.Felder.Text[zeile]);
    });
  }
  raster->addWidget(new QLabel(q(d.Einheit)), reihe, 5);
  // The parameter's text as it is sent: the four values joined.
  auto* text = verbundener_text(d);
  text_[zeile] = text;
  raster->addWidget(text, reihe, 6);
}

void Parameter_Fenster::richtungsumkehr(QGridLayout* raster, std::size_t zeile) {
  const Parameterdef& d = Parametertabelle[zeile];
  const int reihe = raster->rowCount();
  raster->addWidget(new QLabel(q(d.Name)), reihe, 0);
  for (std::size_t a = 0; a < 4; ++a) {
    auto* box = new QCheckBox(QString::fromUtf8(kAchsen[a]) + QStringLiteral(" Achse ein"));
    box->setObjectName(QStringLiteral("Richtungsumkehr_") + QString::fromUtf8(kAchsen[a]));
    umkehr_[a] = box;
    raster->addWidget(box, reihe, static_cast<int>(a) + 1);
    connect(box, &QCheckBox::toggled, this, [this, a](bool an) {
      if (!laden_) Richtungsumkehr_Aendern(p_, a, an);
    });
  }
  auto* text = verbundener_text(d);
  text_[zeile] = text;
  raster->addWidget(text, reihe, 6);
}

void Parameter_Fenster::reihenfolge(QGridLayout* raster, std::size_t zeile) {
  const Parameterdef& d = Parametertabelle[zeile];
  auto* rahmen = new QGroupBox(q(d.Name));
  auto* r = new QGridLayout(rahmen);
  for (std::size_t a = 0; a < 4; ++a) {
    const int reihe = static_cast<int>(a);
    r->addWidget(new QLabel(QString::fromUtf8(kAchsen[a])), reihe, 0);
    // Initial text comes from p_ at build time; Feld_Zeigen updates it later.
    auto* nummer = new QLineEdit(q(p_.Felder.Reihenfolge[a]));
    nummer->setObjectName(QStringLiteral("Reihenfolge_") + QString::fromUtf8(kAchsen[a]));
    nummer->setToolTip(QStringLiteral("Reihenfolge 1 bis 4"));
    nummer->setMaximumWidth(60);
    Zifferneingabe_Einrichten(nummer);
    auto* negativ = new QCheckBox(QStringLiteral("Negativ anfahren"));
    negativ->setObjectName(QStringLiteral("Negativ_") + QString::fromUtf8(kAchsen[a]));
    reihenfolge_[a] = nummer;
    negativ_[a] = negativ;
    r->addWidget(nummer, reihe, 1);
    r->addWidget(negativ, reihe, 2);
    // The number field and the check box share one handler, which always passes both current
    // values of the axis.
    const auto geaendert = [this, a] {
      if (laden_) return;
      Reihenfolge_Aendern(p_, a, reihenfolge_[a]->text().toStdString(), negativ_[a]->isChecked());
      const Laden laden(laden_);
      text_setzen(reihenfolge_text_, p_.Felder.Reihenfolge_Text);
    };
    connect(nummer, &QLineEdit::textChanged, this, geaendert);
    connect(negativ, &QCheckBox::toggled, this, geaendert);
  }
  reihenfolge_text_ = new QLineEdit(q(p_.Felder.Reihenfolge_Text));
  reihenfolge_text_->setObjectName(QStringLiteral("Reihenfolge_Text"));
  reihenfolge_text_->setReadOnly(true);
  r->addWidget(reihenfolge_text_, 4, 1, 1, 2);
  r->setColumnStretch(3, 1);
  raster->addWidget(rahmen, raster->rowCount(), 0, 1, 6);
}

bool Parameter_Fenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  // In the four-value fields a typed "," or "." takes the character before the cursor away.
  if (ereignis->type() == QEvent::KeyPress) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (feld != nullptr && (taste->text() == QStringLiteral(",") || taste->text() == QStringLiteral("."))) {
      feld->backspace();
      // Consuming the key keeps the comma or period itself from being inserted.
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void Parameter_Fenster::Feld_Zeigen(std::size_t zeile) {
  if (zeile >= Parametertabelle.size()) return;
  // The whole update runs under the guard, so none of the edit handlers write the shown values
  // back.
  const Laden laden(laden_);
  const Parameterdef& d = Parametertabelle[zeile];
  const Parameterfelder& f = p_.Felder;
  text_setzen(text_[zeile], f.Text[zeile]);
  if (!optionen_[zeile].empty()) {
    // The number selects its option; any other number none.
    const double nummer = Runden_Gerade(Zahlwert(f.Text[zeile]));
    for (std::size_t i = 0; i < optionen_[zeile].size(); ++i) {
      QRadioButton* option = optionen_[zeile][i];
      // Auto-exclusive buttons cannot be unchecked directly, so exclusivity is switched off while
      // each is set.
      option->setAutoExclusive(false);
      option->setChecked(nummer == static_cast<double>(i + 1));
      option->setAutoExclusive(true);
    }
  }
  if (d.Art == Parameterart::Vier_Ganzzahlen && d.Index == 8) {
    for (std::size_t a = 0; a < 4; ++a) umkehr_[a]->setChecked(f.Richtungsumkehr[a]);
  } else if (d.Art == Parameterart::Vier_Ganzzahlen) {
    const auto satz = static_cast<std::size_t>(d.Index - 9);
    for (std::size_t a = 0; a < 4; ++a) text_setzen(vierfelder_[satz][a], f.Vierfelder[satz][a]);
  } else if (d.Art == Parameterart::Reihenfolge) {
    for (std::size_t a = 0; a < 4; ++a) {
      text_setzen(reihenfolge_[a], f.Reihenfolge[a]);
      negativ_[a]->setChecked(f.Negativ[a]);
    }
    text_setzen(reihenfolge_text_, f.Reihenfolge_Text);
  }
}

void Parameter_Fenster::Knoepfe_Freigeben(bool frei) {
  holen_->setEnabled(frei);
  senden_->setEnabled(frei);
  // The abort button is enabled exactly when the exchange buttons are not.
  abbrechen_->setEnabled(!frei);
}

void Parameter_Fenster::Seite_Zeigen(int gruppe) { seiten_->setCurrentIndex(gruppe); }

void Parameter_Fenster::Oeffnen() {
  // After a close, no opening exchange runs, and the buttons stay disabled if the window closed
  // during it.
  if (geschlossen_) return;
  austausch([this] { Parameter_Oeffnen(k_, b_, n_, p_); });
  if (!geschlossen_) Knoepfe_Freigeben(true);
}

void Parameter_Fenster::austausch(const std::function<void()>& was) {
  // Nested calls are ignored: only one exchange runs at a time.
  if (beschaeftigt_) return;
  beschaeftigt_ = true;
  was();
  beschaeftigt_ = false;
  // A close requested during the exchange is carried out now; reject goes through done again,
  // which no longer finds the window busy.
  if (schliessen_wartet_) {
    schliessen_wartet_ = false;
    reject();
  }
}

void Parameter_Fenster::done(int ergebnis) {
  // Closing while busy is deferred: the abort flag ends the exchange, and austausch closes the
  // window afterwards.
  if (beschaeftigt_) {
    // The running exchange ends at its next wait; the window closes then.
    p_.Abbrechen = true;
    schliessen_wartet_ = true;
    return;
  }
  // Parameter_Schliessen runs at most once, however often done is called.
  if (!geschlossen_) {
    geschlossen_ = true;
    Parameter_Schliessen(k_, b_, n_, p_);
  }
  QDialog::done(ergebnis);
}

Parameter_Fenster* Parameterfenster_Zeigen(Kern& k, Bewegung& b, NCP_Zustand& n, QWidget* eltern,
                                           std::function<void()> bei_ende) {
  // Created without a parent here; eltern goes to Dialog_Zeigen.
  auto* fenster = new Parameter_Fenster(k, b, n);
  if (bei_ende) QObject::connect(fenster, &QDialog::finished, fenster, [bei_ende] { bei_ende(); });
  Dialog_Zeigen(eltern, fenster);
  // The opening exchange starts from the event loop after Dialog_Zeigen returns; with fenster as
  // context, the call is dropped if the window is deleted first.
  QTimer::singleShot(0, fenster, [fenster] { fenster->Oeffnen(); });
  return fenster;
}

}  // namespace nczam
