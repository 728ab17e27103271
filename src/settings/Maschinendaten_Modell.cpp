// The rules of the machine settings dialog: loading the fields, enabling, page change, the
// settings that take effect at once, the checks on leaving a field, "Daten- übernahme" and "OK".
#include "settings/Maschinendaten_Modell.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Achsformeln.h"
#include "core/Elementleser.h"
#include "core/Rampentabelle.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "settings/Einstellungsdatei.h"

namespace nczam {

namespace {

// Upper bound for the fields whose settings are kept as 32-bit integers. The rows for steps,
// speeds, travel and the DXF distances use it.
constexpr double kGanz32 = std::numeric_limits<std::int32_t>::max();
// With these bounds, the range check on leaving a tool switch field never refuses a finite number.
constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();
// The offsets are kept as µm in 32-bit range.
constexpr double kNullpunkt_Max = 2147483.647;
// Title of every message box this dialog model shows.
constexpr const char* kTitel = "Maschinendaten / Einstellungen";

// How the value of a field is stored, and so which whole number its range is checked on.
enum class Art { Reell, Abrunden, Runden, Hex };

// One row of the field table: what the window and the messages need, and the rule on leaving.
struct Regel {
  // The page number in here is what seite_laden compares with, and Name is the field name quoted
  // in the warnings.
  Maschinenfeld_Angabe angabe;
  const char* leer;       // the text an empty field gets (nullptr: no such rule)
  // Checked against the whole number the value is stored as (see gespeichert), not against the
  // typed text: "0,5" in a Stepper field floors to 0 and is refused.
  double minimum, maximum;
  // A clamped value is corrected silently and written back into the field, with no warning.
  bool klemmen_unten;     // a value below the minimum becomes the minimum
  bool klemmen_oben;      // a value above the maximum becomes the maximum
  // Hex rows are read with Hexadresse instead of Feldzahl, and their bounds are shown in hex
  // digits.
  Art art;
};

using F = Maschinenfeld;
using enum Art;

// The rows in the order of Maschinenfeld. The ranges keep every stored value inside what the
// settings file holds for it (16- or 32-bit integers) and away from the values the axis
// conversions cannot work with (no pitch, no steps, no speed).
constexpr std::array<Regel, Maschinenfeldanzahl> kRegeln = {{
    {{"COM", "COM", 1}, nullptr, 1, 16, false, false, Runden},
    {{"Echo_Wartezeit", "Echo-Wartezeit G-Code online (s)", 1}, "10", 0.1, 3600, false, false, Reell},
    {{"Sicherheitsabstand", "mm Sicherheitsabstand", 2}, "1", 1, 32.767, true, true, Reell},
    {{"Werkzeugschalter_X", "Entfernung vom X-Endschalter in mm", 2}, "0", -kUnbegrenzt, kUnbegrenzt, false, false, Reell},
    {{"Werkzeugschalter_Y", "Entfernung vom Y-Endschalter in mm", 2}, "0", -kUnbegrenzt, kUnbegrenzt, false, false, Reell},
    {{"Werkzeugschalter_Z", "Z-Korrecktur in mm", 2}, "0", -kUnbegrenzt, kUnbegrenzt, false, false, Reell},
    {{"Portadresse", "LPTX =&H", 3}, nullptr, 1, 0xFFFF, false, false, Hex},
    {{"Spindelsteigung_X", "X Spindelsteigung", 4}, "2", 0.00001, 1e6, false, false, Reell},
    {{"Spindelsteigung_Y", "Y Spindelsteigung", 4}, "2", 0.00001, 1e6, false, false, Reell},
    {{"Spindelsteigung_Z", "Z Spindelsteigung", 4}, "2", 0.00001, 1e6, false, false, Reell},
    {{"Spiel_X", "Spiel X", 4}, nullptr, 0, 1e6, false, false, Reell},
    {{"Spiel_Y", "Spiel Y", 4}, nullptr, 0, 1e6, false, false, Reell},
    {{"Spiel_Z", "Spiel Z", 4}, nullptr, 0, 1e6, false, false, Reell},
    {{"Stepper_X", "X Stepper", 5}, "200", 1, kGanz32, false, false, Abrunden},
    {{"Stepper_Y", "Y Stepper", 5}, "200", 1, kGanz32, false, false, Abrunden},
    {{"Stepper_Z", "Z Stepper", 5}, "200", 1, kGanz32, false, false, Abrunden},
    {{"Minimal_XY", "mm/min minimal X Y", 6}, "10", 1, kGanz32, false, false, Abrunden},
    {{"Minimal_Z", "mm/min minimal Z", 6}, "10", 1, kGanz32, false, false, Abrunden},
    {{"Maximal_XY", "mm/min maximal X Y", 6}, "100", 1, kGanz32, false, false, Abrunden},
    {{"Maximal_Z", "mm/min maximal Z", 6}, "100", 1, kGanz32, false, false, Abrunden},
    {{"Referenzgeschwindigkeit", "Geschwindigkeit zum anfahren der Ref.-und Endschalter", 6}, "150", 1, 32767, false, false, Runden},
    {{"Rampenschritte", "beschleunigen und bremsen über … Steps", 6}, "2500", 90, 5000, true, true, Runden},
    {{"Verfahrweg_X", "X Verfahrwert maximal", 7}, "100", 1, kGanz32, false, false, Abrunden},
    {{"Verfahrweg_Y", "Y Verfahrwert maximal", 7}, "100", 1, kGanz32, false, false, Abrunden},
    {{"Verfahrweg_Z", "Z Verfahrwert maximal", 7}, "100", 1, kGanz32, false, false, Abrunden},
    {{"G55_X", "Nullpunkt G55 X", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G55_Y", "Nullpunkt G55 Y", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G55_Z", "Nullpunkt G55 Z", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G56_X", "Nullpunkt G56 X", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G56_Y", "Nullpunkt G56 Y", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G56_Z", "Nullpunkt G56 Z", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G57_X", "Nullpunkt G57 X", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G57_Y", "Nullpunkt G57 Y", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G57_Z", "Nullpunkt G57 Z", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G58_X", "Nullpunkt G58 X", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G58_Y", "Nullpunkt G58 Y", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G58_Z", "Nullpunkt G58 Z", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G59_X", "Nullpunkt G59 X", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G59_Y", "Nullpunkt G59 Y", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"G59_Z", "Nullpunkt G59 Z", 7}, "0", -kNullpunkt_Max, kNullpunkt_Max, false, false, Reell},
    {{"HPGL_Faktor_X", "Umrechnungsfaktor für HPGL, X Achse", 8}, "40000", 0.001, 1e9, false, false, Reell},
    {{"HPGL_Faktor_Y", "Umrechnungsfaktor für HPGL, Y Achse", 8}, "40000", 0.001, 1e9, false, false, Reell},
    {{"Bogen_Strecke", "Kreis aufllösen  im Steckenabstand für DXF im µm", 8}, "0", 1, 10000, true, true, Abrunden},
    {{"Bogen_Grad", "Kreisauflösung in Grad für kleine Kreise für DXF", 8}, "0", 1, kGanz32, true, false, Abrunden},
    {{"Bogen_Grenze", "Kreisauflösung ändern von Grad in Streckenanbstand für DXF in µm", 8}, "0", 1, kGanz32, true, false, Abrunden},
    {{"Doppelpunktabstand", "Abstand zum Löschen der Doppelten Punke in µm", 8}, "0", 1, kGanz32, true, false, Abrunden},
    {{"Linienabstand", "Abstand für Zusammenlegung von Strecken in µm", 8}, "0", 1, kGanz32, true, false, Abrunden},
}};

// kRegeln is in Maschinenfeld order, so this index picks the field's own row.
constexpr std::size_t ix(F f) { return static_cast<std::size_t>(f); }
const Regel& regel(F f) { return kRegeln[ix(f)]; }

// Relies on the fifteen offset fields being consecutive in Maschinenfeld, G55_X first and G59_Z
// last.
bool ist_nullpunkt(F f) { return f >= F::G55_X && f <= F::G59_Z; }
// The axis of a field of one of the per-axis groups.
std::size_t achse(F f, F erstes) { return static_cast<std::size_t>(static_cast<int>(f) - static_cast<int>(erstes)); }
// Each per-axis group is three consecutive enum values in X, Y, Z order starting at erstes.
bool in_gruppe(F f, F erstes) { return f >= erstes && static_cast<int>(f) < static_cast<int>(erstes) + 3; }

std::string ganz_text(double wert) { return Zahl_als_Text(Runden_Gerade(wert)); }

// Single-precision quotient as its shortest text (2001 µm gives "2,001").
std::string einfach_genau_text(double wert) {
  // The float rounding is the point: 2001 / 1000 as a float is not exactly 2.001, but its shortest
  // float text is "2.001".
  const float f = static_cast<float>(wert);
  char puffer[48];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, f);
  double d = 0;
  // Reading that shortest text back gives the double 2.001, so Zahl_als_Text prints no float tail.
  std::from_chars(puffer, ergebnis.ptr, d);
  return Zahl_als_Text(d);
}

// The whole number a value is stored as.
double gespeichert(double wert, Art art) {
  // Reell and Hex values are checked as typed. Abrunden floors, so -0,5 becomes -1, and Runden
  // rounds with Runden_Gerade.
  switch (art) {
    case Art::Abrunden: return std::floor(wert);
    case Art::Runden: return Runden_Gerade(wert);
    default: return wert;
  }
}

// For the port address the message shows bounds like "1" and "FFFF", the same digits the field
// takes.
std::string grenze_text(double wert, Art art) { return art == Art::Hex ? Hexadresse_Text(static_cast<long>(wert)) : Zahl_als_Text(wert); }

}  // namespace

const Maschinenfeld_Angabe& Angabe(Maschinenfeld f) { return regel(f).angabe; }

const char* Objektname(Maschinenbox b) {
  // Must list the boxes in the order of Maschinenbox, because the box value is used directly as
  // the index.
  constexpr std::array<const char*, Maschinenboxanzahl> namen = {
      "Ausgabe_in_Datei", "U_gleich_X",     "Negation_Spindel", "Negation_Wasser",
      "Negation_Rampe",   "Negation_Fahrt", "Werkzeugschalter_Fest", "Drehrichtung_X",
      "Drehrichtung_Y",   "Drehrichtung_Z", "Kreis_in_Strecken", "ToolTexte"};
  return namen[static_cast<std::size_t>(b)];
}

std::optional<double> Feldzahl(const std::string& text) { return Zahl_Lesen(text); }

std::optional<long> Hexadresse(const std::string& text) {
  const std::string_view s = Ohne_Randblanks(text);
  // Blanks around the digits are ignored. More than 8 hex digits is refused, so the value always
  // fits in 32 unsigned bits.
  if (s.empty() || s.size() > 8) return std::nullopt;
  long long wert = 0;
  // Parses base 16 with no prefix: "378" gives 888, while "0x378" stops at the x and is refused
  // below.
  const auto ergebnis = std::from_chars(s.data(), s.data() + s.size(), wert, 16);
  // The whole text must be consumed. A leading '-' is refused explicitly, because from_chars would
  // accept it for a signed type.
  if (ergebnis.ec != std::errc{} || ergebnis.ptr != s.data() + s.size() || s.front() == '-' || s.front() == '+')
    return std::nullopt;
  return static_cast<long>(wert);
}

std::string Hexadresse_Text(long wert) {
  char puffer[24];
  // Lowercase hex digits from to_chars; 24 chars hold any 64-bit value in hex.
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, static_cast<unsigned long>(wert), 16);
  std::string text(puffer, ergebnis.ptr);
  // Uppercased so 0xABC is shown as "ABC", the form the port address field uses.
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

double Tausendstel_Abgeschnitten(double mm) {
  // mm to µm; an infinite or NaN product gives 0 µm.
  const double um = mm * 1000;
  if (!std::isfinite(um)) return 0;
  // Truncation acts on the number as printed by Zahl_als_Text_Punkt and read back, not on the raw
  // binary product. It cuts toward zero.
  const double t = std::trunc(Zahlwert(Zahl_als_Text_Punkt(um)));
  // A result of negative zero is returned as plain 0.
  return t == 0 ? 0.0 : t;
}

Maschinendaten_Modell::Maschinendaten_Modell(Kern& k, Maschinendaten_Dienste dienste)
    : k_(k), dienste_(std::move(dienste)) {}

// --- Loading ---

void Maschinendaten_Modell::feld_laden(Maschinenfeld f) {
  // Fills one field's text from the current settings and remembers it in gut_ as the last accepted
  // text.
  const Einstellungen& e = k_.Einst;
  std::string& t = Feld(f);
  if (ist_nullpunkt(f)) {
    const std::size_t i = achse(f, F::G55_X);
    // Offsets are kept in µm as [group][axis]: G57_Y gives i = 7, so [2][1], shown divided by 1000
    // as mm.
    t = Zahl_als_Text(k_.Pos.G5n_Nullpunkt[i / 3][i % 3] / 1000);
  } else if (in_gruppe(f, F::Werkzeugschalter_X)) {
    const auto a = static_cast<Achse>(achse(f, F::Werkzeugschalter_X));
    // The tool switch position is kept in steps; mm_Achse turns it into mm with the axis's pitch
    // and steps.
    t = Zahl_als_Text(mm_Achse(e, a, static_cast<double>(e.Werkzeugschalter[a])));
  } else if (in_gruppe(f, F::Steigung_X)) {
    t = Zahl_als_Text(e.Spindelsteigung[achse(f, F::Steigung_X)]);
  } else if (in_gruppe(f, F::Spiel_X)) {
    const auto a = static_cast<Achse>(achse(f, F::Spiel_X));
    // Backlash is kept in steps, like the tool switch.
    t = Zahl_als_Text(mm_Achse(e, a, static_cast<double>(e.SpielSteps[a])));
  } else if (in_gruppe(f, F::Stepper_X)) {
    t = ganz_text(static_cast<double>(e.Schritte_pro_Umdrehung[achse(f, F::Stepper_X)]));
  } else if (in_gruppe(f, F::Verfahrweg_X)) {
    t = ganz_text(static_cast<double>(e.Arbeitsbereich[achse(f, F::Verfahrweg_X)]));
  } else {
    switch (f) {
      case F::COM: t = ganz_text(e.COM_Port); break;
      case F::Echo_Wartezeit: t = Zahl_als_Text(e.Echo_Wartezeit); break;
      // The safety distance is kept in whole µm. The quotient is formed in single precision and
      // shown by its shortest text.
      case F::Sicherheitsabstand: t = einfach_genau_text(static_cast<float>(e.Endschalterabstand) / 1000.0f); break;
      case F::Portadresse: t = Hexadresse_Text(e.Portbasis); break;
      case F::Minimal_XY: t = ganz_text(static_cast<double>(e.Grundgeschwindigkeit_XY)); break;
      case F::Minimal_Z: t = ganz_text(static_cast<double>(e.Grundgeschwindigkeit_Z)); break;
      case F::Maximal_XY: t = ganz_text(static_cast<double>(e.Eilgang_XY)); break;
      case F::Maximal_Z: t = ganz_text(static_cast<double>(e.Eilgang_Z)); break;
      case F::Referenzgeschwindigkeit: t = ganz_text(e.Referenzgeschwindigkeit); break;
      case F::Rampenschritte: t = ganz_text(e.Rampenlaenge); break;
      case F::HPGL_X: t = Zahl_als_Text(e.HPGL_Faktor_X); break;
      case F::HPGL_Y: t = Zahl_als_Text(e.HPGL_Faktor_Y); break;
      case F::Bogen_Strecke: t = ganz_text(e.Bogen_Strecke); break;
      case F::Bogen_Grad: t = ganz_text(e.Bogen_Grad); break;
      case F::Bogen_Grenze: t = ganz_text(e.Bogen_Grenze); break;
      case F::Doppelpunktabstand: t = ganz_text(e.Doppelpunktabstand); break;
      case F::Linienabstand: t = ganz_text(static_cast<double>(e.Linienabstand)); break;
      default: break;
    }
  }
  // zurueck restores this text when a later edit of the field is refused.
  gut_[ix(f)] = t;
}

void Maschinendaten_Modell::seite_laden(int seite) {
  const Einstellungen& e = k_.Einst;
  // Loads every field whose table row names this page; the boxes and options below are per page,
  // and pages 3 and 4 have none.
  for (int i = 0; i < Maschinenfeldanzahl; ++i)
    if (Angabe(static_cast<F>(i)).Seite == seite) feld_laden(static_cast<F>(i));
  using B = Maschinenbox;
  switch (seite) {
    case 1:
      Ausgabeform = e.Ausgabeform;
      Haken(B::Ausgabe_in_Datei) = e.GCode_in_Datei == 1;
      Haken(B::U_gleich_X) = e.U_gleich_X == 1;
      // A negated signal is the pair (1, 0).
      Haken(B::Negation_Spindel) = e.Negation[Signal_Spindel][0] == 1;
      Haken(B::Negation_Wasser) = e.Negation[Signal_Wasser][0] == 1;
      Haken(B::Negation_Rampe) = e.Negation[Signal_Rampe][0] == 1;
      Haken(B::Negation_Fahrt) = e.Negation[Signal_Fahrt][0] == 1;
      break;
    case 2:
      // Any stored value other than 1 is shown as -1.
      Endschalterabfrage = e.Endschalterabfrage == 1 ? 1 : -1;
      Haken(B::Werkzeugschalter_Fest) = e.Werkzeugschalter_Fest == 1;
      break;
    case 5:
      Haken(B::Drehrichtung_X) = e.Drehrichtung[X] == 1;
      Haken(B::Drehrichtung_Y) = e.Drehrichtung[Y] == 1;
      Haken(B::Drehrichtung_Z) = e.Drehrichtung[Z] == 1;
      break;
    case 6: Rampenprofil = e.Rampenprofil; break;
    case 7: Kontur_Beginn = e.Kontur_Beginn; break;
    case 8:
      Haken(B::Kreis_in_Strecken) = e.Kreis_in_Strecken == 1;
      // Inverted on purpose, matching Box_Setzen: a checked box is stored as -1.
      Haken(B::ToolTexte) = e.ToolTexte == -1;
      break;
    default: break;
  }
}

void Maschinendaten_Modell::Laden() {
  // Loads all eight pages, then shows page 1 as the only visible page, under a busy pointer.
  Mauszeiger_Beschaeftigt(k_, Zeiger_Beschaeftigt);
  for (int seite = 1; seite <= 8; ++seite) seite_laden(seite);
  Reiter = 1;
  Seite_sichtbar.fill(false);
  Seite_sichtbar[1] = true;
  Mauszeiger_Beschaeftigt(k_, Zeiger_Normal);
}

void Maschinendaten_Modell::Seiten_Neu_Laden() {
  // Only pages 2 to 7 are reloaded. Page 1 and page 8, with Ausgabeform and their boxes, keep what
  // the dialog holds.
  for (int seite = 2; seite <= 7; ++seite) seite_laden(seite);
}

// --- Enabling and page change ---

bool Maschinendaten_Modell::Frei(Maschinenfeld f) const {
  // The serial port applies only to an Ausgabeform other than 0, and the echo wait only to 7. The
  // tool switch fields are editable only while the fixed box is checked.
  if (f == F::COM) return Ausgabeform != 0;
  if (f == F::Echo_Wartezeit) return Ausgabeform == 7;
  if (in_gruppe(f, F::Werkzeugschalter_X)) return Haken(Maschinenbox::Werkzeugschalter_Fest);
  return true;
}

bool Maschinendaten_Modell::Frei(Maschinenbox b) const {
  switch (b) {
    case Maschinenbox::U_gleich_X:
    case Maschinenbox::Negation_Spindel:
    case Maschinenbox::Negation_Wasser:
    case Maschinenbox::Negation_Rampe:
    // These boxes are editable only with Ausgabeform 0.
    case Maschinenbox::Negation_Fahrt: return Ausgabeform == 0;
    default: return true;
  }
}

bool Maschinendaten_Modell::Uebernahme_frei() const { return Haken(Maschinenbox::Werkzeugschalter_Fest); }

void Maschinendaten_Modell::Seite_Waehlen(int reiter, std::function<void()> geschlossen) {
  // A tab outside 1 to 8 is ignored and changes nothing.
  if (reiter < 1 || reiter > 8) return;
  Seite_sichtbar.fill(false);
  // With Ausgabeform 4, pages 2 to 7 never open. Page 1 stays shown, and the callback goes to the
  // parameter window if that service exists.
  if (Ausgabeform == 4 && reiter >= 2 && reiter <= 7) {
    // The NC Pilot keeps these settings itself: its parameter window edits them.
    Reiter = 1;
    Seite_sichtbar[1] = true;
    if (dienste_.Parameterfenster_Oeffnen) {
      dienste_.Parameterfenster_Oeffnen(std::move(geschlossen));
    } else {
      k_.Ob.Meldung("Die Parameter der NC Pilot Steuerung können hier nicht bearbeitet werden:\r"
                    "das Parameterfenster der Steuerung ist nicht vorhanden.",
                    kTitel, Symbol::Information, Knoepfe::OK);
    }
    return;
  }
  Reiter = reiter;
  // For Ausgabeform 7, page 1 stays visible beside pages 2, 3, 5 and 6 as well as on its own tab.
  // Seite_sichtbar is indexed 1 to 8.
  if (Ausgabeform == 7 && (reiter <= 3 || reiter == 5 || reiter == 6)) Seite_sichtbar[1] = true;
  Seite_sichtbar[static_cast<std::size_t>(reiter)] = true;
}

// --- Settings that take effect at once ---

void Maschinendaten_Modell::spiel_mm_ableiten() {
  // Rederives the backlash in mm from the stored steps, so it must run again after pitch or steps
  // change.
  for (const Achse a : {X, Y, Z}) k_.Einst.Spiel_mm[a] = mm_Achse(k_.Einst, a, static_cast<double>(k_.Einst.SpielSteps[a]));
}

void Maschinendaten_Modell::spiel_als_ein_schritt(int a) {
  const auto f = static_cast<F>(static_cast<int>(F::Spiel_X) + a);
  // Proposes a backlash of exactly one step of the axis with its current pitch and steps, and
  // records that text as accepted.
  Feld(f) = Zahl_als_Text(mm_Achse(k_.Einst, static_cast<Achse>(a), 1));
  gut_[ix(f)] = Feld(f);
}

void Maschinendaten_Modell::Ausgabeform_Waehlen(int ausgabeform) {
  Einstellungen& e = k_.Einst;
  // Takes effect at once in both the model and the settings, before OK.
  Ausgabeform = ausgabeform;
  e.Ausgabeform = ausgabeform;
  // Only the settings are reset here. The dialog's field texts are not reloaded by this method.
  if (ausgabeform == 4) {
    // The controller brings its own machine data; the program's go back to the defaults.
    Maschinen_Vorgaben(e);
    spiel_mm_ableiten();
  }
  if (ausgabeform == 0) {
    // File output needs an Ausgabeform other than 0, so choosing 0 clears it.
    Haken(Maschinenbox::Ausgabe_in_Datei) = false;
    e.GCode_in_Datei = 0;
  }
  // Called after the settings changed, so the service sees the new values.
  if (dienste_.Ausgabeform_Gewaehlt) dienste_.Ausgabeform_Gewaehlt(ausgabeform);
}

void Maschinendaten_Modell::Endschalterabfrage_Waehlen(int wert) {
  Endschalterabfrage = wert;
  k_.Einst.Endschalterabfrage = wert;
}

void Maschinendaten_Modell::Box_Setzen(Maschinenbox b, bool an) {
  // Only these three boxes change the settings at once; every other box is written only by OK.
  Haken(b) = an;
  Einstellungen& e = k_.Einst;
  switch (b) {
    case Maschinenbox::Ausgabe_in_Datei:
      e.GCode_in_Datei = an ? 1 : 0;
      // Checking file output also switches to Ausgabeform 7 through Ausgabeform_Waehlen, with all
      // its effects.
      if (an && Ausgabeform != 7) Ausgabeform_Waehlen(7);
      break;
    case Maschinenbox::Werkzeugschalter_Fest: e.Werkzeugschalter_Fest = an ? 1 : -1; break;
    // Inverted: a checked box is stored as -1, as seite_laden expects.
    case Maschinenbox::ToolTexte: e.ToolTexte = an ? -1 : 1; break;
    default: break;
  }
}

void Maschinendaten_Modell::Feld_Aendern(Maschinenfeld f, const std::string& text) {
  // Called on each edit of a field; fields other than COM, pitch and steps only store the text
  // here.
  Feld(f) = text;
  Einstellungen& e = k_.Einst;
  if (f == F::COM) {
    double wert = Feldzahl(text).value_or(0);
    // A port that is not a number or lies outside 1 to 16 becomes 3 at once, in both the field and
    // the settings.
    if (wert < 1 || wert > 16) {
      Feld(f) = "3";
      wert = 3;
    }
    e.COM_Port = static_cast<int>(Runden_Gerade(wert));
    return;
  }
  const bool steigung = in_gruppe(f, F::Steigung_X);
  if (!steigung && !in_gruppe(f, F::Stepper_X)) return;
  const std::size_t a = steigung ? achse(f, F::Steigung_X) : achse(f, F::Stepper_X);
  // Only a value the axis conversions can work with is taken; a half-typed one waits.
  if (const auto wert = Feldzahl(text); wert && !Ohne_Randblanks(text).empty()) {
    const Regel& r = regel(f);
    if (steigung) {
      // A pitch outside the row's range is left untaken, and the previous pitch stays in force.
      if (*wert >= r.minimum && *wert <= r.maximum) e.Spindelsteigung[a] = *wert;
    } else {
      // Steps are rounded before the range check: "200,6" stores 201, while "0,4" rounds to 0 and
      // is not taken.
      const double schritte = Runden_Gerade(*wert);
      if (schritte >= r.minimum && schritte <= r.maximum) e.Schritte_pro_Umdrehung[a] = static_cast<long>(schritte);
    }
  }
  // Runs even when the typed value was not taken: each pitch or steps edit resets that axis's
  // backlash field to one step.
  spiel_als_ein_schritt(static_cast<int>(a));
  spiel_mm_ableiten();
}

// --- Leaving a field ---

void Maschinendaten_Modell::zurueck(Maschinenfeld f) {
  // Copied before use, since Feld_Aendern rewrites the field's text.
  const std::string alt = gut_[ix(f)];
  // The pitch and steps settings follow their field's text.
  if (in_gruppe(f, F::Steigung_X) || in_gruppe(f, F::Stepper_X))
    Feld_Aendern(f, alt);
  else
    Feld(f) = alt;
}

// Runs the checks for one field in order: COM, blank defaults, parsing, clamping, range, then
// conversions. The text is recorded as accepted only on success.
bool Maschinendaten_Modell::pruefen(Maschinenfeld f) {
  const Regel& r = regel(f);
  std::string& t = Feld(f);
  Einstellungen& e = k_.Einst;
  const bool steigung_oder_schritte = in_gruppe(f, F::Steigung_X) || in_gruppe(f, F::Stepper_X);

  if (f == F::COM) {
    // The copy keeps the argument apart from the field text that Feld_Aendern overwrites.
    Feld_Aendern(f, std::string(t));
    gut_[ix(f)] = t;
    return true;
  }
  // A blank field with no default, the port address, stays blank and is refused below as
  // unreadable.
  if (Ohne_Randblanks(t).empty()) {
    if (in_gruppe(f, F::Spiel_X)) {
      spiel_als_ein_schritt(static_cast<int>(achse(f, F::Spiel_X)));
    } else if (r.leer != nullptr) {
      if (steigung_oder_schritte)
        Feld_Aendern(f, r.leer);
      else
        t = r.leer;
    }
  }

  std::optional<double> gelesen;
  if (r.art == Art::Hex) {
    if (const auto adresse = Hexadresse(t)) gelesen = static_cast<double>(*adresse);
  } else {
    gelesen = Feldzahl(t);
  }
  if (!gelesen) {
    // The message names the field and the text as typed.
    const std::string art = r.art == Art::Hex ? "keine Adresse aus hexadezimalen Ziffern (wie 378)" : "keine Zahl";
    k_.Ob.Meldung("„" + t + "“ im Feld „" + Angabe(f).Name + "“ ist " + art + ".\rDer bisherige Wert bleibt.", kTitel,
                  Symbol::Warnung, Knoepfe::OK);
    // Restores the last accepted text; for pitch or steps the setting follows it.
    zurueck(f);
    return false;
  }
  double wert = *gelesen;
  // Example: Rampenschritte "6000" becomes 5000, and "50" becomes 90.
  if (r.klemmen_unten && wert < r.minimum) wert = r.minimum;
  if (r.klemmen_oben && wert > r.maximum) wert = r.maximum;
  // Only a clamped value rewrites the field; pitch and steps go through Feld_Aendern so their
  // setting follows.
  if (wert != *gelesen) {
    if (steigung_oder_schritte)
      Feld_Aendern(f, Zahl_als_Text(wert));
    else
      t = Zahl_als_Text(wert);
  }
  const double ganz = gespeichert(wert, r.art);
  // The message shows the row's bounds, in hex for the port address.
  if (ganz < r.minimum || ganz > r.maximum) {
    k_.Ob.Meldung("Im Feld „" + std::string(Angabe(f).Name) + "“ sind nur Werte von " + grenze_text(r.minimum, r.art) +
                      " bis " + grenze_text(r.maximum, r.art) + " möglich.\rDer bisherige Wert bleibt.",
                  kTitel, Symbol::Warnung, Knoepfe::OK);
    zurueck(f);
    return false;
  }

  if (in_gruppe(f, F::Werkzeugschalter_X)) {
    const auto a = static_cast<Achse>(achse(f, F::Werkzeugschalter_X));
    // The position is stored in steps and the text snaps to the mm of those whole steps, so what
    // is shown is what is kept.
    e.Werkzeugschalter[a] = Steps_Achse(e, a, wert * 1000);
    t = Zahl_als_Text(mm_Achse(e, a, static_cast<double>(e.Werkzeugschalter[a])));
  } else if (in_gruppe(f, F::Spiel_X) && Ohne_Randblanks(t) != "0") {
    // A little more than typed, so a value shown cut down to whole 1/100000 mm comes back as
    // the steps it was made from.
    const auto a = static_cast<Achse>(achse(f, F::Spiel_X));
    e.SpielSteps[a] = Steps_Achse(e, a, (wert + (a == Z ? 0.0001 : 0.00001)) * 1000);
    t = Zahl_als_Text(mm_Achse(e, a, static_cast<double>(e.SpielSteps[a])));
    spiel_mm_ableiten();
  } else if (in_gruppe(f, F::Spiel_X)) {
    e.SpielSteps[achse(f, F::Spiel_X)] = 0;
    spiel_mm_ableiten();
  }
  // Every path that returns true records the field's final text here.
  gut_[ix(f)] = t;
  return true;
}

bool Maschinendaten_Modell::Feld_Verlassen(Maschinenfeld f) { return pruefen(f); }

// Copies the reference position, in steps, into the three tool switch fields as mm. Only the texts
// change; the settings follow when the fields are checked or on OK.
void Maschinendaten_Modell::Daten_Uebernehmen() {
  const Einstellungen& e = k_.Einst;
  for (const Achse a : {X, Y, Z}) {
    const auto f = static_cast<F>(static_cast<int>(F::Werkzeugschalter_X) + static_cast<int>(a));
    Feld(f) = Zahl_als_Text(mm_Achse(e, a, static_cast<double>(k_.Pos.RefPosition[a])));
  }
}

void Maschinendaten_Modell::Endschalterdefinition(std::function<void()> geschlossen) {
  // Without the service, the callback runs at once so the caller can continue.
  if (dienste_.Endschalterdefinition_Oeffnen)
    dienste_.Endschalterdefinition_Oeffnen(std::move(geschlossen));
  else if (geschlossen)
    geschlossen();
}

// --- OK ---

bool Maschinendaten_Modell::OK() {
  // Every field passes its rule first; a refused one keeps the dialog open on it.
  for (int i = 0; i < Maschinenfeldanzahl; ++i) {
    // Fields are checked in enum order. Fields checked before a refused one keep the effects
    // pruefen already applied, such as tool switch and backlash steps.
    if (!pruefen(static_cast<F>(i))) {
      // Abgelehnt names the field the dialog should return to.
      Abgelehnt = static_cast<F>(i);
      return false;
    }
  }
  // Reached only when every field passed, so each value read below has met its rule.
  Mauszeiger_Beschaeftigt(k_, Zeiger_Beschaeftigt);
  Einstellungen& e = k_.Einst;
  // An unreadable field counts as 0.
  auto zahl = [this](F f) { return Feldzahl(Feld(f)).value_or(0); };
  auto abgerundet = [&zahl](F f) { return static_cast<long>(std::floor(zahl(f))); };
  auto feld_von = [](F erstes, Achse a) { return static_cast<F>(static_cast<int>(erstes) + static_cast<int>(a)); };
  using B = Maschinenbox;

  // 1. Zero-point offsets, mm to whole µm.
  for (std::size_t i = 0; i < 15; ++i)
    k_.Pos.G5n_Nullpunkt[i / 3][i % 3] = Tausendstel_Abgeschnitten(zahl(static_cast<F>(static_cast<int>(F::G55_X) + static_cast<int>(i))));
  // 2. Arcs into segments; the U channel (the drivers read U_gleich_X on every step).
  e.Kreis_in_Strecken = Haken(B::Kreis_in_Strecken) ? 1 : 0;
  e.U_gleich_X = Haken(B::U_gleich_X) ? 1 : 0;
  // 3. Negation pairs: (level off, level on).
  const std::array<std::pair<B, Ausgangssignal>, 4> signale = {{{B::Negation_Spindel, Signal_Spindel},
                                                                 {B::Negation_Wasser, Signal_Wasser},
                                                                 {B::Negation_Rampe, Signal_Rampe},
                                                                 {B::Negation_Fahrt, Signal_Fahrt}}};
  // A checked box gives the pair (1, 0), an unchecked one (0, 1). seite_laden reads back only the
  // first value.
  for (const auto& [box, signal] : signale) e.Negation[signal] = Haken(box) ? std::array<int, 2>{1, 0} : std::array<int, 2>{0, 1};
  // 4. Port address from hexadecimal digits.
  e.Portbasis = Hexadresse(Feld(F::Portadresse)).value_or(e.Portbasis);
  // 5. Contour start, motor directions.
  e.Kontur_Beginn = Kontur_Beginn;
  // A checked box is 1, an unchecked one -1.
  e.Drehrichtung[X] = Haken(B::Drehrichtung_X) ? 1 : -1;
  e.Drehrichtung[Y] = Haken(B::Drehrichtung_Y) ? 1 : -1;
  e.Drehrichtung[Z] = Haken(B::Drehrichtung_Z) ? 1 : -1;
  // 6. Ramp length and profile, and the table built for them.
  e.Rampenlaenge = static_cast<int>(Runden_Gerade(zahl(F::Rampenschritte)));
  e.Rampenprofil = Rampenprofil;
  e.Rampentabelle = Rampentabelle_Berechnen(e.Rampenprofil, e.Rampenlaenge);
  // 7. Steps per revolution and pitch.
  for (const Achse a : {X, Y, Z}) {
    // Pitch and steps are written before backlash and tool switch because Steps_Achse converts
    // with them. Steps are floored here.
    e.Schritte_pro_Umdrehung[a] = abgerundet(feld_von(F::Stepper_X, a));
    e.Spindelsteigung[a] = zahl(feld_von(F::Steigung_X, a));
  }
  // 8. Backlash with the new pitch and steps.
  for (const Achse a : {X, Y, Z}) {
    const double mm = zahl(feld_von(F::Spiel_X, a));
    // A backlash of 0 mm stays 0 steps without a conversion.
    e.SpielSteps[a] = mm == 0 ? 0 : Steps_Achse(e, a, mm * 1000);
  }
  spiel_mm_ableiten();
  // 9. Work area and speeds.
  for (const Achse a : {X, Y, Z}) e.Arbeitsbereich[a] = abgerundet(feld_von(F::Verfahrweg_X, a));
  // Speeds are floored to whole mm/min.
  e.Eilgang_XY = abgerundet(F::Maximal_XY);
  e.Eilgang_Z = abgerundet(F::Maximal_Z);
  e.Grundgeschwindigkeit_XY = abgerundet(F::Minimal_XY);
  e.Grundgeschwindigkeit_Z = abgerundet(F::Minimal_Z);
  // 10. Import filters.
  e.HPGL_Faktor_X = zahl(F::HPGL_X);
  e.HPGL_Faktor_Y = zahl(F::HPGL_Y);
  // Floored to whole numbers, matching the Abrunden rows used when each field was checked.
  e.Bogen_Strecke = std::floor(zahl(F::Bogen_Strecke));
  e.Doppelpunktabstand = std::floor(zahl(F::Doppelpunktabstand));
  e.Linienabstand = abgerundet(F::Linienabstand);
  e.Bogen_Grad = std::floor(zahl(F::Bogen_Grad));
  e.Bogen_Grenze = std::floor(zahl(F::Bogen_Grenze));
  // 11. Tool switch: fixed or not, and its position in steps of each axis.
  e.Werkzeugschalter_Fest = Haken(B::Werkzeugschalter_Fest) ? 1 : -1;
  for (const Achse a : {X, Y, Z}) {
    const F f = feld_von(F::Werkzeugschalter_X, a);
    const double um = zahl(f) * 1000;
    // Written whether or not the fixed box is checked. The field text again snaps to the mm of
    // whole steps.
    e.Werkzeugschalter[a] = Steps_Achse(e, a, um);
    Feld(f) = Zahl_als_Text(mm_Achse(e, a, static_cast<double>(e.Werkzeugschalter[a])));
  }
  // 12. Reference speed, safety distance, serial port, file output.
  e.Referenzgeschwindigkeit = static_cast<int>(std::clamp(Runden_Gerade(Zahlwert(Feld(F::Referenzgeschwindigkeit))), 1.0, 32767.0));
  // Stored as truncated µm and kept within 1 to 32767: 1,0009 mm gives 1000 µm.
  e.Endschalterabstand = static_cast<int>(std::clamp(Tausendstel_Abgeschnitten(zahl(F::Sicherheitsabstand)), 1.0, 32767.0));
  e.COM_Port = static_cast<int>(Runden_Gerade(zahl(F::COM)));
  e.Echo_Wartezeit = zahl(F::Echo_Wartezeit);
  e.GCode_in_Datei = Haken(B::Ausgabe_in_Datei) ? 1 : 0;
  // 13. The file, the port outputs.
  if (!Einstellungen_Schreiben(k_)) {
    Fehlermeldung_Zeigen(k_);
    return false;
  }
  // The port outputs are set up again only after the file was written.
  if (dienste_.Signale_Init) dienste_.Signale_Init();
  Mauszeiger_Beschaeftigt(k_, Zeiger_Normal);
  return true;
}

}  // namespace nczam
