// The NC Pilot controller simulated: a pure model that answers the PC's 64-byte frames with 32-byte
// replies, and the same model on a pseudo-terminal answering from its own thread.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace nczam {

using NCP_Rahmen = std::array<std::uint8_t, 64>;
using NCP_Antwort = std::array<std::uint8_t, 32>;
// The value bytes of one parameter (reply bytes 4 .. 19).
using NCP_Parameterwert = std::array<std::uint8_t, 16>;

// The controller without any I/O. Bytes go in as the PC sent them (any split), replies come out;
// the time is passed in, so the buffer drains exactly as far as the caller's clock says.
//
// Reply of the status modes (0 and 2):
//   0 mode | 1 switch bits | 3..14 X, Y, Z steps | 15..18 C | 19 = 1 (steps) | 20 frames held
//   (at most 100) | 21, 22, 24 acknowledgement: 2, command byte, 0 after a motion frame, else
//   0, 0, 0 | 26 error count | 27 reply counter.
// Reply of the parameter mode (1): 0 = 1 | 2 group | 3 index | 4..19 value | 27 reply counter.
class NCP_Steuerungsmodell {
 public:
  using Zeit = std::chrono::steady_clock::time_point;

  // Switch bits of reply byte 1.
  static constexpr std::uint8_t kSchalter_X = 1, kSchalter_Y = 2, kSchalter_Z = 4, kSchalter_W = 8,
                                kNot_Aus = 16;
  // How long a reference run takes before all positions are 0.
  static constexpr double kReferenzfahrt_Sekunden = 0.5;

  NCP_Steuerungsmodell();

  // Takes the bytes that arrived at the time jetzt and returns the replies to every frame they
  // complete (32 bytes each; nothing while silent). The buffer drains up to jetzt first.
  std::string Empfangen(std::string_view bytes, Zeit jetzt);
  // Lets the buffer drain up to jetzt. The first call (or the first frame) starts the clock;
  // a time before the last one is taken as the last one.
  void Fortschreiten(Zeit jetzt);

  // The reply the controller would give to a poll now (without counting it).
  NCP_Antwort Zustand() const;

  // Settable from outside.
  void Schalter_Setzen(std::uint8_t bits) { schalter_ = bits; }
  std::uint8_t Schalter() const { return schalter_; }
  void Fehlerzahl_Setzen(std::uint8_t n) { fehlerzahl_ = n; }
  // Silent: frames are still taken, but nothing is answered.
  void Stumm_Setzen(bool ja) { stumm_ = ja; }
  bool Stumm() const { return stumm_; }
  // Every motion frame is executed at once; the buffer stays empty.
  void Puffer_immer_frei_Setzen(bool ja);
  bool Puffer_immer_frei() const { return immer_frei_; }
  // Frames the buffer holds at most (90); a motion frame beyond it is dropped and counted.
  void Kapazitaet_Setzen(int rahmen) { kapazitaet_ = rahmen < 1 ? 1 : rahmen; }
  int Kapazitaet() const { return kapazitaet_; }
  // The mode byte (2 after start-up); a value above 2 lets a test show an out-of-step reply.
  void Modus_Setzen(std::uint8_t modus) { modus_ = modus; }
  std::uint8_t Modus() const { return modus_; }
  // Whether received frames are kept (Rahmen()); the command-line simulator turns it off.
  bool Aufzeichnen = true;
  // Called with every complete frame as it is taken (the command-line simulator's read-out).
  std::function<void(const NCP_Rahmen&)> Bei_Rahmen;

  // Readable.
  const std::vector<NCP_Rahmen>& Rahmen() const { return rahmen_; }
  void Rahmen_Vergessen() { rahmen_.clear(); }
  long Rahmenzahl() const { return rahmenzahl_; }
  long Verworfene_Rahmen() const { return verworfen_; }
  // Motion frames in the buffer, the one being executed included.
  int Gehaltene_Rahmen() const { return static_cast<int>(puffer_.size()); }
  // X, Y, Z, C in steps, as far as the moves have drained.
  std::array<std::int32_t, 4> Position() const;
  void Position_Setzen(const std::array<std::int32_t, 4>& p);

