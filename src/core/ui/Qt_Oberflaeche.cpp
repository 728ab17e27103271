// Qt implementation of the window-system interface: message boxes, file dialogs, pointer, commands.
#include "core/ui/Qt_Oberflaeche.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <utility>
#include <vector>

#include "core/ui/Dateifilter.h"
#include "core/ui/Fensterhilfen.h"

namespace nczam {

namespace {

// Reads the std::string as UTF-8.
QString qtext(const std::string& s) { return QString::fromStdString(s); }

// The pointer shapes of the program's pointer codes.
Qt::CursorShape zeigerform(int code) {
  // 5 and 15 give the same shape. Any code not listed gets the arrow.
  switch (code) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case Zeiger_Beschaeftigt: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

// Keins falls through to NoIcon.
QMessageBox::Icon symbolbild(Symbol s) {
  switch (s) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Fehler: return QMessageBox::Critical;
    case Symbol::Warnung: return QMessageBox::Warning;
    case Symbol::Keins: break;
  }
  return QMessageBox::NoIcon;
}

// One button of a message box: its label, its Qt role and the answer returned when it is clicked.
struct Knopfangabe {
  const char* Text;
  QMessageBox::ButtonRole Rolle;
  Antwort Ergebnis;
};

constexpr Knopfangabe kOK{"OK", QMessageBox::AcceptRole, Antwort::OK};
constexpr Knopfangabe kAbbrechen{"Abbrechen", QMessageBox::RejectRole, Antwort::Abbrechen};
constexpr Knopfangabe kJa{"Ja", QMessageBox::YesRole, Antwort::Ja};
constexpr Knopfangabe kNein{"Nein", QMessageBox::NoRole, Antwort::Nein};

}  // namespace

// An empty check counts every command as built (see freigabe_anwenden).
Qt_Oberflaeche::Qt_Oberflaeche(Gebaut_Pruefung gebaut) : gebaut_(std::move(gebaut)) {}

// Requests made before the parts arrive find no actions to change. They take effect here, because
// angefordert_ keeps them.
void Qt_Oberflaeche::Anbinden(Fensterteile teile) {
  teile_ = std::move(teile);
  Freigaben_Anwenden();
}

void Qt_Oberflaeche::Freigaben_Anwenden() {
  // Only commands that have a menu entry or a button are touched. A command with both is applied
  // twice with the same result.
  for (const auto& [b, a] : teile_.Menueeintraege) freigabe_anwenden(b);
  for (const auto& [b, a] : teile_.Knoepfe) freigabe_anwenden(b);
}

std::optional<bool> Qt_Oberflaeche::Freigabe_Angefordert(Befehl b) const {
  const auto it = angefordert_.find(b);
  if (it == angefordert_.end()) return std::nullopt;
  return it->second;
}

QAction* Qt_Oberflaeche::menueeintrag(Befehl b) const {
  const auto it = teile_.Menueeintraege.find(b);
  return it == teile_.Menueeintraege.end() ? nullptr : it->second;
}

QAction* Qt_Oberflaeche::knopf(Befehl b) const {
  const auto it = teile_.Knoepfe.find(b);
  return it == teile_.Knoepfe.end() ? nullptr : it->second;
}

void Qt_Oberflaeche::freigabe_anwenden(Befehl b) {
  // A command is enabled only when it was requested (never asked counts as true) and is built. A
  // request of true for a command the check reports unbuilt still leaves it disabled.
  const bool frei = Freigabe_Angefordert(b).value_or(true) && (!gebaut_ || gebaut_(b));
  if (QAction* a = menueeintrag(b)) a->setEnabled(frei);
  if (QAction* a = knopf(b)) a->setEnabled(frei);
}

// --- Messages and file dialogs ---

Antwort Qt_Oberflaeche::Meldung(const std::string& text, const std::string& titel, Symbol symbol,
                                Knoepfe knoepfe) {
  // Each of the four layouts yields at least one button, so front() and back() below are valid.
  std::vector<Knopfangabe> liste;
  switch (knoepfe) {
    case Knoepfe::OK: liste = {kOK}; break;
    case Knoepfe::OKAbbrechen: liste = {kOK, kAbbrechen}; break;
    case Knoepfe::JaNein: liste = {kJa, kNein}; break;
    case Knoepfe::JaNeinAbbrechen: liste = {kJa, kNein, kAbbrechen}; break;
  }

  QString zeilen = qtext(text);
  // CRLF is replaced before lone CR, so "a\r\nb" becomes one line break rather than two.
  zeilen.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));

  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(qtext(titel));
  // Plain text keeps "<" and "&" in the message from being read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(zeilen);
  box.setIcon(symbolbild(symbol));
  std::vector<std::pair<QAbstractButton*, Antwort>> knoepfe_und_antworten;
  for (const auto& k : liste)
    knoepfe_und_antworten.emplace_back(box.addButton(QString::fromUtf8(k.Text), k.Rolle), k.Ergebnis);
  // The first button, OK or Ja, is taken by Enter.
  box.setDefaultButton(static_cast<QPushButton*>(knoepfe_und_antworten.front().first));
  // Escape and the window's close button give the last button: OK, "Nein" or "Abbrechen".
  box.setEscapeButton(knoepfe_und_antworten.back().first);
  const Normaler_Zeiger zeiger;  // the box may come up in the middle of a busy operation
  box.exec();
  // Maps the clicked button back to its answer. With no match the last button's answer is
  // returned, the same as Escape.
  for (const auto& [k, antwort] : knoepfe_und_antworten)
    if (box.clickedButton() == k) return antwort;
  return knoepfe_und_antworten.back().second;
}

