// The HPGL reader: pen commands of 2-D line drawings into the point table, one object per pen-up.
#include "import/Import_HPGL_Modul.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/Elementleser.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "import/Importtext.h"

namespace nczam {

namespace {

// Separators: codes 1 to 44, 46, 47, 58 to 64, 91 to 96, 123 to 127. "-", digits, letters, code 0
// and the codes from 128 on are none; so "." splits a fraction into two numbers.
constexpr bool ist_trenner(unsigned c) {
  return (c >= 1 && c <= 44) || c == 46 || c == 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 127);
}
constexpr std::array<bool, 256> kTrenner = [] {
  std::array<bool, 256> t{};
  for (unsigned c = 0; c < 256; ++c) t[c] = ist_trenner(c);
  return t;
}();
bool trenner(unsigned char c) { return kTrenner[c]; }

bool zahlzeichen(char c) { return (c >= '0' && c <= '9') || c == '-'; }

// The first character where a number may begin: a digit, "-" or code 0.
std::size_t zahlbeginn(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (zahlzeichen(s[i]) || s[i] == '\0') return i;
  return std::string_view::npos;
}

// Zahlwert of a coordinate: the plain form HPGL files write, an optional "-" and up to 15
// digits ended by nothing that could continue the number, read at once; any other text as
// Zahlwert reads it.
double zahl(std::string_view text) {
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  const std::size_t anfang = i;
  long long wert = 0;
  while (i < text.size() && i - anfang < 15 && text[i] >= '0' && text[i] <= '9') wert = wert * 10 + (text[i++] - '0');
  if (i == anfang) return Zahlwert(text);
  if (i < text.size()) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '.' || c == 'E' || c == 'e') return Zahlwert(text);
  }
  if (wert == 0) return 0.0;  // no negative zero, as Zahlwert
  return anfang == 1 ? -static_cast<double>(wert) : static_cast<double>(wert);
}

