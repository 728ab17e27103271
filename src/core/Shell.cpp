// Procedures shared by the whole program: error report, key filter, busy pointer, renumbering.
#include "core/Shell.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/Zahlentext.h"

namespace nczam {

// The report is one text with "\r" between its lines: a file access error
// (Fehlernummer::Pfad_Dateizugriff) gets the extra first line "Datei ist schreibgeschützt", and
// the description always comes last, after the line with the number.
std::string Fehlermeldung_Text(long nummer, const std::string& beschreibung) {
  std::string text;
  if (nummer == Fehlernummer::Pfad_Dateizugriff) text = "Datei ist schreibgeschützt\r";
  text += "Fehler # " + Zahl_mit_Vorzeichenstelle(static_cast<double>(nummer)) + " wurde ausgelöst von " +
          "NC-ZAM " + "\r" + beschreibung;
  return text;
}

void Kern::befehle_absichern() {
  // The copy of the table from before a command is kept while the table does not change (the
  // same pool, the same change stand): commands that only look, ask or draw take no new copy.
  struct Sicherung {
    std::optional<Punkttabelle> tabelle;
    std::uint64_t pool = 0;
    std::uint64_t stand = 0;
  };
  // Held by a shared pointer so that the Sichern hook and every restore closure it returns use the
  // same cached copy.
  auto sicherung = std::make_shared<Sicherung>();
  Befehle.Absichern({
      .Sichern =
          [this, sicherung]() -> std::function<void()> {
            Sicherung& s = *sicherung;
            // A new copy is taken only when there is none yet, or when the pool number or the
            // change stand differs from when the copy was taken.
            if (!s.tabelle || s.pool != Tabelle.Poolnummer() || s.stand != Tabelle.Aenderungsstand()) {
              s.tabelle.reset();  // the old copy goes before the new one is taken
              s.tabelle.emplace(Tabelle);
              s.pool = Tabelle.Poolnummer();
              s.stand = Tabelle.Aenderungsstand();
            }
            // The cursor and counters beside the cells change without a change stand.
            const Punkttabelle& t = Tabelle;
            // The cursor, counters and range fields are captured by value now, at Sichern time,
            // because the cached copy may be older than their present values.
            return [this, sicherung, objekt = t.AktuellesObjekt, zeile = t.AktuelleZeile, anzahl = t.Objektanzahl,
                    letzte = t.Bereich_Letzte, bereiche = t.Bereich_Anzahl] {
              // Restoring moves the copy into the table, so the copy is used up; the reset leaves
              // the optional empty, and the next Sichern must therefore take a fresh copy.
              Tabelle = std::move(*sicherung->tabelle);
              sicherung->tabelle.reset();
              Tabelle.AktuellesObjekt = objekt;
              Tabelle.AktuelleZeile = zeile;
              Tabelle.Objektanzahl = anzahl;
              Tabelle.Bereich_Letzte = letzte;
              Tabelle.Bereich_Anzahl = bereiche;
            };
          },
      .Melden =
          [this](const Fehlerzustand& fehler) {
            // The overlay of a long command is removed before the stored error is shown.
            Anzeige.Overlay_Text("");
            Fehler = fehler;
            Fehlermeldung_Zeigen(*this);
          },
  });
}

std::string Stoppgrund_Text(Stoppgrund grund) {
  switch (grund) {
    case Stoppgrund::Keiner: return "";
    case Stoppgrund::Stopp: return "STOP";
    case Stoppgrund::Not_Aus: return "NOT AUS";
    case Stoppgrund::Endschalter_X: return "Endschalter X";
    case Stoppgrund::Endschalter_Y: return "Endschalter Y";
    case Stoppgrund::Endschalter_Z: return "Endschalter Z";
    case Stoppgrund::Steuerung: return "Steuerung meldet Stopp";
    case Stoppgrund::Verbindung_weg: return "Verbindung zur Steuerung unterbrochen";
    case Stoppgrund::Abbrechen: return "Abbrechen";
  }
  return "";
}

void Fehlermeldung_Zeigen(Kern& k) {
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  // The pointer is reset even when no error is pending.
  if (!k.Fehler.Anstehend()) return;
  const std::string text = Fehlermeldung_Text(k.Fehler.Nummer, k.Fehler.Beschreibung);
  // Cleared before the box opens, so the error no longer counts as pending while the box is shown.
  k.Fehler.Loeschen();
  k.Ob.Meldung(text, "Fehler", Symbol::Fehler, Knoepfe::OK);
}

int Zifferntasten_Filter(int taste) {
  // Codes are ASCII: 8 backspace, 45 '-', 46 '.', 44 ',', 48 to 57 the digits. For example, 46
  // becomes 44 and 65 becomes 0.
  if (taste == 8 || taste == 45) return taste;
  if (taste == 46 || taste == 44) return 44;
  if (taste < 48 || taste > 57) return 0;
  return taste;
}

void Mauszeiger_Beschaeftigt(Kern& k, int code) {
  if (code == Zeiger_Beschaeftigt) {
    k.Shell.Beschaeftigt = true;
  } else if (code == Zeiger_Normal) {
    k.Shell.Beschaeftigt = false;
  }
  k.Ob.Mauszeiger(code);
}

void Taskleiste_Zeigen(Kern& k) { k.Ob.Taskleiste_Zeigen(); }

double Kreiszahl_Berechnen() { return 4.0 * std::atan(1.0); }

long Objekte_Nummerieren(Kern& k) {
  // An empty table is not renumbered, and the fields are left unchanged; the stored count is
  // returned.
  if (k.Tabelle.Leer()) return k.Tabelle.Objektanzahl;
  const long anzahl = k.Tabelle.Objekte_Nummerieren();
  const std::string text = Zahl_als_Text(static_cast<double>(anzahl));
  k.Anzeige.Feld_Setzen(Feld::Anzahl, text);
  k.Anzeige.Feld_Setzen(Feld::Auswahl, text);
  return anzahl;
}

}  // namespace nczam
