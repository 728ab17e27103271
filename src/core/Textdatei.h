// Stored text files: decoding Windows-1252 or UTF-8, writing Windows-1252 with CR LF, atomic replace.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fehler.h"

namespace nczam {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool Ist_Utf8(std::string_view bytes);
std::string Win1252_zu_Utf8(std::string_view bytes);
// UTF-8 to Windows-1252; nothing when a character has no Windows-1252 byte.
std::optional<std::string> Utf8_zu_Win1252(std::string_view text);
// File bytes as UTF-8 text: a UTF-8 byte order mark is dropped, well-formed UTF-8 is taken
// as it is, anything else is read as Windows-1252.
std::string Text_Dekodieren(std::string_view bytes);

// The whole file as UTF-8 text. Nothing and a pending error on failure: 53 when the file
// does not exist, 75 when it cannot be opened or read.
std::optional<std::string> Textdatei_Lesen(const std::filesystem::path& datei, Fehlerzustand& fehler);

// Replaces the file atomically with the bytes as they are: a temporary file beside it, with the
// mode and owner of the file it replaces, flushed to disk, then renamed over it. A symbolic link is followed, the file it points to is
// replaced. False and a pending error 75 on failure; the file is then unchanged and no
// temporary file is left.
bool Bytes_Schreiben(const std::filesystem::path& datei, std::string_view bytes, Fehlerzustand& fehler);

// The same replace for a file written in pieces, so that a large file never has to lie in
// memory whole. Nothing is visible at the file's path before Abschliessen succeeds; a writer
// destroyed before that removes its temporary file.
class Dateiersatz {
 public:
  Dateiersatz() = default;
  Dateiersatz(const Dateiersatz&) = delete;
  Dateiersatz& operator=(const Dateiersatz&) = delete;
  ~Dateiersatz();
  // Creates the temporary file beside the target (a symbolic link is followed).
  bool Oeffnen(const std::filesystem::path& datei);
  bool Schreiben(std::string_view bytes);
  // Drops what was written so far and starts the file again.
  bool Neu_Beginnen();
  // Gives the replacement the mode (and, where permitted, the owner and group) of the file it
  // replaces, flushes to disk and renames over the target.
  bool Abschliessen();

 private:
  void verwerfen();
  int fd_ = -1;
  bool gut_ = true;
  std::filesystem::path ziel_, temp_;
};

// Writes the lines, each ended by CR LF, in Windows-1252 (the whole file in UTF-8 when some
// character has no Windows-1252 byte, so nothing is lost), replaced as Bytes_Schreiben does.
bool Textdatei_Schreiben(const std::filesystem::path& datei, const std::vector<std::string>& zeilen,
                         Fehlerzustand& fehler);

}  // namespace nczam
