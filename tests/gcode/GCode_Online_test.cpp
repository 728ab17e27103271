// The online link against a simulated controller in memory: greeting, echo, wrong echo, silence,
// status "2", STOP, the position and G54 answers, a port that does not open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "core/Achsformeln.h"
#include "gcode/GCode_Handbetrieb.h"
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Schreiber.h"
#include "gcode/GCode_Zeile.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using test::Tabelle_Fuellen;

// The far end: echoes every line with CR LF; a script may answer a line differently.
struct Steuerung {
  std::vector<std::string> Zeilen;                   // lines received, without CR
  std::function<std::string(const std::string&)> Anders;  // answer instead of the echo, or "" for the echo
  std::string Antwort(const std::string& stueck) {
    std::string zeile = stueck;
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    Zeilen.push_back(zeile);
    if (Anders) {
      const std::string a = Anders(zeile);
      if (a != "echo") return a;
    }
    return zeile + "\r\n";
  }
};

struct Online : test::Testumgebung {
  Speicher_Schnittstelle port;
  Steuerung steuerung;
  GCode_Zustand g;
  Online() {
    g.Port = &port;
    g.Grenzen.Wiederholzeit = 30ms;
    g.Grenzen.Antwortzeit = 5ms;
    port.Gegenstelle = [this](const std::string& s) { return steuerung.Antwort(s); };
    port.Bei_Empfang = [this] { Antwort_Auswerten(p, g); };
  }
};

TEST(GCode_Online, Gruss_Startzeilen_und_Echo) {
  Online o;
  ASSERT_TRUE(GCode_Online_Starten(o.p, o.g));
  EXPECT_EQ(o.port.Einstellung.Baudrate, 57600);
  EXPECT_EQ(o.port.Einstellung.Handshaking, Handshake::RTS_CTS);
  EXPECT_TRUE(o.port.Einstellung.RTS_An);
  EXPECT_TRUE(o.port.Einstellung.Nullen_Verwerfen);
  GCode_Zeile(o.p, o.g, "G01 X1,5 Y2");
  EXPECT_EQ(o.port.Gesendet, "K\rW\rE\rK\r%\rG54\rM3\rG01 X1.5 Y2\r");
  EXPECT_FALSE(o.p.Stopp.Abbruch);
  EXPECT_TRUE(o.ob.Meldungen.empty());
  // An open port is used as it is.
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  EXPECT_EQ(o.port.Oeffnungen, 1);
}

// On the line the bytes of the file (Windows-1252); the echo in them confirms the line once.
TEST(GCode_Online, Zeilen_in_den_Bytes_der_Datei) {
  Online o;
  ASSERT_TRUE(GCode_Online_Starten(o.p, o.g));
  o.port.Gesendet.clear();
  GCode_Zeile(o.p, o.g, "(Werkstück groesse X1)");
  EXPECT_EQ(o.port.Gesendet, "(Werkst\xFC" "ck groesse X1)\r");
  EXPECT_EQ(o.steuerung.Zeilen.back(), "(Werkst\xFC" "ck groesse X1)");
  EXPECT_FALSE(o.p.Stopp.Abbruch);
  EXPECT_TRUE(o.ob.Meldungen.empty());
}

TEST(GCode_Online, Ganzer_Lauf_mit_der_Ausgabe_auf_der_Leitung) {
  Online o;
  o.p.Einst.GCode_in_Datei = 0;
  Tabelle_Fuellen(o.p.Tabelle, {{"G00", 0, 0, 1000}, {"G01", 10000, 0, 1000}});
  for (long r = 2; r <= 3; ++r) {
    o.p.Tabelle.Zelle_Setzen(r, Z_Max_Zu, "2000");
    o.p.Tabelle.Zelle_Setzen(r, XKorektur, r == 2 ? "0" : "10000");
  }
  ASSERT_TRUE(GCode_Lauf_Beginnen(o.p, o.g));
  EXPECT_TRUE(o.ob.Dateidialoge.empty());
  GCode_Objekte(o.p, o.g, GCode_Optionen{});
  GCode_Lauf_Beenden(o.p, o.g, GCode_Optionen{}, false);
  EXPECT_EQ(o.steuerung.Zeilen.back(), "M02");
  EXPECT_NE(std::find(o.steuerung.Zeilen.begin(), o.steuerung.Zeilen.end(), "G01 X10 Y0 Z-1"), o.steuerung.Zeilen.end());
  EXPECT_EQ(o.g.Zeilenzaehler, 0);
}

