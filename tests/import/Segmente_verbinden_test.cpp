// Joining loose segments: the three passes' edge cases, and the indexed passes against the plain ones.
#include "import/Segmente_verbinden.h"

#include <gtest/gtest.h>

#include <random>

#include "Testtabelle.h"
#include "Testumgebung.h"
#include "import/Importbefehle.h"

namespace nczam {
namespace {

using test::Spalte;
using V = std::vector<std::string>;

struct Verbinden : ::testing::Test {
  test::Umgebung_fuer<Kern> u;
  Punkttabelle& t = u.p.Tabelle;
  Ansichtszustand a;
  Verbindezustand v;
  Segmentzustand s;
  long Alles() { return DXF_Daten_zusammenfassen(u.p, a, v, s); }
};

TEST_F(Verbinden, HintereinanderGezeichneteLinienVerschmelzenImErstenLauf) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 1000, 0}, {"G00", 1000, 0}, {"G01", 1000, 1000}});
  EXPECT_EQ(Alles(), 1);
  // No row goes: the second line's first point stays as a straight of length 0.
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G01", "G01", "M30"}));
  EXPECT_EQ(Spalte(t, NR), (V{"0", "1", "1", "1", "1", "2"}));
}

TEST_F(Verbinden, EndeAnEndeWirdDieZweiteUmgedreht) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 1000, 0}, {"G00", 1000, 1000}, {"G01", 1000, 0}});
  EXPECT_EQ(Alles(), 1);
  EXPECT_EQ(Spalte(t, XPos), (V{"0", "0", "1000", "1000", "1000", "0"}));
  EXPECT_EQ(Spalte(t, YPos), (V{"0", "0", "0", "0", "1000", "0"}));
  EXPECT_EQ(Spalte(t, Pen), (V{"%100", "G00", "G01", "G01", "G01", "M30"}));
  EXPECT_EQ(t.Objektanzahl, 1);
}

TEST_F(Verbinden, QuadratAusVierLosenLinienWirdEinGeschlossenesObjekt) {
  // The sides in mixed order and directions, with a tenth of a millimetre of slack.
  test::Tabelle_Fuellen(t, {{"G00", 10000, 10000}, {"G01", 0, 10000}, {"G00", 0, 0}, {"G01", 10000, 0},
                            {"G00", 10000, 100}, {"G01", 10000, 10000}, {"G00", 0, 0}, {"G01", 0, 10000}});
  Alles();
  ASSERT_EQ(t.Objektanzahl, 1);
  const long n = t.Zeilenanzahl();
  EXPECT_EQ(t.Zelle(2, XPos), t.Zelle(n - 1, XPos));
  EXPECT_EQ(t.Zelle(2, YPos), t.Zelle(n - 1, YPos));
}

TEST_F(Verbinden, ToleranzIstEinKastenStriktInJederAchse) {
  struct Fall {
    const char* name;
    double dx, dy, dz;
    bool verbunden;
  };
  const Fall faelle[] = {
      {"0,4 mm", 400, 0, 0, true},     {"0,5 mm", 500, 0, 0, false}, {"0,499 in X und Y", 499, 499, 0, true},
      {"nicht in Z", 100, 100, 500, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Both lines end near the same point (so only the later passes can join them).
    test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 5000, 5000}, {"G00", 9000, 0, f.dz},
                              {"G01", 5000 + f.dx, 5000 + f.dy, f.dz}});
    Alles();
    EXPECT_EQ(t.Objektanzahl, f.verbunden ? 1 : 2);
  }
}

TEST_F(Verbinden, GeschlosseneKonturBleibtWieSieIst) {
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 1000, 0}, {"G01", 1000, 1000}, {"G01", 0, 0}, {"G00", 0, 5000},
                            {"G01", 0, 0}});
  const V vorher = Spalte(t, XPos);
  Alles();
  // The closed contour is skipped as A; the open line ending at its start is the last object
  // and never A.
  EXPECT_EQ(Spalte(t, XPos), vorher);
  EXPECT_EQ(t.Objektanzahl, 2);
}

