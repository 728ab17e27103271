// The job commands: dialogs, the form by the chosen filter entry, enabling, caption, the bound
// file, appending, saving the marked parts, and the error report of each failure.
#include "jobfile/Jobbefehle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "core/Shell.h"
#include "jobfile/Jobdatei.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// Test environment with the job and preparation state; each view callback only counts its calls,
// so tests can check how often opening or saving resets, redraws or shows the plan view.
struct Umgebung : test::Testumgebung {
  Jobzustand j;
  Vorbereitungszustand v;
  int ansicht_zurueckgesetzt = 0;
  int neu_gezeichnet = 0;
  int planansicht = 0;
  int modus_umgeschaltet = 0;
  Umgebung() {
    j.Ansicht_Zuruecksetzen = [this] { ++ansicht_zurueckgesetzt; };
    j.Neu_Zeichnen = [this] { ++neu_gezeichnet; };
    j.Planansicht_Zeigen = [this] { ++planansicht; };
    // Besides counting, the toggle really flips the shell's contour mode, so a test can see that
    // opening switched the mode exactly once.
    j.Konturmodus_Umschalten = [this] {
      ++modus_umgeschaltet;
      p.Shell.Konturmodus = !p.Shell.Konturmodus;
    };
  }
  // A path inside this environment's own temporary folder.
  std::string pfad(const char* name) const { return (ordner.Pfad() / name).string(); }
  // Queues the answer for the next file dialog: the path and the filter entry picked, counted from
  // 1; with both forms offered, entry 1 is the ZMW point-table form and entry 2 the G-code form.
  void waehlen(const std::string& pfad, int eintrag) { ob.Dateiantworten.push_back(Dateiauswahl{pfad, eintrag}); }
  // A job of the given number of objects (two rows each) written as a G-code-form file.
  std::string job_datei(const char* name, int objekte) {
    Punkttabelle t;
    // An empty fill leaves just the start and end rows; the objects' rows go in between them.
    test::Tabelle_Fuellen(t, {});
    for (int o = 0; o < objekte; ++o) {
      for (const char* pen : {"G00", "G01"}) {
        // Inserting at the row count puts the new row just before the end row, which therefore
        // stays last; the new row is then the one below the new count.
        t.Zeile_Einfuegen_An(t.Zeilenanzahl());
        const long r = t.Zeilenanzahl() - 1;
        // The start row's columns Farbe to R are copied, so each new row carries the same preset
        // values as row 1.
        t.Zellen_Kopieren(1, r, Farbe, nczam::R);
        t.Zelle_Setzen(r, Pen, pen);
        t.Zelle_Setzen_Zahl(r, XPos, 1000.0 * (o + 1));
      }
    }
    // With two objects this gives six rows, which the G-code form numbers N10 to N60 after reading
    // back.
    t.Objekte_Nummerieren();
    Fehlerzustand f;
    EXPECT_TRUE(ZMG_Schreiben(t, pfad(name), Jobzeilen::Alle, f));
    return pfad(name);
  }
};

// The text up to the end of its line n.
std::string bis_zeile(const std::string& text, int n) {
  // Each search moves just past the next newline; for n = 3 the end lands after the third '\n', so
  // three whole lines are kept.
  std::size_t ende = 0;
  for (int i = 0; i < n; ++i) ende = text.find('\n', ende) + 1;
  return text.substr(0, ende);
}

// Only the file name's last extension goes: a dot in a folder name stays, "x.tar.gz" loses only
// ".gz", and an empty path stays empty.
TEST(Jobbefehle, Ohne_Endung) {
  const std::pair<const char*, const char*> faelle[] = {
      {"/home/a/job.ZMG", "/home/a/job"},     {"/home/a/job", "/home/a/job"},
      {"/home/a.b/job", "/home/a.b/job"},     {"/home/a/x.tar.gz", "/home/a/x.tar"},
      {"/home/a/Maß.ZMW", "/home/a/Maß"},     {"/home/a/ä.b", "/home/a/ä"},
      {"", ""},
  };
  for (const auto& [pfad, ohne] : faelle) EXPECT_EQ(Ohne_Endung(pfad), ohne) << pfad;
}

