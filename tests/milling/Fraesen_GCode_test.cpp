// "Starten" with the G-code output: into a file as nc-zam-cli writes it, online with echoes over a
// port in memory, a silent receiver, a cancelled dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "Fraesumgebung.h"
#include "Temp_Ordner.h"
#include "gcode/GCode_Online.h"
#include "gcode/GCode_Schreiber.h"
#include "milling/Fraesen_GCode.h"
#include "milling/Manuell_GCode.h"
#include "ncpilot/Speicher_Schnittstelle.h"

namespace nczam {
namespace {

using namespace std::chrono_literals;
using test::Fraesobjekt;

// A 5 × 5 mm square from (1, 1) to (6, 6) mm in µm. The default depth of 2500 µm is what later
// shows up in the file as "G01 Z-2.5".
Fraesobjekt quadrat(const char* werkzeug = "1 Fräser", double tiefe = 2500) {
  Fraesobjekt o;
  o.Punkte = {{1000, 1000, 0}, {6000, 1000, 360}, {6000, 6000, 90}, {1000, 6000, 180}, {1000, 1000, 270}};
  o.Tiefe = tiefe;
  o.Werkzeug = werkzeug;
  return o;
}

// Reads in binary so the "\r\n" line ends and single-byte umlauts are compared exactly as written.
std::string lesen(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

// In the constructor body, `ordner` and `g` are already constructed, so the settings folder can
// point at the temporary folder. The footer INI and the file dialog's suggestion are then taken
// from there. `in_datei` is 1 for writing a file and 0 for the online route.
struct GCode_Lauf : test::Fraesumgebung {
  explicit GCode_Lauf(int in_datei) : Fraesumgebung(7) {
    k().Einst.GCode_in_Datei = in_datei;
    k().Orte.Einstellungsordner = ordner.Pfad();
    GCode_Ausgabeweg_Einrichten(k(), b(), f, g);
  }
  test::Temp_Ordner ordner;
  GCode_Zustand g;
};

TEST(GCode_Starten, In_die_Datei_wie_die_Kommandozeile_mit_den_Optionen_des_Fensters) {
  GCode_Lauf u(1);
  u.k().Einst.LetzteDatei = (u.ordner.Pfad() / "teil.ZMW").string();
  { std::ofstream(u.ordner.Pfad() / "NC-ZAM-G-codeFuss.INI") << "M30\r\n"; }
  u.f.Optionen.Spindel_je_Objekt = true;
  const auto ziel = u.ordner.Pfad() / "teil.nc";
  // The queued answer is consumed by the single save dialog. Without it the dialog counts as
  // cancelled, as in the next test.
  u.ob().Dateiantworten.push_back(Dateiauswahl{ziel.string(), 1});
  u.Fraesen({quadrat(), quadrat("2 Fräser")});
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  ASSERT_EQ(u.ob().Dateidialoge.size(), 1u);
  EXPECT_EQ(u.ob().Dateidialoge[0].Titel, "speichern von ZAM Datei");
  EXPECT_EQ(u.ob().Dateidialoge[0].Filter, "NC Datei|*.nc|DIN Datei|*.din");
  // The suggestion is the last job file's path without its ".ZMW" extension.
  EXPECT_EQ(u.ob().Dateidialoge[0].Vorschlag, (u.ordner.Pfad() / "teil").string());
  // Nothing moves and nothing asks: no material-zero note, no tool question.
  EXPECT_TRUE(u.ob().Meldungen.empty());
  EXPECT_TRUE(u.Maschine().Schritte.empty());
  EXPECT_EQ(u.f.Bericht.size(), 2u);
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Starten]);
  EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Ende]);
  EXPECT_FALSE(u.anzeige.Knoepfe[Fraesknopf::Weiter]);
  EXPECT_EQ(u.g.Datei, nullptr);

  const std::string datei = lesen(ziel);
  // Written in Windows-1252: "ä" is one byte.
  for (const char* teil : {"%\r\nN20 (TOOL T1 Fr\xe4ser D3 P1)\r\n", "M0 (Werkzeugwechsel! Werkzeug: 2 Fr\xe4ser D 3 mm)",
                           "M3(Form 2 )", " G01 Z-2.5 F300\r\n", " M05\r\n", " M30\r\n"})
    EXPECT_NE(datei.find(teil), std::string::npos) << teil;
  // The footer line comes first, then the closing "%", each ending in "\r\n".
  EXPECT_EQ(datei.substr(datei.size() - 8), "M30\r\n%\r\n");

  // The same lines as the command line writes with the same options.
  GCode_Zustand h;
  // The G-code position is reset to zero and a fresh `GCode_Zustand` is used, so the comparison
  // write starts from the same state. Its bytes must match the window's file exactly.
  u.k().Pos.GCode_Position = {0, 0, 0};
  const auto vergleich = u.ordner.Pfad() / "kommandozeile.nc";
  ASSERT_TRUE(GCode_Datei_Schreiben(u.k(), h, GCode_Optionen_aus_Fenster(u.k(), u.f), vergleich));
  EXPECT_EQ(lesen(vergleich), datei);
}

