// The point table: cells read back as written, row operations, renumbering and object ranges.
#include "core/Punkttabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/Zahlentext.h"

#include "core/Zeilenvorlage.h"

namespace nczam {
namespace {

// Builds a table from Pen texts: start row, the given rows, end row.
Punkttabelle tabelle_aus(std::initializer_list<const char*> pens) {
  Punkttabelle t;
  t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "%100");
  for (const char* pen : pens) t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, pen);
  t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "M30");
  return t;
}

TEST(Punkttabelle, Zellen_lesen_den_geschriebenen_Text_zurueck) {
  Punkttabelle t;
  const long z = t.Zeile_Anhaengen();
  const char* texte[] = {"",      "0",     "-0",    "007",  "12,5",  "12,50", "1.5",   " 5", "N10",
                         "N010",  "N0",    "G01",   "1 (Fräser)", "*", "-2000", "1E+20", "0,1",
                         "123456789012345678", "NaN", "-,5"};
  for (const char* text : texte) {
    t.Zelle_Setzen(z, Werkzeug_Art, text);
    EXPECT_EQ(t.Zelle(z, Werkzeug_Art), text);
  }
  EXPECT_EQ(t.Zelle(z, I), "");  // never written
  EXPECT_EQ(t.Zelle(99, I), "");  // outside the table
}

TEST(Punkttabelle, Zahlen_und_Zahlwert_der_Zellen) {
  Punkttabelle t;
  const long z = t.Zeile_Anhaengen();
  t.Zelle_Setzen_Zahl(z, XPos, 1234.5);
  EXPECT_EQ(t.Zelle(z, XPos), "1234,5");
  EXPECT_EQ(t.Zahlwert(z, XPos), 1234);  // "," ends the number
  EXPECT_EQ(t.Zahl_Lesen(z, XPos), 1234.5);
  t.Zelle_Setzen_Zahl(z, YPos, -0.0);
  EXPECT_EQ(t.Zelle(z, YPos), "0");
  t.Zelle_Setzen(z, ZPos, "2.5");
  EXPECT_EQ(t.Zahlwert(z, ZPos), 2.5);
  EXPECT_EQ(t.Zahl_Lesen(z, ZPos), 25);  // "." is a thousands separator there
  t.Zelle_Setzen(z, I, "N10");
  EXPECT_EQ(t.Zahlwert(z, I), 0);
  EXPECT_EQ(t.Zahlwert(z, J), 0);  // empty
  EXPECT_EQ(t.Zahl_Lesen(z, J), std::nullopt);
}

TEST(Punkttabelle, Nummerieren) {
  // Two consecutive G00 rows make two objects; a M30 between points starts a new one.
  auto t = tabelle_aus({"G00", "G00", "G01", "M30", "G01", "G00", "G03"});
  EXPECT_EQ(t.Objekte_Nummerieren(), 4);
  const char* erwartet[] = {"", "1", "2", "2", "3", "3", "4", "4", "5"};
  for (long i = 1; i <= t.Zeilenanzahl(); ++i) EXPECT_EQ(t.Zelle(i, NR), erwartet[i - 1]) << i;
  EXPECT_EQ(t.Objektanzahl, 4);

  auto leer = tabelle_aus({});
  EXPECT_EQ(leer.Objekte_Nummerieren(), 0);
  EXPECT_EQ(leer.Zelle(2, NR), "1");

  Punkttabelle nur_start;
  nur_start.Zeile_Anhaengen();
  nur_start.Objekte_Nummerieren();
  EXPECT_EQ(nur_start.Zelle(1, NR), "1");

  Punkttabelle ganz_leer;
  ganz_leer.Objektanzahl = 7;
  ganz_leer.Objekte_Nummerieren();
  EXPECT_EQ(ganz_leer.Objektanzahl, 7);
  EXPECT_EQ(ganz_leer.Zeilenanzahl(), 0);
}

TEST(Punkttabelle, Objekt_Zeilenbereich_merkt_die_letzte_Zeile) {
  auto t = tabelle_aus({"G00", "G01", "G01", "G00", "G01"});
  t.Objekte_Nummerieren();
  auto b = t.Objekt_Zeilenbereich(1);
  EXPECT_EQ(b.Erste, 2);
  EXPECT_EQ(b.Letzte, 4);
  EXPECT_EQ(b.Anzahl, 3);
  b = t.Objekt_Zeilenbereich(2);
  EXPECT_EQ(b.Erste, 5);
  EXPECT_EQ(b.Anzahl, 2);
  // No row carries 9: the count is 0 and the first row follows the previous lookup's last row.
  b = t.Objekt_Zeilenbereich(9);
  EXPECT_EQ(b.Anzahl, 0);
  EXPECT_EQ(b.Erste, 7);
  Punkttabelle neu;
  EXPECT_EQ(neu.Objekt_Zeilenbereich(3).Erste, 1);
}

