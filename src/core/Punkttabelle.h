// The point table: every point of the job as rows of 24 text cells, with its cursor and row operations.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Zellenspalte.h"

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

// Cell encoding, shared by the table and its inline reads. A cell of a number column is 64 bits:
// either the bits of a double (the number whose program number text the cell holds) or a
// tagged NaN that no stored number ever has:  Tag | (kind << 32) | payload.
// Kind 0: text of the pool, payload = pool number (0 is the empty text, so an empty cell is
// Tag itself); kind 1: "N" followed by the payload digits (line labels of loaded job files);
// kind 2: a text missing from the pool, only ever held by a Textkennung, never by a cell.
// The columns Pen and Auswahl only ever hold short texts: their cells are 32-bit pool numbers.
namespace zellkodierung {
inline constexpr std::uint64_t Tag = 0xFFF8'0000'0000'0000ULL;
inline constexpr std::uint64_t Tagmaske = 0xFFFF'0000'0000'0000ULL;
inline constexpr std::uint64_t Leer = Tag;
inline constexpr std::uint64_t Art_Text = 0;
inline constexpr std::uint64_t Art_Label = 1;
inline constexpr std::uint64_t Art_Fehlt = 2;
inline constexpr std::uint64_t Fehlt = Tag | (Art_Fehlt << 32);
// Pool number of a text missing from the pool; no text cell holds it.
inline constexpr std::uint32_t Kein_Text = 0xFFFF'FFFFU;

inline constexpr bool Ist_Zahl(std::uint64_t zelle) { return (zelle & Tagmaske) != Tag; }
inline constexpr bool Ist_Textspalte(int spalte) { return spalte == Pen || spalte == Auswahl; }
// Place of a number column in Punktzeile's 64-bit cells (every column but Pen and Auswahl).
inline constexpr std::size_t Zahlplatz(int spalte) {
  return static_cast<std::size_t>(spalte > Pen ? spalte - 1 : spalte);
}
}  // namespace zellkodierung

// One row put together outside its table and appended whole: 24 cells, meaningful only with
// that table (text cells are numbers in the table's own pool). Every cell reads back as text;
// numbers whose text is the program's own number text are kept as numbers.
class Punktzeile {
 public:
  Punktzeile() { zellen_.fill(zellkodierung::Leer); }
  // A row whose cells all hold the number 0 but Pen and Auswahl, which stay empty.
  struct Nullen {};
  explicit Punktzeile(Nullen) {
    zellen_.fill(0);  // the bits of the number 0
    zellen_[Pen] = zellen_[Auswahl] = zellkodierung::Leer;
  }
  // True when the cell of the number column holds a number as itself (no text of the pool).
  bool Zahl_Gehalten(int spalte) const { return zellkodierung::Ist_Zahl(zellen_[static_cast<std::size_t>(spalte)]); }

 private:
  friend class Punkttabelle;
  // Cells as the table's columns hold them: Pen and Auswahl only pool texts.
  std::array<std::uint64_t, Spaltenanzahl> zellen_;
};

// A text looked up once in one table, then compared with that table's cells in O(1)
// (Punkttabelle::Zelle_Ist). It stays valid for the life of the table.
class Textkennung {
 public:
  Textkennung() = default;  // matches no cell
  friend bool operator==(const Textkennung&, const Textkennung&) = default;

 private:
  friend class Punkttabelle;
  std::uint64_t zelle_ = zellkodierung::Fehlt;      // the text as a number-column cell
  std::uint32_t text_ = zellkodierung::Kein_Text;   // the text as a Pen / Auswahl cell
};

class Tabellenprotokoll;

// The hook of a table's change record. It stays with its table: a copy or a move of the table
// does not take it along (a copy starts without record), and before a table it hooks is
// overwritten by another or moved away, the record hears of it while the table is still whole.
class Protokollhaken {
 public:
  Protokollhaken() = default;
  Protokollhaken(const Protokollhaken&) noexcept {}
  Protokollhaken(Protokollhaken&& quelle) noexcept { quelle.melden(); }
  Protokollhaken& operator=(const Protokollhaken&) noexcept {
    melden();
    return *this;
  }
  Protokollhaken& operator=(Protokollhaken&& quelle) noexcept {
    melden();
    quelle.melden();
    return *this;
  }
  ~Protokollhaken() = default;
  Tabellenprotokoll* Protokoll = nullptr;