// The far end on the simulated clock: every wait passes at once, the echo comes after the
// far end's delay, and the echo wait is the setting.
struct Online_Simuliert : Online {
  explicit Online_Simuliert(std::chrono::milliseconds verzoegerung) {
    port.Simulierte_Zeit = true;
    port.Verzoegerung = verzoegerung;
    g.Grenzen.Wiederholzeit = 0ms;
    g.Grenzen.Antwortzeit = 0ms;
  }
  long Anzahl(const std::string& zeile) const {
    return std::count(steuerung.Zeilen.begin(), steuerung.Zeilen.end(), zeile);
  }
};

TEST(GCode_Online, Langsames_Echo_jede_Zeile_genau_einmal) {
  // A controller that echoes after 1 s (it executes the move first), the default wait of 10 s:
  // the job goes out line for line as with a controller that echoes at once, M3 and M0
  // included, no line twice.
  const auto lauf = [](std::chrono::milliseconds verzoegerung) {
    Online_Simuliert o(verzoegerung);
    o.p.Einst.GCode_in_Datei = 0;
    Tabelle_Fuellen(o.p.Tabelle, {{"G00", 0, 0, 1000}, {"G01", 10000, 0, 1000}, {"G01", 10000, 5000, 1000}});
    for (long r = 2; r <= 4; ++r) o.p.Tabelle.Zelle_Setzen(r, Z_Max_Zu, "500");
    EXPECT_TRUE(GCode_Lauf_Beginnen(o.p, o.g));
    GCode_Optionen optionen;
    optionen.Stop_nach_jedem_Objekt = true;
    GCode_Objekte(o.p, o.g, optionen);
    GCode_Lauf_Beenden(o.p, o.g, optionen, false);
    EXPECT_FALSE(o.p.Stopp.Abbruch);
    EXPECT_EQ(o.g.Protokoll.Als_Text().find("Zustand"), std::string::npos);
    return o.steuerung.Zeilen;
  };
  const std::vector<std::string> sofort = lauf(0ms);
  const std::vector<std::string> langsam = lauf(1000ms);
  EXPECT_EQ(langsam, sofort);
  // Three passes, each switching the spindle on once; one stop after the object.
  EXPECT_EQ(std::count(langsam.begin(), langsam.end(), std::string("M3(Form 1 )")), 3);
  EXPECT_EQ(std::count(langsam.begin(), langsam.end(), std::string("M0")), 1);
}

TEST(GCode_Online, Echo_wartezeit_kommt_aus_der_Einstellung) {
  Online_Simuliert o(4000ms);
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.port.Warten_auf_Daten(5000);  // the greeting's echoes
  o.port.Lesen();
  // 3 s: the echo after 4 s is late; the state query meets it, and the move is not sent again.
  o.p.Einst.Echo_Wartezeit = 3;
  EXPECT_TRUE(GCode_Senden(o.p, o.g, "G01 X10"));
  EXPECT_EQ(o.Anzahl("G01 X10"), 1);
  EXPECT_EQ(o.steuerung.Zeilen.back(), "K");
  EXPECT_NE(o.g.Protokoll.Als_Text().find("kein Echo nach 3 s, Zustand wird abgefragt"), std::string::npos);
  // Out-of-range settings are held to 0,1 s .. 1 h.
  o.p.Einst.Echo_Wartezeit = 0;
  EXPECT_EQ(GCode_Echo_Wartezeit(o.p, o.g), 100ms);
  o.p.Einst.Echo_Wartezeit = 1e9;
  EXPECT_EQ(GCode_Echo_Wartezeit(o.p, o.g), 3600000ms);
}

