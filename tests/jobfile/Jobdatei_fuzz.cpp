// Fuzz target of a job-file reader (NCZAM_JOBFORM 0: the point-table form with its legacy layout,
// 1: the G-code form): any bytes as such a file. Reading never crashes; a job read whole reads
// back, once written, to a table that writes the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Textdatei.h"
#include "jobfile/Jobdatei.h"

namespace {

using namespace nczam;

// Written, read back, written again: the same text (the first write of a point-table-form file
// may still turn an empty arc cell into "0", so the second and third writes are compared).
template <class Schreiben, class Lesen>
void stabil(const Punkttabelle& t, Schreiben schreiben, Lesen lesen) {
  Fehlerzustand f;
  auto text = schreiben(t, f);
  for (int runde = 0; text && runde < 2; ++runde) {
    Punkttabelle zurueck;
    if (!lesen(zurueck, *text, f)) __builtin_trap();
    const auto wieder = schreiben(zurueck, f);
    if (!wieder) __builtin_trap();
    if (runde == 1 && *wieder != *text) __builtin_trap();
    text = wieder;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string text = Text_Dekodieren(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  auto zmw = [](const Punkttabelle& t, Fehlerzustand& f) { return ZMW_Text(t, f); };
  auto zmg = [](const Punkttabelle& t, Fehlerzustand& f) { return ZMG_Text(t, Jobzeilen::Alle, f); };
  auto zmw_lesen = [](Punkttabelle& t, const std::string& s, Fehlerzustand& f) { return ZMW_aus_Text(t, s, f); };
  auto zmg_lesen = [](Punkttabelle& t, const std::string& s, Fehlerzustand& f) { return ZMG_aus_Text(t, s, f); };
  Punkttabelle t;
  Fehlerzustand f;
  bool gelesen = false;
  if constexpr (NCZAM_JOBFORM == 0) {
    gelesen = ZMW_aus_Text(t, text, f);
  } else {
    gelesen = ZMG_aus_Text(t, text, f);
  }
  // A broken or cut-off file leaves the rows read so far, without their end row; the program
  // adds that row before anything is saved, so only a whole job has to read back.
  if (!gelesen) return 0;
  stabil(t, zmw, zmw_lesen);
  stabil(t, zmg, zmg_lesen);
  return 0;
}
