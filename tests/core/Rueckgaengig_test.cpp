// Undo and redo of the point table: every kind of change taken back cell for cell, a long random
// run against whole copies, the memory bound and the saved state.
#include "core/Rueckgaengig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "core/Kern.h"

namespace nczam {
namespace {

// Every cell as text, the row count and the cursor: what a user could see of the table.
struct Bild {
  // Holds every cell's text row by row from row 1, with Spaltenanzahl entries per row, so
  // Zellen.size() / Spaltenanzahl is the row count; the register test at the end relies on this.
  std::vector<std::string> Zellen;
  Tabellencursor Cursor;
  // The defaulted comparison covers both the cells and the cursor, so an undo that restores the
  // cells but not the cursor still fails the checks.
  friend bool operator==(const Bild&, const Bild&) = default;
};

// Reads through Zelle, so two tables compare equal when they show the same text, however each one
// stores its values. Marks are never read, so a mark on its own never shows up as a difference.
Bild bild(const Punkttabelle& t) {
  Bild b;
  // One string per cell: the row count times Spaltenanzahl.
  b.Zellen.reserve(static_cast<std::size_t>(t.Zeilenanzahl()) * Spaltenanzahl);
  for (long r = 1; r <= t.Zeilenanzahl(); ++r)
    for (int s = 0; s < Spaltenanzahl; ++s) b.Zellen.push_back(t.Zelle(r, s));
  // Braced in the field order of Tabellencursor: current object, current row, object count.
  b.Cursor = {t.AktuellesObjekt, t.AktuelleZeile, t.Objektanzahl};
  return b;
}

// Three objects, an arc, marks, fractions and texts.
void beispiel(Punkttabelle& t) {
  // The arc rows carry extra values after X and Y. Row 2 gets a tool text and row 3 a diameter
  // written with a decimal comma, so undo also has to bring back text cells.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0},
                            {"G01", 10, 0},
                            {"G02", 10, 10, 0, 0, 5},
                            {"G01", 0, 10},
                            {"G00", 20, 20},
                            {"G01", 30.25, 20},
                            {"G03", 30.25, 30, 0, -1.5, 0},
                            {"G00", 50, 50},
                            {"G01", 60, 55.5}});
  // Rows 6 and 7 are marked so that the case which removes marked rows has rows to remove.
  t.Markieren(6);
  t.Markieren(7);
  t.Zelle_Setzen(2, Werkzeug_Art, "Fräser 3");
  t.Zelle_Setzen(3, Durchmesser, "2,5");
}

// Name is both the undo step name checked against Rueckgaengig_Name and the suffix of the test
// name, so it may hold only letters, digits and underscores.
struct Fall {
  const char* Name;
  // A plain function pointer; the captureless lambdas in kFaelle convert to it.
  void (*Tun)(Punkttabelle&);
};

