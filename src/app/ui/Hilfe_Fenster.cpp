// The help window: the program's help pages in a browser of its own, with page history and a search field.
#include "app/ui/Hilfe_Fenster.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/Haubtprogramm_Ablauf.h"
#include "app/ui/Symbolbilder.h"
#include "core/ui/Fensterhilfen.h"

namespace nczam {

namespace {

// Background of every hit on the page; the hit the window went to gets the stronger colour below.
const QColor kTreffer(255, 236, 120);         // every hit
const QColor kAktueller_Treffer(255, 160, 40);  // the hit the window went to

// Turns a path into a QString with "." and ".." parts and doubled separators removed.
QString qpfad(const std::filesystem::path& pfad) { return QDir::cleanPath(QString::fromStdString(pfad.string())); }

// An auto-raised tool button with a standard style icon and a shortcut; the tooltip ends with that
// key in the platform's notation in brackets.
QToolButton* knopf(const char* name, const char* text, QStyle::StandardPixmap bild, const QKeySequence& taste,
                   const char* tip, QWidget* fenster) {
  auto* k = new QToolButton;
  k->setObjectName(QString::fromUtf8(name));
  k->setText(QString::fromUtf8(text));
  k->setIcon(fenster->style()->standardIcon(bild));
  k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  k->setAutoRaise(true);
  k->setShortcut(taste);
  k->setToolTip(QString::fromUtf8(tip) + QStringLiteral(" (") + taste.toString(QKeySequence::NativeText) +
                QStringLiteral(")"));
  return k;
}

}  // namespace

Hilfe_Fenster::Hilfe_Fenster(const std::filesystem::path& startseite, QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Hilfe"));
  setWindowTitle(QStringLiteral("NC-ZAM – Hilfe"));
  setWindowIcon(Knopfsymbol("FraesenBTN"));

  QToolButton* zurueck = knopf("Zurueck", "Zurück", QStyle::SP_ArrowBack, QKeySequence(Qt::ALT | Qt::Key_Left),
                               "Vorige Seite", this);
  QToolButton* vor = knopf("Vor", "Vor", QStyle::SP_ArrowForward, QKeySequence(Qt::ALT | Qt::Key_Right),
                           "Nächste Seite", this);
  QToolButton* start = knopf("Startseite", "Startseite", QStyle::SP_DirHomeIcon, QKeySequence(Qt::ALT | Qt::Key_Home),
                             "Zur Startseite der Hilfe", this);
  // Both history buttons start off, as the first page has no history; the browser's
  // backwardAvailable and forwardAvailable signals switch them from then on.
  zurueck->setEnabled(false);
  vor->setEnabled(false);

  suche_ = new QLineEdit;
  suche_->setObjectName(QStringLiteral("Suchtext"));
  suche_->setPlaceholderText(QStringLiteral("Text auf dieser Seite"));
  suche_->setClearButtonEnabled(true);
  suche_->setMinimumWidth(200);
  auto* suchen = new QPushButton(QStringLiteral("Weitersuchen"));
  suchen->setObjectName(QStringLiteral("Weitersuchen"));
  suchen->setAutoDefault(false);
  suchen->setToolTip(QStringLiteral("Zum nächsten Treffer (Eingabetaste oder %1)")
                         .arg(QKeySequence(QKeySequence::FindNext).toString(QKeySequence::NativeText)));
  ergebnis_ = new QLabel;
  ergebnis_->setObjectName(QStringLiteral("Suchergebnis"));
  // Sized for the widest expected label text, so the bar does not shift as the count changes
  // length.
  ergebnis_->setMinimumWidth(ergebnis_->fontMetrics().horizontalAdvance(QStringLiteral("Treffer 888 von 888")));

  text_ = new QTextBrowser;
  text_->setObjectName(QStringLiteral("Hilfetext"));
  // Links to outside addresses open in the system's browser; local links load in this window.
  text_->setOpenExternalLinks(true);

  auto* leiste = new QHBoxLayout;
  leiste->addWidget(zurueck);
  leiste->addWidget(vor);
  leiste->addWidget(start);
  leiste->addStretch(1);
  auto* suchen_text = new QLabel(QStringLiteral("&Suchen:"));
  suchen_text->setBuddy(suche_);
  leiste->addWidget(suchen_text);
  leiste->addWidget(suche_);
  leiste->addWidget(suchen);
  leiste->addWidget(ergebnis_);

  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(6, 6, 6, 6);
  spalte->addLayout(leiste);
  spalte->addWidget(text_, 1);

  connect(zurueck, &QToolButton::clicked, text_, &QTextBrowser::backward);
  connect(vor, &QToolButton::clicked, text_, &QTextBrowser::forward);
  connect(start, &QToolButton::clicked, text_, &QTextBrowser::home);
  connect(text_, &QTextBrowser::backwardAvailable, zurueck, &QToolButton::setEnabled);
  connect(text_, &QTextBrowser::forwardAvailable, vor, &QToolButton::setEnabled);
  // Each page change, back, forward and home included, collects the hits of the current search
  // text anew.
  connect(text_, &QTextBrowser::sourceChanged, this, [this] { seite_geladen(); });
  // Each edit restarts at the first hit; Return, the button and the find-next key step on.
  connect(suche_, &QLineEdit::textChanged, this, [this] { suchtext_geaendert(); });
  connect(suche_, &QLineEdit::returnPressed, this, [this] { Weitersuchen(); });
  connect(suchen, &QPushButton::clicked, this, [this] { Weitersuchen(); });
  auto* finden = new QShortcut(QKeySequence::Find, this);
  connect(finden, &QShortcut::activated, this, [this] {
    suche_->setFocus(Qt::ShortcutFocusReason);
    suche_->selectAll();
  });
  auto* weiter = new QShortcut(QKeySequence::FindNext, this);
  connect(weiter, &QShortcut::activated, this, [this] { Weitersuchen(); });

  // A comfortable reading size, never larger than the screen.
  QSize groesse(900, 720);
  if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
    // Nine tenths of the free screen: on a 1366×728 area the bound is 1229×655, so the window
    // becomes 900×655.
    const QSize frei = schirm->availableGeometry().size() * 9 / 10;
    groesse = groesse.boundedTo(frei);
  }
  resize(groesse);

