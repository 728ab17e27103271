// Undo and redo of the program's commands as the menus run them, files opened by name and the
// recent files across a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "app/Dateien_Oeffnen.h"
#include "app/Haubtprogramm_Ablauf.h"
#include "edit/Objektbefehle.h"
#include "jobfile/Jobdatei.h"
#include "prep/Hoehen_Modell.h"
#include "prep/Materialdaten_Modell.h"
#include "prep/Werkzeug_Modell.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {
namespace {

using Umgebung = test::Umgebung_fuer<Programm>;

// Every cell, the row count and the cursor.
std::vector<std::string> bild(const Punkttabelle& t) {
  // Rows are 1-based up to Zeilenanzahl and cells are pushed row by row, so two snapshots are
  // equal only when every cell matches in the same order; a different row count changes the
  // vector's length.
  std::vector<std::string> b;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r)
    for (int s = 0; s < Spaltenanzahl; ++s) b.push_back(t.Zelle(r, s));
  // The cursor goes last as one "object/row" string, so an undo that restores the cells but not
  // AktuellesObjekt or AktuelleZeile still fails the comparison.
  b.push_back(std::to_string(t.AktuellesObjekt) + "/" + std::to_string(t.AktuelleZeile));
  return b;
}

// Three objects, arcs, one marked object, material and zero shift as an import leaves them.
void beispiel(Programm& p) {
  // Each G00 row begins an object, which gives the three objects. The G02 and G03 rows carry two
  // more values after X and Y; the comment below on 10000 shows the unit.
  test::Tabelle_Fuellen(p.Tabelle, {{"G00", 0, 0},
                                    {"G01", 10000, 0},
                                    {"G02", 10000, 10000, 0, 5000},
                                    {"G01", 0, 10000},
                                    {"G01", 0, 0},
                                    {"G00", 20000, 20000},
                                    {"G01", 30000, 20000},
                                    {"G03", 30000, 30000, 0, 5000},
                                    {"G00", 50000, 50000},
                                    {"G01", 60000, 55000},
                                    {"G01", 60000, 50000}});
  // The thickness is set after this call, so it stands whatever the call wrote into row 1.
  Nullpunkt_und_Material_vorbelegen(p.Tabelle, p.Vorbereitung.Ausdehnung);
  p.Tabelle.Zelle_Setzen_Zahl(1, XYmin, 10000);  // material 10 mm thick
  for (long r = 7; r <= 9; ++r) p.Tabelle.Markieren(r);
  p.Tabelle.AktuellesObjekt = 1;
  p.Tabelle.AktuelleZeile = 4;
  // Renumbering comes after every row, mark and cursor is set, so the numbers cover the finished
  // table.
  p.Tabelle.Objekte_Nummerieren();
}

// One table-changing action, the undo step name it must leave behind, and an optional setup of its
// own.
struct Fall {
  const char* Name;
  std::function<void(Programm&)> Tun;
  // Rueckgaengig_Name must return this after Tun. The value "Dialog" also makes the test close the
  // loose step itself.
  const char* Schrittname;
  // Runs before the history is cleared, so its change belongs to the starting state and is not an
  // undo step.
  std::function<void(Programm&)> Vorbereiten = nullptr;  // the fixture's own state first
};

// An ASSERT inside a void helper only leaves the helper, so the calling lambda and test go on
// after a failed command.
void befehl(Programm& p, Befehl b) { ASSERT_TRUE(p.Befehle.Ausfuehren(b)) << Befehlsdaten(b).Name; }