// One of each way the table changes.
const Fall kFaelle[] = {
    {"Zelle_Text", [](Punkttabelle& t) { t.Zelle_Setzen(4, Pen, "G03"); }},
    {"Zelle_Zahl", [](Punkttabelle& t) { t.Zelle_Setzen_Zahl(5, XPos, 12.125); }},
    {"Alle_X_verschoben_Zelle_fuer_Zelle",
     [](Punkttabelle& t) {
       // Runs over rows 2 to the second-to-last. value_or(0) treats a cell without a number as 0,
       // so every row ends up with a readable X.
       for (long r = 2; r < t.Zeilenanzahl(); ++r) t.Zelle_Setzen_Zahl(r, XPos, t.Zahl_Lesen(r, XPos).value_or(0) + 3);
     }},
    {"Ganzzahlen_verschoben",
     [](Punkttabelle& t) {
       // Many distinct whole numbers: the column keeps them as numbers, which shift in bulk.
       for (int i = 0; i < 300; ++i) t.Zelle_Setzen_Zahl(t.Zeile_Anhaengen(), YPos, i * 7);
       // Shifts Y of the last 100 rows by -7 in one call. An ASSERT inside this lambda only leaves
       // the lambda, but the failure is still recorded for the test.
       ASSERT_TRUE(t.Ganzzahlen_Verschieben(YPos, t.Zeilenanzahl() - 100, t.Zeilenanzahl(), -7));
     }},
    {"Zeile_angehaengt", [](Punkttabelle& t) { t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "G01"); }},
    {"Zeile_entfernt", [](Punkttabelle& t) { t.Zeile_Entfernen(3); }},
    {"Markierte_entfernt_und_nummeriert",
     [](Punkttabelle& t) {
       // All row numbers are collected in ascending order before anything is removed, so each one
       // refers to the table as it was.
       std::vector<long> weg;
       for (long r = 2; r < t.Zeilenanzahl(); ++r)
         if (t.Markiert(r)) weg.push_back(r);
       // One removal call for all the rows, then renumbering, both inside the same step.
       t.Zeilen_Entfernen(weg);
       t.Objekte_Nummerieren();
     }},
    {"Zeilen_eingefuegt_und_beschrieben",
     [](Punkttabelle& t) {
       // Inserts two empty rows at position 4, then writes them over the columns Pen to Auswahl
       // using rows 2 and 3. The step thus holds an insertion and cell writes on the new rows.
       t.Zeilen_Einfuegen_An(4, 2);
       t.Zellen_Kopieren(2, 4, Pen, Auswahl);
       t.Zellen_Kopieren(3, 5, Pen, Auswahl);
       t.Objekte_Nummerieren();
     }},
    {"Kopie_eingefuegt", [](Punkttabelle& t) { t.Zeile_Kopie_Einfuegen(6); }},
    {"Kopie_angehaengt", [](Punkttabelle& t) { t.Zeile_Kopie_Anhaengen(3); }},
    {"Umgeordnet",
     [](Punkttabelle& t) {
       std::vector<long> r;
       // The full reversal n, n-1, ..., 1: a permutation that names every row exactly once.
       for (long i = t.Zeilenanzahl(); i >= 1; --i) r.push_back(i);
       ASSERT_TRUE(t.Zeilen_Umordnen(r));
     }},
    {"Spalten_umgeordnet",
     [](Punkttabelle& t) {
       std::vector<long> r;
       // i % n + 1 rotates by one; with 9 rows the list is 2, 3, ..., 9, 1. Only the columns from
       // XPos to YPos are reordered.
       for (long i = 1; i <= t.Zeilenanzahl(); ++i) r.push_back(i % t.Zeilenanzahl() + 1);
       ASSERT_TRUE(t.Zellen_Umordnen(r, XPos, YPos));
     }},
    {"Jede_Spalte_eigen_umgeordnet",
     [](Punkttabelle& t) {
       std::vector<long> vor, zurueck;
       for (long i = 1; i <= t.Zeilenanzahl(); ++i) vor.push_back(i % t.Zeilenanzahl() + 1);
       for (long i = t.Zeilenanzahl(); i >= 1; --i) zurueck.push_back(i);
       // One source list per column: every column gets the rotation, X and Y get the reversal, and
       // Farbe gets an empty span. The spans view vor and zurueck, which live until the call
       // returns.
       std::array<std::span<const long>, Spaltenanzahl> quellen;
       quellen.fill(vor);
       quellen[XPos] = quellen[YPos] = zurueck;
       quellen[Farbe] = {};
       ASSERT_TRUE(t.Spalten_Umordnen(quellen));
     }},
    {"Umgekehrt", [](Punkttabelle& t) { ASSERT_TRUE(t.Zeilen_Umkehren(2, 5)); }},
    {"Getauscht", [](Punkttabelle& t) { t.Zellen_Tauschen(2, 9, 0, Spaltenanzahl - 1); }},
    {"Geleert_und_neu_gefuellt", [](Punkttabelle& t) { test::Tabelle_Fuellen(t, {{"G00", 1, 1}, {"G01", 2, 2}}); }},
    {"Ganze_Tabelle_zugewiesen",
     [](Punkttabelle& t) {
       Punkttabelle andere;
       test::Tabelle_Fuellen(andere, {{"G00", 7, 7}, {"G02", 8, 8, 1, 1}});
       // Replaces the whole table with another object instead of editing it cell by cell. The edit
       // after it belongs to the same step, so undo must bring back the table from before the
       // swap.
       std::swap(t, andere);
       t.Zelle_Setzen(2, Pen, "G01");
     }},
    {"Cursor_und_Zellen",
     [](Punkttabelle& t) {
       // Sets the cursor fields directly. Because Bild holds the cursor, the checks below require
       // undo and redo to restore it along with the cell.
       t.AktuellesObjekt = 3;
       t.AktuelleZeile = 9;
       t.Zelle_Setzen(9, ZPos, "-1,5");
     }},
};

