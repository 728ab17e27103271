// The manual window "manuell verfahren": jog by keypad and buttons, typed distances, zero points, approaches, reference run.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"
#include "milling/Fraeszustand.h"
#include "milling/Manuell.h"
#include "prep/Vorbereitungszustand.h"
#include "motion/Bewegung.h"
#include "motion/Bewegungsanzeige.h"
#include "ncpilot/NCP_Verbindung.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace nczam {

// While open, the window is the motion layer's display: it shows the read-outs and hands
// lamps, timer, task bar and port on to the display it replaced. With the online G-code output
// its commands send lines to the controller, and the group "Direckt Modus" sends typed lines.
class Manuell_Fenster : public QDialog, public Bewegungsanzeige {
  Q_OBJECT

 public:
  // werkzeugwechsel: opened by the milling run; the zeroing and zero-choice commands are
  // disabled and "Ende" hands back to the milling window (nach_wechsel).
  Manuell_Fenster(Kern& k, Bewegung& b, Fraeszustand& f, GCode_Zustand& g, NCP_Zustand& n, bool werkzeugwechsel,
                  std::function<void()> nach_wechsel = {}, QWidget* eltern = nullptr);
  ~Manuell_Fenster() override;

  const Handbetrieb& Zustand() const { return h_; }

  // Opened by the material dialog's approach button: the G54 zeroing also fills the dialog's
  // zero-point fields, and "Ende" while the flag is set shows the dialog again.
  void Fuer_Materialpunkt(const Vorbereitungszustand& v, Materialpunkt_Rueckmeldung r);

  // Bewegungsanzeige
  void Lampe_Setzen(std::size_t nr, bool rot) override { vorige_->Lampe_Setzen(nr, rot); }
  void Lampentimer_Starten(int ms) override { vorige_->Lampentimer_Starten(ms); }
  void Lampentimer_Stoppen() override { vorige_->Lampentimer_Stoppen(); }
  void Positionen_Zeigen(const Positionstexte& t) override;
  void Taskleiste_Verbergen() override { vorige_->Taskleiste_Verbergen(); }
  void Port_Zeigen(const std::string& p) override { vorige_->Port_Zeigen(p); }

  // A key of the keypad, as the focused jog buttons pass it on; "s" stops at once, also a
  // running move.
  void Taste(char taste);
  void done(int ergebnis) override;

 protected:
  void changeEvent(QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;

 private:
  QLineEdit* zahlfeld(const char* name, const QString& text);
  // Runs a command; a stop during it is shown afterwards, unless the command reports its own
  // stops (reference run, tool zeroing).
  void ausfuehren(const std::function<void()>& befehl, bool stopp_melden = true);
  // The spindle and coolant boxes as the outputs are.
  void ausgaenge_zeigen();
  void felder_zeigen();
  void frequenzen_zeigen();
  void direktbefehl_senden();

  Kern& k_;
  Bewegung& b_;
  Fraeszustand& f_;
  GCode_Zustand& g_;
  NCP_Zustand& n_;
  // With the NC Pilot: the poll of the controller (500 ms).
  QTimer* abfrage_ = nullptr;
  std::function<void(int)> vorige_abfrage_;
  Handbetrieb h_;
  std::function<void()> nach_wechsel_;
  const Vorbereitungszustand* material_ = nullptr;
  Materialpunkt_Rueckmeldung rueckmeldung_;
  Bewegungsanzeige* vorige_;
  bool laeuft_ = false;
  bool beendet_ = false;

  QLineEdit* jog_xy_ = nullptr;
  QLineEdit* jog_z_ = nullptr;
  QLabel* hz_xy_ = nullptr;
  QLabel* hz_z_ = nullptr;
  QCheckBox* spindel_ = nullptr;
  QCheckBox* wasser_ = nullptr;
  QRadioButton* fein_ = nullptr;
  QRadioButton* strecke_ = nullptr;
  QGroupBox* feingruppe_ = nullptr;
  QGroupBox* streckengruppe_ = nullptr;
  QLineEdit* schrittweite_ = nullptr;
  std::array<QLineEdit*, 3> strecken_{};
  std::array<QLabel*, 3> nullpunkt_{};
  std::array<QLabel*, 3> ist_{};
  std::array<QLabel*, 3> ref_{};
  QLineEdit* verrechnung_ = nullptr;
  QPushButton* verfahren_ = nullptr;
  QPushButton* jog7_ = nullptr;
  QLineEdit* direkt_ = nullptr;
  std::vector<QPushButton*> jogknoepfe_;
  std::vector<QPushButton*> nullknoepfe_;
};

}  // namespace nczam
