// The point table: cells read back as written, row operations, renumbering and object ranges.
#include "core/Punkttabelle.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nczam
