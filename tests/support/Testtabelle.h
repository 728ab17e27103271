// Small point tables for tests: start row, the given point rows, end row, renumbered.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/Punkttabelle.h"

namespace nczam::test {

struct Testzeile {
  const char* Pen;
  double X = 0, Y = 0, Z = 0;
  double I = 0, J = 0;
};

// "%100", then the rows, then "M30"; every numeric cell written ("0" where not given), NR by
// renumbering.
inline void Tabelle_Fuellen(Punkttabelle& t, std::initializer_list<Testzeile> zeilen) {
  t.Punkttabelle_Leeren();
  auto zeile = [&t](const Testzeile& z) {
    const long r = t.Zeile_Anhaengen();
    for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
    t.Zelle_Setzen(r, Pen, z.Pen);
    t.Zelle_Setzen_Zahl(r, Farbe, 1);
    t.Zelle_Setzen_Zahl(r, XPos, z.X);
    t.Zelle_Setzen_Zahl(r, YPos, z.Y);
    t.Zelle_Setzen_Zahl(r, ZPos, z.Z);
    t.Zelle_Setzen_Zahl(r, I, z.I);
    t.Zelle_Setzen_Zahl(r, J, z.J);
  };
  zeile({"%100"});
  for (const auto& z : zeilen) zeile(z);
  zeile({"M30"});
  t.Objekte_Nummerieren();
}

// One column of every row as texts.
inline std::vector<std::string> Spalte(const Punkttabelle& t, int spalte) {
  std::vector<std::string> texte;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) texte.push_back(t.Zelle(r, spalte));
  return texte;
}

}  // namespace nczam::test