TEST_F(Verbinden, LeereTabelleUndAbbruch) {
  EXPECT_EQ(Alles(), 0);
  // A cancel before pass 3 stops nothing: its window starts with the cancel cleared.
  test::Tabelle_Fuellen(t, {{"G00", 0, 0}, {"G01", 1000, 0}, {"G00", 0, 900}, {"G01", 50, 900},
                            {"G00", 1000, 1}, {"G01", 2000, 2000}});
  s.Verbinden_Abbruch = true;
  EXPECT_EQ(DXF_Daten_zusammenfassen_Hauptlauf(u.p, a, v, s), 1);
}

// A square and a triangle drawn as seven loose lines in mixed order and direction.
TEST(Linien_verbinden, NachDemDxfImportAufWunschUndAusDemPunktmenue) {
  for (const Antwort antwort : {Antwort::Ja, Antwort::Nein}) {
    test::Testumgebung u;
    Vorbereitungszustand vorbereitung;
    Importzustand import;
    Ansichtszustand a;
    Verbindezustand v;
    Importbefehle_Registrieren(u.p, vorbereitung, import);
    Verbindungsbefehle_Registrieren(u.p, import, a, v);
    u.p.Einst.LetzterImportpfad = "/home/a/alt.dxf";
    u.ob.Dateiantworten.push_back(Dateiauswahl{std::string(NCZAM_FAELLE) + "/lose_linien.dxf", 1});
    u.ob.Antworten.push_back(antwort);
    ASSERT_TRUE(u.p.Befehle.Ausfuehren(Befehl::Import_DXF));
    ASSERT_EQ(u.ob.Meldungen.size(), 1U);
    EXPECT_EQ(u.ob.Meldungen[0].Text, "Linien verbinden");
    EXPECT_EQ(u.ob.Meldungen[0].Titel, "TOOL");
    EXPECT_EQ(u.ob.Meldungen[0].Sym, Symbol::Information);
    EXPECT_EQ(u.ob.Meldungen[0].Kn, Knoepfe::JaNein);
    EXPECT_EQ(u.p.Tabelle.Objektanzahl, antwort == Antwort::Ja ? 2 : 7);
    if (antwort == Antwort::Nein) {
      ASSERT_TRUE(u.p.Befehle.Ausfuehren(Befehl::M_Punkt_automatisch_verbinden));
    }
    // Two closed contours: each ends where it starts.
    Punkttabelle& t = u.p.Tabelle;
    ASSERT_EQ(t.Objektanzahl, 2);
    for (long nr = 1; nr <= 2; ++nr) {
      const Zeilenbereich b = t.Objekt_Zeilenbereich(nr);
      EXPECT_EQ(t.Zelle(b.Erste, XPos), t.Zelle(b.Letzte, XPos)) << nr;
      EXPECT_EQ(t.Zelle(b.Erste, YPos), t.Zelle(b.Letzte, YPos)) << nr;
    }
    EXPECT_FALSE(a.Neuzeichnen_aus);
  }
}

// --- The indexed passes give the plain passes' table ---