// Each command kind that changes the table: the menu commands through the register, the
// dialogs' "OK" as they run after their command has ended (outside any command).
const std::vector<Fall>& faelle() {
  // The static vector is built once and is read both by the parameter range and by the name
  // generator, so index i always means the same case.
  static const std::vector<Fall> f = {
      {"Objekt_Loeschen", [](Programm& p) { befehl(p, Befehl::Objekt_Loeschen); }, "Objekt Löschen"},
      {"Objekt_nach_hinten", [](Programm& p) { befehl(p, Befehl::ObjektHinten); }, "Objekt nach hinten"},
      {"Fraesrichtung", [](Programm& p) { befehl(p, Befehl::ObjektRichtung); }, "Objekt Fräsrichtung"},
      {"Anfangspunkt_vor", [](Programm& p) { befehl(p, Befehl::Objekteinvor); }, "Objekt Anfangspunkt einen vor"},
      {"Punkt_als_Startpunkt", [](Programm& p) { befehl(p, Befehl::Opjekt_Punkt_als_Startpunkt_setzen); },
       "Opjekt Punkt als Startpunkt setzen"},
      {"Spiegeln", [](Programm& p) { befehl(p, Befehl::Opjektspiegeln); }, "Objekte spiegeln"},
      {"Doppelte_Punkte_loeschen", [](Programm& p) { befehl(p, Befehl::M_Punkte_doppelte_loeschen); },
       "Punkte doppelte löschen",
       [](Programm& p) {
         // A second row on the point of row 5 inside a run of straight moves, as a drawing with
         // a repeated vertex has.
         p.Tabelle.Zeile_Kopie_Einfuegen(5);
         // The inserted copy shifts the later rows down, so the objects are numbered again before
         // the command looks at them.
         p.Tabelle.Objekte_Nummerieren();
       }},
      {"Punkt_einfuegen", [](Programm& p) { befehl(p, Befehl::M_Punkt_Plus); }, "Punkt einfügen"},
      {"Punkt_entfernen", [](Programm& p) { befehl(p, Befehl::M_Punkt_minus); }, "Punkt entfernen"},
      {"Punkt_trennen", [](Programm& p) { befehl(p, Befehl::M_Punkt_trennen); }, "Punkt trennen"},
      {"Verschieben_Dialog",
       [](Programm& p) { Verschieben_Ausfuehren(p, p.Ansicht, p.Vorbereitung, {-5000, 2500}); }, "Dialog"},
      {"Skalieren_Dialog", [](Programm& p) { Skalieren_Ausfuehren(p, p.Ansicht, p.Vorbereitung, 200, 50, 100); },
       "Dialog"},
      {"Drehen_Dialog", [](Programm& p) { Drehen_Ausfuehren(p, p.Ansicht, p.Vorbereitung, 30); }, "Dialog"},
      {"Kopieren", [](Programm& p) { ASSERT_TRUE(Kopieren_Ausfuehren(p, p.Ansicht)); }, "Dialog"},
      {"Nullpunkt", [](Programm& p) { Nullpunkt_und_Material_vorbelegen(p.Tabelle, p.Vorbereitung.Ausdehnung); },
       "Dialog",
       [](Programm& p) {
         // Shifting X by 700 on every row except the first and last moves the drawing away from
         // the zero point beispiel set, so recomputing it has something to change; the ASSERT_NE
         // in the test requires that.
         for (long r = 2; r < p.Tabelle.Zeilenanzahl(); ++r)
           p.Tabelle.Zelle_Setzen_Zahl(r, XPos, p.Tabelle.Zahlwert(r, XPos) + 700);
       }},
      {"Materialdaten",
       [](Programm& p) {
         Materialdaten_Modell m;
         m.Laden(p.Tabelle);
         // The fields take text with a decimal comma, as the dialog shows it. Uebernehmen returns
         // an empty string on success.
         for (auto& feld : m.Felder) feld = "12,5";
         ASSERT_EQ(m.Uebernehmen(p), "");
       },
       "Dialog"},
      {"Hoehen",
       [](Programm& p) {
         Hoehen_Modell m;
         m.Laden(p);
         // The dialog must allow OK before an entry is chosen; Waehlen(0) picks the first entry,
         // whose first text becomes -1,5.
         ASSERT_TRUE(m.Ok_frei);
         m.Waehlen(0);
         m.Text1_Aendern("-1,5");
         m.Uebernehmen(p);
       },
       "Dialog"},
      {"Werkzeuge",
       [](Programm& p) {
         Werkzeug_Modell m;
         m.Laden(p);
         ASSERT_TRUE(m.Ok_frei);
         // The second entry gets field 0 renamed and left correction, so two of its values differ
         // from the fixture.
         m.Waehlen(1);
         m.Feld_Aendern(0, "Stichel");
         m.Korrektur_Waehlen(Korrektur_links);
         ASSERT_EQ(m.Uebernehmen(p), "");
       },
       "Dialog"},
      {"Punktdialog",
       [](Programm& p) {
         // The point dialog's change is made by setting cells directly; only the "Dialog" step the
         // test closes afterwards makes it undoable.
         p.Tabelle.Zelle_Setzen_Zahl(3, XPos, 4321);
         p.Tabelle.Zelle_Setzen_Zahl(3, YPos, 1234);
       },
       "Dialog"},
  };
  return f;
}

