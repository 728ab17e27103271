// The controller link on the in-memory port: number bytes, frame counter, replies, reconnects, flow control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ncpilot/NCP_Verbindung.h"
#include "NCP_Teststeuerung.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;

using test::Ist_Abfrage;
using test::Puffer_Anzeige;

// Builds a 32-byte status reply whose bytes 0, 20, 21, 22 and 24 carry the mode, the fill level
// and the acknowledgement bytes; every other byte is zero.
std::string antwort(int modus, int fuellstand, int b21 = 0, int b22 = 0, int b24 = 0) {
  return test::NCP_Antwort(modus, fuellstand, b21, b22, b24);
}
// A poll is a frame of 64 zero bytes, so any other 64-byte write counts as a data frame.
bool ist_abfrage(const std::string& s) { return Ist_Abfrage(s); }

// The constructor does not open the port, so each test picks its own starting state: open through
// oeffnen(), or left closed as in the closed-port and output-type tests.
struct Verbindung : ::testing::Test {
  test::Test_Oberflaeche ob;
  Kern k{ob};
  Bewegung b;
  NCP_Zustand n;
  Speicher_Schnittstelle port;
  Puffer_Anzeige anzeige;

  Verbindung() {
    k.Einst.Ausgabeform = 4;
    n.Port = &port;
    n.Anzeige = &anzeige;
    // Millisecond pauses keep the flow-control and silence paths fast; the silence test relies on
    // this and expects to finish in well under 2 s of wall-clock time.
    n.Zeiten = {1ms, 2ms, 5ms, 10ms, 100ms};
    // An idle controller: every frame and poll gets a reply with an empty buffer.
    port.Gegenstelle = [](const std::string&) { return antwort(2, 0); };
  }
  // ASSERT_TRUE here leaves only this helper on failure; the calling test goes on running
  // afterwards.
  void oeffnen() { ASSERT_TRUE(NCP_Port_Oeffnen(k, n)); }
  // The frames written (64 bytes each), polls included.
  std::vector<std::string> rahmen() const {
    std::vector<std::string> r;
    // A trailing run of fewer than 64 bytes is dropped, and polls are kept, unlike the helper's
    // Rahmen().
    for (size_t i = 0; i + 64 <= port.Gesendet.size(); i += 64) r.push_back(port.Gesendet.substr(i, 64));
    return r;
  }
};

// Values are written as four little-endian bytes, with halves rounded to even and out-of-range
// values clamped: 300 is 0x012C, giving {44, 1, 0, 0}; 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2;
// -70000 is 0xFFFEEE90; 1e12 saturates to 2147483647.
TEST(NCP_Zahl, Vier_Bytes_niedrigstes_zuerst_Haelften_zur_geraden_Zahl) {
  struct Fall {
    double wert;
    std::array<std::uint8_t, 4> bytes;
    long gelesen;
  };
  const Fall faelle[] = {
      {-1, {255, 255, 255, 255}, -1},  {300, {44, 1, 0, 0}, 300},      {0, {0, 0, 0, 0}, 0},
      {2.5, {2, 0, 0, 0}, 2},          {3.5, {4, 0, 0, 0}, 4},         {-2.5, {254, 255, 255, 255}, -2},
      {299.6, {44, 1, 0, 0}, 300},     {-70000, {0x90, 0xEE, 0xFE, 0xFF}, -70000},
      {1e12, {255, 255, 255, 127}, 2147483647},
  };
  for (const auto& f : faelle) {
    std::array<std::uint8_t, 4> b{};
    NCP_Zahl(b.data(), f.wert);
    EXPECT_EQ(b, f.bytes) << f.wert;
    EXPECT_EQ(NCP_Zahl_Lesen(b.data()), f.gelesen) << f.wert;
  }
}