// Objects of one to four rows between points of a small grid, each point shifted by up to
// 0.6 mm (so that some meet within 0.5 mm and some just miss), in random directions, some
// closed, some arcs, some at another depth, colours and labels as an import writes them.
void Zufallszeichnung(Punkttabelle& t, std::mt19937& zufall, int objekte) {
  auto zahl = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
  t.Punkttabelle_Leeren();
  auto zeile = [&](const char* pen, long objekt, double x, double y, double z, bool bogen) {
    const long r = t.Zeile_Anhaengen();
    for (int sp = Farbe; sp <= R; ++sp) t.Zelle_Setzen_Zahl(r, sp, 0);
    t.Zelle_Setzen_Zahl(r, Objekt, static_cast<double>(objekt));
    t.Zelle_Setzen(r, Pen, pen);
    t.Zelle_Setzen_Zahl(r, Farbe, static_cast<double>(1 + objekt % 5));
    t.Zelle_Setzen_Zahl(r, XPos, x);
    t.Zelle_Setzen_Zahl(r, YPos, y);
    t.Zelle_Setzen_Zahl(r, ZPos, z);
    t.Zelle_Setzen(r, Werkzeug_Art, "1 (Fräser)");
    if (bogen) {
      t.Zelle_Setzen_Zahl(r, I, x - 300);
      t.Zelle_Setzen_Zahl(r, J, y + 400);
      t.Zelle_Setzen_Zahl(r, R, 500);
    }
  };
  auto gitterpunkt = [&](double& x, double& y) {
    x = 10000.0 * zahl(0, 5) + (zahl(0, 3) == 0 ? zahl(-600, 600) : 0);
    y = 10000.0 * zahl(0, 5) + (zahl(0, 3) == 0 ? zahl(-600, 600) : 0);
  };
  zeile("%100", 0, 0, 0, 0, false);
  for (int o = 1; o <= objekte; ++o) {
    const double z = zahl(0, 9) == 0 ? 1000 : 0;
    const int punkte = zahl(0, 12) == 0 ? 1 : zahl(2, 4);
    double x0 = 0, y0 = 0;
    gitterpunkt(x0, y0);
    zeile("G00", o, x0, y0, z, zahl(0, 5) == 0);
    for (int p = 1; p < punkte; ++p) {
      double x = 0, y = 0;
      gitterpunkt(x, y);
      if (p == punkte - 1 && punkte > 2 && zahl(0, 6) == 0) x = x0, y = y0;  // closed
      const bool bogen = zahl(0, 4) == 0;
      zeile(bogen ? (zahl(0, 1) == 0 ? "G03" : "G02") : "G01", o, x, y, z, bogen);
    }
  }
  zeile("M30", objekte + 1, 0, 0, 0, false);
  t.Objekte_Nummerieren();
}

struct Ergebnis {
  std::vector<V> zellen;
  long aktuelles_objekt, aktuelle_zeile, anzahl, verbunden;
  V verbindung;
  bool operator==(const Ergebnis&) const = default;
};

Ergebnis Festhalten(const Kern& k, const Verbindezustand& v, long verbunden) {
  Ergebnis e{};
  for (int sp = 0; sp < Spaltenanzahl; ++sp) e.zellen.push_back(Spalte(k.Tabelle, sp));
  e.aktuelles_objekt = k.Tabelle.AktuellesObjekt;
  e.aktuelle_zeile = k.Tabelle.AktuelleZeile;
  e.anzahl = k.Tabelle.Objektanzahl;
  e.verbunden = verbunden;
  for (long w : {v.Verbinden_Objekt1, v.Verbinden_Zeile1, v.Verbinden_Anfang1, v.Verbinden_Ende1, v.Verbinden_Objekt2,
                 v.Verbinden_Zeile2, v.Verbinden_Anfang2, v.Verbinden_Ende2})
    e.verbindung.push_back(std::to_string(w));
  return e;
}

void Gleich(const Ergebnis& a, const Ergebnis& b) {
  for (int sp = 0; sp < Spaltenanzahl; ++sp) EXPECT_EQ(a.zellen[static_cast<std::size_t>(sp)], b.zellen[static_cast<std::size_t>(sp)]) << Spaltennamen[static_cast<std::size_t>(sp)];
  EXPECT_EQ(a.aktuelles_objekt, b.aktuelles_objekt);
  EXPECT_EQ(a.aktuelle_zeile, b.aktuelle_zeile);
  EXPECT_EQ(a.anzahl, b.anzahl);
  EXPECT_EQ(a.verbunden, b.verbunden);
  EXPECT_EQ(a.verbindung, b.verbindung);
}

