// The main window: menus, tool bars, read-outs and the work area, wired to the shell's logic.
#include "app/ui/Haubtprogramm.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QGroupBox>
#include <QToolButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <utility>

#include "app/ui/Anzeigeleiste.h"
#include "app/ui/Befehlsleisten.h"
#include "app/ui/Hilfe_Fenster.h"
#include "app/ui/Info_Fenster.h"
#include "app/ui/Punkttabelle_Modell.h"
#include "app/ui/Symbolbilder.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "edit/ui/Punkte_Fenster.h"
#include "core/ui/Fensterhilfen.h"
#include "edit/ui/Objektfensterbefehle.h"
#include "gcode/GCode_Online.h"
#include "milling/Fraesen.h"
#include "milling/Fraesen_NCPilot.h"
#include "ncpilot/NCP_Verbindung.h"
#include "ncpilot/ui/Parameter_Fenster.h"
#include "milling/ui/Fraesen_Fenster.h"
#include "milling/ui/Manuell_Fenster.h"
#include "motion/Endschalter_verwaltung.h"
#include "motion/Referenzfahrt.h"
#include "motion/Ausgabe.h"
#include "motion/ui/Simulationspult.h"
#include "motion/ui/Positionen_Fenster.h"
#include "prep/ui/Vorbereitungsfenster.h"
#include "settings/ui/Maschinendaten_Fenster.h"
#include "view/ui/Planansicht.h"