TEST(Jobbefehle, Dialoge_mit_Titel_Filter_Vorbelegung_und_Vorschlag) {
  // Each case pairs a command, called through a captureless lambda, with the file dialog it must
  // show; the queue holds no answer, so every dialog ends cancelled.
  struct Fall {
    bool (*befehl)(Umgebung&);
    bool speichern;
    const char* titel;
    const char* filter;
    int vorbelegt;
    const char* vorschlag;
  };
  const char* beide = "ZAM Datei Win|*.ZMW|ZAM Datei G-Code|*.ZMG";
  const char* gcode = "ZAM Datei G-Code|*.ZMG";
  const Fall faelle[] = {
      {[](Umgebung& u) { return Job_Oeffnen(u.p, u.j); }, false, "öffnen ZAM Datei ", beide, 2, "/daten/job"},
      {[](Umgebung& u) { return Job_Hinzufuegen(u.p, u.j, u.v); }, false, "öffnen ZAM Datei ", gcode, 0, "/daten/job"},
      {[](Umgebung& u) { return Job_Speichern_Unter(u.p, u.j); }, true, "speichern von ZAM Datei", beide, 2, "/daten/job"},
      {[](Umgebung& u) { return Markierte_Speichern(u.p, u.j); }, true, "speichern von ZAM Datei", gcode, 2, "/daten/job_Teil"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.titel + std::string(f.filter));
    Umgebung u;
    // Start row, two filled rows and end row: four rows, which a cancelled command must leave
    // untouched.
    test::Tabelle_Fuellen(u.p.Tabelle, {{"G00"}, {"G01", 100}});
    u.p.Einst.LetzteDatei = "/daten/job.ZMG";
    EXPECT_FALSE(f.befehl(u)) << "cancelled";
    ASSERT_EQ(u.ob.Dateidialoge.size(), 1u);
    const auto& d = u.ob.Dateidialoge[0];
    EXPECT_EQ(d.Speichern, f.speichern);
    EXPECT_EQ(d.Titel, f.titel);
    EXPECT_EQ(d.Filter, f.filter);
    EXPECT_EQ(d.Vorbelegt, f.vorbelegt);
    // The suggestion is the last file without its extension; saving the marked parts adds "_Teil".
    EXPECT_EQ(d.Vorschlag, f.vorschlag);
    // Cancelling ends the command through the error report.
    ASSERT_EQ(u.ob.Meldungen.size(), 1u);
    EXPECT_NE(u.ob.Meldungen[0].Text.find("32755"), std::string::npos);
    EXPECT_EQ(u.p.Tabelle.Zeilenanzahl(), 4) << "the job stays";
    EXPECT_EQ(u.p.Einst.LetzteDatei, "/daten/job.ZMG");
  }
}