TEST_F(Verbindung, Oeffnen_mit_den_Einstellungen_der_Ausgabeform) {
  oeffnen();
  EXPECT_EQ(port.Einstellung.Baudrate, 115200);
  EXPECT_EQ(port.Einstellung.Handshaking, Handshake::Keiner);
  EXPECT_FALSE(port.Einstellung.Nullen_Verwerfen);
  // A second open on an open port returns true without reopening, which is why Oeffnungen stays at
  // 1.
  EXPECT_TRUE(NCP_Port_Oeffnen(k, n));  // open: left as it is
  EXPECT_EQ(port.Oeffnungen, 1);
  n.Sendet = true;
  NCP_Port_Schliessen(n);
  EXPECT_FALSE(port.Offen());
  EXPECT_FALSE(n.Sendet);

  k.Einst.Ausgabeform = 7;
  ASSERT_TRUE(NCP_Port_Oeffnen(k, n));
  EXPECT_EQ(port.Einstellung.Baudrate, 57600);
  EXPECT_EQ(port.Einstellung.Handshaking, Handshake::RTS_CTS);
  EXPECT_TRUE(port.Einstellung.Nullen_Verwerfen);
  // Output type 7 writes these three carriage-return-ended commands right after opening.
  EXPECT_EQ(port.Gesendet, "K\rW\rE\r");
  NCP_Port_Schliessen(n);
  k.Einst.GCode_in_Datei = 1;
  // A refused open never touches the port: Oeffnungen stays at 2 and no message is shown.
  EXPECT_FALSE(NCP_Port_Oeffnen(k, n));
  k.Einst.Ausgabeform = 0;
  EXPECT_FALSE(NCP_Port_Oeffnen(k, n));
  EXPECT_EQ(port.Oeffnungen, 2);
  EXPECT_TRUE(ob.Meldungen.empty());
}

TEST_F(Verbindung, Port_der_nicht_aufgeht_meldet_Fehler_und_bleibt_zu) {
  port.Oeffnungsfehler = "Gerät nicht gefunden";
  EXPECT_FALSE(NCP_Port_Oeffnen(k, n));
  EXPECT_FALSE(port.Offen());
  // The port's own error text comes first and the fixed request to change the COM setting comes
  // last, so both ends of the message list are checked.
  ASSERT_FALSE(ob.Meldungen.empty());
  EXPECT_EQ(ob.Meldungen.back().Text, "Port wurde nicht geöffnet\rBitte COM ändern");
  EXPECT_NE(ob.Meldungen.front().Text.find("Gerät nicht gefunden"), std::string::npos);
}

TEST_F(Verbindung, Rahmenzaehler_laeuft_bis_255_und_dann_ab_0) {
  oeffnen();
  for (int i = 0; i < 258; ++i) NCP_Senden(k, b, n);
  std::vector<int> zaehler;
  // Byte 59 holds the frame counter. After opening, the first frame carries 1, index 254 carries
  // 255 and index 255 wraps to 0.
  for (const auto& r : rahmen()) zaehler.push_back(static_cast<std::uint8_t>(r[59]));
  ASSERT_EQ(zaehler.size(), 258u);
  EXPECT_EQ(zaehler[0], 1);
  EXPECT_EQ(zaehler[254], 255);
  EXPECT_EQ(zaehler[255], 0);
  EXPECT_EQ(zaehler[256], 1);
  // The send buffer is cleared after every frame, while Sendet stays set.
  EXPECT_EQ(n.Sendepuffer, (std::array<std::uint8_t, 64>{}));
  EXPECT_TRUE(n.Sendet);
}

TEST_F(Verbindung, Fuellstand_40_gibt_50_freie_Rahmen_und_keine_Wartezeit) {
  oeffnen();
  port.Gegenstelle = [](const std::string&) { return antwort(2, 40); };
  n.Freie_Rahmen = 0;
  NCP_Sendepuffer_Leeren(n);
  n.Sendepuffer[0] = 2;
  NCP_Senden(k, b, n);
  // Free frames are 90 minus the fill level, so a fill of 40 gives 50.
  EXPECT_EQ(n.Freie_Rahmen, 50);
  EXPECT_EQ(anzeige.Werte.back(), 40);
  // Without further replies sending goes on until fewer than 11 are free, without a poll.
  port.Gegenstelle = nullptr;
  // With no further replies, each frame takes one free slot: 50 - 39 = 11. Sending stops short of
  // polling, so all 40 frames are data frames.
  for (int i = 0; i < 39; ++i) NCP_Senden(k, b, n);
  EXPECT_EQ(n.Freie_Rahmen, 11);
  for (const auto& r : rahmen()) EXPECT_FALSE(ist_abfrage(r));
  EXPECT_EQ(rahmen().size(), 40u);
}

TEST_F(Verbindung, Quittung_der_Fahrbefehle_setzt_freie_Rahmen) {
  oeffnen();
  struct Fall {
    int b21, b22, b24;
    long frei;
  };
  // Byte 21 = 2 with 17/18 and the idle acknowledgements count; others leave the count.
  const Fall faelle[] = {{2, 17, 1, 60}, {2, 18, 1, 60}, {2, 19, 1, 7}, {0, 1, 0, 60}, {1, 1, 0, 7}, {0, 0, 5, 7}};
  for (const auto& f : faelle) {
    n.Freie_Rahmen = 7;
    port.Ankunft(antwort(2, 30, f.b21, f.b22, f.b24));
    NCP_Empfangen(k, b, n);
    EXPECT_EQ(n.Freie_Rahmen, f.frei) << f.b21 << " " << f.b22 << " " << f.b24;
  }
}

