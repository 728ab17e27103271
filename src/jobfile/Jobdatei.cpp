// The two job file forms: the point-table form (ZMW, one value per line, and its legacy layout)
// and the G-code form (ZMG, one line per row); writers and readers.
#include "jobfile/Jobdatei.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Elementleser.h"
#include "core/Grossseiten.h"
#include "core/Textdatei.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

// Error number of a value that the reader cannot take apart, and of a table a form cannot hold.
constexpr long kUngueltiger_Wert = 5;

// The 16 values of a row in the point-table form, in their line order.
constexpr std::array<int, 16> kZMW_Spalten = {Pen,     NR,      Farbe,       Korektur, XPos,        YPos,
                                              ZPos,    XYmin,   Zmin,        Z_Max_Zu, Durchmesser, Werkzeug_Art,
                                              Spalte::I, Spalte::J, Spalte::K, Spalte::R};

// The legacy layout: 18 values per row.
constexpr std::array<int, 18> kAlt_Spalten = {NR,       Pen,         Farbe,      Korektur,   XPos,       YPos,
                                              ZPos,     XYmin,       Zmin,       Z_Max_Zu,   Durchmesser, Winkel,
                                              XKorektur, YKorektur, XStepDaten, YStepDaten, ZStepDaten, Werkzeug_Art};

// The G-code form: the row kind, then each cell behind its tag, the tool name last.
struct Gcodefeld {
  int Spalte;
  std::string_view Praefix;  // as written
  std::string_view Marke;    // as searched by the reader
};
constexpr std::array<Gcodefeld, 15> kZMG_Felder = {{
    {NR, " P", "P"},         {Farbe, " FA", "FA"},         {Korektur, " G4", "G4"},
    {XPos, " X", "X"},       {YPos, " Y", "Y"},            {ZPos, " Z", "Z"},
    {XYmin, " F", "F"},      {Zmin, " FZ", "FZ"},          {Z_Max_Zu, " Zm", "Zm"},
    {Durchmesser, " D", "D"}, {Spalte::I, " I", "I"},      {Spalte::J, " J", "J"},
    {Spalte::K, " K", "K"},  {Spalte::R, " R", "R"},       {Werkzeug_Art, " T ", "T "},
}};
constexpr std::size_t kWerkzeugfeld = 14;

// Columns not stored in either form; the readers set them to "0".
constexpr std::array<int, 6> kNicht_gespeichert = {Winkel, XKorektur, YKorektur, XStepDaten, YStepDaten, ZStepDaten};

bool ist_koordinate(int spalte) { return spalte == XPos || spalte == YPos || spalte == ZPos; }

std::string zeilentext(long zeile) {
  std::array<char, 24> puffer{};
  const auto e = std::to_chars(puffer.data(), puffer.data() + puffer.size(), zeile);
  return std::string(puffer.data(), e.ptr);
}

std::string label(long n) {
  std::array<char, 24> puffer{'N'};
  const auto e = std::to_chars(puffer.data() + 1, puffer.data() + puffer.size(), n);
  return std::string(puffer.data(), e.ptr);
}

// The text in double quotes.
std::string zitat(std::string_view text) {
  std::string z;
  z.reserve(text.size() + 2);
  z += '"';
  z += text;
  z += '"';
  return z;
}

void fehler_zeile(Fehlerzustand& fehler, long nummer, long zeile, const std::string& text) {
  const std::string art = nummer == kUngueltiger_Wert ? "Ungültiger Wert in der Auftragsdatei" : Fehlerbeschreibung(nummer);
  fehler.Setzen(nummer, art + " (Zeile " + zeilentext(zeile) + ")" + text);
}

// The number of the file's last line (a last line without its line end counts).
long letzte_zeile(std::string_view text) {
  long n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++n;
  }
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++n;
  return std::max(n, 1L);
}

// The file ends before the job does: no end row, or a row broken off.
void fehler_unvollstaendig(Fehlerzustand& fehler, std::string_view text) {
  fehler.Setzen(Fehlernummer::Eingabe_hinter_Dateiende, "Datei unvollständig (Zeile " + zeilentext(letzte_zeile(text)) + ")");
}

// The largest number a value of a job file may hold: 2^53, up to which every whole number (a
// length in µm) is held exactly; thirty digits are an overflow.
constexpr double kGroesster_Wert = 9007199254740992.0;

// A value of a number column as the job files hold it: empty, or a German number (decimal
// comma) within the range. No error number for such a value, else 6 (overflow: "1e400", thirty
// digits) or 5 (no number; with punkt_verboten also a decimal point, which the G-code form never
// writes and the cell would read as a thousands separator).
long zahlwert_fehler(std::string_view wert, bool punkt_verboten) {
  if (wert.empty()) return 0;
  // The common value, read at once: a sign, at most fifteen digits, a decimal comma.
  {
    std::size_t i = wert[0] == '-' || wert[0] == '+' ? 1 : 0;
    int ziffern = 0;
    bool komma = false;
    for (; i < wert.size(); ++i) {
      const char c = wert[i];
      if (c >= '0' && c <= '9') {
        ++ziffern;
      } else if (c == ',' && !komma) {
        komma = true;
      } else {
        break;
      }
    }
    if (i == wert.size() && ziffern > 0 && ziffern <= 15) return 0;
  }
  if (punkt_verboten && wert.find('.') != std::string_view::npos) return kUngueltiger_Wert;
  if (const auto zahl = Zahl_Lesen(wert)) return std::fabs(*zahl) > kGroesster_Wert ? Fehlernummer::Ueberlauf : 0;
  return std::isfinite(Zahlwert_Unbegrenzt(wert)) ? kUngueltiger_Wert : Fehlernummer::Ueberlauf;
}

