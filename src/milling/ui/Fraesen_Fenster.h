// The milling window "Fräsen der Daten": run options, start, stop, tool-change continuation, end.
#pragma once

#include <QDialog>

#include <QPointer>

#include <array>
#include <functional>

#include "core/Kern.h"
#include "gcode/GCode_Zustand.h"
#include "milling/Fraesanzeige.h"
#include "milling/Fraeszustand.h"
#include "motion/Bewegung.h"
#include "ncpilot/NCP_Verbindung.h"

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace nczam {

// Where the traced tool path is drawn (the plan view).
struct Spurziel {
  std::function<void()> Loeschen;
  std::function<void(double x_um, double y_um)> Punkt;
};

// The window shows what the run shows: it is the run's display while it is open. With the G-code
// output its menu opens the header and footer editor and the link log.
class Fraesen_Fenster : public QDialog, public Fraesanzeige {
  Q_OBJECT

 public:
  Fraesen_Fenster(Kern& k, Bewegung& b, Fraeszustand& f, GCode_Zustand& g, NCP_Zustand& n, Spurziel spur,
                  QWidget* eltern = nullptr);
  ~Fraesen_Fenster() override;

  // Fraesanzeige
  void Objekt_Zeigen(long nummer) override;
  void Knopf_Freigeben(Fraesknopf knopf, bool frei) override;
  void Weiter_Fokus() override;
  void Fenster_Fokus() override;
  void Werkzeugwechsel_Oeffnen() override;
  void Weg_Loeschen() override;
  void Weg_Punkt(double x_um, double y_um) override;

  void Starten_Klick();
  void Weiter_Klick();
  void Fortsetzen_Klick();
  void Ende_Klick();
  // "Verbindungsprotokoll": the log of the serial link beside the window (not modal, so that it
  // can be watched while a job streams).
  void Protokoll_Zeigen();

 protected:
  void changeEvent(QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;
  // "s" stops a running run also where no field has the focus.
  void keyPressEvent(QKeyEvent* ereignis) override;

 public:
  void done(int ergebnis) override;

 private:
  QLineEdit* zahlfeld(const char* name, const QString& text);
  void optionen_in_zustand();
  void parkfelder_freigeben();

  Kern& k_;
  Bewegung& b_;
  Fraeszustand& f_;
  GCode_Zustand& g_;
  NCP_Zustand& n_;
  Spurziel spur_;
  Fraesanzeige* vorige_anzeige_;
  bool laeuft_ = false;
  bool beendet_ = false;

  QLineEdit* objekt_ = nullptr;
  QLineEdit* ab_ = nullptr;
  QLineEdit* bis_ = nullptr;
  QLineEdit* referenz_ = nullptr;
  QLineEdit* wechselhoehe_ = nullptr;
  QLineEdit* winkel_ = nullptr;
  QLineEdit* pause_oben_ = nullptr;
  QLineEdit* pause_unten_ = nullptr;
  QLineEdit* anlaufweg_ = nullptr;
  std::array<QLineEdit*, 3> park_{};
  QCheckBox* wechselhoehe_anfahren_ = nullptr;
  QCheckBox* nullpunkt_anfahren_ = nullptr;
  QCheckBox* stopps_ = nullptr;
  QCheckBox* parkposition_ = nullptr;
  QCheckBox* stop_je_objekt_ = nullptr;
  QCheckBox* spindel_je_objekt_ = nullptr;
  QCheckBox* wasser_ = nullptr;
  QCheckBox* wasser_je_objekt_ = nullptr;
  QPushButton* starten_ = nullptr;
  QPushButton* weiter_ = nullptr;
  QPushButton* fortsetzen_ = nullptr;
  QPushButton* ende_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* abbrechen_ = nullptr;
  QPointer<QDialog> protokoll_;
};

}  // namespace nczam