 private:
  void melden() const noexcept;
};

class Punkttabelle {
  // First member: a whole table assigned over this one is reported before any cell changes.
  Protokollhaken haken_;

 public:
  Punkttabelle();

  // --- Rows and cells (row indexes 1-based) ---
  void Punkttabelle_Leeren();
  long Zeilenanzahl() const { return anzahl_; }
  bool Leer() const { return anzahl_ == 0; }

  // Cell text; empty when never written or when the row does not exist.
  std::string Zelle(long zeile, int spalte) const;
  // Writes one cell; writes outside the table are ignored.
  void Zelle_Setzen(long zeile, int spalte, std::string_view text);
  // Writes the program's number text of the value (same result as Zelle_Setzen(Zahl_als_Text(v))).
  void Zelle_Setzen_Zahl(long zeile, int spalte, double wert) {
    if (!gueltig(zeile, spalte)) return;
    std::uint64_t zelle = 0;
    if (zellkodierung::Ist_Textspalte(spalte) || !ganzzahl_zelle(wert, zelle)) {
      zahl_als_text_setzen(zeile, spalte, wert);
      return;
    }
    if (haken_.Protokoll != nullptr) protokoll_zelle(zeile, spalte, zelle);
    spalten_[static_cast<std::size_t>(spalte)].Schreiben(static_cast<std::size_t>(zeile - 1), zelle, zeilen_n());
    ++aenderungen_;
    if (spalte == NR) objektindex_.Verwerfen();
  }

  // The cell read with Zahlwert: empty or non-numeric text gives 0. A number cell is read
  // straight from its bits ("," ends the number, so a fraction gives its whole part).
  double Zahlwert(long zeile, int spalte) const {
    if (zeile >= 1 && zeile <= Zeilenanzahl() && spalte >= 0 && spalte < Spaltenanzahl &&
        !zellkodierung::Ist_Textspalte(spalte)) {
      const std::uint64_t z = roh(zeile, spalte);
      if (zellkodierung::Ist_Zahl(z)) return std::trunc(std::bit_cast<double>(z));
    }
    return zahlwert_text(zeile, spalte);
  }
  // The cell read with Zahl_Lesen (German format); no value for empty or non-numeric text.
  std::optional<double> Zahl_Lesen(long zeile, int spalte) const {
    if (gueltig(zeile, spalte) && !zellkodierung::Ist_Textspalte(spalte)) {
      const std::uint64_t z = roh(zeile, spalte);
      if (zellkodierung::Ist_Zahl(z)) return std::bit_cast<double>(z);
    }
    return zahl_lesen_text(zeile, spalte);
  }
  // The cell's content as 64 bits: cells with equal values hold equal texts (the converse need
  // not hold). Lets writers reuse the text of a value that repeats row after row.
  std::uint64_t Zellkennung(long zeile, int spalte) const {
    return gueltig(zeile, spalte) ? roh(zeile, spalte) : zellkodierung::Fehlt;
  }
  // True when the cell holds exactly this text.
  bool Zelle_Ist(long zeile, int spalte, std::string_view text) const;

  // The text looked up for O(1) compares with Zelle_Ist(zeile, spalte, kennung).
  Textkennung Kennung(std::string_view text);
  // The id of a text without adding it to the pool: a text the table does not hold matches
  // no cell.
  Textkennung Kennung_Suchen(std::string_view text) const;
  bool Zelle_Ist(long zeile, int spalte, const Textkennung& kennung) const {
    if (zeile < 1 || zeile > Zeilenanzahl() || spalte < 0 || spalte >= Spaltenanzahl)
      return kennung.text_ == 0;  // a cell outside the table reads as empty text
    const std::uint64_t z = roh(zeile, spalte);
    if (zellkodierung::Ist_Textspalte(spalte)) return z == (zellkodierung::Tag | kennung.text_);
    return z == kennung.zelle_;
  }