TEST(GCode_Online, Ohne_Echo_nur_harmlose_Zeilen_ein_zweites_Mal) {
  struct Fall {
    const char* zeile;
    bool wiederholbar;
  };
  for (const Fall& f : {Fall{"G54", true}, Fall{"%", true}, Fall{"# L54 R1=1", true}, Fall{"M5 (Spindel Halt)", true},
                        Fall{"G01 X10", false}, Fall{"G0 Z5", false}, Fall{"G03 X1 Y2 Z-1 I0 J1", false},
                        Fall{"# G1 X10.99 Y20 Z-0.01", false}, Fall{"#G74", false}, Fall{"M3(Form 2 )", false},
                        Fall{"M0 (Werkzeugwechsel! Werkzeug: a D 3 mm)", false}, Fall{"M02", false},
                        Fall{"M30", false}, Fall{"G1.5", true}}) {
    EXPECT_EQ(GCode_Zeile_Wiederholbar(f.zeile), f.wiederholbar) << f.zeile;
    // The controller garbles the line's first echo and answers every state query.
    Online_Simuliert o(0ms);
    ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
    int verstuemmelt = 1;
    o.steuerung.Anders = [&](const std::string& z) -> std::string {
      return z == f.zeile && verstuemmelt-- > 0 ? "XX\r\n" : "echo";
    };
    EXPECT_EQ(GCode_Senden(o.p, o.g, f.zeile), f.wiederholbar) << f.zeile;
    EXPECT_EQ(o.Anzahl(f.zeile), f.wiederholbar ? 2 : 1) << f.zeile;
    if (f.wiederholbar) {
      EXPECT_TRUE(o.ob.Meldungen.empty());
      EXPECT_FALSE(o.p.Stopp.Abbruch);
    } else {
      ASSERT_EQ(o.ob.Meldungen.size(), 1u);
      EXPECT_NE(o.ob.Meldungen[0].Text.find("nicht noch einmal gesendet"), std::string::npos);
      EXPECT_EQ(o.p.Stopp.Grund, Stoppgrund::Steuerung);
    }
  }
}