// A cell the form cannot hold as it stands: refused with row, column and reason.
void fehler_zelle(Fehlerzustand& fehler, long zeile, int spalte, const std::string& grund) {
  fehler.Setzen(kUngueltiger_Wert, "Die Tabelle kann so nicht gespeichert werden: Zeile " + zeilentext(zeile) +
                                       ", Spalte " + Spaltennamen[static_cast<std::size_t>(spalte)] + ": " + grund);
}

bool hat_zeilenumbruch(std::string_view text) {
  for (const char c : text)
    if (c == '\r' || c == '\n') return true;
  return false;
}

// A value that cannot hold a tag, a row-kind word, a blank or a line break: digits, signs and
// decimal separators only.
bool zahlenzeichen(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == ',' || c == '.')) return false;
  return true;
}

// XPos, YPos, ZPos: read with Zahl_Lesen and truncated toward zero; an empty cell counts 0.
std::optional<double> koordinate(const Punkttabelle& t, long zeile, int spalte, Fehlerzustand& fehler) {
  if (const auto wert = t.Zahl_Lesen(zeile, spalte)) {
    const double ganz = std::trunc(*wert);
    return std::isfinite(ganz) ? ganz + 0.0 : 0.0;
  }
  if (t.Zelle_Ist(zeile, spalte, "")) return 0.0;
  fehler_zelle(fehler, zeile, spalte, zitat(t.Zelle(zeile, spalte)) + " ist keine Zahl");
  return std::nullopt;
}

// Lines of a text: CR LF, LF or a lone CR end a line.
class Zeilenleser {
 public:
  explicit Zeilenleser(std::string_view text) : text_(text) {}
  bool Ende() const { return pos_ >= text_.size(); }
  long Nummer() const { return nummer_; }  // of the line read last
  // The line read last ended with a line end (else the text ended inside it).
  bool Mit_Zeilenende() const { return mit_ende_; }
  // Nothing but line ends after the line read last.
  bool Nur_Leerzeilen_folgen() const {
    return text_.find_first_not_of("\r\n", pos_) == std::string_view::npos;
  }
  std::string_view Zeile() {
    // The line ends at the first LF or CR: two vectorised searches instead of a test of every
    // byte against both.
    const char* anfang = text_.data() + pos_;
    const std::size_t rest = text_.size() - pos_;
    const void* lf = std::memchr(anfang, '\n', rest);
    const std::size_t bis_lf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - anfang) : rest;
    const void* cr = std::memchr(anfang, '\r', bis_lf);
    const std::size_t ende = pos_ + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - anfang) : bis_lf);
    const std::string_view zeile = text_.substr(pos_, ende - pos_);
    pos_ = ende;
    mit_ende_ = pos_ < text_.size();
    if (pos_ < text_.size()) pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2U : 1U;
    ++nummer_;
    return zeile;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  long nummer_ = 0;
  bool mit_ende_ = false;
};

// One line of the G-code form taken apart: the row kind, then the tags in their order from a
// search position that moves behind each value found. A tag that is missing leaves its field
// unfound and the position where it was.
struct Gcodezeile {
  std::string_view Pen;
  std::array<std::string_view, kZMG_Felder.size()> Wert{};
  std::array<bool, kZMG_Felder.size()> Gefunden{};
  // Where taking the line apart failed: -1 at the row kind, else the field's index.
  int Fehlstelle = -1;
};

// False when a value has no blank after it (only the tool name runs to the end of the line).
bool zeile_zerlegen(std::string_view z, Gcodezeile& g) {
  g.Fehlstelle = -1;
  for (const std::string_view art : {std::string_view("%100"), std::string_view("G0"), std::string_view("M30")}) {
    const std::size_t p = z.find(art);
    if (p == std::string_view::npos) continue;
    const std::size_t blank = z.find(' ', p);
    if (blank == std::string_view::npos) return false;
    g.Pen = z.substr(p, blank - p);
  }
  std::size_t s = 0;
  for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
    g.Fehlstelle = static_cast<int>(f);
    const std::string_view marke = kZMG_Felder[f].Marke;
    const std::size_t p = z.find(marke, s);
    if (p == std::string_view::npos) continue;
    const std::size_t anfang = p + marke.size();
    if (f == kWerkzeugfeld) {
      g.Wert[f] = z.substr(anfang);
      g.Gefunden[f] = true;
      break;
    }
    const std::size_t blank = z.find(' ', anfang);
    if (blank == std::string_view::npos) return false;
    g.Wert[f] = z.substr(anfang, blank - anfang);
    g.Gefunden[f] = true;
    s = blank;
  }
  g.Fehlstelle = static_cast<int>(kZMG_Felder.size());
  return true;
}