TEST(GCode_Starten, Abgebrochener_Dialog_schreibt_nichts_und_laesst_den_Lauf_aus) {
  GCode_Lauf u(1);
  // No file answer is queued, so the dialog returns as cancelled and the run is aborted before
  // anything is written or reported.
  u.Fraesen({quadrat()});
  EXPECT_TRUE(u.k().Stopp.Abbruch);
  EXPECT_EQ(u.ob().Dateidialoge.size(), 1u);
  EXPECT_TRUE(u.f.Bericht.empty());
  EXPECT_TRUE(u.anzeige.Objekte.empty());
  // A new start begins afresh.
  u.ob().Dateiantworten.push_back(Dateiauswahl{(u.ordner.Pfad() / "b.nc").string(), 1});
  // Starten clears the earlier abort, and the file is written this time.
  Starten(u.k(), u.b(), u.f);
  EXPECT_FALSE(u.k().Stopp.Abbruch);
  EXPECT_TRUE(std::filesystem::exists(u.ordner.Pfad() / "b.nc"));
}

TEST(GCode_Starten, Online_mit_Echo_und_stumme_Steuerung_endet_in_der_Meldung) {
  for (const bool stumm : {false, true}) {
    GCode_Lauf u(0);
    Speicher_Schnittstelle port;
    u.g.Port = &port;
    // The short repeat and answer times keep the silent case well under the 5 s bound checked
    // below.
    u.g.Grenzen.Wiederholzeit = 20ms;
    u.g.Grenzen.Antwortzeit = 5ms;
    // Every incoming chunk is passed to `Antwort_Auswerten`; this is how echoes confirm the sent
    // lines.
    port.Bei_Empfang = [&u] { Antwort_Auswerten(u.k(), u.g); };
    // Echoes every line until the first contour line, then (when stumm) nothing more.
    bool verstummt = false;
    // Once the first contour line ("G01 X…") arrives and `stumm` is set, every later reply is
    // empty, so that line is never confirmed.
    port.Gegenstelle = [&](const std::string& s) {
      if (s.rfind("G01 X", 0) == 0) verstummt = stumm;
      return verstummt ? std::string() : s + "\n";
    };
    const auto anfang = std::chrono::steady_clock::now();
    u.Fraesen({quadrat(), quadrat()});
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, 5s);
    EXPECT_EQ(u.k().Stopp.Abbruch, stumm);
    EXPECT_TRUE(u.ob().Dateidialoge.empty());
    EXPECT_TRUE(u.Maschine().Schritte.empty());
    // Both cases send the same opening sequence, with lines separated by "\r".
    EXPECT_EQ(port.Gesendet.rfind("K\rW\rE\rK\r%\rG54\rM3\r", 0), 0u) << port.Gesendet;
    if (!stumm) {
      EXPECT_TRUE(u.ob().Meldungen.empty());
      EXPECT_NE(port.Gesendet.find("M3(Form 2 )\r"), std::string::npos);
      EXPECT_NE(port.Gesendet.find("\rG01 X0 Y0 F"), std::string::npos);
      EXPECT_EQ(port.Gesendet.substr(port.Gesendet.size() - 5), "\rM02\r");
    } else {
      ASSERT_EQ(u.ob().Meldungen.size(), 1u);
      EXPECT_NE(u.ob().Meldungen[0].Text.find("antwortet nicht"), std::string::npos);
      // In the silent case the run stops inside the first square, so the second object's spindle
      // line is never sent.
      EXPECT_EQ(port.Gesendet.find("M3(Form 2 )"), std::string::npos);
      EXPECT_TRUE(u.anzeige.Knoepfe[Fraesknopf::Starten]);
    }
  }
}

}  // namespace
}  // namespace nczam

namespace nczam {
namespace {

TEST(GCode_Manuell, Geschlossener_Port_und_Stopptaste_senden_nichts) {
  test::Fraesumgebung u(7);
  GCode_Zustand g;
  Speicher_Schnittstelle port;
  g.Port = &port;
  Handbetrieb h;
  h.Strecke = {"1", "2", "3"};
  // The port was never opened, so the move is refused with one message and the three distances are
  // set back to "0".
  GCode_Strecke_Verfahren(u.k(), u.b(), g, h);
  ASSERT_EQ(u.ob().Meldungen.size(), 1u);
  EXPECT_EQ(u.ob().Meldungen[0].Text, "Port ist nicht geöfnet");
  EXPECT_EQ(h.Strecke, (std::array<std::string, 3>{"0", "0", "0"}));
  // "s" only requests the stop: a confirmed line would clear it again.
  std::string fehler;
  ASSERT_TRUE(port.Oeffnen(GCode_Leitungseinstellung(), fehler));
  // The "s" key sets only the stop request; nothing goes out on the now open port and the machine
  // takes no steps.
  GCode_Jogtaste(u.k(), u.b(), g, h, 's');
  EXPECT_TRUE(u.k().Stopp.Stopp_Anforderung);
  EXPECT_TRUE(port.Gesendet.empty());
  EXPECT_TRUE(u.Maschine().Schritte.empty());
}

}  // namespace
}  // namespace nczam
