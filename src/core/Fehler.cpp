// Descriptions of the error numbers.
#include "core/Fehler.h"

namespace nczam {

// Fehlerzustand::Setzen(nummer) takes its text from here. A number added to Fehlernummer shows the
// general text until it gets a case of its own.
std::string Fehlerbeschreibung(long nummer) {
  switch (nummer) {
    case Fehlernummer::Ungueltiger_Aufruf: return "Ungültiger Prozeduraufruf oder ungültiges Argument";
    case Fehlernummer::Ueberlauf: return "Überlauf";
    case Fehlernummer::Speicher: return "Nicht genügend Speicher";
    case Fehlernummer::Index_ausserhalb: return "Index außerhalb des gültigen Bereichs";
    case Fehlernummer::Division_durch_Null: return "Division durch Null";
    case Fehlernummer::Typen_unvertraeglich: return "Typen unverträglich";
    case Fehlernummer::Interner_Fehler: return "Interner Fehler";
    case Fehlernummer::Datei_nicht_gefunden: return "Datei nicht gefunden";
    case Fehlernummer::Eingabe_hinter_Dateiende: return "Einlesen hinter Dateiende.";
    case Fehlernummer::Pfad_Dateizugriff: return "Fehler beim Zugriff auf Pfad/Datei";
    case Fehlernummer::Abbruch_Dateidialog: return "Abbrechen wurde ausgewählt.";
    // Any other number, 0 and negative numbers included, gets the general text.
    default: return "Anwendungs- oder objektdefinierter Fehler";
  }
}

}  // namespace nczam
