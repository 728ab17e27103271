// The rules of the material, heights and tools dialogs, without windows.
#include <gtest/gtest.h>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "prep/Hoehen_Modell.h"
#include "prep/Materialdaten_Modell.h"
#include "prep/Werkzeug_Modell.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// Each test gets a fresh Testumgebung; t refers to its point table, where row 1 holds the material
// data and the object rows start at row 2.
class Dialogmodell : public ::testing::Test {
 protected:
  test::Testumgebung u;
  Punkttabelle& t = u.p.Tabelle;

  // Three objects of colours 1, 2, 3 (two rows each), thickness 20 mm.
  void Drei_Objekte(double dicke = 20000) {
    // The six rows go to rows 2 to 7, two rows per object; rows 2 and 3 keep the default colour.
    // Thickness is stored in micrometres, so 20000 means 20 mm.
    test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 0, 5000}, {"G01", 10000, 5000},
                              {"G00", 0, 9000}, {"G01", 10000, 9000}});
    for (long r = 4; r <= 5; ++r) t.Zelle_Setzen(r, Farbe, "2");
    for (long r = 6; r <= 7; ++r) t.Zelle_Setzen(r, Farbe, "3");
    t.Zelle_Setzen_Zahl(1, XYmin, dicke);
  }
};

// --- Material ---

TEST_F(Dialogmodell, Material_laedt_Millimeter_und_schreibt_abgerundete_Mikrometer) {
  // Loading turns micrometres into millimetre text with a decimal comma: 12500 becomes "12,5" and
  // "-1500,5" becomes "-1,5005".
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}});
  t.Zelle_Setzen(1, XYmin, "12500");
  t.Zelle_Setzen(1, XPos, "-1500,5");
  Materialdaten_Modell m;
  m.Laden(t);
  EXPECT_TRUE(m.OK_frei);
  EXPECT_EQ(m.Felder[Dicke], "12,5");
  EXPECT_EQ(m.Felder[Null_X], "-1,5005");
  EXPECT_EQ(m.Felder[Breite], "0");

  // Writing back converts millimetres to whole micrometres, rounding down: "100,0009" becomes
  // 100000, "0,0005" becomes 0, "1.000,25" (dot as thousands separator) becomes 1000250, and
  // "3,1759" becomes 3175.
  m.Felder = {"20", "100,0009", "0,0005", "-1,5", "1.000,25", "3,1759"};
  EXPECT_EQ(m.Uebernehmen(u.p), "");
  EXPECT_EQ(t.Zelle(1, XYmin), "20000");
  EXPECT_EQ(t.Zelle(1, Zmin), "100000");
  EXPECT_EQ(t.Zelle(1, Z_Max_Zu), "0");
  EXPECT_EQ(t.Zelle(1, XPos), "-1500");
  EXPECT_EQ(t.Zelle(1, YPos), "1000250");
  EXPECT_EQ(t.Zelle(1, ZPos), "3175");
}

// With no rows both buttons stay disabled; leaving an empty field puts "0" in it.
TEST_F(Dialogmodell, Material_ohne_Zeilen_gesperrt_und_ungueltige_Zahl_schreibt_nichts) {
  Materialdaten_Modell m;
  m.Laden(t);
  EXPECT_FALSE(m.OK_frei);
  EXPECT_FALSE(m.Anfahren_frei);
  EXPECT_EQ(Materialdaten_Modell::Feld_Verlassen(""), "0");
  EXPECT_EQ(Materialdaten_Modell::Feld_Verlassen("7"), "7");

  test::Tabelle_Fuellen(t, {{"G00", 0, 0}});
  m.Laden(t);
  m.Felder[Dicke] = "5";
  // All fields are checked before any is written: the bad length is named with its field label,
  // and even the valid thickness of 5 is not stored.
  m.Felder[Laenge] = "1,2,3";
  EXPECT_EQ(m.Uebernehmen(u.p), "Keine gültige Zahl bei \" Länge des Werkstückes X:\": 1,2,3");
  EXPECT_EQ(t.Zelle(1, XYmin), "0");
}