// Cell values of a row as the G-code form writes them; no value when a coordinate is no number.
// The text of each column's cell in the row written last: most values (object number, colour,
// feeds, tool) repeat row after row and are not turned into text again.
class Zelltexte {
 public:
  // The cell's text; a coordinate as the writers store it (whole µm, an empty cell 0). No value
  // and a pending error for a coordinate that is no number.
  const std::string* Text(const Punkttabelle& t, long r, int spalte, Fehlerzustand& fehler) {
    const auto s = static_cast<std::size_t>(spalte);
    const std::uint64_t kennung = t.Zellkennung(r, spalte);
    if (gueltig_[s] && kennung_[s] == kennung) return &text_[s];
    if (ist_koordinate(spalte)) {
      const auto wert = koordinate(t, r, spalte, fehler);
      if (!wert) return nullptr;
      text_[s] = Zahl_als_Text(*wert);
    } else {
      text_[s] = t.Zelle(r, spalte);
    }
    kennung_[s] = kennung;
    gueltig_[s] = true;
    return &text_[s];
  }

 private:
  std::array<std::uint64_t, Spaltenanzahl> kennung_{};
  std::array<bool, Spaltenanzahl> gueltig_{};
  std::array<std::string, Spaltenanzahl> text_;
};

bool gcode_werte(const Punkttabelle& t, long r, std::array<std::string, kZMG_Felder.size()>& werte,
                 std::string& pen, Zelltexte& texte, Fehlerzustand& fehler) {
  const std::string* p = texte.Text(t, r, Pen, fehler);
  pen = *p;
  for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
    const std::string* w = texte.Text(t, r, kZMG_Felder[f].Spalte, fehler);
    if (!w) return false;
    if (werte[f] != *w) werte[f] = *w;
  }
  return true;
}

// Names the cell that keeps a row's G-code line from reading back as written.
void gcode_fehler(long r, const std::string& pen, const std::array<std::string, kZMG_Felder.size()>& werte,
                  const Gcodezeile& g, Fehlerzustand& fehler) {
  const std::string grund = " liest sich in der G-Code-Form nicht so zurück (Leerzeichen, Zeilenumbruch oder "
                            "Kennbuchstaben im Wert)";
  if (hat_zeilenumbruch(pen)) {
    fehler_zelle(fehler, r, Pen, zitat(pen) + grund);
    return;
  }
  if (g.Fehlstelle < 0 || g.Pen != pen) {
    // The reader finds the row kind anywhere in the line: a value holding a row-kind word.
    for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
      const std::string& w = werte[f];
      if (w.find("%100") != std::string::npos || w.find("G0") != std::string::npos ||
          w.find("M30") != std::string::npos) {
        fehler_zelle(fehler, r, kZMG_Felder[f].Spalte, zitat(w) + grund);
        return;
      }
    }
    fehler_zelle(fehler, r, Pen, zitat(pen) + grund);
    return;
  }
  for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
    if (hat_zeilenumbruch(werte[f]) || static_cast<int>(f) == g.Fehlstelle || !g.Gefunden[f] || g.Wert[f] != werte[f]) {
      fehler_zelle(fehler, r, kZMG_Felder[f].Spalte, zitat(werte[f]) + grund);
      return;
    }
  }
  fehler_zelle(fehler, r, Werkzeug_Art, zitat(werte[kWerkzeugfeld]) + grund);
}

// Text of the point-table form's reader for a value written on its own line.
bool zmw_wert_ok(long r, int spalte, const std::string& wert, Fehlerzustand& fehler) {
  if (hat_zeilenumbruch(wert)) {
    fehler_zelle(fehler, r, spalte, "der Text enthält einen Zeilenumbruch");
    return false;
  }
  return true;
}

// The columns of the point-table forms that hold numbers.
bool zahlenspalte(int spalte) { return spalte != Pen && spalte != Werkzeug_Art && spalte != Objekt; }

bool zeilenart_vor_R(std::string_view w) {
  return w == "M30" || w == "G00" || w == "G01" || w == "G02" || w == "G04";
}

