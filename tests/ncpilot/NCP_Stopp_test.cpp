// The NC Pilot link against the simulated controller on the simulated clock: a STOP in the
// middle of a job, the stop's report of the controller's buffer, garbage and out-of-step
// replies up to the reconnect limit, the frame trace written through at every line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Test_Oberflaeche.h"
#include "ncpilot/NCP_Mitschrift.h"
#include "ncpilot/NCP_Rahmen.h"
#include "ncpilot/NCP_Simulation.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;

bool ist_bewegung(const NCP_Rahmen& r) { return r[0] == 2 && (r[1] == 17 || r[1] == 18); }

// Letting window events run may press a button.
struct Oberflaeche_mit_Ereignissen : test::Test_Oberflaeche {
  std::function<void()> Bei_Ereignissen;
  void Ereignisse_Abarbeiten() override {
    Test_Oberflaeche::Ereignisse_Abarbeiten();
    if (Bei_Ereignissen) Bei_Ereignissen();
  }
};

// Kern, motion state and link on a port in memory whose far end is the simulated controller;
// the controller's buffer drains by the port's simulated clock. The link is open, the moves of
// output type 4 go to the frames.
struct Steuerung_Simuliert {
  Steuerung_Simuliert() {
    k.Einst.Ausgabeform = 4;
    port.Simulierte_Zeit = true;
    n.Port = &port;
    port.Gegenstelle = [this](const std::string& bytes) {
      const std::string antwort = modell.Empfangen(bytes, port.Jetzt());
      if (Bei_Rahmen) Bei_Rahmen();
      return Verfaelschen ? Verfaelschen(antwort) : antwort;
    };
    port.Bei_Empfang = [this] { NCP_Empfangen(k, b, n); };
    NCP_Fahrhaken_Einrichten(k, b, n);
    EXPECT_TRUE(NCP_Port_Oeffnen(k, n));
    NCP_Weckfolge(n);
    port.Ereignisse();
  }
  // A contour of 48 points around a circle of 80 mm (in steps: 100 per mm), 3 mm deep at 1 mm
  // per pass.
  void Auftrag_Fuellen() {
    const long erste = 2;
    k.Tabelle.Punkttabelle_Leeren();
    k.Tabelle.Zeile_Anhaengen();
    for (int i = 0; i <= 48; ++i) {
      const long r = k.Tabelle.Zeile_Anhaengen();
      for (int s = Farbe; s <= R; ++s) k.Tabelle.Zelle_Setzen_Zahl(r, s, 0);
      k.Tabelle.Zelle_Setzen(r, Pen, i == 0 ? "G00" : "G01");
      const double w = 2 * 3.141592653589793 * i / 48;
      k.Tabelle.Zelle_Setzen_Zahl(r, XStepDaten, std::round(4000 + 4000 * std::cos(w)));
      k.Tabelle.Zelle_Setzen_Zahl(r, YStepDaten, std::round(4000 + 4000 * std::sin(w)));
      k.Tabelle.Zelle_Setzen_Zahl(r, ZStepDaten, 300);
      k.Tabelle.Zelle_Setzen_Zahl(r, Winkel, std::round(i * 7.5));
    }
    k.Tabelle.Zeile_Anhaengen();
    k.Tabelle.Objekte_Nummerieren();
    Letzte = erste + 48;
  }
  long Fraesen() {
    NCP_Objektdaten d;
    d.Zustellung = 1000;  // µm: 100 Z steps per pass with the default 2 mm pitch and 200 steps
    d.Vorschub_XY = 600;
    d.Vorschub_Z = 120;
    std::array<double, 2> letzte_xy{0, 0};
    b.Spindel_Ein = true;
    b.Wasser_Ein = true;
    return NCP_Objekt_Fraesen(k, b, n, d, letzte_xy, 2, Letzte);
  }
  std::vector<NCP_Rahmen> Bewegungsrahmen() const {
    std::vector<NCP_Rahmen> r;
    for (const NCP_Rahmen& f : modell.Rahmen())
      if (ist_bewegung(f)) r.push_back(f);
    return r;
  }

  Oberflaeche_mit_Ereignissen ob;
  Kern k{ob};
  Bewegung b;
  NCP_Zustand n;
  Speicher_Schnittstelle port;
  NCP_Steuerungsmodell modell;
  std::function<void()> Bei_Rahmen;
  std::function<std::string(const std::string&)> Verfaelschen;
  long Letzte = 0;
};