// Nearest 32-bit integer, halves to even; nothing outside the range.
std::optional<double> naechste_ganzzahl(double wert) {
  const double gerundet = Runden_Gerade_Inline(wert);
  if (!(gerundet >= std::numeric_limits<std::int32_t>::min() && gerundet <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return gerundet;
}

bool ist(std::string_view token, std::string_view gross, std::string_view klein) {
  return token == gross || token == klein;
}

void zeile_anfuegen(Kern& k, HPGL_Leser& l) {
  if (l.Stapel)
    Vorlagenzeile_Anhaengen(*l.Stapel, k.Vorlage, Importform::HPGL);
  else
    Vorlagenzeile_Anhaengen(k.Tabelle, k.Vorlage, Importform::HPGL);
}

// The tokenisers for any list of tokens: the reader keeps views into its field, the public
// functions give strings.
template <class Liste>
std::string_view zahl_abtrennen(std::string_view text, Liste& token) {
  std::size_t ende = 0;
  while (ende < text.size() && zahlzeichen(text[ende])) ++ende;
  if (ende > 0) token.emplace_back(text.substr(0, ende));
  return text.substr(ende);
}

template <class Liste>
void wort_zerlegen(std::string_view wort, Liste& token) {
  while (!wort.empty()) {
    // 1./2. No number in it: the whole piece is one token (IN, PU, also PAPD).
    const std::size_t beginn = zahlbeginn(wort);
    if (beginn == std::string_view::npos) {
      token.emplace_back(wort);
      return;
    }
    // 3. The letters before the number, in twos.
    std::string_view buchstaben = wort.substr(0, beginn);
    while (buchstaben.size() > 2) {
      token.emplace_back(buchstaben.substr(0, 2));
      buchstaben.remove_prefix(2);
    }
    if (!buchstaben.empty()) token.emplace_back(buchstaben);
    // 4. The number; a code 0 that no digit follows is passed over, so the walk always moves on.
    std::string_view rest = zahl_abtrennen(wort.substr(beginn), token);
    if (rest.size() == wort.size() - beginn) rest.remove_prefix(1);
    wort = rest;
  }
}

template <class Liste>
void feld_zerlegen(std::string_view feld, Liste& token) {
  std::size_t anfang = 0;
  for (std::size_t i = 0; i <= feld.size(); ++i) {
    if (i < feld.size() && !trenner(static_cast<unsigned char>(feld[i]))) continue;
    // Empty pieces between two separators give no token.
    if (i > anfang) wort_zerlegen(feld.substr(anfang, i - anfang), token);
    anfang = i + 1;
  }
}

// Plotter units to µm, X and Y of the pending row: the values of the two texts.
bool umrechnen(Kern& k, double x_wert, double y_wert) {
  const double fx = k.Einst.HPGL_Faktor_X, fy = k.Einst.HPGL_Faktor_Y;
  if (fx == 0 || fy == 0) {
    k.Fehler.Setzen(Fehlernummer::Division_durch_Null);
    return false;
  }
  const auto x = naechste_ganzzahl(x_wert * 1000);
  const auto y = naechste_ganzzahl(y_wert * 1000);
  if (!x || !y) {
    k.Fehler.Setzen(Fehlernummer::Ueberlauf);
    return false;
  }
  k.Vorlage.X = *x / fx * 1000;
  k.Vorlage.Y = *y / fy * 1000;
  return true;
}

// A coordinate token: X is kept (as its value: reading the text is all that depends on it),
// Y completes the pair and appends its row.
bool koordinate_wert(Kern& k, HPGL_Leser& l, double wert) {
  if (l.Koordinatenphase == 0) {
    l.X_Wert = wert;
    l.Koordinatenphase = 1;
    return true;
  }
  l.Koordinatenphase = 0;
  if (!umrechnen(k, l.X_Wert, wert)) return false;
  Zeilenvorlage& v = k.Vorlage;
  if (l.Relativ_Merker) {
    v.X = l.Basis_X + v.X;
    v.Y = l.Basis_Y + v.Y;
    l.Relativ_Merker = false;
  }
  zeile_anfuegen(k, l);
  return true;
}

bool koordinate(Kern& k, HPGL_Leser& l, std::string_view t) { return koordinate_wert(k, l, zahl(t)); }

// Interprets the tokens of one field in order.
bool token_deuten(Kern& k, HPGL_Leser& l, const std::vector<std::string_view>& token) {
  Zeilenvorlage& v = k.Vorlage;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const std::string_view t = token[i];
    // A number (it starts with a digit, "-" or code 0) is no command: it goes straight to the
    // coordinates.
    const bool zahltoken = zahlzeichen(t[0]) || t[0] == '\0';
    if (zahltoken) {
      if (l.Koordinaten_erlaubt == 1 && !koordinate(k, l, t)) return false;
    } else if (ist(t, "SP", "sp")) {
      const std::string_view naechstes = i + 1 < token.size() ? token[i + 1] : std::string_view();
      const auto farbe = naechste_ganzzahl(Zahlwert(naechstes));
      if (!farbe) {
        k.Fehler.Setzen(Fehlernummer::Ueberlauf);
        return false;
      }
      v.Farbe = *farbe == 0 ? 1 : static_cast<long>(*farbe);
      l.Koordinaten_erlaubt = 0;
    } else if (ist(t, "PU", "pu")) {
      v.Pen_HPGL = "G00";
      l.Stift_oben = true;
      v.Objektzaehler += 1;
      l.Koordinatenphase = 0;
      l.Koordinaten_erlaubt = 1;
    } else if (ist(t, "PD", "pd")) {
      v.Pen_HPGL = "G01";
      l.Stift_oben = false;
      l.Koordinatenphase = 0;
    } else if (ist(t, "PA", "pa")) {
      l.Koordinatenphase = 0;
    } else if (ist(t, "PR", "pr")) {
      v.Pen_HPGL = "G01";
      l.Stift_oben = false;
      l.Relativ_Merker = true;
      l.Basis_X = v.X;
      l.Basis_Y = v.Y;
      l.Basis_Z = v.Z;
      l.Koordinatenphase = 0;
    } else if (l.Koordinaten_erlaubt == 1 && !koordinate(k, l, t)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view HPGL_Zahl_abtrennen(std::string_view text, std::vector<std::string>& token) {
  return zahl_abtrennen(text, token);
}

void HPGL_Wort_zerlegen(std::string_view wort, std::vector<std::string>& token) { wort_zerlegen(wort, token); }

void HPGL_Feld_zerlegen(std::string_view feld, std::vector<std::string>& token) { feld_zerlegen(feld, token); }

std::optional<std::string_view> HPGL_Felder::Naechstes() {
  const std::size_t n = text_.size();
  if (pos_ >= n) return std::nullopt;
  auto zeilenende = [this, n](std::size_t j) { return j < n && (text_[j] == '\r' || text_[j] == '\n'); };
  std::size_t i = pos_;
  while (i < n && (text_[i] == ' ' || text_[i] == '\t')) ++i;
  const bool gequotet = i < n && text_[i] == '"';
  std::size_t j = i;
  if (gequotet) {
    // In quotes up to the closing quote or the line end; a doubled quote stands for one.
    puffer_.clear();
    for (j = i + 1; j < n && !zeilenende(j); ++j) {
      if (text_[j] == '"') {
        if (j + 1 < n && text_[j + 1] == '"') {
          puffer_.push_back('"');
          ++j;
          continue;
        }
        break;
      }
      puffer_.push_back(text_[j]);
    }
    if (j < n && text_[j] == '"') ++j;
  }
  // Up to the comma or the line end; after a quoted field the rest is dropped. Eight bytes at
  // a time while they last.
  while (j + 8 <= n) {
    std::uint64_t w;
    std::memcpy(&w, text_.data() + j, 8);
    const std::uint64_t treffer = Nullbytes(w ^ 0x2C2C2C2C2C2C2C2CULL) | Nullbytes(w ^ 0x0A0A0A0A0A0A0A0AULL) |
                                  Nullbytes(w ^ 0x0D0D0D0D0D0D0D0DULL);
    if (treffer != 0) {
      j += static_cast<std::size_t>(std::countr_zero(treffer)) / 8;
      break;
    }
    j += 8;
  }
  if (j + 8 > n)
    while (j < n && text_[j] != ',' && !zeilenende(j)) ++j;
  std::string_view feld;
  if (gequotet) {
    feld = puffer_;
  } else {
    // Blanks at the start are passed over already.
    std::size_t ende = j;
    while (ende > i && (text_[ende - 1] == ' ' || text_[ende - 1] == '\t')) --ende;
    feld = text_.substr(i, ende - i);
  }
  if (j < n && text_[j] == ',') {
    pos_ = j + 1;
  } else if (j < n) {
    pos_ = text_[j] == '\r' && j + 1 < n && text_[j + 1] == '\n' ? j + 2 : j + 1;
  } else {
    pos_ = n;
  }
  return feld;
}

bool HPGL_Koordinaten_umrechnen(Kern& k, std::string_view x_text, std::string_view y_text) {
  return umrechnen(k, zahl(x_text), zahl(y_text));
}

bool HPGL_Text_lesen(Kern& k, std::string_view text) {
  HPGL_Leser leser;
  // The rows reach the table block by block, and all of them when the reading ends.
  Zeilenstapel stapel(k.Tabelle);
  leser.Stapel = &stapel;
  HPGL_Felder felder(text);
  std::vector<std::string_view> token;  // views into the field being read
  // 4. Field by field: tokenise, then interpret; the reader's state carries over.
  while (auto feld = felder.Naechstes()) {
    // Most fields of a plot are one coordinate: digits (and "-") alone are one number token.
    // The plain form, an optional "-" and up to 15 digits, is read in the same pass.
    const std::string_view f = *feld;
    const std::size_t anfang = !f.empty() && f[0] == '-' ? 1 : 0;
    bool nur_zahl = f.size() > anfang;
    std::uint64_t wert = 0;  // wraps for a long field, which is not read from it
    for (std::size_t i = anfang; i < f.size(); ++i) {
      nur_zahl &= f[i] >= '0' && f[i] <= '9';
      wert = wert * 10 + static_cast<unsigned char>(f[i] - '0');
    }
    if (nur_zahl && f.size() - anfang <= 15) {
      // No negative zero, as Zahlwert.
      const double betrag = static_cast<double>(wert);
      const double d = wert == 0 ? 0.0 : (anfang == 1 ? -betrag : betrag);
      if (leser.Koordinaten_erlaubt == 1 && !koordinate_wert(k, leser, d)) return false;
      continue;
    }
    nur_zahl = !f.empty();
    for (const char c : f) nur_zahl &= zahlzeichen(c);
    if (nur_zahl) {
      if (leser.Koordinaten_erlaubt == 1 && !koordinate(k, leser, f)) return false;
      continue;
    }
    token.clear();
    feld_zerlegen(f, token);
    if (!token_deuten(k, leser, token)) return false;
  }
  return true;
}

bool HPGL_Datei_lesen(Kern& k, Ausdehnungen& ausdehnung, Importbericht*) {
  // 1. Empty table with its start row.
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  k.Tabelle.Punkttabelle_Leeren();
  Startzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(k.Tabelle, k.Vorlage, Importform::HPGL);
  // 2. No file chosen.
  if (k.Einst.LetzteDatei.empty() || k.Einst.LetzteDatei == "*.plt") {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return true;
  }
  // 3./4. The file, field by field.
  const auto datei = Importtext::Lesen(k.Einst.LetzteDatei, k.Fehler);
  const std::optional<std::string_view> text = datei ? std::optional(datei->Text()) : std::nullopt;
  // Room for the rows of the densest file, a coordinate pair in four bytes ("1,2,"), so that
  // the table does not grow (and copy itself) step by step; room never written takes no memory.
  if (text) k.Tabelle.Zeilen_Reservieren(static_cast<long>(text->size() / 4));
  if (!text || !HPGL_Text_lesen(k, *text)) {
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return false;
  }
  // 5. End row, zero shift.
  Endzeile_Vorbereiten(k.Vorlage, k.Shell.Gemerktes_Werkzeug);
  Vorlagenzeile_Anhaengen(k.Tabelle, k.Vorlage, Importform::HPGL);
  Nullpunkt_und_Material_vorbelegen(k.Tabelle, ausdehnung);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  k.Ob.Befehl_Freigeben(Befehl::Speichern_unter, true);
  return true;
}

}  // namespace nczam
