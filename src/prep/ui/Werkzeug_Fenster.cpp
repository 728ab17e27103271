// The tools dialog: parallel lists per object, five fields, the side of the correction, "Ok" writes the rows.
#include "prep/ui/Werkzeug_Fenster.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ui/Zifferneingabe.h"
#include "prep/ui/Feldereignisse.h"
#include "view/Bild_Verwaltung.h"

namespace nczam {

namespace {
// Both tables are indexed by field number f, like listen_, felder_ and each entry's Felder, so
// their order must match the model's field indices.
constexpr std::array<const char*, Werkzeugfeldanzahl> kListen = {"Werkzeug", "Durchmesser", "vorschunbXY",
                                                                "VorschubZ", "ZustellungZ"};
constexpr std::array<const char*, Werkzeugfeldanzahl> kTitel = {"Werkzeug", "Durchmesser mm", "Vorschub XY",
                                                               "Vorschub Z", "Zustellung Z mm"};

// A list built with waehlbar false takes neither a selection nor the focus, so it only mirrors
// rows and the object list is the one place to choose a row.
QListWidget* liste(const char* name, bool waehlbar) {
  auto* l = new QListWidget;
  l->setObjectName(QString::fromUtf8(name));
  if (!waehlbar) {
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setFocusPolicy(Qt::NoFocus);
  }
  return l;
}

// Rebuilds the list only when the row count differs; otherwise it changes just the items whose
// text differs, so an edit in one field touches one item and keeps the current row and scroll
// position.
void fuellen(QListWidget* l, const std::vector<QString>& texte) {
  if (l->count() != static_cast<int>(texte.size())) {
    l->clear();
    for (const QString& t : texte) l->addItem(t);
    return;
  }
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->text() != texte[static_cast<std::size_t>(i)]) l->item(i)->setText(texte[static_cast<std::size_t>(i)]);
}
}  // namespace