TEST(Verbinden_Indiziert, GleichDenSchlichtenLaeufenAufZufallszeichnungen) {
  for (unsigned saat = 1; saat <= 12; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 zufall(saat);
    const int objekte = 120 + static_cast<int>(saat) * 15;
    test::Umgebung_fuer<Kern> schlicht, indiziert;
    Zufallszeichnung(schlicht.p.Tabelle, zufall, objekte);
    zufall.seed(saat);
    Zufallszeichnung(indiziert.p.Tabelle, zufall, objekte);
    Ansichtszustand a1, a2;
    Verbindezustand v1, v2;
    Segmentzustand s1, s2;
    // Pass 2, then pass 3 on what pass 2 left.
    const long r1 = DXF_Daten_zusammenfassen_Reihe_schlicht(schlicht.p, a1, v1, s1);
    const std::optional<long> r2 = Segmente_Reihe_Indiziert(indiziert.p, v2, s2);
    ASSERT_TRUE(r2);
    Gleich(Festhalten(schlicht.p, v1, r1), Festhalten(indiziert.p, v2, *r2));
    const long h1 = DXF_Daten_zusammenfassen_Hauptlauf_schlicht(schlicht.p, a1, v1, s1);
    const std::optional<long> h2 = Segmente_Hauptlauf_Indiziert(indiziert.p, v2, s2);
    ASSERT_TRUE(h2);
    EXPECT_GT(h1, 0);
    Gleich(Festhalten(schlicht.p, v1, h1), Festhalten(indiziert.p, v2, *h2));
  }
}

// The whole joining reads the table once for passes 2 and 3 and writes it once: the same
// table, joins and join record as the plain passes one after the other.
TEST(Verbinden_Indiziert, BeideLaeufeAufEinemIndexGleichDenSchlichtenLaeufen) {
  for (unsigned saat = 21; saat <= 32; ++saat) {
    SCOPED_TRACE(saat);
    std::mt19937 zufall(saat);
    const int objekte = 100 + static_cast<int>(saat % 7) * 40;
    test::Umgebung_fuer<Kern> schlicht, ganz;
    Zufallszeichnung(schlicht.p.Tabelle, zufall, objekte);
    zufall.seed(saat);
    Zufallszeichnung(ganz.p.Tabelle, zufall, objekte);
    Ansichtszustand a1, a2;
    Verbindezustand v1, v2;
    Segmentzustand s1, s2;
    long n1 = DXF_Daten_zusammenfassen_PU(schlicht.p, s1);
    a1.Neuzeichnen_aus = true;
    n1 += DXF_Daten_zusammenfassen_Reihe_schlicht(schlicht.p, a1, v1, s1);
    n1 += DXF_Daten_zusammenfassen_Hauptlauf_schlicht(schlicht.p, a1, v1, s1);
    const long n2 = DXF_Daten_zusammenfassen(ganz.p, a2, v2, s2);
    EXPECT_GT(n1, 0);
    Gleich(Festhalten(schlicht.p, v1, n1), Festhalten(ganz.p, v2, n2));
  }
}

TEST(Verbinden_Indiziert, NimmtNurTabellenOhneMarkenUndKorrektur) {
  struct Fall {
    const char* name;
    int spalte;
    const char* text;
  };
  for (const Fall& f : {Fall{"Marke", Auswahl, "*"}, Fall{"Korrektur rechts", Korektur, "1"},
                        Fall{"fremde Zeile", Pen, "M30"}}) {
    SCOPED_TRACE(f.name);
    test::Umgebung_fuer<Kern> u;
    test::Tabelle_Fuellen(u.p.Tabelle, {{"G00", 0, 0}, {"G01", 1000, 0}, {"G00", 0, 0}, {"G01", 0, 1000}});
    u.p.Tabelle.Zelle_Setzen(3, f.spalte, f.text);
    Verbindezustand v;
    Segmentzustand s;
    EXPECT_FALSE(Segmente_Hauptlauf_Indiziert(u.p, v, s));
  }
}

}  // namespace
}  // namespace nczam