// In contour mode, taking over the material data recomputes the current object only: rows 4 and 5
// get Y 5000 + 1000 (half of the 2000 diameter), while object 1 in rows 2 and 3 keeps 0 although
// it has a correction.
TEST_F(Dialogmodell, Material_in_Konturbearbeitung_berechnet_das_aktuelle_Objekt) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 0, 5000}, {"G01", 10000, 5000}});
  for (long r = 2; r <= 5; ++r) {
    t.Zelle_Setzen(r, Korektur, "2");
    t.Zelle_Setzen(r, Durchmesser, "2000");
  }
  u.p.Shell.Konturmodus = true;
  u.p.Einst.Kontur_Beginn = 1;
  t.AktuellesObjekt = 2;
  Materialdaten_Modell m;
  m.Laden(t);
  EXPECT_EQ(m.Uebernehmen(u.p), "");
  EXPECT_EQ(Spalte(t, YKorektur), (V{"0", "0", "0", "6000", "6000", "0"}));

  Vorbereitungszustand v;
  Materialpunkt_Anfordern(v);
  EXPECT_TRUE(v.Materialpunkt_Anforderung);
  Materialdialog_Abbrechen(v);
  EXPECT_FALSE(v.Materialpunkt_Anforderung);
}

// --- Heights ---

TEST(Automatische_Hoehe, Farbe_1_durch_andere_geteilt_0_bleibt) {
  // Colours 0, negative and empty give no height; other colours divide the thickness and are cut
  // to three decimals, so 20/3 gives 6.666, not 6.667.
  struct Fall {
    const char* Farbe;
    std::optional<double> Hoehe;
  } faelle[] = {{"1", 20.5}, {"2", 10}, {"3", 6.666}, {"7", 2.857}, {"0", std::nullopt}, {"-2", std::nullopt}, {"", std::nullopt}};
  for (const auto& f : faelle) EXPECT_EQ(Automatische_Hoehe(20, f.Farbe), f.Hoehe) << f.Farbe;
}

TEST_F(Dialogmodell, Hoehen_automatisch_nach_Farbe_und_Ok_schreibt_jede_Zeile) {
  Drei_Objekte();
  t.Zelle_Setzen(4, ZPos, "1000");
  t.Zelle_Setzen(5, ZPos, "1000");
  Hoehen_Modell h;
  h.Laden(u.p);
  EXPECT_TRUE(h.Ok_frei);
  EXPECT_EQ(h.Label1, "Es wurden 3 Objekte gefunden");
  EXPECT_EQ(h.Label6, "Die Materialdicke ist 20 mm");
  EXPECT_EQ(h.Auswahl, 0);
  // Automatic mode ticks Gleiche_Farben and keeps it ticked against an untick.
  h.Automatisch_Setzen(true);
  EXPECT_TRUE(h.Gleiche_Farben);
  h.Gleiche_Farben_Setzen(false);
  EXPECT_TRUE(h.Gleiche_Farben) << "stays checked while Automatisch is";
  EXPECT_EQ(h.Eintraege[0].Hoehe, "20,5");
  EXPECT_EQ(h.Eintraege[1].Hoehe, "10");
  EXPECT_EQ(h.Eintraege[2].Hoehe, "6,666");
  h.Uebernehmen(u.p);
  // Each entry's height goes in micrometres to both rows of its object: "20,5" becomes 20500 and
  // "6,666" becomes 6666.
  EXPECT_EQ(Spalte(t, ZPos), (V{"0", "20500", "20500", "10000", "10000", "6666", "6666", "0"}));
}

