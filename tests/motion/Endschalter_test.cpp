// The switch check in both modes and both senses, STOP requests, window events, the lamps.
#include <gtest/gtest.h>

#include "Bewegungsumgebung.h"
#include "motion/Endschalter_verwaltung.h"

namespace nczam {
namespace {

using test::Bewegungsumgebung;

// A port whose status register reads as set.
struct Statusport : Portzugriff {
  std::uint8_t status = 0;
  void PortOut(std::uint16_t, std::uint8_t) override {}
  std::uint8_t PortIn(std::uint16_t) override { return status; }
  std::string Bezeichnung() const override { return "Status"; }
};

// All pins high: no switch set (bit 7 is pin 11 inverted).
constexpr std::uint8_t kAlleOffen = 16 | 32 | 64 | 8;

struct Pruefung : Bewegungsumgebung {
  explicit Pruefung(int abfrage) {
    k.Einst.Endschalterabfrage = abfrage;
    auto p = std::make_unique<Statusport>();
    port = p.get();
    b.Port = std::move(p);
  }
  void pruefen(std::uint8_t status) {
    port->status = status;
    Endschalter_Pruefen(k, b);
  }
  Statusport* port;
};

TEST(Endschalter_Pruefen, Normaler_Sinn_in_beiden_Abfragen) {
  struct Fall {
    const char* name;
    int abfrage;
    std::uint8_t status;
    bool abbruch;
    std::array<int, 4> zustand;
    int referenzschalter;
  };
  const Fall faelle[] = {
      {"alles offen, nur NOT AUS", -1, kAlleOffen, false, {0, 0, 0, 0}, 0},
      {"alles offen, 3 Schalter", 1, kAlleOffen, false, {0, 0, 0, 0}, 0},
      {"X-Pin low, 3 Schalter", 1, kAlleOffen & ~16, true, {1, 0, 0, 0}, 1},
      {"X und Z low: Schalter 3", 1, kAlleOffen & ~16 & ~64, true, {1, 0, 1, 0}, 3},
      {"W low", 1, kAlleOffen & ~8, true, {0, 0, 0, 1}, 4},
      {"X-Pin low, nur NOT AUS: nicht verdrahtet", -1, kAlleOffen & ~16, false, {0, 0, 0, 0}, 0},
      {"NOT AUS, nur NOT AUS: alle Lampen", -1, kAlleOffen | 128, true, {1, 1, 1, 1}, 0},
      {"NOT AUS, 3 Schalter", 1, kAlleOffen | 128, true, {0, 0, 0, 0}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Pruefung u(f.abfrage);
    u.pruefen(f.status);
    EXPECT_EQ(u.k.Stopp.Abbruch, f.abbruch);
    EXPECT_EQ(u.b.Schalterzustand, f.zustand);
    EXPECT_EQ(u.b.Referenzschalter, f.referenzschalter);
    if (f.abbruch) {
      for (size_t s = 0; s < 4; ++s) EXPECT_EQ(u.anzeige.Lampen[s], f.zustand[s]);
      EXPECT_EQ(u.anzeige.Lampen[4], 1);
      EXPECT_EQ(u.ob.Taskleiste_gezeigt, 1);
    } else {
      EXPECT_EQ(u.anzeige.Lampen[4], -1);
    }
  }
}

TEST(Endschalter_Pruefen, Abbruch_gilt_nur_bis_zur_naechsten_Pruefung_ohne_Schalter) {
  Pruefung u(-1);
  u.k.Stopp.Abbruch = true;
  u.pruefen(kAlleOffen);
  EXPECT_FALSE(u.k.Stopp.Abbruch);
}

TEST(Endschalter_Pruefen, Freifahren_im_umgekehrten_Sinn) {
  // Only the emergency-stop chain: the move stops when the chain closes again.
  Pruefung u(-1);
  u.b.Referenzschalter = 1;
  u.pruefen(kAlleOffen | 128);  // still on the switch
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  u.pruefen(kAlleOffen);  // released
  EXPECT_TRUE(u.k.Stopp.Abbruch);

  // Three switches: the move backs off switch 2 and stops when it is released.
  Pruefung v(1);
  v.b.Referenzschalter = 2;
  v.pruefen(kAlleOffen & ~32);  // Y still pressed
  EXPECT_FALSE(v.k.Stopp.Abbruch);
  EXPECT_EQ(v.b.Schalterzustand[Schalter_Y], 0);
  v.pruefen(kAlleOffen);  // Y released
  EXPECT_TRUE(v.k.Stopp.Abbruch);
  // The emergency stop counts in its normal sense meanwhile.
  Pruefung w(1);
  w.b.Referenzschalter = 2;
  w.pruefen((kAlleOffen & ~32) | 128);
  EXPECT_TRUE(w.k.Stopp.Abbruch);
}

TEST(Endschalter_Pruefen, Eigene_Schalterpegel) {
  // X set when its pin is high.
  Pruefung u(1);
  u.k.Einst.Schalterpegel[0][Schalter_X] = 1;
  u.k.Einst.Schalterpegel[1][Schalter_X] = 0;
  u.pruefen(kAlleOffen);
  EXPECT_EQ(u.b.Schalterzustand[Schalter_X], 1);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
}

TEST(Endschalter_Pruefen, STOP_Anforderung_und_Fensterereignisse_hoechstens_alle_10_ms) {
  Pruefung u(-1);
  auto& uhr = static_cast<Simulierte_Uhr&>(*u.b.Takt);
  u.b.Letzte_Ereignisse = uhr.Zaehler();
  u.pruefen(kAlleOffen);
  EXPECT_EQ(u.ob.Ereignisrunden, 0);
  uhr.Vorstellen(9'000'000);
  u.pruefen(kAlleOffen);
  EXPECT_EQ(u.ob.Ereignisrunden, 0);
  uhr.Vorstellen(1'000'000);
  u.pruefen(kAlleOffen);
  EXPECT_EQ(u.ob.Ereignisrunden, 1);
  // A STOP set at any time is taken at the next check.
  u.k.Stopp.Stopp_Anforderung = true;
  u.pruefen(kAlleOffen);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
  EXPECT_FALSE(u.k.Stopp.Stopp_Anforderung);
  EXPECT_EQ(u.anzeige.Lampen[4], 1);
  EXPECT_EQ(u.anzeige.Lampen[0], 0);
}

TEST(Lampen, Rot_wenn_gesetzt_sonst_gruen) {
  Bewegungsumgebung u;
  u.b.Schalterzustand = {0, 1, 0, 1};
  u.k.Stopp.Abbruch = false;
  Lampen_Aktualisieren(u.k, u.b);
  EXPECT_EQ(u.anzeige.Lampen, (std::array<int, 5>{0, 1, 0, 1, 0}));
}

}  // namespace
}  // namespace nczam
