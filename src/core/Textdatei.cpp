// Stored text files: decoding Windows-1252 or UTF-8, writing Windows-1252 with CR LF, atomic replace.
#include "core/Textdatei.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nczam {

namespace {

// Code points of the Windows-1252 bytes 0x80..0x9F; the five unassigned bytes stand for the
// C1 control of the same number, so every byte has a character and back.
constexpr std::array<char32_t, 32> win1252_80_9F{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes one code point as one to four UTF-8 bytes by its range. For example, U+20AC is at least
// 0x800 and below 0x10000, so it takes three bytes: E2 82 AC.
void utf8_anhaengen(std::string& s, char32_t c) {
  if (c < 0x80) {
    s.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (c >> 6)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (c >> 12)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (c >> 18)));
    s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at i; nothing when it is malformed. Advances i past it.
std::optional<char32_t> utf8_zeichen(std::string_view s, size_t& i) {
  // The caller must keep i below s.size(); a byte below 0x80 is a whole character.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int folge;
  char32_t c;
  char32_t minimum;
  if ((b0 & 0xE0) == 0xC0) {
    folge = 1, c = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    folge = 2, c = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    folge = 3, c = b0 & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence whose continuation bytes would run past the end is malformed. For example, a lone
  // C3 as the last byte fails here.
  if (i + static_cast<size_t>(folge) >= s.size()) return std::nullopt;
  for (int k = 1; k <= folge; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, values beyond U+10FFFF and surrogates. For example, C0 80 decodes to
  // 0, which is below the minimum 0x80.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // i moves only on success, so after a failure it still points at the bad lead byte.
  i += static_cast<size_t>(folge) + 1;
  return c;
}

// Writes all bytes, resuming after interruptions and short writes.
bool alles_schreiben(int fd, std::string_view daten) {
  while (!daten.empty()) {
    // write may take fewer bytes than asked for.
    const ssize_t n = ::write(fd, daten.data(), daten.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write, the written prefix is dropped and the rest is written on the next loop.
    daten.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool Ist_Utf8(std::string_view bytes) {
  size_t i = 0;
  // Stops at the first malformed sequence. Empty input is well-formed.
  while (i < bytes.size())
    if (!utf8_zeichen(bytes, i)) return false;
  return true;
}

std::string Win1252_zu_Utf8(std::string_view bytes) {
  std::string s;
  // Extra room is reserved because bytes from 0x80 up take two or three bytes in UTF-8.
  s.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes outside 0x80..0x9F have the code point of their own value. For example, 0xE4 becomes
    // U+00E4, written as C3 A4.
    utf8_anhaengen(s, b >= 0x80 && b <= 0x9F ? win1252_80_9F[b - 0x80] : char32_t{b});
  }
  return s;
}

std::optional<std::string> Utf8_zu_Win1252(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = utf8_zeichen(text, i);
    if (!c) return std::nullopt;
    // Code points below 0x80 and from 0xA0 to 0xFF are the same single byte in Windows-1252.
    if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) {
      s.push_back(static_cast<char>(*c));
      continue;
    }
    bool gefunden = false;
    // The table index gives the byte. For example, U+20AC is at index 0, so it becomes 0x80.
    for (size_t k = 0; k < win1252_80_9F.size(); ++k) {
      if (win1252_80_9F[k] == *c) {
        s.push_back(static_cast<char>(0x80 + k));
        gefunden = true;
        break;
      }
    }
    // Any other character, such as U+0100, makes the whole conversion fail.
    if (!gefunden) return std::nullopt;
  }
  return s;
}

std::string Text_Dekodieren(std::string_view bytes) {
  // The byte order mark is removed before the check, so a file with a BOM and valid UTF-8 is taken
  // as UTF-8.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (Ist_Utf8(bytes)) return std::string(bytes);
  return Win1252_zu_Utf8(bytes);
}

std::optional<std::string> Textdatei_Lesen(const std::filesystem::path& datei, Fehlerzustand& fehler) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // errno is read here, before Setzen runs.
    const bool fehlt = errno == ENOENT || errno == ENOTDIR;
    fehler.Setzen(fehlt ? Fehlernummer::Datei_nicht_gefunden : Fehlernummer::Pfad_Dateizugriff);
    return std::nullopt;
  }
  std::string bytes;
  std::array<char, 65536> puffer;
  for (;;) {
    const ssize_t n = ::read(fd, puffer.data(), puffer.size());
    // A read of zero bytes marks the end of the file.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);  // a folder opens but cannot be read (EISDIR)
      fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
      return std::nullopt;
    }
    bytes.append(puffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  // The descriptor is closed before decoding, on every path.
  return Text_Dekodieren(bytes);
}

Dateiersatz::~Dateiersatz() { verwerfen(); }

// Setting fd_ to -1 makes a second call, for example from the destructor after Abschliessen, do
// nothing.
void Dateiersatz::verwerfen() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
}

bool Dateiersatz::Oeffnen(const std::filesystem::path& datei) {
  // A temporary file left from an earlier Oeffnen is removed first.
  verwerfen();
  ziel_ = datei;
  std::error_code ec;
  // Without a resolved target, the rename would replace the link itself. If canonical fails, the
  // link path is kept.
  if (std::filesystem::is_symlink(datei, ec)) {
    const auto aufgeloest = std::filesystem::canonical(datei, ec);
    if (!ec) ziel_ = aufgeloest;
  }
  // The name is hidden and made per process, for example ".daten.txt.4711.tmp". It sits in the
  // target's folder so that rename stays within one file system.
  std::string temp_name = ".";
  temp_name += ziel_.filename().string();
  temp_name += '.';
  temp_name += std::to_string(::getpid());
  temp_name += ".tmp";
  temp_ = ziel_.parent_path() / temp_name;
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // Each Oeffnen resets the error state.
  gut_ = fd_ >= 0;
  return gut_;
}

bool Dateiersatz::Schreiben(std::string_view bytes) {
  // A failure is sticky: later writes are skipped until the next Oeffnen.
  gut_ = gut_ && fd_ >= 0 && alles_schreiben(fd_, bytes);
  return gut_;
}

bool Dateiersatz::Neu_Beginnen() {
  gut_ = gut_ && fd_ >= 0 && ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
  return gut_;
}

bool Dateiersatz::Abschliessen() {
  if (fd_ < 0) return false;
  // The replacement keeps the file's mode and, where the process may set them, its owner and
  // group: a file kept private (0600) stays private. A file system without modes keeps its own.
  struct stat alt {};
  // Only an existing target passes on its mode. A new file keeps 0666 as reduced by the umask, and
  // the results of fchmod and fchown are ignored.
  if (gut_ && ::stat(ziel_.c_str(), &alt) == 0) {
    [[maybe_unused]] const int modus = ::fchmod(fd_, alt.st_mode & 07777);
    // Without the right to change the owner, the group is still tried.
    if (::fchown(fd_, alt.st_uid, alt.st_gid) != 0) {
      [[maybe_unused]] const int nur_gruppe = ::fchown(fd_, static_cast<uid_t>(-1), alt.st_gid);
    }
  }
  // The data reaches the disk before the new file becomes visible under the target's name.
  bool gut = gut_ && ::fsync(fd_) == 0;
  // The descriptor is closed even after a failure, and a failing close also counts as a failure.
  gut = ::close(fd_) == 0 && gut;
  fd_ = -1;
  if (gut) gut = ::rename(temp_.c_str(), ziel_.c_str()) == 0;
  // On any failure the temporary file is removed and the target stays as it was.
  if (!gut) ::unlink(temp_.c_str());
  return gut;
}

bool Bytes_Schreiben(const std::filesystem::path& datei, std::string_view bytes, Fehlerzustand& fehler) {
  Dateiersatz ersatz;
  // If Oeffnen succeeds but a later step fails, the destructor or Abschliessen removes the
  // temporary file.
  if (ersatz.Oeffnen(datei) && ersatz.Schreiben(bytes) && ersatz.Abschliessen()) return true;
  fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
  return false;
}

bool Textdatei_Schreiben(const std::filesystem::path& datei, const std::vector<std::string>& zeilen,
                         Fehlerzustand& fehler) {
  std::string text;
  for (const auto& zeile : zeilen) {
    text += zeile;
    text += "\r\n";
  }
  // The lines are kept as UTF-8 when they cannot all be converted.
  return Bytes_Schreiben(datei, Utf8_zu_Win1252(text).value_or(text), fehler);
}

}  // namespace nczam
