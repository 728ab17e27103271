// "Starten" with the NC Pilot: a small job as frames (golden trace), the start sequence and the
// end of the job, a job that meets a full buffer, a controller that falls silent, "Abbrechen".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "Fraesumgebung.h"
#include "Goldene_Dateien.h"
#include "milling/Fraesen_NCPilot.h"
#include "ncpilot/NCP_Mitschrift.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using test::Fraesobjekt;

const std::filesystem::path kRahmen = NCZAM_RAHMEN;

std::string antwort(int fuellstand) {
  std::string a(32, '\0');
  a[0] = 2;
  a[20] = static_cast<char>(fuellstand);
  return a;
}

bool ist_abfrage(const std::string& s) { return s == std::string(64, '\0'); }

Fraesobjekt quadrat(double tiefe = 2500) {
  Fraesobjekt o;
  o.Punkte = {{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}, {1000, 6000, 180}, {1000, 1000, 270}};
  o.Tiefe = tiefe;
  return o;
}

// The milling run on output type 4 with an idle controller on a port in memory, traced.
struct NCP_Lauf : test::Fraesumgebung {
  NCP_Lauf() : Fraesumgebung(4) {
    n.Port = &port;
    n.Zeiten = {1ms, 2ms, 5ms, 10ms, 200ms};
    port.Gegenstelle = [](const std::string&) { return antwort(0); };
    NCP_Fahrhaken_Einrichten(k(), b(), n);
    NCP_Ausgabeweg_Einrichten(k(), b(), f, n);
    NCP_Mitschrift_Einrichten(n, spur);
  }
  std::vector<std::string> rahmen() const {
    std::vector<std::string> r;
    for (size_t i = 0; i + 64 <= port.Gesendet.size(); i += 64)
      if (!ist_abfrage(port.Gesendet.substr(i, 64))) r.push_back(port.Gesendet.substr(i, 64));
    return r;
  }
  NCP_Zustand n;
  Speicher_Schnittstelle port;
  std::ostringstream spur;
};

TEST(NCP_Fraesen, Kleiner_Auftrag_als_Rahmenfolge) {
  NCP_Lauf u;
  u.f.Optionen.Stopps_Einlegen = false;
  u.Fraesen({quadrat(), quadrat(1000)});
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_TRUE(u.port.Offen());
  // Two objects, three passes and one.
  ASSERT_EQ(u.f.Bericht.size(), 2u);
  EXPECT_EQ(u.f.Bericht[0].Durchgaenge, 3);
  EXPECT_EQ(u.f.Bericht[1].Durchgaenge, 1);
  // Only the tool question; no material-zero note for this type.
  ASSERT_EQ(u.ob().Meldungen.size(), 1u);
  EXPECT_EQ(u.ob().Meldungen[0].Titel, "Werkzeug");
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Starten]);
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Ende]);
  EXPECT_FALSE(u.anzeige.Knoepfe[Fraesknopf::Weiter]);
  // The machine behind the motion layer did not move: the controller does.
  EXPECT_TRUE(u.Maschine().Schritte.empty());
  const auto r = u.rahmen();
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(static_cast<int>(r[0][1]), 65);  // the present position becomes the material zero
  EXPECT_TRUE(test::Wie_Erwartet(kRahmen / "zwei_quadrate.txt", NCP_Mitschrift_ohne_Zeit(u.spur.str(), false)));
}

TEST(NCP_Fraesen, Voller_Puffer_haelt_den_Lauf_an_bis_Platz_ist) {
  NCP_Lauf u;
  // The controller's buffer runs full after every 20 frames and drains at the next poll.
  int rahmen = 0;
  int gewartet = 0;
  u.port.Gegenstelle = [&](const std::string& s) {
    if (ist_abfrage(s)) {
      if (rahmen >= 20) ++gewartet;
      rahmen = 0;
      return antwort(0);
    }
    ++rahmen;
    return antwort(rahmen >= 20 ? 85 : 0);
  };
  u.Fraesen({quadrat(), quadrat(1000)});
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_GT(gewartet, 0);
  EXPECT_EQ(u.f.Bericht.size(), 2u);
}

