// The object commands as the menu runs them: busy pointer, suspended redraws, the question before
// deleting, the move with the zero shift.
#include "edit/Objektbefehle.h"

#include <gtest/gtest.h>

#include "Test_Oberflaeche.h"
#include "Testtabelle.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

// Built fresh for each case, so no table, pointer or answer state carries over between runs. ob is
// declared before k because members are initialised in declaration order and k is constructed from
// ob.
struct Umgebung {
  test::Test_Oberflaeche ob;
  Kern k{ob};
  Ansichtszustand ansicht;
  Vorbereitungszustand vorbereitung;
  Umgebung() { Objektbefehle_Registrieren(k, ansicht, vorbereitung); }
};

// Runs each of the seven commands twice, once with redraws on and once with them suspended. Every
// run must succeed, set the busy pointer first and the normal pointer last, and leave
// Neuzeichnen_aus as it found it.
TEST(Objektbefehle, JederBefehlMitSanduhrUndZeichnetDanachWieVorher) {
  const Befehl befehle[] = {Befehl::ObjektHinten, Befehl::ObjektRichtung, Befehl::ObjektKonturDrehen,
                            Befehl::Objekteinvor, Befehl::Opjekt_Punkt_als_Startpunkt_setzen,
                            Befehl::Objekt_Loeschen, Befehl::Opjektspiegeln};
  for (const bool bild_aus : {false, true}) {
    for (const Befehl b : befehle) {
      Umgebung u;
      // Tabelle_Fuellen adds the "%100" start row and the "M30" end row. Object 1 is therefore
      // rows 2-3, and the G00 at 20 alone forms object 2 on row 4.
      test::Tabelle_Fuellen(u.k.Tabelle, {{"G00", 0}, {"G01", 10}, {"G00", 20}});
      u.k.Tabelle.AktuellesObjekt = 1;
      u.ansicht.Neuzeichnen_aus = bild_aus;
      ASSERT_TRUE(u.k.Befehle.Ausfuehren(b)) << Befehlsdaten(b).Name;
      ASSERT_GE(u.ob.Zeiger.size(), 2U) << Befehlsdaten(b).Name;
      EXPECT_EQ(u.ob.Zeiger.front(), Zeiger_Beschaeftigt) << Befehlsdaten(b).Name;
      EXPECT_EQ(u.ob.Zeiger.back(), Zeiger_Normal) << Befehlsdaten(b).Name;
      EXPECT_EQ(u.ansicht.Neuzeichnen_aus, bild_aus) << Befehlsdaten(b).Name;
    }
  }
}

// An empty table and one of the start and end rows alone: every command leaves it as it is.
TEST(Objektbefehle, LeereTabelleBleibtLeer) {
  const Befehl befehle[] = {Befehl::ObjektHinten, Befehl::ObjektRichtung, Befehl::ObjektKonturDrehen,
                            Befehl::Objekteinvor, Befehl::Opjekt_Punkt_als_Startpunkt_setzen,
                            Befehl::Objekt_Loeschen, Befehl::Opjektspiegeln};
  // Without the frame the table has no rows at all. With it, the table holds only the start and
  // end rows.
  for (const bool mit_rahmen : {false, true}) {
    for (const Befehl b : befehle) {
      Umgebung u;
      // Contour mode is on so that the contour command gets past its mode check and reaches the
      // table.
      u.k.Shell.Konturmodus = true;
      if (mit_rahmen) test::Tabelle_Fuellen(u.k.Tabelle, {});
      const auto vorher = Spalte(u.k.Tabelle, Pen);
      u.k.Befehle.Ausfuehren(b);
      EXPECT_EQ(Spalte(u.k.Tabelle, Pen), vorher) << Befehlsdaten(b).Name;
    }
    Umgebung u;
    if (mit_rahmen) test::Tabelle_Fuellen(u.k.Tabelle, {});
    // The copy reports success as soon as rows exist, even when there is no object to copy.
    EXPECT_EQ(Kopieren_Ausfuehren(u.k, u.ansicht), mit_rahmen) << "the move dialog opens once there are rows";
    Verschieben_Ausfuehren(u.k, u.ansicht, u.vorbereitung, Versatz{1000, 1000});
    Skalieren_Ausfuehren(u.k, u.ansicht, u.vorbereitung, 50, 50, 50);
    Drehen_Ausfuehren(u.k, u.ansicht, u.vorbereitung, 90);
    // Move, scale and rotate then add or remove no row: 2 rows with the frame, 0 without.
    EXPECT_EQ(u.k.Tabelle.Zeilenanzahl(), mit_rahmen ? 2 : 0);
  }
}

