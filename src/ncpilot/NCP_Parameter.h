// The controller's parameter block: the parameter table, the byte encodings, the frames and the field model of the window "Einstellungen".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Kern.h"

namespace nczam {

// How a parameter's value travels in the frame (from byte 4 on).
enum class Parameterart {
  Ganzzahl,         // 32-bit two's complement, little endian
  Real,             // IEEE 754 single precision, little endian
  Vier_Ganzzahlen,  // four 32-bit integers X, Y, Z, C
  Reihenfolge,      // the reference order block: four flag bytes, four axis codes
};

// One row of the parameter table. Option groups list their captions; option i (0-based) has
// the number i + 1. Von/Bis is the accepted range when writing (each value for four integers).
struct Parameterdef {
  int Gruppe;
  int Index;
  std::string_view Name;
  Parameterart Art;
  double Von;
  double Bis;
  std::string_view Einheit;
  std::array<std::string_view, 4> Optionen{};

  std::size_t Optionenzahl() const {
    std::size_t n = 0;
    while (n < Optionen.size() && !Optionen[n].empty()) ++n;
    return n;
  }
};

inline constexpr std::size_t kParameterzahl = 36;

// The parameter list in the order it is read and written.
extern const std::array<Parameterdef, kParameterzahl> Parametertabelle;

// The row of a parameter address; none for an address not in the table.
std::optional<std::size_t> Parameter_Zeile(int gruppe, int index);

// The captions of the six pages (groups 0 to 5).
extern const std::array<std::string_view, 6> Parameterseiten;

using NCP_Rahmen = std::array<std::uint8_t, 64>;
using NCP_Antwort = std::array<std::uint8_t, 32>;
using Vier_Bytes = std::array<std::uint8_t, 4>;

// Number to four bytes, least significant first, whatever the host's byte order: MKL a 32-bit
// two's complement integer (the value taken modulo 2^32), MKS an IEEE single.
Vier_Bytes MKL(long wert);
Vier_Bytes MKS(float wert);
// Four bytes to the number.
long CVL(const Vier_Bytes& bytes);
float CVS(const Vier_Bytes& bytes);

// Value encoders into a send frame, from byte 4 on. addstring copies at most 16 bytes (4..19).
void addlong(NCP_Rahmen& rahmen, long wert);
void addfloat(NCP_Rahmen& rahmen, float wert);
void addlong4(NCP_Rahmen& rahmen, const std::array<long, 4>& werte);
void addstring(NCP_Rahmen& rahmen, std::string_view bytes);
// Value decoders of a reply, from byte 4 on; getstring gives bytes 4..19.
long getlong(const NCP_Antwort& antwort);
float getfloat(const NCP_Antwort& antwort);
std::array<long, 4> getlong4(const NCP_Antwort& antwort);
std::string getstring(const NCP_Antwort& antwort);

// The frames of the parameter exchange (all other bytes 0).
NCP_Rahmen Leseanfrage(int gruppe, int index);
NCP_Rahmen Schreibanfrage(int gruppe, int index);
NCP_Rahmen Moduswechsel(int modus);

// A single's value as number text with a decimal comma, in the shortest form that reads back
// as the same single ("0,1", "200").
std::string Real_als_Text(float wert);

// What the window shows and edits, as texts. Text[row] is each parameter's text (for option
// groups the hidden number field, for four integers the joined text); the four edit fields of
// "Verfahrbereich von" .. "Nullpunkt" (index 9 .. 12 of group 4), the boxes of
// "Richtungsumkehr", and the order block's fields per axis X, Y, Z, C.
struct Parameterfelder {
  std::array<std::string, kParameterzahl> Text{};
  std::array<std::array<std::string, 4>, 4> Vierfelder{};
  std::array<bool, 4> Richtungsumkehr{};
  std::array<std::string, 4> Reihenfolge{"1", "2", "3", "4"};
  std::array<bool, 4> Negativ{};
  std::string Reihenfolge_Text = "+x,+y,+z,+c";
};

// What the window shows of the exchange. Every call does nothing here.
class Parameteranzeige {
 public:
  virtual ~Parameteranzeige() = default;
  // The fields of this row changed in the model (its text and, as the row has them, its option,
  // its four fields or boxes); for the order block also the order fields and the summary.
  virtual void Feld_Zeigen(std::size_t /*zeile*/) {}
  // The two exchange buttons (disabled while an exchange runs).
  virtual void Knoepfe_Freigeben(bool /*frei*/) {}
  virtual void Seite_Zeigen(int /*gruppe*/) {}
};

struct Parameterzustand {
  Parameterzustand() : Anzeige(&keine_anzeige_) {}
  Parameterzustand(const Parameterzustand&) = delete;
  Parameterzustand& operator=(const Parameterzustand&) = delete;

  Parameteranzeige* Anzeige;
  Parameterfelder Felder;
  // Set by the window's cancel: the running exchange stops at its next wait.
  bool Abbrechen = false;
  bool Laeuft = false;

 private:
  Parameteranzeige keine_anzeige_;
};

// Encodes the value of the row into the frame's value bytes by the table's type and range:
// integers read with Zahlwert and rounded, reals with Zahl_Lesen as single, four integers from
// the text's first three commas, the order block from the order fields. False (the bytes stay
// 0) for a value outside its range or a text that gives none.
bool Wert_Kodieren(const Parameterfelder& f, std::size_t zeile, const std::string& text, NCP_Rahmen& rahmen);

// Puts a parameter reply into the fields by the reply's group and index; four integers also
// go to R_Parameter[1..4]. False for an address the table does not hold.
bool Antwort_Dekodieren(Kern& k, Parameterzustand& p, const NCP_Antwort& antwort);

// Edits from the window. A field's own text; an option chosen (its number into the text); one
// of the four fields of group 4 index 9 .. 12 (rebuilds the joined text; "Nullpunkt" also
// refreshes the work area); a "Richtungsumkehr" box (the text stays); the order fields.
void Feld_Aendern(Parameterzustand& p, std::size_t zeile, const std::string& text);
void Option_Waehlen(Parameterzustand& p, std::size_t zeile, int nummer);
void Vierfeld_Aendern(Kern& k, Parameterzustand& p, int index, std::size_t achse, const std::string& text);
void Richtungsumkehr_Aendern(Parameterzustand& p, std::size_t achse, bool an);
void Reihenfolge_Aendern(Parameterzustand& p, std::size_t achse, const std::string& nummer, bool negativ);

// The summary "+x,+y,+z,+c" of the order fields: the axes by order number, each with its sign.
std::string Reihenfolge_Zusammenfassen(const Parameterfelder& f);

// Take-over into the machine settings. After reading: work area, speeds, pitch 1 and the
// resolution as steps per revolution, backlash. Before one parameter is sent: that
// parameter's share. The work area alone from "Verfahrbereich von" and "bis".
void Uebernahme_nach_Lesen(Kern& k, const Parameterfelder& f);
void Uebernahme_vor_Senden(Kern& k, std::size_t zeile, const std::string& text);
void Arbeitsbereich_Uebernehmen(Kern& k, const Parameterfelder& f);

}  // namespace nczam
