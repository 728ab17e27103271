// The link log: every line sent and every answer received, with its time, the last few thousand kept.
#include "gcode/Verbindungsprotokoll.h"

#include <charconv>

#include "core/Textdatei.h"

namespace nczam {

namespace {

// Pads with leading zeros to at least `stellen` digits, for example 45 with 3 gives "045"; wider
// values are not cut.
void zweistellig(std::string& s, long wert, int stellen) {
  char puffer[8];
  const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert);
  const auto n = static_cast<int>(e.ptr - puffer);
  for (int i = n; i < stellen; ++i) s.push_back('0');
  s.append(puffer, e.ptr);
}

std::string sichtbar(const std::string& text) {
  std::string s;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') {
      s += "<CR>";
    } else if (c == '\n') {
      s += "<LF>";
    } else if (b < 0x20 || b == 0x7f) {
      const char* hex = "0123456789ABCDEF";
      s += '<';
      s += hex[b >> 4];
      s += hex[b & 15];
      s += '>';
    } else {
      s.push_back(c);
    }
  }
  return s;
}

}  // namespace

void Verbindungsprotokoll::Eintragen(Richtung art, std::string text) {
  // A capacity of 0 turns logging off completely.
  if (hoechstens_ == 0) return;
  // The oldest entry is dropped first, so the log never holds more than hoechstens_ entries.
  if (eintraege_.size() >= hoechstens_) eintraege_.pop_front();
  eintraege_.push_back({std::chrono::system_clock::now(), art, std::move(text)});
}

std::string Verbindungsprotokoll::Als_Text() const {
  std::string text;
  for (const auto& e : eintraege_) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(e.Zeit.time_since_epoch()).count();
    // Time of day from milliseconds since the clock's epoch. For example, tag_ms 3,723,045 gives
    // hours 1, minutes 62 % 60 = 2, seconds 3723 % 60 = 3 and 45 ms, written as "01:02:03.045".
    const long tag_ms = static_cast<long>(ms % 86'400'000);
    zweistellig(text, tag_ms / 3'600'000, 2);
    text += ':';
    zweistellig(text, tag_ms / 60'000 % 60, 2);
    text += ':';
    zweistellig(text, tag_ms / 1000 % 60, 2);
    text += '.';
    zweistellig(text, tag_ms % 1000, 3);
    text += e.Art == Richtung::Gesendet ? " > " : e.Art == Richtung::Empfangen ? " < " : " ! ";
    text += sichtbar(e.Text);
    text += '\n';
  }
  return text;
}

bool Verbindungsprotokoll::Schreiben(const std::filesystem::path& datei, Fehlerzustand& fehler) const {
  std::string text = Als_Text();
  std::string mit_crlf;
  // Reserves one extra byte per entry: sichtbar turns each LF inside a text into "<LF>", so each
  // entry's line has exactly one LF to gain a CR.
  mit_crlf.reserve(text.size() + eintraege_.size());
  for (const char c : text) {
    if (c == '\n') mit_crlf += '\r';
    mit_crlf += c;
  }
  return Bytes_Schreiben(datei, mit_crlf, fehler);
}

}  // namespace nczam