std::optional<Dateiauswahl> Qt_Oberflaeche::dateidialog(bool speichern, const std::string& titel,
                                                        const std::string& filter, int vorbelegt,
                                                        const std::string& vorschlag) {
  QFileDialog dialog(QApplication::activeWindow(), qtext(titel));
  dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filterliste = Qt_Dateifilter(filter);
  if (!filterliste.isEmpty()) {
    dialog.setNameFilters(filterliste);
    // vorbelegt counts from 1. A value outside the list leaves the dialog's own choice.
    if (vorbelegt >= 1 && vorbelegt <= filterliste.size()) dialog.selectNameFilter(filterliste[vorbelegt - 1]);
  }
  // For a directory the dialog opens there. Otherwise the file name is preselected, and the
  // directory is changed only when the suggestion contains "/" and that directory exists.
  // "out/teil.nc" opens in "out"; "teil.nc" alone sets only the name.
  if (!vorschlag.empty()) {
    const QFileInfo info(qtext(vorschlag));
    if (info.isDir()) {
      dialog.setDirectory(info.absoluteFilePath());
    } else {
      if (qtext(vorschlag).contains(QLatin1Char('/')) && info.absoluteDir().exists())
        dialog.setDirectory(info.absolutePath());
      dialog.selectFile(info.fileName());
    }
  }
  const Normaler_Zeiger zeiger;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;

  Dateiauswahl auswahl;
  auswahl.Pfad = dialog.selectedFiles().front().toStdString();
  // Returns the chosen filter counting from 1. If its text is not in the list, as when there is
  // none, it falls back to vorbelegt, or to 1.
  const qsizetype eintrag = filterliste.indexOf(dialog.selectedNameFilter());
  auswahl.Filtereintrag = eintrag >= 0 ? static_cast<int>(eintrag) + 1 : (vorbelegt >= 1 ? vorbelegt : 1);
  return auswahl;
}

