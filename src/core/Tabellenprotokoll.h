// The change record of the point table: what each change overwrote, kept small, and played back in reverse.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "core/Punkttabelle.h"

namespace nczam {

// Hooked into one table (Punkttabelle::Protokoll_Setzen), it hears of every change before it
// happens and keeps what is needed to take it back: the old cells of the columns and row
// ranges that were written, the rows that were removed, the order before a reordering, and the
// whole table only when the table was replaced as a whole. Playing the entries back in reverse
// order (Zuruecknehmen) restores the table; the record hooked while they are played back
// receives what takes the playback back again (the redo).
class Tabellenprotokoll {
 public:
  // Cells of one column, rows erste, erste+1, … as they were.
  struct Lauf {
    int Spalte = 0;
    long Erste = 0;
    std::vector<std::uint64_t> Alt;
  };
  // The whole numbers of a column range were moved by Um (a bulk shift).
  struct Verschoben {
    int Spalte = 0;
    long Erste = 0, Letzte = 0;
    double Um = 0;
  };
  // Rows Erste .. Erste+Anzahl-1 are new (appended or inserted).
  struct Eingefuegt {
    long Erste = 0, Anzahl = 0;
  };
  // These rows (ascending, 1-based in the table after they were put back) are new.
  struct Eingesetzt {
    std::vector<long> Zeilen;
  };
  // These rows (ascending, 1-based in the table before) were removed; Inhalt their cells.
  struct Entfernt {
    std::vector<long> Zeilen;
    std::vector<Punktzeile> Inhalt;
  };
  // Cells Erste_Spalte..Letzte_Spalte of new row i came from old row Quelle[i-1].
  struct Umgeordnet {
    std::vector<long> Quelle;
    int Erste_Spalte = 0, Letzte_Spalte = Spaltenanzahl - 1;
  };
  // Rows Erste..Letzte were reversed.
  struct Umgekehrt {
    long Erste = 0, Letzte = 0;
  };
  // The table was replaced as a whole (emptied, loaded, assigned); Vorher is how it was.
  struct Ersetzt {
    std::unique_ptr<Punkttabelle> Vorher;
  };
  // A column rewritten widely: the whole column as it was, in its compact form. What changes
  // the column later in the same step needs no record (taking back puts the whole column back).
  struct Spaltenbild {
    int Spalte = 0;
    std::unique_ptr<Zellenspalte> Bild;
    std::size_t Bytes = 0;
  };
  using Eintrag =
      std::variant<Lauf, Verschoben, Eingefuegt, Eingesetzt, Entfernt, Umgeordnet, Umgekehrt, Ersetzt, Spaltenbild>;

  explicit Tabellenprotokoll(Punkttabelle& tabelle) : tabelle_(tabelle) {}
  Tabellenprotokoll(const Tabellenprotokoll&) = delete;
  Tabellenprotokoll& operator=(const Tabellenprotokoll&) = delete;

  // --- Heard from the table, before the change ---
  void Zelle(long zeile, int spalte, std::uint64_t alt);
  void Zellen(int spalte, long erste, std::span<const std::uint64_t> alt);
  void Verschiebung(int spalte, long erste, long letzte, double um);
  void Einfuegung(long erste, long anzahl);
  void Einsetzung(std::span<const long> zeilen);
  // weg flags the rows (0-based) about to be removed.
  void Entfernung(const std::vector<bool>& weg, std::size_t erste);
  void Umordnung(std::span<const long> quelle, int erste_spalte, int letzte_spalte);
  void Umkehrung(long erste, long letzte);
  // The table is about to be replaced as a whole.
  void Ersetzung();
  // Renumbering writes the NR column in one sweep: its cells before, then the changed runs after.
  void Nummerierung_Vorher();
  void Nummerierung_Nachher();

  // --- The entries ---
  bool Leer() const { return eintraege_.empty(); }
  // True when one entry changes the row set or the table as a whole (not just cells).
  bool Zeilen_Geaendert() const;
  // True when every entry only writes cells of the columns (a bit each).
  bool Nur_Spalten(std::uint32_t spalten) const;
  // True when a change could not be recorded (no memory): the entries do not lead back.
  bool Unvollstaendig() const { return unvollstaendig_; }
  // Bytes the entries take.
  std::size_t Bytes() const { return bytes_; }
  // Takes the entries out (bytes: what they take, kept tight); the record starts empty.
  std::vector<Eintrag> Entnehmen(std::size_t& bytes);
  void Verwerfen();

  // Plays the entries back on the table, the last first, and leaves the table as it was before
  // them; what this changes goes to the record hooked to the table now (if any).
  static void Zuruecknehmen(Punkttabelle& tabelle, std::vector<Eintrag>& eintraege);
  static std::size_t Bytes(const Eintrag& e);

 private:
  // Starts a new entry: open runs end, the size is counted. False after a replacement (a
  // replaced table takes back whole; what follows it needs no record).
  bool neu();
  void hinzufuegen(Eintrag e);
  bool gesichert(int spalte) const { return ((gesichert_ >> spalte) & 1U) != 0; }
  // The whole column kept from here on (it was written in many rows).
  void sichern(int spalte);
  // How many cells of a column a step records one by one before it keeps the whole column.
  std::size_t schwelle() const;

  Punkttabelle& tabelle_;
  std::vector<Eintrag> eintraege_;
  // Per column the entry of the run that a write into the next row extends (-1: none).
  std::array<long, Spaltenanzahl> offen_ = filled_offen();
  bool ersetzt_ = false;
  bool unvollstaendig_ = false;
  std::size_t bytes_ = 0;
  std::unique_ptr<Zellenspalte> nr_vorher_;
  long nr_zeilen_ = 0;
  std::uint32_t gesichert_ = 0;  // columns kept whole in this step (a bit each)
  std::array<std::size_t, Spaltenanzahl> gezaehlt_{};  // cells recorded one by one per column
  // Rows from this one on were appended by the entries (a reader filling rows it appended):
  // their cells need no record, taking back the append removes them.
  long neue_ab_ = kKeine_neuen;
  static constexpr long kKeine_neuen = 0x7FFF'FFFF'FFFF'FFFFL;
  static std::array<long, Spaltenanzahl> filled_offen() {
    std::array<long, Spaltenanzahl> a{};
    a.fill(-1);
    return a;
  }
};

}  // namespace nczam