TEST(Punkttabelle, Zeilen_kopieren_einfuegen_entfernen) {
  auto t = tabelle_aus({"G00", "G01"});
  t.Objekte_Nummerieren();
  for (int s = Farbe; s <= Auswahl; ++s) t.Zelle_Setzen_Zahl(3, s, s);
  t.Zelle_Setzen(3, NR, "1");
  t.Zelle_Setzen(3, Objekt, "N20");
  t.Markieren(3);

  t.Zeile_Kopie_Anhaengen(3);
  const long n = t.Zeilenanzahl();
  EXPECT_EQ(t.Zelle(n, Objekt), "1");  // label from NR
  EXPECT_EQ(t.Zelle(n, R), "22");
  EXPECT_TRUE(t.Markiert(n));

  t.Zeile_Kopie_Einfuegen(3);
  EXPECT_EQ(t.Zelle(3, Objekt), "N20");
  EXPECT_EQ(t.Zelle(3, ZStepDaten), "17");
  EXPECT_EQ(t.Zelle(3, NR), "1");
  for (int s = I; s <= Auswahl; ++s) EXPECT_EQ(t.Zelle(3, s), "") << s;
  EXPECT_FALSE(t.Markiert(3));
  EXPECT_EQ(t.Zelle(4, Objekt), "N20");  // the old row moved down

  t.Zeile_Einfuegen_An(2);
  EXPECT_EQ(t.Zelle(2, Pen), "");
  EXPECT_EQ(t.Zelle(3, Pen), "G00");
  t.Zeile_Entfernen(2);
  EXPECT_EQ(t.Zelle(2, Pen), "G00");

  t.Punkttabelle_Leeren();
  EXPECT_EQ(t.Zeilenanzahl(), 0);
  EXPECT_EQ(t.AktuellesObjekt, 1);
  EXPECT_EQ(t.AktuelleZeile, 2);
}

TEST(Punkttabelle, Importzeilen_aus_der_Vorlage) {
  Punkttabelle t;
  Zeilenvorlage v;
  std::string werkzeug = "3 Fräser";
  Startzeile_Vorbereiten(v, werkzeug);
  EXPECT_TRUE(werkzeug.empty());
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  v.Objektzaehler = 1;
  v.Pen_DXF = "G03";
  v.Pen_HPGL = "G01";
  v.Farbe = 3;
  v.X = 2.5;
  v.Y = 3.5;
  v.Bogen_I = -0.5;
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  Vorlagenzeile_Anhaengen(t, v, Importform::HPGL);
  Endzeile_Vorbereiten(v, werkzeug);
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);

  EXPECT_EQ(t.Zelle(1, Pen), "%100");
  EXPECT_EQ(t.Zelle(1, Farbe), "1");
  EXPECT_EQ(t.Zelle(2, Pen), "G03");
  EXPECT_EQ(t.Zelle(2, XPos), "2");   // halves to even
  EXPECT_EQ(t.Zelle(2, YPos), "4");
  EXPECT_EQ(t.Zelle(2, I), "0");
  EXPECT_EQ(t.Zelle(2, Werkzeug_Art), "1 (Fräser)");
  EXPECT_EQ(t.Zelle(3, Pen), "G01");
  EXPECT_EQ(t.Zelle(3, XPos), "2,5");  // HPGL keeps fractions
  EXPECT_EQ(t.Zelle(3, Werkzeug_Art), "1 Fräser");
  EXPECT_EQ(t.Zelle(3, Auswahl), "");
  EXPECT_EQ(t.Zelle(4, Pen), "M30");
  EXPECT_EQ(t.Zelle(4, NR), "2");
  EXPECT_EQ(t.Zelle(4, Farbe), "0");
}

// The inline rounding of the import rows is Runden_Gerade, halves to even, and the inline cut
// is trunc, at the edges of their trick (2^52), for zeros of either sign, infinities and NaN.
TEST(Punkttabelle, Inline_Runden_und_Abschneiden_wie_die_Bibliothek) {
  const double unendlich = std::numeric_limits<double>::infinity();
  const double werte[] = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.49999999999999994, -0.3, 1e-320,
                          4503599627370495.5, -4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                          2147483647.5, -2147483648.5, 1e300, unendlich, -unendlich};
  for (const double w : werte) {
    const double a = Runden_Gerade_Inline(w), b = Runden_Gerade(w);
    EXPECT_EQ(a, b) << w;
    EXPECT_EQ(std::signbit(a), std::signbit(b)) << w;
  }
  EXPECT_TRUE(std::isnan(Runden_Gerade_Inline(std::numeric_limits<double>::quiet_NaN())));
  for (const double w : werte) {
    for (const double v : {w, -w, std::nextafter(w, 0.0), std::nextafter(w, 1e308)}) {
      const double a = Abschneiden_Inline(v), b = std::trunc(v);
      EXPECT_EQ(a, b) << v;
      EXPECT_EQ(std::signbit(a), std::signbit(b)) << v;
    }
  }
  EXPECT_TRUE(std::isnan(Abschneiden_Inline(std::numeric_limits<double>::quiet_NaN())));
}

// The texts a vorlage remembers belong to one table: a vorlage that serves another table (whose
// pool numbers differ), and a fraction, a huge and a non-finite value, come out as written
// cell by cell.
TEST(Punkttabelle, Importzeilen_in_wechselnde_Tabellen) {
  Zeilenvorlage v;
  std::string werkzeug;
  Startzeile_Vorbereiten(v, werkzeug);
  Punkttabelle a, b;
  b.Kennung("andere");
  b.Kennung("Texte");
  const char* pens[] = {"G00", "G01", "G03", "G01", "M30", "G00"};
  const double werte[] = {12, -0.5, 2.5e15, std::numeric_limits<double>::quiet_NaN(), 7, -3};
  for (int i = 0; i < 6; ++i) {
    v.Pen_DXF = v.Pen_HPGL = pens[i];
    v.X = v.Vorschub_XY = werte[i];
    for (Punkttabelle* t : {&a, &b, &a}) {
      const Importform form = i % 2 == 0 ? Importform::HPGL : Importform::DXF_GCode;
      const long z = Vorlagenzeile_Anhaengen(*t, v, form);
      Punkttabelle einzeln;
      einzeln.Zeile_Anhaengen();
      einzeln.Zelle_Setzen(1, Pen, pens[i]);
      einzeln.Zelle_Setzen_Zahl(1, XPos, form == Importform::HPGL ? werte[i] : Runden_Gerade(werte[i]));
      einzeln.Zelle_Setzen_Zahl(1, XYmin, werte[i]);
      einzeln.Zelle_Setzen(1, Werkzeug_Art, form == Importform::HPGL ? "1 Fräser" : "1 (Fräser)");
      for (const int s : {Pen, XPos, XYmin, Werkzeug_Art}) EXPECT_EQ(t->Zelle(z, s), einzeln.Zelle(1, s)) << i << " " << s;
      EXPECT_TRUE(t->Zelle_Ist(z, Pen, t->Kennung(pens[i])));
    }
  }
}


