// The parameter exchange on the in-memory port against a scripted controller: reading and writing every parameter, mode switches, time-out, cancel, repeated requests.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Test_Oberflaeche.h"
#include "ncpilot/NCP_Parameter_Austausch.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using Adresse = std::pair<int, int>;

// The controller's side of the parameter exchange: a mode, a store of 16 value bytes per
// address, one reply per frame.
struct Steuerung {
  int Modus = 2;
  // Keyed by (group, index). operator[] creates an all-zero entry for an address never set, so
  // reading an unknown parameter answers zeros rather than failing.
  std::map<Adresse, std::array<std::uint8_t, 16>> Speicher;
  std::vector<NCP_Rahmen> Rahmen;
  // When set, frames are still recorded but get no reply, which the exchange must treat as
  // silence.
  bool Stumm = false;
  // Counts down. Each swallowed read gets no reply at all, so only a repeated request can fetch
  // the value.
  int Leseanfragen_verschlucken = 0;
  int Beschaeftigt_nach_Schreiben = 0;  // replies that report byte 20 = 5 after a write
  // Busy replies still owed. Only frames that are neither reads nor writes, such as polls, use one
  // up.
  int beschaeftigt = 0;

  // Takes one sent frame and returns the reply the port hands back. A string that is not exactly
  // 64 bytes gets an empty reply and is not recorded. Each other frame is recorded before anything
  // else, so it appears in Rahmen even when the controller is mute or swallows it. Byte 0 of every
  // reply is the current mode. A read (byte 1 = 33) or write (17) echoes the group and index in
  // bytes 2 and 3, followed by the 16 stored value bytes.
  std::string operator()(const std::string& stueck) {
    if (stueck.size() != 64) return {};
    NCP_Rahmen r{};
    for (std::size_t i = 0; i < 64; ++i) r[i] = static_cast<std::uint8_t>(stueck[i]);
    Rahmen.push_back(r);
    if (Stumm) return {};
    NCP_Antwort a{};
    // A frame 0, 1, m sets the mode to m. Opening sends 0, 1, 1 and closing sends 0, 1, 2.
    if (r[0] == 0 && r[1] == 1) Modus = r[2];
    if (r[0] == 1 && (r[1] == 33 || r[1] == 17)) {
      const Adresse adr{r[2], r[3]};
      // Returning here leaves the frame already recorded, so Anfragen lists both the lost request
      // and its repeat.
      if (r[1] == 33 && Leseanfragen_verschlucken > 0) {
        --Leseanfragen_verschlucken;
        return {};
      }
      // The value is stored before the reply is built, so a write's reply echoes the new bytes.
      if (r[1] == 17) {
        std::copy(r.begin() + 4, r.begin() + 20, Speicher[adr].begin());
        beschaeftigt = Beschaeftigt_nach_Schreiben;
      }
      a[2] = r[2];
      a[3] = r[3];
      std::copy(Speicher[adr].begin(), Speicher[adr].end(), a.begin() + 4);
    } else if (beschaeftigt > 0) {
      --beschaeftigt;
      a[20] = 5;
    }
    a[0] = static_cast<std::uint8_t>(Modus);
    return std::string(a.begin(), a.end());
  }

  // Zero-fills first, so a value shorter than 16 bytes leaves no bytes of an earlier value behind.
  void Setzen(int g, int i, const std::vector<std::uint8_t>& wert) {
    auto& s = Speicher[{g, i}];
    s.fill(0);
    std::copy(wert.begin(), wert.end(), s.begin());
  }
  // Returns the first n stored bytes as ints, so they compare directly with the literal lists in
  // the tests.
  std::vector<int> Wert(int g, int i, std::size_t n) {
    const auto& s = Speicher[{g, i}];
    return {s.begin(), s.begin() + static_cast<long>(n)};
  }
  // The (command, group, index) of every frame of byte 0 = 1.
  std::vector<std::tuple<int, int, int>> Anfragen() const {
    std::vector<std::tuple<int, int, int>> v;
    for (const auto& r : Rahmen)
      if (r[0] == 1) v.emplace_back(r[1], r[2], r[3]);
    return v;
  }
};

