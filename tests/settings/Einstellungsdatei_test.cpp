// The main settings file: golden defaults, round trips, tolerant reading, errors and reports.
#include "settings/Einstellungsdatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Testumgebung.h"
#include "core/Achsformeln.h"
#include "core/Rampentabelle.h"

namespace nczam {
namespace {

using test::Test_Oberflaeche;

// The program folder is fixed so that the defaults file compares byte for byte.
struct Umgebung : test::Testumgebung {
  // The defaults copy the program folder into LetzteDatei and LetzterImportpfad, so it must be
  // fixed for the reference bytes to match.
  Umgebung() { p.Orte.Programmordner = "/opt/nc-zam"; }
};

Einstellungen vorgaben() {
  Einstellungen e;
  Einstellungen_Vorgaben(e, "/opt/nc-zam");
  return e;
}

// A record in which every value of the file differs from its default.
Einstellungen alles_anders() {
  Einstellungen e;
  e.Z_Pause = {300, -1};
  e.Anlaufweg = 1.5;
  e.R_Parameter = {"1.5", "-2", "3", "4", "5,5"};
  e.GCode_in_Datei = 1;
  e.Kreis_in_Strecken = 0;
  e.Kontur_Beginn = 1;
  e.Objektnummern_Zoom = 1;
  e.Objektnummern_anzeigen = 1;
  e.Werkzeugwechselhoehe_Anfahren = 0;
  e.Materialnullpunkt_Anfahren = 0;
  e.Stopps_Einlegen = 1;
  e.NC_Pilot_Rampen = 1;
  e.Parkposition_Anfahren = 1;
  e.Punktmodus_Relativ = 1;
  e.Linienabstand = 70000;
  e.ToolTexte = -1;
  e.COM_Port = 7;
  e.HPGL_Faktor_X = 39370.1;
  e.HPGL_Faktor_Y = 40000.25;
  e.Bogen_Strecke = 1234.5;
  e.Bogen_Grenze = 8000;
  e.Bogen_Grad = 2.5;
  e.Doppelpunktabstand = 0.5;
  e.LetzteDatei = "/home/anna/Aufträge, alt/Maß.ZMW";
  e.LetzterImportpfad = "/home/anna/Zeichnungen";
  e.Manuell_XY = 600;
  e.Manuell_Z = 120;
  e.Werkzeugwechselhoehe = 25;
  e.Referenz_nach_Objekten = 10;
  e.Drehrichtung = {-1, 1, -1};
  e.Schritte_pro_Umdrehung = {400, 800, 1600};
  e.Spindelsteigung = {2.5, 4, 1.25};
  e.SpielSteps = {3, 0, 12};
  e.Arbeitsbereich = {420, 300, 90};
  // 0x378 + 0x100 is 1144, written as " 1144 " below; 0x378 itself is the 888 the machine group
  // resets to.
  e.Portbasis = 0x378 + 0x100;
  e.Ausgabeform = 6;
  e.Referenzgeschwindigkeit = 90;
  e.Eilgang_XY = 1200;
  e.Eilgang_Z = 400;
  e.Grundgeschwindigkeit_XY = 60;
  e.Grundgeschwindigkeit_Z = 30;
  e.Endschalterabfrage = 1;
  e.Fraesbezug = 0;
  e.Endschalterrichtung = {1, 1};
  e.Schalterpegel = {{{1, 0, 1, 1, 0}, {0, 1, 0, 0, 1}}};
  e.Werkzeugschalter_Fest = 1;
  e.Werkzeugschalter = {-15000, 2400, -300};
  e.U_gleich_X = 1;
  e.Negation = {{{1, 0}, {0, 1}, {1, 0}, {1, 0}}};
  e.Rampenprofil = Rampe_EXP;
  e.Rampenlaenge = 40;
  // The table matches its profile and length, so what is written equals this field and reads back
  // equal.
  e.Rampentabelle = Rampentabelle_Berechnen(Rampe_EXP, 40);
  return e;
}

// The record as reading it back gives it: dot values are stored with "." and Spiel_mm is derived.
Einstellungen wie_gelesen(Einstellungen e) {
  // Reading stores "5,5" as "5.5", so the expected record makes the same change.
  for (auto& r : e.R_Parameter)
    for (char& c : r)
      if (c == ',') c = '.';
  // Reading fills Spiel_mm from SpielSteps through mm_Achse, so the expected record gets it the
  // same way.
  for (const Achse a : {X, Y, Z}) e.Spiel_mm[a] = mm_Achse(e, a, static_cast<double>(e.SpielSteps[a]));
  return e;
}

TEST(Einstellungsdatei, Vorgaben_ergeben_die_Referenzdatei) {
  // Key order and texts, the value forms, Windows-1252 and CR LF, byte for byte.
  Umgebung u;
  u.p.Einst = vorgaben();
  ASSERT_TRUE(Einstellungen_Schreiben(u.p));
  EXPECT_EQ(test::Datei_Bytes(u.p.Orte.Einstellungsdatei()), test::Datei_Bytes(NCZAM_FAELLE "/vorgaben/erwartet"));
  // Writing shows the busy pointer first and the normal one last.
  EXPECT_EQ(u.ob.Zeiger, (std::vector<int>{Zeiger_Beschaeftigt, Zeiger_Normal}));
}

TEST(Einstellungsdatei, Vorgaben_gruppen) {
  const Einstellungen e = vorgaben();
  EXPECT_EQ(e.LetzteDatei, "/opt/nc-zam");
  EXPECT_EQ(e.LetzterImportpfad, "/opt/nc-zam");
  EXPECT_EQ(e.Rampentabelle, Rampentabelle_Berechnen(Rampe_COS2, 120));
  EXPECT_EQ(e.Schalterpegel[1][Schalter_X], 1);
  EXPECT_EQ(e.Schalterpegel[0][Schalter_NOT_AUS], 1);

  // The machine group alone leaves the first group as it is.
  Einstellungen m = alles_anders();
  // Maschinen_Vorgaben resets the machine fields checked here, such as the port base to 888, and
  // keeps Doppelpunktabstand, Spindelsteigung, Ausgabeform and LetzteDatei.
  Maschinen_Vorgaben(m);
  const Einstellungen anders = alles_anders();
  EXPECT_EQ(m.Z_Pause, e.Z_Pause);
  EXPECT_EQ(m.Negation, e.Negation);
  EXPECT_EQ(m.Rampentabelle, e.Rampentabelle);
  EXPECT_EQ(m.Portbasis, 888);
  EXPECT_EQ(m.Doppelpunktabstand, anders.Doppelpunktabstand);
  EXPECT_EQ(m.Spindelsteigung, anders.Spindelsteigung);
  EXPECT_EQ(m.Ausgabeform, anders.Ausgabeform);
  EXPECT_EQ(m.LetzteDatei, anders.LetzteDatei);

  // Every field but the derived one is reset by the defaults.
  Einstellungen v = alles_anders();
  Einstellungen_Vorgaben(v, "/opt/nc-zam");
  EXPECT_EQ(v, e);
}

TEST(Einstellungsdatei, Schreiben_und_Lesen_geben_denselben_Satz) {
  for (const Einstellungen& satz : {vorgaben(), alles_anders()}) {
    Umgebung u;
    u.p.Einst = satz;
    ASSERT_TRUE(Einstellungen_Schreiben(u.p));
    // Emptying the record means every compared field must come from the file.
    u.p.Einst = Einstellungen{};
    Einstellungen_Lesen(u.p);
    EXPECT_TRUE(u.ob.Meldungen.empty());
    EXPECT_EQ(u.p.Einst, wie_gelesen(satz));
    // Reading leaves the shell's busy flag cleared afterwards.
    EXPECT_FALSE(u.p.Shell.Beschaeftigt);
  }
}

TEST(Einstellungsdatei, Werte_in_der_Datei) {
  Einstellungen e = alles_anders();
  const auto zeilen = Einstellungen_Zeilen(e);
  // The n lines after the key; fewer (and a failure) when the file ends before them.
  auto nach = [&](const std::string& schluessel, size_t n) {
    const auto it = std::find(zeilen.begin(), zeilen.end(), schluessel);
    EXPECT_NE(it, zeilen.end()) << schluessel;
    if (it == zeilen.end()) return std::vector<std::string>{};
    // Counts the lines left after the key; taking min(n, rest) keeps the copy inside the vector
    // when the file is short.
    const auto rest = static_cast<size_t>(zeilen.end() - (it + 1));
    EXPECT_GE(rest, n) << "nach " << schluessel << " fehlen Zeilen";
    return std::vector<std::string>(it + 1, it + 1 + static_cast<long>(std::min(n, rest)));
  };
  using V = std::vector<std::string>;
  // Each key has its own value form: the pitch with a dot and no blanks, the run-up way with a
  // comma between blanks, and negative numbers without a leading blank.
  EXPECT_EQ(nach("Spindelsteigung   X:", 1), V{"2.5"});
  EXPECT_EQ(nach("Anlauf Weg Z Achse:", 1), V{" 1,5 "});
  EXPECT_EQ(nach("Z_Pause_unten:", 1), V{"-1 "});
  EXPECT_EQ(nach("R1 R2 R3 R4 R5 Parameter:", 5), (V{"1.5", "-2", "3", "4", "5.5"}));
  EXPECT_EQ(nach("HPGL umrechnen Wert", 2), (V{"39370.1", "40000.25"}));
  EXPECT_EQ(nach("Kreis Bogen auflösung", 1), V{" 1234.5"});
  // The path containing a comma is written in quotes; the tolerant reader splits unquoted lines at
  // commas.
  EXPECT_EQ(nach("Fad der letzten Datei", 1), V{"\"/home/anna/Aufträge, alt/Maß.ZMW\""});
  // The port address is followed by an empty line.
  EXPECT_EQ(nach("LPT x Adresse       :", 2), (V{" 1144 ", ""}));
  EXPECT_EQ(nach("W Endschalter:", 2), (V{" 0 ", " 1 "}));
  EXPECT_EQ(nach("NOT AUS      :", 2), (V{" 1 ", " 0 "}));
  // The eight values are the four Negation pairs of alles_anders in order: {1,0}, {0,1}, {1,0},
  // {1,0}.
  EXPECT_EQ(nach(" LPT +2 Werte", 8), (V{" 1 ", " 0 ", " 0 ", " 1 ", " 1 ", " 0 ", " 1 ", " 0 "}));
  // The profile, the length and its 41 entries.
  const V tabelle = nach("Tabelle", 2 + 41);
  // Asserted so that the indexing below stays in range.
  ASSERT_EQ(tabelle.size(), 43u);
  // Profile Rampe_EXP is written as 1, then the length 40, then 40 + 1 = 41 entries starting at 0.
  EXPECT_EQ(tabelle[0], " 1 ");
  EXPECT_EQ(tabelle[1], " 40 ");
  EXPECT_EQ(tabelle[2], " 0");
  // After the table only the newer keys: the echo wait of the online G-code link, the memory
  // of the undo steps.
  EXPECT_EQ(zeilen.size(), static_cast<size_t>(std::find(zeilen.begin(), zeilen.end(), "Tabelle") - zeilen.begin()) + 1 + 43 + 4);
  EXPECT_EQ(V(zeilen.end() - 4, zeilen.end()),
            (V{"Echo Wartezeit G-Code online (s):", " 10", "Speicher für Rückgängig (MB):", " 500 "}));

  // A table that no longer matches its length is written as computed.
  e.Rampenlaenge = 3;
  e.Rampenprofil = Rampe_Linear;
  const auto neu = Einstellungen_Zeilen(e);
  // neu.end() - 11 up to neu.end() - 4 are the key, profile, length and four entries, before the
  // four trailing lines.
  EXPECT_EQ(V(neu.end() - 11, neu.end() - 4), (V{"Tabelle", " 2 ", " 3 ", " 0", " 0.333333333333333", " 0.666666666666667", " 1"}));
}

TEST(Einstellungsdatei, Leser_ist_tolerant) {
  const Einstellungen v = vorgaben();
  const struct {
    const char* name;
    const char* text;
    void (*erwartet)(Einstellungen&);
  } faelle[] = {
      {"leere Datei", "", [](Einstellungen&) {}},
      {"andere Reihenfolge", "Ausgabe Form        :\r\n 3 \r\nZ_Pause_unten:\r\n 20 \r\nZ_Pause_oben:\r\n 10 \r\n",
       [](Einstellungen& e) { e.Ausgabeform = 3, e.Z_Pause = {10, 20}; }},
      {"fremde Schluessel mit Werten",
       "Neuer Schluessel:\r\n 1 \r\n 2 \r\nKontur Beginn:\r\n 0 \r\nNoch einer\r\nText, mit Komma\r\n",
       [](Einstellungen& e) { e.Kontur_Beginn = 0; }},
      {"mit Blank vor LPT", " LPT +2 Werte\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n",
       [](Einstellungen& e) { e.Negation = {{{1, 0}, {1, 0}, {1, 0}, {1, 0}}}; }},
      {"ohne Blank vor LPT", "LPT +2 Werte\r\n0\r\n1\r\n1\r\n0\r\n0\r\n1\r\n0\r\n1\r\n",
       [](Einstellungen& e) { e.Negation[Signal_Wasser] = {1, 0}; }},
      {"Werte mit Kommas in einer Zeile", "FrasenCheck, 0 , 0 ,1,1\r\nZ_Pause_oben:,7,Z_Pause_unten:, 8\r\n",
       [](Einstellungen& e) {
         // The four comma-separated values after FrasenCheck fill these flags in this order: 0, 0,
         // 1, 1.
         e.Werkzeugwechselhoehe_Anfahren = 0, e.Materialnullpunkt_Anfahren = 0, e.Stopps_Einlegen = 1;
         // Z_Pause_oben lands in Z_Pause[0] and Z_Pause_unten in Z_Pause[1], both taken from one
         // line.
         e.NC_Pilot_Rampen = 1, e.Z_Pause = {7, 8};
       }},
      {"nur LF", "Spindelsteigung   Y:\n2.5\nAnlauf Weg Z Achse:\n 2,25 \n",
       [](Einstellungen& e) { e.Spindelsteigung[Y] = 2.5, e.Anlaufweg = 2.25; }},
      {"Steigung mit Komma", "Spindelsteigung   Z:\r\n1,25\r\nKontur Beginn:\r\n 1 \r\n",
       [](Einstellungen& e) { e.Spindelsteigung[Z] = 1.25, e.Kontur_Beginn = 1; }},
      {"Adresse ohne Leerzeile", "LPT x Adresse       :\r\n 632 \r\nAusgabe Form        :\r\n 7 \r\n",
       [](Einstellungen& e) { e.Portbasis = 632, e.Ausgabeform = 7; }},
      {"Blanks hinter dem Schluessel", "ABS Anzeige:   \r\n 1 \r\n", [](Einstellungen& e) { e.Punktmodus_Relativ = 1; }},
      {"Gross und klein zaehlen", "abs anzeige:\r\n 1 \r\n", [](Einstellungen&) {}},
      {"Text in Anfuehrungszeichen", "Fad der letzten Datei\r\n\"/a, b/c\"\r\n",
       [](Einstellungen& e) { e.LetzteDatei = "/a, b/c"; }},
      {"kurze Tabelle", "Tabelle\r\n 2 \r\n 2 \r\n 0\r\n .5\r\n 1\r\n",
       [](Einstellungen& e) { e.Rampenprofil = 2, e.Rampenlaenge = 2, e.Rampentabelle = {0, 0.5, 1}; }},
      {"Echo-Wartezeit hinter der Tabelle", "Tabelle\r\n 2 \r\n 1 \r\n 0\r\n 1\r\nEcho Wartezeit G-Code online (s):\r\n 2.5\r\n",
       [](Einstellungen& e) { e.Rampenprofil = 2, e.Rampenlaenge = 1, e.Rampentabelle = {0, 1}, e.Echo_Wartezeit = 2.5; }},
  };
  for (const auto& f : faelle) {
    // Reading starts from the defaults, so a key missing from the text keeps its default. Unknown
    // keys with their value lines, and keys written in another case, are skipped.
    Einstellungen gelesen = v;
    const Fehlerzustand fehler = Einstellungen_aus_Text(f.text, gelesen);
    EXPECT_FALSE(fehler.Anstehend()) << f.name << ": " << fehler.Beschreibung;
    Einstellungen erwartet = v;
    f.erwartet(erwartet);
    EXPECT_EQ(gelesen, erwartet) << f.name;
  }
}

TEST(Einstellungsdatei, Fehler_beim_Lesen_behalten_was_gelesen_ist) {
  const Einstellungen v = vorgaben();
  const struct {
    const char* name;
    std::string text;
    long fehler;
    void (*erwartet)(Einstellungen&);
  } faelle[] = {
      {"endet in den Werten", "Kontur Beginn:\r\n 0 \r\nAnzeige Text:\r\n 1 \r\n", 62,
       [](Einstellungen& e) { e.Kontur_Beginn = 0, e.Objektnummern_Zoom = 1; }},
      {"endet nach dem Schluessel", "Fad der letzten Datei", 62, [](Einstellungen&) {}},
      {"Tabelle mit absurder Laenge", "Tabelle\r\n 1 \r\n 99999999 \r\n", 6, [](Einstellungen&) {}},
      {"Tabelle mit negativer Laenge", "Tabelle\r\n 1 \r\n-5 \r\n 0\r\n", 6, [](Einstellungen&) {}},
      {"Tabelle bricht ab", "Tabelle\r\n 1 \r\n 30000 \r\n 0\r\n 0.1\r\n", 62, [](Einstellungen&) {}},
      {"16 Bit ueberschritten", "Kontur Beginn:\r\n 40000 \r\n", 6, [](Einstellungen&) {}},
      {"Byte ueberschritten", "U Achse = X Achse\r\n 256 \r\n", 6, [](Einstellungen&) {}},
      {"32 Bit ueberschritten", "Motor VollSteps    Y:\r\n 2147483648 \r\n", 6, [](Einstellungen&) {}},
      {"keine Zahl", "Z_Pause_oben:\r\n 100 \r\nZ_Pause_unten:\r\nzwei\r\n", 13,
       [](Einstellungen& e) { e.Z_Pause[0] = 100; }},
      {"fehlender Wert", "Z_Pause_oben:\r\nZ_Pause_unten:\r\n 5 \r\n", 13, [](Einstellungen&) {}},
  };
  for (const auto& f : faelle) {
    // The error numbers the cases expect: 62 when the text ends before the values, 6 for a value
    // out of range such as 40000 in a 16-bit field or a huge table length, and 13 when a line is
    // no number, including a key read where a value is due.
    Einstellungen gelesen = v;
    const Fehlerzustand fehler = Einstellungen_aus_Text(f.text, gelesen);
    EXPECT_EQ(fehler.Nummer, f.fehler) << f.name;
    Einstellungen erwartet = v;
    f.erwartet(erwartet);
    // Values read before the error are kept, and everything after it stays at its default.
    EXPECT_EQ(gelesen, erwartet) << f.name;
    // After every case here the table keeps length + 1 entries: a broken table, such as length
    // 30000 with only two entries, leaves both at their defaults.
    EXPECT_EQ(gelesen.Rampentabelle.size(), static_cast<size_t>(gelesen.Rampenlaenge) + 1) << f.name;
  }
}

TEST(Einstellungsdatei, Fehlende_Datei_wird_gemeldet_und_angelegt) {
  Umgebung u;
  // Set away from its default so the test sees the defaults replace it, giving 0 after reading.
  u.p.Einst.Ausgabeform = 4;
  Einstellungen_Lesen(u.p);

  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  // The lines of the message are split by carriage returns.
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Maschinendaten fehlen \r Bitte neu einstellen\rDatei nicht gefunden");
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_EQ(u.ob.Meldungen[0].Kn, Knoepfe::OK);
  // The error is reported and cleared, not left pending, and the default file is then written byte
  // for byte.
  EXPECT_FALSE(u.p.Fehler.Anstehend());
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);
  EXPECT_EQ(u.ob.Zeiger.back(), Zeiger_Normal);
  EXPECT_EQ(u.p.Einst.Ausgabeform, 0);
  EXPECT_EQ(test::Datei_Bytes(u.p.Orte.Einstellungsdatei()), test::Datei_Bytes(NCZAM_FAELLE "/vorgaben/erwartet"));
}

TEST(Einstellungsdatei, Abgebrochene_Datei_wird_gemeldet_und_ganz_neu_geschrieben) {
  Umgebung u;
  // The file ends after two keys, which the reader reports as reading past the end.
  test::Datei_Anlegen(u.p.Orte.Einstellungsdatei(), "Ausgabe Form        :\r\n 3 \r\nAnzeige Text:\r\n 1 \r\n");
  Einstellungen_Lesen(u.p);

  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Maschinendaten fehlen \r Bitte neu einstellen\rEinlesen hinter Dateiende.");
  // The two keys that were read keep their values, and every other field takes its default.
  Einstellungen erwartet = vorgaben();
  erwartet.Ausgabeform = 3;
  erwartet.Objektnummern_Zoom = 1;
  EXPECT_EQ(u.p.Einst, erwartet);

  // The file now holds every key: the next start reads it without a report.
  Test_Oberflaeche ob2;
  // A fresh Kern with the same locations stands for the next program start.
  Kern p2(ob2);
  p2.Orte = u.p.Orte;
  Einstellungen_Lesen(p2);
  EXPECT_TRUE(ob2.Meldungen.empty());
  // Compared with wie_gelesen because this record comes from the file.
  EXPECT_EQ(p2.Einst, wie_gelesen(erwartet));
}

TEST(Einstellungsdatei, Lesen_leitet_das_Spiel_in_mm_ab) {
  Umgebung u;
  u.p.Einst = vorgaben();
  u.p.Einst.SpielSteps = {3, 0, 7};
  u.p.Einst.Spindelsteigung = {2.5, 2, 1};
  u.p.Einst.Schritte_pro_Umdrehung = {200, 200, 3};
  ASSERT_TRUE(Einstellungen_Schreiben(u.p));
  Einstellungen_Lesen(u.p);
  // 3 steps × 2.5 mm pitch / 200 steps per revolution = 0.0375 mm.
  EXPECT_DOUBLE_EQ(u.p.Einst.Spiel_mm[X], 0.0375);
  // Zero steps give exactly 0.
  EXPECT_EQ(u.p.Einst.Spiel_mm[Y], 0.0);
  EXPECT_DOUBLE_EQ(u.p.Einst.Spiel_mm[Z], 2.33333);
}

TEST(Einstellungsdatei, Kodierung_auf_der_Platte) {
  Umgebung u;
  u.p.Einst = vorgaben();
  u.p.Einst.LetzteDatei = "/home/jürgen/Maß.ZMW";
  ASSERT_TRUE(Einstellungen_Schreiben(u.p));
  const std::string bytes = test::Datei_Bytes(u.p.Orte.Einstellungsdatei());
  // The written file uses single-byte forms of the non-ASCII letters and CR LF line ends, in keys
  // as well as in the path.
  EXPECT_NE(bytes.find("Fad der letzten Datei\r\n/home/j\xFCrgen/Ma\xDF.ZMW\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Com Port f\xFCr NC Pilot:\r\n 3 \r\n"), std::string::npos);

  // The same keys in UTF-8 with LF line ends read the same.
  Einstellungen e = vorgaben();
  const auto fehler =
      Einstellungen_aus_Text("Com Port für NC Pilot:\n 5 \nFad der letzten Datei\n/home/jürgen/Maß.ZMW\n", e);
  EXPECT_FALSE(fehler.Anstehend());
  EXPECT_EQ(e.COM_Port, 5);
  EXPECT_EQ(e.LetzteDatei, "/home/jürgen/Maß.ZMW");

  // Read from disk in the single-byte form, both keys are recognised and no message is shown.
  test::Datei_Anlegen(u.p.Orte.Einstellungsdatei(), "Com Port f\xFCr NC Pilot:\r\n 6 \r\nObjekt wegsel h\xF6he\r\n 12\r\n");
  Einstellungen_Lesen(u.p);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  EXPECT_EQ(u.p.Einst.COM_Port, 6);
  EXPECT_EQ(u.p.Einst.Werkzeugwechselhoehe, 12);
}

TEST(Einstellungsdatei, Nicht_schreibbar) {
  Umgebung u;
  // The settings folder does not exist, and writing does not create it.
  u.p.Orte.Einstellungsordner = u.ordner.Pfad() / "gibt es nicht";
  EXPECT_FALSE(Einstellungen_Schreiben(u.p));
  EXPECT_EQ(u.p.Fehler.Nummer, 75);
  EXPECT_EQ(u.p.Fehler.Beschreibung, "Fehler beim Zugriff auf Pfad/Datei");
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);
  // Nothing is left in the temporary folder after the failed write.
  EXPECT_TRUE(std::filesystem::is_empty(u.ordner.Pfad()));

  // Missing and not writable: the missing file is reported, then that it cannot be written.
  u.p.Fehler.Loeschen();
  Einstellungen_Lesen(u.p);
  // Two messages, in order: the missing file, then the failed write with error 75 and its
  // description.
  ASSERT_EQ(u.ob.Meldungen.size(), 2u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Maschinendaten fehlen \r Bitte neu einstellen\rDatei nicht gefunden");
  EXPECT_EQ(u.ob.Meldungen[1].Text,
            "Datei ist schreibgeschützt\rFehler #  75 wurde ausgelöst von NC-ZAM \rFehler beim Zugriff auf Pfad/Datei");
  EXPECT_FALSE(u.p.Fehler.Anstehend());
  // The defaults stay in memory although the file could not be written.
  EXPECT_EQ(u.p.Einst, vorgaben());
}

}  // namespace
}  // namespace nczam
