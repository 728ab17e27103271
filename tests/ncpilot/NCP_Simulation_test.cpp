// The simulated NC Pilot controller: replies to every kind of frame, the buffer draining by the
// time passed in, the parameter store, and the controller on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "ncpilot/NCP_Simulation.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using Zeit = NCP_Steuerungsmodell::Zeit;

// Times are built from the clock's zero point, so the model drains its buffer by the seconds the
// test passes in, not by wall time.
const Zeit t0{};
Zeit bei(double sekunden) {
  return t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(sekunden));
}

// Writes a 32-bit value low byte first, as MKL does; the reader below reverses it, sign included.
void zahl(NCP_Rahmen& r, size_t ab, std::int32_t w) {
  const auto u = static_cast<std::uint32_t>(w);
  for (size_t i = 0; i < 4; ++i) r[ab + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
std::int32_t zahl(const NCP_Antwort& a, size_t ab) {
  std::uint32_t u = 0;
  for (size_t i = 0; i < 4; ++i) u |= std::uint32_t{a[ab + i]} << (8 * i);
  return static_cast<std::int32_t>(u);
}

// Builds an XY move frame laid out as the sender makes it: type 17, speed at byte 2, segment count
// at byte 6, segment j at bytes 8j and 8j + 4, and ramp byte 127.
NCP_Rahmen xy(std::int32_t v, const std::vector<std::pair<std::int32_t, std::int32_t>>& segmente) {
  NCP_Rahmen r{};
  r[0] = 2;
  r[1] = 17;
  zahl(r, 2, v);
  r[6] = static_cast<std::uint8_t>(segmente.size());
  r[7] = 1;
  for (size_t j = 1; j <= segmente.size(); ++j) {
    zahl(r, 8 * j, segmente[j - 1].first);
    zahl(r, 8 * j + 4, segmente[j - 1].second);
  }
  r[56] = 127;
  return r;
}
// Z frames are type 18 with one segment, the step count at byte 8 and ramp byte 3.
NCP_Rahmen z(std::int32_t v, std::int32_t dz) {
  NCP_Rahmen r{};
  r[0] = 2;
  r[1] = 18;
  zahl(r, 2, v);
  r[6] = r[7] = 1;
  zahl(r, 8, dz);
  r[56] = 3;
  return r;
}
// Set position is type 65, with x, y, z and c at bytes 8 to 20.
NCP_Rahmen position(std::int32_t x, std::int32_t y, std::int32_t zz, std::int32_t c) {
  NCP_Rahmen r{};
  r[0] = 2;
  r[1] = 65;
  r[7] = 1;
  zahl(r, 8, x);
  zahl(r, 12, y);
  zahl(r, 16, zz);
  zahl(r, 20, c);
  return r;
}
// The reference run frame is type 49 (0x31).
NCP_Rahmen referenz() {
  NCP_Rahmen r{};
  r[0] = 2;
  r[1] = 49;
  r[2] = 4;
  r[3] = 2;
  r[4] = 1;
  r[6] = 3;
  return r;
}
// A mode change leaves byte 0 at 0, sets byte 1 to 1 and puts the mode in byte 2.
NCP_Rahmen modus(std::uint8_t m) {
  NCP_Rahmen r{};
  r[1] = 1;
  r[2] = m;
  return r;
}
// Parameter frames start with 1; art 33 reads and 17 writes, with the value bytes from byte 4.
NCP_Rahmen parameter(std::uint8_t art, std::uint8_t gruppe, std::uint8_t index, const NCP_Parameterwert& wert = {}) {
  NCP_Rahmen r{};
  r[0] = 1;
  r[1] = art;
  r[2] = gruppe;
  r[3] = index;
  std::copy(wert.begin(), wert.end(), r.begin() + 4);
  return r;
}
// An all-zero frame is a poll.
const NCP_Rahmen abfrage{};

std::string bytes(const NCP_Rahmen& r) { return std::string(reinterpret_cast<const char*>(r.data()), r.size()); }

std::vector<NCP_Antwort> antworten(const std::string& s) {
  // Replies are 32 bytes each; the integer division drops any trailing partial reply.
  std::vector<NCP_Antwort> v(s.size() / 32);
  for (size_t i = 0; i < v.size(); ++i) std::memcpy(v[i].data(), s.data() + 32 * i, 32);
  return v;
}

// Sends one frame at the given time and returns its single reply.
NCP_Antwort senden(NCP_Steuerungsmodell& m, const NCP_Rahmen& r, double sekunden = 0) {
  // Exactly one reply is expected. If none comes, an all-zero reply is returned so the test can go
  // on.
  const auto a = antworten(m.Empfangen(bytes(r), bei(sekunden)));
  EXPECT_EQ(a.size(), 1u);
  return a.empty() ? NCP_Antwort{} : a[0];
}

// The reply position has x, y and z at bytes 3, 7 and 11; c follows at byte 15.
std::array<std::int32_t, 3> xyz(const NCP_Antwort& a) { return {zahl(a, 3), zahl(a, 7), zahl(a, 11)}; }

TEST(NCP_Steuerungsmodell, Abfrage_in_beliebigen_Stuecken_gibt_eine_Statusantwort) {
  NCP_Steuerungsmodell m;
  m.Position_Setzen({5, -7, 300, 9});
  m.Schalter_Setzen(NCP_Steuerungsmodell::kSchalter_Y | NCP_Steuerungsmodell::kNot_Aus);
  const std::string poll = bytes(abfrage);
  // The first 10 bytes of a poll get no reply; the model keeps them until all 64 have arrived.
  EXPECT_EQ(m.Empfangen(poll.substr(0, 10), t0), "");
  // The rest of the first poll (54 bytes) plus 63 bytes of a second poll give one reply; the
  // second poll is still one byte short.
  const auto a = antworten(m.Empfangen(poll.substr(10) + poll.substr(0, 63), t0));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0][0], 2);  // automatic operation after start-up
  // The switch bits are 2 for Y and 16 for the emergency stop.
  EXPECT_EQ(a[0][1], 2 | 16);
  EXPECT_EQ(xyz(a[0]), (std::array<std::int32_t, 3>{5, -7, 300}));
  EXPECT_EQ(zahl(a[0], 15), 9);
  for (size_t b : {20u, 21u, 22u, 24u, 26u}) EXPECT_EQ(a[0][b], 0) << "Byte " << b;
  // Byte 27 counts the replies.
  EXPECT_EQ(a[0][27], 1);
  // The last byte of the second poll completes it.
  const auto b = antworten(m.Empfangen(poll.substr(63), t0));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0][27], 2);
  // Both polls count as received frames.
  EXPECT_EQ(m.Rahmenzahl(), 2);
}