std::vector<std::uint8_t> lang(long v) {
  const auto b = MKL(v);
  return {b.begin(), b.end()};
}
std::vector<std::uint8_t> real(float v) {
  const auto b = MKS(v);
  return {b.begin(), b.end()};
}
// Concatenates the encodings of x, y, z and c in that order, the layout of the four-field
// parameters.
std::vector<std::uint8_t> vier(long x, long y, long z, long c) {
  std::vector<std::uint8_t> v;
  for (long w : {x, y, z, c}) {
    const auto b = lang(w);
    v.insert(v.end(), b.begin(), b.end());
  }
  return v;
}

// Linear search by name. An unknown name records a test failure but returns row 0, so the test
// goes on.
std::size_t zeile(std::string_view name) {
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z)
    if (Parametertabelle[z].Name == name) return z;
  ADD_FAILURE() << name;
  return 0;
}

// Records every enable and every page shown, in call order. A completed or failed exchange is
// expected to give {false, true}: buttons off during it, back on after.
struct Knopfanzeige : Parameteranzeige {
  std::vector<bool> Knoepfe;
  std::vector<int> Seiten;
  void Knoepfe_Freigeben(bool frei) override { Knoepfe.push_back(frei); }
  void Seite_Zeigen(int gruppe) override { Seiten.push_back(gruppe); }
};

// The window system whose event rounds can press a button (the cancel).
struct Ereignis_Oberflaeche : test::Test_Oberflaeche {
  std::function<void()> Bei_Ereignissen;
  // The base rounds run first and the hook after them. A hook can count rounds and set p.Abbrechen
  // at a chosen one.
  void Ereignisse_Abarbeiten() override {
    Test_Oberflaeche::Ereignisse_Abarbeiten();
    if (Bei_Ereignissen) Bei_Ereignissen();
  }
};

struct Parameteraustausch : ::testing::Test {
  Ereignis_Oberflaeche ob;
  Kern k{ob};
  Bewegung b;
  NCP_Zustand n;
  Speicher_Schnittstelle port;
  Steuerung st;
  Parameterzustand p;
  Knopfanzeige anzeige;

  Parameteraustausch() {
    k.Einst.Ausgabeform = 4;
    n.Port = &port;
    // Millisecond durations keep the waits of each test short. Tests that need a long silence
    // raise Zeiten.Stille alone.
    n.Zeiten = {1ms, 2ms, 5ms, 10ms, 300ms};
    n.Freie_Rahmen = 90;  // the controller has answered before
    p.Anzeige = &anzeige;
    // The reply comes back synchronously from the scripted controller.
    port.Gegenstelle = [this](const std::string& s) { return st(s); };
    std::string fehler;
    port.Oeffnen(NCP_Leitungseinstellung(), fehler);
    // Every parameter holds a value of its own.
    for (const Parameterdef& d : Parametertabelle) {
      // Reals get Von + 1.5 and integers get Bis, so a misread value or swapped address shows up.
      if (d.Art == Parameterart::Real) st.Setzen(d.Gruppe, d.Index, real(static_cast<float>(d.Von) + 1.5F));
      if (d.Art == Parameterart::Ganzzahl) st.Setzen(d.Gruppe, d.Index, lang(static_cast<long>(d.Bis)));
    }
    // Set after the loop, so these values override the defaults for addresses that the table also
    // lists.
    st.Setzen(4, 2, real(400));
    st.Setzen(4, 6, lang(8));
    st.Setzen(4, 8, vier(1, 0, 0, 1));
    st.Setzen(4, 9, vier(-10, -20, -30, 0));
    st.Setzen(4, 10, vier(290, 180, 30, 360));
    st.Setzen(4, 11, vier(5, 6, 7, 8));
    st.Setzen(4, 12, vier(0, 0, -1, 0));
    st.Setzen(3, 4, {0, 1, 0, 0, 2, 1, 0, 3});
  }
};

