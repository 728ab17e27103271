// The pending row of the import readers and the rows they append from it.
#pragma once

#include <array>
#include <cstdint>
#include <cmath>
#include <string>

#include "core/Punkttabelle.h"

namespace nczam {

struct Zeilenvorlage {
  std::string Pen_HPGL;   // row kind written by the HPGL reader
  std::string Pen_DXF;    // row kind written by the DXF and G-code readers
  long Objektzaehler = 0;
  long Farbe = 0;
  long Korrektur = 0;
  double X = 0, Y = 0, Z = 0;               // µm
  double Vorschub_XY = 0, Vorschub_Z = 0;   // mm/min
  double Bogen_I = 0, Bogen_J = 0, Bogen_K = 0, Bogen_R = 0;  // µm

  // The texts of the last rows as ids of the table they went to, so that a row does not look
  // its texts up again; each is checked against the table before use. Row kinds in turn,
  // the one last used tried first; the tool name.
  mutable std::array<Textkennung, 4> Gemerkte_Arten{};
  mutable unsigned Letzte_Art = 0;
  mutable Textkennung Gemerktes_Werkzeug_Art{};
  // The tool name is one of two fixed texts: the one last looked up, by its address, and the
  // pool it was looked up in.
  mutable const char* Gemerkter_Werkzeugtext = nullptr;
  mutable std::uint64_t Gemerkter_Werkzeugpool = 0;
};

enum class Importform { HPGL, DXF_GCode };

// Runden_Gerade (to the nearest whole number, halves to even) without a library call, for the
// millions of values of a large import: below 2^52 adding and taking away 2^52 leaves the
// nearest whole number in the processor's rounding, which the program never changes; from 2^52
// on every value is whole already. The sign of a zero stays, as with Runden_Gerade.
inline double Runden_Gerade_Inline(double wert) {
  constexpr double k2_52 = 4503599627370496.0;
  const double betrag = std::fabs(wert);
  if (!(betrag < k2_52)) return wert;  // whole already, or NaN
  return std::copysign((betrag + k2_52) - k2_52, wert);
}

// std::trunc without a library call: below 2^52 through a 64-bit integer, the sign kept (so
// that -0.5 gives -0, as trunc does); from 2^52 on, and for infinities and NaN, the value itself.
inline double Abschneiden_Inline(double wert) {
  if (!(std::fabs(wert) < 4503599627370496.0)) return wert;
  return std::copysign(static_cast<double>(static_cast<std::int64_t>(wert)), wert);
}

// Both preparations also clear the tool name remembered for the tool-change check.
void Startzeile_Vorbereiten(Zeilenvorlage& vorlage, std::string& gemerktes_Werkzeug);
void Endzeile_Vorbereiten(Zeilenvorlage& vorlage, std::string& gemerktes_Werkzeug);

// The row of a pending record as it is built: anew only where the record changed since the
// row built last, a value as it was keeping its cell (when that holds it as a number: the text
// of a fraction is looked up again). A new one starts from a row of zeros.
struct Vorlagenzeilenbau {
  Punktzeile Zeile{Punktzeile::Nullen{}};
  std::array<std::uint64_t, 13> Werte{};  // the bits of the values the cells were made from
  std::uint32_t Gehalten = ~0U;           // bit i: value i is in its cell as a number
  int Form = -1;                          // the Importform built for; -1: none yet
  Textkennung Art, Werkzeug;              // the texts of Pen and Werkzeug_Art
  // The columns (a bit each) whose cell was written anew since this was last cleared.
  std::uint32_t Geaendert = ~0U;
};

// Rows of an import reader gathered and appended to the table a block at a time, a column at a
// time. They reach the table at Schreiben and at the latest when the block goes; until then
// the table does not show them.
class Zeilenstapel {
 public:
  explicit Zeilenstapel(Punkttabelle& tabelle) : tabelle_(tabelle) {}
  Zeilenstapel(const Zeilenstapel&) = delete;
  Zeilenstapel& operator=(const Zeilenstapel&) = delete;
  ~Zeilenstapel() { Schreiben(); }

  Punkttabelle& Tabelle() const { return tabelle_; }
  // Rows gathered and not yet in the table.
  std::size_t Anzahl() const { return anzahl_; }
  void Schreiben() {
    // Only the columns whose cells were written anew can differ from row to row.
    tabelle_.Zeilen_Anhaengen(std::span<const Punktzeile>(zeilen_.data(), anzahl_), bau_.Geaendert);
    bau_.Geaendert = 0;
    anzahl_ = 0;
  }

 private:
  friend void Vorlagenzeile_Anhaengen(Zeilenstapel& stapel, const Zeilenvorlage& vorlage, Importform form);
  // The row built last is the next row.
  void zeile_uebernehmen() {
    if (anzahl_ == zeilen_.size()) Schreiben();
    zeilen_[anzahl_++] = bau_.Zeile;
  }

  Punkttabelle& tabelle_;
  std::array<Punktzeile, 64> zeilen_;
  std::size_t anzahl_ = 0;
  Vorlagenzeilenbau bau_;
};

// Appends the row an import reader builds from the pending record; returns its index.
long Vorlagenzeile_Anhaengen(Punkttabelle& tabelle, const Zeilenvorlage& vorlage, Importform form);
// The same row gathered in the block, for the many rows of a file.
void Vorlagenzeile_Anhaengen(Zeilenstapel& stapel, const Zeilenvorlage& vorlage, Importform form);

}  // namespace nczam
