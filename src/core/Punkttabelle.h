// The point table: every point of the job as rows of 24 text cells, with its cursor and row operations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nczam {

// Column indexes of a row, in the fixed layout of the table.
enum Spalte : int {
  Objekt = 0,
  Pen = 1,
  Farbe = 2,
  XPos = 3,
  YPos = 4,
  ZPos = 5,
  Korektur = 6,
  XYmin = 7,
  Zmin = 8,
  Z_Max_Zu = 9,
  Werkzeug_Art = 10,
  Durchmesser = 11,
  Winkel = 12,
  XKorektur = 13,
  YKorektur = 14,
  XStepDaten = 15,
  YStepDaten = 16,
  ZStepDaten = 17,
  NR = 18,
  I = 19,
  J = 20,
  K = 21,
  R = 22,
  Auswahl = 23,
};

inline constexpr int Spaltenanzahl = 24;

// Header names of the 24 columns, in column order.
extern const std::array<const char*, Spaltenanzahl> Spaltennamen;

// Result of Objekt_Zeilenbereich.
struct Zeilenbereich {
  long Erste = 0;
  long Letzte = 0;
  long Anzahl = 0;
};

// One row: 24 cells. Every cell reads back as text; numbers whose text is the program's own
// number text are kept as numbers (8 bytes), all other texts in the table's text pool.
class Punktzeile {
 public:
  std::array<std::uint64_t, Spaltenanzahl> Zellen{};
  Punktzeile();
};

class Punkttabelle {
 public:
  Punkttabelle();

  // --- Rows and cells (row indexes 1-based) ---
  void Punkttabelle_Leeren();
  long Zeilenanzahl() const { return static_cast<long>(zeilen_.size()); }
  bool Leer() const { return zeilen_.empty(); }

  // Cell text; empty when never written or when the row does not exist.
  std::string Zelle(long zeile, int spalte) const;
  // Writes one cell; writes outside the table are ignored.
  void Zelle_Setzen(long zeile, int spalte, std::string_view text);
  // Writes the program's number text of the value (same result as Zelle_Setzen(Zahl_als_Text(v))).
  void Zelle_Setzen_Zahl(long zeile, int spalte, double wert);

  // The cell read with Zahlwert: empty or non-numeric text gives 0.
  double Zahlwert(long zeile, int spalte) const;
  // The cell read with Zahl_Lesen (German format); no value for empty or non-numeric text.
  std::optional<double> Zahl_Lesen(long zeile, int spalte) const;
  // True when the cell holds exactly this text.
  bool Zelle_Ist(long zeile, int spalte, std::string_view text) const;

  // Appends an empty row and returns its index.
  long Zeile_Anhaengen();
  // Inserts an empty row at index i (1 .. N+1); the old row i becomes i+1.
  void Zeile_Einfuegen_An(long i);
  void Zeile_Entfernen(long i);
  // New last row: label = NR text of row i, columns 1 to 23 copied from row i.
  void Zeile_Kopie_Anhaengen(long i);
  // New row at i: label and columns 1 to 18 copied from the old row i, 19 to 23 empty.
  void Zeile_Kopie_Einfuegen(long i);
  // Copies the cells first..last of row von into row nach.
  void Zellen_Kopieren(long von, long nach, int erste_spalte, int letzte_spalte);
  void Markieren(long zeile) { Zelle_Setzen(zeile, Auswahl, "*"); }
  void Demarkieren(long zeile) { Zelle_Setzen(zeile, Auswahl, ""); }
  bool Markiert(long zeile) const { return Zelle_Ist(zeile, Auswahl, "*"); }

  // Renumbers NR over the objects; returns the object count K and stores it in Objektanzahl.
  long Objekte_Nummerieren();
  // First row of object n; leaves the last row and the count in Bereich_Letzte / Bereich_Anzahl.
  Zeilenbereich Objekt_Zeilenbereich(long n);

  // Grows with every change of a cell or of the row set; lets the shell see unsaved changes.
  std::uint64_t Aenderungsstand() const { return aenderungen_; }

  // --- Cursor and counters kept beside the table ---
  long AktuellesObjekt = 1;
  long AktuelleZeile = 2;
  long Objektanzahl = 0;
  // Remembered by Objekt_Zeilenbereich between lookups.
  long Bereich_Letzte = 0;
  long Bereich_Anzahl = 0;

 private:
  std::uint64_t kodieren(std::string_view text);
  std::string dekodieren(std::uint64_t zelle) const;
  std::uint64_t text_index(std::string_view text);
  bool gueltig(long zeile, int spalte) const {
    return zeile >= 1 && zeile <= Zeilenanzahl() && spalte >= 0 && spalte < Spaltenanzahl;
  }

  std::vector<Punktzeile> zeilen_;
  std::vector<std::string> texte_;
  std::unordered_map<std::string, std::uint32_t> text_nummern_;
  std::uint64_t aenderungen_ = 0;
};

}  // namespace nczam