class Jede_Aenderung : public ::testing::TestWithParam<Fall> {};

// Runs each case inside one Beginnen/Beenden pair; the step must then be taken back and redone
// twice, each time to the exact picture.
TEST_P(Jede_Aenderung, Rueckgaengig_gibt_die_Tabelle_davor_Wiederholen_die_danach) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  // Einschalten comes before Leeren, and both come after the sample is filled. The sample itself
  // is therefore not an undoable step, and the history holds only the case's step.
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  const Bild vorher = bild(k.Tabelle);

  k.Rueckgaengig.Beginnen(GetParam().Name);
  GetParam().Tun(k.Tabelle);
  k.Rueckgaengig.Beenden();
  const Bild nachher = bild(k.Tabelle);
  // A case that changed nothing would let every check below pass trivially; a command without a
  // change also makes no step.
  ASSERT_NE(vorher, nachher);
  ASSERT_TRUE(k.Rueckgaengig.Kann_Rueckgaengig());
  EXPECT_EQ(k.Rueckgaengig.Rueckgaengig_Name(), GetParam().Name);

  ASSERT_TRUE(k.Rueckgaengig.Rueckgaengig());
  EXPECT_EQ(bild(k.Tabelle), vorher);
  // Exactly one step was recorded, so nothing is left to undo.
  EXPECT_FALSE(k.Rueckgaengig.Kann_Rueckgaengig());
  ASSERT_TRUE(k.Rueckgaengig.Wiederholen());
  EXPECT_EQ(bild(k.Tabelle), nachher);
  // And once more both ways: the step taken back is the one done again.
  ASSERT_TRUE(k.Rueckgaengig.Rueckgaengig());
  EXPECT_EQ(bild(k.Tabelle), vorher);
  ASSERT_TRUE(k.Rueckgaengig.Wiederholen());
  EXPECT_EQ(bild(k.Tabelle), nachher);
  // After the second redo the redo list is empty again.
  EXPECT_FALSE(k.Rueckgaengig.Wiederholen());
}

// The name generator turns each Fall into the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Tabelle, Jede_Aenderung, ::testing::ValuesIn(kFaelle),
                         [](const auto& fall) { return std::string(fall.param.Name); });

