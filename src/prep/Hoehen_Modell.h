// The rules of the heights dialog: parallel lists per object, colour coupling, automatic heights, writing ZPos.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Kern.h"

namespace nczam {

class Hoehen_Modell {
 public:
  // One entry per object: List1 object number, List2 height in mm, List3 colour (texts).
  struct Eintrag {
    std::string Objekt;
    std::string Hoehe;
    std::string Farbe;
  };

  // On opening (busy pointer while it runs): labels, thickness, lists, selection; a missing
  // thickness shows the refusal and leaves "Ok" disabled.
  void Laden(Kern& k);

  std::vector<Eintrag> Eintraege;
  int Auswahl = -1;  // -1: none
  bool Ok_frei = false;
  bool Automatisch = false;
  bool Gleiche_Farben = false;
  double Dicke = 0;  // µm
  std::string Label1;
  std::string Label6;
  std::string Text1;

  // Selecting an entry in List1: the same entry in the other lists, its height into Text1.
  void Waehlen(int eintrag);
  // Every change of Text1: into the selected entry's height, and with "Gleiche Farben =
  // Gleiche Höhen" into every entry of the same colour.
  void Text1_Aendern(const std::string& text);
  // An empty Text1 becomes "0" when left.
  void Text1_Verlassen();
  // Enter in Text1: the next entry is selected (true, back to List1); after the last one
  // entry 0 (false: the focus goes to "Ok").
  bool Naechster_Eintrag();
  // "Automatisch": checks "Gleiche Farben = Gleiche Höhen" too and computes every height from
  // the thickness and the colour; then entry 0 is selected. Unchecking keeps the heights.
  void Automatisch_Setzen(bool an);
  // Refused (stays checked) while "Automatisch" is on.
  void Gleiche_Farben_Setzen(bool an);

  // "Ok" (busy pointer while it runs): ZPos of every row from the list, walking the entries
  // along the object numbers.
  void Uebernehmen(Kern& k) const;
};

// The automatic height in mm of a colour for thickness dicke_mm: colour 1 cuts 0.5 mm through,
// colour c > 1 goes dicke / c deep, floored to whole µm. No value for a colour below 1 or no
// number: such an object keeps its height.
std::optional<double> Automatische_Hoehe(double dicke_mm, const std::string& farbe);

}  // namespace nczam
