// The about window: program name, version, a short description, the disclaimer and the way to the help.
#include "app/ui/Info_Fenster.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

#include "app/ui/Hilfe_Fenster.h"
#include "app/ui/Symbolbilder.h"
#include "core/Version.h"

namespace nczam {

namespace {

// Description paragraph, stored as UTF-8 bytes (it holds letters such as ä and ½), which is why
// absatz decodes it with QString::fromUtf8 rather than treating it as Latin-1.
const char* const kBeschreibung =
    "NC-ZAM ist ein Programm für das 2½-D-Fräsen auf kleinen Schrittmotor-Fräsmaschinen. "
    "Es liest Zeichnungen im HPGL-, DXF- und einfachen G-Code-Format ein, zeigt sie in einer "
    "Draufsicht, lässt Objekte und Punkte bearbeiten, ordnet Material, Frästiefen und Werkzeuge "
    "zu und berechnet die Fräserradiuskorrektur. Gefräst wird direkt über die Druckerschnittstelle, "
    "über eine G-Code-Datei bzw. online über die serielle Schnittstelle oder mit einer "
    "NC-Pilot-Steuerung.";

// Disclaimer and safety text; it goes into its own framed panel below the description rather than
// into the main column.
const char* const kHaftung =
    "Die Benutzung dieses Programms geschieht auf eigene Gefahr. Für Fehlerfreiheit wird keine "
    "Gewähr übernommen, und für Schäden an Maschine, Werkzeug, Werkstück oder an Personen wird "
    "nicht gehaftet. Für den sicheren Betrieb der Maschine ist allein der Benutzer verantwortlich. "
    "Halten Sie Hände, Haare und Kleidung von allen bewegten Teilen fern, tragen Sie eine "
    "Schutzbrille und sorgen Sie dafür, dass der NOT-AUS-Schalter jederzeit erreichbar ist und "
    "funktioniert. Prüfen Sie jeden neuen Auftrag zuerst ohne Werkzeug oder im Probelauf.";

// Pixel width every paragraph is fixed to, so word wrap breaks at a known width; together with
// SetFixedSize at the end this width decides the width of the whole dialog.
constexpr int kTextbreite = 480;

// Builds an unparented label; it gets its parent when a layout adds it to the dialog. The text can
// be selected and copied with the mouse but not edited.
QLabel* absatz(const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text));
  l->setWordWrap(true);
  l->setFixedWidth(kTextbreite);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

}  // namespace

// Builds the whole dialog in one pass: header with picture, name and version, then description,
// disclaimer panel and buttons, all stacked in one vertical layout.
Info_Fenster::Info_Fenster(QWidget* eltern, std::filesystem::path programmordner)
    : QDialog(eltern), programmordner_(std::move(programmordner)) {
  // An empty path falls back to the folder of the running executable, so the help button always
  // has a folder to search from.
  if (programmordner_.empty()) programmordner_ = QCoreApplication::applicationDirPath().toStdString();
  setObjectName(QStringLiteral("Info"));
  setWindowTitle(QStringLiteral("Info von NC-ZAM-Technik"));
  // Not modal, so the dialog does not block input to other windows while it is open.
  setModal(false);

  auto* spalte = new QVBoxLayout(this);
  spalte->setSpacing(10);

  auto* kopf = new QHBoxLayout;
  auto* bild = new QLabel;
  const QIcon symbol = Knopfsymbol("FraesenBTN");
  // When Knopfsymbol gives a null icon (no SVG support or no picture), the label stays empty and
  // the header still lays out, just without a picture.
  if (!symbol.isNull()) bild->setPixmap(symbol.pixmap(64, 64));
  kopf->addWidget(bild, 0, Qt::AlignTop);
  auto* namen = new QVBoxLayout;
  auto* name = new QLabel(QStringLiteral("NC-ZAM"));
  QFont gross = name->font();
  // The program name is shown at 1.8 times the label's normal point size, in bold; e.g. a 9 pt
  // default becomes 16.2 pt.
  gross.setPointSizeF(gross.pointSizeF() * 1.8);
  gross.setBold(true);
  name->setFont(gross);
  auto* version = new QLabel(QStringLiteral("Version ") + QString::fromUtf8(Programmversion()));
  version->setObjectName(QStringLiteral("Version"));
  namen->addWidget(name);
  namen->addWidget(version);
  kopf->addLayout(namen, 1);
  spalte->addLayout(kopf);

  spalte->addWidget(absatz(kBeschreibung));

  auto* haftung = new QFrame;
  haftung->setFrameShape(QFrame::StyledPanel);
  auto* haftung_spalte = new QVBoxLayout(haftung);
  auto* ueberschrift = new QLabel(QStringLiteral("Haftungsausschluss und Sicherheit"));
  QFont fett = ueberschrift->font();
  fett.setBold(true);
  ueberschrift->setFont(fett);
  haftung_spalte->addWidget(ueberschrift);
  QLabel* haftungstext = absatz(kHaftung);
  // Twenty pixels narrower than the other paragraphs, leaving room for the frame's margins so the
  // panel lines up with the text above it.
  haftungstext->setFixedWidth(kTextbreite - 20);
  haftung_spalte->addWidget(haftungstext);
  spalte->addWidget(haftung);

  auto* knoepfe = new QDialogButtonBox;
  QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OK"));
  // Default button, so Enter accepts the dialog.
  ok->setDefault(true);
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The about window gives way to the help (its button or F1): it closes first, so that the
  // main window is free again and the help window comes up in front.
  QPushButton* hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
  hilfe->setObjectName(QStringLiteral("Hilfe"));
  // Push buttons in a dialog become the default while they have focus unless autoDefault is off;
  // turning it off keeps Enter on OK even when Hilfe has the focus.
  hilfe->setAutoDefault(false);
  hilfe->setToolTip(QStringLiteral("Die Hilfeseiten von NC-ZAM öffnen (F1)"));
  connect(hilfe, &QPushButton::clicked, this, [this] {
    // The folder is copied into a local before accept(), so Hilfe_Zeigen gets its argument from
    // the lambda and not from the dialog after it has closed.
    const std::filesystem::path ordner = programmordner_;
    accept();
    // Null parent: the help window is not tied to this dialog, so it stays open after the dialog
    // has gone.
    Hilfe_Zeigen(nullptr, ordner);
  });
  // The platform's help key (F1 on most systems) clicks the Hilfe button, so the key and the
  // button run the same close-then-open path. The shortcut belongs to this dialog, so it only
  // fires while the dialog is active.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, hilfe, &QPushButton::click);
  spalte->addWidget(knoepfe);

  // The dialog takes its layout's size hint and cannot be resized, which keeps the fixed-width
  // paragraphs from being stretched.
  spalte->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace nczam