namespace nczam {

namespace {

// The first local file of a drag, if any.
QString gezogene_datei(const QMimeData* daten) {
  if (daten == nullptr || !daten->hasUrls()) return {};
  for (const QUrl& url : daten->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

QTableView* tabellenansicht(Punkttabelle_Modell* modell) {
  auto* tabelle = new QTableView;
  tabelle->setObjectName(QStringLiteral("Rohtabelle"));
  tabelle->setModel(modell);
  tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
  tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle->setAlternatingRowColors(true);
  tabelle->setWordWrap(false);
  // Fixed row heights: nothing is measured per row, so a million rows open at once.
  QHeaderView* zeilen = tabelle->verticalHeader();
  zeilen->setSectionResizeMode(QHeaderView::Fixed);
  zeilen->setDefaultSectionSize(tabelle->fontMetrics().height() + 6);
  QHeaderView* spalten = tabelle->horizontalHeader();
  spalten->setSectionResizeMode(QHeaderView::Interactive);
  // Each column as wide as its name, measured once from the header font.
  const QFontMetrics schrift(spalten->font());
  for (int s = 0; s < Spaltenanzahl; ++s) {
    const QString name = QString::fromUtf8(Spaltennamen[static_cast<size_t>(s)]);
    spalten->resizeSection(s, std::max(64, schrift.horizontalAdvance(name) + 28));
  }
  return tabelle;
}

QLabel* overlay(QWidget* eltern) {
  auto* schild = new QLabel(eltern);
  schild->setObjectName(QStringLiteral("Overlay"));
  schild->setStyleSheet(QStringLiteral(
      "background-color: rgba(255, 255, 225, 230); color: black; border: 1px solid #808080; padding: 6px;"));
  schild->setAttribute(Qt::WA_TransparentForMouseEvents);
  // One line of large bold text over the top left of the drawing.
  QFont schrift = schild->font();
  schrift.setPointSize(18);
  schrift.setBold(true);
  schild->setFont(schrift);
  schild->hide();
  return schild;
}

}  // namespace

Haubtprogramm::Haubtprogramm(Fensterstart start, QWidget* eltern)
    : QMainWindow(eltern),
      ob_([this](Befehl b) { return p_.Befehle.Registriert(b); }),
      bewegungsanzeige_([this] { Lampen_Aktualisieren(p_, p_.Bew); }),
      p_(ob_, anzeige_) {
  p_.Orte = std::move(start.Orte);
  seriell_vorgabe_ = std::move(start.Seriell);
  p_.Bew.Portwahl = start.Port;
  p_.Bew.Echte_Uhr = true;
  p_.Bew.Anzeige = &bewegungsanzeige_;
  setObjectName(QStringLiteral("Haubtprogramm"));
  setWindowIcon(Knopfsymbol("FraesenBTN"));
  // The tool bars are fixed: no menu to hide them.
  setContextMenuPolicy(Qt::NoContextMenu);

  Shellbefehle_Registrieren(p_);
  Fensterbefehle_Registrieren();
  Befehlsaktionen aktionen = Befehlsleisten_Bauen(*this, [this](Befehl b) { p_.Befehle.Ausfuehren(b); });
  Anzeigeteile anzeige = Anzeigeleiste_Bauen(aktionen.Knoepfe[Befehl::Init]);

  arbeitsbereich_ = new QStackedWidget;
  arbeitsbereich_->setObjectName(QStringLiteral("Arbeitsbereich"));
  bild_ = new Planansicht(p_, p_.Ansicht);
  modell_ = new Punkttabelle_Modell(p_.Tabelle, this);
  rohtabelle_ = tabellenansicht(modell_);
  arbeitsbereich_->addWidget(bild_);
  arbeitsbereich_->addWidget(rohtabelle_);
  arbeitsbereich_->setCurrentWidget(bild_);

  auto* mitte = new QWidget;
  auto* reihe = new QHBoxLayout(mitte);
  reihe->setContentsMargins(4, 4, 4, 4);
  reihe->addWidget(arbeitsbereich_, 1);
  reihe->addWidget(anzeige.Leiste);
  setCentralWidget(mitte);
  punktnr_ = static_cast<QLineEdit*>(anzeige.Felder[Feld::PunktNr]);

  Fensterteile teile;
  teile.Hauptfenster = this;
  teile.Menueeintraege = aktionen.Menueeintraege;
  teile.Knoepfe = aktionen.Knoepfe;
  ob_.Anbinden(std::move(teile));

  Shellteile anzeigeteile;
  anzeigeteile.Felder = anzeige.Felder;
  auto& elemente = anzeigeteile.Elemente;
  elemente[Element::Punktwerkzeuge] = aktionen.Leisten[Werkzeuggruppe::Punkt];
  elemente[Element::Transformwerkzeuge] = aktionen.Leisten[Werkzeuggruppe::Transform];
  elemente[Element::Objektwerkzeuge] = aktionen.Leisten[Werkzeuggruppe::Objekt];
  elemente[Element::Rahmen_Empfangspuffer] = anzeige.Empfangspuffer;
  elemente[Element::Rahmen_Daten_Emfangen] = anzeige.Daten_Emfangen;
  elemente[Element::Init_Knopf] = anzeige.Init_Knopf;
  elemente[Element::Knopf_Bild_aktualisieren] = aktionen.Knoepfe[Befehl::Bild_aktualisieren_manuell];
  anzeigeteile.Modusknopf = aktionen.Knoepfe[Befehl::Konturanzeigen];
  anzeigeteile.Modus_gedrueckt = Modussymbol(true);
  anzeigeteile.Modus_los = Modussymbol(false);
  anzeigeteile.Overlay = overlay(arbeitsbereich_);
  anzeige_.Anbinden(std::move(anzeigeteile));
  pufferanzeige_.Anbinden(anzeige.Pufferstand);
  p_.NCP.Anzeige = &pufferanzeige_;
  Bewegungsteile bewegungsteile;
  bewegungsteile.Lampen = anzeige.Lampen;
  bewegungsteile.Statuszeile = statusBar();
  bewegungsanzeige_.Anbinden(bewegungsteile);

  // The view's buttons with a meaning of their own on the right mouse button.
  if (QToolBar* ansicht = aktionen.Leisten[Werkzeuggruppe::Ansicht]) {
    for (Befehl b : {Befehl::Zoom_Knopf, Befehl::Seite_Knopf, Befehl::Markier_Knopf1, Befehl::Markier_Knopf2})
      Ansichtsknoepfe_Anbinden(p_, p_.Ansicht, ansicht->widgetForAction(aktionen.Knoepfe[b]), b);
  }

  // "Zuletzt geöffnet" below "Öffnen", filled each time it opens.
  if (QAction* oeffnen = aktionen.Menueeintraege[Befehl::Oeffnen]; oeffnen != nullptr) {
    if (QMenu* datei = menuBar()->actions().value(0) != nullptr ? menuBar()->actions().value(0)->menu() : nullptr) {
      zuletzt_ = new QMenu(QStringLiteral("&Zuletzt geöffnet"), datei);
      zuletzt_->setObjectName(QStringLiteral("M_Zuletzt"));
      zuletzt_->menuAction()->setObjectName(QStringLiteral("M_Zuletzt"));
      datei->insertMenu(aktionen.Menueeintraege[Befehl::Hinzufuegen], zuletzt_);
      connect(zuletzt_, &QMenu::aboutToShow, this, [this] { zuletzt_fuellen(); });
    }
  }
  p_.Zuletzt.Geaendert = [this] { zuletzt_fuellen(); };
  setAcceptDrops(true);
  // Mouse and key releases end what a drag or a dialog changed outside a command.
  qApp->installEventFilter(this);

  Programm_Starten(p_);
  // The serial port: its device from the settings just read, its answers to the G-code link.
  seriell_ = std::make_unique<Qt_Serielle_Schnittstelle>(Serielles_Geraet(p_.Einst.COM_Port, seriell_vorgabe_));
  seriell_->Bei_Empfang = [this] {
    if (p_.Einst.Ausgabeform == 7) Antwort_Auswerten(p_, p_.GCode);
    if (p_.Einst.Ausgabeform == 4) NCP_Empfangen(p_, p_.Bew, p_.NCP);
  };
  seriell_->Bei_Ereignis = [this](Portereignis, const std::string& text) { Serielles_Ereignis(p_, text); };
  p_.GCode.Port = seriell_.get();
  p_.NCP.Port = seriell_.get();
  ncp_abfrage_ = new QTimer(this);
  ncp_abfrage_->setObjectName(QStringLiteral("NCP_Abfrage_Haupt"));
  connect(ncp_abfrage_, &QTimer::timeout, this, [this] {
    if (p_.Einst.Ausgabeform == 4) NCP_Handabfrage(p_, p_.Bew, p_.NCP);
  });
  p_.NCP.Handabfrage_Takt = [this](int ms) {
    if (ms > 0)
      ncp_abfrage_->start(ms);
    else
      ncp_abfrage_->stop();
  };
  Verbindung_Starten(p_);
  // On the simulated machine the switches sit where the reference positions say they are.
  Simulierte_Schalter_Einrichten(p_, p_.Bew);
  // A file named on the command line, once the window runs.
  if (!start.Datei.empty()) {
    const QString datei = QString::fromStdString(start.Datei);
    QTimer::singleShot(0, this, [this, datei] { Datei_Oeffnen(datei); });
  }
}

bool Haubtprogramm::Datei_Oeffnen(const QString& pfad) {
  if (beendet_ || p_.Befehle.Laeuft()) return false;
  const bool lief = nczam::Datei_Oeffnen(p_, std::filesystem::path(pfad.toStdString()));
  Verlauf_Anzeigen(p_);
  return lief;
}

void Haubtprogramm::zuletzt_fuellen() {
  if (zuletzt_ == nullptr) return;
  zuletzt_->clear();
  if (p_.Zuletzt.Dateien.empty()) {
    zuletzt_->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    return;
  }
  int nummer = 1;
  for (const std::string& datei : p_.Zuletzt.Dateien) {
    const QString pfad = QString::fromStdString(datei);
    QString text = QStringLiteral("&%1 %2").arg(nummer++).arg(QString(pfad).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QAction* a = zuletzt_->addAction(text);
    a->setData(pfad);
    a->setObjectName(QStringLiteral("M_Zuletzt_%1").arg(nummer - 1));
    // A file that is gone stays in the list, shown disabled.
    a->setEnabled(QFileInfo(pfad).isFile());
    connect(a, &QAction::triggered, this, [this, pfad] { Datei_Oeffnen(pfad); });
  }
}

void Haubtprogramm::dragEnterEvent(QDragEnterEvent* ereignis) {
  if (isEnabled() && !gezogene_datei(ereignis->mimeData()).isEmpty()) ereignis->acceptProposedAction();
}

void Haubtprogramm::dropEvent(QDropEvent* ereignis) {
  const QString datei = gezogene_datei(ereignis->mimeData());
  if (!isEnabled() || datei.isEmpty()) return;
  ereignis->acceptProposedAction();
  // After the drop has ended: the file manager is not kept waiting by the questions.
  QTimer::singleShot(0, this, [this, datei] { Datei_Oeffnen(datei); });
}

bool Haubtprogramm::eventFilter(QObject* objekt, QEvent* ereignis) {
  const auto art = ereignis->type();
  // Scheduled on every release: the view moves a dragged point when it gets the release,
  // after this filter has seen it.
  if ((art == QEvent::MouseButtonRelease || art == QEvent::KeyRelease || art == QEvent::Hide) && !abschluss_geplant_ &&
      !beendet_) {
    // Named after the dialog it was made in; in the main window it is a dragged point.
    QString name = QStringLiteral("Punkt ziehen");
    if (auto* w = qobject_cast<QWidget*>(objekt); w != nullptr && w->window() != this && !w->window()->windowTitle().isEmpty())
      name = w->window()->windowTitle();
    abschluss_geplant_ = true;
    QTimer::singleShot(0, this, [this, name] { lose_aenderungen_abschliessen(name); });
  }
  return QMainWindow::eventFilter(objekt, ereignis);
}

void Haubtprogramm::lose_aenderungen_abschliessen(const QString& name) {
  abschluss_geplant_ = false;
  if (beendet_ || p_.Befehle.Laeuft() || !p_.Rueckgaengig.Lose_Aenderungen()) return;
  p_.Rueckgaengig.Lose_Abschliessen(name.toStdString());
  Verlauf_Anzeigen(p_);
}

Haubtprogramm::~Haubtprogramm() {
  qApp->removeEventFilter(this);
  p_.Zuletzt.Geaendert = nullptr;
  // The plan view draws for the program's state: it goes before the state does.
  delete bild_;
  p_.Import.Segmente.Anzeige_Loesen();
  p_.GCode.Port = nullptr;
  p_.NCP.Port = nullptr;
  p_.NCP.Handabfrage_Takt = nullptr;
  if (seriell_) {
    seriell_->Bei_Empfang = nullptr;
    seriell_->Bei_Ereignis = nullptr;
    seriell_.reset();
  }
}

void Haubtprogramm::seriell_einstellen() {
  if (seriell_ && !seriell_->Offen()) seriell_->Geraet_Setzen(Serielles_Geraet(p_.Einst.COM_Port, seriell_vorgabe_));
}

void Haubtprogramm::Ausgabeform_Gewaehlt() {
  seriell_einstellen();
  nczam::Ausgabeform_Gewaehlt(p_);
}

void Haubtprogramm::Fensterbefehle_Registrieren() {
  auto& r = p_.Befehle;
  r.Registrieren(Befehl::Beenden, [this] {
    Beenden_Vorbereiten(p_);
    close();
  });
  r.Registrieren(Befehl::Daten_ein_aus, [this] { Rohtabelle_Umschalten(); });
  // Saving a job returns to the plan view.
  p_.Job.Planansicht_Zeigen = [this] {
    if (p_.Shell.Rohtabelle_sichtbar) Rohtabelle_Umschalten();
  };
  r.Registrieren(Befehl::Info, [this] { Info_Zeigen(); });
  Punktfenster_Registrieren(p_, p_.Ansicht, this);
  vortschritt_ = new Vortschritt(this);
  p_.Import.Segmente.Anzeige = vortschritt_;
  r.Registrieren(Befehl::Hilfe, [this] { Hilfe_Zeigen(this, p_.Orte.Programmordner); });
  Vorbereitungsfenster_Registrieren(p_, p_.Vorbereitung, p_.Ansicht, this);
  Objektfensterbefehle_Registrieren(p_, p_.Ansicht, p_.Vorbereitung, this);
  r.Registrieren(Befehl::Objekte_fraesen, [this] { Fraesvorbereitung(); });
  r.Registrieren(Befehl::Ref_Anzeigen, [this] { Dialog_Zeigen(this, new Positionen_Fenster(p_, p_.Bew)); });
  Simulationspult_Registrieren(p_, p_.Bew, this);
  // The machine settings dialog: an output type chosen there acts on the main window's frames and
  // the serial link at once; with the NC Pilot its pages 2 to 7 open the controller's parameter
  // window, over the dialog, which reloads its fields from the settings when that closes.
  r.Registrieren(Befehl::Maschinen_Daten, [this] {
    auto dialog = std::make_shared<QPointer<QWidget>>();
    Maschinendaten_Dienste d;
    d.Ausgabeform_Gewaehlt = [this](int) { Ausgabeform_Gewaehlt(); };
    d.Endschalterdefinition_Oeffnen = [this](std::function<void()> geschlossen) {
      auto* fenster = new Endschalter_Fenster(p_, p_.Bew);
      connect(fenster, &QDialog::finished, fenster, [geschlossen] { if (geschlossen) geschlossen(); });
      connect(this, &QObject::destroyed, fenster, &QObject::deleteLater);
      Dialog_Zeigen(nullptr, fenster);
    };
    d.Parameterfenster_Oeffnen = [this, dialog](std::function<void()> geschlossen) {
      seriell_einstellen();
      Parameterfenster_Zeigen(p_, p_.Bew, p_.NCP, dialog->data(), std::move(geschlossen));
    };
    d.Signale_Init = [this] { Signale_Init(p_, p_.Bew); };
    auto* fenster = new Maschinendaten_Fenster(p_, std::move(d));
    *dialog = fenster;
    // Kept above the disabled main window, also when that is clicked.
    fenster->winId();
    if (fenster->windowHandle() != nullptr) fenster->windowHandle()->setTransientParent(windowHandle());
    Dialog_Zeigen(this, fenster);
  });
  r.Registrieren(Befehl::Manuell_fraesen, [this] {
    seriell_einstellen();
    Dialog_Zeigen(this, new Manuell_Fenster(p_, p_.Bew, p_.Fraes, p_.GCode, p_.NCP, false));
  });
  // The material dialog's approach button: the manual window over the material dialog, which
  // already keeps the main window disabled; it goes with the main window.
  p_.Vorbereitung.Materialpunkt_Anfahren = [this](Materialpunkt_Rueckmeldung rueckmeldung) {
    seriell_einstellen();
    auto* fenster = new Manuell_Fenster(p_, p_.Bew, p_.Fraes, p_.GCode, p_.NCP, false);
    fenster->Fuer_Materialpunkt(p_.Vorbereitung, std::move(rueckmeldung));
    connect(this, &QObject::destroyed, fenster, &QObject::deleteLater);
    Dialog_Zeigen(nullptr, fenster);
  };
}

void Haubtprogramm::Fraesvorbereitung() {
  if (!Fraesdaten_Vorbereiten(p_, p_.Bew)) return;
  auto* ansicht = static_cast<Planansicht*>(bild_);
  Spurziel spur;
  spur.Loeschen = [ansicht] { ansicht->Spur_Loeschen(); };
  spur.Punkt = [ansicht](double x, double y) { ansicht->Spur_Anfuegen(x, y); };
  seriell_einstellen();
  Dialog_Zeigen(this, new Fraesen_Fenster(p_, p_.Bew, p_.Fraes, p_.GCode, p_.NCP, std::move(spur)));
}

void Haubtprogramm::Rohtabelle_Umschalten() {
  if (arbeitsbereich_->currentWidget() == rohtabelle_) {
    arbeitsbereich_->setCurrentWidget(bild_);
    p_.Shell.Rohtabelle_sichtbar = false;
    return;
  }
  modell_->Neu_Laden();
  arbeitsbereich_->setCurrentWidget(rohtabelle_);
  p_.Shell.Rohtabelle_sichtbar = true;
  const auto punkt = Zahl_Lesen(punktnr_->text().toStdString());
  const long zeilen = p_.Tabelle.Zeilenanzahl();
  if (punkt && *punkt > 0 && zeilen > 0) {
    const long zeile = std::clamp(p_.Tabelle.AktuelleZeile, 1L, zeilen);
    const QModelIndex index = modell_->index(static_cast<int>(std::min<long>(zeile - 1, INT_MAX)), 0);
    rohtabelle_->setCurrentIndex(index);
    rohtabelle_->selectRow(index.row());
    rohtabelle_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  }
  rohtabelle_->setFocus();
}

void Haubtprogramm::Info_Zeigen() {
  auto* info = new Info_Fenster;
  Immer_Oben(info);
  Dialog_Zeigen(this, info);
}

void Haubtprogramm::changeEvent(QEvent* ereignis) {
  if (ereignis->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      Fenster_Aktiviert(p_);
    else
      Taskleiste_Zeigen(p_);
  }
  QMainWindow::changeEvent(ereignis);
}

void Haubtprogramm::resizeEvent(QResizeEvent* ereignis) {
  QMainWindow::resizeEvent(ereignis);
  // The plan view follows the new size of its own area (its resize sets the scale anew, shows
  // the whole picture and redraws unless minimised). Last, the normal pointer returns.
  Mauszeiger_Beschaeftigt(p_, Zeiger_Normal);
}

void Haubtprogramm::closeEvent(QCloseEvent* ereignis) {
  if (beendet_) {
    ereignis->accept();
    return;
  }
  // While a dialog is open the main window takes no input, closing included.
  if (!isEnabled() || !Schliessen_Erlaubt(p_)) {
    ereignis->ignore();
    return;
  }
  Programm_Beenden(p_);
  beendet_ = true;
  ereignis->accept();
}

}  // namespace nczam