TEST(Objektbefehle, LoeschenNurNachJa) {
  Umgebung u;
  test::Tabelle_Fuellen(u.k.Tabelle, {{"G00", 1}, {"G01", 2}, {"G00", 3}});
  u.k.Tabelle.AktuellesObjekt = 1;
  // Answers are consumed in order: the first delete gets No, the second gets Yes.
  u.ob.Antworten = {Antwort::Nein, Antwort::Ja};
  u.k.Befehle.Ausfuehren(Befehl::Objekt_Loeschen);
  EXPECT_EQ(u.k.Tabelle.Zeilenanzahl(), 5);
  EXPECT_TRUE(u.ob.Zeiger.empty()) << "No: nothing done";
  u.k.Befehle.Ausfuehren(Befehl::Objekt_Loeschen);
  // Object 1 (x 1 and 2) is gone. The start row, the former object 2 and the end row remain.
  EXPECT_EQ(Spalte(u.k.Tabelle, XPos), (V{"0", "3", "0"}));
  EXPECT_EQ(u.k.Tabelle.AktuellesObjekt, 1) << "now the object that followed";
}

// The leftmost object moved 5 mm left: after the zero shift it starts at 0 and the other one
// stands 5 mm further right.
TEST(Verschieben_Ausfuehren, LinkestesObjektNachLinksSchiebtDieAnderenNachRechts) {
  Umgebung u;
  Punkttabelle& t = u.k.Tabelle;
  // Object 1 is rows 2-3 at x 0 and 10000, and object 2 is rows 4-5 at x 20000 and 30000.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 20000, 0}, {"G01", 30000, 5000}});
  t.AktuellesObjekt = 1;
  Verschieben_Ausfuehren(u.k, u.ansicht, u.vorbereitung, Versatz{-5000, 0});
  // Object 1 first lands at -5000 and 5000. The zero shift then adds 5000 to every point row so
  // the least x is 0, which puts object 2 at 25000 and 35000.
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "10000", "25000", "35000", "0"}));
  EXPECT_EQ(t.Zelle(1, Z_Max_Zu), "40000");
  // The moved object's rows come out marked, and the other rows stay unmarked.
  EXPECT_EQ(Spalte(t, Auswahl), (V{"", "*", "*", "", "", ""}));
}

TEST(Kopieren_Ausfuehren, KopieMarkiertUndAktuellAbbrechenLaesstSieLiegen) {
  Umgebung u;
  Punkttabelle& t = u.k.Tabelle;
  EXPECT_FALSE(Kopieren_Ausfuehren(u.k, u.ansicht)) << "empty table";
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 10000, 0}, {"G00", 20000, 0}});
  t.AktuellesObjekt = 1;
  EXPECT_TRUE(Kopieren_Ausfuehren(u.k, u.ansicht));
  // The copy of object 1 is appended before the end row as rows 5-6 and becomes object 3, the
  // current one.
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "10000", "20000", "0", "10000", "0"}));
  EXPECT_EQ(t.AktuellesObjekt, 3);
  // The move dialog for the copies: 0 / 3 mm moves the marked copy only.
  Verschieben_Ausfuehren(u.k, u.ansicht, u.vorbereitung, Versatz{0, 3000});
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "0", "0", "3000", "3000", "0"}));
}

}  // namespace
}  // namespace nczam