TEST(NCP_Steuerungsmodell, Bewegungsrahmen_werden_quittiert_und_laufen_mit_ihrer_Geschwindigkeit_ab) {
  NCP_Steuerungsmodell m;
  // 1000 steps/s: the segments take 1 s and 0.5 s, the Z move 0.2 s.
  NCP_Antwort a = senden(m, xy(1000, {{1000, 0}, {-200, -500}}));
  // Byte 20 counts the held frames and byte 22 echoes the frame type.
  EXPECT_EQ(a[20], 1);
  EXPECT_EQ(a[21], 2);
  EXPECT_EQ(a[22], 17);
  EXPECT_EQ(a[24], 0);
  a = senden(m, z(1000, -200));
  EXPECT_EQ(a[20], 2);
  EXPECT_EQ(a[22], 18);
  struct Fall {
    double t;
    std::array<std::int32_t, 3> pos;
    int gehalten;
  };
  // Positions move linearly. At 1.25 s the second segment is half done, giving 1000 - 100 and
  // -250. At 1.6 s both XY segments have ended (at 1.5 s) and Z is 0.1 s into its 0.2 s, giving
  // -100 with only the Z frame held.
  for (const Fall& f : std::vector<Fall>{{0.25, {250, 0, 0}, 2},
                                          {1.0, {1000, 0, 0}, 2},
                                          {1.25, {900, -250, 0}, 2},
                                          {1.6, {800, -500, -100}, 1},
                                          {5.0, {800, -500, -200}, 0}}) {
    a = senden(m, abfrage, f.t);
    EXPECT_EQ(xyz(a), f.pos) << f.t;
    EXPECT_EQ(a[20], f.gehalten) << f.t;
    EXPECT_EQ(a[21], 0);
    EXPECT_EQ(a[22], 0);
  }
  // Idle time is not saved up: a frame sent later starts when it arrives.
  senden(m, z(100, 100), 10.0);
  // 100 steps at 100 steps/s take 1 s counted from arrival at 10.0 s, so half a second later z is
  // -200 + 50.
  EXPECT_EQ(xyz(senden(m, abfrage, 10.5))[2], -150);
}