// Pen "0" is not "G00" or "M30", also when the table never held those texts.
TEST(Punkttabelle, Nummerieren_zaehlt_nur_G00_und_M30) {
  struct Fall {
    std::vector<const char*> pens;
    long objekte;
  };
  const Fall faelle[] = {
      {{"%100", "G00", "0", "0", ""}, 1},  // no "M30" in the pool
      {{"%100", "0", "0", "M30"}, 0},      // no "G00" in the pool
      {{"%100", "", "G01", "M30"}, 0},
  };
  for (const auto& f : faelle) {
    Punkttabelle t;
    for (const char* pen : f.pens) t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, pen);
    EXPECT_EQ(t.Objekte_Nummerieren(), f.objekte) << f.pens[1];
  }
}

// Typed reads give what the text rules give: Zahlwert of the cell text, and an O(1) compare
// by a looked-up text that equals the compare of texts, for texts stored or never stored.
TEST(Punkttabelle, Typisierte_Lesezugriffe_wie_ueber_den_Text) {
  const std::vector<std::string> texte = {"",    "0",   "-7",  "12,5", "-0,25", "2.5", " 3",  "N10",
                                          "N0",  "G00", "G01", "*",    "1 (Fräser)", "1E2", "007"};
  const int spalten[] = {Objekt, Pen, XPos, NR, Werkzeug_Art, Auswahl};
  for (const int spalte : spalten) {
    Punkttabelle t;
    const long z = t.Zeile_Anhaengen();
    const Textkennung frueh = t.Kennung("G00");  // looked up before any row held it
    for (const auto& text : texte) {
      t.Zelle_Setzen(z, spalte, text);
      EXPECT_EQ(t.Zahlwert(z, spalte), Zahlwert(text)) << spalte << " '" << text << "'";
      EXPECT_EQ(t.Zelle_Ist(z, spalte, frueh), text == "G00") << spalte << " '" << text << "'";
      for (const auto& probe : texte) {
        EXPECT_EQ(t.Zelle_Ist(z, spalte, t.Kennung(probe)), text == probe)
            << spalte << " '" << text << "' '" << probe << "'";
      }
      EXPECT_FALSE(t.Zelle_Ist(z, spalte, t.Kennung("nie geschrieben")));
    }
  }
  Punkttabelle t;
  EXPECT_TRUE(t.Zelle_Ist(5, Pen, t.Kennung("")));  // outside the table: empty text
  EXPECT_FALSE(t.Zelle_Ist(5, Pen, t.Kennung("G00")));

  // An id taken before a new import still finds its text afterwards.
  const Textkennung g01 = t.Kennung("G01");
  t.Punkttabelle_Leeren();
  t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "G02");
  t.Zelle_Setzen(t.Zeile_Anhaengen(), Pen, "G01");
  EXPECT_FALSE(t.Zelle_Ist(1, Pen, g01));
  EXPECT_TRUE(t.Zelle_Ist(2, Pen, g01));
}

TEST(Punkttabelle, Zeilen_aus_einer_anderen_Tabelle) {
  Punkttabelle quelle;
  const long q = quelle.Zeile_Anhaengen();
  const char* zellen[] = {"N20", "G03", "3", "2,5", "-7", "", "1", "", "", "", "2 Fräser", "",
                          "", "", "", "", "", "", "4", "x", "", "", "", "*"};
  for (int s = 0; s < Spaltenanzahl; ++s) quelle.Zelle_Setzen(q, s, zellen[s]);

  Punkttabelle ziel;  // its pool already holds other texts, in another order
  ziel.Zelle_Setzen(ziel.Zeile_Anhaengen(), Pen, "%100");
  ziel.Zelle_Setzen(1, Werkzeug_Art, "1 (Fräser)");
  const auto stand = ziel.Aenderungsstand();
  const long z = ziel.Zeile_Anhaengen_Aus(quelle, q);
  EXPECT_EQ(z, 2);
  EXPECT_EQ(ziel.Aenderungsstand(), stand + 1);
  for (int s = 0; s < Spaltenanzahl; ++s) EXPECT_EQ(ziel.Zelle(z, s), zellen[s]) << s;
  EXPECT_TRUE(ziel.Zelle_Ist(z, Pen, ziel.Kennung("G03")));
  EXPECT_EQ(ziel.Zeile_Anhaengen_Aus(quelle, 9), 0);

  ziel.Zellen_Uebernehmen(quelle, q, 1, Farbe, Werkzeug_Art);
  EXPECT_EQ(ziel.Zelle(1, Pen), "%100");
  EXPECT_EQ(ziel.Zelle(1, Werkzeug_Art), "2 Fräser");
  EXPECT_EQ(ziel.Zelle(1, XPos), "2,5");
}

// A small table whose rows are told apart by XPos 1..8; objects G00 at rows 2 and 5.
Punkttabelle kennzeilen() {
  auto t = tabelle_aus({"G00", "G01", "G01", "G00", "G01", "G01"});
  for (long i = 1; i <= t.Zeilenanzahl(); ++i) t.Zelle_Setzen_Zahl(i, XPos, static_cast<double>(i));
  return t;
}

