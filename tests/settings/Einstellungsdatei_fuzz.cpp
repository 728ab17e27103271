// Fuzz target of the settings readers: any bytes as a settings or position file. Reading never
// crashes, and what it read writes out to a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Textdatei.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"

namespace {

std::string zusammen(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const auto& z : zeilen) text += z + "\r\n";
  return text;
}

template <class Satz, class Lesen, class Zeilen>
void pruefen(const std::string& text, Lesen lesen, Zeilen zeilen) {
  Satz erst{};
  lesen(text, erst);
  const std::string geschrieben = zusammen(zeilen(erst));
  Satz zweit{};
  if (lesen(geschrieben, zweit).Anstehend()) __builtin_trap();
  if (zusammen(zeilen(zweit)) != geschrieben) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace nczam;
  const std::string text = Text_Dekodieren(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  pruefen<Einstellungen>(text, Einstellungen_aus_Text, Einstellungen_Zeilen);
  pruefen<Positionen>(text, Positionen_aus_Text, Positionen_Zeilen);
  return 0;
}
