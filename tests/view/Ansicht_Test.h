// Fixture of the view tests: a Kern with a small job, a view state on a recording surface.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Aufzeichnende_Flaeche.h"
#include "Test_Oberflaeche.h"
#include "core/Kern.h"
#include "view/Ansicht.h"
#include "view/Bild_Verwaltung.h"

namespace nczam::test {

class Ansicht_Test : public ::testing::Test {
 protected:
  Ansicht_Test() : k(ob, anzeige) {
    a.Flaeche = &flaeche;
    // Work area 300 × 200 mm; the main window leaves 3000 × 2000 view units: 10 units per mm.
    k.Einst.Arbeitsbereich = {300, 200, 100};
    flaeche.Fenster = {3000 + 1695, 2000 + 2455};
  }

  // A row: kind, X, Y (µm), object number; arcs take centre and radius.
  long zeile(const char* pen, double x, double y, long nr, double i = 0, double j = 0, double r = 0) {
    Punkttabelle& t = k.Tabelle;
    const long z = t.Zeile_Anhaengen();
    t.Zelle_Setzen(z, Pen, pen);
    t.Zelle_Setzen_Zahl(z, Farbe, 1);
    t.Zelle_Setzen_Zahl(z, XPos, x);
    t.Zelle_Setzen_Zahl(z, YPos, y);
    t.Zelle_Setzen_Zahl(z, NR, static_cast<double>(nr));
    t.Zelle_Setzen_Zahl(z, I, i);
    t.Zelle_Setzen_Zahl(z, J, j);
    t.Zelle_Setzen_Zahl(z, R, r);
    return z;
  }
  void start(double x0 = 0, double y0 = 0, double laenge = 0, double breite = 0) {
    k.Tabelle.Punkttabelle_Leeren();
    const long z = zeile("%100", x0, y0, 0);
    k.Tabelle.Zelle_Setzen_Zahl(z, Z_Max_Zu, laenge);
    k.Tabelle.Zelle_Setzen_Zahl(z, Zmin, breite);
  }
  void ende() {
    const long z = k.Tabelle.Zeilenanzahl();
    zeile("M30", 0, 0, static_cast<long>(k.Tabelle.Zahlwert(z, NR)) + 1);
    k.Tabelle.Objekte_Nummerieren();
  }
  // Two objects: a square of lines (rows 2-6) and a line with an arc (rows 7-9).
  void kleiner_auftrag() {
    start();
    zeile("G00", 10000, 10000, 1);
    zeile("G01", 50000, 10000, 1);
    zeile("G01", 50000, 50000, 1);
    zeile("G01", 10000, 50000, 1);
    zeile("G01", 10000, 10000, 1);
    zeile("G00", 100000, 20000, 2);
    zeile("G01", 120000, 20000, 2);
    zeile("G03", 140000, 20000, 2, 130000, 20000, 10000);
    ende();
  }
  void zeichnen() {
    Massstab_berechnen(k, a);
    a.Fenster = {static_cast<float>(a.Bild_Links), static_cast<float>(a.Bild_Oben), static_cast<float>(a.Bild_Breite),
                 static_cast<float>(a.Bild_Hoehe)};
    Ansicht_neu_zeichnen(k, a);
  }

  Test_Oberflaeche ob;
  Test_Shellanzeige anzeige;
  Kern k;
  Aufzeichnende_Flaeche flaeche;
  Ansichtszustand a;
};

}  // namespace nczam::test