// Opening a G-code-form file binds the job to it: "&Speichern" writes back to the same path.
TEST(Jobbefehle, Oeffnen_in_der_G_Code_Form_und_schnell_speichern) {
  Umgebung u;
  const std::string datei = u.job_datei("teil.ZMG", 2);
  // Contour mode is on before opening; opening a job switches it off through the callback.
  u.p.Shell.Konturmodus = true;
  u.waehlen(datei, 2);
  ASSERT_TRUE(Job_Oeffnen(u.p, u.j));
  EXPECT_EQ(u.modus_umgeschaltet, 1);
  EXPECT_FALSE(u.p.Shell.Konturmodus);
  EXPECT_EQ(u.ob.Titel, "NC-ZAM " + datei);
  EXPECT_EQ(u.p.Einst.LetzteDatei, datei);
  EXPECT_EQ(Spalte(u.p.Tabelle, Objekt), (V{"N10", "N20", "N30", "N40", "N50", "N60"}));
  // After a G-code-form file is opened, all four commands that save or append are enabled.
  for (Befehl b : {Befehl::Speichern, Befehl::Hinzufuegen, Befehl::Markierte_Speichern, Befehl::Speichern_unter})
    EXPECT_TRUE(u.ob.Freigaben.at(b)) << Befehlsdaten(b).Name;
  EXPECT_EQ(u.ansicht_zurueckgesetzt, 1);
  EXPECT_EQ(u.neu_gezeichnet, 1);
  EXPECT_EQ(u.anzeige.Felder.at(Feld::Auswahl), "");
  EXPECT_EQ(u.p.Tabelle.AktuelleZeile, 2);
  EXPECT_EQ(u.ob.Zeiger.back(), Zeiger_Normal);
  EXPECT_TRUE(u.ob.Meldungen.empty());

  // A quick save must rewrite the bound file itself; the changed cell shows up as " X4711 " in the
  // G-code form.
  const std::string vorher = test::Datei_Bytes(datei);
  u.p.Tabelle.Zelle_Setzen(3, XPos, "4711");
  ASSERT_TRUE(Job_Speichern(u.p, u.j));
  EXPECT_EQ(u.p.Einst.LetzteDatei, datei);
  EXPECT_NE(test::Datei_Bytes(datei), vorher);
  EXPECT_NE(test::Datei_Bytes(datei).find(" X4711 "), std::string::npos);
  EXPECT_EQ(u.planansicht, 1);
}

// Saved or opened in the point-table form, the job stays unbound, so the quick save stays
// disabled; read back, the rows are numbered N0 to N30.
TEST(Jobbefehle, Punkttabellenform_sperrt_schnelles_Speichern) {
  Umgebung u;
  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00"}, {"G01", 100}});
  const std::string datei = u.pfad("job.ZMW");
  u.waehlen(datei, 1);
  ASSERT_TRUE(Job_Speichern_Unter(u.p, u.j));
  EXPECT_FALSE(u.ob.Freigaben.at(Befehl::Speichern));
  EXPECT_EQ(test::Datei_Bytes(datei).substr(0, 6), "%100\r\n");

  u.waehlen(datei, 1);
  ASSERT_TRUE(Job_Oeffnen(u.p, u.j));
  EXPECT_FALSE(u.ob.Freigaben.at(Befehl::Speichern));
  EXPECT_EQ(Spalte(u.p.Tabelle, Objekt), (V{"N0", "N10", "N20", "N30"}));
}

// "Speichern &unter" of the G-code form under a name without extension: that name, no extension
// added; a quick save then writes the name followed by ".ZMG".
TEST(Jobbefehle, Speichern_unter_ohne_Endung_dann_schnell_speichern) {
  Umgebung u;
  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00"}, {"G01", 100}});
  // A name picked without extension is used as it is, but the quick save that follows writes to
  // the name plus ".ZMG" and binds the job to that new file.
  const std::string ohne = u.pfad("auftrag");
  u.waehlen(ohne, 2);
  ASSERT_TRUE(Job_Speichern_Unter(u.p, u.j));
  EXPECT_TRUE(std::filesystem::exists(ohne));
  EXPECT_EQ(u.ob.Titel, "NC-ZAM " + ohne);
  EXPECT_TRUE(u.ob.Freigaben.at(Befehl::Speichern));
  ASSERT_TRUE(Job_Speichern(u.p, u.j));
  EXPECT_TRUE(std::filesystem::exists(ohne + ".ZMG"));
  EXPECT_EQ(u.p.Einst.LetzteDatei, ohne + ".ZMG");
}

