// The rules of the material dialog: six workpiece fields loaded from and written to the start row.
#pragma once

#include <array>
#include <string>

#include "core/Kern.h"
#include "prep/Vorbereitungszustand.h"

namespace nczam {

// Fields in index order (the order Enter walks them).
enum Materialfeld : int { Dicke = 0, Breite, Laenge, Null_X, Null_Y, Null_Z };
inline constexpr int Materialfeldanzahl = 6;

// The start-row column each field is stored in, and the field's label.
int Materialfeld_Spalte(int feld);
const char* Materialfeld_Name(int feld);

class Materialdaten_Modell {
 public:
  // On opening: with rows, each field is its start-row cell / 1000; without, "OK" and the
  // approach button stay disabled and the fields empty.
  void Laden(const Punkttabelle& t);

  std::array<std::string, Materialfeldanzahl> Felder;
  bool OK_frei = false;
  bool Anfahren_frei = false;

  // An empty field is filled with "0" when left.
  static std::string Feld_Verlassen(const std::string& text);

  // "OK": every field read with Zahl_Lesen, x 1000, floored, into the start row; in contour
  // editing the current object's contour is computed again. Returns an error text (nothing
  // written) when a field is no number; empty on success.
  std::string Uebernehmen(Kern& k) const;
};

// The approach button: sets the flag; "Abbrechen" clears it.
void Materialpunkt_Anfordern(Vorbereitungszustand& v);
void Materialdialog_Abbrechen(Vorbereitungszustand& v);

}  // namespace nczam
