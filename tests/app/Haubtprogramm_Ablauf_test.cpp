// Start-up, shut-down, work modes and shell procedures of the main window's logic.
#include "app/Haubtprogramm_Ablauf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Kommandozeile.h"
#include "core/Shell.h"
#include "settings/Einstellungsdatei.h"
#include "Testumgebung.h"
#include "view/Aufzeichnende_Flaeche.h"

namespace nczam {
namespace {

using test::Test_Oberflaeche;

using Umgebung = test::Umgebung_fuer<Programm>;

// With no settings or position file present, start-up reports two errors, writes both files anew
// and falls back to the defaults checked below. rfind with position 0 only matches at the start,
// so each check is a starts-with test on the message text.
TEST(Start, Ohne_Einstellungsdateien_zwei_Meldungen_und_Vorgaben) {
  Umgebung u;
  Programm_Starten(u.p);

  ASSERT_EQ(u.ob.Meldungen.size(), 2u);
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_EQ(u.ob.Meldungen[0].Text.rfind("Maschinendaten fehlen \r Bitte neu einstellen\r", 0), 0u)
      << u.ob.Meldungen[0].Text;
  EXPECT_EQ(u.ob.Meldungen[1].Titel, "Fehler");
  EXPECT_EQ(u.ob.Meldungen[1].Text.rfind("Fehler #  53 wurde ausgelöst von NC-ZAM \r", 0), 0u)
      << u.ob.Meldungen[1].Text;
  EXPECT_TRUE(std::filesystem::exists(u.p.Orte.Einstellungsdatei()));
  EXPECT_TRUE(std::filesystem::exists(u.p.Orte.Positionsdatei()));

  EXPECT_EQ(u.p.Einst.Ausgabeform, 0);
  EXPECT_EQ(u.p.Einst.Portbasis, 888);
  EXPECT_EQ(u.p.Einst.Schritte_pro_Umdrehung[X], 200);
  EXPECT_EQ(u.p.Einst.Spindelsteigung[X], 2);
  EXPECT_FALSE(u.p.Shell.Konturmodus);
  EXPECT_EQ(u.ob.Titel, "NC ZAM");
  EXPECT_EQ(u.anzeige.Felder[Feld::X_Pos], "0,000");
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);
}

// Both files written on exit are read back by a second program object that shares only the file
// locations (Orte).
TEST(Start, Beenden_schreibt_beide_Dateien_und_der_naechste_Start_meldet_nichts) {
  Umgebung u;
  Programm_Starten(u.p);
  u.p.Einst.Ausgabeform = 3;
  u.p.Pos.IstPosition = {1234, -50, 7};
  u.p.Pos.LetzteRichtung = {1, -1, 0};
  Programm_Beenden(u.p);
  EXPECT_EQ(u.ob.Taskleiste_gezeigt, 1);

  // ob2 and anzeige2 are fresh, so every message or field seen here comes from the second start
  // alone.
  Test_Oberflaeche ob2;
  test::Test_Shellanzeige anzeige2;
  Programm p2(ob2, anzeige2);
  p2.Orte = u.p.Orte;
  Programm_Starten(p2);
  EXPECT_TRUE(ob2.Meldungen.empty()) << ob2.Meldungen.front().Text;
  EXPECT_EQ(p2.Einst.Ausgabeform, 3);
  EXPECT_EQ(p2.Pos.IstPosition, u.p.Pos.IstPosition);
  EXPECT_EQ(p2.Pos.Richtung[Y], -1);
  // The shown position is the stored count divided by 100 with a decimal comma: 1234 gives
  // "12,340" and -50 gives "-0,500".
  EXPECT_EQ(anzeige2.Felder[Feld::X_Pos], "12,340");
  EXPECT_EQ(anzeige2.Felder[Feld::Y_Pos], "-0,500");
}

// The R parameters are written as non-zero values, yet after start each of them reads "0".
TEST(Start, Parameter_R1_bis_R5_beginnen_bei_null) {
  Umgebung u;
  u.p.Einst.R_Parameter = {"1.5", "2", "3", "4", "5"};
  Einstellungen_Vorgaben(u.p.Einst, u.ordner.Pfad().string());
  // Set again after the defaults so the written file holds non-zero values, whatever
  // Einstellungen_Vorgaben put there.
  u.p.Einst.R_Parameter = {"1.5", "2", "3", "4", "5"};
  ASSERT_TRUE(Einstellungen_Schreiben(u.p));
  Programm_Starten(u.p);
  for (const auto& r : u.p.Einst.R_Parameter) EXPECT_EQ(r, "0");
}

// The command enable states after start are the baseline. Switching into contour mode flips four
// of them, and a second switch must restore the whole map exactly.
TEST(Arbeitsmodus, Konturbearbeitung_tauscht_die_Freigaben_und_F4_zweimal_stellt_sie_wieder_her) {
  Umgebung u;
  Programm_Starten(u.p);
  const auto nach_start = u.ob.Freigaben;
  EXPECT_FALSE(nach_start.at(Befehl::ObjektHinten));
  EXPECT_FALSE(nach_start.at(Befehl::Opjekt_Punkt_als_Startpunkt_setzen));
  EXPECT_TRUE(nach_start.at(Befehl::M_Punkt_Plus));
  EXPECT_TRUE(nach_start.at(Befehl::Objekt_Loeschen));
  EXPECT_FALSE(nach_start.at(Befehl::Speichern));
  EXPECT_FALSE(nach_start.at(Befehl::Hinzufuegen));
  EXPECT_TRUE(nach_start.at(Befehl::Oeffnen));
  EXPECT_EQ(u.ob.Tooltips[Befehl::Konturanzeigen], "zur Kontur bearbeitung");
  EXPECT_TRUE(*u.anzeige.Modusknopf);
  EXPECT_TRUE(u.anzeige.Elemente[Element::Punktwerkzeuge]);
  EXPECT_FALSE(u.anzeige.Elemente[Element::Objektwerkzeuge]);

  // Cleared so that only the pointer changes made by the mode switch are recorded.
  u.ob.Zeiger.clear();
  Konturmodus_Umschalten(u.p);
  EXPECT_TRUE(u.p.Shell.Konturmodus);
  EXPECT_TRUE(u.ob.Haken[Befehl::Konturanzeigen]);
  EXPECT_EQ(u.ob.Tooltips[Befehl::Konturanzeigen], "zur Punkt bearbeitung");
  EXPECT_FALSE(*u.anzeige.Modusknopf);
  EXPECT_FALSE(u.anzeige.Elemente[Element::Punktwerkzeuge]);
  EXPECT_FALSE(u.anzeige.Elemente[Element::Transformwerkzeuge]);
  EXPECT_TRUE(u.anzeige.Elemente[Element::Objektwerkzeuge]);
  // The switch sets the busy pointer first and the normal pointer last.
  EXPECT_EQ(u.ob.Zeiger, (std::vector<int>{Zeiger_Beschaeftigt, Zeiger_Normal}));
  // Only the four named commands are checked for flipping here; Oeffnen is checked separately and
  // stays enabled.
  for (const auto& [befehl, frei] : nach_start) {
    const bool vertauscht = befehl == Befehl::ObjektHinten || befehl == Befehl::M_Punkt_Plus ||
                            befehl == Befehl::Objekt_Loeschen || befehl == Befehl::Objekteinvor;
    if (vertauscht) {
      EXPECT_NE(u.ob.Freigaben[befehl], frei);
    }
  }
  EXPECT_EQ(u.ob.Freigaben[Befehl::Oeffnen], true);

  Konturmodus_Umschalten(u.p);
  EXPECT_FALSE(u.p.Shell.Konturmodus);
  EXPECT_FALSE(u.ob.Haken[Befehl::Konturanzeigen]);
  EXPECT_EQ(u.ob.Freigaben, nach_start);
}

// A zoom-rectangle pointer mode left over from before start is reset to selecting.
TEST(Arbeitsmodus, Moduswechsel_zeichnet_einmal_neu_und_Start_waehlt_mit_dem_Zeiger) {
  Umgebung u;
  test::Aufzeichnende_Flaeche flaeche;
  u.p.Ansicht.Flaeche = &flaeche;
  u.p.Ansicht.Zeigermodus = Zeiger_Zoomrechteck;
  Programm_Starten(u.p);
  EXPECT_EQ(u.p.Ansicht.Zeigermodus, Zeiger_Waehlen);

  Shellbefehle_Registrieren(u.p);
  // Counted from here on, so the one clear comes from the command and not from start-up.
  const int vorher = flaeche.Geloescht;
  EXPECT_TRUE(u.p.Befehle.Ausfuehren(Befehl::Konturanzeigen));
  EXPECT_TRUE(u.p.Shell.Konturmodus);
  EXPECT_EQ(flaeche.Geloescht, vorher + 1);
  EXPECT_FALSE(u.p.Ansicht.Neuzeichnen_aus);
  EXPECT_TRUE(u.p.Befehle.Registriert(Befehl::Zoom_Plus));
  // Registering the shell commands covers zoom but not Ref_Anzeigen.
  EXPECT_FALSE(u.p.Befehle.Registriert(Befehl::Ref_Anzeigen));
}

// Every output form except 5 is tried. The Init button shows only for forms 1 and 6, and each
// activation turns output back on.
TEST(Arbeitsmodus, Aktivierung_zeigt_Init_nur_bei_H_Bruecke) {
  Umgebung u;
  for (int form : {0, 1, 2, 3, 4, 6, 7}) {
    u.p.Einst.Ausgabeform = form;
    u.p.Pos.Ausgabe_Aktiv = false;
    Fenster_Aktiviert(u.p);
    EXPECT_EQ(u.anzeige.Elemente[Element::Init_Knopf], form == 1 || form == 6) << form;
    EXPECT_TRUE(u.p.Pos.Ausgabe_Aktiv);
  }
  // Activation also leaves the stored circle constant at pi.
  EXPECT_DOUBLE_EQ(u.p.Shell.Kreiszahl, 3.14159265358979323846);
}

// Each output form gets its own settings file. Only form 4 shows the receive-buffer frame and only
// form 7 shows the data-received frame, and zoom numbering checks both numbering menu items.
TEST(Start, Rahmen_der_Verbindungen_je_Ausgabeform) {
  for (int form : {0, 4, 7}) {
    Umgebung u;
    Einstellungen_Vorgaben(u.p.Einst, u.ordner.Pfad().string());
    u.p.Einst.Ausgabeform = form;
    u.p.Einst.Objektnummern_Zoom = 1;
    ASSERT_TRUE(Einstellungen_Schreiben(u.p));
    Programm_Starten(u.p);
    EXPECT_EQ(u.anzeige.Elemente[Element::Rahmen_Empfangspuffer], form == 4);
    EXPECT_EQ(u.anzeige.Elemente[Element::Rahmen_Daten_Emfangen], form == 7);
    EXPECT_TRUE(u.ob.Haken[Befehl::Objekt_Nummern_Zoom]);
    EXPECT_TRUE(u.ob.Haken[Befehl::Objekt_Nummern]);
  }
}

// The queued answers are used in order: Cancel keeps the window, No allows closing, and the first
// Yes opens a save dialog.
TEST(Schliessen, Fragt_nur_bei_ungespeicherten_Aenderungen) {
  Umgebung u;
  Programm_Starten(u.p);
  EXPECT_TRUE(Schliessen_Erlaubt(u.p));
  EXPECT_TRUE(u.ob.Meldungen.size() == 2);  // the two start-up reports only

  // One appended row is enough to make the table count as changed.
  u.p.Tabelle.Zelle_Setzen(u.p.Tabelle.Zeile_Anhaengen(), Pen, "%100");
  u.ob.Antworten = {Antwort::Abbrechen, Antwort::Nein, Antwort::Ja, Antwort::Ja};
  EXPECT_FALSE(Schliessen_Erlaubt(u.p));
  EXPECT_EQ(u.ob.Meldungen.back().Kn, Knoepfe::JaNeinAbbrechen);
  EXPECT_TRUE(Schliessen_Erlaubt(u.p));
  // Yes without a bound file asks for a name; cancelling it keeps the window open.
  EXPECT_FALSE(Schliessen_Erlaubt(u.p));
  EXPECT_EQ(u.ob.Dateidialoge.back().Titel, "speichern von ZAM Datei");
  const auto datei = u.ordner.Pfad() / "job.ZMG";
  // The second Yes finds a file answer queued and writes the job there before allowing closing.
  u.ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 2});
  EXPECT_TRUE(Schliessen_Erlaubt(u.p));
  EXPECT_TRUE(std::filesystem::exists(datei));

  // Once the table is marked as saved, closing asks nothing and adds no message.
  Tabelle_Als_Gespeichert(u.p);
  const auto anzahl = u.ob.Meldungen.size();
  EXPECT_TRUE(Schliessen_Erlaubt(u.p));
  EXPECT_EQ(u.ob.Meldungen.size(), anzahl);
}