TEST(NCP_Stopp, STOP_mitten_im_Auftrag_haelt_am_naechsten_Rahmen_mit_Spindel_aus) {
  Steuerung_Simuliert u;
  u.Auftrag_Fuellen();
  // Uninterrupted, the object takes this many motion frames.
  {
    Steuerung_Simuliert ganz;
    ganz.Auftrag_Fuellen();
    ganz.modell.Puffer_immer_frei_Setzen(true);
    ganz.Fraesen();
    ASSERT_FALSE(ganz.k.Stopp.Abbruch);
    ASSERT_GT(ganz.Bewegungsrahmen().size(), 20u);
  }
  // "STOP" is pressed while the link lets window events run after the 8th motion frame.
  long bei = -1;
  u.ob.Bei_Ereignissen = [&] {
    if (bei < 0 && u.Bewegungsrahmen().size() >= 8) {
      bei = static_cast<long>(u.Bewegungsrahmen().size());
      u.k.Stopp.Stopp_Anforderung = true;
    }
  };
  u.Fraesen();
  ASSERT_GE(bei, 8);
  // No motion frame after the one under way when STOP came.
  EXPECT_EQ(static_cast<long>(u.Bewegungsrahmen().size()), bei);
  EXPECT_TRUE(u.k.Stopp.Abbruch);
  EXPECT_EQ(u.k.Stopp.Grund, Stoppgrund::Stopp);
  EXPECT_FALSE(u.k.Stopp.Stopp_Anforderung);

  // The stop of this output type: outputs off, the link reopened, the controller's buffer told.
  const int gehalten = u.modell.Gehaltene_Rahmen();
  ASSERT_GT(gehalten, 0);
  const int oeffnungen = u.port.Oeffnungen;
  const std::string hinweis = NCP_Stoppen(u.k, u.b, u.n, Stoppgrund::Abbrechen);
  EXPECT_FALSE(u.b.Spindel_Ein);
  EXPECT_FALSE(u.b.Wasser_Ein);
  EXPECT_EQ(u.k.Stopp.Grund, Stoppgrund::Stopp);  // the first reason stays
  EXPECT_EQ(u.port.Oeffnungen, oeffnungen + 1);
  EXPECT_TRUE(u.port.Offen());
  EXPECT_EQ(static_cast<long>(u.Bewegungsrahmen().size()), bei);
  EXPECT_NE(hinweis.find("hält noch " + std::to_string(u.n.Letzte_Antwort[20]) + " Rahmen in ihrem Puffer"),
            std::string::npos)
      << hinweis;
  EXPECT_GT(u.n.Letzte_Antwort[20], 0);
  ASSERT_FALSE(u.ob.Meldungen.empty());
  EXPECT_EQ(u.ob.Meldungen.back().Text, hinweis);
  EXPECT_EQ(u.ob.Meldungen.back().Titel, "NC Pilot");
}

TEST(NCP_Stopp, Halt_bei_stehender_Steuerung_meldet_nichts_und_stummer_Steuerung_das_Unbekannte) {
  Steuerung_Simuliert u;
  EXPECT_EQ(NCP_Stoppen(u.k, u.b, u.n, Stoppgrund::Endschalter_X, false), "");
  EXPECT_EQ(u.k.Stopp.Grund, Stoppgrund::Endschalter_X);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  u.k.Stopp.Zuruecksetzen();
  u.modell.Stumm_Setzen(true);
  const std::string hinweis = NCP_Stoppen(u.k, u.b, u.n, Stoppgrund::Verbindung_weg, false);
  EXPECT_NE(hinweis.find("nicht geantwortet"), std::string::npos);
  EXPECT_TRUE(u.ob.Meldungen.empty());
}

TEST(NCP_Stopp, Abbrechen_ohne_Bewegungszustand_nennt_den_Puffer) {
  // The milling window's "Abbrechen" without the motion state, no receive handler: the reply
  // is read by the stop itself.
  Steuerung_Simuliert u;
  u.port.Bei_Empfang = nullptr;
  u.b.Master_Zielfrequenz = 100;
  for (int i = 0; i < 3; ++i) NCP_Bewegung(u.k, u.b, u.n, 0, 0, 1000);  // 10 s each
  ASSERT_EQ(u.modell.Gehaltene_Rahmen(), 3);
  const std::string hinweis = NCP_Stoppen(u.k, u.n, Stoppgrund::Abbrechen, false);
  EXPECT_NE(hinweis.find("hält noch 3 Rahmen in ihrem Puffer und fährt sie ab"), std::string::npos) << hinweis;
  EXPECT_EQ(u.k.Stopp.Grund, Stoppgrund::Abbrechen);
  EXPECT_TRUE(u.port.Offen());
}

