// All program-wide state in one object: the point table, settings, positions, flags and platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/Einstellungen.h"
#include "core/Oberflaeche.h"
#include "core/Positionen.h"
#include "core/Punkttabelle.h"
#include "core/Zeilenvorlage.h"

namespace nczam {

// Error numbers of the Windows-era program that messages and callers rely on.
namespace Fehlernummer {
inline constexpr long Ueberlauf = 6;
inline constexpr long Typen_unvertraeglich = 13;
inline constexpr long Datei_nicht_gefunden = 53;
inline constexpr long Eingabe_hinter_Dateiende = 62;
inline constexpr long Pfad_Dateizugriff = 75;
inline constexpr long Abbruch_Dateidialog = 32755;
}  // namespace Fehlernummer

// The pending error of a command, reported by Fehlermeldung_Zeigen.
struct Fehlerzustand {
  long Nummer = 0;
  std::string Beschreibung;
  void Setzen(long nummer, std::string beschreibung) {
    Nummer = nummer;
    Beschreibung = std::move(beschreibung);
  }
  void Loeschen() { Setzen(0, {}); }
  bool Anstehend() const { return Nummer != 0; }
};

struct Shellzustand {
  bool Konturmodus = false;
  double Kreiszahl = 3.141592653589793;
  bool Beschaeftigt = false;
  bool Rohtabelle_sichtbar = false;
  // Change stand of the point table when it was last loaded or saved.
  std::uint64_t Gespeicherter_Stand = 0;
  // The tool name the milling run remembers for its tool-change check.
  std::string Gemerktes_Werkzeug;
};

struct Stoppzustand {
  bool Abbruch = false;
  bool Stopp_Anforderung = false;
};

// Where the program lives and where its settings files are kept.
struct Ablageorte {
  std::filesystem::path Programmordner;
  std::filesystem::path Einstellungsordner;
  std::filesystem::path Einstellungsdatei() const { return Einstellungsordner / "NC-ZAM-Win XP Parameter.INI"; }
  std::filesystem::path Positionsdatei() const { return Einstellungsordner / "NC-ZAM-Pos.INI"; }
};

class Programm {
 public:
  explicit Programm(Oberflaeche& ob) : Ob(ob) {}
  Programm(const Programm&) = delete;
  Programm& operator=(const Programm&) = delete;

  Oberflaeche& Ob;
  Punkttabelle Tabelle;
  Zeilenvorlage Vorlage;
  Einstellungen Einst;
  Positionen Pos;
  Shellzustand Shell;
  Stoppzustand Stopp;
  Fehlerzustand Fehler;
  Ablageorte Orte;
};

}  // namespace nczam
