// The HPGL reader: pen commands of 2-D line drawings into the point table, one object per pen-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Kern.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

struct Importbericht;

// State of the reader that carries over from field to field.
struct HPGL_Leser {
  int Koordinaten_erlaubt = 0;  // 1 after "PU"; coordinates are taken only then
  int Koordinatenphase = 0;     // 0: the next value is X, 1: it is Y
  bool Relativ_Merker = false;  // the next pair is relative to the base position
  bool Stift_oben = false;
  double Basis_X = 0, Basis_Y = 0, Basis_Z = 0;
  double X_Wert = 0;  // the value of the X text of the pair being read
  std::vector<std::string> Token;
  // The rows of the drawing, gathered and appended a block at a time; none: each at once.
  Zeilenstapel* Stapel = nullptr;
};

// The fields of HPGL text as Elementleser::Element reads them, as views into the text: only a
// field in quotes, whose doubled quotes are undone, lies in the reader's own buffer (until
// the next field is read).
class HPGL_Felder {
 public:
  explicit HPGL_Felder(std::string_view text) : text_(text) {}
  // The next field; nothing at the end of the text.
  std::optional<std::string_view> Naechstes();

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string puffer_;
};

// Tokenises one field: cut at every separator, each piece split into mnemonics and numbers.
void HPGL_Feld_zerlegen(std::string_view feld, std::vector<std::string>& token);
// One piece: letters in twos, numbers (digits and "-") as tokens of their own.
void HPGL_Wort_zerlegen(std::string_view wort, std::vector<std::string>& token);
// Appends the number at the start of text (digits and "-") as a token; returns the rest.
std::string_view HPGL_Zahl_abtrennen(std::string_view text, std::vector<std::string>& token);

// Plotter units to µm with the factors "HPGL umrechnen Wert" (units per metre): X and Y of the
// pending row. False and a pending error when a value × 1000 leaves the 32-bit range or a
// factor is 0.
bool HPGL_Koordinaten_umrechnen(Kern& k, std::string_view x_text, std::string_view y_text);

// Reads the file LetzteDatei into the point table: start row, the drawing, end row, zero shift.
// False after an error (pending in k.Fehler): the rows read so far stay, without end row and
// without zero shift; a file that cannot be read leaves the start row alone.
bool HPGL_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht* bericht = nullptr);

// Reads HPGL text (what HPGL_Datei_lesen does after opening the file, without the zero shift).
bool HPGL_Text_lesen(Kern& k, std::string_view text);

}  // namespace nczam