// 1,000 random commands, undos and redos; the model keeps a whole copy of every state.
TEST(Rueckgaengig, Zufallsfolge_gegen_ganze_Kopien) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  // A fixed seed makes a failing run repeat exactly, and every assertion prints the number of the
  // failing step.
  std::mt19937 zufall(20261213);
  // uniform_int_distribution includes both ends, so zahl(0, 99) gives one of 100 values.
  auto zahl = [&zufall](long von, long bis) { return std::uniform_int_distribution<long>(von, bis)(zufall); };

  // The model: zurueck holds the state after each kept step, with the start first; vor holds the
  // states taken back and open to redo, newest at the back.
  std::vector<Bild> zurueck{bild(k.Tabelle)};  // zurueck.back() is the table now
  std::vector<Bild> vor;
  for (int schritt = 0; schritt < 1000; ++schritt) {
    // Values 0 to 19 undo (20 %), 20 to 29 redo (10 %), and all others run a command (70 %).
    const long wahl = zahl(0, 99);
    if (wahl < 20) {
      const bool ok = k.Rueckgaengig.Rueckgaengig();
      // Undo must succeed exactly when the model holds a state before the current one.
      ASSERT_EQ(ok, zurueck.size() > 1) << schritt;
      if (ok) {
        vor.push_back(zurueck.back());
        zurueck.pop_back();
      }
    } else if (wahl < 30) {
      const bool ok = k.Rueckgaengig.Wiederholen();
      ASSERT_EQ(ok, !vor.empty()) << schritt;
      if (ok) {
        zurueck.push_back(vor.back());
        vor.pop_back();
      }
    } else {
      Punkttabelle& t = k.Tabelle;
      // A command that changes nothing makes no step, so the model records a state only when the
      // step count has changed.
      const std::size_t schritte = k.Rueckgaengig.Schritte_Rueckgaengig();
      k.Rueckgaengig.Beginnen("Zufall");
      // Refilling a small table happens inside the step, so it is undone together with the
      // command. It also keeps ranges below, such as 2 to n - 1, from being empty.
      if (t.Zeilenanzahl() < 4) test::Tabelle_Fuellen(t, {{"G00", 1, 2}, {"G01", 3, 4}, {"G02", 5, 6, 1, 1}});
      const long n = t.Zeilenanzahl();
      switch (zahl(0, 9)) {
        case 0:
          // The cast picks a column number between XPos and ZPos. The value is a multiple of 0.25
          // between -125 and 125.
          t.Zelle_Setzen_Zahl(zahl(2, n - 1), static_cast<int>(zahl(XPos, ZPos)), static_cast<double>(zahl(-500, 500)) / 4);
          break;
        case 1:
          for (long r = 2; r < n; ++r) t.Zelle_Setzen_Zahl(r, YPos, t.Zahl_Lesen(r, YPos).value_or(0) * 2);
          break;
        case 2:
          // The shift's result is not checked; whether the shift is done or refused, the model
          // only follows what the table shows.
          t.Ganzzahlen_Verschieben(XPos, 1, n, static_cast<double>(zahl(-9, 9)));
          break;
        case 3: {
          // r may be n, so rows can also go in at the end. The new rows are written from row 2
          // over the columns Pen to Auswahl.
          const long r = zahl(2, n);
          t.Zeilen_Einfuegen_An(r, zahl(1, 3));
          t.Zellen_Kopieren(2, r, Pen, Auswahl);
          t.Objekte_Nummerieren();
          break;
        }
        case 4: {
          std::vector<long> weg;
          // Each inner row is removed with a chance of 1 in 4. An empty list leaves only the
          // renumbering.
          for (long r = 2; r < n; ++r)
            if (zahl(0, 3) == 0) weg.push_back(r);
          t.Zeilen_Entfernen(weg);
          t.Objekte_Nummerieren();
          break;
        }
        case 5:
          t.Zeilen_Umkehren(2, n - 1);
          break;
        case 6:
          t.Zelle_Setzen(zahl(2, n - 1), Pen, zahl(0, 1) == 0 ? "G00" : "G01");
          t.Objekte_Nummerieren();
          break;
        case 7: {
          // A shuffle of 1..n drawn from the same generator, so it can be repeated with the seed.
          std::vector<long> r(static_cast<std::size_t>(n));
          for (long i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = i + 1;
          std::shuffle(r.begin(), r.end(), zufall);
          t.Zeilen_Umordnen(r);
          break;
        }
        case 8:
          // The step number makes the tool text differ from earlier ones. The change to the cursor
          // row belongs to the same step.
          t.Zelle_Setzen(zahl(2, n - 1), Werkzeug_Art, "Werkzeug " + std::to_string(schritt));
          t.AktuelleZeile = zahl(1, n);
          break;
        default:
          // One time in five the table is refilled with two points; otherwise a copy of a random
          // row is appended.
          if (zahl(0, 4) == 0) {
            test::Tabelle_Fuellen(t, {{"G00", 9, 9}, {"G01", static_cast<double>(zahl(0, 99)), 1}});
          } else {
            t.Zeile_Kopie_Anhaengen(zahl(1, n));
          }
          break;
      }
      k.Rueckgaengig.Beenden();
      if (k.Rueckgaengig.Schritte_Rueckgaengig() != schritte) {
        // A new step throws away everything that could be redone, in the model just as in the
        // history.
        zurueck.push_back(bild(t));
        vor.clear();
      }
    }
    // After every action, whether undo, redo or command, the table must show the model's current
    // state.
    ASSERT_EQ(bild(k.Tabelle), zurueck.back()) << "after step " << schritt;
  }
  // Everything taken back leads to the start.
  while (k.Rueckgaengig.Rueckgaengig()) {
  }
  // With everything undone, the table is back at the start; this needs every step to still be kept
  // under the default bound.
  EXPECT_EQ(bild(k.Tabelle), zurueck.front());
}

