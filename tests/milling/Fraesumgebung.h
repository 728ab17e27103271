// A milling run on the simulated machine: small jobs built row by row, a recording display, the driven path.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "milling/Fraesen.h"
#include "motion/Bewegungsumgebung.h"

namespace nczam::test {

// A point of a contour: corrected position in µm and the segment angle of its row.
struct Fraespunkt {
  double X = 0, Y = 0;
  double Winkel = 0;
};

struct Fraesobjekt {
  std::vector<Fraespunkt> Punkte;  // the first is the start point (the "G00" row)
  double Tiefe = 1000;             // µm
  double Zustellung = 1000;        // µm
  std::string Werkzeug = "1 Fräser";
  double Durchmesser = 3000;       // µm
  double Vorschub_XY = 600;        // mm/min
  double Vorschub_Z = 300;
};

// Start row, the objects, end row; the corrected columns are written as the contour
// computation leaves them for an object without correction.
inline void Auftrag_Fuellen(Punkttabelle& t, const std::vector<Fraesobjekt>& objekte) {
  t.Punkttabelle_Leeren();
  auto zeile = [&t](const char* pen) {
    const long r = t.Zeile_Anhaengen();
    for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
    t.Zelle_Setzen(r, Pen, pen);
    return r;
  };
  zeile("%100");
  for (const Fraesobjekt& o : objekte) {
    bool erste = true;
    for (const Fraespunkt& p : o.Punkte) {
      const long r = zeile(erste ? "G00" : "G01");
      erste = false;
      t.Zelle_Setzen_Zahl(r, Farbe, 1);
      for (const int s : {XPos, XKorektur}) t.Zelle_Setzen_Zahl(r, s, p.X);
      for (const int s : {YPos, YKorektur}) t.Zelle_Setzen_Zahl(r, s, p.Y);
      t.Zelle_Setzen_Zahl(r, ZPos, o.Tiefe);
      t.Zelle_Setzen_Zahl(r, Winkel, p.Winkel);
      t.Zelle_Setzen_Zahl(r, XYmin, o.Vorschub_XY);
      t.Zelle_Setzen_Zahl(r, Zmin, o.Vorschub_Z);
      t.Zelle_Setzen_Zahl(r, Z_Max_Zu, o.Zustellung);
      t.Zelle_Setzen(r, Werkzeug_Art, o.Werkzeug);
      t.Zelle_Setzen_Zahl(r, Durchmesser, o.Durchmesser);
    }
  }
  zeile("M30");
  t.Objekte_Nummerieren();
}

// Records what the run shows.
struct Test_Fraesanzeige : Fraesanzeige {
  std::vector<long> Objekte;
  std::map<Fraesknopf, bool> Knoepfe;
  int Werkzeugwechsel = 0;
  int Weiter_fokussiert = 0;
  int Geloescht = 0;
  std::vector<std::array<double, 2>> Weg;

  void Objekt_Zeigen(long n) override { Objekte.push_back(n); }
  void Knopf_Freigeben(Fraesknopf k, bool frei) override { Knoepfe[k] = frei; }
  void Weiter_Fokus() override { ++Weiter_fokussiert; }
  void Werkzeugwechsel_Oeffnen() override { ++Werkzeugwechsel; }
  void Weg_Loeschen() override {
    ++Geloescht;
    Weg.clear();
  }
  void Weg_Punkt(double x, double y) override { Weg.push_back({x, y}); }
};

// Kern and motion state on the simulated machine and clock (10 µm per step on every axis,
// no backlash, so that the machine's position is the counted position), a milling state
// showing through the recording display.
struct Fraesumgebung {
  explicit Fraesumgebung(int ausgabeform = 0) : u(ausgabeform) {
    u.k.Einst.SpielSteps = {0, 0, 0};
    f.Anzeige = &anzeige;
  }
  Kern& k() { return u.k; }
  Bewegung& b() { return u.b; }
  Test_Bewegungsoberflaeche& ob() { return u.ob; }
  Simulierte_Maschine& Maschine() { return u.Maschine(); }

  // Fills the table, prepares the step columns and starts the run.
  void Fraesen(const std::vector<Fraesobjekt>& objekte) {
    Auftrag_Fuellen(u.k.Tabelle, objekte);
    Fraesdaten_Vorbereiten(u.k, u.b);
    Maschine();
    Starten(u.k, u.b, f);
  }

  // The depths (steps below the material zero) the machine reached between two returns above it.
  std::vector<long> Tiefen() {
    std::vector<long> tiefen;
    long z = 0, tiefste = 0;
    bool unten = false;
    for (const auto& s : Maschine().Schritte) {
      if (s.K != Kanal_Z) continue;
      z += s.Richtung;
      if (z < 0) {
        unten = true;
        tiefste = std::min(tiefste, z);
      } else if (unten) {
        tiefen.push_back(-tiefste);
        unten = false;
        tiefste = 0;
      }
    }
    if (unten) tiefen.push_back(-tiefste);
    return tiefen;
  }

  Bewegungsumgebung u;
  Fraeszustand f;
  Test_Fraesanzeige anzeige;
};

}  // namespace nczam::test
