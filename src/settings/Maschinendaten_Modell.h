// The rules of the machine settings dialog: loading the fields, enabling, page change, the
// settings that take effect at once, the checks on leaving a field, "Daten- übernahme" and "OK".
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/Kern.h"

namespace nczam {

// The text fields of the dialog, page by page.
enum class Maschinenfeld : int {
  // 1 "Ausgabe Form"
  COM,
  Echo_Wartezeit,  // online G-code: seconds a line's echo is awaited
  // 2 "Endschalter"
  Sicherheitsabstand,
  Werkzeugschalter_X,
  Werkzeugschalter_Y,
  Werkzeugschalter_Z,
  // 3 "Port Adressen "
  Portadresse,
  // 4 "Bewegungsspindeln"
  Steigung_X,
  Steigung_Y,
  Steigung_Z,
  Spiel_X,
  Spiel_Y,
  Spiel_Z,
  // 5 "Schritt Motoren"
  Stepper_X,
  Stepper_Y,
  Stepper_Z,
  // 6 "Geschwindigkeitsprofil"
  Minimal_XY,
  Minimal_Z,
  Maximal_XY,
  Maximal_Z,
  Referenzgeschwindigkeit,
  Rampenschritte,
  // 7 "Arbeitsbereich": work area, then G55 X, Y, Z .. G59 X, Y, Z
  Verfahrweg_X,
  Verfahrweg_Y,
  Verfahrweg_Z,
  G55_X, G55_Y, G55_Z,
  G56_X, G56_Y, G56_Z,
  G57_X, G57_Y, G57_Z,
  G58_X, G58_Y, G58_Z,
  G59_X, G59_Y, G59_Z,
  // 8 "Filtereinstellung Import"
  HPGL_X,
  HPGL_Y,
  Bogen_Strecke,
  Bogen_Grad,
  Bogen_Grenze,
  Doppelpunktabstand,
  Linienabstand,
};
inline constexpr int Maschinenfeldanzahl = static_cast<int>(Maschinenfeld::Linienabstand) + 1;

// The check boxes of the dialog.
enum class Maschinenbox : int {
  Ausgabe_in_Datei,
  U_gleich_X,
  Negation_Spindel,
  Negation_Wasser,
  Negation_Rampe,
  Negation_Fahrt,
  Werkzeugschalter_Fest,
  Drehrichtung_X,
  Drehrichtung_Y,
  Drehrichtung_Z,
  Kreis_in_Strecken,
  ToolTexte,
};
inline constexpr int Maschinenboxanzahl = static_cast<int>(Maschinenbox::ToolTexte) + 1;

// What the table of fields says about one text field.
struct Maschinenfeld_Angabe {
  const char* Objektname;  // the object name of the field in the window
  const char* Name;        // how messages name it
  int Seite;               // 1 .. 8
};
const Maschinenfeld_Angabe& Angabe(Maschinenfeld f);
// The object name of a box in the window.
const char* Objektname(Maschinenbox b);

// The calls of the dialog into higher floors (the controller link, the motion layer, other
// windows), installed by the window that opens it. An empty member does nothing, except the
// parameter window (see Seite_Waehlen).
struct Maschinendaten_Dienste {
  // After an output type was clicked and its settings are set: open or close the serial link,
  // show or hide the main window's frames.
  std::function<void(int ausgabeform)> Ausgabeform_Gewaehlt;
  // Opens the limit-switch definition window; geschlossen runs when it has closed.
  std::function<void(std::function<void()> geschlossen)> Endschalterdefinition_Oeffnen;
  // Opens the controller parameter window; geschlossen runs when it has closed (its take-over
  // is then in the settings record).
  std::function<void(std::function<void()> geschlossen)> Parameterfenster_Oeffnen;
  // Outputs of the port to their idle state.
  std::function<void()> Signale_Init;
};

class Maschinendaten_Modell {
 public:
  Maschinendaten_Modell(Kern& k, Maschinendaten_Dienste dienste);

  // Every field from the settings (busy pointer while it runs); only the first page visible.
  void Laden();