TEST(GCode_Online, Schweigende_Steuerung_endet_in_der_Meldung) {
  Online_Simuliert o(0ms);
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.steuerung.Anders = [](const std::string&) { return std::string(); };
  const auto anfang = o.port.Jetzt();
  EXPECT_FALSE(GCode_Senden(o.p, o.g, "G01 X10"));
  // The wait for the line, then one per state query.
  EXPECT_GE(o.port.Jetzt() - anfang, 10s * (1 + o.g.Grenzen.Stille_Wiederholungen));
  EXPECT_LT(o.port.Jetzt() - anfang, 10s * (1 + o.g.Grenzen.Stille_Wiederholungen) + 1s);
  EXPECT_TRUE(o.p.Stopp.Abbruch);
  EXPECT_EQ(o.p.Stopp.Grund, Stoppgrund::Verbindung_weg);
  // The line once, then the state queries.
  EXPECT_EQ(o.Anzahl("G01 X10"), 1);
  EXPECT_EQ(o.steuerung.Zeilen.size(), static_cast<size_t>(3 + 1 + o.g.Grenzen.Stille_Wiederholungen));
  ASSERT_EQ(o.ob.Meldungen.size(), 1u);
  EXPECT_EQ(o.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_NE(o.ob.Meldungen[0].Text.find("antwortet nicht"), std::string::npos);
  // Nothing more goes out after the stop, and the log tells what happened.
  GCode_Zeile(o.p, o.g, "G01 X20");
  EXPECT_EQ(o.steuerung.Zeilen.back(), "K");
  EXPECT_NE(o.g.Protokoll.Als_Text().find("Zustand wird abgefragt"), std::string::npos);
  EXPECT_NE(o.g.Protokoll.Als_Text().find(" > G01 X10<CR>"), std::string::npos);
}

TEST(GCode_Online, Immer_falsches_Echo_endet_in_der_Meldung) {
  Online_Simuliert o(0ms);
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.steuerung.Anders = [](const std::string&) { return std::string("XXXXXXXXXX\r\n"); };
  EXPECT_FALSE(GCode_Senden(o.p, o.g, "G54"));
  EXPECT_TRUE(o.p.Stopp.Abbruch);
  ASSERT_EQ(o.ob.Meldungen.size(), 1u);
  EXPECT_NE(o.ob.Meldungen[0].Text.find("antwortet nicht"), std::string::npos);
  EXPECT_EQ(o.Anzahl("G54"), 1);
}

TEST(GCode_Online, Halt_mitten_im_Auftrag_schaltet_Spindel_und_Wasser_ab) {
  // STOP is pressed while the echo of a move is awaited (the controller echoes after 1 s): no
  // line of the job follows; the stop sends M5 and M9 once each.
  Online_Simuliert o(1000ms);
  o.p.Einst.GCode_in_Datei = 0;
  Tabelle_Fuellen(o.p.Tabelle, {{"G00", 0, 0, 1000}, {"G01", 10000, 0, 1000}, {"G01", 10000, 5000, 1000}});
  for (long r = 2; r <= 4; ++r) o.p.Tabelle.Zelle_Setzen(r, Z_Max_Zu, "500");
  ASSERT_TRUE(GCode_Lauf_Beginnen(o.p, o.g));
  int zeilen = 0;
  o.steuerung.Anders = [&](const std::string& z) {
    if (z.rfind("G01 X", 0) == 0 && ++zeilen == 2) o.p.Stopp.Stopp_Anforderung = true;
    return std::string("echo");
  };
  GCode_Objekte(o.p, o.g, GCode_Optionen{});
  EXPECT_TRUE(o.p.Stopp.Abbruch);
  EXPECT_EQ(o.p.Stopp.Grund, Stoppgrund::Stopp);
  EXPECT_EQ(o.steuerung.Zeilen.back().rfind("G01 X", 0), 0u);
  const size_t vorher = o.steuerung.Zeilen.size();
  EXPECT_EQ(GCode_Online_Stoppen(o.p, o.g, Stoppgrund::Abbrechen), "");
  EXPECT_EQ(std::vector<std::string>(o.steuerung.Zeilen.begin() + static_cast<long>(vorher), o.steuerung.Zeilen.end()),
            (std::vector<std::string>{"M5", "M9"}));
  EXPECT_EQ(o.p.Stopp.Grund, Stoppgrund::Stopp);
  EXPECT_TRUE(o.ob.Meldungen.empty());
  // Nothing more of the job afterwards; a status "0" does not clear a STOP.
  GCode_Zeile(o.p, o.g, "G01 X20");
  Positionsantwort_Lesen(o.p, o.g, "K0(1;2;3)");
  EXPECT_TRUE(o.p.Stopp.Abbruch);
  EXPECT_EQ(o.steuerung.Zeilen.back(), "M9");

  // A silent controller: M5 unconfirmed, M9 not tried; the note says so.
  o.steuerung.Anders = [](const std::string&) { return std::string(); };
  const std::string hinweis = GCode_Online_Stoppen(o.p, o.g, Stoppgrund::Verbindung_weg, false);
  EXPECT_NE(hinweis.find("M5, M9 nicht bestätigt"), std::string::npos) << hinweis;
  EXPECT_EQ(o.steuerung.Zeilen.back(), "M5");
  // Without an open link nothing is sent and the note asks for the machine.
  o.port.Schliessen();
  EXPECT_NE(GCode_Online_Stoppen(o.p, o.g, Stoppgrund::Verbindung_weg, false).find("nicht offen"), std::string::npos);
}

TEST(GCode_Online, Status_2_haelt_an_Status_0_gibt_frei) {
  Online o;
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.steuerung.Anders = [](const std::string& z) { return z == "G01 X10" ? std::string("K2(1;2;3)\r\n") : "echo"; };
  EXPECT_FALSE(GCode_Senden(o.p, o.g, "G01 X10"));
  EXPECT_TRUE(o.p.Stopp.Abbruch);
  EXPECT_TRUE(o.ob.Meldungen.empty());
  GCode_Zeile(o.p, o.g, "G01 X20");
  EXPECT_EQ(o.steuerung.Zeilen.back(), "G01 X10");
  // A status "0" from the controller clears the stop.
  Positionsantwort_Lesen(o.p, o.g, "K0(1;2;3)");
  EXPECT_FALSE(o.p.Stopp.Abbruch);
}

TEST(GCode_Online, STOP_beendet_das_Warten_sofort) {
  Online o;
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.g.Grenzen.Wiederholzeit = 10s;
  o.steuerung.Anders = [&o](const std::string&) {
    o.p.Stopp.Stopp_Anforderung = true;  // pressed while the line is on its way
    return std::string();
  };
  const auto anfang = std::chrono::steady_clock::now();
  EXPECT_FALSE(GCode_Senden(o.p, o.g, "G01 X10"));
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, 1s);
  EXPECT_TRUE(o.p.Stopp.Abbruch);
  EXPECT_TRUE(o.ob.Meldungen.empty());
}

