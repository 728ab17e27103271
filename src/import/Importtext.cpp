// The file an import reads, whole, in huge pages.
#include "import/Importtext.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "core/Grossseiten.h"
#include "core/Textdatei.h"

namespace nczam {

namespace {

// Length of the leading run of ASCII bytes, eight at a time.
std::size_t ascii_anfang(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if ((w & 0x8080808080808080ULL) != 0) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

void fehler_setzen(Fehlerzustand& fehler, long nummer, const std::string& name, const std::string& satz) {
  fehler.Setzen(nummer, "Datei " + name + ": " + satz);
}

// What the file is when it is not a regular file: its error. True for a regular file.
bool art_pruefen(mode_t art, Fehlerzustand& fehler, const std::string& name) {
  if (S_ISREG(art)) return true;
  if (S_ISDIR(art)) {
    fehler_setzen(fehler, Importfehlernummer::Ordner, name, "Das ist ein Ordner, keine Datei.");
  } else if (S_ISFIFO(art)) {
    fehler_setzen(fehler, Importfehlernummer::Keine_Datei, name,
                  "Das ist eine benannte Pipe (FIFO), keine Datei; sie wird nicht geöffnet.");
  } else if (S_ISSOCK(art)) {
    fehler_setzen(fehler, Importfehlernummer::Keine_Datei, name, "Das ist ein Socket, keine Datei.");
  } else {
    fehler_setzen(fehler, Importfehlernummer::Keine_Datei, name, "Das ist ein Gerät, keine Datei.");
  }
  return false;
}

// Opens a regular file for reading; -1 and a pending error otherwise. Whatever is not a
// regular file is refused before it is opened (a named pipe would wait for a writer), and
// once more after opening, in case the name was changed in between.
int oeffnen(const std::filesystem::path& datei, Fehlerzustand& fehler, struct stat& st) {
  const std::string name = datei.string();
  if (::stat(datei.c_str(), &st) != 0) {
    Dateifehler_Setzen(fehler, name, errno);
    return -1;
  }
  if (!art_pruefen(st.st_mode, fehler, name)) return -1;
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    Dateifehler_Setzen(fehler, name, errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !art_pruefen(st.st_mode, fehler, name)) {
    if (!fehler.Anstehend()) Dateifehler_Setzen(fehler, name, errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void Dateifehler_Setzen(Fehlerzustand& fehler, const std::string& name, int systemfehler) {
  switch (systemfehler) {
    case ENOENT:
    case ENOTDIR:
      fehler_setzen(fehler, Importfehlernummer::Datei_fehlt, name, "Die Datei gibt es nicht.");
      return;
    case EACCES:
    case EPERM:
      fehler_setzen(fehler, Importfehlernummer::Keine_Leseberechtigung, name,
                    "Keine Berechtigung, die Datei zu lesen.");
      return;
    case EISDIR:
      fehler_setzen(fehler, Importfehlernummer::Ordner, name, "Das ist ein Ordner, keine Datei.");
      return;
    case ENOMEM:
      fehler_setzen(fehler, Importfehlernummer::Kein_Speicher, name, "Nicht genug Speicher, um die Datei zu lesen.");
      return;
    default:
      fehler_setzen(fehler, Importfehlernummer::Lesefehler, name,
                    "Die Datei kann nicht gelesen werden (Systemfehler " + std::to_string(systemfehler) + ").");
  }
}

bool Importdatei_Pruefen(const std::filesystem::path& datei, Fehlerzustand& fehler) {
  struct stat st {};
  const int fd = oeffnen(datei, fehler, st);
  if (fd < 0) return false;
  // The start of the file tells an empty or a binary file from a text.
  char anfang[4096];
  ssize_t n;
  do {
    n = ::pread(fd, anfang, sizeof anfang, 0);
  } while (n < 0 && errno == EINTR);
  const int lesefehler = errno;
  ::close(fd);
  const std::string name = datei.string();
  if (n < 0) {
    Dateifehler_Setzen(fehler, name, lesefehler);
    return false;
  }
  const std::string_view bytes(anfang, static_cast<std::size_t>(n));
  const bool ganz = static_cast<std::size_t>(n) < sizeof anfang;
  if (ganz && bytes.find_first_not_of(" \t\r\n\f\v\x1A") == std::string_view::npos) {
    fehler_setzen(fehler, Importfehlernummer::Kein_Inhalt, name, "Die Datei ist leer.");
    return false;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    fehler_setzen(fehler, Importfehlernummer::Kein_Inhalt, name,
                  bytes.rfind("AutoCAD Binary DXF", 0) == 0
                      ? "Das ist eine binäre DXF-Datei; gelesen wird DXF als Text (ASCII-DXF)."
                      : "Die Datei enthält Binärdaten (Nullbytes), keine Zeichnung als Text.");
    return false;
  }
  return true;
}

Importtext::Importtext(Importtext&& anderer) noexcept
    : roh_(std::exchange(anderer.roh_, nullptr)),
      platz_(std::exchange(anderer.platz_, 0)),
      umgesetzt_(std::move(anderer.umgesetzt_)),
      text_(std::exchange(anderer.text_, {})),
      freigegeben_(std::exchange(anderer.freigegeben_, 0)) {
  // A text converted from Windows-1252 lies in the string, which has moved.
  if (!umgesetzt_.empty()) text_ = umgesetzt_;
}

void Importtext::Freigeben_Bis(const char* stelle) {
  if (roh_ == nullptr || platz_ < kGrossseiten_ab || !umgesetzt_.empty()) return;
  if (stelle < roh_ || stelle > roh_ + platz_) return;
  // Whole pages only, and in steps of some size: each call is a system call.
  constexpr std::size_t kSeite = 4096;
  constexpr std::size_t kSchritt = std::size_t{2} << 20;
  const auto ende = static_cast<std::size_t>(stelle - roh_) / kSeite * kSeite;
  if (ende < freigegeben_ + kSchritt) return;
  ::madvise(roh_ + freigegeben_, ende - freigegeben_, MADV_DONTNEED);
  freigegeben_ = ende;
}

Importtext::~Importtext() { Grossseiten_Freigeben(roh_, platz_); }

std::optional<Importtext> Importtext::Lesen(const std::filesystem::path& datei, Fehlerzustand& fehler) {
  struct stat st {};
  const int fd = oeffnen(datei, fehler, st);
  if (fd < 0) return std::nullopt;
  Importtext t;
  // Room for the file as it is now and a little more; a file that grows meanwhile is read on.
  std::size_t platz = 1 << 16;
  if (st.st_size > 0) platz = static_cast<std::size_t>(st.st_size) + 4096;
  std::size_t laenge = 0;
  try {
    t.roh_ = static_cast<char*>(Grossseiten_Holen(platz));
    t.platz_ = platz;
    for (;;) {
      if (laenge == t.platz_) {
        char* groesser = static_cast<char*>(Grossseiten_Holen(2 * t.platz_));
        std::memcpy(groesser, t.roh_, laenge);
        Grossseiten_Freigeben(t.roh_, t.platz_);
        t.roh_ = groesser;
        t.platz_ *= 2;
      }
      const ssize_t n = ::read(fd, t.roh_ + laenge, t.platz_ - laenge);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        const int systemfehler = errno;
        ::close(fd);
        Dateifehler_Setzen(fehler, datei.string(), systemfehler);
        return std::nullopt;
      }
      laenge += static_cast<std::size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    Dateifehler_Setzen(fehler, datei.string(), ENOMEM);
    return std::nullopt;
  }
  ::close(fd);
  // Decoded as Text_Dekodieren does: a UTF-8 byte order mark dropped, well-formed UTF-8 as it
  // is, anything else read as Windows-1252.
  std::string_view bytes(t.roh_, laenge);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // An ASCII start is well-formed and ends on a character boundary: only the rest is checked.
  if (Ist_Utf8(bytes.substr(ascii_anfang(bytes)))) {
    t.text_ = bytes;
  } else {
    t.umgesetzt_ = Win1252_zu_Utf8(bytes);
    t.text_ = t.umgesetzt_;
  }
  return t;
}

}  // namespace nczam