TEST(NCP_Steuerungsmodell, Position_setzen_und_Referenzfahrt) {
  NCP_Steuerungsmodell m;
  // Set position takes no time, but waits for the move before it.
  senden(m, xy(100, {{100, 100}}));
  // The set-position frame queues behind the 1 s move, so the reply still shows 0 with two frames
  // held; by 1.0 s both are done.
  NCP_Antwort a = senden(m, position(-1, 300, 7, 8));
  EXPECT_EQ(a[22], 65);
  EXPECT_EQ(a[20], 2);
  EXPECT_EQ(xyz(a), (std::array<std::int32_t, 3>{0, 0, 0}));
  a = senden(m, abfrage, 1.0);
  EXPECT_EQ(xyz(a), (std::array<std::int32_t, 3>{-1, 300, 7}));
  EXPECT_EQ(zahl(a, 15), 8);
  EXPECT_EQ(a[20], 0);

  // The reference run keeps the position until kReferenzfahrt_Sekunden have passed; then all four
  // axes read 0.
  a = senden(m, referenz(), 2.0);
  EXPECT_EQ(a[22], 49);
  EXPECT_EQ(a[20], 1);
  EXPECT_EQ(xyz(senden(m, abfrage, 2.4)), (std::array<std::int32_t, 3>{-1, 300, 7}));
  a = senden(m, abfrage, 2.0 + NCP_Steuerungsmodell::kReferenzfahrt_Sekunden);
  EXPECT_EQ(xyz(a), (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(m.Position()[3], 0);
  EXPECT_EQ(a[20], 0);
}

TEST(NCP_Steuerungsmodell, Voller_Puffer) {
  NCP_Steuerungsmodell m;
  NCP_Antwort a{};
  // 1000 steps at 1 step/s cannot drain at time 0, and the capacity is 90, so frames 91 to 93 are
  // discarded. The frame log still lists all 93.
  for (int i = 0; i < 93; ++i) a = senden(m, z(1, 1000));
  EXPECT_EQ(a[20], 90);
  EXPECT_EQ(m.Gehaltene_Rahmen(), 90);
  EXPECT_EQ(m.Verworfene_Rahmen(), 3);
  EXPECT_EQ(m.Rahmen().size(), 93u);

  // Above 100 held frames the level byte stays at 100.
  m.Kapazitaet_Setzen(150);
  // With a capacity of 150 the 30 new frames are all held, 120 in total, but the level byte stops
  // at 100.
  for (int i = 0; i < 30; ++i) a = senden(m, z(1, 1000));
  EXPECT_EQ(m.Gehaltene_Rahmen(), 120);
  EXPECT_EQ(a[20], 100);

  // With the buffer always free everything held runs at once, and new frames too.
  m.Puffer_immer_frei_Setzen(true);
  // Everything held runs at once: 120 Z frames of 1000 steps each give 120000. The new XY frame
  // runs too, leaving the level at 0.
  a = senden(m, xy(1, {{5, 6}}));
  EXPECT_EQ(a[20], 0);
  EXPECT_EQ(a[22], 17);
  EXPECT_EQ(xyz(a), (std::array<std::int32_t, 3>{5, 6, 120000}));
}

TEST(NCP_Steuerungsmodell, Parametermodus_lesen_und_schreiben) {
  NCP_Steuerungsmodell m;
  // A mode change answers with the new mode in byte 0.
  NCP_Antwort a = senden(m, modus(1));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(m.Modus(), 1);

  // "Aufloesung x" as the float 200.0.
  a = senden(m, parameter(33, 4, 0));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[2], 4);
  EXPECT_EQ(a[3], 0);
  // These are the bytes of 200.0F, as in the parameter tests.
  EXPECT_EQ((std::vector<int>{a[4], a[5], a[6], a[7]}), (std::vector<int>{0x00, 0x00, 0x48, 0x43}));
  EXPECT_EQ(a[20], 0);

  // A write stores the value bytes and answers like a read; a poll repeats the last reply.
  a = senden(m, parameter(17, 4, 12, NCP_Steuerungsmodell::Ganzzahlwert({10, -5, 0, 0})));
  EXPECT_EQ(a[3], 12);
  EXPECT_EQ(zahl(a, 4), 10);
  EXPECT_EQ(zahl(a, 8), -5);
  EXPECT_EQ(m.Parameter(4, 12), NCP_Steuerungsmodell::Ganzzahlwert({10, -5, 0, 0}));
  a = senden(m, abfrage);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[3], 12);
  EXPECT_EQ(zahl(a, 8), -5);

  // An address the controller does not have: zero value bytes, nothing stored.
  a = senden(m, parameter(17, 1, 9, NCP_Steuerungsmodell::Ganzzahlwert({7})));
  EXPECT_EQ(zahl(a, 4), 0);
  // Parameterspeicher is keyed by (group, index); a write to an address not in it adds nothing.
  EXPECT_EQ(m.Parameterspeicher().count({1, 9}), 0u);

  // No moves in parameter mode; back in mode 2 the status replies return.
  a = senden(m, z(1000, 500));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(m.Gehaltene_Rahmen(), 0);
  a = senden(m, modus(2));
  EXPECT_EQ(a[0], 2);
  // Back in mode 2, byte 3 belongs to the x position again.
  EXPECT_EQ(a[3], 0);
}

