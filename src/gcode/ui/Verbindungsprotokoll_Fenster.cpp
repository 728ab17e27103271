// The window of the link log: the lines sent and received with their times, saved to a file on request.
#include "gcode/ui/Verbindungsprotokoll_Fenster.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Shell.h"

namespace nczam {

// Holds only a reference to the log, so the log must outlive the window.
Verbindungsprotokoll_Fenster::Verbindungsprotokoll_Fenster(Kern& k, const Verbindungsprotokoll& protokoll,
                                                           QWidget* eltern)
    : QDialog(eltern), k_(k), protokoll_(protokoll), text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("Verbindungsprotokoll"));
  setWindowTitle(QStringLiteral("Verbindungsprotokoll"));
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), this);
  aktualisieren->setObjectName(QStringLiteral("Command1"));
  auto* speichern_knopf = new QPushButton(QStringLiteral("Speichern ..."), this);
  speichern_knopf->setObjectName(QStringLiteral("Command2"));
  auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
  schliessen->setObjectName(QStringLiteral("Command3"));
  connect(aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
  connect(speichern_knopf, &QPushButton::clicked, this, [this] { speichern(); });
  connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(aktualisieren);
  knoepfe->addWidget(speichern_knopf);
  knoepfe->addStretch();
  knoepfe->addWidget(schliessen);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(knoepfe);
  resize(640, 420);
  // Filled once here; entries logged later appear only after "Aktualisieren".
  Aktualisieren();
}

void Verbindungsprotokoll_Fenster::Aktualisieren() {
  text_->setPlainText(QString::fromStdString(protokoll_.Als_Text()));
  // Moving the cursor to the end brings the newest entries into view.
  text_->moveCursor(QTextCursor::End);
}

void Verbindungsprotokoll_Fenster::speichern() {
  // The file dialog offers text files and proposes "Verbindungsprotokoll.txt".
  const auto wahl = k_.Ob.Datei_Speichern("Verbindungsprotokoll speichern", "Textdatei|*.txt", 1, "Verbindungsprotokoll.txt");
  // With no choice or an empty path, nothing is written and no message is shown.
  if (!wahl || wahl->Pfad.empty()) return;
  // The file gets CR LF line ends; a write error is shown through the error report.
  if (!protokoll_.Schreiben(wahl->Pfad, k_.Fehler)) Fehlermeldung_Zeigen(k_);
}

}  // namespace nczam