// A step that rewrites most of a column keeps the whole column; what follows in the same step
// (rows removed, renumbering, more writes, a bulk shift) still comes back exactly.
TEST(Rueckgaengig, Weit_beschriebene_Spalten_ganz_gehalten) {
  test::Testumgebung u;
  Kern& k = u.p;
  Punkttabelle& t = k.Tabelle;
  t.Punkttabelle_Leeren();
  // Builds 6000 rows of whole-number X and Y; for i = 1, X is 7919 and Y is 104729 % 30000 =
  // 14729. Every tenth row starts an object with G00.
  for (long i = 0; i < 6000; ++i) {
    const long r = t.Zeile_Anhaengen();
    t.Zelle_Setzen(r, Pen, i % 10 == 0 ? "G00" : (i % 7 == 0 ? "G02" : "G01"));
    t.Zelle_Setzen_Zahl(r, XPos, static_cast<double>((i * 7919) % 40000));
    t.Zelle_Setzen_Zahl(r, YPos, static_cast<double>((i * 104729) % 30000));
    t.Zelle_Setzen_Zahl(r, I, i % 7 == 0 ? 2.5 : 0);
  }
  t.Objekte_Nummerieren();
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  const Bild vorher = bild(t);

  k.Rueckgaengig.Beginnen("gross");
  // Rewrites X in every row, which the test name describes as a widely written column: the whole
  // column is held, not one record per cell.
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) t.Zelle_Setzen_Zahl(r, XPos, t.Zahl_Lesen(r, XPos).value_or(0) * 2 + 1);
  std::vector<long> weg;
  // Collects every ninth row from row 5 (rows 5, 14, 23 and so on), about 667 rows in all.
  for (long r = 5; r <= t.Zeilenanzahl(); r += 9) weg.push_back(r);
  t.Zeilen_Entfernen(weg);
  t.Objekte_Nummerieren();
  // Writes again into the already rewritten column, on every third row of the shortened table.
  for (long r = 1; r <= t.Zeilenanzahl(); r += 3) t.Zelle_Setzen_Zahl(r, XPos, -static_cast<double>(r));
  t.Ganzzahlen_Verschieben(YPos, 1, t.Zeilenanzahl(), 11);
  for (long r = 2; r <= t.Zeilenanzahl(); r += 2) t.Zelle_Setzen(r, Pen, "G01");
  k.Rueckgaengig.Beenden();
  const Bild nachher = bild(t);
  ASSERT_NE(vorher, nachher);
  // Two whole columns of 4-byte numbers and the removed rows, not a record per cell.
  EXPECT_LT(k.Rueckgaengig.Bytes(), std::size_t{6000} * 24 * 8);

  // Runs two rounds: the second undo and redo must give the same pictures as the first.
  for (int runde = 0; runde < 2; ++runde) {
    ASSERT_TRUE(k.Rueckgaengig.Rueckgaengig());
    EXPECT_EQ(bild(t), vorher);
    ASSERT_TRUE(k.Rueckgaengig.Wiederholen());
    EXPECT_EQ(bild(t), nachher);
  }
}

TEST(Rueckgaengig, Speichergrenze_laesst_die_aeltesten_Schritte_fallen) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  std::vector<Bild> staende{bild(k.Tabelle)};
  for (int i = 0; i < 150; ++i) {
    k.Rueckgaengig.Beginnen("Schritt " + std::to_string(i));
    // Each step writes a value that no earlier step wrote, so every step changes the table and is
    // kept.
    k.Tabelle.Zelle_Setzen_Zahl(2, XPos, i + 100);
    k.Rueckgaengig.Beenden();
    staende.push_back(bild(k.Tabelle));
  }
  EXPECT_EQ(k.Rueckgaengig.Schritte_Rueckgaengig(), 150u) << "at least 100 steps under the default bound";
  // An integer average over the 150 steps.
  const std::size_t je_schritt = k.Rueckgaengig.Bytes() / 150;

  // Sets a bound of about 40 average steps; the checks accept from 35 kept steps up to fewer than
  // 150.
  k.Rueckgaengig.Grenze_Setzen(je_schritt * 40);
  EXPECT_LE(k.Rueckgaengig.Bytes(), je_schritt * 40);
  const std::size_t geblieben = k.Rueckgaengig.Schritte_Rueckgaengig();
  EXPECT_GE(geblieben, 35u);
  EXPECT_LT(geblieben, 150u);
  // The oldest steps are dropped first, so the newest step is still on top.
  EXPECT_EQ(k.Rueckgaengig.Rueckgaengig_Name(), "Schritt 149") << "the newest stay";
  std::size_t zurueck = 0;
  while (k.Rueckgaengig.Rueckgaengig()) ++zurueck;
  EXPECT_EQ(zurueck, geblieben);
  // staende[j] is the state after step j - 1, so the state before the oldest kept step, number 150
  // - geblieben, is staende[150 - geblieben]. With 38 kept steps that is staende[112].
  EXPECT_EQ(bild(k.Tabelle), staende[150 - geblieben]) << "the oldest kept step's state before";

  // A step larger than the bound is not kept at all.
  k.Rueckgaengig.Grenze_Setzen(64);
  // Writing ZPos into every row takes more than 64 bytes to record, so the step is dropped and
  // Bytes stays within the bound.
  k.Rueckgaengig.Beginnen("gross");
  for (long r = 1; r <= k.Tabelle.Zeilenanzahl(); ++r) k.Tabelle.Zelle_Setzen(r, ZPos, "1,25");
  k.Rueckgaengig.Beenden();
  EXPECT_FALSE(k.Rueckgaengig.Kann_Rueckgaengig());
  EXPECT_LE(k.Rueckgaengig.Bytes(), 64u);
}