std::string reihenfolge(const Punkttabelle& t) {
  std::string s;
  for (long i = 1; i <= t.Zeilenanzahl(); ++i) s += t.Zelle(i, XPos).empty() ? "." : t.Zelle(i, XPos);
  return s;
}

TEST(Punkttabelle, Mehrzeilige_Operationen) {
  struct Fall {
    const char* name;
    std::function<bool(Punkttabelle&)> tun;
    const char* erwartet;  // XPos of the rows afterwards, "." for an empty row
  };
  const std::vector<long> umordnung = {1, 5, 6, 7, 2, 3, 4, 8};
  const std::vector<long> weg = {7, 3, 3, 99, -1, 0, 4};
  // Every column in one order, XPos in another: the rows move, XPos reads as the other order.
  std::array<std::span<const long>, Spaltenanzahl> je_spalte;
  je_spalte.fill(umordnung);
  const std::vector<long> umgekehrt = {8, 7, 6, 5, 4, 3, 2, 1};
  je_spalte[XPos] = umgekehrt;
  const Fall faelle[] = {
      {"umordnen", [&](Punkttabelle& t) { return t.Zeilen_Umordnen(umordnung); }, "15672348"},
      {"zellen umordnen", [&](Punkttabelle& t) { return t.Zellen_Umordnen(umordnung, XPos, NR); }, "15672348"},
      {"spalten umordnen", [&](Punkttabelle& t) { return t.Spalten_Umordnen(je_spalte); }, "87654321"},
      {"umkehren", [](Punkttabelle& t) { return t.Zeilen_Umkehren(2, 7); }, "17654328"},
      {"einfuegen", [](Punkttabelle& t) { return t.Zeilen_Einfuegen_An(3, 2); }, "12..345678"},
      {"anhaengen", [](Punkttabelle& t) { return t.Zeilen_Einfuegen_An(9, 1); }, "12345678."},
      {"entfernen", [&](Punkttabelle& t) { return t.Zeilen_Entfernen(weg) == 3; }, "12568"},
  };
  for (const auto& f : faelle) {
    auto t = kennzeilen();
    t.Objekte_Nummerieren();
    ASSERT_EQ(t.Objekt_Zeilenbereich(2).Erste, 5);
    const auto stand = t.Aenderungsstand();
    EXPECT_TRUE(f.tun(t)) << f.name;
    EXPECT_EQ(reihenfolge(t), f.erwartet) << f.name;
    EXPECT_EQ(t.Aenderungsstand(), stand + 1) << f.name;
    // The index of the old row order is gone: lookups see the rows as they are now.
    for (long n = 0; n <= 3; ++n) {
      const auto mit_index = t.Objekt_Zeilenbereich(n);
      const auto gesucht = t.Objekt_Zeilenbereich_Suchlauf(n);
      EXPECT_EQ(mit_index.Erste, gesucht.Erste) << f.name << " " << n;
      EXPECT_EQ(mit_index.Anzahl, gesucht.Anzahl) << f.name << " " << n;
    }
  }

  // Refused calls change nothing.
  const std::vector<long> doppelt = {1, 2, 2, 4, 5, 6, 7, 8};
  const std::vector<long> zu_kurz = {1, 2, 3};
  const std::vector<long> ausserhalb = {1, 2, 3, 4, 5, 6, 7, 9};
  const std::vector<long> keine = {0, 9};
  const Fall abgelehnt[] = {
      {"doppelt", [&](Punkttabelle& t) { return t.Zeilen_Umordnen(doppelt); }, ""},
      {"zu kurz", [&](Punkttabelle& t) { return t.Zeilen_Umordnen(zu_kurz); }, ""},
      {"ausserhalb", [&](Punkttabelle& t) { return t.Zeilen_Umordnen(ausserhalb); }, ""},
      {"zellen doppelt", [&](Punkttabelle& t) { return t.Zellen_Umordnen(doppelt, XPos, XPos); }, ""},
      {"spalten verkehrt", [&](Punkttabelle& t) { return t.Zellen_Umordnen(umordnung, YPos, XPos); }, ""},
      {"spalte ausserhalb", [&](Punkttabelle& t) { return t.Zellen_Umordnen(umordnung, XPos, Spaltenanzahl); }, ""},
      {"eine spalte doppelt",
       [&](Punkttabelle& t) {
         auto q = je_spalte;
         q[ZPos] = doppelt;
         return t.Spalten_Umordnen(q);
       },
       ""},
      {"umkehren verkehrt", [](Punkttabelle& t) { return t.Zeilen_Umkehren(5, 4); }, ""},
      {"umkehren zu weit", [](Punkttabelle& t) { return t.Zeilen_Umkehren(2, 9); }, ""},
      {"einfuegen zu weit", [](Punkttabelle& t) { return t.Zeilen_Einfuegen_An(10, 1); }, ""},
      {"einfuegen negativ", [](Punkttabelle& t) { return t.Zeilen_Einfuegen_An(2, -1); }, ""},
      {"nichts entfernen", [&](Punkttabelle& t) { return t.Zeilen_Entfernen(keine) != 0; }, ""},
  };
  for (const auto& f : abgelehnt) {
    auto t = kennzeilen();
    const auto stand = t.Aenderungsstand();
    EXPECT_FALSE(f.tun(t)) << f.name;
    EXPECT_EQ(reihenfolge(t), "12345678") << f.name;
    EXPECT_EQ(t.Aenderungsstand(), stand) << f.name;
  }

  auto t = kennzeilen();
  const auto stand = t.Aenderungsstand();
  t.Zeilen_Reservieren(1000);
  EXPECT_EQ(t.Aenderungsstand(), stand);
  EXPECT_EQ(reihenfolge(t), "12345678");
}