  // The contents of the dialog.
  std::array<std::string, Maschinenfeldanzahl> Text;
  std::array<bool, Maschinenboxanzahl> Box{};
  int Ausgabeform = 0;          // the chosen option: 0, 1, 2, 3, 4, 6 or 7
  int Endschalterabfrage = -1;  // -1 "Nur NOT AUS", 1 "3 Ref.-Endschalter und NOT AUS "
  int Rampenprofil = 0;         // 0 COS², 1 EXP, 2 linear
  int Kontur_Beginn = 2;        // 0 after, 1 with, 2 before the beginning of the line
  // The highlighted tab (1 .. 8) and the pages shown (index 1 .. 8, 0 unused).
  int Reiter = 1;
  std::array<bool, 9> Seite_sichtbar{};

  std::string& Feld(Maschinenfeld f) { return Text[static_cast<std::size_t>(f)]; }
  const std::string& Feld(Maschinenfeld f) const { return Text[static_cast<std::size_t>(f)]; }
  bool& Haken(Maschinenbox b) { return Box[static_cast<std::size_t>(b)]; }
  bool Haken(Maschinenbox b) const { return Box[static_cast<std::size_t>(b)]; }

  bool Frei(Maschinenfeld f) const;
  bool Frei(Maschinenbox b) const;
  bool Uebernahme_frei() const;  // the button "Daten- übernahme"

  // A tab was chosen (1 .. 8). With the NC Pilot the tabs 2 to 7 open the parameter window
  // (without one installed: a message) and show the first page.
  // geschlossen runs when the parameter window has closed.
  void Seite_Waehlen(int reiter, std::function<void()> geschlossen = {});
  // An output type option was clicked.
  void Ausgabeform_Waehlen(int ausgabeform);
  void Endschalterabfrage_Waehlen(int wert);
  // A box was ticked or cleared; the boxes that take effect at once store their setting.
  void Box_Setzen(Maschinenbox b, bool an);
  // The user changed a field's text: the serial port, pitch and steps rules.
  void Feld_Aendern(Maschinenfeld f, const std::string& text);
  // The focus left a field: its rule of the table. A text that cannot be read, or that lies
  // outside what the setting can hold, gives a message and the field's last good text; false then.
  bool Feld_Verlassen(Maschinenfeld f);
  // "Daten- übernahme": the reference position becomes the tool-switch position.
  void Daten_Uebernehmen();
  // "Endschalter- definition"; geschlossen runs when the window has closed.
  void Endschalterdefinition(std::function<void()> geschlossen);
  // "OK": every field checked and stored, the settings file written, the port outputs reset.
  // False when a field was refused (Abgelehnt names it) or the file could not be written; the
  // dialog stays open then.
  bool OK();
  Maschinenfeld Abgelehnt = Maschinenfeld::COM;

  // Runs after the parameter window has closed: the pages 2 to 7 again from the settings.
  void Seiten_Neu_Laden();

 private:
  void seite_laden(int seite);
  void feld_laden(Maschinenfeld f);
  void freigabe_seite_1();
  void spiel_als_ein_schritt(int achse);
  void spiel_mm_ableiten();
  bool pruefen(Maschinenfeld f);
  void zurueck(Maschinenfeld f);

  Kern& k_;
  Maschinendaten_Dienste dienste_;
  // The last text of each field that passed its check: what a refused text goes back to.
  std::array<std::string, Maschinenfeldanzahl> gut_;
};

// The number in a field: German decimal comma (Zahl_Lesen); no value when it is no number.
std::optional<double> Feldzahl(const std::string& text);
// A port address typed as hexadecimal digits (no prefix, at most 8 digits); no value otherwise.
std::optional<long> Hexadresse(const std::string& text);
// The number as hexadecimal digits, upper case, without prefix (888 gives "378").
std::string Hexadresse_Text(long wert);
// A length in mm to whole µm, cut toward zero; the product is taken at 15 significant digits
// first, so 1,001 mm gives 1001 and −1,2345 mm gives −1234.
double Tausendstel_Abgeschnitten(double mm);

}  // namespace nczam