// Four one-row objects; objects 2 and 4 have colour 2. AktuellesObjekt 3 selects entry 2, and with
// coupling, entry 0 (object 1, the same default colour) changes with it.
TEST_F(Dialogmodell, Hoehen_gleiche_Farben_koppeln_nur_wenn_angehakt) {
  struct Fall {
    bool Gleiche_Farben;
    V Hoehen;
  } faelle[] = {{false, {"0", "0", "2,5", "0"}}, {true, {"2,5", "0", "2,5", "0"}}};
  for (const auto& f : faelle) {
    test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G00", 1, 0}, {"G00", 2, 0}, {"G00", 3, 0}});
    t.Zelle_Setzen(1, XYmin, "20000");
    t.Zelle_Setzen(3, Farbe, "2");
    t.Zelle_Setzen(5, Farbe, "2");
    t.AktuellesObjekt = 3;
    Hoehen_Modell h;
    h.Laden(u.p);
    h.Gleiche_Farben_Setzen(f.Gleiche_Farben);
    EXPECT_EQ(h.Auswahl, 2);
    h.Text1_Aendern("2,5");
    V hoehen;
    for (const auto& e : h.Eintraege) hoehen.push_back(e.Hoehe);
    EXPECT_EQ(hoehen, f.Hoehen);
  }
}

// An object number beyond the objects leaves nothing selected (-1). Ok still writes every row from
// its entry, replacing the earlier ZPos values.
TEST_F(Dialogmodell, Hoehen_ohne_Auswahl_und_Enter_Folge) {
  Drei_Objekte();
  t.AktuellesObjekt = 9;
  Hoehen_Modell h;
  h.Laden(u.p);
  EXPECT_EQ(h.Auswahl, -1);
  h.Text1_Aendern("4");  // nothing selected: no list changes
  h.Uebernehmen(u.p);
  EXPECT_EQ(Spalte(t, ZPos), (V{"0", "0", "0", "0", "0", "0", "0", "0"})) << "every row written from its entry";
  h.Waehlen(1);
  EXPECT_TRUE(h.Naechster_Eintrag());
  EXPECT_EQ(h.Auswahl, 2);
  // Past the last entry, Naechster_Eintrag wraps to entry 0 and returns false; leaving an empty
  // text sets "0".
  EXPECT_FALSE(h.Naechster_Eintrag()) << "after the last entry: entry 0 and on to Ok";
  EXPECT_EQ(h.Auswahl, 0);
  h.Text1_Aendern("");
  h.Text1_Verlassen();
  EXPECT_EQ(h.Eintraege[0].Hoehe, "0");
}

// A thickness of 0 makes each dialog refuse on loading and report once, hence two messages.
TEST_F(Dialogmodell, Ohne_Materialdicke_verweigern_beide_Objektdialoge) {
  Drei_Objekte(0);
  Hoehen_Modell h;
  h.Laden(u.p);
  Werkzeug_Modell w;
  w.Laden(u.p);
  EXPECT_FALSE(h.Ok_frei);
  EXPECT_FALSE(w.Ok_frei);
  ASSERT_EQ(u.ob.Meldungen.size(), 2u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, " Bitte Materialdaten Angeben");
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Es fehlen Daten zum Ausführen");
}

// --- Tools ---

TEST(Laenge_in_um, Fuenfzehn_Stellen_dann_abgerundet) {
  // Millimetre text becomes micrometres cut toward zero: "0,0019" gives 1 and "1,1" gives exactly
  // 1100; a text that is not a number gives nullopt.
  struct Fall {
    const char* Text;
    std::optional<double> Um;
  } faelle[] = {{"3,175", 3175}, {"0,1", 100}, {"1,1", 1100}, {"0,0019", 1}, {"-0,5", -500}, {"2,3,4", std::nullopt}, {"-", std::nullopt}};
  for (const auto& f : faelle) EXPECT_EQ(Laenge_in_um(f.Text), f.Um) << f.Text;
}

