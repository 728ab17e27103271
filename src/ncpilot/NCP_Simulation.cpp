// The NC Pilot controller simulated: a pure model that answers the PC's 64-byte frames with 32-byte
// replies, and the same model on a pseudo-terminal answering from its own thread.
#include "ncpilot/NCP_Simulation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <poll.h>
#include <unistd.h>

#include "core/Zahlentext.h"
#include "ncpilot/Pseudoterminal.h"

namespace nczam {

namespace {

// Codes of the second byte. Motion frames carry 2 in byte 0 and parameter frames 1, so kSchreiben
// and kXY can share the value 17 without clashing.
constexpr std::uint8_t kXY = 17, kZ = 18, kPosition = 65, kReferenz = 49;
constexpr std::uint8_t kLesen = 33, kSchreiben = 17;

// Four bytes, lowest first, read as a signed number: 1,0,0,0 gives 1 and 255,255,255,255 gives −1.
std::int32_t zahl(const std::uint8_t* q) {
  const std::uint32_t u = std::uint32_t{q[0]} | std::uint32_t{q[1]} << 8 | std::uint32_t{q[2]} << 16 |
                          std::uint32_t{q[3]} << 24;
  return static_cast<std::int32_t>(u);
}

// The inverse of zahl: lowest byte first, negative values in two's complement.
void zahl_schreiben(std::uint8_t* z, std::int32_t wert) {
  const auto u = static_cast<std::uint32_t>(wert);
  for (int i = 0; i < 4; ++i) z[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Motion frames are the four codes with byte 0 equal to 2; only these go into the buffer.
bool bewegungsrahmen(const NCP_Rahmen& r) {
  return r[0] == 2 && (r[1] == kXY || r[1] == kZ || r[1] == kPosition || r[1] == kReferenz);
}

// Byte 6 counts the segments. The clamp to 6 keeps the reads at 8j and 8j+4 below offset 56.
int segmentzahl(const NCP_Rahmen& r) { return std::min<int>(r[6], 6); }

// Steps per second of a move frame; a speed of 0 or less executes at once.
double geschwindigkeit(const NCP_Rahmen& r) { return static_cast<double>(zahl(&r[2])); }

// Seconds for a step count at v steps per second: 4000 steps at 2000 gives 2. A speed of zero or
// less gives 0, so the frame is done at once.
double streckenzeit(std::int64_t schritte, double v) {
  return v > 0 ? static_cast<double>(schritte) / v : 0.0;
}

// Rounds the share of a step count to the nearest step: 1000 steps with 0.25 give 250.
std::int32_t anteil(std::int32_t schritte, double teil) {
  return static_cast<std::int32_t>(std::round(static_cast<double>(schritte) * teil));
}

std::string text(long n) { return Zahl_als_Text(static_cast<double>(n)); }

}  // namespace

// Parameters are keyed by group and index, and only keys set here can be written later. The stored
// parameter answer starts with byte 0 set to 1, so a poll in parameter mode before any read
// answers like a parameter reply.
NCP_Steuerungsmodell::NCP_Steuerungsmodell() {
  // Defaults a machine of 400 x 300 x 80 mm with 200 steps/mm might have.
  const auto g = [this](int gruppe, int index, std::initializer_list<std::int32_t> w) {
    parameter_[{gruppe, index}] = Ganzzahlwert(w);
  };
  const auto f = [this](int gruppe, int index, float w) { parameter_[{gruppe, index}] = Gleitzahlwert(w); };
  g(0, 0, {4000});  // Weglaenge
  g(0, 1, {400});   // Start-Stop
  g(0, 2, {20});    // Maximalgeschwindigkeit
  g(0, 3, {100});   // Motortestbeschleunigung
  f(1, 0, 2.0f);    // Startgeschwindigkeit
  f(1, 1, 20.0f);   // Fahrgeschwindigkeit
  f(1, 2, 40.0f);   // Eilgang
  f(1, 3, 5.0f);    // Manuelles Fahren (langsam)
  f(1, 4, 25.0f);   // Manuelles Fahren (schnell)
  f(1, 5, 10.0f);   // Referenzfahrt
  f(1, 6, 2.0f);    // Referenzfahrt (freifahren)
  g(1, 7, {100});   // Beschleunigung
  g(2, 0, {2});     // Zusatzsignal Spindel: Hi
  g(2, 1, {2});     // Kuehlung: Hi
  g(2, 2, {1});     // Stromabsenkung: Low
  g(2, 3, {3});     // Boost: deaktiviert
  // Richtung und Reihenfolge: Z first (upwards), then X and Y towards their negative ends, C.
  parameter_[{3, 4}] = Reihenfolgewert({0, 1, 1, 0}, {2, 0, 1, 3});
  for (int i = 0; i < 4; ++i) f(4, i, 200.0f);  // Aufloesung x, y, z, c
  for (int i = 4; i < 8; ++i) g(4, i, {0});     // Umkehrspiel x, y, z, c
  g(4, 8, {0, 0, 0, 0});                        // Richtungsumkehr
  g(4, 9, {-200, -150, -80, -360});             // Verfahrbereich von
  g(4, 10, {200, 150, 0, 360});                 // Verfahrbereich bis
  g(4, 11, {-200, 150, 0, 0});                  // Parkposition
  g(4, 12, {0, 0, 0, 0});                       // Nullpunkt
  g(4, 13, {5});                                // Sicherheitsabstand
  g(5, 0, {1});                                 // Werkzeugwechsel im Programm: ignorieren
  g(5, 1, {1});                                 // Referenzfahrt Zeitpunkt: nur manuell
  g(5, 2, {1000});                              // Spindelhochlauf
  g(5, 3, {500});                               // Werkzeuganschnitt
  g(5, 4, {3});                                 // Unbekannte Programmbefehle: fragen
  letzte_parameterantwort_[0] = 1;
}

// Each value takes four bytes, lowest first, at offsets 0, 4, 8 and on. Values that no longer fit
// are dropped, and unused bytes stay zero.
NCP_Parameterwert NCP_Steuerungsmodell::Ganzzahlwert(std::initializer_list<std::int32_t> werte) {
  NCP_Parameterwert w{};
  size_t i = 0;
  for (const std::int32_t v : werte) {
    if (i + 4 > w.size()) break;
    zahl_schreiben(&w[i], v);
    i += 4;
  }
  return w;
}

// Stores the float's bit pattern, taken as a 32-bit integer, in the same byte order.
NCP_Parameterwert NCP_Steuerungsmodell::Gleitzahlwert(float wert) {
  return Ganzzahlwert({std::bit_cast<std::int32_t>(wert)});
}

// The four direction flags go to bytes 0–3 and the four axis numbers to bytes 4–7.
NCP_Parameterwert NCP_Steuerungsmodell::Reihenfolgewert(const std::array<std::uint8_t, 4>& negativ,
                                                        const std::array<std::uint8_t, 4>& achsen) {
  NCP_Parameterwert w{};
  std::copy(negativ.begin(), negativ.end(), w.begin());
  std::copy(achsen.begin(), achsen.end(), w.begin() + 4);
  return w;
}

// An unknown address gives an all-zero value.
NCP_Parameterwert NCP_Steuerungsmodell::Parameter(int gruppe, int index) const {
  const auto it = parameter_.find({gruppe, index});
  return it == parameter_.end() ? NCP_Parameterwert{} : it->second;
}

// Turning it on executes every held frame at once, in order, and drops the time already spent in
// the first. Turning it off leaves an empty buffer that fills from then on.
void NCP_Steuerungsmodell::Puffer_immer_frei_Setzen(bool ja) {
  immer_frei_ = ja;
  if (!ja) return;
  for (const NCP_Rahmen& r : puffer_) ausfuehren(r);
  puffer_.clear();
  im_rahmen_ = 0;
}

// Seconds a motion frame takes: every XY segment the time of its longer axis at the frame's
// speed, a Z move its steps, a reference run a short fixed time, setting the position none.
double NCP_Steuerungsmodell::dauer(const NCP_Rahmen& r) {
  const double v = geschwindigkeit(r);
  switch (r[1]) {
    case kXY: {
      double t = 0;
      for (int j = 1; j <= segmentzahl(r); ++j) {
        const std::int64_t x = std::abs(std::int64_t{zahl(&r[static_cast<size_t>(8 * j)])});
        const std::int64_t y = std::abs(std::int64_t{zahl(&r[static_cast<size_t>(8 * j + 4)])});
        t += streckenzeit(std::max(x, y), v);
      }
      return t;
    }
    case kZ: return streckenzeit(std::abs(std::int64_t{zahl(&r[8])}), v);
    case kReferenz: return kReferenzfahrt_Sekunden;
    default: return 0;
  }
}

// XY and Z add their relative steps, kPosition overwrites all four counters from offsets 8–23, and
// the reference run zeroes them. Other codes change nothing.
void NCP_Steuerungsmodell::ausfuehren(const NCP_Rahmen& r) {
  switch (r[1]) {
    case kXY:
      for (int j = 1; j <= segmentzahl(r); ++j) {
        position_[0] += zahl(&r[static_cast<size_t>(8 * j)]);
        position_[1] += zahl(&r[static_cast<size_t>(8 * j + 4)]);
      }
      break;
    case kZ: position_[2] += zahl(&r[8]); break;
    case kPosition:
      for (size_t a = 0; a < 4; ++a) position_[a] = zahl(&r[8 + 4 * a]);
      break;
    case kReferenz: position_ = {}; break;
    default: break;
  }
}

// Adds to pos how far frame r has come after the given seconds (less than its whole time).
void NCP_Steuerungsmodell::laufende_strecke(const NCP_Rahmen& r, double sekunden,
                                            std::array<std::int32_t, 4>& pos) const {
  const double v = geschwindigkeit(r);
  if (v <= 0) return;
  if (r[1] == kZ) {
    const std::int32_t z = zahl(&r[8]);
    pos[2] += anteil(z, sekunden / streckenzeit(std::abs(std::int64_t{z}), v));
    return;
  }
  if (r[1] != kXY) return;
  for (int j = 1; j <= segmentzahl(r) && sekunden > 0; ++j) {
    const std::int32_t x = zahl(&r[static_cast<size_t>(8 * j)]);
    const std::int32_t y = zahl(&r[static_cast<size_t>(8 * j + 4)]);
    const double t = streckenzeit(std::max(std::abs(std::int64_t{x}), std::abs(std::int64_t{y})), v);
    if (sekunden >= t) {
      pos[0] += x;
      pos[1] += y;
    } else {
      pos[0] += anteil(x, sekunden / t);
      pos[1] += anteil(y, sekunden / t);
    }
    sekunden -= t;
  }
}

// The executed position plus the part of the first held frame done so far, so a reply in the
// middle of a move shows a position in between.
std::array<std::int32_t, 4> NCP_Steuerungsmodell::Position() const {
  std::array<std::int32_t, 4> p = position_;
  if (!puffer_.empty() && im_rahmen_ > 0) laufende_strecke(puffer_.front(), im_rahmen_, p);
  return p;
}

void NCP_Steuerungsmodell::Position_Setzen(const std::array<std::int32_t, 4>& p) {
  position_ = p;
}

// The first call only starts the clock. Elapsed time is never negative and the clock never goes
// back, so an earlier jetzt adds nothing. Example: with held frames of 0.3 s and 0.5 s and 0.6 s
// elapsed, the first is executed and the second has 0.3 s behind it.
void NCP_Steuerungsmodell::Fortschreiten(Zeit jetzt) {
  if (!uhr_laeuft_) {
    uhr_ = jetzt;
    uhr_laeuft_ = true;
  }
  double frei = std::max(0.0, std::chrono::duration<double>(jetzt - uhr_).count());
  if (jetzt > uhr_) uhr_ = jetzt;
  // Frames that take no time are done as soon as they are first in the buffer.
  while (!puffer_.empty()) {
    const double rest = dauer(puffer_.front()) - im_rahmen_;
    // A microsecond of slack, so that a frame's end is not missed by a rounding of the clock.
    if (frei + 1e-6 < rest) {
      im_rahmen_ += frei;
      break;
    }
    frei -= rest;
    ausfuehren(puffer_.front());
    puffer_.pop_front();
    im_rahmen_ = 0;
  }
}

// Reply layout: byte 0 mode, 1 switches, 3–18 the four positions, 19 the unit, 20 held frames up
// to 100, 21–22 the acknowledged code for motion frames only, 26 errors, 27 the counter; the rest
// stays zero.
NCP_Antwort NCP_Steuerungsmodell::statusantwort(std::uint8_t quittung_befehl) const {
  NCP_Antwort a{};
  a[0] = modus_;
  a[1] = schalter_;
  const std::array<std::int32_t, 4> p = Position();
  for (size_t i = 0; i < 4; ++i) zahl_schreiben(&a[3 + 4 * i], p[i]);
  a[19] = 1;  // distances in steps
  a[20] = static_cast<std::uint8_t>(std::min<size_t>(puffer_.size(), 100));
  if (quittung_befehl != 0) {
    a[21] = 2;
    a[22] = quittung_befehl;
  }
  a[26] = fehlerzahl_;
  a[27] = antwortzaehler_;
  return a;
}

// In parameter mode (1) the reply is the last parameter answer with the current counter; in any
// other mode it is a status reply without acknowledgement.
NCP_Antwort NCP_Steuerungsmodell::Zustand() const {
  if (modus_ != 1) return statusantwort(0);
  NCP_Antwort a = letzte_parameterantwort_;
  a[27] = antwortzaehler_;
  return a;
}

// The checks run in order: motion frames, then parameter read and write, then the mode frame.
// Anything else, the all-zero poll included, gets Zustand.
NCP_Antwort NCP_Steuerungsmodell::rahmen_nehmen(const NCP_Rahmen& r, Zeit jetzt) {
  if (bewegungsrahmen(r)) {
    // Outside automatic operation the controller does not move; it answers as to a poll.
    if (modus_ != 2) return Zustand();
    if (immer_frei_) {
      ausfuehren(r);
    } else if (Gehaltene_Rahmen() >= kapazitaet_) {
      ++verworfen_;
    } else {
      puffer_.push_back(r);
      // Advances at once, so a frame that takes no time is done before the reply reports the
      // buffer.
      Fortschreiten(jetzt);
    }
    return statusantwort(r[1]);
  }
  // Bytes 2 and 3 address the parameter, and bytes 4–19 carry a written value. The reply echoes
  // the address and then the stored value, zeros for an unknown address, and is kept for later
  // polls in parameter mode.
  if (r[0] == 1 && (r[1] == kLesen || r[1] == kSchreiben)) {
    const std::pair<int, int> adresse{r[2], r[3]};
    const auto it = parameter_.find(adresse);
    // Only parameters the controller has are written.
    if (r[1] == kSchreiben && it != parameter_.end()) std::copy(r.begin() + 4, r.begin() + 20, it->second.begin());
    NCP_Antwort a{};
    a[0] = 1;
    a[2] = r[2];
    a[3] = r[3];
    if (it != parameter_.end()) std::copy(it->second.begin(), it->second.end(), a.begin() + 4);
    letzte_parameterantwort_ = a;
    return a;
  }
  // A requested mode above 2 is ignored.
  if (r[0] == 0 && r[1] == 1 && r[2] <= 2) modus_ = r[2];
  return Zustand();
}

// Bytes collect until 64 are there. Each complete frame is recorded if asked, passed to Bei_Rahmen
// and then answered. Example: 100 bytes give one frame and one reply, and 36 bytes wait for the
// next call. While silent, frames still take effect, but no reply goes out and the counter stays.
std::string NCP_Steuerungsmodell::Empfangen(std::string_view bytes, Zeit jetzt) {
  Fortschreiten(jetzt);
  eingang_.append(bytes);
  std::string antworten;
  size_t ab = 0;
  for (; eingang_.size() - ab >= 64; ab += 64) {
    NCP_Rahmen r;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(eingang_.data() + ab), 64, r.begin());
    ++rahmenzahl_;
    if (Aufzeichnen) rahmen_.push_back(r);
    if (Bei_Rahmen) Bei_Rahmen(r);
    NCP_Antwort a = rahmen_nehmen(r, jetzt);
    if (stumm_) continue;
    a[27] = ++antwortzaehler_;
    antworten.append(reinterpret_cast<const char*>(a.data()), a.size());
  }
  eingang_.erase(0, ab);
  return antworten;
}

// An all-zero frame is the poll. Other descriptions begin with byte 59; XY frames show their
// summed X and Y, and parameter writes show their 16 value bytes in hex.
std::string NCP_Rahmen_Beschreibung(const NCP_Rahmen& r) {
  if (std::all_of(r.begin(), r.end(), [](std::uint8_t b) { return b == 0; })) return "Abfrage";
  std::string s = "Rahmen " + text(r[59]) + ": ";
  const auto achsen = [&](const char* const* namen, size_t ab, size_t anzahl) {
    for (size_t i = 0; i < anzahl; ++i) s += std::string(" ") + namen[i] + " " + text(zahl(&r[ab + 4 * i]));
  };
  static constexpr const char* kAchsen[] = {"X", "Y", "Z", "C"};
  if (r[0] == 2 && r[1] == kXY) {
    std::int64_t x = 0, y = 0;
    for (int j = 1; j <= segmentzahl(r); ++j) {
      x += zahl(&r[static_cast<size_t>(8 * j)]);
      y += zahl(&r[static_cast<size_t>(8 * j + 4)]);
    }
    return s + "XY fahren, " + text(segmentzahl(r)) + " Segmente, " + text(zahl(&r[2])) +
           " Schritte/s, X " + text(static_cast<long>(x)) + " Y " + text(static_cast<long>(y)) + ", Rampen " +
           text(r[56]);
  }
  if (r[0] == 2 && r[1] == kZ) return s + "Z fahren, " + text(zahl(&r[2])) + " Schritte/s, Z " + text(zahl(&r[8]));
  if (r[0] == 2 && r[1] == kPosition) {
    s += "Position setzen";
    achsen(kAchsen, 8, 4);
    return s;
  }
  if (r[0] == 2 && r[1] == kReferenz) return s + "Referenzfahrt";
  if (r[0] == 0 && r[1] == 1) return s + "Modus " + text(r[2]);
  if (r[0] == 1 && (r[1] == kLesen || r[1] == kSchreiben)) {
    s += std::string(r[1] == kLesen ? "Parameter lesen " : "Parameter schreiben ") + text(r[2]) + "/" + text(r[3]);
    if (r[1] == kLesen) return s;
    static constexpr char kHex[] = "0123456789ABCDEF";
    s += ":";
    for (size_t i = 4; i < 20; ++i) {
      s += ' ';
      s += kHex[r[i] >> 4];
      s += kHex[r[i] & 15];
    }
    return s;
  }
  return s + "unbekannt (" + text(r[0]) + ", " + text(r[1]) + ")";
}

// Blanks anywhere are dropped and A–Z lowered, so " N o T " reads as "not". A switch word flips
// its bit, and empty input or "status" gives the summary.
std::string NCP_Simulationsbefehl(NCP_Steuerungsmodell& m, std::string_view eingabe) {
  std::string wort;
  for (const char c : eingabe) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    wort += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  struct Schalter {
    const char* wort;
    std::uint8_t bit;
    const char* name;
  };
  static constexpr Schalter kSchalter[] = {{"x", NCP_Steuerungsmodell::kSchalter_X, "Endschalter X"},
                                           {"y", NCP_Steuerungsmodell::kSchalter_Y, "Endschalter Y"},
                                           {"z", NCP_Steuerungsmodell::kSchalter_Z, "Endschalter Z"},
                                           {"w", NCP_Steuerungsmodell::kSchalter_W, "Endschalter W"},
                                           {"not", NCP_Steuerungsmodell::kNot_Aus, "NOT-AUS"}};
  for (const Schalter& s : kSchalter) {
    if (wort != s.wort) continue;
    // XOR flips only this switch's bit, so giving the word twice restores the switches.
    m.Schalter_Setzen(static_cast<std::uint8_t>(m.Schalter() ^ s.bit));
    return std::string(s.name) + ((m.Schalter() & s.bit) != 0 ? " an" : " aus");
  }
  if (wort == "still") {
    m.Stumm_Setzen(!m.Stumm());
    return m.Stumm() ? "Die Steuerung antwortet nicht mehr" : "Die Steuerung antwortet wieder";
  }
  if (wort == "frei") {
    m.Puffer_immer_frei_Setzen(!m.Puffer_immer_frei());
    return m.Puffer_immer_frei() ? "Puffer immer frei: Rahmen werden sofort ausgeführt"
                                 : "Puffer läuft mit den Geschwindigkeiten der Rahmen ab";
  }
  if (wort.empty() || wort == "status") {
    const std::array<std::int32_t, 4> p = m.Position();
    std::string s = "Modus " + text(m.Modus()) + ", X " + text(p[0]) + " Y " + text(p[1]) + " Z " + text(p[2]) +
                    " C " + text(p[3]) + " Schritte, Puffer " + text(m.Gehaltene_Rahmen()) + " Rahmen, Schalter";
    for (const Schalter& k : kSchalter)
      if ((m.Schalter() & k.bit) != 0) s += std::string(" ") + k.wort;
    if (m.Schalter() == 0) s += " keine";
    if (m.Stumm()) s += ", still";
    if (m.Puffer_immer_frei()) s += ", Puffer immer frei";
    return s;
  }
  return "Unbekannte Eingabe \"" + std::string(eingabe) + "\" (x, y, z, w, not, still, frei, status)";
}

// When the pseudo-terminal fails, only fehler_ is set. An existing symbolic link is replaced
// whatever it points to, and any other existing file is refused. On a link error the master is
// closed and master_ set to −1, so Starten does nothing.
NCP_Simulierte_Steuerung::NCP_Simulierte_Steuerung(std::string verknuepfung) {
  Pseudoterminalpaar paar = Pseudoterminal_Oeffnen();
  if (paar.Master < 0) {
    fehler_ = paar.Fehler;
    return;
  }
  master_ = paar.Master;
  if (!verknuepfung.empty()) {
    namespace fs = std::filesystem;
    std::error_code f;
    const fs::path pfad(verknuepfung);
    const fs::file_status st = fs::symlink_status(pfad, f);
    if (fs::exists(st) && !fs::is_symlink(st)) {
      fehler_ = verknuepfung + ": die Datei gibt es schon (keine symbolische Verknüpfung)";
    } else {
      fs::remove(pfad, f);
      fs::create_symlink(paar.Geraet, pfad, f);
      if (f) {
        const std::string grund = f == std::errc::no_such_file_or_directory ? "der Ordner fehlt"
                                  : f == std::errc::permission_denied || f == std::errc::operation_not_permitted
                                      ? "keine Berechtigung"
                                      : f.message();
        fehler_ = verknuepfung + ": Verknüpfung nicht angelegt (" + grund + ")";
      }
    }
    if (!fehler_.empty()) {
      ::close(master_);
      master_ = -1;
      return;
    }
    verknuepfung_ = std::move(verknuepfung);
    verknuepft_ = true;
  }
  geraet_ = std::move(paar.Geraet);
}

NCP_Simulierte_Steuerung::~NCP_Simulierte_Steuerung() {
  Schliessen();
  if (verknuepft_) {
    // Only while the link still points here: someone may have replaced it meanwhile.
    std::error_code f;
    if (std::filesystem::read_symlink(verknuepfung_, f) == geraet_) std::filesystem::remove(verknuepfung_, f);
  }
}

// Does nothing without an open master or while already running, so a second call starts no second
// thread.
void NCP_Simulierte_Steuerung::Starten() {
  if (master_ < 0 || laeuft_) return;
  laeuft_ = true;
  faden_ = std::thread([this] { lauf(); });
}

// The thread sees laeuft_ after its current poll of up to 5 ms, then join waits for it.
void NCP_Simulierte_Steuerung::Anhalten() {
  laeuft_ = false;
  if (faden_.joinable()) faden_.join();
}

// Stopping the thread first means it no longer reads or writes the descriptor being closed.
void NCP_Simulierte_Steuerung::Schliessen() {
  Anhalten();
  std::lock_guard<std::mutex> l(sperre_);
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

// The model is brought up to the present before f sees it, and f runs while sperre_ is held.
void NCP_Simulierte_Steuerung::Modell(const std::function<void(NCP_Steuerungsmodell&)>& f) {
  std::lock_guard<std::mutex> l(sperre_);
  modell_.Fortschreiten(std::chrono::steady_clock::now());
  f(modell_);
}

// Each round waits up to 5 ms for bytes, feeds them to the model under the lock, and writes the
// replies outside it. A round without replies only advances the model, so held frames run down in
// real time.
void NCP_Simulierte_Steuerung::lauf() {
  char puffer[4096];
  while (laeuft_) {
    // A short timeout, so that the buffer drains by real time while nothing arrives.
    pollfd p{master_, POLLIN, 0};
    const int bereit = ::poll(&p, 1, 5);
    std::string antwort;
    // A descriptor that is ready without readable data, such as after a hang-up, gets a 2 ms pause
    // so the loop does not spin.
    if (bereit > 0 && (p.revents & POLLIN) != 0) {
      const ssize_t n = ::read(master_, puffer, sizeof puffer);
      if (n > 0) {
        std::lock_guard<std::mutex> l(sperre_);
        antwort = modell_.Empfangen(std::string_view(puffer, static_cast<size_t>(n)),
                                    std::chrono::steady_clock::now());
      } else {
        // EIO while no one holds the slave open: wait for the PC side.
        ::usleep(2000);
      }
    } else if (bereit > 0) {
      ::usleep(2000);
    }
    if (!antwort.empty()) {
      Pseudoterminal_Schreiben(master_, antwort);
      // Empfangen has already advanced the model in this round.
      continue;
    }
    std::lock_guard<std::mutex> l(sperre_);
    modell_.Fortschreiten(std::chrono::steady_clock::now());
  }
}

}  // namespace nczam
