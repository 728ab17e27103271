// The file an import reads, whole and decoded as stored text files are, without the copies of a
// growing string: read once into memory in huge pages and, when it is well-formed UTF-8 (as
// nearly every drawing is), read from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Fehler.h"

namespace nczam {

// The high bit of each zero byte of the word, and no other below the lowest zero byte (above
// it a borrow may set more, which a caller looking for the first never reads): a line end or
// separator found eight bytes at a time, as Nullbytes(w ^ 0x0A0A...) for "\n".
constexpr std::uint64_t Nullbytes(std::uint64_t w) {
  return (w - 0x0101010101010101ULL) & ~w & 0x8080808080808080ULL;
}

// Error numbers of the file check of an import (the Windows-era numbers where one fits; 75
// is not used, its report says "Datei ist schreibgeschützt").
namespace Importfehlernummer {
inline constexpr long Kein_Speicher = 7;
inline constexpr long Ordner = 52;                 // a folder where a file was named
inline constexpr long Datei_fehlt = Fehlernummer::Datei_nicht_gefunden;  // 53
inline constexpr long Lesefehler = 57;              // the system could not read it
inline constexpr long Keine_Datei = 68;             // a device, a named pipe, a socket
inline constexpr long Keine_Leseberechtigung = 70;
inline constexpr long Kein_Inhalt = 321;            // empty, binary, nothing the reader knows
}  // namespace Importfehlernummer

// The pending error of a file an import cannot open, from the error number of the system
// (errno of open or read): its number and "Datei NAME: …" naming the file as the user did.
void Dateifehler_Setzen(Fehlerzustand& fehler, const std::string& name, int systemfehler);

// Checks the file an import is to read before anything is read: it must be an existing,
// readable, regular file with text in it. A folder, a device, a named pipe (never opened, so
// nothing waits for a writer), an unreadable file, an empty file (nothing but blanks) and a
// binary file (zero bytes near its start) give false and a pending error of their own whose
// description names the file ("Datei NAME: …").
bool Importdatei_Pruefen(const std::filesystem::path& datei, Fehlerzustand& fehler);

class Importtext {
 public:
  // The file's text as Textdatei_Lesen gives it; nothing and a pending error on failure
  // (as Dateifehler_Setzen: 53 when the file does not exist, its own number for a folder, a
  // device or a named pipe, which is never opened, an unreadable file or a read error).
  static std::optional<Importtext> Lesen(const std::filesystem::path& datei, Fehlerzustand& fehler);

  Importtext(Importtext&& anderer) noexcept;
  Importtext& operator=(Importtext&&) = delete;
  Importtext(const Importtext&) = delete;
  Importtext& operator=(const Importtext&) = delete;
  ~Importtext();

  std::string_view Text() const { return text_; }
  // The text before the place (a place in Text()) has been read for the last time: the memory
  // of its whole pages goes back to the system. Does nothing for a text converted from
  // Windows-1252 or a small file.
  void Freigeben_Bis(const char* stelle);

 private:
  Importtext() = default;

  char* roh_ = nullptr;       // the file's bytes
  std::size_t platz_ = 0;     // bytes held at roh_
  std::string umgesetzt_;     // the text of a file that was not UTF-8
  std::string_view text_;
  std::size_t freigegeben_ = 0;  // bytes at roh_ handed back
};

}  // namespace nczam