TEST(NCP_Steuerungsmodell, Jeder_Parameter_hat_einen_Vorgabewert) {
  NCP_Steuerungsmodell m;
  // The 36 addresses in key order: 4 in group 0, 8 in group 1, 4 in group 2, only index 4 in group
  // 3, 14 in group 4 and 5 in group 5.
  std::vector<std::pair<int, int>> adressen;
  for (int i = 0; i < 4; ++i) adressen.push_back({0, i});
  for (int i = 0; i < 8; ++i) adressen.push_back({1, i});
  for (int i = 0; i < 4; ++i) adressen.push_back({2, i});
  adressen.push_back({3, 4});
  for (int i = 0; i < 14; ++i) adressen.push_back({4, i});
  for (int i = 0; i < 5; ++i) adressen.push_back({5, i});
  std::vector<std::pair<int, int>> gespeichert;
  for (const auto& [adresse, wert] : m.Parameterspeicher()) gespeichert.push_back(adresse);
  EXPECT_EQ(gespeichert, adressen);
  // The travel ranges give a work area, the order block names every axis once.
  const NCP_Parameterwert von = m.Parameter(4, 9), bis = m.Parameter(4, 10);
  for (size_t achse = 0; achse < 3; ++achse) {
    NCP_Antwort a{}, b{};
    // The value bytes are copied into a reply array only to reuse its integer reader; the limit
    // for axis a sits at byte 4a.
    std::copy(von.begin(), von.end(), a.begin());
    std::copy(bis.begin(), bis.end(), b.begin());
    EXPECT_LT(zahl(a, 4 * achse), zahl(b, 4 * achse)) << achse;
  }
  const NCP_Parameterwert reihe = m.Parameter(3, 4);
  // Value bytes 4 to 7 of the order block are the axis numbers, so each of 0 to 3 must appear
  // exactly once.
  EXPECT_TRUE(std::is_permutation(reihe.begin() + 4, reihe.begin() + 8, std::array<int, 4>{0, 1, 2, 3}.begin()));
  EXPECT_EQ(m.Parameter(4, 1), NCP_Steuerungsmodell::Gleitzahlwert(200.0f));
}