TEST_F(Verbindung, Antwort_liefert_Positionen_und_Schalter) {
  oeffnen();
  std::string a = antwort(0, 0);
  a[1] = 0x11;  // X limit and emergency stop
  const auto zahl = [&](size_t ab, double w) {
    std::array<std::uint8_t, 4> z{};
    NCP_Zahl(z.data(), w);
    for (size_t i = 0; i < 4; ++i) a[ab + i] = static_cast<char>(z[i]);
  };
  // Positions at bytes 3, 7 and 11 reach both the actual and the reference position unchanged.
  zahl(3, -1200);
  zahl(7, 300);
  zahl(11, -5);
  port.Ankunft(a);
  NCP_Empfangen(k, b, n);
  EXPECT_EQ(k.Pos.IstPosition, (std::array<double, 3>{-1200, 300, -5}));
  EXPECT_EQ(k.Pos.RefPosition, (std::array<long, 3>{-1200, 300, -5}));
  EXPECT_EQ(b.Schalterzustand, (std::array<int, 4>{1, 0, 0, 0}));
  EXPECT_TRUE(k.Stopp.Abbruch);
  EXPECT_EQ(n.Letzte_Antwort[1], 0x11);
  // Mode 1: a parameter reply, positions untouched.
  k.Stopp.Abbruch = false;
  port.Ankunft(antwort(1, 0));
  NCP_Empfangen(k, b, n);
  EXPECT_TRUE(n.Parameterantwort);
  EXPECT_EQ(k.Pos.IstPosition[X], -1200);
  // Fewer than 32 bytes: an empty poll, counted up to 200 and then from 0.
  n.Leere_Abfragen = 199;
  NCP_Empfangen(k, b, n);
  EXPECT_EQ(n.Leere_Abfragen, 200);
  NCP_Empfangen(k, b, n);
  EXPECT_EQ(n.Leere_Abfragen, 0);
}

TEST_F(Verbindung, Ausser_Tritt_Ueberlauf_Fehlerzahl_und_Rueckstau_verbinden_neu) {
  struct Fall {
    const char* name;
    std::string eingang;
    bool abfrage_danach;
  };
  std::string fehlerzahl = antwort(2, 0);
  fehlerzahl[26] = 1;
  // Each case feeds input that is out of step, overflowing or backed up. The link must reopen
  // exactly once and drain the input, and only the error-count case (byte 26 nonzero) polls
  // afterwards.
  const Fall faelle[] = {
      {"Modus 3", antwort(3, 0), false},
      {"Puffer 100", antwort(2, 100), false},
      {"Fehlerzahl", fehlerzahl, true},
      {"Rueckstau", [] {
         std::string r;
         // 101 queued replies count as a backlog, even though each one on its own is a valid idle
         // reply.
         for (int i = 0; i < 101; ++i) r += antwort(2, 0);
         return r;
       }(),
       false},
  };
  for (const auto& f : faelle) {
    NCP_Port_Schliessen(n);
    oeffnen();
    port.Gesendet.clear();
    port.Gegenstelle = nullptr;
    const int vorher = port.Oeffnungen;
    port.Ankunft(f.eingang);
    NCP_Empfangen(k, b, n);
    EXPECT_EQ(port.Oeffnungen, vorher + 1) << f.name;
    EXPECT_TRUE(port.Offen()) << f.name;
    EXPECT_EQ(port.Wartend(), 0) << f.name;
    EXPECT_EQ(ist_abfrage(port.Gesendet), f.abfrage_danach) << f.name;
  }
  // Opening shows no fill level, so the first value shown is the 100 from the second case; the
  // mode-3 reply's fill was never shown.
  EXPECT_EQ(anzeige.Werte[0], 100);
}

TEST_F(Verbindung, Antworten_die_zusammen_kommen_gelten_der_Reihe_nach) {
  oeffnen();
  n.Freie_Rahmen = 0;
  port.Ankunft(antwort(2, 60) + antwort(2, 70) + antwort(2, 30));
  NCP_Empfangen(k, b, n);
  // Every reply is shown in order, but the free count comes from the last one: 90 - 30 = 60.
  EXPECT_EQ(n.Freie_Rahmen, 60);  // the newest reply counts
  EXPECT_EQ(anzeige.Werte, (std::vector<int>{60, 70, 30}));
  EXPECT_EQ(port.Oeffnungen, 1);
  EXPECT_EQ(port.Wartend(), 0);
  // A parameter reply is not overwritten by the status replies behind it.
  std::string parameter = antwort(1, 0);
  parameter[2] = 7;
  port.Ankunft(antwort(2, 10) + parameter + antwort(2, 20));
  NCP_Empfangen(k, b, n);
  EXPECT_TRUE(n.Parameterantwort);
  EXPECT_EQ(n.Letzte_Antwort[2], 7);
  // Processing stops at the parameter reply, so the 32-byte status reply behind it is still
  // waiting.
  EXPECT_EQ(port.Wartend(), 32);
}

