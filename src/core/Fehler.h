// The pending error of a command and the error numbers that messages and callers rely on.
#pragma once

#include <string>
#include <utility>

namespace nczam {

// Error numbers of the Windows-era program.
namespace Fehlernummer {
inline constexpr long Ungueltiger_Aufruf = 5;
inline constexpr long Ueberlauf = 6;
inline constexpr long Speicher = 7;
inline constexpr long Index_ausserhalb = 9;
inline constexpr long Division_durch_Null = 11;
inline constexpr long Typen_unvertraeglich = 13;
inline constexpr long Interner_Fehler = 51;
inline constexpr long Datei_nicht_gefunden = 53;
inline constexpr long Eingabe_hinter_Dateiende = 62;
inline constexpr long Pfad_Dateizugriff = 75;
inline constexpr long Abbruch_Dateidialog = 32755;
}  // namespace Fehlernummer

// The description an error number carries (5, 6, 7, 9, 11, 13, 51, 53, 62, 75, 32755; others a general
// text).
std::string Fehlerbeschreibung(long nummer);

// The pending error of a command, reported by Fehlermeldung_Zeigen.
struct Fehlerzustand {
  long Nummer = 0;
  std::string Beschreibung;
  void Setzen(long nummer, std::string beschreibung) {
    Nummer = nummer;
    Beschreibung = std::move(beschreibung);
  }
  // The number with its own description.
  void Setzen(long nummer) { Setzen(nummer, Fehlerbeschreibung(nummer)); }
  void Loeschen() { Setzen(0, {}); }
  bool Anstehend() const { return Nummer != 0; }
};

}  // namespace nczam
