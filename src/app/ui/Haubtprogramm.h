// The main window: menus, tool bars, read-outs and the work area, wired to the shell's logic.
#pragma once

#include <QMainWindow>

#include "app/Haubtprogramm_Ablauf.h"
#include "app/Programm.h"
#include "app/ui/Anzeigeleiste.h"
#include "core/ui/Qt_Oberflaeche.h"
#include "core/ui/Qt_Shellanzeige.h"
#include "import/ui/Vortschritt.h"
#include "motion/ui/Qt_Bewegungsanzeige.h"
#include "ncpilot/ui/Qt_Serielle_Schnittstelle.h"

#include <memory>
#include <string>

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QTimer;

namespace nczam {

class Planansicht;
class Punkttabelle_Modell;

// What the window needs to start the program.
struct Fensterstart {
  Ablageorte Orte;
  Portangabe Port;  // the machine's port; the simulated machine runs on the real clock
  std::string Seriell;  // --seriell / NCZAM_SERIELL: the controller's serial device; empty: from "COM n"
  std::string Datei;    // a job or drawing named on the command line, opened once the window runs
};

// Owns the program state and its Qt window system. The constructor builds the widgets and
// runs the start-up; closing runs the shut-down.
class Haubtprogramm : public QMainWindow {
  Q_OBJECT

 public:
  explicit Haubtprogramm(Fensterstart start, QWidget* eltern = nullptr);
  ~Haubtprogramm() override;

  Programm& Prog() { return p_; }
  Qt_Oberflaeche& Ob() { return ob_; }
  Qt_Shellanzeige& Anzeige() { return anzeige_; }
  Qt_Bewegungsanzeige& Bewegungsanzeige() { return bewegungsanzeige_; }
  Punkttabelle_Modell& Tabellenmodell() { return *modell_; }

  // "Daten ein / aus": plan view to raw table view and back.
  void Rohtabelle_Umschalten();
  // The about window; the main window is disabled while it is open.
  void Info_Zeigen();
  // "Objekte fräsen": the step columns filled, then the milling window over the disabled main window.
  void Fraesvorbereitung();
  // What choosing an output type in the machine settings does to this window and the serial
  // links: the link frames shown or hidden, the "Empfangspuffer" bar at 0, the controller link
  // opened and polled (type 4), the online G-code link opened (type 7), else the port closed.
  void Ausgabeform_Gewaehlt();
  Pufferanzeige& Puffer() { return pufferanzeige_; }
  // Opens a job or imports a drawing by its path, as "Öffnen" and the imports do.
  bool Datei_Oeffnen(const QString& pfad);

 protected:
  void dragEnterEvent(QDragEnterEvent* ereignis) override;
  void dropEvent(QDropEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void changeEvent(QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  // The commands whose procedures are windows of the main window.
  void Fensterbefehle_Registrieren();
  // "Zuletzt geöffnet": one entry per recent file, a missing file disabled.
  void zuletzt_fuellen();
  // Changes made outside a command (a dragged point, a dialog) become an undo step.
  void lose_aenderungen_abschliessen(const QString& name);
  // The serial port follows the COM setting (or the device of the start option) while it is closed.
  void seriell_einstellen();

  Qt_Oberflaeche ob_;
  Qt_Shellanzeige anzeige_;
  Qt_Bewegungsanzeige bewegungsanzeige_;
  Pufferanzeige pufferanzeige_;
  // The controller poll after a milling run while no manual window polls (500 ms).
  QTimer* ncp_abfrage_ = nullptr;
  Programm p_;
  // The serial port of the NC Pilot and online G-code links.
  std::unique_ptr<Qt_Serielle_Schnittstelle> seriell_;
  std::string seriell_vorgabe_;
  // The progress window of the joining, while the program lives.
  Vortschritt* vortschritt_ = nullptr;
  QStackedWidget* arbeitsbereich_ = nullptr;
  QWidget* bild_ = nullptr;
  QTableView* rohtabelle_ = nullptr;
  Punkttabelle_Modell* modell_ = nullptr;
  QLineEdit* punktnr_ = nullptr;
  bool beendet_ = false;
  QMenu* zuletzt_ = nullptr;
  bool abschluss_geplant_ = false;
};

}  // namespace nczam