// Three objects plus a file of two: objects 1 to 5, the appended 4 and 5 marked, one end row.
TEST(Jobbefehle, Hinzufuegen_haengt_die_Objekte_markiert_an) {
  Umgebung u;
  Fehlerzustand f;
  // Three objects give eight rows; the mark set next on the existing job is gone after appending,
  // as the selection column shows.
  ASSERT_TRUE(ZMG_Lesen(u.p.Tabelle, u.job_datei("drei.ZMG", 3), f));
  u.p.Tabelle.Markieren(2);
  const std::string zwei = u.job_datei("zwei.ZMG", 2);
  u.waehlen(zwei, 1);
  ASSERT_TRUE(Job_Hinzufuegen(u.p, u.j, u.v));
  const Punkttabelle& t = u.p.Tabelle;
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G00", "G01", "G00", "G01", "G00", "G01", "G00", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, NR), (V{"0", "1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6"}));
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "", "", "", "", "", "", "*", "*", "*", "*", ""}));
  EXPECT_EQ(t.AktuelleZeile, 11);
  EXPECT_EQ(t.AktuellesObjekt, 5);
  EXPECT_EQ(u.anzeige.Felder.at(Feld::Anzahl), "5");
  EXPECT_EQ(u.p.Einst.LetzteDatei, zwei);
  // All Y values here are 0, so the largest Y plus 5 mm, in thousandths, gives 0 + 5000.
  EXPECT_EQ(t.Zelle(1, Zmin), "5000") << "workpiece preset from the extents: largest Y + 5 mm";
}

TEST(Jobbefehle, Markierte_Teile_ohne_Markierung_nur_Start_und_Endzeile) {
  Umgebung u;
  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00"}, {"G01", 100}});
  u.p.Einst.LetzteDatei = u.pfad("job.ZMG");
  u.waehlen(u.pfad("job_Teil.ZMG"), 1);
  // Nothing is marked, so the written part holds only the start and end rows.
  ASSERT_TRUE(Markierte_Speichern(u.p, u.j));
  Punkttabelle z;
  Fehlerzustand f;
  ASSERT_TRUE(ZMG_Lesen(z, u.pfad("job_Teil.ZMG"), f));
  EXPECT_EQ(Spalte(z, Pen), (V{"%100", "M30"}));
}

// A failed load ends in the error report, keeps the rows read and leaves the commands as they were.
TEST(Jobbefehle, Fehler_beim_Oeffnen_und_Speichern) {
  Umgebung u;
  const std::string kaputt = u.pfad("kaputt.ZMG");
  test::Datei_Anlegen(kaputt, "%100 P0 FA1 G40 X0 Y0 Z0 F0 FZ0 Zm0 D0 I0 J0 K0 R0 T \r\nG00 P1 X5\r\n");
  u.waehlen(kaputt, 2);
  EXPECT_FALSE(Job_Oeffnen(u.p, u.j));
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Fehler");
  EXPECT_NE(u.ob.Meldungen[0].Text.find("(Zeile 2)"), std::string::npos) << u.ob.Meldungen[0].Text;
  // The last line broken off: the rows read before stay, with an end row.
  EXPECT_EQ(u.p.Tabelle.Zeilenanzahl(), 3) << "rows read before the error stay";
  EXPECT_EQ(u.neu_gezeichnet, 1) << "and are shown";
  // Speichern has no entry at all among the enablings: a failed load sets none.
  EXPECT_FALSE(u.ob.Freigaben.contains(Befehl::Speichern));

  // A file broken off after a whole row: the message names it; the part is there.
  const std::string halb = u.pfad("halb.ZMG");
  // The first three lines of a two-object file: the start row and both rows of object 1, with no
  // closing line.
  test::Datei_Anlegen(halb, bis_zeile(test::Datei_Bytes(u.job_datei("ganz.ZMG", 2)), 3));
  u.waehlen(halb, 2);
  EXPECT_FALSE(Job_Oeffnen(u.p, u.j));
  EXPECT_NE(u.ob.Meldungen.back().Text.find("Datei unvollständig (Zeile 3)"), std::string::npos) << u.ob.Meldungen.back().Text;
  ASSERT_EQ(u.p.Tabelle.Zeilenanzahl(), 4) << "start row, the two rows read, an end row";
  EXPECT_EQ(u.p.Tabelle.Zelle(4, Pen), "M30");
  EXPECT_FALSE(u.ob.Freigaben.contains(Befehl::Speichern));

  // Appended as far as it was read: the job keeps one end row, the part is marked.
  const long meldungen = static_cast<long>(u.ob.Meldungen.size());
  u.waehlen(halb, 2);
  EXPECT_FALSE(Job_Hinzufuegen(u.p, u.j, u.v));
  EXPECT_EQ(static_cast<long>(u.ob.Meldungen.size()), meldungen + 1);
  ASSERT_EQ(u.p.Tabelle.Zeilenanzahl(), 6);
  EXPECT_EQ(Spalte(u.p.Tabelle, Pen), (V{"%100", "G00", "G01", "G00", "G01", "M30"}));
  EXPECT_TRUE(u.p.Tabelle.Markiert(4));
  EXPECT_EQ(u.ob.Zeiger.back(), Zeiger_Normal);
  EXPECT_EQ(u.ob.Zeiger.back(), Zeiger_Normal);

  u.waehlen(u.pfad("fehlt.ZMW"), 1);
  EXPECT_FALSE(Job_Oeffnen(u.p, u.j));
  // A missing file reports number 53, the same number the import's file check gives it.
  EXPECT_NE(u.ob.Meldungen.back().Text.find("Fehler #  53"), std::string::npos) << u.ob.Meldungen.back().Text;

  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00"}, {"G01", 100}});
  const std::string geschuetzt = u.pfad("geschuetzt.ZMG");
  test::Datei_Anlegen(geschuetzt, "alt");
  // Only read permission for the owner: saving as this file must fail and leave its old bytes
  // untouched.
  std::filesystem::permissions(geschuetzt, std::filesystem::perms::owner_read);
  u.waehlen(geschuetzt, 2);
  EXPECT_FALSE(Job_Speichern_Unter(u.p, u.j));
  EXPECT_TRUE(u.ob.Meldungen.back().Text.starts_with("Datei ist schreibgeschützt\r")) << u.ob.Meldungen.back().Text;
  EXPECT_EQ(test::Datei_Bytes(geschuetzt), "alt");
}