TEST_F(Verbindung, Geschlossener_Port_meldet_einmal_und_setzt_Abbruch) {
  NCP_Senden(k, b, n);
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(ob.Meldungen[0].Text, "port ist nicht offen NOT AUS wird gesetzt");
  EXPECT_TRUE(k.Stopp.Abbruch);
  // Abbruch is still set, so the second send neither writes anything nor adds a message.
  NCP_Senden(k, b, n);
  EXPECT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_TRUE(port.Gesendet.empty());
  // Without any port the same.
  k.Stopp.Abbruch = false;
  n.Port = nullptr;
  NCP_Senden(k, b, n);
  EXPECT_EQ(ob.Meldungen.size(), 2u);
  EXPECT_TRUE(k.Stopp.Abbruch);
}

TEST_F(Verbindung, Flusskontrolle_fragt_bis_der_Puffer_Platz_hat) {
  oeffnen();
  int abfragen = 0;
  // Frames get no reply; the first poll finds the buffer still full, the second nearly empty.
  port.Gegenstelle = [&](const std::string& s) {
    if (!ist_abfrage(s)) return std::string();
    ++abfragen;
    // The first poll gives 90 - 85 = 5 free, still too few, so the link polls again; the second
    // gives 90 - 10 = 80.
    return antwort(2, abfragen == 1 ? 85 : 10);
  };
  n.Freie_Rahmen = 11;
  NCP_Senden(k, b, n);
  EXPECT_EQ(abfragen, 2);
  EXPECT_EQ(n.Freie_Rahmen, 80);
  EXPECT_FALSE(k.Stopp.Abbruch);
  EXPECT_TRUE(ob.Meldungen.empty());
}

TEST_F(Verbindung, Stumme_Steuerung_endet_mit_Meldung_statt_zu_haengen) {
  oeffnen();
  port.Gegenstelle = nullptr;
  // With only 3 free frames the link must get a reply before sending, and the controller never
  // answers; without simulated time this waits on the real clock.
  n.Freie_Rahmen = 3;
  const auto beginn = std::chrono::steady_clock::now();
  NCP_Senden(k, b, n);
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, 2s);
  EXPECT_TRUE(k.Stopp.Abbruch);
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_NE(ob.Meldungen[0].Text.find("antwortet nicht"), std::string::npos);
  // Every frame after it is skipped.
  const auto gesendet = port.Gesendet.size();
  // Once Abbruch is set, later sends are skipped without writing anything.
  NCP_Senden(k, b, n);
  EXPECT_EQ(port.Gesendet.size(), gesendet);
}

TEST_F(Verbindung, Ausgabeform_gewaehlt_oeffnet_oder_schliesst) {
  n.Rampenfolge = "11000000";
  // Choosing output type 4 opens the port, resets the ramp sequence to eight zeros, shows an empty
  // buffer and sends a poll first.
  NCP_Ausgabeform_Gewaehlt(k, n);
  EXPECT_TRUE(port.Offen());
  EXPECT_EQ(n.Rampenfolge, "00000000");
  EXPECT_EQ(anzeige.Werte.front(), 0);
  EXPECT_TRUE(ist_abfrage(port.Gesendet.substr(0, 64)));
  k.Einst.Ausgabeform = 0;
  NCP_Ausgabeform_Gewaehlt(k, n);
  EXPECT_FALSE(port.Offen());
  EXPECT_EQ(anzeige.Werte.back(), 0);
}

TEST_F(Verbindung, Mitschrift_sieht_Rahmen_und_Antworten) {
  oeffnen();
  std::vector<std::pair<bool, size_t>> spur;
  // The trace callback is called for each write and each read, with true for sent bytes and the
  // size of each: one 64-byte frame, then one 32-byte reply.
  n.Mitschrift = [&](bool gesendet, std::string_view bytes) { spur.emplace_back(gesendet, bytes.size()); };
  NCP_Weckfolge(n);
  NCP_Empfangen(k, b, n);
  EXPECT_EQ(spur, (std::vector<std::pair<bool, size_t>>{{true, 64}, {false, 32}}));
}

}  // namespace
}  // namespace nczam
