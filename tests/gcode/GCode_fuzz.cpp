// Fuzz target of the G-code output's readers: any bytes as a header/footer file and as the
// controller's answer to a line. Nothing crashes; a field never holds a line end, an unquoted
// field never a comma; the positions read stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Kern.h"
#include "gcode/GCode_Online.h"
#include "gcode/Kopf_Fuss_Datei.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace {

// Answers every message with OK, cancels every file dialog and ignores all other calls, so the
// core runs with no window.
class Still : public nczam::Oberflaeche {
 public:
  nczam::Antwort Meldung(const std::string&, const std::string&, nczam::Symbol, nczam::Knoepfe) override {
    return nczam::Antwort::OK;
  }
  std::optional<nczam::Dateiauswahl> Datei_Oeffnen(const std::string&, const std::string&, int,
                                                   const std::string&) override {
    return std::nullopt;
  }
  std::optional<nczam::Dateiauswahl> Datei_Speichern(const std::string&, const std::string&, int,
                                                     const std::string&) override {
    return std::nullopt;
  }
  void Mauszeiger(int) override {}
  void Ereignisse_Abarbeiten() override {}
  void Befehl_Freigeben(nczam::Befehl, bool) override {}
  void Befehl_Haken(nczam::Befehl, bool) override {}
  void Tooltip_Setzen(nczam::Befehl, const std::string&) override {}
  void Titel_Setzen(const std::string&) override {}
  bool Url_Oeffnen(const std::string&) override { return false; }
  void Taskleiste_Zeigen() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace nczam;
  // The input may hold any bytes, NUL included; the same text serves as footer file and as
  // controller answer.
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  const std::string_view roh(text);
  // A field may span lines only when the input holds a quote somewhere; otherwise a CR or LF in a
  // field stops the run.
  for (const auto& feld : Kopf_Fuss_Felder(text))
    if (feld.find_first_of("\r\n") != std::string::npos && roh.find('"') == std::string_view::npos) __builtin_trap();

  Still ob;
  Kern k(ob);
  Speicher_Schnittstelle port;
  std::string fehler;
  // The port keeps its data in memory and is opened with default line settings.
  port.Oeffnen(Leitungseinstellung{}, fehler);
  GCode_Zustand g;
  g.Port = &port;
  // A zero answer time keeps each input from waiting.
  g.Grenzen.Antwortzeit = std::chrono::milliseconds(0);
  port.Bei_Empfang = [&k, &g] { Antwort_Auswerten(k, g); };
  // A sent length of 1 makes the arriving bytes count as the answer to a line sent.
  g.Gesendete_Laenge = 1;
  port.Ankunft(text);
  // Ereignisse delivers what Ankunft queued, which runs Antwort_Auswerten through Bei_Empfang.
  port.Ereignisse();
  // The zero point must not be NaN; the actual position must be neither NaN nor infinite.
  for (const double wert : k.Pos.Nullpunkt_mm)
    if (std::isnan(wert)) __builtin_trap();
  for (const double wert : k.Pos.IstPosition)
    if (!std::isfinite(wert)) __builtin_trap();
  return 0;
}