TEST(NCP_Steuerungsmodell, Stille_Fehlerzahl_Modus_und_Antwortzaehler) {
  NCP_Steuerungsmodell m;
  m.Stumm_Setzen(true);
  // A silent model answers nothing but still takes the move frame.
  EXPECT_EQ(m.Empfangen(bytes(xy(10, {{1, 1}})) + bytes(abfrage), t0), "");
  EXPECT_EQ(m.Gehaltene_Rahmen(), 1);  // taken even so
  m.Stumm_Setzen(false);
  m.Fehlerzahl_Setzen(3);
  m.Modus_Setzen(3);
  NCP_Antwort a = senden(m, abfrage);
  EXPECT_EQ(a[26], 3);
  EXPECT_EQ(a[0], 3);
  // Frames received while silent do not advance the reply counter.
  EXPECT_EQ(a[27], 1);  // silent frames are not counted
  // Replies 2 to 256 follow. The counter runs modulo 256, so the 256th reads 0 and the next reads
  // 1.
  for (int i = 2; i <= 256; ++i) a = senden(m, abfrage);
  EXPECT_EQ(a[27], 0);  // 255 wraps to 0
  EXPECT_EQ(senden(m, abfrage)[27], 1);
}

TEST(NCP_Rahmen_Beschreibung, Eine_Zeile_je_Rahmen) {
  NCP_Rahmen r = xy(2000, {{10, 0}, {20, -5}});
  r[59] = 12;
  // The description takes the counter from byte 59 and sums the XY segments: 10 + 20 = 30 and 0 -
  // 5 = -5.
  EXPECT_EQ(NCP_Rahmen_Beschreibung(r), "Rahmen 12: XY fahren, 2 Segmente, 2000 Schritte/s, X 30 Y -5, Rampen 127");
  EXPECT_EQ(NCP_Rahmen_Beschreibung(z(500, -40)), "Rahmen 0: Z fahren, 500 Schritte/s, Z -40");
  EXPECT_EQ(NCP_Rahmen_Beschreibung(position(1, 2, 3, -4)), "Rahmen 0: Position setzen X 1 Y 2 Z 3 C -4");
  EXPECT_EQ(NCP_Rahmen_Beschreibung(abfrage), "Abfrage");
  // A parameter write lists all 16 value bytes in hex.
  EXPECT_EQ(NCP_Rahmen_Beschreibung(parameter(17, 4, 0, NCP_Steuerungsmodell::Gleitzahlwert(200.0f))),
            "Rahmen 0: Parameter schreiben 4/0: 00 00 48 43 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(NCP_Simulationsbefehl, Schalter_Stille_und_Status_von_Hand) {
  NCP_Steuerungsmodell m;
  struct Fall {
    const char* eingabe;
    const char* antwort;
    std::uint8_t schalter;
  };
  // Each input toggles a switch bit and the reply names its new state. x is 1, not is 16 and w is
  // 8, so the bits read 1, 17, 25, then 24 once x is off. Surrounding spaces, the carriage return
  // and letter case do not matter. The inputs status, still and unknown text leave the switches
  // alone.
  for (const Fall& f : std::vector<Fall>{{"x", "Endschalter X an", 1},
                                          {" NOT\r", "NOT-AUS an", 17},
                                          {"w", "Endschalter W an", 25},
                                          {"x", "Endschalter X aus", 24},
                                          {"status", "Modus 2, X 0 Y 0 Z 0 C 0 Schritte, Puffer 0 Rahmen, Schalter w not", 24},
                                          {"still", "Die Steuerung antwortet nicht mehr", 24},
                                          {"xy", "Unbekannte Eingabe \"xy\" (x, y, z, w, not, still, frei, status)", 24}}) {
    EXPECT_EQ(NCP_Simulationsbefehl(m, f.eingabe), f.antwort) << f.eingabe;
    EXPECT_EQ(m.Schalter(), f.schalter) << f.eingabe;
  }
  // "still" leaves the model silent, so a poll gets no reply.
  EXPECT_TRUE(m.Stumm());
  EXPECT_EQ(m.Empfangen(bytes(abfrage), t0), "");
}

// Reads n bytes from fd within two seconds.
std::string lesen(int fd, size_t n) {
  std::string s;
  const auto ende = std::chrono::steady_clock::now() + 2s;
  // Waits in 20 ms steps and stops at end of file or on error. It returns whatever arrived, which
  // may be fewer than n bytes.
  while (s.size() < n && std::chrono::steady_clock::now() < ende) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char b[256];
    const ssize_t k = ::read(fd, b, std::min(sizeof b, n - s.size()));
    if (k <= 0) break;
    s.append(b, static_cast<size_t>(k));
  }
  return s;
}