TEST(GCode_Online, Positionsantwort_und_G54) {
  Online o;
  o.p.Pos.Nullpunkt_mm = {10, 20, 0};
  o.p.Stopp.Abbruch = true;
  Positionsantwort_Lesen(o.p, o.g, "K0(12.5;30;-4)");
  EXPECT_FALSE(o.p.Stopp.Abbruch);
  EXPECT_EQ(mm_X(o.p.Einst, o.p.Pos.IstPosition[X]), 2.5);
  EXPECT_EQ(mm_Y(o.p.Einst, o.p.Pos.IstPosition[Y]), 10);
  EXPECT_EQ(mm_Z(o.p.Einst, o.p.Pos.IstPosition[Z]), -4);
  EXPECT_EQ(o.p.Pos.RefPosition[X], Steps_X(o.p.Einst, 12500));

  G54_Lesen(o.p, o.g, "L54 R(1.5;-2;3)");
  EXPECT_EQ(o.p.Pos.Nullpunkt_mm, (std::array<double, 3>{1.5, -2, 3}));
  // Missing separators leave the remaining values as they were.
  G54_Lesen(o.p, o.g, "xL54(7;8)");
  EXPECT_EQ(o.p.Pos.Nullpunkt_mm, (std::array<double, 3>{7, -2, 3}));
  G54_Lesen(o.p, o.g, "L54(9)");
  EXPECT_EQ(o.p.Pos.Nullpunkt_mm, (std::array<double, 3>{7, -2, 3}));
}

TEST(GCode_Online, Antwort_mit_L54_kommt_ueber_den_Empfang) {
  Online o;
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.steuerung.Anders = [](const std::string& z) { return z == "# L54" ? z + " L54(4;5;6)\r\n" : "echo"; };
  EXPECT_TRUE(GCode_Senden(o.p, o.g, "# L54"));
  EXPECT_EQ(o.p.Pos.Nullpunkt_mm, (std::array<double, 3>{4, 5, 6}));
}

TEST(GCode_Online, Port_der_nicht_aufgeht) {
  Online o;
  o.port.Oeffnungsfehler = "Gerät nicht gefunden";
  EXPECT_FALSE(GCode_Online_Starten(o.p, o.g));
  ASSERT_EQ(o.ob.Meldungen.size(), 2u);
  EXPECT_NE(o.ob.Meldungen[0].Text.find("Gerät nicht gefunden"), std::string::npos);
  EXPECT_EQ(o.ob.Meldungen[1].Text, "Port wurde nicht geöffnet\rBitte COM ändern");
  EXPECT_TRUE(o.port.Gesendet.empty());
}

