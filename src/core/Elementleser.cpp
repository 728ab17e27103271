// Reads a stored text file line by line and item by item, the way its values were written.
#include "core/Elementleser.h"

namespace nczam {

namespace {

// Only blank and tab count here; any other whitespace stays part of an item.
bool blank(char c) { return c == ' ' || c == '\t'; }
bool ziffer(char c) { return c >= '0' && c <= '9'; }

// Optional sign and digits only.
bool ganze_zahl(std::string_view s) {
  // A lone sign leaves nothing behind, so "-" and "" are refused.
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (s.empty()) return false;
  for (char c : s)
    if (!ziffer(c)) return false;
  return true;
}

// Digits, then an optional exponent: the fraction part of a number written with ",".
bool nachkommastellen(std::string_view s) {
  // "5" and "25E-3" pass; "E3", "5E" and "5.0" fail.
  size_t i = 0;
  while (i < s.size() && ziffer(s[i])) ++i;
  if (i == 0) return false;
  if (i == s.size()) return true;
  if (s[i] != 'E' && s[i] != 'e') return false;
  ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  const size_t start = i;
  while (i < s.size() && ziffer(s[i])) ++i;
  // The exponent needs at least one digit, and nothing may follow its digits.
  return i > start && i == s.size();
}

}  // namespace

std::string_view Ohne_Randblanks(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Lesen reverses this: "a,b" is written with quotes around it, and a leading quote doubles, so "x
// (quote, x) becomes """x" and reads back as "x.
std::string Text_Wert(const std::string& text) {
  const bool quoten = text.find(',') != std::string::npos ||
                      (!text.empty() && (blank(text.front()) || blank(text.back()) || text.front() == '"'));
  if (!quoten) return text;
  std::string wert = "\"";
  for (char c : text) {
    if (c == '"') wert.push_back('"');
    wert.push_back(c);
  }
  wert.push_back('"');
  return wert;
}

// Position after the line end at or after ab (the end of the text if there is none).
size_t Elementleser::zeilenende(size_t ab, long& zeilen) const {
  size_t i = ab;
  while (i < text_.size() && text_[i] != '\r' && text_[i] != '\n') ++i;
  // A text without a final line end stops at its end and counts no line.
  if (i >= text_.size()) return i;
  ++zeilen;
  // CR LF is one line end; a lone CR or LF is one each.
  if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') return i + 2;
  return i + 1;
}

std::optional<std::string> Elementleser::Zeile() {
  if (Dateiende()) return std::nullopt;
  size_t i = pos_;
  while (i < text_.size() && text_[i] != '\r' && text_[i] != '\n') ++i;
  std::string zeile(text_.substr(pos_, i - pos_));
  pos_ = zeilenende(pos_, zeile_);
  return zeile;
}

Elementleser::Gelesen Elementleser::lesen(size_t ab) const {
  Gelesen g{{}, ab, 0, false};
  size_t i = ab;
  while (i < text_.size() && blank(text_[i])) ++i;
  size_t inhalt_ende;
  if (i < text_.size() && text_[i] == '"') {
    size_t j = i + 1;
    for (; j < text_.size() && text_[j] != '\r' && text_[j] != '\n'; ++j) {
      if (text_[j] == '"') {
        if (j + 1 < text_.size() && text_[j + 1] == '"') {
          g.text.push_back('"');
          ++j;
          continue;
        }
        break;
      }
      g.text.push_back(text_[j]);
    }
    // An unclosed quote ends at the line end and keeps what it read.
    if (j < text_.size() && text_[j] == '"') ++j;
    inhalt_ende = j;
  } else {
    inhalt_ende = i;
  }
  // Up to the delimiter.
  size_t j = inhalt_ende;
  while (j < text_.size() && text_[j] != ',' && text_[j] != '\r' && text_[j] != '\n') ++j;
  // Only an unquoted item is cut from the range and trimmed. A quoted item keeps the text between
  // its quotes, and what follows up to the delimiter is dropped.
  if (inhalt_ende == i) g.text = std::string(Ohne_Randblanks(text_.substr(i, j - i)));
  // A comma right before a line end makes the next read an empty item, which then passes that line
  // end.
  if (j < text_.size() && text_[j] == ',') {
    g.komma = true;
    g.ende = j + 1;
  } else {
    // Line ends go into g.zeilen; the public readers add them to zeile_ only when they take the
    // item.
    g.ende = zeilenende(j, g.zeilen);
  }
  return g;
}

std::optional<std::string> Elementleser::Element() {
  if (Dateiende()) return std::nullopt;
  Gelesen g = lesen(pos_);
  pos_ = g.ende;
  zeile_ += g.zeilen;
  return std::move(g.text);
}

std::optional<std::string> Elementleser::Naechstes_Element() const {
  if (Dateiende()) return std::nullopt;
  // Lesen is const, so pos_ and zeile_ stay where they were.
  return lesen(pos_).text;
}

std::optional<std::string> Elementleser::Zahlelement() {
  if (Dateiende()) return std::nullopt;
  Gelesen g = lesen(pos_);
  // "12,5,7" yields "12,5" and then "7". Two whole numbers written as separate items, such as
  // "3,4", are also joined.
  if (g.komma && ganze_zahl(g.text) && g.ende < text_.size()) {
    Gelesen rest = lesen(g.ende);
    if (nachkommastellen(rest.text)) {
      pos_ = rest.ende;
      zeile_ += g.zeilen + rest.zeilen;
      return g.text + "," + rest.text;
    }
  }
  pos_ = g.ende;
  zeile_ += g.zeilen;
  return std::move(g.text);
}

}  // namespace nczam