// Large reorderings (long cycles, rows asked for ahead) carry every cell, pool texts included;
// reordering a column range moves only those cells.
TEST(Punkttabelle, Umordnen_grosser_Tabellen) {
  std::mt19937 zufall(7);
  const char* texte[] = {"G00", "G01", "Fräser A", "", "N12", "3,25", "-7"};
  Punkttabelle t;
  const long n = 5000;
  for (long i = 1; i <= n; ++i) {
    const long z = t.Zeile_Anhaengen();
    for (int s = 0; s < Spaltenanzahl; ++s) t.Zelle_Setzen(z, s, texte[(i * 7 + s) % 7]);
    t.Zelle_Setzen_Zahl(z, XPos, static_cast<double>(i));
  }
  auto inhalt = [](const Punkttabelle& tab, long z) {
    std::string s;
    for (int sp = 0; sp < Spaltenanzahl; ++sp) s += tab.Zelle(z, sp) + "|";
    return s;
  };
  std::vector<std::string> vorher;
  for (long i = 1; i <= n; ++i) vorher.push_back(inhalt(t, i));
  std::vector<long> p(static_cast<std::size_t>(n));
  std::iota(p.begin(), p.end(), 1L);
  std::shuffle(p.begin(), p.end(), zufall);

  Punkttabelle zeilen = t;
  ASSERT_TRUE(zeilen.Zeilen_Umordnen(p));
  Punkttabelle zellen = t;
  ASSERT_TRUE(zellen.Zellen_Umordnen(p, Pen, XPos));
  for (long i = 1; i <= n; ++i) {
    const std::string& alt = vorher[static_cast<std::size_t>(p[static_cast<std::size_t>(i - 1)] - 1)];
    ASSERT_EQ(inhalt(zeilen, i), alt) << i;
    // Pen..XPos from the old row, the rest stays.
    std::string erwartet;
    for (int sp = 0; sp < Spaltenanzahl; ++sp)
      erwartet += (sp >= Pen && sp <= XPos ? zeilen.Zelle(i, sp) : t.Zelle(i, sp)) + "|";
    ASSERT_EQ(inhalt(zellen, i), erwartet) << i;
  }
}

// The object index gives what walking the rows gives, on random tables under random edits:
// hand-written NR texts, rows inserted, removed, reordered, and renumbering in between.
TEST(Punkttabelle, Objekt_Zeilenbereich_wie_der_Suchlauf) {
  const char* pens[] = {"G00", "G01", "G03", "M30", "%100", "0", ""};
  const char* nr_texte[] = {"0", "1", "2", "3", "5", "-1", "", "2,5", " 2", "2,0", "x", "N2", "1E1", "4000000000"};
  std::mt19937 zufall(20240611);
  auto wahl = [&](long von, long bis) { return std::uniform_int_distribution<long>(von, bis)(zufall); };
  long vergleiche = 0;
  for (int runde = 0; runde < 40; ++runde) {
    Punkttabelle t;
    const long n = wahl(0, 30);
    for (long i = 0; i < n; ++i) {
      const long z = t.Zeile_Anhaengen();
      t.Zelle_Setzen(z, Pen, pens[wahl(0, 6)]);
      t.Zelle_Setzen(z, NR, nr_texte[wahl(0, 13)]);
    }
    for (int schritt = 0; schritt < 60; ++schritt) {
      const long zeilen = t.Zeilenanzahl();
      switch (wahl(0, 9)) {
        case 0:
        case 1:
          t.Objekte_Nummerieren();
          break;
        case 2:
          t.Zelle_Setzen(wahl(1, zeilen), NR, nr_texte[wahl(0, 13)]);
          break;
        case 3:
          t.Zelle_Setzen_Zahl(wahl(1, zeilen), NR, static_cast<double>(wahl(-1, 6)));
          break;
        case 4:
          t.Zeilen_Einfuegen_An(wahl(1, zeilen + 1), wahl(1, 3));
          break;
        case 5: {
          std::vector<long> weg;
          for (long k = wahl(1, 4); k > 0; --k) weg.push_back(wahl(1, zeilen));
          t.Zeilen_Entfernen(weg);
          break;
        }
        case 6: {
          std::vector<long> p(static_cast<std::size_t>(zeilen));
          std::iota(p.begin(), p.end(), 1L);
          std::shuffle(p.begin(), p.end(), zufall);
          t.Zeilen_Umordnen(p);
          break;
        }
        case 7:
          if (zeilen > 0) t.Zeilen_Umkehren(wahl(1, zeilen), zeilen);
          break;
        case 8:
          t.Zellen_Kopieren(wahl(1, zeilen), wahl(1, zeilen), Objekt, NR);
          break;
        default:
          t.Zeile_Kopie_Einfuegen(wahl(1, zeilen));
          break;
      }
      for (int frage = 0; frage < 4; ++frage) {
        const long objekt = frage == 3 ? 4'000'000'000L : wahl(-1, t.Objektanzahl + 2);
        const long vorher = t.Bereich_Letzte;
        const auto a = t.Objekt_Zeilenbereich(objekt);
        const long letzte_a = t.Bereich_Letzte;
        const long anzahl_a = t.Bereich_Anzahl;
        t.Bereich_Letzte = vorher;
        const auto b = t.Objekt_Zeilenbereich_Suchlauf(objekt);
        ASSERT_EQ(a.Erste, b.Erste) << runde << "/" << schritt << " Objekt " << objekt;
        ASSERT_EQ(a.Letzte, b.Letzte);
        ASSERT_EQ(a.Anzahl, b.Anzahl);
        ASSERT_EQ(letzte_a, t.Bereich_Letzte);
        ASSERT_EQ(anzahl_a, t.Bereich_Anzahl);
        if (b.Anzahl > 0) ++vergleiche;
      }
    }
  }
  EXPECT_GT(vergleiche, 1000);  // most lookups found an object
}

