// The command register: running by id, one registration per command, one command at a time.
#include "core/Befehlsregister.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Test_Oberflaeche.h"
#include "core/Kern.h"
#include "core/Shell.h"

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

// An exception escaping a command (a huge file that does not fit in memory, anything) ends
// neither the command loop nor the program: the table is as before the command, the error is
// reported as every error, the pointer is normal again and the next command runs.
TEST(Befehlsregister, Eine_Ausnahme_wird_gemeldet_und_laesst_die_Tabelle_wie_sie_war) {
  const struct {
    const char* name;
    void (*werfen)();
    long nummer;
    const char* beschreibung;
  } faelle[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, 7, "Nicht genügend Speicher"},
      {"length_error", [] { std::string().reserve(std::string().max_size() + 1); }, 7, "Nicht genügend Speicher"},
      {"overflow_error", [] { throw std::overflow_error("x"); }, 6, "Überlauf"},
      {"out_of_range", [] { (void)std::string("ab").at(5); }, 9, "Index außerhalb des gültigen Bereichs"},
      {"runtime_error", [] { throw std::runtime_error("x"); }, 51, "Interner Fehler"},
      {"kein std::exception", [] { throw 42; }, 51, "Interner Fehler"},
  };
  for (const auto& f : faelle) {
    test::Test_Oberflaeche ob;
    Kern k(ob);
    k.Tabelle.Zeile_Anhaengen();
    k.Tabelle.Zelle_Setzen(1, XPos, "1000");
    const Punkttabelle vorher = k.Tabelle;
    k.Befehle.Registrieren(Befehl::Import_DXF, [&] {
      Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
      k.Tabelle.Punkttabelle_Leeren();
      for (int i = 0; i < 100; ++i) k.Tabelle.Zelle_Setzen(k.Tabelle.Zeile_Anhaengen(), XPos, "7,5");
      f.werfen();
    });
    int info = 0;
    k.Befehle.Registrieren(Befehl::Info, [&] { ++info; });

    EXPECT_TRUE(k.Befehle.Ausfuehren(Befehl::Import_DXF)) << f.name;
    EXPECT_EQ(k.Tabelle.Zeilenanzahl(), 1) << f.name;
    EXPECT_EQ(k.Tabelle.Zelle(1, XPos), "1000") << f.name;
    EXPECT_EQ(k.Tabelle.Zeilenanzahl(), vorher.Zeilenanzahl()) << f.name;
    ASSERT_EQ(ob.Meldungen.size(), 1u) << f.name;
    EXPECT_EQ(ob.Meldungen[0].Text, Fehlermeldung_Text(f.nummer, f.beschreibung)) << f.name;
    EXPECT_EQ(ob.Meldungen[0].Titel, "Fehler") << f.name;
    EXPECT_EQ(ob.Zeiger.back(), Zeiger_Normal) << f.name;
    EXPECT_FALSE(k.Shell.Beschaeftigt) << f.name;
    EXPECT_FALSE(k.Fehler.Anstehend()) << f.name;
    EXPECT_FALSE(k.Befehle.Laeuft()) << f.name;
    EXPECT_TRUE(k.Befehle.Ausfuehren(Befehl::Info)) << f.name;
    EXPECT_EQ(info, 1) << f.name;
  }
}

// The copy kept between commands follows the table: a failing command goes back to the table as
// the command before it left it, also when that one put another table in its place.
TEST(Befehlsregister, Eine_Ausnahme_geht_auf_die_Tabelle_des_letzten_Befehls_zurueck) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  k.Befehle.Registrieren(Befehl::Info, [] {});
  k.Befehle.Registrieren(Befehl::Zoom_Plus, [&] { k.Tabelle.Zelle_Setzen(k.Tabelle.Zeile_Anhaengen(), XPos, "5"); });
  k.Befehle.Registrieren(Befehl::Zoom_Minus, [&] {
    Punkttabelle neu;
    neu.Zelle_Setzen(neu.Zeile_Anhaengen(), XPos, "8");
    k.Tabelle = std::move(neu);
  });
  k.Befehle.Registrieren(Befehl::Import_DXF, [&] {
    k.Tabelle.Punkttabelle_Leeren();
    k.Tabelle.AktuellesObjekt = 9;
    throw std::bad_alloc();
  });
  auto zellen = [&] {
    std::vector<std::string> z;
    for (long r = 1; r <= k.Tabelle.Zeilenanzahl(); ++r) z.push_back(k.Tabelle.Zelle(r, XPos));
    return z;
  };
  using V = std::vector<std::string>;
  k.Befehle.Ausfuehren(Befehl::Info);
  k.Befehle.Ausfuehren(Befehl::Zoom_Plus);
  k.Tabelle.AktuellesObjekt = 3;
  k.Befehle.Ausfuehren(Befehl::Info);
  k.Befehle.Ausfuehren(Befehl::Import_DXF);
  EXPECT_EQ(zellen(), V{"5"});
  EXPECT_EQ(k.Tabelle.AktuellesObjekt, 3);
  k.Befehle.Ausfuehren(Befehl::Zoom_Plus);
  k.Befehle.Ausfuehren(Befehl::Import_DXF);
  EXPECT_EQ(zellen(), (V{"5", "5"}));
  k.Befehle.Ausfuehren(Befehl::Zoom_Minus);
  k.Befehle.Ausfuehren(Befehl::Import_DXF);
  EXPECT_EQ(zellen(), V{"8"});
  k.Befehle.Ausfuehren(Befehl::Import_DXF);
  EXPECT_EQ(zellen(), V{"8"}) << "twice in a row";
  EXPECT_EQ(ob.Meldungen.size(), 4u);
}

// A STOP command that fails inside a running command is reported; the running command goes on
// with the table as it made it.
TEST(Befehlsregister, Eine_Ausnahme_im_STOP_Befehl_laesst_den_laufenden_Befehl_weiterlaufen) {
  test::Test_Oberflaeche ob;
  Kern k(ob);
  k.Befehle.Registrieren(Befehl::Init, [] { throw std::bad_alloc(); }, Befehlsregister::Art::Stopp);
  bool zu_ende = false;
  k.Befehle.Registrieren(Befehl::Objekte_fraesen, [&] {
    k.Tabelle.Zeile_Anhaengen();
    EXPECT_TRUE(k.Befehle.Ausfuehren(Befehl::Init));
    EXPECT_EQ(k.Tabelle.Zeilenanzahl(), 1);
    EXPECT_EQ(k.Befehle.Laufender(), Befehl::Objekte_fraesen);
    zu_ende = true;
  });
  EXPECT_TRUE(k.Befehle.Ausfuehren(Befehl::Objekte_fraesen));
  EXPECT_TRUE(zu_ende);
  EXPECT_EQ(k.Tabelle.Zeilenanzahl(), 1);
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(ob.Meldungen[0].Text, Fehlermeldung_Text(7, "Nicht genügend Speicher"));
}

}  // namespace
}  // namespace nczam