TEST(Shell, Fehlermeldung_im_Format_des_Programms) {
  Umgebung u;
  // With no error pending, no message appears, but the pointer is still set back to normal.
  Fehlermeldung_Zeigen(u.p);
  EXPECT_TRUE(u.ob.Meldungen.empty());
  EXPECT_EQ(u.ob.Zeiger.back(), Zeiger_Normal);

  u.p.Fehler.Setzen(75, "Fehler beim Zugriff auf Pfad/Datei");
  Fehlermeldung_Zeigen(u.p);
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_EQ(u.ob.Meldungen[0].Kn, Knoepfe::OK);
  // The message shows a leading description line, then the number padded to three places, then the
  // text passed to Setzen. Number 53 gets no leading line.
  EXPECT_EQ(u.ob.Meldungen[0].Text,
            "Datei ist schreibgeschützt\rFehler #  75 wurde ausgelöst von NC-ZAM \rFehler beim Zugriff auf Pfad/Datei");
  EXPECT_FALSE(u.p.Fehler.Anstehend());

  u.p.Fehler.Setzen(53, "Datei nicht gefunden");
  Fehlermeldung_Zeigen(u.p);
  EXPECT_EQ(u.ob.Meldungen[1].Text, "Fehler #  53 wurde ausgelöst von NC-ZAM \rDatei nicht gefunden");
}

