// Frame traces of the NC Pilot link: every frame sent and every reply read as one hex line with
// its time, for users who debug a link and for comparisons.
#include "ncpilot/NCP_Mitschrift.h"

namespace nczam {

std::string NCP_Mitschrift_Zeile(long millisekunden, bool gesendet, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string zeit = std::to_string(millisekunden);
  std::string zeile;
  zeile.reserve(12 + 3 * bytes.size());
  if (zeit.size() < 8) zeile.append(8 - zeit.size(), ' ');
  zeile += zeit;
  zeile += gesendet ? " S" : " E";
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    zeile += ' ';
    zeile += kHex[u >> 4];
    zeile += kHex[u & 0x0F];
  }
  zeile += '\n';
  return zeile;
}

void NCP_Mitschrift_Einrichten(NCP_Zustand& n, std::ostream& aus) {
  const auto beginn = std::chrono::steady_clock::now();
  n.Mitschrift = [&aus, beginn](bool gesendet, std::string_view bytes) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - beginn);
    // Flushed with every line: a run broken off (Ctrl+C) keeps its trace up to the last frame.
    aus << NCP_Mitschrift_Zeile(static_cast<long>(ms.count()), gesendet, bytes) << std::flush;
  };
}

std::string NCP_Mitschrift_ohne_Zeit(std::string_view spur, bool nur_rahmen) {
  std::string aus;
  const std::string abfrage = [] {
    std::string a = "S";
    for (int i = 0; i < 64; ++i) a += " 00";
    return a;
  }();
  while (!spur.empty()) {
    const size_t ende = spur.find('\n');
    std::string_view zeile = spur.substr(0, ende);
    spur.remove_prefix(ende == std::string_view::npos ? spur.size() : ende + 1);
    while (!zeile.empty() && zeile.front() == ' ') zeile.remove_prefix(1);
    const size_t leer = zeile.find(' ');
    if (leer == std::string_view::npos) continue;
    zeile.remove_prefix(leer + 1);
    if (nur_rahmen && (zeile.substr(0, 1) != "S" || zeile == abfrage)) continue;
    aus += zeile;
    aus += '\n';
  }
  return aus;
}

}  // namespace nczam