std::optional<Dateiauswahl> Qt_Oberflaeche::Datei_Oeffnen(const std::string& titel, const std::string& filter,
                                                          int vorbelegt, const std::string& vorschlag) {
  // A value from Vorgabe_Nehmen is returned without showing a dialog. Saving has no such path.
  if (auto vorgabe = Vorgabe_Nehmen()) return vorgabe;
  return dateidialog(false, titel, filter, vorbelegt, vorschlag);
}

std::optional<Dateiauswahl> Qt_Oberflaeche::Datei_Speichern(const std::string& titel, const std::string& filter,
                                                            int vorbelegt, const std::string& vorschlag) {
  return dateidialog(true, titel, filter, vorbelegt, vorschlag);
}

// --- Pointer and events ---

void Qt_Oberflaeche::Mauszeiger(int code) {
  if (QGuiApplication::instance() == nullptr) return;
  // Pops every stacked override, including one a Normaler_Zeiger set. Its destructor then finds
  // none and restores nothing.
  if (code == Zeiger_Normal) {
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
    return;
  }
  // One override at most: a second code replaces the shape instead of stacking another.
  const QCursor zeiger(zeigerform(code));
  if (QGuiApplication::overrideCursor() != nullptr)
    QGuiApplication::changeOverrideCursor(zeiger);
  else
    QGuiApplication::setOverrideCursor(zeiger);
}

// Lets pending paint and input events run, so the window stays live inside a long loop.
void Qt_Oberflaeche::Ereignisse_Abarbeiten() { QCoreApplication::processEvents(); }

// --- Commands ---

void Qt_Oberflaeche::Befehl_Freigeben(Befehl befehl, bool frei) {
  // The request is stored before it is applied, so Anbinden and Freigaben_Anwenden can apply it
  // again later.
  angefordert_[befehl] = frei;
  freigabe_anwenden(befehl);
}

void Qt_Oberflaeche::Befehl_Haken(Befehl befehl, bool haken) {
  QAction* a = menueeintrag(befehl);
  if (a == nullptr) return;
  // The entry is made checkable first, otherwise setChecked has no effect.
  a->setCheckable(true);
  a->setChecked(haken);
}

void Qt_Oberflaeche::Tooltip_Setzen(Befehl befehl, const std::string& text) {
  QAction* a = knopf(befehl);
  // The button gets the tooltip if there is one; otherwise the menu entry gets it.
  if (a == nullptr) a = menueeintrag(befehl);
  if (a != nullptr) a->setToolTip(qtext(text));
}

void Qt_Oberflaeche::Befehl_Text_Setzen(Befehl befehl, const std::string& text) {
  QString q = qtext(text);
  // Doubling "&" shows it literally instead of marking a shortcut letter: "A&B" becomes "A&&B".
  // The button's tooltip is built from the unchanged text.
  if (QAction* a = menueeintrag(befehl)) a->setText(q.replace(QLatin1Char('&'), QStringLiteral("&&")));
  if (QAction* a = knopf(befehl)) a->setToolTip(qtext(text));
}

// --- Window and desktop ---

void Qt_Oberflaeche::Titel_Setzen(const std::string& titel) {
  // Ignored until a main window is bound.
  if (teile_.Hauptfenster != nullptr) teile_.Hauptfenster->setWindowTitle(qtext(titel));
}

bool Qt_Oberflaeche::Url_Oeffnen(const std::string& url) {
  const QString text = qtext(url);
  const QString datei_vorsatz = QStringLiteral("file://");
  const QUrl ziel = text.startsWith(datei_vorsatz) ? QUrl::fromLocalFile(text.mid(datei_vorsatz.size()))
                                                   : QUrl(text, QUrl::TolerantMode);
  return ziel.isValid() && !ziel.isEmpty() && QDesktopServices::openUrl(ziel);
}

void Qt_Oberflaeche::Taskleiste_Zeigen() {
  // Linux has no task bar to hide; what remains is to let go of a grabbed pointer.
  if (QWidget* greifer = QWidget::mouseGrabber()) greifer->releaseMouse();
}

}  // namespace nczam