// A reader that counts items and reports reading past the end with the line.
bool hat_hohe_bytes(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// The values of a point-table-form text. A Windows-1252 file is read as its bytes stand and
// each value with a byte above 0x7F is decoded on its own: the few tool names, not the whole
// file of a hundred megabytes.
struct Werteleser {
  Elementleser leser;
  Fehlerzustand& fehler;
  bool win1252 = false;
  std::string_view text;
  // The end of the file before the job's end is an incomplete file.
  std::optional<std::string> Wert() {
    auto w = leser.Element();
    if (!w) {
      fehler_unvollstaendig(fehler, text);
    } else if (win1252 && hat_hohe_bytes(*w)) {
      *w = Win1252_zu_Utf8(*w);
    }
    return w;
  }
  // The value of a number column; no value and error 5 or 6 with its line when it is none.
  std::optional<std::string> Zahl(int spalte) {
    const long zeile = leser.Zeilennummer();
    auto w = Wert();
    if (!w || !zahlenspalte(spalte)) return w;
    if (const long nummer = zahlwert_fehler(*w, false)) {
      fehler_zeile(fehler, nummer, zeile, ": " + zitat(*w) + " in Spalte " + Spaltennamen[static_cast<std::size_t>(spalte)] +
                                              (nummer == Fehlernummer::Ueberlauf ? " liegt außerhalb des Zahlenbereichs"
                                                                                 : " ist keine Zahl"));
      return std::nullopt;
    }
    return w;
  }
};

// Builds the rows a reader takes from a file outside the table and appends them a block at a
// time. Most values repeat from row to row (the per-object data stands in every row of an
// object): such a cell keeps its encoding from the row before, without parsing its text again.
// A cell not set in a row stays empty, as in a row appended empty and then written cell by cell.
class Zeilenbau {
 public:
  explicit Zeilenbau(Punkttabelle& t) : t_(t) { block_.reserve(kBlock); }
  Zeilenbau(const Zeilenbau&) = delete;
  Zeilenbau& operator=(const Zeilenbau&) = delete;

  void Setzen(int spalte, std::string_view text) {
    const auto s = static_cast<std::size_t>(spalte);
    const std::uint32_t bit = 1U << spalte;
    if (vorher_[s] != text) {
      t_.Entwurf_Zelle(zeile_, spalte, text);
      vorher_[s].assign(text);
      geaendert_ |= bit;
    }
    gesetzt_ |= bit;
  }
  // The row is complete: it joins the block, which goes into the table when full.
  void Zeile_Fertig() {
    leeren_was_fehlt();
    if (!block_.empty()) verschieden_ |= geaendert_;
    geaendert_ = 0;
    block_.push_back(zeile_);
    if (block_.size() == kBlock) Schreiben();
  }
  // Appends the rows of the block.
  void Schreiben() {
    t_.Zeilen_Anhaengen(block_, verschieden_);
    block_.clear();
    verschieden_ = 0;
  }
  // The file broke off inside a row: the rows before it and the cells set so far of this one go
  // into the table.
  void Abgebrochen() {
    Zeile_Fertig();
    Schreiben();
  }

 private:
  static constexpr std::size_t kBlock = 64;
  static_assert(Spaltenanzahl <= 32);
  static constexpr std::uint32_t kAlle = (1ULL << Spaltenanzahl) - 1;

  void leeren_was_fehlt() {
    for (std::uint32_t offen = ~gesetzt_ & kAlle; offen != 0; offen &= offen - 1)
      Setzen(std::countr_zero(offen), std::string_view());
    gesetzt_ = 0;
  }

  Punkttabelle& t_;
  Punktzeile zeile_;
  std::array<std::string, Spaltenanzahl> vorher_;  // the text of each cell of zeile_ (all empty at first)
  std::vector<Punktzeile> block_;
  std::uint32_t gesetzt_ = 0;      // cells set in the row being built
  std::uint32_t geaendert_ = 0;    // cells of that row encoded anew
  std::uint32_t verschieden_ = 0;  // cells that differ between rows of the block
};

// Refuses a file the user has made read-only: the atomic replace would otherwise write over it.
bool schreibbar(const std::filesystem::path& datei, Fehlerzustand& fehler) {
  struct stat info {};
  if (::stat(datei.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
    return false;
  }
  return true;
}

// The bytes of a file being built: UTF-8 as the cells hold it, or Windows-1252. A text with a
// character Windows-1252 lacks marks the Windows-1252 form as impossible (the file is then
// written in UTF-8 throughout, as the shared text-file writer does).
class Ausgabe {
 public:
  // In memory, or streamed into the file in pieces of about a megabyte.
  Ausgabe(bool win1252, std::size_t reserve, Dateiersatz* datei = nullptr) : win1252_(win1252), datei_(datei) {
    bytes_.reserve(datei ? kStueck + 4096 : reserve);
  }
  void Text(std::string_view s) {
    if (!win1252_ || ascii(s)) {
      bytes_ += s;
    } else {
      if (s != letzter_ein_) {  // tool names repeat row after row
        letzter_ein_ = s;
        const auto w = Utf8_zu_Win1252(s);
        unmoeglich_ = unmoeglich_ || !w;
        letzter_aus_ = w.value_or("");
      }
      bytes_ += letzter_aus_;
    }
    if (datei_ && bytes_.size() >= kStueck) Leeren();
  }
  void Zeichen(char c) { bytes_ += c; }
  bool Unmoeglich() const { return unmoeglich_; }
  std::string& Bytes() { return bytes_; }
  // Writes what is pending into the file; false when the file refused it.
  bool Leeren() {
    if (!datei_) return true;
    const bool gut = datei_->Schreiben(bytes_);
    bytes_.clear();
    return gut;
  }

 private:
  static constexpr std::size_t kStueck = std::size_t{1} << 20;
  static bool ascii(std::string_view s) {
    for (const char c : s)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  }
  bool win1252_;
  Dateiersatz* datei_;
  bool unmoeglich_ = false;
  std::string bytes_;
  std::string letzter_ein_, letzter_aus_;
};

// Position of the first byte at or after ab that is not ASCII (the size when there is none).
std::size_t ascii_bis(std::string_view s, std::size_t ab) {
  std::size_t i = ab;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t acht;
    std::memcpy(&acht, s.data() + i, 8);
    if (acht & 0x8080808080808080ULL) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

// As the shared decoding rule (a UTF-8 byte order mark dropped, UTF-8 taken as it is, anything
// else read as Windows-1252), with the ASCII stretches of a Windows-1252 file copied in one go.
std::string text_dekodieren(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" || Ist_Utf8(bytes)) return Text_Dekodieren(bytes);
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t ende = ascii_bis(bytes, i);
    text.append(bytes.data() + i, ende - i);
    i = ende;
    // A run of bytes above 0x7F, decoded by the shared table.
    std::size_t j = i;
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x80) ++j;
    if (j > i) text += Win1252_zu_Utf8(bytes.substr(i, j - i));
    i = j;
  }
  return text;
}

// A file read in one piece: its bytes as read when they are plain ASCII, else decoded to UTF-8.
class Dateitext {
 public:
  Dateitext() = default;
  Dateitext(const Dateitext&) = delete;
  Dateitext& operator=(const Dateitext&) = delete;
  Dateitext(Dateitext&& o) noexcept
      : roh_(std::exchange(o.roh_, nullptr)), platz_(o.platz_), groesse_(o.groesse_),
        dekodiert_(std::move(o.dekodiert_)), roh_ben_(o.roh_ben_), win1252_(o.win1252_) {}
  Dateitext& operator=(Dateitext&&) = delete;
  ~Dateitext() { Grossseiten_Freigeben(roh_, platz_); }

  // The bytes as read (ASCII, UTF-8, or Windows-1252 when Win1252() says so), or the decoded text.
  std::string_view Text() const { return roh_ben_ ? std::string_view(roh_, groesse_) : std::string_view(dekodiert_); }
  bool Win1252() const { return win1252_; }

  char* roh_ = nullptr;
  std::size_t platz_ = 0;
  std::size_t groesse_ = 0;
  std::string dekodiert_;
  bool roh_ben_ = true;
  bool win1252_ = false;
};

// The whole file as UTF-8 text, read in one piece: 53 when it is missing, 75 when it cannot be
// read. Plain ASCII is taken as it is; anything else is decoded by the shared rule.
std::optional<Dateitext> datei_lesen(const std::filesystem::path& datei, Fehlerzustand& fehler) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fehler.Setzen(errno == ENOENT || errno == ENOTDIR ? Fehlernummer::Datei_nicht_gefunden
                                                      : Fehlernummer::Pfad_Dateizugriff);
    return std::nullopt;
  }
  struct stat info {};
  Dateitext d;
  d.platz_ = 1 << 16;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) d.platz_ = static_cast<std::size_t>(info.st_size) + 1;
  // Raw bytes without zero-filling them first; a file that grows while read is read on.
  d.roh_ = static_cast<char*>(Grossseiten_Holen(d.platz_));
  for (;;) {
    if (d.groesse_ == d.platz_) {
      char* groesser = static_cast<char*>(Grossseiten_Holen(2 * d.platz_));
      std::memcpy(groesser, d.roh_, d.groesse_);
      Grossseiten_Freigeben(d.roh_, d.platz_);
      d.roh_ = groesser;
      d.platz_ *= 2;
    }
    const ssize_t n = ::read(fd, d.roh_ + d.groesse_, d.platz_ - d.groesse_);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
      return std::nullopt;
    }
    d.groesse_ += static_cast<std::size_t>(n);
  }
  ::close(fd);
  const std::string_view roh(d.roh_, d.groesse_);
  if (ascii_bis(roh, 0) == roh.size() || (roh.substr(0, 3) != "\xEF\xBB\xBF" && Ist_Utf8(roh))) return d;
  if (roh.substr(0, 3) == "\xEF\xBB\xBF") {
    d.dekodiert_ = text_dekodieren(roh);
    d.roh_ben_ = false;
  } else {
    d.win1252_ = true;  // decoded value by value while reading
  }
  return d;
}

}  // namespace