// The parameter is an index into faelle().
class Jeder_Befehl : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Jeder_Befehl, Rueckgaengig_und_Wiederholen_Zelle_fuer_Zelle) {
  const Fall& fall = faelle()[GetParam()];
  Umgebung u;
  Shellbefehle_Registrieren(u.p);
  Programm_Starten(u.p);
  beispiel(u.p);
  if (fall.Vorbereiten) fall.Vorbereiten(u.p);
  // Clearing after the fixture leaves exactly one step, so one undo must bring back vorher and
  // then disables undo.
  u.p.Rueckgaengig.Leeren();
  const auto vorher = bild(u.p.Tabelle);
  fall.Tun(u.p);
  // A dialog's OK runs outside any command, so no command ends its step; the test closes the loose
  // changes under "Dialog" and refreshes the menu captions that the next lines check.
  if (std::string(fall.Schrittname) == "Dialog") {
    // As the window does when the dialog's "OK" has ended.
    u.p.Rueckgaengig.Lose_Abschliessen("Dialog");
    Verlauf_Anzeigen(u.p);
  }
  const auto nachher = bild(u.p.Tabelle);
  // Without this guard, a case whose action changes nothing would pass every undo check trivially.
  ASSERT_NE(vorher, nachher) << fall.Name << " changes nothing in the fixture";
  ASSERT_EQ(u.p.Rueckgaengig.Rueckgaengig_Name(), fall.Schrittname);
  EXPECT_EQ(u.ob.Texte[Befehl::Rueckgaengig], std::string("Rückgängig: ") + fall.Schrittname)
      << "the menu caption follows after a command";

  befehl(u.p, Befehl::Rueckgaengig);
  EXPECT_EQ(bild(u.p.Tabelle), vorher) << fall.Name;
  // The only step has been undone, so undo is off and redo is on.
  EXPECT_EQ(u.ob.Freigaben[Befehl::Rueckgaengig], false);
  EXPECT_EQ(u.ob.Freigaben[Befehl::Wiederholen], true);
  befehl(u.p, Befehl::Wiederholen);
  EXPECT_EQ(bild(u.p.Tabelle), nachher) << fall.Name;
  // The second undo shows the step survives a redo round trip.
  befehl(u.p, Befehl::Rueckgaengig);
  EXPECT_EQ(bild(u.p.Tabelle), vorher) << fall.Name;
}

// One test instance per case, named by Fall::Name. gtest accepts only letters, digits and
// underscores there, so every Name must keep to those.
INSTANTIATE_TEST_SUITE_P(Befehle, Jeder_Befehl, ::testing::Range<std::size_t>(0, faelle().size()),
                         [](const auto& param) { return std::string(faelle()[param.param].Name); });

TEST(Rueckgaengig_Programm, Fraesen_ist_nicht_rueckgaengig_zu_machen) {
  // Milling and Init are refused by the undo history; Objekt_Loeschen is the counter-case that is
  // undoable.
  EXPECT_TRUE(Nicht_Rueckgaengig(Befehl::Objekte_fraesen));
  EXPECT_TRUE(Nicht_Rueckgaengig(Befehl::Manuell_fraesen));
  EXPECT_TRUE(Nicht_Rueckgaengig(Befehl::Init));
  EXPECT_FALSE(Nicht_Rueckgaengig(Befehl::Objekt_Loeschen));
}

// A job written by the program, a drawing written by hand.
struct Dateien {
  std::filesystem::path Job, Zeichnung;
};
Dateien dateien_anlegen(const std::filesystem::path& ordner) {
  // Both files lie in the test's own folder, so each Umgebung starts without them.
  Dateien d{ordner / "teil.ZMG", ordner / "platte.dxf"};
  Punkttabelle t;
  test::Tabelle_Fuellen(t, {{"G00", 1000, 1000}, {"G01", 5000, 1000}, {"G01", 5000, 4000}});
  Fehlerzustand fehler;
  // The job has three rows, yet opening it gives five (see below), so the written file holds two
  // more rows than were filled.
  EXPECT_TRUE(ZMG_Schreiben(t, d.Job, Jobzeilen::Alle, fehler)) << fehler.Beschreibung;
  // One LINE and one CIRCLE, which the open below counts as two objects.
  test::Datei_Anlegen(d.Zeichnung, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n40\n 21\n0\n"
                                   "  0\nCIRCLE\n 10\n20\n 20\n20\n 40\n10\n  0\nENDSEC\n  0\nEOF\n");
  return d;
}