TEST(Rueckgaengig, Marken_allein_und_Befehle_ohne_Aenderung_machen_keinen_Schritt) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  k.Rueckgaengig.Beginnen("markieren");
  // Marking alone gives Beenden no change to record, and the empty command that follows gives none
  // either.
  k.Tabelle.Markieren(2);
  k.Rueckgaengig.Beenden();
  k.Rueckgaengig.Beginnen("nichts");
  k.Rueckgaengig.Beenden();
  EXPECT_FALSE(k.Rueckgaengig.Kann_Rueckgaengig());
  EXPECT_TRUE(k.Tabelle.Markiert(2));
}

TEST(Rueckgaengig, Nicht_rueckgaengig_machbar_Zellen_bleiben_Zeilen_beenden_den_Verlauf) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  k.Rueckgaengig.Beginnen("bearbeiten");
  k.Tabelle.Zelle_Setzen_Zahl(2, XPos, 99);
  k.Rueckgaengig.Beenden();

  // The second argument, false, opens a step that cannot be undone; afterwards the earlier step is
  // still the only one.
  k.Rueckgaengig.Beginnen("fräsen", false);
  k.Tabelle.Zelle_Setzen_Zahl(3, XStepDaten, 1234);
  k.Rueckgaengig.Beenden();
  EXPECT_EQ(k.Rueckgaengig.Schritte_Rueckgaengig(), 1u);
  ASSERT_TRUE(k.Rueckgaengig.Rueckgaengig());
  EXPECT_EQ(k.Tabelle.Zelle(2, XPos), "0");
  // Undoing the earlier step restores row 2 but leaves alone the cell this step wrote.
  EXPECT_EQ(k.Tabelle.Zelle(3, XStepDaten), "1234") << "the milling's cells stay";
  ASSERT_TRUE(k.Rueckgaengig.Wiederholen());

  k.Rueckgaengig.Beginnen("fräsen", false);
  // A row appended in such a step ends the history, so afterwards nothing can be undone.
  k.Tabelle.Zeile_Anhaengen();
  k.Rueckgaengig.Beenden();
  EXPECT_FALSE(k.Rueckgaengig.Kann_Rueckgaengig());
}

TEST(Rueckgaengig, Aenderungen_ausserhalb_eines_Befehls_werden_ein_Schritt) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  // No Beginnen comes before these writes, so they collect as loose changes.
  k.Tabelle.Zelle_Setzen_Zahl(3, XPos, 11);  // a point dragged in the view
  k.Tabelle.Zelle_Setzen_Zahl(3, YPos, 12);
  EXPECT_TRUE(k.Rueckgaengig.Lose_Aenderungen());
  ASSERT_TRUE(k.Rueckgaengig.Rueckgaengig()) << "undo takes the loose changes as a step first";
  EXPECT_EQ(k.Tabelle.Zelle(3, XPos), "10");
  // The loose changes became a step named Änderung, which now waits for redo.
  EXPECT_EQ(k.Rueckgaengig.Wiederholen_Name(), "Änderung");
}