// Digits, comma, minus and code 8 pass through unchanged and a point becomes a comma. Every other
// key, Enter (13) included, maps to 0.
TEST(Shell, Zifferntasten_Filter) {
  const struct {
    int taste, ergebnis;
  } faelle[] = {
      {'0', '0'}, {'9', '9'}, {'.', ','}, {',', ','}, {'-', '-'}, {8, 8},
      {13, 0},    {'a', 0},   {'E', 0},   {' ', 0},   {'+', 0},   {'/', 0}, {':', 0},
  };
  for (const auto& f : faelle) EXPECT_EQ(Zifferntasten_Filter(f.taste), f.ergebnis) << f.taste;
}

TEST(Shell, Mauszeiger_und_Nummerieren) {
  Umgebung u;
  // Any pointer other than Zeiger_Normal keeps the busy flag set; only the normal pointer clears
  // it.
  Mauszeiger_Beschaeftigt(u.p, Zeiger_Beschaeftigt);
  EXPECT_TRUE(u.p.Shell.Beschaeftigt);
  Mauszeiger_Beschaeftigt(u.p, Zeiger_Kreuz);
  EXPECT_TRUE(u.p.Shell.Beschaeftigt);
  Mauszeiger_Beschaeftigt(u.p, Zeiger_Normal);
  EXPECT_FALSE(u.p.Shell.Beschaeftigt);

  auto& t = u.p.Tabelle;
  // A table framed by %100 and M30 with two G00 rows numbers two objects. The count is written to
  // both the count field and the selection field.
  for (const char* pen : {"%100", "G00", "G01", "G00", "M30"}) t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, pen);
  EXPECT_EQ(Objekte_Nummerieren(u.p), 2);
  EXPECT_EQ(u.anzeige.Felder[Feld::Anzahl], "2");
  EXPECT_EQ(u.anzeige.Felder[Feld::Auswahl], "2");
}