// --- Writers ---

namespace {

bool zmw_bauen(const Punkttabelle& t, Ausgabe& aus, Fehlerzustand& fehler) {
  const long n = t.Zeilenanzahl();
  if (n == 0 || !t.Zelle_Ist(n, Pen, "M30")) {
    fehler.Setzen(kUngueltiger_Wert, "Die Tabelle kann so nicht gespeichert werden: die letzte Zeile ist keine "
                                     "Endzeile (M30).");
    return false;
  }
  Zelltexte texte;
  for (long r = 1; r <= n; ++r) {
    for (const int spalte : kZMW_Spalten) {
      const std::string* text = texte.Text(t, r, spalte, fehler);
      if (!text) return false;
      if (ist_koordinate(spalte)) {
        if (text->empty() || text->front() != '-') aus.Zeichen(' ');
        aus.Text(*text);
        aus.Text(" \r\n");
        continue;
      }
      const std::string& wert = *text;
      if (!zmw_wert_ok(r, spalte, wert, fehler)) return false;
      if (spalte == Pen) {
        // The reader takes these row kinds for the legacy layout or for the end of the job.
        if (wert == "OB" || (r == 1 && wert == "0") || (wert == "M30" && r != n)) {
          fehler_zelle(fehler, r, spalte, "die Zeilenart " + zitat(wert) + " steht an dieser Stelle nicht in dieser Dateiform");
          return false;
        }
      } else if (spalte == Spalte::R && zeilenart_vor_R(wert)) {
        fehler_zelle(fehler, r, spalte, "der Wert " + zitat(wert) + " würde als Zeilenart gelesen");
        return false;
      }
      aus.Text(Text_Wert(wert));
      aus.Text("\r\n");
    }
  }
  return true;
}

bool zmg_bauen(const Punkttabelle& t, Jobzeilen auswahl, Ausgabe& aus, Fehlerzustand& fehler) {
  const long n = t.Zeilenanzahl();
  std::string text;
  std::array<std::string, kZMG_Felder.size()> werte;
  std::string pen;
  // Row kind and tool name of the last line that read back as written while all its other
  // values were plain numbers: such a line reads back whatever the numbers are, so the check
  // is not repeated for the next line of the same kind and tool.
  std::string gepruefte_art, gepruefter_name;
  bool geprueft = false;
  Zelltexte texte;
  for (long r = 1; r <= n; ++r) {
    if (auswahl == Jobzeilen::Markierte && r != 1 && r != n && !t.Markiert(r)) continue;
    if (!gcode_werte(t, r, werte, pen, texte, fehler)) return false;
    bool zahlen = true;
    for (std::size_t f = 0; zahlen && f < kWerkzeugfeld; ++f) zahlen = zahlenzeichen(werte[f]);
    const bool bekannt = zahlen && geprueft && pen == gepruefte_art && werte[kWerkzeugfeld] == gepruefter_name;
    if (!bekannt) {
      text = pen;
      for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
        text += kZMG_Felder[f].Praefix;
        text += werte[f];
      }
      // The line must read back to what was written: no line break, no blank inside a value,
      // no row-kind word or tag in a value where the reader would find it.
      const std::string_view zeile = text;
      Gcodezeile g;
      const bool zerlegt = zeile_zerlegen(zeile, g);
      bool gleich = zerlegt && g.Pen == pen && !hat_zeilenumbruch(zeile);
      for (std::size_t f = 0; gleich && f < kZMG_Felder.size(); ++f) gleich = g.Gefunden[f] && g.Wert[f] == werte[f];
      if (!gleich) {
        gcode_fehler(r, pen, werte, g, fehler);
        return false;
      }
      geprueft = zahlen;
      if (zahlen) {
        gepruefte_art = pen;
        gepruefter_name = werte[kWerkzeugfeld];
      }
    }
    // Piece by piece, so that the tool name is converted once and not every line with it.
    aus.Text(pen);
    for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
      aus.Text(kZMG_Felder[f].Praefix);
      aus.Text(werte[f]);
    }
    aus.Text("\r\n");
  }
  return true;
}