TEST(Datei_Oeffnen, Job_und_Zeichnung_nach_Endung_wie_die_Menuebefehle_und_rueckgaengig) {
  Umgebung u;
  Shellbefehle_Registrieren(u.p);
  Programm_Starten(u.p);
  const Dateien d = dateien_anlegen(u.ordner.Pfad());
  // The message count before opening, so only the messages that opening adds are checked.
  const std::size_t meldungen = u.ob.Meldungen.size();

  ASSERT_TRUE(Datei_Oeffnen(u.p, d.Zeichnung));
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 2);
  EXPECT_EQ(u.ob.Titel, "NC-ZAM " + d.Zeichnung.string());
  ASSERT_EQ(u.ob.Meldungen.size(), meldungen + 1);
  EXPECT_EQ(u.ob.Meldungen.back().Text, "Linien verbinden") << "asked as the menu asks";
  EXPECT_TRUE(u.ob.Dateidialoge.empty()) << "no file dialog";
  const auto zeichnung = bild(u.p.Tabelle);

  ASSERT_TRUE(Datei_Oeffnen(u.p, d.Job));
  EXPECT_EQ(u.p.Tabelle.Zeilenanzahl(), 5);
  EXPECT_EQ(u.p.Job.Datei, d.Job.string());
  // A job just opened counts as unchanged: the saved state equals the table's change count.
  EXPECT_EQ(u.p.Shell.Gespeicherter_Stand, u.p.Tabelle.Aenderungsstand()) << "a job opened is unchanged";
  EXPECT_EQ(u.p.Rueckgaengig.Rueckgaengig_Name(), "Öffnen");

  // Opening is a step: the drawing comes back, then the empty table of the start.
  befehl(u.p, Befehl::Rueckgaengig);
  EXPECT_EQ(bild(u.p.Tabelle), zeichnung);
  EXPECT_EQ(u.p.Rueckgaengig.Rueckgaengig_Name(), "Importieren DXF");
  befehl(u.p, Befehl::Rueckgaengig);
  // Two undos reach the empty table the program started with; two redos then bring the job back.
  EXPECT_EQ(u.p.Tabelle.Zeilenanzahl(), 0);
  befehl(u.p, Befehl::Wiederholen);
  befehl(u.p, Befehl::Wiederholen);
  EXPECT_EQ(u.p.Tabelle.Zeilenanzahl(), 5);
  // Redo restores the change count, so the job is again reported as unchanged.
  EXPECT_EQ(u.p.Shell.Gespeicherter_Stand, u.p.Tabelle.Aenderungsstand()) << "back at the opened job: unchanged";

  // Unknown ending, missing job: a message each, the table stays.
  const auto job = bild(u.p.Tabelle);
  EXPECT_FALSE(Datei_Oeffnen(u.p, u.ordner.Pfad() / "brief.txt"));
  EXPECT_NE(u.ob.Meldungen.back().Text.find("brief.txt kann NC-ZAM nicht öffnen"), std::string::npos)
      << u.ob.Meldungen.back().Text;
  EXPECT_FALSE(Datei_Oeffnen(u.p, u.ordner.Pfad() / "fehlt.ZMW"));
  EXPECT_NE(u.ob.Meldungen.back().Text.find("53"), std::string::npos) << u.ob.Meldungen.back().Text;
  // Both failed opens left the job's table as it was.
  EXPECT_EQ(bild(u.p.Tabelle), job);
}