  // This first source is where the Startseite button's home() returns to.
  text_->setSource(QUrl::fromLocalFile(qpfad(startseite)));
}

// The window title follows the page's title, falling back to the fixed title when a page has none.
void Hilfe_Fenster::seite_geladen() {
  const QString titel = text_->documentTitle();
  setWindowTitle(titel.isEmpty() ? QStringLiteral("NC-ZAM – Hilfe") : titel);
  // The marks belonged to the page before; the hits of the new one are marked, none chosen yet.
  treffer_sammeln();
  // After a load all hits are marked but none is current, so the label shows only the count and
  // the cursor stays.
  aktuell_ = -1;
  zeigen();
}

void Hilfe_Fenster::suchtext_geaendert() {
  treffer_sammeln();
  // A new text makes the first hit current at once, so the view jumps to it while typing.
  aktuell_ = treffer_.empty() ? -1 : 0;
  zeigen();
}

bool Hilfe_Fenster::Weitersuchen() {
  // An empty list is collected once more; if still empty the label says "nicht gefunden" and false
  // is returned.
  if (treffer_.empty()) treffer_sammeln();
  if (treffer_.empty()) {
    aktuell_ = -1;
    zeigen();
    return false;
  }
  // Steps round the hits: from -1 it goes to 0, and with 3 hits from 2 back to 0.
  aktuell_ = (aktuell_ + 1) % static_cast<long>(treffer_.size());
  zeigen();
  return true;
}