TEST(GCode_Online, Spiel_in_Richtungsform_sendet_den_Ausgleich_vorweg) {
  Online o;
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.p.Einst.Spiel_mm = {0.05, 0.05, 0.05};
  o.p.Pos.LetzteRichtung = {1, 1, 1};
  o.p.Pos.GCode_Position = {10, 10, 0};
  GCode_Spiel_Richtung(o.p, o.g, 12, 10, 0);  // no direction changed
  EXPECT_EQ(o.steuerung.Zeilen.size(), 3u);
  GCode_Spiel_Richtung(o.p, o.g, 5, 10, 0);  // X reverses
  ASSERT_EQ(o.steuerung.Zeilen.size(), 4u);
  EXPECT_EQ(o.steuerung.Zeilen.back(), "# G1 X11.95 Y10 Z0");
  EXPECT_EQ(o.g.Versatz[X], -0.05);
  EXPECT_EQ(o.p.Pos.GCode_Position[X], 4.95);
}

TEST(GCode_Online, Zeilen_des_Handfensters) {
  Online o;
  ASSERT_TRUE(GCode_Verbindung_Oeffnen(o.p, o.g));
  o.p.Einst.Spiel_mm = {0.01, 0.01, 0.01};
  o.p.Pos.LetzteRichtung = {1, 1, 1};
  o.p.Pos.RefPosition = {Steps_X(o.p.Einst, 10000), Steps_Y(o.p.Einst, 20000), 0};
  o.p.Pos.GCode_Position = {10, 20, 0};
  GCode_Jogzeile(o.p, o.g, 0.5, 0, 0, 250, 150);  // + X by less than 1 mm: no reversal, Z feed
  GCode_Jogzeile(o.p, o.g, 1, 0, 0, 250, 150);    // + X: X/Y feed
  // − Z from the unchanged reference read-out: X and Z reverse, the offset line goes first.
  GCode_Jogzeile(o.p, o.g, 0, 0, -0.1, 250, 150);
  o.p.Pos.Nullpunkt_mm = {1.5, 2, -3};
  GCode_Nullpunkt_Alle(o.p, o.g);
  GCode_G54_Anfahren(o.p, o.g, true, 250, 150);
  GCode_Referenzfahrt_Zeilen(o.p, o.g);
  const std::vector<std::string> erwartet{
      "K", "W", "E",
      "# G01 X10.5 Y20 Z0 F150", "W", "K",
      "# G01 X11 Y20 Z0 F250", "W", "K",
      "# G1 X10.99 Y20 Z-0.01", "# G01 X9.99 Y20 Z-0.11 F150", "W", "K",
      "# G53", "K", "W", "# L54 R1=1.5 R2=2 R3=-3", "# G54",
      "%", "G54", "G01 X0 Y0 F250", "G01 Z0 F150", "G53", "M2", "W", "K",
      "#G74", "W", "K"};
  EXPECT_EQ(o.steuerung.Zeilen, erwartet);
}

TEST(Verbindungsprotokoll, Behaelt_die_letzten_Eintraege) {
  Verbindungsprotokoll log(3);
  for (const char* z : {"A\r", "B\r", "C\r", "D\r"}) log.Eintragen(Verbindungsprotokoll::Richtung::Gesendet, z);
  log.Eintragen(Verbindungsprotokoll::Richtung::Empfangen, "D\r\n\x01");
  const std::string text = log.Als_Text();
  EXPECT_EQ(text.find("A<CR>"), std::string::npos);
  EXPECT_NE(text.find(" > C<CR>\n"), std::string::npos);
  EXPECT_NE(text.find(" < D<CR><LF><01>\n"), std::string::npos);
  EXPECT_EQ(log.Eintraege().size(), 3u);
}

}  // namespace
}  // namespace nczam