TEST(NCP_Simulierte_Steuerung, Antwortet_am_Pseudoterminal_und_wird_abgezogen) {
  // The link name carries the process id, so parallel test runs do not share it.
  const std::filesystem::path link =
      std::filesystem::temp_directory_path() / ("nczam_ncp_" + std::to_string(::getpid()));
  {
    NCP_Simulierte_Steuerung s(link.string());
    ASSERT_FALSE(s.Geraet().empty()) << s.Fehler();
    // The link points at the pseudo-terminal device the simulation opened.
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), s.Geraet());
    s.Starten();
    const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    // Raw mode keeps the terminal layer from changing the binary bytes.
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);

    // A frame written in two pieces, then a poll: two replies, the buffer drains by real time.
    const std::string rahmen = bytes(z(1000, 50)) + bytes(abfrage);
    // The frame arrives split after 20 bytes; the model joins the pieces and answers both the Z
    // frame and the poll.
    ASSERT_EQ(::write(fd, rahmen.data(), 20), 20);
    ASSERT_EQ(::write(fd, rahmen.data() + 20, rahmen.size() - 20), static_cast<ssize_t>(rahmen.size() - 20));
    const auto a = antworten(lesen(fd, 64));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0][22], 18);
    EXPECT_EQ(a[1][22], 0);
    bool fertig = false;
    const auto ende = std::chrono::steady_clock::now() + 2s;
    // 50 steps at 1000 steps/s take 0.05 s of real time; the loop allows 2 s before giving up.
    while (!fertig && std::chrono::steady_clock::now() < ende) {
      std::this_thread::sleep_for(10ms);
      s.Modell([&](NCP_Steuerungsmodell& m) { fertig = m.Gehaltene_Rahmen() == 0 && m.Position()[2] == 50; });
    }
    EXPECT_TRUE(fertig);
    // The model's log holds both frames, the poll included.
    s.Modell([](NCP_Steuerungsmodell& m) { EXPECT_EQ(m.Rahmen().size(), 2u); });

    // Unplugged: the PC side sees a dead line.
    s.Schliessen();
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 1000), 1);
    EXPECT_NE(p.revents & (POLLHUP | POLLERR), 0);
    char b[32];
    EXPECT_LE(::read(fd, b, sizeof b), 0);
    ::close(fd);
  }
  // Leaving the scope removes the link.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(NCP_Simulierte_Steuerung, Keine_Verknuepfung_ueber_eine_Datei_oder_in_einem_fehlenden_Ordner) {
  const std::filesystem::path datei =
      std::filesystem::temp_directory_path() / ("nczam_ncp_datei_" + std::to_string(::getpid()));
  { std::FILE* f = std::fopen(datei.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
  {
    // The simulation refuses to replace an existing regular file with its link and leaves the file
    // in place.
    NCP_Simulierte_Steuerung s(datei.string());
    EXPECT_TRUE(s.Geraet().empty());
    EXPECT_NE(s.Fehler().find("gibt es schon"), std::string::npos) << s.Fehler();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(datei));
  std::filesystem::remove(datei);
  // A link inside a missing folder is not created, and the error says so.
  NCP_Simulierte_Steuerung ohne_ordner((datei / "fehlt" / "ncpilot").string());
  EXPECT_TRUE(ohne_ordner.Geraet().empty());
  EXPECT_NE(ohne_ordner.Fehler().find("Verknüpfung nicht angelegt (der Ordner fehlt)"), std::string::npos)
      << ohne_ordner.Fehler();
}

}  // namespace
}  // namespace nczam