TEST_F(Parameteraustausch, Oeffnen_liest_alles_und_uebernimmt_die_Mechanik) {
  st.Modus = 2;
  Parameter_Oeffnen(k, b, n, p);

  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(ob.Meldungen[0].Text, " Achtung NC-Pilot auf Einstellung PC Übertragung einstellen");
  EXPECT_EQ(ob.Meldungen[0].Sym, Symbol::Information);
  EXPECT_EQ(anzeige.Seiten, std::vector<int>{0});
  // A poll, the switch into parameter mode, then one read request per parameter in table order.
  ASSERT_GE(st.Rahmen.size(), 2u);
  // The first frame is the all-zero poll, before the switch into parameter mode.
  EXPECT_EQ(st.Rahmen[0], NCP_Rahmen{});
  EXPECT_EQ((std::vector<int>{st.Rahmen[1][0], st.Rahmen[1][1], st.Rahmen[1][2]}), (std::vector<int>{0, 1, 1}));
  std::vector<std::tuple<int, int, int>> erwartet;
  for (const Parameterdef& d : Parametertabelle) erwartet.emplace_back(33, d.Gruppe, d.Index);
  // Every row is read, one request each, in table order.
  EXPECT_EQ(st.Anfragen(), erwartet);
  EXPECT_EQ(anzeige.Knoepfe, (std::vector<bool>{false, true}));

  const auto& t = p.Felder.Text;
  EXPECT_EQ(t[zeile("Startgeschwindigkeit")], "1,51");
  EXPECT_EQ(t[zeile("Beschleunigung")], "255");
  EXPECT_EQ(t[zeile("Aufloesung z")], "400");
  EXPECT_EQ(t[zeile("Verfahrbereich bis")], "290,180,30,360");
  EXPECT_EQ(p.Felder.Vierfelder[2], (std::array<std::string, 4>{"5", "6", "7", "8"}));
  EXPECT_EQ(p.Felder.Richtungsumkehr, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(p.Felder.Reihenfolge_Text, "+z,-y,+x,+c");
  EXPECT_EQ(k.Einst.R_Parameter[2], "-1");  // the last four integers read: "Nullpunkt"

  // Taken over: pitch 1, 400 steps per revolution, 8 steps backlash (0,02 mm) on Z.
  EXPECT_EQ(k.Einst.Spindelsteigung[Z], 1);
  EXPECT_EQ(k.Einst.Schritte_pro_Umdrehung[Z], 400);
  EXPECT_EQ(k.Einst.SpielSteps[Z], 8);
  EXPECT_DOUBLE_EQ(k.Einst.Spiel_mm[Z], 0.02);
  // The working area is Bis minus Von per axis: 290 − (−10) = 300, 180 − (−20) = 200, 30 − (−30) =
  // 60.
  EXPECT_EQ(k.Einst.Arbeitsbereich, (std::array<long, 3>{300, 200, 60}));
  EXPECT_EQ(k.Einst.Grundgeschwindigkeit_XY, 90);  // 1,51 mm/s

  const std::size_t vorher = st.Rahmen.size();
  // Closing sends the switch back to mode 2 and then one poll.
  Parameter_Schliessen(k, b, n, p);
  ASSERT_EQ(st.Rahmen.size(), vorher + 2);
  EXPECT_EQ((std::vector<int>{st.Rahmen[vorher][0], st.Rahmen[vorher][1], st.Rahmen[vorher][2]}),
            (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(st.Rahmen.back(), NCP_Rahmen{});
  EXPECT_EQ(st.Modus, 2);
}

TEST_F(Parameteraustausch, Senden_schreibt_jeden_Parameter_mit_Art_und_Bereich) {
  st.Modus = 1;
  // Reading first gives every field a valid value, so Senden_von_PC has a complete set to write.
  ASSERT_TRUE(Holen_von_Steuerung(k, b, n, p));
  Feld_Aendern(p, zeile("Aufloesung x"), "200");
  Feld_Aendern(p, zeile("Umkehrspiel y"), "12");
  Feld_Aendern(p, zeile("Maximalgeschwindigkeit"), "150");
  Feld_Aendern(p, zeile("Eilgang"), "20,5");
  Option_Waehlen(p, zeile("Zusatzsignal Boost"), 2);
  for (const auto& [achse, text] : std::vector<std::pair<std::size_t, std::string>>{{0, "10"}, {1, "-5"}, {2, "0"}, {3, "0"}})
    Vierfeld_Aendern(k, p, 12, achse, text);
  Reihenfolge_Aendern(p, 0, "2", false);
  Reihenfolge_Aendern(p, 1, "1", false);
  Reihenfolge_Aendern(p, 2, "3", true);
  Reihenfolge_Aendern(p, 3, "4", false);
  // Cleared so that Anfragen shows only the write requests.
  st.Rahmen.clear();

  ASSERT_TRUE(Senden_von_PC(k, b, n, p));

  std::vector<std::tuple<int, int, int>> erwartet;
  for (const Parameterdef& d : Parametertabelle) erwartet.emplace_back(17, d.Gruppe, d.Index);
  EXPECT_EQ(st.Anfragen(), erwartet);
  EXPECT_EQ(st.Wert(4, 0, 4), (std::vector<int>{0x00, 0x00, 0x48, 0x43}));
  // Umkehrspiel y entered as 12 is stored in its first byte, with the other three zero.
  EXPECT_EQ(st.Wert(4, 5, 4), (std::vector<int>{0x0C, 0, 0, 0}));
  EXPECT_EQ(st.Wert(4, 12, 16), (std::vector<int>{0x0A, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(st.Wert(3, 4, 8), (std::vector<int>{0, 0, 1, 0, 1, 0, 2, 3}));
  EXPECT_EQ(st.Wert(0, 2, 4), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(st.Wert(2, 3, 4), (std::vector<int>{2, 0, 0, 0}));
  EXPECT_EQ(k.Einst.Eilgang_XY, 1230);
  EXPECT_EQ(k.Einst.Schritte_pro_Umdrehung[X], 200);

  // What was written reads back into the same fields (the out-of-range value as 0).
  const Parameterfelder gesendet = p.Felder;
  ASSERT_TRUE(Holen_von_Steuerung(k, b, n, p));
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z)
    if (Parametertabelle[z].Name != "Maximalgeschwindigkeit") {
      EXPECT_EQ(p.Felder.Text[z], gesendet.Text[z]) << Parametertabelle[z].Name;
    }
  EXPECT_EQ(p.Felder.Text[zeile("Maximalgeschwindigkeit")], "0");
  EXPECT_EQ(p.Felder.Reihenfolge_Text, "+y,+x,-z,+c");
}

TEST_F(Parameteraustausch, Schreiben_wartet_solange_die_Steuerung_beschaeftigt_ist) {
  st.Modus = 1;
  // The write must then poll through three busy replies before Bearbeiten reports Fertig.
  st.Beschaeftigt_nach_Schreiben = 3;
  Feld_Aendern(p, zeile("Spindelhochlauf"), "1500");
  EXPECT_EQ(Bearbeiten(k, b, n, p, 5, 2, "1500"), Austausch::Fertig);
  EXPECT_EQ(st.beschaeftigt, 0);
  EXPECT_EQ(n.Letzte_Antwort[20], 0);
  // 1500 is 0x05DC, stored low byte first.
  EXPECT_EQ(st.Wert(5, 2, 4), (std::vector<int>{0xDC, 0x05, 0, 0}));
}

TEST_F(Parameteraustausch, Verlorene_Leseanfrage_wird_wiederholt) {
  st.Modus = 1;
  // The long silence limit keeps the time-out from ending the exchange, so the second request must
  // come from a repeat.
  n.Zeiten.Stille = 5s;
  st.Leseanfragen_verschlucken = 1;
  EXPECT_EQ(hole(k, b, n, p, 4, 6), Austausch::Fertig);
  EXPECT_EQ(st.Anfragen(), (std::vector<std::tuple<int, int, int>>{{33, 4, 6}, {33, 4, 6}}));
  EXPECT_EQ(p.Felder.Text[zeile("Umkehrspiel z")], "8");
  EXPECT_TRUE(ob.Meldungen.empty());
}

TEST_F(Parameteraustausch, Stumme_oder_falsch_eingestellte_Steuerung_endet_mit_Meldung) {
  struct Fall {
    const char* Name;
    bool Stumm;
    const char* Meldungsanfang;
  };
  // A mute controller and one that answers in the wrong mode must both fail within 3 s with one
  // message. The second message also names the parameter that was being read.
  for (const Fall& f : {Fall{"stumm", true, "Die Steuerung NC Pilot antwortet nicht."},
                        Fall{"nicht auf PC Übertragung", false, "Die Steuerung NC Pilot antwortet nicht.\rDer Parameter \"Weglaenge\""}}) {
    ob.Meldungen.clear();
    // Each case starts from the same state, whatever the previous failure left behind.
    k.Stopp.Abbruch = false;
    n.Freie_Rahmen = 90;
    st.Stumm = f.Stumm;
    st.Modus = 2;  // answers, but not in parameter mode
    anzeige.Knoepfe.clear();
    const auto beginn = std::chrono::steady_clock::now();
    EXPECT_FALSE(Holen_von_Steuerung(k, b, n, p)) << f.Name;
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, 3s) << f.Name;
    ASSERT_EQ(ob.Meldungen.size(), 1u) << f.Name;
    EXPECT_EQ(ob.Meldungen[0].Text.rfind(f.Meldungsanfang, 0), 0u) << ob.Meldungen[0].Text;
    EXPECT_EQ(anzeige.Knoepfe, (std::vector<bool>{false, true})) << f.Name;
    EXPECT_FALSE(p.Laeuft);
  }
  // The next exchange starts afresh once the controller answers again.
  st.Stumm = false;
  st.Modus = 1;
  // A failure leaves nothing that blocks the next exchange.
  EXPECT_TRUE(Holen_von_Steuerung(k, b, n, p));
}

TEST_F(Parameteraustausch, Abbrechen_aus_dem_Fenster_und_geschlossener_Port) {
  // Without the cancel, a mute controller would wait the full 10 s. Cancelling at the 20th round
  // ends it with no message.
  st.Stumm = true;
  n.Freie_Rahmen = 90;
  n.Zeiten.Stille = 10s;
  int runden = 0;
  ob.Bei_Ereignissen = [&] {
    if (++runden == 20) p.Abbrechen = true;
  };
  EXPECT_FALSE(Holen_von_Steuerung(k, b, n, p));
  EXPECT_TRUE(ob.Meldungen.empty());
  EXPECT_FALSE(p.Laeuft);
  ob.Bei_Ereignissen = nullptr;

  // A closed port fails the send with a single message.
  port.Schliessen();
  EXPECT_FALSE(Senden_von_PC(k, b, n, p));
  ASSERT_EQ(ob.Meldungen.size(), 1u);
  EXPECT_EQ(ob.Meldungen[0].Text, "port ist nicht offen NOT AUS wird gesetzt");
  // Closing the window does not report the closed port a second time.
  Parameter_Schliessen(k, b, n, p);
  EXPECT_EQ(ob.Meldungen.size(), 1u);
}

// Against the simulated controller's model: everything read and written back unchanged leaves
// every value of its store as it was, whatever its type.
TEST(Parameteraustausch_Simulation, Jeder_Parameter_hin_und_zurueck) {
  // The controller is the simulated model, not the scripted one, and the port is opened through
  // NCP_Port_Oeffnen.
  test::Test_Oberflaeche ob;
  Kern k(ob);
  Bewegung b;
  NCP_Zustand n;
  Parameterzustand p;
  NCP_Steuerungsmodell modell;
  Speicher_Schnittstelle port;
  k.Einst.Ausgabeform = 4;
  n.Port = &port;
  n.Zeiten = {1ms, 2ms, 5ms, 10ms, 300ms};
  port.Gegenstelle = [&](const std::string& s) { return modell.Empfangen(s, std::chrono::steady_clock::now()); };
  ASSERT_TRUE(NCP_Port_Oeffnen(k, n));
  // A snapshot of every stored value before the round trip.
  const auto vorher = modell.Parameterspeicher();

  Parameter_Oeffnen(k, b, n, p);
  EXPECT_EQ(modell.Modus(), 1);
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z)
    if (Parametertabelle[z].Art != Parameterart::Reihenfolge) {
      EXPECT_FALSE(p.Felder.Text[z].empty()) << Parametertabelle[z].Name;
    }
  EXPECT_EQ(p.Felder.Text[zeile("Aufloesung x")], "200");
  EXPECT_EQ(p.Felder.Text[zeile("Verfahrbereich von")], "-200,-150,-80,-360");
  EXPECT_EQ(p.Felder.Reihenfolge_Text, "+z,-x,-y,+c");
  EXPECT_EQ(k.Einst.Arbeitsbereich, (std::array<long, 3>{400, 300, 80}));

  // Forgetting the frames so far leaves only the frames of the send to be counted.
  modell.Rahmen_Vergessen();
  ASSERT_TRUE(Senden_von_PC(k, b, n, p));
  long schreibanfragen = 0;
  for (const auto& r : modell.Rahmen()) schreibanfragen += r[0] == 1 && r[1] == 17;
  EXPECT_EQ(schreibanfragen, 36);
  // Every value is compared with the snapshot by address, so nothing may be lost in encoding on
  // read or on write.
  for (const auto& [adresse, wert] : vorher)
    EXPECT_EQ(modell.Parameter(adresse.first, adresse.second), wert) << adresse.first << "/" << adresse.second;

  Parameter_Schliessen(k, b, n, p);
  EXPECT_EQ(modell.Modus(), 2);
  // The only message is the one shown on opening.
  EXPECT_EQ(ob.Meldungen.size(), 1u);
}

}  // namespace
}  // namespace nczam