// Objects 1 and 3 (rows 2, 3, 6 and 7) share ZPos 5000, so with Gleiche_Hoehen the edits reach
// both, and object 2 stays untouched.
TEST_F(Dialogmodell, Werkzeuge_gleiche_Hoehen_und_Ok_schreibt_jede_Zeile) {
  Drei_Objekte();
  for (long r : {2L, 3L, 6L, 7L}) t.Zelle_Setzen(r, ZPos, "5000");
  Werkzeug_Modell w;
  w.Laden(u.p);
  EXPECT_EQ(w.Label9, "Die Materialdicke ist 20 mm");
  EXPECT_EQ(w.Label1, "Es wurden 3 Objekte gefunden");
  w.Gleiche_Hoehen = true;
  w.Feld_Aendern(Werkzeugname, "Schaftfräser");
  w.Feld_Aendern(Fraeserdurchmesser, "3,175");
  w.Feld_Aendern(Vorschub_XY, "12,5");
  w.Feld_Aendern(Vorschub_Z, "");
  // An empty Vorschub_Z takes its default of 80 when the field is left.
  w.Feld_Verlassen(Vorschub_Z);
  w.Feld_Aendern(Zustellung_Z, "0,1");
  w.Korrektur_Waehlen(Korrektur_links);
  EXPECT_EQ(w.Text[Vorschub_Z], "80");
  EXPECT_EQ(w.Eintraege[1].Kontur, "0") << "another height: untouched";
  EXPECT_EQ(w.Eintraege[2].Kontur, "2");
  EXPECT_EQ(w.Uebernehmen(u.p), "");
  EXPECT_EQ(Spalte(t, Werkzeug_Art), (V{"0", "Schaftfräser", "Schaftfräser", "0", "0", "Schaftfräser", "Schaftfräser", "0"}));
  EXPECT_EQ(Spalte(t, Durchmesser), (V{"0", "3175", "3175", "0", "0", "3175", "3175", "0"}));
  // Feeds are stored as whole numbers rounded down ("12,5" becomes 12), while diameter and step
  // become micrometres ("3,175" becomes 3175, "0,1" becomes 100).
  EXPECT_EQ(Spalte(t, XYmin), (V{"20000", "12", "12", "0", "0", "12", "12", "0"}));
  EXPECT_EQ(Spalte(t, Zmin), (V{"0", "80", "80", "0", "0", "80", "80", "0"}));
  EXPECT_EQ(Spalte(t, Z_Max_Zu), (V{"0", "100", "100", "0", "0", "100", "100", "0"}));
  EXPECT_EQ(Spalte(t, Korektur), (V{"0", "2", "2", "0", "0", "2", "2", "0"}));

  // Loading again and selecting entry 2 reads the written values back from the table.
  w.Laden(u.p);  // a new opening reads it back
  w.Waehlen(2);
  EXPECT_EQ(w.Text[Fraeserdurchmesser], "3,175");
  EXPECT_EQ(w.Text[Zustellung_Z], "0,1");
  EXPECT_EQ(w.Korrektur, Korrektur_links);
}

// Each field left empty takes its default in field order: name, diameter, two feeds and step.
TEST_F(Dialogmodell, Werkzeuge_Vorgaben_ungueltige_Zahl_und_Konturen_in_Konturbearbeitung) {
  Drei_Objekte();
  Werkzeug_Modell w;
  w.Laden(u.p);
  const V vorgaben{"Fräser", "0", "100", "80", "0,1"};
  for (int f = 0; f < Werkzeugfeldanzahl; ++f) {
    w.Feld_Aendern(f, "");
    w.Feld_Verlassen(f);
    EXPECT_EQ(w.Text[static_cast<std::size_t>(f)], vorgaben[static_cast<std::size_t>(f)]);
  }
  w.Feld_Aendern(Fraeserdurchmesser, "1,2,3");
  // The unchanged Aenderungsstand shows that an invalid number writes nothing at all.
  const auto stand = t.Aenderungsstand();
  EXPECT_EQ(w.Uebernehmen(u.p), "Keine gültige Zahl bei Objekt 1, Durchmesser: 1,2,3");
  EXPECT_EQ(t.Aenderungsstand(), stand);

  // In contour mode, Ok recomputes every contour: with a right correction and a 3 mm tool, row 2
  // gets Y 0 - 1500.
  u.p.Shell.Konturmodus = true;
  u.p.Einst.Kontur_Beginn = 1;
  w.Feld_Aendern(Fraeserdurchmesser, "3");
  w.Korrektur_Waehlen(Korrektur_rechts);
  EXPECT_EQ(w.Uebernehmen(u.p), "");
  EXPECT_EQ(t.Zelle(2, YKorektur), "-1500") << "all contours computed";
}

}  // namespace
}  // namespace nczam