  // Appends an empty row and returns its index.
  long Zeile_Anhaengen();

  // --- Rows put together outside the table, then appended whole (readers of large files) ---
  // The cell of the row as Zelle_Setzen_Zahl would write it.
  void Entwurf_Zahl(Punktzeile& zeile, int spalte, double wert) {
    if (spalte < 0 || spalte >= Spaltenanzahl) return;
    if (!Zahl_Direkt(zeile, spalte, wert)) entwurf_setzen(zeile, spalte, kodieren_zahltext(wert));
  }
  // The cell of the row as Zelle_Setzen with the text of the id would write it.
  void Entwurf_Text(Punktzeile& zeile, int spalte, const Textkennung& text) const {
    if (spalte < 0 || spalte >= Spaltenanzahl) return;
    zeile.zellen_[static_cast<std::size_t>(spalte)] =
        zellkodierung::Ist_Textspalte(spalte) ? (zellkodierung::Tag | text.text_) : text.zelle_;
  }
  // The cell of the row as Zelle_Setzen with the text would write it.
  void Entwurf_Zelle(Punktzeile& zeile, int spalte, std::string_view text);
  // Appends the row and returns its index.
  long Zeile_Anhaengen(const Punktzeile& zeile);
  // Appends the rows in their order, as Zeile_Anhaengen does one by one, a column at a time.
  // verschieden: the columns (a bit each) in which a row may differ from the row before it; in
  // every other column all the rows hold the first row's cell.
  void Zeilen_Anhaengen(std::span<const Punktzeile> zeilen, std::uint32_t verschieden = ~std::uint32_t{0});
  // Names the table's text pool: equal numbers mean that a text id taken from one table is
  // valid in the other with the same text (a copy starts with its original's pool).
  std::uint64_t Poolnummer() const { return poolnummer_; }
  // True when the id is this table's id of the text (ids taken from another table need not be).
  bool Kennung_Ist(const Textkennung& kennung, std::string_view text) const {
    if (kennung.text_ >= texte_.size()) return false;
    // Row kinds and tool names are short: compared here rather than through a library call.
    const std::string& t = texte_[kennung.text_];
    if (t.size() != text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (t[i] != text[i]) return false;
    return true;
  }
  // Inserts an empty row at index i (1 .. N+1); the old row i becomes i+1.
  void Zeile_Einfuegen_An(long i);
  void Zeile_Entfernen(long i);
  // New last row: label = NR text of row i, columns 1 to 23 copied from row i.
  void Zeile_Kopie_Anhaengen(long i);
  // New row at i: label and columns 1 to 18 copied from the old row i, 19 to 23 empty.
  void Zeile_Kopie_Einfuegen(long i);
  // Copies the cells first..last of row von into row nach.
  void Zellen_Kopieren(long von, long nach, int erste_spalte, int letzte_spalte);
  // Exchanges the cells erste_spalte..letzte_spalte between rows a and b.
  void Zellen_Tauschen(long a, long b, int erste_spalte, int letzte_spalte);
  // Cell nach_spalte of a row := its cell von_spalte (the same text).
  void Zelle_Uebertragen(long zeile, int von_spalte, int nach_spalte);
  void Markieren(long zeile) { Zelle_Setzen(zeile, Auswahl, "*"); }
  void Demarkieren(long zeile) { Zelle_Setzen(zeile, Auswahl, ""); }
  bool Markiert(long zeile) const { return Zelle_Ist(zeile, Auswahl, "*"); }

  // --- Rows of another table (its text pool differs: cells are carried over by their text) ---
  // Copies the cells first..last of row von of quelle into row nach of this table.
  void Zellen_Uebernehmen(const Punkttabelle& quelle, long von, long nach, int erste_spalte = 0,
                          int letzte_spalte = Spaltenanzahl - 1);
  // Appends a copy of row von of quelle (all 24 cells) and returns its index; 0 when row von
  // does not exist.
  long Zeile_Anhaengen_Aus(const Punkttabelle& quelle, long von);

  // --- Many rows at once: each call that changes rows counts as one change ---
  // New row i is the old row reihenfolge[i-1]. Refused (false, nothing changed) unless
  // reihenfolge holds every row index 1..N exactly once.
  bool Zeilen_Umordnen(std::span<const long> reihenfolge);
  // Cells erste_spalte..letzte_spalte of new row i are those of old row quelle[i-1]; the other
  // cells stay. Refused (false, nothing changed) unless quelle holds every row index 1..N
  // exactly once and the columns are a range of the table.
  bool Zellen_Umordnen(std::span<const long> quelle, int erste_spalte, int letzte_spalte);
  // Every column its own order at once: cell s of new row i is that of old row
  // quellen[s][i-1] (an empty span leaves the column as it is). Refused (false, nothing
  // changed) unless each order holds every row index 1..N exactly once; an order shared by
  // several columns (the same span) is checked once.
  bool Spalten_Umordnen(const std::array<std::span<const long>, Spaltenanzahl>& quellen);
  // Reverses the order of rows erste..letzte; false for a range outside the table.
  bool Zeilen_Umkehren(long erste, long letzte);
  // Inserts anzahl empty rows at index i (1 .. N+1); the old row i becomes i+anzahl.
  bool Zeilen_Einfuegen_An(long i, long anzahl);
  // Removes the listed rows in one sweep (any order; repeats and indexes outside the table
  // are ignored); returns how many rows were removed.
  long Zeilen_Entfernen(std::span<const long> zeilen);
  // --- Number columns in bulk: sweeps over many rows without a call per cell ---
  // Folds the numbers of the cells erste..letzte of the column into kleinste / groesste when
  // every one of them is a number cell (what Zahl_Lesen gives for it); false, and nothing
  // changed, when one is not (the caller then reads cell by cell).
  bool Zahlen_Ausdehnung(int spalte, long erste, long letzte, double& kleinste, double& groesste) const;
  // Cells erste..letzte := their whole number + um, as Zelle_Setzen_Zahl would write them, when
  // the column keeps a whole number of the 32-bit range in each of them (as a column of many
  // coordinates does), um is whole and the sums stay in that range; false, and nothing
  // changed, otherwise: the caller then goes cell by cell.
  bool Ganzzahlen_Verschieben(int spalte, long erste, long letzte, double um);
  // The cells erste..letzte of the column read with Zahlwert, into ziel (letzte - erste + 1
  // values; the rows must exist). True when each was a whole number kept as one (as imported
  // coordinates are), so that rounding it changes nothing.
  bool Zahlwerte_Lesen(int spalte, long erste, long letzte, double* ziel) const;
  // For the cells erste..letzte of the column: 1 + the place in kennungen of the first text the
  // cell holds (Zelle_Ist), 0 for none; into ziel (letzte - erste + 1 values; the rows must exist).
  void Kennungen_Lesen(int spalte, long erste, long letzte, std::span<const Textkennung> kennungen,
                       std::uint8_t* ziel) const;
  // True when one of the cells erste..letzte of the column holds the text.
  bool Kommt_Vor(int spalte, long erste, long letzte, const Textkennung& kennung) const;
  // Room for anzahl rows without reallocating; changes nothing that can be read.
  void Zeilen_Reservieren(long anzahl);

  // --- Objects ---
  // Renumbers NR over the objects; returns the object count K and stores it in Objektanzahl.
  // Also records where each object's rows lie, so that Objekt_Zeilenbereich answers at once.
  long Objekte_Nummerieren();
  // First row of object n: the first contiguous run of rows 1..N-1 whose NR reads n with
  // Zahlwert. Leaves the last row and the count in Bereich_Letzte / Bereich_Anzahl; with no
  // such row the count is 0, Bereich_Letzte keeps its value and the first row is that + 1.
  // Answers from the object index, which renumbering builds and every change of rows or of
  // an NR cell discards; without it the first lookup walks the rows and the second rebuilds
  // the index from the NR cells.
  Zeilenbereich Objekt_Zeilenbereich(long n);
  // The same answer found by walking the rows, without the index.
  Zeilenbereich Objekt_Zeilenbereich_Suchlauf(long n);

  // Bytes each row takes in the column (0, 1, 4 or 8): how narrow the content let it be kept.
  unsigned Spaltenbreite(int spalte) const {
    return spalte >= 0 && spalte < Spaltenanzahl ? spalten_[static_cast<std::size_t>(spalte)].Breite() : 0;
  }

  // --- Change record (undo): raw cells out and back, rows put back where they were ---
  // The record that hears of every change of this table from now on (nullptr: none).
  void Protokoll_Setzen(Tabellenprotokoll* protokoll) { haken_.Protokoll = protokoll; }
  Tabellenprotokoll* Protokoll() const { return haken_.Protokoll; }
  // The cells erste..letzte of the column as 64-bit codes (Zellkennung), into ziel.
  void Zellen_Roh_Lesen(int spalte, long erste, long letzte, std::uint64_t* ziel) const;
  // Writes codes read with Zellen_Roh_Lesen from this table back into rows erste, erste+1, …
  void Zellen_Roh_Schreiben(int spalte, long erste, std::span<const std::uint64_t> zellen);
  // The whole row as it is kept, to be put back with Zeilen_Einsetzen.
  Punktzeile Zeile_Roh(long zeile) const;
  // Puts rows back: afterwards row zeilen[j] (ascending, 1-based in the new table) is
  // inhalt[j], the other rows keep their order. The inverse of Zeilen_Entfernen.
  void Zeilen_Einsetzen(std::span<const long> zeilen, std::span<const Punktzeile> inhalt);
  // A copy of a whole column, and the column exchanged with one such copy (of the same row
  // count): a record keeps a column that a change rewrote widely this way. Not reported.
  Zellenspalte Spalte_Kopie(int spalte) const { return spalten_[static_cast<std::size_t>(spalte)]; }
  void Spalte_Tauschen(int spalte, Zellenspalte& andere);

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
  // For each object number the first run of rows that carries it, recorded from the NR
  // values of rows 1..N-1 fed in ascending order.
  class Objektindex {
   public:
    enum class Antwort { Treffer, Keiner, Unbekannt };
    bool Gueltig() const { return gueltig_; }
    void Verwerfen() {
      gueltig_ = false;
      gefragt_ = false;
    }
    // True from the second lookup after the index was discarded: a single lookup between
    // two changes walks the rows, repeated lookups pay for one rebuild.
    bool Neu_Aufbauen() {
      const bool lohnt = gefragt_;
      gefragt_ = true;
      return lohnt;
    }
    void Freigeben();
    void Beginnen(long zeilen);
    void Zeile(long zeile, double nr) {
      if (offen_ && nr == wert_) {
        letzte_ = zeile;
        return;
      }
      lauf_abschliessen();
      offen_ = true;
      wert_ = nr;
      erste_ = letzte_ = zeile;
    }
    void Abschliessen();
    Antwort Suchen(long n, long& erste, long& letzte) const;

   private:
    struct Lauf {
      std::uint32_t erste = 0;  // 0: no row carries this number
      std::uint32_t letzte = 0;
    };
    void lauf_abschliessen();

    std::vector<Lauf> laeufe_;  // by object number 0 .. grenze_
    long grenze_ = 0;           // numbers above it (and below 0) are not kept by number
    bool ausserhalb_ = false;   // some run carries a whole number outside 0 .. grenze_
    bool gueltig_ = false;
    bool gefragt_ = false;
    bool offen_ = false;
    double wert_ = 0;
    long erste_ = 0;
    long letzte_ = 0;
  };

  struct Text_Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  // Tells the record the old cell before a cell is written (unless it already holds neu).
  void protokoll_zelle(long zeile, int spalte, std::uint64_t neu);
  double zahlwert_text(long zeile, int spalte) const;
  std::optional<double> zahl_lesen_text(long zeile, int spalte) const;
  void zahl_als_text_setzen(long zeile, int spalte, double wert);
  std::uint64_t kodieren_zahltext(double wert);
  // A whole number below 1e15 written straight into a number cell; false for anything else.
  static bool Zahl_Direkt(Punktzeile& zeile, int spalte, double wert) {
    std::uint64_t zelle = 0;
    if (zellkodierung::Ist_Textspalte(spalte) || !ganzzahl_zelle(wert, zelle)) return false;
    zeile.zellen_[static_cast<std::size_t>(spalte)] = zelle;
    return true;
  }
  // The cell of a whole number below 1e15, without negative zero; false for any other value.
  // Taken through a 64-bit integer: two conversions where a library trunc costs a call.
  static bool ganzzahl_zelle(double wert, std::uint64_t& zelle) {
    if (!(std::fabs(wert) < 1e15)) return false;
    const auto ganz = static_cast<std::int64_t>(wert);
    if (static_cast<double>(ganz) != wert) return false;
    zelle = std::bit_cast<std::uint64_t>(static_cast<double>(ganz));
    return true;
  }
  bool ist_reihenfolge(std::span<const long> reihenfolge) const;
  std::uint64_t kodieren(std::string_view text);
  // The cell Zelle_Setzen writes for the text: a Pen or Auswahl cell always a pool text.
  std::uint64_t zelle_aus_text(int spalte, std::string_view text);
  std::string dekodieren(std::uint64_t zelle) const;
  std::uint32_t text_nummer(std::string_view text);
  std::uint32_t text_nummer_suchen(std::string_view text) const;
  // A cell as 64 bits, whatever its column: a Pen or Auswahl cell is always a pool text.
  std::uint64_t roh(long zeile, int spalte) const {
    return spalten_[static_cast<std::size_t>(spalte)].Lesen(static_cast<std::size_t>(zeile - 1));
  }
  // Writes a cell; a Pen or Auswahl cell takes the text of any other encoding from the pool.
  void roh_setzen(long zeile, int spalte, std::uint64_t zelle);
  std::uint64_t text_zelle(int spalte, std::uint64_t zelle);
  void entwurf_setzen(Punktzeile& zeile, int spalte, std::uint64_t zelle);
  // The cell of another table as a cell of this one (pool texts looked up again by their text).
  std::uint64_t uebernommen(const Punkttabelle& quelle, long von, int spalte);
  void zeile_anhaengen_roh(const std::array<std::uint64_t, Spaltenanzahl>& zellen);
  Zeilenbereich bereich_melden(long anzahl);
  void zeilen_geaendert() {
    ++aenderungen_;
    objektindex_.Verwerfen();
  }
  bool gueltig(long zeile, int spalte) const {
    return zeile >= 1 && zeile <= Zeilenanzahl() && spalte >= 0 && spalte < Spaltenanzahl;
  }
  static std::array<Zellenspalte, Spaltenanzahl> leere_spalten();
  std::size_t zeilen_n() const { return static_cast<std::size_t>(anzahl_); }

  // The cells column by column, each column as narrow as its content allows.
  std::array<Zellenspalte, Spaltenanzahl> spalten_;
  long anzahl_ = 0;
  // How whole rows are appended: the uniform columns with their one cell, and the columns that
  // keep a cell per row, by their width. Valid while stand equals the change count.
  struct Anhaengeplan {
    std::uint64_t stand = ~std::uint64_t{0};
    alignas(16) std::array<std::uint64_t, Spaltenanzahl> einheitlich{};  // the one cell of a uniform column
    alignas(16) std::array<std::uint64_t, Spaltenanzahl> maske{};        // all ones for a uniform column
    // The columns of one, four and eight bytes, in this order: breit[0 .. ende_1), then up to
    // ende_4, then up to ende_8.
    std::array<std::uint8_t, Spaltenanzahl> breit{};
    std::uint8_t ende_1 = 0, ende_4 = 0, ende_8 = 0;
  };
  Anhaengeplan plan_;
  void plan_bauen();
  std::vector<std::string> texte_;  // the pool; texte_[0] is the empty text
  std::unordered_map<std::string, std::uint32_t, Text_Hash, std::equal_to<>> text_nummern_;
  Objektindex objektindex_;
  std::uint64_t aenderungen_ = 0;
  std::uint64_t poolnummer_;
};

}  // namespace nczam