// Builds the file straight into its replacement: in Windows-1252, or once more in UTF-8
// throughout when some cell needs it. A table the form cannot hold leaves the old file as it is.
template <class Bauen>
bool datei_bauen(const std::filesystem::path& datei, Bauen bauen, Fehlerzustand& fehler) {
  if (!schreibbar(datei, fehler)) return false;
  Dateiersatz ersatz;
  if (!ersatz.Oeffnen(datei)) {
    fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
    return false;
  }
  bool utf8 = false;
  {
    Ausgabe win1252(true, 0, &ersatz);
    if (!bauen(win1252, fehler)) return false;
    utf8 = win1252.Unmoeglich();
    if (!utf8 && !win1252.Leeren()) {
      fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
      return false;
    }
  }
  if (utf8) {
    Ausgabe aus(false, 0, &ersatz);
    if (!ersatz.Neu_Beginnen() || !bauen(aus, fehler)) {
      if (!fehler.Anstehend()) fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
      return false;
    }
    if (!aus.Leeren()) {
      fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
      return false;
    }
  }
  if (!ersatz.Abschliessen()) {
    fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ZMW_Text(const Punkttabelle& t, Fehlerzustand& fehler) {
  Ausgabe aus(false, static_cast<std::size_t>(t.Zeilenanzahl()) * 100);
  if (!zmw_bauen(t, aus, fehler)) return std::nullopt;
  return std::move(aus.Bytes());
}

std::optional<std::string> ZMG_Text(const Punkttabelle& t, Jobzeilen auswahl, Fehlerzustand& fehler) {
  Ausgabe aus(false, static_cast<std::size_t>(t.Zeilenanzahl()) * 90);
  if (!zmg_bauen(t, auswahl, aus, fehler)) return std::nullopt;
  return std::move(aus.Bytes());
}

// --- Readers ---

namespace {

bool zmw_lesen(Punkttabelle& t, std::string_view text, bool win1252, Fehlerzustand& fehler);
bool zmw_alt_lesen(Punkttabelle& t, std::string_view text, bool win1252, Fehlerzustand& fehler);
bool zmg_lesen(Punkttabelle& t, std::string_view text, bool win1252, Fehlerzustand& fehler);

bool zmw_lesen(Punkttabelle& t, std::string_view text, bool win1252, Fehlerzustand& fehler) {
  Werteleser l{Elementleser::Ohne_Kopie(text), fehler, win1252, text};
  // 2. A first value "0" is the legacy layout.
  auto wert = l.Wert();
  if (!wert) return false;
  if (*wert == "0") return zmw_alt_lesen(t, text, win1252, fehler);
  t.Zeilen_Reservieren(t.Zeilenanzahl() + static_cast<long>(text.size() / 60));
  // 3. Rows of 16 values (15 in files without the R line).
  long a = 0;
  bool endzeile = false;
  bool mit_R = false;  // the rows before had their R line
  std::string pen = std::move(*wert);
  Zeilenbau zeilen(t);
  auto abgebrochen = [&zeilen] {
    zeilen.Abgebrochen();
    return false;
  };
  for (;;) {
    if (pen == "OB") {
      // The rows read so far are dropped with the table.
      t.Punkttabelle_Leeren();
      return zmw_alt_lesen(t, text, win1252, fehler);
    }
    zeilen.Setzen(Objekt, label(a));
    a += 10;
    if (pen == "M30") endzeile = true;
    zeilen.Setzen(Pen, pen);
    for (const int spalte : {NR, Farbe, Korektur, XPos, YPos, ZPos, XYmin, Zmin, Z_Max_Zu, Durchmesser, Werkzeug_Art}) {
      wert = l.Zahl(spalte);
      if (!wert) return abgebrochen();
      zeilen.Setzen(spalte, *wert);
    }
    for (const int spalte : kNicht_gespeichert) zeilen.Setzen(spalte, "0");
    for (const int spalte : {Spalte::I, Spalte::J, Spalte::K}) {
      wert = l.Zahl(spalte);
      if (!wert) return abgebrochen();
      zeilen.Setzen(spalte, wert->empty() ? std::string_view("0") : std::string_view(*wert));
    }
    // 6. A row kind here: the file has no R line. The end row without R closes a file without
    //    R lines; in a file with them it is broken off.
    if (l.leser.Dateiende() && endzeile && mit_R) {
      zeilen.Setzen(Spalte::R, "0");
      fehler_unvollstaendig(fehler, text);
      return abgebrochen();
    }
    if (l.leser.Dateiende() && endzeile) {
      zeilen.Setzen(Spalte::R, "0");
      zeilen.Zeile_Fertig();
      zeilen.Schreiben();
      return true;
    }
    const long r_zeile = l.leser.Zeilennummer();
    wert = l.Wert();
    if (!wert) {
      zeilen.Setzen(Spalte::R, "0");
      return abgebrochen();
    }
    if (zeilenart_vor_R(*wert)) {
      zeilen.Setzen(Spalte::R, "0");
      zeilen.Zeile_Fertig();
      pen = std::move(*wert);
      continue;
    }
    // 7. R, then the next row's kind unless the end row has been read.
    if (const long nummer = zahlwert_fehler(*wert, false)) {
      fehler_zeile(fehler, nummer, r_zeile,
                   ": " + zitat(*wert) + " in Spalte R" +
                       (nummer == Fehlernummer::Ueberlauf ? " liegt außerhalb des Zahlenbereichs" : " ist keine Zahl"));
      zeilen.Setzen(Spalte::R, "0");
      return abgebrochen();
    }
    mit_R = true;
    zeilen.Setzen(Spalte::R, wert->empty() ? std::string_view("0") : std::string_view(*wert));
    zeilen.Zeile_Fertig();
    if (endzeile) {
      zeilen.Schreiben();
      return true;
    }
    wert = l.Wert();
    if (!wert) {
      zeilen.Schreiben();
      return false;
    }
    pen = std::move(*wert);
  }
}

bool zmw_alt_lesen(Punkttabelle& t, std::string_view text, bool win1252, Fehlerzustand& fehler) {
  t.Punkttabelle_Leeren();
  t.Zeilen_Reservieren(static_cast<long>(text.size() / 80));
  Werteleser l{Elementleser::Ohne_Kopie(text), fehler, win1252, text};
  Zeilenbau zeilen(t);
  long a = 0;
  for (;;) {
    zeilen.Setzen(Objekt, label(a));
    a += 10;
    bool endzeile = false;
    for (const int spalte : kAlt_Spalten) {
      auto wert = l.Zahl(spalte);
      if (!wert) {
        zeilen.Abgebrochen();
        return false;
      }
      if (spalte == Pen) {
        // The start row, as the current layout and the G-code form name it.
        if (*wert == "OB") *wert = "%100";
        else if (*wert == "PU") *wert = "G00";
        else if (*wert == "PD") *wert = "G01";
        else if (*wert == "EN") *wert = "M30";
        endzeile = *wert == "M30";
      }
      zeilen.Setzen(spalte, *wert);
    }
    for (const int spalte : {Spalte::I, Spalte::J, Spalte::K, Spalte::R}) zeilen.Setzen(spalte, "0");
    zeilen.Zeile_Fertig();
    if (endzeile) {
      zeilen.Schreiben();
      return true;
    }
  }
}

bool zmg_lesen(Punkttabelle& t, std::string_view text, bool win1252, Fehlerzustand& fehler) {
  Zeilenleser l(text);
  t.Zeilen_Reservieren(t.Zeilenanzahl() + static_cast<long>(text.size() / 70));
  long c = 0;
  Zeilenbau zeilen(t);
  std::array<std::string, kZMG_Felder.size() + 1> dekodiert;
  // The last row read is a whole end row: the file is complete.
  bool ende_gelesen = false;
  while (!l.Ende()) {
    // 1.1 The next line that is not empty; empty lines at the end read past it.
    std::string_view zeile;
    do {
      if (l.Ende()) {
        zeilen.Schreiben();
        if (!ende_gelesen) {
          fehler_unvollstaendig(fehler, text);
          return false;
        }
        fehler_zeile(fehler, Fehlernummer::Eingabe_hinter_Dateiende, l.Nummer() + 1, "");
        return false;
      }
      zeile = l.Zeile();
    } while (zeile.empty());

    // 1.2 The row, labelled in tens from N10.
    c += 10;
    zeilen.Setzen(Objekt, label(c));
    // 1.3 to 1.7 Row kind and tagged values.
    Gcodezeile g;
    const bool ok = zeile_zerlegen(zeile, g);
    // A Windows-1252 file: the tags are ASCII, so the line is taken apart as its bytes stand
    // and only values with a byte above 0x7F are decoded.
    if (win1252 && hat_hohe_bytes(zeile)) {
      for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
        if (g.Gefunden[f] && hat_hohe_bytes(g.Wert[f])) g.Wert[f] = dekodiert[f] = Win1252_zu_Utf8(g.Wert[f]);
      }
      if (hat_hohe_bytes(g.Pen)) g.Pen = dekodiert.back() = Win1252_zu_Utf8(g.Pen);
    }
    zeilen.Setzen(Pen, g.Pen);
    for (std::size_t f = 0; f < kZMG_Felder.size(); ++f) {
      if (f == 10) {
        for (const int spalte : kNicht_gespeichert) zeilen.Setzen(spalte, "0");
      }
      if (g.Gefunden[f]) zeilen.Setzen(kZMG_Felder[f].Spalte, g.Wert[f]);
    }
    zeilen.Zeile_Fertig();
    // A line broken off at the end of a file without its end row.
    if (!ok && l.Nur_Leerzeilen_folgen()) {
      zeilen.Schreiben();
      fehler_unvollstaendig(fehler, text);
      return false;
    }
    if (!ok) {
      zeilen.Schreiben();
      const std::string wo = g.Fehlstelle < 0 ? ": nach der Zeilenart fehlt das Leerzeichen"
                                              : ": nach " + zitat(kZMG_Felder[static_cast<std::size_t>(g.Fehlstelle)].Marke) +
                                                    " fehlt das Leerzeichen";
      fehler_zeile(fehler, kUngueltiger_Wert, l.Nummer(), wo);
      return false;
    }
    // The number values: no blank between tag and number, no decimal point, within the range.
    for (std::size_t f = 0; f < kWerkzeugfeld; ++f) {
      if (!g.Gefunden[f]) continue;
      const std::string_view wert = g.Wert[f];
      long nummer = zahlwert_fehler(wert, true);
      std::string grund;
      if (nummer == Fehlernummer::Ueberlauf) grund = " liegt außerhalb des Zahlenbereichs";
      if (nummer == kUngueltiger_Wert) grund = wert.find('.') != std::string_view::npos ? " hat einen Dezimalpunkt" : " ist keine Zahl";
      if (nummer == 0 && wert.empty()) {
        const auto nach = static_cast<std::size_t>(wert.data() - zeile.data()) + 1;
        if (nach < zeile.size() && ((zeile[nach] >= '0' && zeile[nach] <= '9') || zeile[nach] == '-' || zeile[nach] == '+')) {
          nummer = kUngueltiger_Wert;
          grund = " steht ein Leerzeichen vor der Zahl";
        }
      }
      if (nummer != 0) {
        zeilen.Schreiben();
        const std::string_view marke = kZMG_Felder[f].Marke;
        fehler_zeile(fehler, nummer, l.Nummer(),
                     ": " + (wert.empty() ? "nach " + zitat(marke) : zitat(std::string(marke) + std::string(wert))) + grund);
        return false;
      }
    }
    // The end row is whole with its tool field or its line end: a file broken off inside it
    // has neither.
    ende_gelesen = g.Pen == "M30" && (g.Gefunden[kWerkzeugfeld] || l.Mit_Zeilenende());
  }
  zeilen.Schreiben();
  if (!ende_gelesen) {
    fehler_unvollstaendig(fehler, text);
    return false;
  }
  return true;
}

}  // namespace

bool ZMW_aus_Text(Punkttabelle& t, std::string_view text, Fehlerzustand& fehler) {
  return zmw_lesen(t, text, false, fehler);
}

bool ZMW_Alt_aus_Text(Punkttabelle& t, std::string_view text, Fehlerzustand& fehler) {
  return zmw_alt_lesen(t, text, false, fehler);
}

bool ZMG_aus_Text(Punkttabelle& t, std::string_view text, Fehlerzustand& fehler) {
  return zmg_lesen(t, text, false, fehler);
}

// --- Files ---

bool ZMW_Schreiben(const Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler) {
  return datei_bauen(datei, [&t](Ausgabe& aus, Fehlerzustand& f) { return zmw_bauen(t, aus, f); }, fehler);
}

bool ZMG_Schreiben(const Punkttabelle& t, const std::filesystem::path& datei, Jobzeilen zeilen,
                   Fehlerzustand& fehler) {
  return datei_bauen(datei, [&t, zeilen](Ausgabe& aus, Fehlerzustand& f) { return zmg_bauen(t, zeilen, aus, f); },
                     fehler);
}

bool ZMW_Lesen(Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler) {
  const auto text = datei_lesen(datei, fehler);
  return text && zmw_lesen(t, text->Text(), text->Win1252(), fehler);
}

bool ZMW_Lesen_Alt(Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler) {
  const auto text = datei_lesen(datei, fehler);
  return text && zmw_alt_lesen(t, text->Text(), text->Win1252(), fehler);
}

bool ZMG_Lesen(Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& fehler) {
  const auto text = datei_lesen(datei, fehler);
  return text && zmg_lesen(t, text->Text(), text->Win1252(), fehler);
}

std::optional<bool> Gcodeform_nach_Endung(const std::filesystem::path& datei) {
  std::string endung = datei.extension().string();
  for (char& c : endung)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (endung == ".ZMG") return true;
  if (endung == ".ZMW") return false;
  return std::nullopt;
}

}  // namespace nczam
