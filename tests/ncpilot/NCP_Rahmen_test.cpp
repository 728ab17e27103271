// The move frames: up to six XY segments per frame, Z frames, ramp byte and brake marker, set
// position, reference run, one object in passes, the end of a job with a silent controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Achsformeln.h"
#include "ncpilot/NCP_Rahmen.h"
#include "NCP_Teststeuerung.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using test::Byte;
using test::Zahl;

// The fixture opens the test port with the controller's line settings and reports 90 free frames,
// so sending need not wait for room. It sets a target frequency of 1500, which every move frame
// carries in bytes 2 to 5. The helpers pass zero for the axes they do not move.
struct Rahmenbau : test::NCP_Teststeuerung, ::testing::Test {
  Rahmenbau() {
    std::string fehler;
    port.Oeffnen(NCP_Leitungseinstellung(), fehler);
    n.Freie_Rahmen = 90;
    b.Master_Zielfrequenz = 1500;
  }
  void xy(long dx, long dy) { NCP_Bewegung(k, b, n, dx, dy, 0); }
  void z(long dz) { NCP_Bewegung(k, b, n, 0, 0, dz); }
};

TEST_F(Rahmenbau, Bis_zu_sechs_XY_Segmente_je_Rahmen_und_Z_sendet_die_offenen_zuerst) {
  struct Fall {
    int segmente;
    std::vector<int> segmentzahlen;  // byte 6 of each XY frame before the Z frame
  };
  // XY segments gather until six fill a frame, and a Z move first sends any open ones. So 7
  // segments give 6 + 1, 13 give 6 + 6 + 1, and none give only the Z frame.
  const Fall faelle[] = {{3, {3}}, {6, {6}}, {7, {6, 1}}, {13, {6, 6, 1}}, {0, {}}};
  for (const auto& f : faelle) {
    port.Gesendet.clear();
    for (int i = 1; i <= f.segmente; ++i) xy(i, 100 + i);
    z(40);
    const auto r = Rahmen();
    ASSERT_EQ(r.size(), f.segmentzahlen.size() + 1) << f.segmente;
    int segment = 1;
    for (size_t i = 0; i < f.segmentzahlen.size(); ++i) {
      // XY frames start 2, 17, and byte 6 counts the segments. Segment j has dx at byte 8j and dy
      // at 8j + 4, so six segments end at byte 55.
      EXPECT_EQ(Byte(r[i], 0), 2);
      EXPECT_EQ(Byte(r[i], 1), 17);
      EXPECT_EQ(Byte(r[i], 6), f.segmentzahlen[i]) << f.segmente;
      EXPECT_EQ(Byte(r[i], 7), 1);
      EXPECT_EQ(Zahl(r[i], 2), 1500);
      for (int j = 1; j <= f.segmentzahlen[i]; ++j, ++segment) {
        // Segment i was sent as (i, 100 + i), so its numbers identify it across frames.
        EXPECT_EQ(Zahl(r[i], 8 * static_cast<size_t>(j)), segment);
        EXPECT_EQ(Zahl(r[i], 8 * static_cast<size_t>(j) + 4), 100 + segment);
      }
      // Bytes after the last segment stay 0.
      if (f.segmentzahlen[i] < 6) {
        EXPECT_EQ(Zahl(r[i], 8 * static_cast<size_t>(f.segmentzahlen[i]) + 8), 0);
      }
    }
    const std::string& zr = r.back();
    // Z frames carry type 18, one step count at byte 8 and ramp byte 3.
    EXPECT_EQ(Byte(zr, 1), 18);
    EXPECT_EQ(Byte(zr, 6), 1);
    EXPECT_EQ(Byte(zr, 7), 1);
    EXPECT_EQ(Zahl(zr, 8), 40);
    EXPECT_EQ(Byte(zr, 56), 3);
  }
}

TEST_F(Rahmenbau, Vorzeichen_aus_Richtung_und_Drehrichtung) {
  // Each sign is the rotation direction times the axis direction: x is -1 × 1, y is 1 × -1 and z
  // is -1 × 1, so 5, 7 and 9 all go out negative.
  k.Einst.Drehrichtung = {-1, 1, -1};
  k.Pos.Richtung = {1, -1, 1};
  xy(5, 7);
  z(9);
  const auto r = Rahmen();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(Zahl(r[0], 8), -5);
  EXPECT_EQ(Zahl(r[0], 12), -7);
  EXPECT_EQ(Zahl(r[1], 8), -9);
}

TEST_F(Rahmenbau, Rampenbyte_127_ohne_Automatik_und_3_bei_Z) {
  n.Rampen_Automatisch = false;
  n.Bremsmerker = 1;
  // The frames run Z, six XY, two XY, Z, four in all. Without automatic ramps every XY frame
  // carries 127 and each Z frame 3, whatever the brake marker says.
  z(10);
  for (int i = 0; i < 8; ++i) xy(1, 1);
  z(10);
  const auto r = Rahmen();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(Byte(r[0], 56), 3);
  EXPECT_EQ(Byte(r[1], 56), 127);
  EXPECT_EQ(Byte(r[2], 56), 127);
  EXPECT_EQ(Byte(r[3], 56), 3);
}

