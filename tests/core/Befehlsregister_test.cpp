// The command register: running by id, one registration per command, one command at a time.
#include "core/Befehlsregister.h"

#include <gtest/gtest.h>

#include <vector>

namespace nczam {
namespace {

TEST(Befehlsregister, Fuehrt_aus_was_registriert_ist_und_nur_einmal_registriert) {
  Befehlsregister r;
  int info = 0;
  EXPECT_TRUE(r.Registrieren(Befehl::Info, [&] { ++info; }));
  EXPECT_FALSE(r.Registrieren(Befehl::Info, [&] { info += 100; }));
  EXPECT_EQ(r.Doppelte(), std::vector<Befehl>{Befehl::Info});

  EXPECT_TRUE(r.Ausfuehren(Befehl::Info));
  EXPECT_EQ(info, 1) << "the first registration stays";
  EXPECT_FALSE(r.Registriert(Befehl::Hilfe));
  EXPECT_FALSE(r.Ausfuehren(Befehl::Hilfe));
  EXPECT_FALSE(r.Laeuft());
}

// A long command lets window events run; what the user clicks then is refused, a STOP goes through.
TEST(Befehlsregister, Waehrend_ein_Befehl_laeuft_gehen_nur_STOP_Befehle) {
  Befehlsregister r;
  std::vector<const char*> protokoll;
  bool stopp_angefordert = false;
  r.Registrieren(Befehl::Info, [&] { protokoll.push_back("Info"); });
  r.Registrieren(Befehl::Init, [&] { stopp_angefordert = true; }, Befehlsregister::Art::Stopp);
  r.Registrieren(Befehl::Objekte_fraesen, [&] {
    EXPECT_EQ(r.Laufender(), Befehl::Objekte_fraesen);
    EXPECT_FALSE(r.Ausfuehren(Befehl::Info));
    EXPECT_FALSE(r.Ausfuehren(Befehl::Objekte_fraesen));
    EXPECT_TRUE(r.Ausfuehren(Befehl::Init));
    EXPECT_EQ(r.Laufender(), Befehl::Objekte_fraesen);
    protokoll.push_back("Fraesen");
  });

  EXPECT_TRUE(r.Ausfuehren(Befehl::Objekte_fraesen));
  EXPECT_TRUE(stopp_angefordert);
  EXPECT_EQ(protokoll, std::vector<const char*>{"Fraesen"});
  EXPECT_FALSE(r.Laeuft());
  EXPECT_TRUE(r.Ausfuehren(Befehl::Info)) << "free again after the end";
}

}  // namespace
}  // namespace nczam