// The close question's save: to the bound file in its form, or under a name asked for.
TEST(Jobbefehle, Sichern_in_die_gebundene_Datei_oder_mit_Namen) {
  Umgebung u;
  test::Tabelle_Fuellen(u.p.Tabelle, {{"G00"}, {"G01", 100}});
  // With no file bound yet, the save asks for a name; no answer is queued, so it is cancelled.
  EXPECT_FALSE(Job_Sichern(u.p, u.j)) << "no file: the save dialog, cancelled";
  EXPECT_EQ(u.ob.Dateidialoge.back().Titel, "speichern von ZAM Datei");

  const std::string zmw = u.pfad("job.ZMW");
  u.waehlen(zmw, 1);
  ASSERT_TRUE(Job_Sichern(u.p, u.j));
  // A successful save records the table's change state as saved.
  EXPECT_EQ(u.p.Shell.Gespeicherter_Stand, u.p.Tabelle.Aenderungsstand());
  u.p.Tabelle.Zelle_Setzen(3, XPos, "555");
  const auto dialoge = u.ob.Dateidialoge.size();
  ASSERT_TRUE(Job_Sichern(u.p, u.j));
  EXPECT_EQ(u.ob.Dateidialoge.size(), dialoge) << "bound: no dialog";
  // In the ZMW form the changed value stands alone on its own CRLF line.
  EXPECT_NE(test::Datei_Bytes(zmw).find("\r\n 555 \r\n"), std::string::npos) << "in the bound file's form";

  // A last file that is not a job file unbinds the job, so the save asks for a name again.
  u.p.Einst.LetzteDatei = u.pfad("import.dxf");  // an import moves LetzteDatei away
  EXPECT_FALSE(Job_Sichern(u.p, u.j));
  EXPECT_EQ(u.ob.Dateidialoge.size(), dialoge + 1);
}

}  // namespace
}  // namespace nczam