TEST(Datei_Oeffnen, Endungen) {
  struct Zeile {
    const char* Datei;
    std::optional<Befehl> Id;
    int Eintrag;
  };
  // Endings match in any case; Filtereintrag is the number each ending maps to, for example 2 for
  // zmg and NC. "ZMW" has no dot, hence no ending and no command.
  for (const Zeile& z : {Zeile{"a.ZMW", Befehl::Oeffnen, 1}, Zeile{"a.zmg", Befehl::Oeffnen, 2},
                         Zeile{"a.plt", Befehl::Import_HPGL, 1}, Zeile{"a.HPGL", Befehl::Import_HPGL, 1},
                         Zeile{"a.dxf", Befehl::Import_DXF, 1}, Zeile{"a.NC", Befehl::Import_GCode, 2},
                         Zeile{"a.ngc", Befehl::Import_GCode, 2}, Zeile{"a.tap", Befehl::Import_GCode, 2},
                         Zeile{"a.txt", std::nullopt, 0}, Zeile{"ZMW", std::nullopt, 0}}) {
    const auto b = Dateibefehl_nach_Endung(z.Datei);
    EXPECT_EQ(b.has_value(), z.Id.has_value()) << z.Datei;
    if (b && z.Id) {
      EXPECT_EQ(b->Id, *z.Id) << z.Datei;
      EXPECT_EQ(b->Filtereintrag, z.Eintrag) << z.Datei;
    }
  }
}

TEST(Zuletzt_geoeffnet, Liste_ueber_einen_Neustart_neueste_zuerst_hoechstens_acht) {
  Umgebung u;
  Shellbefehle_Registrieren(u.p);
  Programm_Starten(u.p);
  const Dateien d = dateien_anlegen(u.ordner.Pfad());
  ASSERT_TRUE(Datei_Oeffnen(u.p, d.Job));
  ASSERT_TRUE(Datei_Oeffnen(u.p, d.Zeichnung));
  // A failed open does not join the list.
  Datei_Oeffnen(u.p, u.ordner.Pfad() / "fehlt.ZMG");
  // Newest first: the drawing was opened after the job.
  ASSERT_EQ(u.p.Zuletzt.Dateien, (std::vector<std::string>{d.Zeichnung.string(), d.Job.string()}));
  // The job again: it moves to the top, no second entry.
  ASSERT_TRUE(Datei_Oeffnen(u.p, d.Job));
  EXPECT_EQ(u.p.Zuletzt.Dateien, (std::vector<std::string>{d.Job.string(), d.Zeichnung.string()}));
  // The list file exists before Programm_Beenden, so an entry is written out when it is added.
  EXPECT_TRUE(std::filesystem::exists(Zuletzt_Datei(u.p.Orte)));
  // Ten more entries push past the limit; the oldest drop off and the size stays at
  // Zuletzt_Hoechstens.
  for (int i = 0; i < 10; ++i) Zuletzt_Eintragen(u.p, u.p.Zuletzt, (u.ordner.Pfad() / ("z" + std::to_string(i) + ".dxf")).string());
  EXPECT_EQ(u.p.Zuletzt.Dateien.size(), Zuletzt_Hoechstens);
  const auto liste = u.p.Zuletzt.Dateien;
  Programm_Beenden(u.p);

  test::Test_Oberflaeche ob2;
  test::Test_Shellanzeige anzeige2;
  Programm p2(ob2, anzeige2);
  // The second program uses the same files as the first, so it reads what the first one wrote.
  p2.Orte = u.p.Orte;
  Shellbefehle_Registrieren(p2);
  Programm_Starten(p2);
  EXPECT_EQ(p2.Zuletzt.Dateien, liste);
  // Loading the list raises no message.
  EXPECT_TRUE(ob2.Meldungen.empty());
}

TEST(Rueckgaengig_Programm, Speichergrenze_aus_den_Einstellungen) {
  Umgebung u;
  Shellbefehle_Registrieren(u.p);
  Programm_Starten(u.p);
  // The default limit is 500 MB, counted in bytes.
  EXPECT_EQ(u.p.Rueckgaengig.Grenze(), std::size_t{500} * 1024 * 1024);
  u.p.Einst.Rueckgaengig_Speicher_MB = 3;
  // Ending the program saves the changed setting, which the second program reads at its start.
  Programm_Beenden(u.p);
  test::Test_Oberflaeche ob2;
  test::Test_Shellanzeige anzeige2;
  Programm p2(ob2, anzeige2);
  p2.Orte = u.p.Orte;
  Shellbefehle_Registrieren(p2);
  Programm_Starten(p2);
  EXPECT_EQ(p2.Rueckgaengig.Grenze(), std::size_t{3} * 1024 * 1024);
}

}  // namespace
}  // namespace nczam
