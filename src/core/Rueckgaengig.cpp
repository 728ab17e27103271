// Undo and redo: the steps of the commands that changed the point table, in a history bounded by memory.
#include "core/Rueckgaengig.h"

#include <utility>

#include "core/Kern.h"

namespace nczam {

Verlauf::Verlauf(Punkttabelle& tabelle, std::uint64_t& gespeichert)
    : tabelle_(tabelle), gespeichert_(gespeichert), protokoll_(tabelle) {}

// Unhooks the record only while the table still points at it, so a record hooked later by other
// code is left alone.
Verlauf::~Verlauf() {
  if (tabelle_.Protokoll() == &protokoll_) tabelle_.Protokoll_Setzen(nullptr);
}

void Verlauf::Einschalten() {
  ein_ = true;
  tabelle_.Protokoll_Setzen(&protokoll_);
  vorher_ = cursor();
}

Tabellencursor Verlauf::cursor() const {
  return {tabelle_.AktuellesObjekt, tabelle_.AktuelleZeile, tabelle_.Objektanzahl};
}

void Verlauf::cursor_setzen(const Tabellencursor& c) {
  tabelle_.AktuellesObjekt = c.AktuellesObjekt;
  tabelle_.AktuelleZeile = c.AktuelleZeile;
  tabelle_.Objektanzahl = c.Objektanzahl;
}

// Commands can nest. Only the outermost call closes pending loose changes and takes the name and
// the cursor before the step. An inner call can only make the whole step non-undoable, never
// undoable again.
void Verlauf::Beginnen(const std::string& name, bool rueckgaengig_machbar) {
  if (!ein_) return;
  if (tiefe_++ > 0) {
    machbar_ = machbar_ && rueckgaengig_machbar;
    return;
  }
  Lose_Abschliessen("Änderung");
  name_ = name;
  machbar_ = rueckgaengig_machbar;
  vorher_ = cursor();
}

// At the outermost end, an undoable command becomes a step. A non-undoable one that changed rows,
// or whose record overflowed, clears the whole history. One that only changed cells drops its
// record and keeps the older steps.
void Verlauf::Beenden() {
  if (!ein_ || tiefe_ == 0) return;
  if (--tiefe_ > 0) return;
  if (machbar_) {
    aufnehmen(name_);
  } else if (protokoll_.Zeilen_Geaendert() || protokoll_.Unvollstaendig()) {
    // Rows changed that no step takes back: the older steps would no longer fit the table.
    Leeren();
  } else {
    protokoll_.Verwerfen();
    vorher_ = cursor();
  }
  Stand_Pruefen();
}

// Drops what was recorded since the last step, outside any command, with the same rule for changed
// rows as Beenden.
void Verlauf::Folgen_Verwerfen() {
  if (!ein_ || tiefe_ > 0) return;
  if (protokoll_.Zeilen_Geaendert() || protokoll_.Unvollstaendig()) {
    Leeren();
    return;
  }
  protokoll_.Verwerfen();
  vorher_ = cursor();
}

// Changes made outside any command become a step of their own, so undo never mixes them into the
// next command's step.
void Verlauf::Lose_Abschliessen(const std::string& name) {
  if (!ein_ || tiefe_ > 0 || protokoll_.Leer()) return;
  aufnehmen(name);
}

void Verlauf::aufnehmen(const std::string& name) {
  // An overflowed record cannot restore the table, so no step can be trusted past this point.
  if (protokoll_.Unvollstaendig()) {
    Leeren();
    return;
  }
  // Marks are a choice, not an edit, and the contour, angle and step columns follow from the
  // rest: changes of these alone stay as they are and make no step.
  constexpr std::uint32_t kNebenspalten = (1U << Auswahl) | (1U << Winkel) | (1U << XKorektur) | (1U << YKorektur) |
                                          (1U << XStepDaten) | (1U << YStepDaten) | (1U << ZStepDaten);
  if (protokoll_.Leer() || protokoll_.Nur_Spalten(kNebenspalten)) {
    protokoll_.Verwerfen();
    vorher_ = cursor();
    return;
  }
  // Bytes counts the record's entries plus the step itself and its name, so that Grenze_Setzen
  // bounds the memory actually held.
  Schritt s;
  s.Name = name;
  s.Eintraege = protokoll_.Entnehmen(s.Bytes);
  s.Bytes += sizeof(Schritt) + name.size();
  s.Vorher = vorher_;
  s.Nachher = cursor();
  s.Nummer = naechste_nummer_++;
  // A new step: what was undone cannot be done again.
  for (const Schritt& v : vor_) bytes_ -= v.Bytes;
  vor_.clear();
  bytes_ += s.Bytes;
  rueck_.push_back(std::move(s));
  vorher_ = cursor();
  begrenzen();
}

// Redo steps are dropped first, each from the front (the oldest), then undo steps. basis_ keeps
// the number of the last dropped undo step.
void Verlauf::begrenzen() {
  while (bytes_ > grenze_ && !vor_.empty()) {
    bytes_ -= vor_.front().Bytes;
    vor_.pop_front();
  }
  while (bytes_ > grenze_ && !rueck_.empty()) {
    bytes_ -= rueck_.front().Bytes;
    basis_ = rueck_.front().Nummer;
    rueck_.pop_front();
  }
}

void Verlauf::Grenze_Setzen(std::size_t bytes) {
  grenze_ = bytes;
  begrenzen();
}

void Verlauf::Leeren() {
  protokoll_.Verwerfen();
  rueck_.clear();
  vor_.clear();
  bytes_ = 0;
  // A fresh number that no step carries. With gespeichert_bekannt_ false, the saved state cannot
  // be reached again by undo.
  basis_ = naechste_nummer_++;
  gespeichert_bekannt_ = false;
  vorher_ = cursor();
  Stand_Pruefen();
}

// Undo and redo share this path. Replaying the entries is itself recorded by the hooked record,
// and Entnehmen then yields the entries that lead back the other way; the step keeps its Nummer.
// Any pending loose changes become a step first, which empties the redo list.
bool Verlauf::zuruecknehmen(std::deque<Schritt>& von, std::deque<Schritt>& nach, bool rueckwaerts) {
  if (!ein_ || tiefe_ > 0) return false;
  Lose_Abschliessen("Änderung");
  if (von.empty()) return false;
  Schritt s = std::move(von.back());
  von.pop_back();
  bytes_ -= s.Bytes;
  protokoll_.Verwerfen();
  // Takes the record's earlier entries out first, so that only the replay is taken back into the
  // step.
  Tabellenprotokoll::Zuruecknehmen(tabelle_, s.Eintraege);
  cursor_setzen(rueckwaerts ? s.Vorher : s.Nachher);
  if (protokoll_.Unvollstaendig()) {
    // No room for the way back: the table is right, the history ends here.
    Leeren();
    return true;
  }
  s.Eintraege = protokoll_.Entnehmen(s.Bytes);
  s.Bytes += sizeof(Schritt) + s.Name.size();
  bytes_ += s.Bytes;
  nach.push_back(std::move(s));
  vorher_ = cursor();
  begrenzen();
  gespeichert_folgen();
  return true;
}

bool Verlauf::Rueckgaengig() { return zuruecknehmen(rueck_, vor_, true); }

bool Verlauf::Wiederholen() {
  // Without this check, pending loose changes would become a step although there is nothing to
  // redo.
  if (vor_.empty()) return false;
  // The step comes back under its number: the saved state is found again by it.
  const bool ok = zuruecknehmen(vor_, rueck_, false);
  return ok;
}

// Setting gespeichert_ to all ones means no change count matches it, so the shell sees unsaved
// changes.
void Verlauf::gespeichert_folgen() {
  // Back at the saved state: unchanged; away from it: changed.
  if (gespeichert_bekannt_ && stelle() == gespeicherte_stelle_) {
    gespeichert_ = tabelle_.Aenderungsstand();
  } else if (gespeichert_ == tabelle_.Aenderungsstand()) {
    gespeichert_ = ~std::uint64_t{0};
  }
}

// Whenever the table matches the saved count, the current place in the history is remembered as
// the saved one.
void Verlauf::Stand_Pruefen() {
  if (gespeichert_ == tabelle_.Aenderungsstand()) {
    gespeicherte_stelle_ = stelle();
    gespeichert_bekannt_ = true;
  }
}

// Strips menu accelerator marks. For example, "A&&B" gives "A&B": the first '&' is kept because
// another '&' follows, and the second is dropped because 'B' follows. Trailing spaces are removed.
std::string Befehlsname(Befehl b) {
  const char* text = Befehlsdaten(b).Text;
  std::string name;
  if (text == nullptr) return name;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '&' && c[1] != '&' && c[1] != ' ') continue;
    name += *c;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Commands listed here run as non-undoable steps, handled by Beenden's rules for those.
bool Nicht_Rueckgaengig(Befehl b) {
  switch (b) {
    case Befehl::Manuell_fraesen:
    case Befehl::Objekte_fraesen:
    case Befehl::Maschinen_Daten:
    case Befehl::Simulationspult:
    case Befehl::Init:
    case Befehl::Konturanzeigen:
      return true;
    default:
      return false;
  }
}

void Verlauf_Anzeigen(Kern& k) {
  const Verlauf& v = k.Rueckgaengig;
  k.Ob.Befehl_Freigeben(Befehl::Rueckgaengig, v.Kann_Rueckgaengig());
  k.Ob.Befehl_Freigeben(Befehl::Wiederholen, v.Kann_Wiederholen());
  k.Ob.Befehl_Text_Setzen(Befehl::Rueckgaengig,
                          v.Kann_Rueckgaengig() ? "Rückgängig: " + v.Rueckgaengig_Name() : std::string("Rückgängig"));
  k.Ob.Befehl_Text_Setzen(Befehl::Wiederholen,
                          v.Kann_Wiederholen() ? "Wiederholen: " + v.Wiederholen_Name() : std::string("Wiederholen"));
}

void Verlauf_Anbinden(Kern& k) {
  // Undo and redo are left out, since zuruecknehmen refuses to run inside an open command.
  k.Befehle.Vor_Befehl = [&k](Befehl b) {
    if (b == Befehl::Rueckgaengig || b == Befehl::Wiederholen) return;
    k.Rueckgaengig.Beginnen(Befehlsname(b), !Nicht_Rueckgaengig(b));
  };
  k.Befehle.Nach_Befehl = [&k](Befehl b) {
    if (b == Befehl::Rueckgaengig || b == Befehl::Wiederholen) return;
    k.Rueckgaengig.Beenden();
  };
}

}  // namespace nczam