// The help start page is searched beside the program first and in <prefix>/share/nc-zam/hilfe
// second. A folder counts only if it holds index.html.
TEST(Hilfe, Startseite_neben_dem_Programm_vor_der_installierten_sonst_keine) {
  namespace fs = std::filesystem;
  Umgebung u;
  const fs::path bin = u.ordner.Pfad() / "bin";
  fs::create_directories(bin);
  EXPECT_EQ(Hilfe_Startseite(bin), fs::path()) << "keine Seite, kein Pfad";

  // Installed: <prefix>/bin/nc-zam and <prefix>/share/nc-zam/hilfe.
  const fs::path installiert = u.ordner.Pfad() / "share" / "nc-zam" / "hilfe";
  fs::create_directories(installiert);
  EXPECT_EQ(Hilfe_Startseite(bin), fs::path()) << "ein Ordner ohne index.html zählt nicht";
  std::ofstream(installiert / "index.html") << "<html></html>";
  EXPECT_EQ(Hilfe_Startseite(bin), installiert / "index.html");

  // Beside the program (the build folder, a portable install) goes first.
  fs::create_directories(bin / "hilfe");
  std::ofstream(bin / "hilfe" / "index.html") << "<html></html>";
  EXPECT_EQ(Hilfe_Startseite(bin), bin / "hilfe" / "index.html");

  // Both folders are listed beside-program first; the installed one is reached through "..", hence
  // the weakly_canonical comparison.
  const auto ordner = Hilfeordner(bin);
  ASSERT_EQ(ordner.size(), 2u);
  EXPECT_EQ(fs::weakly_canonical(ordner[1]), installiert);
}