TEST(NCP_Fraesen, Stumme_Steuerung_beendet_den_Lauf_mit_Meldung) {
  NCP_Lauf u;
  // After a few frames the controller no longer answers, and its buffer was reported nearly full.
  int rahmen = 0;
  u.port.Gegenstelle = [&](const std::string&) { return ++rahmen < 10 ? antwort(rahmen < 9 ? 0 : 85) : std::string(); };
  const auto beginn = std::chrono::steady_clock::now();
  u.Fraesen({quadrat(), quadrat(1000)});
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, 5s);
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  ASSERT_FALSE(u.ob().Meldungen.empty());
  EXPECT_NE(u.ob().Meldungen.back().Text.find("antwortet nicht"), std::string::npos);
  // Exactly one message about it, and the frames stopped with it.
  const auto gesendet = u.port.Gesendet.size();
  NCP_Bewegung(u.k(), u.b(), u.n, 10, 10, 0);
  EXPECT_EQ(u.port.Gesendet.size(), gesendet);
}

TEST(NCP_Fraesen, Port_der_nicht_aufgeht_fraest_nichts) {
  NCP_Lauf u;
  u.port.Oeffnungsfehler = "belegt";
  u.Fraesen({quadrat()});
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  EXPECT_TRUE(u.port.Gesendet.empty());
  EXPECT_TRUE(u.f.Bericht.empty());
  EXPECT_EQ(u.ob().Meldungen.back().Text, "Port wurde nicht geöffnet\rBitte COM ändern");
}

TEST(NCP_Fraesen, Beschaeftigt_Abbrechen_und_Nullpunkte) {
  NCP_Lauf u;
  u.n.Freie_Rahmen = 88;
  EXPECT_FALSE(NCP_Steuerung_Beschaeftigt(u.k(), u.n));  // closed: nothing to wait for
  std::string fehler;
  u.port.Oeffnen(NCP_Leitungseinstellung(), fehler);
  EXPECT_TRUE(NCP_Steuerung_Beschaeftigt(u.k(), u.n));
  u.n.Freie_Rahmen = 89;
  EXPECT_FALSE(NCP_Steuerung_Beschaeftigt(u.k(), u.n));
  u.n.Freie_Rahmen = 0;
  u.k().Stopp.Abbruch = true;  // a stopped run (or a silent controller) lets the window close
  EXPECT_FALSE(NCP_Steuerung_Beschaeftigt(u.k(), u.n));
  u.k().Stopp.Abbruch = false;

  const int oeffnungen = u.port.Oeffnungen;
  NCP_Abbrechen(u.k(), u.n);
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  EXPECT_TRUE(u.port.Offen());
  EXPECT_EQ(u.port.Oeffnungen, oeffnungen + 1);

  // Zeroing one axis keeps the others' counters, as the controller last reported them.
  u.k().Stopp.Abbruch = false;
  u.port.Gegenstelle = nullptr;
  u.n.Freie_Rahmen = 90;
  u.k().Pos.IstPosition = {120, -40, 7};
  NCP_Nullpunkt_Achse(u.k(), u.b(), u.n, Y);
  NCP_Nullpunkt_Alle(u.k(), u.b(), u.n);
  const auto r = u.rahmen();
  ASSERT_EQ(r.size(), 2u);
  const auto zahl = [](const std::string& f, size_t ab) {
    return NCP_Zahl_Lesen(reinterpret_cast<const std::uint8_t*>(f.data() + ab));
  };
  EXPECT_EQ(zahl(r[0], 8), 120);
  EXPECT_EQ(zahl(r[0], 12), 0);
  EXPECT_EQ(zahl(r[0], 16), 7);
  for (size_t ab : {8u, 12u, 16u, 20u}) EXPECT_EQ(zahl(r[1], ab), 0);
}

}  // namespace
}  // namespace nczam