TEST_F(Rahmenbau, Automatische_Rampen_nach_Z_und_an_Bremsstellen) {
  n.Rampen_Automatisch = true;
  z(10);  // the next segment starts a ramp
  n.Bremsmerker = 0;
  xy(1, 0);
  n.Bremsmerker = 1;  // segment 2 brakes, segment 3 starts again
  xy(0, 1);
  n.Bremsmerker = 0;
  xy(1, 1);
  z(10);
  const auto r = Rahmen();
  // The three XY segments share one frame between the two Z frames, so frame 1 holds the whole
  // ramp byte.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(Byte(r[1], 56), 0b111);  // the Z frame left "11", segment 3 adds its start
  EXPECT_EQ(n.Rampenfolge, "11000000");
}

TEST(NCP_Bremsmerker, Bremsen_wenn_die_Richtung_mehr_als_den_Winkel_dreht) {
  struct Fall {
    long aenderung;
    double winkel;
    int merker;
  };
  // The brake marker is 1 when the turn, folded into -180 to 180, exceeds the angle. 350 becomes
  // -10 and -355 becomes 5, both under 15, but 200 becomes -160. A turn equal to the angle does
  // not brake, and with an angle of 0 any turn does.
  const Fall faelle[] = {{0, 15, 0}, {15, 15, 0}, {16, 15, 1}, {-90, 15, 1}, {350, 15, 0},
                         {-355, 15, 0}, {200, 15, 1}, {180, 179, 1}, {5, 0, 1}};
  for (const auto& f : faelle)
    EXPECT_EQ(NCP_Bremsmerker_aus_Winkel(f.aenderung, f.winkel), f.merker) << f.aenderung << " " << f.winkel;
}

TEST_F(Rahmenbau, Position_setzen_und_Referenzfahrt) {
  // The set-position frame is type 65, with x, y, z and c at bytes 8, 12, 16 and 20.
  NCP_Position_Setzen(k, b, n, 12, -3, 300, -1);
  // The reference run waits until the buffer is empty: the first poll finds it still working.
  int abfragen = 0;
  // The far end answers only polls, first with a level of 30 and then empty, so the reference run
  // must poll at least twice before it sends.
  port.Gegenstelle = [&](const std::string& s) {
    if (!test::Ist_Abfrage(s)) return std::string();
    return test::NCP_Antwort(2, ++abfragen == 1 ? 30 : 0);
  };
  n.Freie_Rahmen = 10;
  NCP_Referenzfahrt(k, b, n);
  const auto r = Rahmen();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(Byte(r[0], 0), 2);
  EXPECT_EQ(Byte(r[0], 1), 65);
  EXPECT_EQ(Byte(r[0], 7), 1);
  EXPECT_EQ(Zahl(r[0], 8), 12);
  EXPECT_EQ(Zahl(r[0], 12), -3);
  EXPECT_EQ(Zahl(r[0], 16), 300);
  EXPECT_EQ(Zahl(r[0], 20), -1);
  EXPECT_GE(abfragen, 2);
  // These bytes match the reference frame built in the simulation tests. A set-position frame with
  // x at 0 follows it.
  EXPECT_EQ(r[1].substr(0, 8), std::string("\x02\x31\x04\x02\x01\x00\x03\x00", 8));
  EXPECT_EQ(Byte(r[2], 1), 65);
  EXPECT_EQ(Zahl(r[2], 8), 0);
  // Every frame but the polls carries its counter.
  EXPECT_EQ(Byte(r[2], 59), 3);
}

TEST_F(Rahmenbau, Referenzfahrt_bei_stummer_Steuerung_endet_mit_Meldung) {
  // With no reply and no free frames, the reference run must give up within 2 s, abort, send
  // nothing and show one message.
  port.Gegenstelle = nullptr;
  n.Freie_Rahmen = 0;
  const auto beginn = std::chrono::steady_clock::now();
  NCP_Referenzfahrt(k, b, n);
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, 2s);
  EXPECT_TRUE(k.Stopp.Abbruch);
  EXPECT_TRUE(Rahmen().empty());
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_NE(ob.Meldungen[0].Text.find("antwortet nicht"), std::string::npos);
}

TEST_F(Rahmenbau, Objekt_ohne_Zustellung_meldet_Daten_Fehlen) {
  std::array<double, 2> letzte{0, 0};
  k.Tabelle.Punkttabelle_Leeren();
  // A pass depth of 0 aborts before any frame is sent and shows the "Daten Fehlen" message.
  NCP_Objektdaten d;
  d.Zustellung = 0;
  NCP_Objekt_Fraesen(k, b, n, d, letzte, 1, 1);
  EXPECT_TRUE(k.Stopp.Abbruch);
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(ob.Meldungen[0].Titel, "Daten Fehlen");
  EXPECT_TRUE(Rahmen().empty());
}

TEST_F(Rahmenbau, Jobende_wartet_auf_leeren_Puffer_und_gibt_bei_Stille_auf) {
  // Byte 20 of the last reply is the buffer level, so the job end starts out seeing 40 frames held
  // and waits for them to drain. On a silent line it aborts within 2 s and never sets the buttons.
  n.Letzte_Antwort[20] = 40;
  port.Gegenstelle = nullptr;
  bool knoepfe_gesetzt = false;
  NCP_Jobende_Daten d;
  d.Knoepfe = [&](bool, bool, bool) { knoepfe_gesetzt = true; };
  const auto beginn = std::chrono::steady_clock::now();
  NCP_Jobende(k, b, n, d);
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, 2s);
  EXPECT_TRUE(k.Stopp.Abbruch);
  EXPECT_FALSE(knoepfe_gesetzt);
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_NE(ob.Meldungen[0].Text.find("antwortet nicht"), std::string::npos);
}

}  // namespace
}  // namespace nczam