// Each find starts after the previous hit's selection, so hits do not overlap; the default flags
// ignore case. An empty search text leaves the list empty.
void Hilfe_Fenster::treffer_sammeln() {
  treffer_.clear();
  const QString gesucht = suche_->text();
  if (gesucht.isEmpty()) return;
  const QTextDocument* dokument = text_->document();
  QTextCursor stelle(text_->document());
  for (;;) {
    stelle = dokument->find(gesucht, stelle);
    // A null cursor means no further occurrence, which ends the loop.
    if (stelle.isNull() || !stelle.hasSelection()) break;
    treffer_.push_back(stelle);
  }
}

// Rebuilds all marks and the label from treffer_ and aktuell_; only a current hit moves the text
// cursor, the label's colour is cleared unless nothing was found.
void Hilfe_Fenster::zeigen() {
  QList<QTextEdit::ExtraSelection> marken;
  for (size_t i = 0; i < treffer_.size(); ++i) {
    QTextEdit::ExtraSelection marke;
    marke.cursor = treffer_[i];
    marke.format.setBackground(static_cast<long>(i) == aktuell_ ? kAktueller_Treffer : kTreffer);
    marken.append(marke);
  }
  text_->setExtraSelections(marken);

  QString meldung;
  QString farbe;
  // With no text or no hits the old selection is dropped, so no earlier hit stays selected.
  if (suche_->text().isEmpty()) {
    QTextCursor c = text_->textCursor();
    c.clearSelection();
    text_->setTextCursor(c);
  } else if (treffer_.empty()) {
    meldung = QStringLiteral("nicht gefunden");
    farbe = QStringLiteral("color: #b00020;");
    QTextCursor c = text_->textCursor();
    c.clearSelection();
    text_->setTextCursor(c);
  } else if (aktuell_ < 0) {
    meldung = QStringLiteral("%1 Treffer").arg(treffer_.size());
  } else {
    meldung = QStringLiteral("Treffer %1 von %2").arg(aktuell_ + 1).arg(treffer_.size());
    text_->setTextCursor(treffer_[static_cast<size_t>(aktuell_)]);
    text_->ensureCursorVisible();
  }
  ergebnis_->setText(meldung);
  ergebnis_->setStyleSheet(farbe);
}

void Hilfe_Zeigen(QWidget* eltern, const std::filesystem::path& programmordner) {
  // One help window at a time: a second "Hilfe" brings it back to the front. A closed one that
  // waits for its deletion is hidden and does not count.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* offen = qobject_cast<Hilfe_Fenster*>(w);
    if (offen == nullptr || !offen->isVisible()) continue;
    // A minimised window is restored first, as raising it alone would leave it hidden.
    if (offen->isMinimized()) offen->showNormal();
    offen->raise();
    offen->activateWindow();
    return;
  }

  const std::filesystem::path startseite = Hilfe_Startseite(programmordner);
  // An empty path means no start page was found; the warning then lists every folder searched.
  if (startseite.empty()) {
    QString text = QStringLiteral("Die Hilfeseiten wurden nicht gefunden.\n\nGesucht in:");
    for (const auto& ordner : Hilfeordner(programmordner)) text += QStringLiteral("\n") + qpfad(ordner);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Hilfe"), text, QMessageBox::NoButton,
                    eltern != nullptr ? eltern->window() : nullptr);
    box.setObjectName(QStringLiteral("Hilfe_fehlt"));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    const Normaler_Zeiger zeiger;
    box.exec();
    return;
  }

  // No Qt parent: a parent would keep it above the main window and lock it with the main window
  // while a dialog is open. It does not keep the program running once the main window is closed.
  auto* fenster = new Hilfe_Fenster(startseite);
  fenster->setAttribute(Qt::WA_DeleteOnClose);
  fenster->setAttribute(Qt::WA_QuitOnClose, false);
  // Closing the parent closes the help window too, and WA_DeleteOnClose then deletes it.
  if (eltern != nullptr) QObject::connect(eltern, &QObject::destroyed, fenster, &QWidget::close);
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
}

}  // namespace nczam
