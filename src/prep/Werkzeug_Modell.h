// The rules of the tools dialog: parallel lists per object, coupling by height, defaults, writing the tool cells.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Kern.h"

namespace nczam {

// The five edit fields Text1 .. Text5 and their lists.
enum Werkzeugfeld : int { Werkzeugname = 0, Fraeserdurchmesser, Vorschub_XY, Vorschub_Z, Zustellung_Z };
inline constexpr int Werkzeugfeldanzahl = 5;

// Correction codes of the option buttons.
inline constexpr int Korrektur_keine = 0;
inline constexpr int Korrektur_rechts = 1;
inline constexpr int Korrektur_links = 2;

class Werkzeug_Modell {
 public:
  // One entry per object: opjekt2, Höhe2, the five field lists, and Kontur01 (texts).
  struct Eintrag {
    std::string Objekt;
    std::string Hoehe;
    std::array<std::string, Werkzeugfeldanzahl> Felder;
    std::string Kontur;
  };

  // On opening (busy pointer while it runs): labels, lists, selection; a missing thickness
  // shows the refusal and leaves "Ok" disabled.
  void Laden(Kern& k);

  std::vector<Eintrag> Eintraege;
  int Auswahl = -1;
  bool Ok_frei = false;
  bool Gleiche_Hoehen = false;
  std::string Label9;  // thickness
  std::string Label1;  // object count
  std::array<std::string, Werkzeugfeldanzahl> Text;
  int Korrektur = Korrektur_keine;  // the option button shown

  // Selecting an entry: the fields and the option button from its lists.
  void Waehlen(int eintrag);
  // Every change of a field: into its list at the selected entry, and with "gleiche Höhen =
  // gleiche Werkzeuge" into every entry of the same height text.
  void Feld_Aendern(int feld, const std::string& text);
  // Clicking an option button: its code into Kontur01 the same way.
  void Korrektur_Waehlen(int code);
  // An empty field gets its default when left: "Fräser", 0, 100, 80, 0,1.
  void Feld_Verlassen(int feld);
  static const char* Vorgabe(int feld);

  // "Ok" (busy pointer while it runs): every row's tool cells from the list, walking the
  // entries along the object numbers; in contour editing then all contours (with the check).
  // Returns an error text (nothing written) when a diameter or infeed is no number.
  std::string Uebernehmen(Kern& k) const;
};

// A length in mm typed in a field to whole µm: read with Zahl_Lesen, x 1000, as number text of
// at most 15 significant digits read back with Zahlwert, floored (3,175 gives 3175).
std::optional<double> Laenge_in_um(const std::string& text);

}  // namespace nczam
