// Reads a stored text file line by line and item by item, the way its values were written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nczam {

// Blanks and tabs at both ends dropped: the one trimming rule of stored values.
std::string_view Ohne_Randblanks(std::string_view text);

// A text as an item: unchanged, or in double quotes when reading it back would change it (a
// comma, blanks at either end, a leading quote); a quote inside quotes is written twice.
std::string Text_Wert(const std::string& text);

// Line ends are CR LF, LF or a lone CR. An item ends at a comma or a line end; blanks and
// tabs at both of its ends are dropped; an empty line is an empty item. An item that starts
// with a double quote runs to the closing quote (commas inside belong to it, a doubled quote
// stands for one quote) and whatever follows up to the next comma or line end is dropped.
class Elementleser {
 public:
  explicit Elementleser(std::string text) : eigen_(std::move(text)), text_(eigen_) {}
  // Reads a text that outlives the reader, without copying it (files of a hundred megabytes).
  static Elementleser Ohne_Kopie(std::string_view text) {
    Elementleser l{std::string()};
    l.text_ = text;
    return l;
  }
  Elementleser(Elementleser&& o) noexcept
      : eigen_(), text_(o.text_), pos_(o.pos_), zeile_(o.zeile_) {
    if (o.text_.data() == o.eigen_.data()) {
      eigen_ = std::move(o.eigen_);
      text_ = eigen_;
    }
  }
  Elementleser(const Elementleser&) = delete;
  Elementleser& operator=(const Elementleser&) = delete;
  Elementleser& operator=(Elementleser&&) = delete;

  bool Dateiende() const { return pos_ >= text_.size(); }
  // Number of the line the next read starts in, from 1.
  long Zeilennummer() const { return zeile_; }

  // The rest of the current line without its line end; nothing at the end of the text.
  std::optional<std::string> Zeile();
  // The next item; nothing at the end of the text.
  std::optional<std::string> Element();
  // The next item without taking it.
  std::optional<std::string> Naechstes_Element() const;
  // The next item of a number that may carry a decimal comma: when the item is a whole
  // number ended by a comma and the next item a run of digits (with an optional exponent),
  // both are taken and returned joined by ",", so "12,5" reads as one item.
  std::optional<std::string> Zahlelement();

 private:
  struct Gelesen {
    std::string text;
    size_t ende;    // position after the item and its delimiter
    long zeilen;    // line ends passed
    bool komma;     // ended at a comma
  };
  Gelesen lesen(size_t ab) const;
  size_t zeilenende(size_t ab, long& zeilen) const;

  std::string eigen_;      // the text when the reader holds its own copy
  std::string_view text_;  // what is read
  size_t pos_ = 0;
  long zeile_ = 1;
};

}  // namespace nczam