  // The parameter store: 16 value bytes per (group, index), with defaults for every parameter.
  const std::map<std::pair<int, int>, NCP_Parameterwert>& Parameterspeicher() const { return parameter_; }
  // The value of (group, index); 16 zero bytes when the controller has no such parameter.
  NCP_Parameterwert Parameter(int gruppe, int index) const;
  void Parameter_Setzen(int gruppe, int index, const NCP_Parameterwert& wert) { parameter_[{gruppe, index}] = wert; }
  // Value bytes of 32-bit integers (little endian, one after the other) and of a float.
  static NCP_Parameterwert Ganzzahlwert(std::initializer_list<std::int32_t> werte);
  static NCP_Parameterwert Gleitzahlwert(float wert);
  // The order block: flag bytes and axis codes (0 X, 1 Y, 2 Z, 3 C) in reference order.
  static NCP_Parameterwert Reihenfolgewert(const std::array<std::uint8_t, 4>& negativ,
                                           const std::array<std::uint8_t, 4>& achsen);

 private:
  enum class Art { Abfrage, Bewegung, Parameter };
  NCP_Antwort rahmen_nehmen(const NCP_Rahmen& r, Zeit jetzt);
  NCP_Antwort statusantwort(std::uint8_t quittung_befehl) const;
  void ausfuehren(const NCP_Rahmen& r);
  static double dauer(const NCP_Rahmen& r);
  void laufende_strecke(const NCP_Rahmen& r, double sekunden, std::array<std::int32_t, 4>& pos) const;

  std::string eingang_;
  std::uint8_t modus_ = 2;
  std::uint8_t schalter_ = 0;
  std::uint8_t fehlerzahl_ = 0;
  std::uint8_t antwortzaehler_ = 0;
  bool stumm_ = false;
  bool immer_frei_ = false;
  int kapazitaet_ = 90;

  std::deque<NCP_Rahmen> puffer_;
  double im_rahmen_ = 0;  // seconds the first frame of the buffer has run
  Zeit uhr_{};
  bool uhr_laeuft_ = false;
  std::array<std::int32_t, 4> position_{};  // after the frames already done

  std::vector<NCP_Rahmen> rahmen_;
  long rahmenzahl_ = 0;
  long verworfen_ = 0;
  std::map<std::pair<int, int>, NCP_Parameterwert> parameter_;
  // The last parameter reply, repeated to polls in mode 1.
  NCP_Antwort letzte_parameterantwort_{};
};

// One short line about a frame: the command, the frame counter and the segments or values.
std::string NCP_Rahmen_Beschreibung(const NCP_Rahmen& r);

// A line typed at the running simulator: "x", "y", "z", "w", "not" toggle a switch bit, "still"
// the silence, "frei" the always-free buffer; "status" and "" show the state. Returns the line
// to show (a German hint for anything else).
std::string NCP_Simulationsbefehl(NCP_Steuerungsmodell& m, std::string_view eingabe);

// The model on a pseudo-terminal pair: the PC side opens Geraet() as its serial port, the
// controller answers on the master side from its own thread and drains its buffer by real time.
class NCP_Simulierte_Steuerung {
 public:
  // Opens the pair. With a path, a symbolic link to the device is made there (an old link
  // there is replaced) and removed at the end. Geraet() is empty and Fehler() says why when
  // it failed.
  explicit NCP_Simulierte_Steuerung(std::string verknuepfung = {});
  ~NCP_Simulierte_Steuerung();
  NCP_Simulierte_Steuerung(const NCP_Simulierte_Steuerung&) = delete;
  NCP_Simulierte_Steuerung& operator=(const NCP_Simulierte_Steuerung&) = delete;

  const std::string& Geraet() const { return geraet_; }
  const std::string& Verknuepfung() const { return verknuepfung_; }
  const std::string& Fehler() const { return fehler_; }

  void Starten();
  void Anhalten();
  // Runs f on the model under the controller's lock, after letting the buffer drain to now.
  void Modell(const std::function<void(NCP_Steuerungsmodell&)>& f);
  // The controller is unplugged: its thread stops and the master side is closed, so that the
  // PC side sees a dead line. It cannot be started again.
  void Schliessen();

 private:
  void lauf();

  int master_ = -1;
  std::string geraet_, verknuepfung_, fehler_;
  bool verknuepft_ = false;
  std::thread faden_;
  std::atomic<bool> laeuft_{false};
  std::mutex sperre_;
  NCP_Steuerungsmodell modell_;
};

}  // namespace nczam