// A missing value after --einstellungen is an error, and both the separate form and the "=" form
// set the folder. Unknown words stay in Rest.
TEST(Kommandozeile, Optionen) {
  auto o = Startoptionen_Lesen({"--einstellungen", "/tmp/a", "einstellungen"});
  EXPECT_EQ(o.Einstellungsordner, std::filesystem::path("/tmp/a"));
  EXPECT_EQ(o.Rest, std::vector<std::string>{"einstellungen"});
  o = Startoptionen_Lesen({"--einstellungen"});
  EXPECT_FALSE(o.Fehler.empty());
  o = Startoptionen_Lesen({"--version", "--help", "--einstellungen=/x"});
  EXPECT_TRUE(o.Version);
  EXPECT_TRUE(o.Hilfe);
  EXPECT_EQ(o.Einstellungsordner, std::filesystem::path("/x"));
}

}  // namespace
}  // namespace nczam

namespace nczam {
namespace {

// "importieren": a drawing read as the menu reads it and written as a job in the form of its name.
TEST(Kommandozeile, Importieren_schreibt_den_Auftrag) {
  Umgebung u;
  const auto dxf = u.ordner.Pfad() / "teil.DXF";
  // A single LINE from (1,2) to (11,2): 10 units along X, and the job row carries X10000 Y0.
  test::Datei_Anlegen(dxf, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n1\r\n 20\r\n2\r\n 11\r\n11\r\n"
                           " 21\r\n2\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  const auto aus = u.ordner.Pfad() / "teil.ZMG";
  const auto csv = u.ordner.Pfad() / "teil.csv";
  const Umwandeln_Auftrag a = Umwandeln_Lesen({dxf.string(), "-o", aus.string(), "--tabelle", csv.string()}, true);
  ASSERT_EQ(a.Fehler, "");
  EXPECT_EQ(Importieren_Ausfuehren(u.p, a), 0);
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 1);
  const std::string job = test::Datei_Bytes(aus);
  EXPECT_NE(job.find("G01 P1 FA1 G40 X10000 Y0 "), std::string::npos) << job;
  // The optional table export is written beside the job as comma-separated rows.
  EXPECT_NE(test::Datei_Bytes(csv).find("1,G00,1,0,0,"), std::string::npos);

  // A .txt drawing and a .txt output are both rejected while reading the arguments, before
  // anything runs.
  EXPECT_NE(Umwandeln_Lesen({"a.txt", "-o", "b.ZMG"}, true).Fehler, "");
  EXPECT_NE(Umwandeln_Lesen({"a.plt", "-o", "b.txt"}, true).Fehler, "");
  // A missing input file makes the import return 1 and show a message carrying error number 53.
  const Umwandeln_Auftrag fehlt = Umwandeln_Lesen({(u.ordner.Pfad() / "fehlt.plt").string(), "-o", aus.string()}, true);
  EXPECT_EQ(Importieren_Ausfuehren(u.p, fehlt), 1);
  ASSERT_FALSE(u.ob.Meldungen.empty());
  EXPECT_NE(u.ob.Meldungen.back().Text.find("53"), std::string::npos);
}

// "importieren --verbinden": two lines meeting end to end become one object.
TEST(Kommandozeile, Importieren_verbindet_auf_Wunsch) {
  Umgebung u;
  const auto dxf = u.ordner.Pfad() / "zwei.dxf";
  // The first line runs (0,0) to (10,0) and the second (10,10) to (10,0): they meet only at their
  // end points, so joining must turn one of them round.
  test::Datei_Anlegen(dxf, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                           "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n0\r\n"
                           "  0\r\nLINE\r\n 10\r\n10\r\n 20\r\n10\r\n 11\r\n10\r\n 21\r\n0\r\n"
                           "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  const auto aus = u.ordner.Pfad() / "zwei.ZMW";
  const Umwandeln_Auftrag ohne = Umwandeln_Lesen({dxf.string(), "-o", aus.string()}, true);
  // Without --verbinden each line stays its own object.
  EXPECT_EQ(Importieren_Ausfuehren(u.p, ohne), 0);
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 2);
  const Umwandeln_Auftrag mit = Umwandeln_Lesen({dxf.string(), "--verbinden", "-o", aus.string()}, true);
  ASSERT_EQ(mit.Fehler, "");
  EXPECT_TRUE(mit.Verbinden);
  EXPECT_EQ(Importieren_Ausfuehren(u.p, mit), 0);
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 1);
  // --verbinden is refused for a .ZMW input.
  EXPECT_NE(Umwandeln_Lesen({"a.ZMW", "--verbinden", "-o", "b.ZMG"}).Fehler, "");
}

}  // namespace
}  // namespace nczam