Werkzeug_Fenster::Werkzeug_Fenster(Kern& k, Ansichtszustand& a) : k_(k), a_(a) {
  setObjectName(QStringLiteral("WerkZeugeForm"));
  setWindowTitle(QStringLiteral("Zuweisung der Werkzeuge"));
  auto* spalte = new QVBoxLayout(this);
  auto* label9 = new QLabel;
  label9->setObjectName(QStringLiteral("Label9"));
  auto* label1 = new QLabel;
  label1->setObjectName(QStringLiteral("Label1"));
  spalte->addWidget(label9);
  spalte->addWidget(label1);

  auto* raster = new QGridLayout;
  objekte_ = liste("opjekt2", true);
  hoehen_ = liste("Höhe2", false);
  kontur_ = liste("Kontur01", false);
  // The contour column stays hidden but listen_zeigen keeps it filled with each entry's Kontur
  // text, row for row with the other lists.
  kontur_->hide();
  raster->addWidget(new QLabel(QStringLiteral("Objekt")), 0, 0);
  raster->addWidget(new QLabel(QStringLiteral("Höhe mm")), 0, 1);
  raster->addWidget(objekte_, 1, 0);
  raster->addWidget(hoehen_, 1, 1);
  for (int f = 0; f < Werkzeugfeldanzahl; ++f) {
    const auto u = static_cast<std::size_t>(f);
    listen_[u] = liste(kListen[u], false);
    raster->addWidget(new QLabel(QString::fromUtf8(kTitel[u])), 0, f + 2);
    raster->addWidget(listen_[u], 1, f + 2);
    felder_[u] = new QLineEdit;
    felder_[u]->setObjectName(QStringLiteral("Text%1").arg(f + 1));
    // Only the tool name takes free text; the other four fields get the digit input.
    if (f != Werkzeugname) Zifferneingabe_Einrichten(felder_[u]);
    raster->addWidget(felder_[u], 2, f + 2);
  }
  raster->addWidget(kontur_, 1, Werkzeugfeldanzahl + 2);
  spalte->addLayout(raster);

  auto* seiten = new QHBoxLayout;
  auto* gruppe = new QButtonGroup(this);
  // The array index is the correction code, used as the button id in the group and as the index
  // into optionen_, so idClicked and m_.Korrektur map straight to a button.
  const std::array<std::pair<const char*, const char*>, 3> optionen = {
      {{"Option2", "keine"}, {"Option1", "rechts"}, {"Option3", "links"}}};
  for (int code = 0; code < 3; ++code) {
    auto* o = new QRadioButton(QString::fromUtf8(optionen[static_cast<std::size_t>(code)].second));
    o->setObjectName(QString::fromUtf8(optionen[static_cast<std::size_t>(code)].first));
    gruppe->addButton(o, code);
    optionen_[static_cast<std::size_t>(code)] = o;
  }
  // The screen order follows these three constants and does not depend on the code order above.
  for (int code : {Korrektur_rechts, Korrektur_keine, Korrektur_links}) seiten->addWidget(optionen_[static_cast<std::size_t>(code)]);
  spalte->addLayout(seiten);
  gleiche_hoehen_ = new QCheckBox(QStringLiteral("gleiche Höhen =  gleiche Werkzeuge  "));
  gleiche_hoehen_->setObjectName(QStringLiteral("Check1"));
  spalte->addWidget(gleiche_hoehen_);

  auto* knoepfe = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("Ok"));
  ok->setObjectName(QStringLiteral("Ok"));
  auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
  abbrechen->setObjectName(QStringLiteral("Abbrechen"));
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbrechen);
  spalte->addLayout(knoepfe);

  // The model is loaded after the widgets exist but before any signal is connected, so filling the
  // lists and setting the current row do not call Waehlen or Feld_Aendern.
  m_.Laden(k_);
  label9->setText(QString::fromStdString(m_.Label9));
  label1->setText(QString::fromStdString(m_.Label1));
  ok->setEnabled(m_.Ok_frei);
  {
    // Object numbers and heights are filled only here; listen_zeigen refreshes the tool columns
    // and the contour column but never these two lists.
    std::vector<QString> nummern, hoehen;
    for (const auto& e : m_.Eintraege) {
      nummern.push_back(QString::fromStdString(e.Objekt));
      hoehen.push_back(QString::fromStdString(e.Hoehe));
    }
    fuellen(objekte_, nummern);
    fuellen(hoehen_, hoehen);
  }
  listen_zeigen();
  auswahl_zeigen();

  connect(objekte_, &QListWidget::currentRowChanged, this, [this](int zeile) {
    m_.Waehlen(zeile);
    auswahl_zeigen();
  });
  for (int f = 0; f < Werkzeugfeldanzahl; ++f) {
    QLineEdit* feld = felder_[static_cast<std::size_t>(f)];
    // textEdited fires only on user input and not on setText, so auswahl_zeigen and the comma
    // replacement below do not feed back into Feld_Aendern.
    connect(feld, &QLineEdit::textEdited, this, [this, f, feld](const QString& eingabe) {
      QString text = eingabe;
      if (f == Werkzeugname && text.contains(QLatin1Char(','))) {
        // A comma typed in the tool name becomes a point.
        const int stelle = feld->cursorPosition();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        feld->setText(text);
        feld->setCursorPosition(stelle);
      }
      m_.Feld_Aendern(f, text.toStdString());
      listen_zeigen();
    });
    // Enter: Text1 .. Text5 in turn, from Text5 to the selected option button.
    QWidget* naechstes = f + 1 < Werkzeugfeldanzahl ? static_cast<QWidget*>(felder_[static_cast<std::size_t>(f + 1)]) : nullptr;
    Feldereignisse::Einrichten(
        feld,
        [this, naechstes] {
          // From the last field the focus goes to the option button of the current correction
          // code, so together with the handlers below Enter runs Text1 to Text5, then the option,
          // then the object list, then Text1 again.
          if (naechstes != nullptr)
            naechstes->setFocus();
          else
            optionen_[static_cast<std::size_t>(m_.Korrektur)]->setFocus();
        },
        [this, f, feld] {
          m_.Feld_Verlassen(f);
          // When the user emptied the field, it shows the model's text for that field after
          // Feld_Verlassen.
          if (feld->text().isEmpty()) feld->setText(QString::fromStdString(m_.Text[static_cast<std::size_t>(f)]));
          listen_zeigen();
        });
  }
  connect(gruppe, &QButtonGroup::idClicked, this, [this](int code) {
    m_.Korrektur_Waehlen(code);
    listen_zeigen();
  });
  for (QRadioButton* o : optionen_) Feldereignisse::Einrichten(o, [this] { objekte_->setFocus(); });
  Feldereignisse::Einrichten(objekte_, [this] { felder_[Werkzeugname]->setFocus(); });
  Feldereignisse::Einrichten(gleiche_hoehen_, [this] {
    if (gleiche_hoehen_->isChecked())
      felder_[Werkzeugname]->setFocus();
    else
      objekte_->setFocus();
  });
  // The check box writes Gleiche_Hoehen straight into the model and refreshes nothing; its effect
  // is left to the model.
  connect(gleiche_hoehen_, &QCheckBox::toggled, this, [this](bool an) { m_.Gleiche_Hoehen = an; });
  connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void Werkzeug_Fenster::listen_zeigen() {
  for (int f = 0; f < Werkzeugfeldanzahl; ++f) {
    std::vector<QString> texte;
    for (const auto& e : m_.Eintraege) texte.push_back(QString::fromStdString(e.Felder[static_cast<std::size_t>(f)]));
    fuellen(listen_[static_cast<std::size_t>(f)], texte);
  }
  std::vector<QString> codes;
  for (const auto& e : m_.Eintraege) codes.push_back(QString::fromStdString(e.Kontur));
  fuellen(kontur_, codes);
}

void Werkzeug_Fenster::auswahl_zeigen() {
  {
    // The blocker keeps setCurrentRow from emitting currentRowChanged, which would call Waehlen
    // and this method again.
    const QSignalBlocker sperre(objekte_);
    objekte_->setCurrentRow(m_.Auswahl);
  }
  for (int f = 0; f < Werkzeugfeldanzahl; ++f) {
    QLineEdit* feld = felder_[static_cast<std::size_t>(f)];
    const QString text = QString::fromStdString(m_.Text[static_cast<std::size_t>(f)]);
    // Only changed texts are set, so the field being typed in keeps its cursor when a refresh
    // leaves its text as it is.
    if (feld->text() != text) feld->setText(text);
  }
  // m_.Korrektur indexes the three buttons directly and must lie in 0 .. 2.
  optionen_[static_cast<std::size_t>(m_.Korrektur)]->setChecked(true);
}

void Werkzeug_Fenster::ok() {
  // All five fields pass Feld_Verlassen before Uebernehmen, as on leaving each field.
  for (int f = 0; f < Werkzeugfeldanzahl; ++f) m_.Feld_Verlassen(f);
  const std::string fehler = m_.Uebernehmen(k_);
  if (!fehler.empty()) {
    k_.Ob.Meldung(fehler, "Zuweisung der Werkzeuge", Symbol::Fehler, Knoepfe::OK);
    return;
  }
  // The view is redrawn only in contour mode; the dialog closes either way once Uebernehmen
  // succeeded.
  if (k_.Shell.Konturmodus) Ansicht_neu_zeichnen(k_, a_);
  accept();
}

}  // namespace nczam
