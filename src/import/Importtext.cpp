// The file an import reads, whole, in huge pages.
#include "import/Importtext.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

}  // namespace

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
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const bool fehlt = errno == ENOENT || errno == ENOTDIR;
    fehler.Setzen(fehlt ? Fehlernummer::Datei_nicht_gefunden : Fehlernummer::Pfad_Dateizugriff);
    return std::nullopt;
  }
  Importtext t;
  struct stat st {};
  // Room for the file as it is now and a little more; a file that grows meanwhile is read on.
  std::size_t platz = 1 << 16;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) platz = static_cast<std::size_t>(st.st_size) + 4096;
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
        ::close(fd);  // a folder opens but cannot be read (EISDIR)
        fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
        return std::nullopt;
      }
      laenge += static_cast<std::size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    fehler.Setzen(Fehlernummer::Pfad_Dateizugriff);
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