// Rows put together outside the table and appended whole read back as the same rows written
// cell by cell: runs of rows that only repeat the uniform columns, rows that differ from them
// now and then, cell edits and removals in between, and a table emptied and filled again.
TEST(Punkttabelle, Entwurfszeilen_wie_Zelle_fuer_Zelle) {
  struct Wert {
    int spalte;
    bool ist_text;
    std::string text;
    double zahl;
  };
  for (const unsigned saat : {5U, 6U, 7U}) {
    SCOPED_TRACE(saat);
    std::mt19937 zufall(saat);
    auto wahl = [&zufall](long von, long bis) { return std::uniform_int_distribution<long>(von, bis)(zufall); };
    const char* texte[] = {"", "G00", "G01", "G02", "M30", "*", "N12", "N0", "1 (Fräser)", "007", "12,5", "-3", "x"};
    const double zahlen[] = {0.0, -0.0, 1.0, -1.0, 12.5, -0.125, 2147418112.0, -2147418112.0,
                             4e9, 2.5e15, 1e15, -999999999999999.0, std::numeric_limits<double>::quiet_NaN(), 1e300};
    auto abweichung = [&]() {
      Wert w{static_cast<int>(wahl(0, Spaltenanzahl - 1)), wahl(0, 2) == 0, {}, 0.0};
      if (w.ist_text) {
        w.text = texte[wahl(0, std::size(texte) - 1)];
      } else {
        w.zahl = wahl(0, 3) == 0 ? static_cast<double>(wahl(-5'000'000'000L, 5'000'000'000L))
                                 : zahlen[wahl(0, std::size(zahlen) - 1)];
      }
      return w;
    };

    Punkttabelle a, b;
    long objekt = 1;
    for (int schritt = 0; schritt < 400; ++schritt) {
      SCOPED_TRACE(schritt);
      const long wurf = wahl(0, 99);
      if (wurf < 3) {  // every row removed, then filled again
        std::vector<long> alle(static_cast<std::size_t>(a.Zeilenanzahl()));
        std::iota(alle.begin(), alle.end(), 1L);
        a.Zeilen_Entfernen(alle);
        b.Zeilen_Entfernen(alle);
      } else if (wurf < 6 && a.Zeilenanzahl() > 0) {  // a few rows removed
        std::vector<long> weg;
        for (long k = wahl(1, 4); k > 0; --k) weg.push_back(wahl(1, a.Zeilenanzahl()));
        a.Zeilen_Entfernen(weg);
        b.Zeilen_Entfernen(weg);
      } else if (wurf < 16 && a.Zeilenanzahl() > 0) {  // a cell edited in both
        const long zeile = wahl(1, a.Zeilenanzahl());
        const Wert w = abweichung();
        for (Punkttabelle* t : {&a, &b}) {
          if (w.ist_text) {
            t->Zelle_Setzen(zeile, w.spalte, w.text);
          } else {
            t->Zelle_Setzen_Zahl(zeile, w.spalte, w.zahl);
          }
        }
      } else {  // a row of the current object, one cell in ten off the common pattern
        if (wahl(0, 19) == 0) ++objekt;
        std::vector<Wert> zeile = {
            {Pen, true, "G01", 0},
            {Farbe, false, {}, 3},
            {XPos, false, {}, static_cast<double>(wahl(-400, 400))},
            {YPos, false, {}, static_cast<double>(wahl(0, 100'000))},
            {ZPos, false, {}, -2000},
            {Werkzeug_Art, true, "1 (Fräser)", 0},
            {Durchmesser, false, {}, 3000},
            {NR, false, {}, static_cast<double>(objekt)},
        };
        while (wahl(0, 9) == 0) zeile.push_back(abweichung());
        const bool nullen = wahl(0, 7) == 0;
        Punktzeile p = nullen ? Punktzeile(Punktzeile::Nullen{}) : Punktzeile();
        const long r = b.Zeile_Anhaengen();
        if (nullen) {
          for (int s = 0; s < Spaltenanzahl; ++s)
            if (s != Pen && s != Auswahl) b.Zelle_Setzen_Zahl(r, s, 0.0);
        }
        for (const Wert& w : zeile) {
          if (w.ist_text) {
            a.Entwurf_Text(p, w.spalte, a.Kennung(w.text));
            b.Zelle_Setzen(r, w.spalte, w.text);
          } else {
            a.Entwurf_Zahl(p, w.spalte, w.zahl);
            b.Zelle_Setzen_Zahl(r, w.spalte, w.zahl);
          }
        }
        ASSERT_EQ(a.Zeile_Anhaengen(p), r);
        for (int s = 0; s < Spaltenanzahl; ++s) ASSERT_EQ(a.Zelle(r, s), b.Zelle(r, s)) << "Zeile " << r << " Spalte " << s;
      }
      ASSERT_EQ(a.Zeilenanzahl(), b.Zeilenanzahl());
      if (schritt % 20 == 19 || schritt == 399) {
        for (long r = 1; r <= a.Zeilenanzahl(); ++r)
          for (int s = 0; s < Spaltenanzahl; ++s) ASSERT_EQ(a.Zelle(r, s), b.Zelle(r, s)) << "Zeile " << r << " Spalte " << s;
      }
    }
  }
}

// The bulk calls over rows erste..letzte: rows outside the table are left out, a text cell
// refuses the sweep over numbers, and an empty range has nothing to do.
TEST(Punkttabelle, Zahlenspalten_im_Ganzen) {
  // 300 distinct whole numbers in XPos (row r: 10 r - 1000), a text in YPos row 5, Pen G02 in row 7.
  Punkttabelle t;
  for (long r = 1; r <= 300; ++r) {
    t.Zeile_Anhaengen();
    t.Zelle_Setzen_Zahl(r, XPos, static_cast<double>(10 * r - 1000));
    t.Zelle_Setzen_Zahl(r, YPos, static_cast<double>(r % 7));
    t.Zelle_Setzen(r, Pen, r == 7 ? "G02" : "G01");
  }
  t.Zelle_Setzen(5, YPos, "abc");

  struct Ausdehnungsfall {
    const char* name;
    int spalte;
    long erste, letzte;
    bool ergebnis;
    double kleinste, groesste;  // 1e9 / -1e9: left as they were
  };
  const Ausdehnungsfall ausdehnungen[] = {
      {"mitten", XPos, 2, 5, true, -980, -950},
      {"ueber die Tabelle hinaus", XPos, -10, 1000, true, -990, 2000},
      {"ganz ausserhalb", XPos, 400, 500, true, 1e9, -1e9},
      {"leer", XPos, 6, 5, true, 1e9, -1e9},
      {"Text im Bereich", YPos, 1, 10, false, 1e9, -1e9},
      {"vor dem Text", YPos, 6, 300, true, 0, 6},
      {"Textspalte", Pen, 1, 3, false, 1e9, -1e9},
  };
  for (const auto& f : ausdehnungen) {
    double k = 1e9, g = -1e9;
    EXPECT_EQ(t.Zahlen_Ausdehnung(f.spalte, f.erste, f.letzte, k, g), f.ergebnis) << f.name;
    EXPECT_EQ(k, f.kleinste) << f.name;
    EXPECT_EQ(g, f.groesste) << f.name;
  }

  const Textkennung g02 = t.Kennung("G02"), x_30 = t.Kennung("-30"), x_030 = t.Kennung("-030"), leer = t.Kennung("");
  EXPECT_TRUE(t.Kommt_Vor(Pen, 2, 7, g02));
  EXPECT_FALSE(t.Kommt_Vor(Pen, 8, 300, g02));
  EXPECT_TRUE(t.Kommt_Vor(Pen, -5, 1000, g02));
  EXPECT_FALSE(t.Kommt_Vor(Pen, 7, 6, g02));           // empty range
  EXPECT_TRUE(t.Kommt_Vor(XPos, 90, 100, x_30));       // row 97
  EXPECT_FALSE(t.Kommt_Vor(XPos, 1, 300, x_030));      // not the number's own text
  EXPECT_FALSE(t.Kommt_Vor(XPos, 1, 300, leer));
  EXPECT_TRUE(t.Kommt_Vor(ZPos, 300, 300, leer));      // never written

  // Shifts: all of the range or nothing, a change counted only when done.
  struct Verschiebefall {
    const char* name;
    int spalte;
    long erste, letzte;
    double um;
    bool ergebnis;
  };
  const Verschiebefall verschiebungen[] = {
      {"mitten", XPos, 3, 6, 25, true},
      {"ueber die Tabelle hinaus", XPos, 0, 999, -7, true},
      {"leer", XPos, 9, 8, 5, true},
      // A column of few values keeps them as words: shifted cell by cell by the caller.
      {"Spalte weniger Werte", YPos, 6, 300, -3, false},
      {"Bruch", XPos, 3, 6, 0.5, false},
      {"zu weit", XPos, 3, 6, 1e15, false},
      {"Text im Bereich", YPos, 4, 6, 1, false},
      {"Textspalte", Pen, 1, 2, 1, false},
  };
  for (const auto& f : verschiebungen) {
    Punkttabelle u = t;
    const auto stand = u.Aenderungsstand();
    EXPECT_EQ(u.Ganzzahlen_Verschieben(f.spalte, f.erste, f.letzte, f.um), f.ergebnis) << f.name;
    const bool geaendert = f.ergebnis && f.erste <= f.letzte;
    EXPECT_EQ(u.Aenderungsstand(), stand + (geaendert ? 1 : 0)) << f.name;
    for (long r = 1; r <= 300; ++r) {
      const bool drin = geaendert && r >= f.erste && r <= f.letzte;
      for (const int s : {XPos, YPos, Pen}) {
        const std::string erwartet =
            drin && s == f.spalte ? Zahl_als_Text(*t.Zahl_Lesen(r, s) + f.um) : t.Zelle(r, s);
        ASSERT_EQ(u.Zelle(r, s), erwartet) << f.name << " Zeile " << r << " Spalte " << s;
      }
    }
  }
}

// Rows appended a block at a time are the rows appended one by one: blocks of every size from
// none to more than a column's room, on an empty table and between edits, with cells that widen
// a column in the middle of a block (a second value, a 257th word, a fraction, a huge number).
TEST(Punkttabelle, Zeilenbloecke_wie_einzelne_Zeilen) {
  for (const unsigned saat : {11U, 12U}) {
    SCOPED_TRACE(saat);
    std::mt19937 zufall(saat);
    auto wahl = [&zufall](long von, long bis) { return std::uniform_int_distribution<long>(von, bis)(zufall); };
    Punkttabelle a, b;
    // Both pools hold the texts under the same numbers: rows built for a serve b too.
    const Textkennung g00 = a.Kennung("G00"), g01 = a.Kennung("G01"), stern = a.Kennung("*"), frei = a.Kennung("");
    for (const char* text : {"G00", "G01", "*"}) b.Kennung(text);
    std::vector<Punktzeile> block;
    for (int runde = 0; runde < 60; ++runde) {
      SCOPED_TRACE(runde);
      const long wurf = wahl(0, 9);
      if (wurf == 0) {
        a.Punkttabelle_Leeren();
        b.Punkttabelle_Leeren();
      } else if (wurf == 1 && a.Zeilenanzahl() > 0) {
        const long zeile = wahl(1, a.Zeilenanzahl());
        a.Zelle_Setzen_Zahl(zeile, XPos, 0.25);
        b.Zelle_Setzen_Zahl(zeile, XPos, 0.25);
      }
      block.clear();
      const long anzahl = wahl(0, 3) == 0 ? wahl(0, 3) : wahl(1, 300);
      // Per block, how far its rows stray: all alike, a few values, many, anything.
      const long art = wahl(0, 3);
      for (long i = 0; i < anzahl; ++i) {
        Punktzeile p(Punktzeile::Nullen{});
        a.Entwurf_Text(p, Pen, i % 5 == 0 ? g00 : g01);
        a.Entwurf_Zahl(p, Objekt, static_cast<double>(runde));
        a.Entwurf_Zahl(p, XPos, static_cast<double>(wahl(-100'000, 100'000)));
        if (art >= 1) a.Entwurf_Zahl(p, Farbe, static_cast<double>(wahl(1, art == 1 ? 3 : 400)));
        if (art >= 2 && wahl(0, 20) == 0) a.Entwurf_Zahl(p, ZPos, wahl(0, 1) == 0 ? 0.5 * static_cast<double>(wahl(-9, 9)) : 9e12);
        if (art == 3 && wahl(0, 30) == 0) a.Entwurf_Text(p, Auswahl, wahl(0, 1) == 0 ? frei : stern);
        if (art == 3 && wahl(0, 30) == 0) a.Entwurf_Zahl(p, wahl(0, Spaltenanzahl - 1) == Pen ? I : J, static_cast<double>(wahl(0, 9)));
        block.push_back(p);
      }
      a.Zeilen_Anhaengen(block);
      for (const Punktzeile& p : block) b.Zeile_Anhaengen(p);
      ASSERT_EQ(a.Zeilenanzahl(), b.Zeilenanzahl());
      for (long r = 1; r <= a.Zeilenanzahl(); ++r)
        for (int s = 0; s < Spaltenanzahl; ++s) ASSERT_EQ(a.Zelle(r, s), b.Zelle(r, s)) << "Zeile " << r << " Spalte " << s;
    }
  }
}

// The rows of a reader gathered in a block, each built from the one before, are the rows built
// anew one by one: values that stay, change, turn into fractions, NaN or -0 and back, row kinds
// that change, and the two forms in turn.
TEST(Punkttabelle, Importzeilen_im_Block_wie_einzeln) {
  std::mt19937 zufall(21);
  auto wahl = [&zufall](long von, long bis) { return std::uniform_int_distribution<long>(von, bis)(zufall); };
  const double werte[] = {0.0, -0.0, 3.0, 2.5, -2.5, 0.25, 1e15, std::numeric_limits<double>::quiet_NaN(), 12000.0, -7.0};
  const char* pens[] = {"G00", "G01", "G02", "G03", "%100", "M30", ""};
  Punkttabelle a, b;
  Zeilenvorlage v;
  std::string werkzeug;
  Startzeile_Vorbereiten(v, werkzeug);
  Importform form = Importform::DXF_GCode;
  {
    Zeilenstapel stapel(a);
    for (int i = 0; i < 3000; ++i) {
      // X and Y change from row to row, as along a contour; another value now and then, so
      // that a column of one cell gets a second in the middle of a block.
      v.X = static_cast<double>(wahl(-1000, 1000));
      v.Y = wahl(0, 99) == 0 ? 0.5 : static_cast<double>(wahl(-1000, 1000));
      const double w = werte[wahl(0, std::size(werte) - 1)];
      switch (wahl(0, 39) != 0 ? -1 : wahl(0, 14)) {
        case -1: break;
        case 0: v.Objektzaehler += 1; break;
        case 1: v.Farbe = wahl(0, 1) == 0 ? 1 : 5; break;
        case 2: v.Korrektur = wahl(-2, 2); break;
        case 3: v.X = w; break;
        case 4: v.Y = w; break;
        case 5: v.Z = w; break;
        case 6: v.Vorschub_XY = w; break;
        case 7: v.Vorschub_Z = w; break;
        case 8: v.Bogen_I = w; break;
        case 9: v.Bogen_J = w; break;
        case 10: v.Bogen_K = w; break;
        case 11: v.Bogen_R = w; break;
        default: v.Pen_DXF = v.Pen_HPGL = pens[wahl(0, std::size(pens) - 1)]; break;
      }
      // The form changes seldom: a new form builds its row anew from zeros.
      if (wahl(0, 299) == 0) form = form == Importform::HPGL ? Importform::DXF_GCode : Importform::HPGL;
      Vorlagenzeile_Anhaengen(stapel, v, form);
      Vorlagenzeile_Anhaengen(b, v, form);
      if (wahl(0, 99) == 0) stapel.Schreiben();
    }
  }
  ASSERT_EQ(a.Zeilenanzahl(), b.Zeilenanzahl());
  for (long r = 1; r <= a.Zeilenanzahl(); ++r)
    for (int s = 0; s < Spaltenanzahl; ++s) ASSERT_EQ(a.Zelle(r, s), b.Zelle(r, s)) << "Zeile " << r << " Spalte " << s;
}

}  // namespace
}  // namespace nczam