TEST(Rueckgaengig, Zurueck_zum_gespeicherten_Stand_ist_unveraendert) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  // Changed means the table's change counter differs from the one recorded at the save.
  auto veraendert = [&k] { return k.Shell.Gespeicherter_Stand != k.Tabelle.Aenderungsstand(); };
  auto schritt = [&k](double x) {
    k.Rueckgaengig.Beginnen("x");
    k.Tabelle.Zelle_Setzen_Zahl(2, XPos, x);
    k.Rueckgaengig.Beenden();
  };
  schritt(1);
  // Saved here.
  k.Shell.Gespeicherter_Stand = k.Tabelle.Aenderungsstand();
  // Called after the saved counter has been set, in that order.
  k.Rueckgaengig.Stand_Pruefen();
  schritt(2);
  EXPECT_TRUE(veraendert());
  // Undo and redo move the table's counter back and forth, so the saved value is met again exactly
  // at the saved state. In turn the checks expect unchanged, changed, unchanged, changed.
  k.Rueckgaengig.Rueckgaengig();
  EXPECT_FALSE(veraendert()) << "back at the saved state";
  k.Rueckgaengig.Rueckgaengig();
  EXPECT_TRUE(veraendert());
  k.Rueckgaengig.Wiederholen();
  EXPECT_FALSE(veraendert());
  k.Rueckgaengig.Wiederholen();
  EXPECT_TRUE(veraendert());
  // A new step after undoing past the save: the saved state cannot be reached again.
  k.Rueckgaengig.Rueckgaengig();
  k.Rueckgaengig.Rueckgaengig();
  // The new step discards the redo list, which held the only way forward to the saved state.
  schritt(3);
  k.Rueckgaengig.Rueckgaengig();
  EXPECT_TRUE(veraendert());
}

TEST(Rueckgaengig, Befehle_des_Registers_sind_Schritte_mit_ihrem_Namen) {
  test::Testumgebung u;
  Kern& k = u.p;
  beispiel(k.Tabelle);
  k.Rueckgaengig.Einschalten();
  k.Rueckgaengig.Leeren();
  // Registers three commands with handlers; Ausfuehren runs each one as a step named after the
  // command.
  k.Befehle.Registrieren(Befehl::Objekt_Loeschen, [&k] { k.Tabelle.Zeile_Entfernen(2); });
  k.Befehle.Registrieren(Befehl::Objekte_fraesen, [&k] { k.Tabelle.Zelle_Setzen_Zahl(2, XStepDaten, 5); });
  k.Befehle.Registrieren(Befehl::Rueckgaengig, [&k] { k.Rueckgaengig.Rueckgaengig(); });
  const Bild vorher = bild(k.Tabelle);
  ASSERT_TRUE(k.Befehle.Ausfuehren(Befehl::Objekt_Loeschen));
  // The milling command only writes XStepDaten, and it does not become the step on top, as the
  // next line checks.
  ASSERT_TRUE(k.Befehle.Ausfuehren(Befehl::Objekte_fraesen));
  EXPECT_EQ(k.Rueckgaengig.Rueckgaengig_Name(), "Objekt Löschen");
  // Writes the menu texts and enabled flags into u.ob, which the lines below read.
  Verlauf_Anzeigen(k);
  EXPECT_EQ(u.ob.Texte[Befehl::Rueckgaengig], "Rückgängig: Objekt Löschen");
  EXPECT_TRUE(u.ob.Freigaben[Befehl::Rueckgaengig]);
  EXPECT_FALSE(u.ob.Freigaben[Befehl::Wiederholen]);
  // After undo runs through the register, the undo text is bare, so undo made no step of its own.
  ASSERT_TRUE(k.Befehle.Ausfuehren(Befehl::Rueckgaengig));
  // The row count is back to what it was before the deletion.
  EXPECT_EQ(k.Tabelle.Zeilenanzahl(), static_cast<long>(vorher.Zellen.size() / Spaltenanzahl));
  Verlauf_Anzeigen(k);
  EXPECT_EQ(u.ob.Texte[Befehl::Wiederholen], "Wiederholen: Objekt Löschen");
  EXPECT_EQ(u.ob.Texte[Befehl::Rueckgaengig], "Rückgängig");
}

}  // namespace
}  // namespace nczam