TEST(NCP_Stopp, Unbrauchbare_Antworten_enden_nach_der_Grenze_der_Neuverbindungen) {
  struct Fall {
    const char* name;
    std::function<std::string(const std::string&)> verfaelschen;
  };
  const std::vector<Fall> faelle = {
      {"Modus ueber 2", [](const std::string& a) { std::string v = a; for (size_t i = 0; i < v.size(); i += 32) v[i] = 7; return v; }},
      {"verschoben", [](const std::string& a) { return a.empty() ? a : a.substr(5) + std::string(5, '\0'); }},
      {"alte Antworten", [](const std::string& a) { std::string v = a; for (size_t i = 27; i < v.size(); i += 32) v[i] = 42; return v; }},
  };
  for (const Fall& f : faelle) {
    Steuerung_Simuliert u;
    u.Auftrag_Fuellen();
    u.modell.Puffer_immer_frei_Setzen(true);
    // From the 5th frame on every reply keeps coming but is of no use.
    int rahmen = 0;
    u.Verfaelschen = [&](const std::string& a) { return ++rahmen >= 5 ? f.verfaelschen(a) : a; };
    const auto beginn = u.port.Jetzt();
    u.Fraesen();
    EXPECT_TRUE(u.k.Stopp.Abbruch) << f.name;
    EXPECT_EQ(u.k.Stopp.Grund, Stoppgrund::Verbindung_weg) << f.name;
    // Ended by the reconnect limit, not by the silence limit.
    EXPECT_LT(u.port.Jetzt() - beginn, u.n.Zeiten.Stille) << f.name;
    EXPECT_EQ(u.n.Neuverbindungen, u.n.Zeiten.Neuverbindungen_hoechstens + 1) << f.name;
    EXPECT_GT(u.n.Verworfene_Antworten, 0) << f.name;
    ASSERT_EQ(u.ob.Meldungen.size(), 1u) << f.name;
    EXPECT_NE(u.ob.Meldungen[0].Text.find("4 Neuverbindungen in 10 s"), std::string::npos) << u.ob.Meldungen[0].Text;
  }
}

TEST(NCP_Stopp, Neuverbindungen_mit_Fortschritt_dazwischen_enden_nicht) {
  Steuerung_Simuliert u;
  u.Auftrag_Fuellen();
  u.modell.Puffer_immer_frei_Setzen(true);
  // Every 6th reply is garbage; the good ones in between are progress.
  int antwort = 0;
  u.Verfaelschen = [&](const std::string& a) {
    std::string v = a;
    for (size_t i = 0; i < v.size(); i += 32)
      if (++antwort % 6 == 0) v[i] = 9;
    return v;
  };
  u.Fraesen();
  EXPECT_FALSE(u.k.Stopp.Abbruch);
  EXPECT_GT(u.n.Neuverbindungen, u.n.Zeiten.Neuverbindungen_hoechstens + 1);
  EXPECT_TRUE(u.ob.Meldungen.empty());
}

TEST(NCP_Stopp, Zaehler_der_Antwort_muss_folgen) {
  NCP_Zustand n;
  NCP_Antwort a{};
  a[0] = 2;
  a[27] = 200;
  EXPECT_TRUE(NCP_Antwort_Passt(n, a));  // after opening any counter fits
  n.Letzter_Zaehler = 255;
  a[27] = 0;
  EXPECT_TRUE(NCP_Antwort_Passt(n, a));
  a[27] = 255;
  EXPECT_TRUE(NCP_Antwort_Passt(n, a));  // a controller that does not count
  a[27] = 1;
  EXPECT_FALSE(NCP_Antwort_Passt(n, a));
  a[27] = 0;
  a[0] = 3;
  EXPECT_FALSE(NCP_Antwort_Passt(n, a));
}

TEST(NCP_Stopp, Mitschrift_ist_nach_jeder_Zeile_geschrieben) {
  // A stream buffer that counts what reached it: a line still in the stream's own buffer
  // would be lost when the program is ended with Ctrl+C.
  struct Zaehler : std::stringbuf {
    int Syncs = 0;
    int sync() override {
      ++Syncs;
      return std::stringbuf::sync();
    }
  };
  Zaehler puffer;
  std::ostream aus(&puffer);
  Steuerung_Simuliert u;
  NCP_Mitschrift_Einrichten(u.n, aus);
  NCP_Weckfolge(u.n);
  u.port.Ereignisse();
  NCP_Bewegung(u.k, u.b, u.n, 0, 0, 40);
  const std::string spur = puffer.str();
  const auto zeilen = static_cast<int>(std::count(spur.begin(), spur.end(), '\n'));
  EXPECT_GE(zeilen, 4);
  EXPECT_EQ(puffer.Syncs, zeilen);
}

}  // namespace
}  // namespace nczam
