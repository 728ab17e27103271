// The command register: which procedure runs a command, and the rule that one command runs at a time.
#include "core/Befehlsregister.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace nczam {

Fehlerzustand Ausnahme_als_Fehler(std::exception_ptr ausnahme) {
  Fehlerzustand f;
  try {
    std::rethrow_exception(std::move(ausnahme));
  } catch (const std::bad_alloc&) {
    f.Setzen(Fehlernummer::Speicher);
  } catch (const std::length_error&) {
    f.Setzen(Fehlernummer::Speicher);
  } catch (const std::overflow_error&) {
    f.Setzen(Fehlernummer::Ueberlauf);
  } catch (const std::out_of_range&) {
    f.Setzen(Fehlernummer::Index_ausserhalb);
  } catch (...) {
    f.Setzen(Fehlernummer::Interner_Fehler);
  }
  return f;
}

bool Befehlsregister::Registrieren(Befehl b, Prozedur prozedur, Art art) {
  if (eintraege_.contains(b)) {
    doppelte_.push_back(b);
    return false;
  }
  eintraege_.emplace(b, Eintrag{std::move(prozedur), art});
  return true;
}

bool Befehlsregister::Ausfuehren(Befehl b) {
  const auto it = eintraege_.find(b);
  if (it == eintraege_.end()) return false;
  if (Laeuft() && it->second.art != Art::Stopp) return false;
  // A STOP command inside a running one leaves the putting back to the outer command.
  const bool aussen = laufende_.empty();
  std::function<void()> zurueck;
  try {
    // The procedure is copied: a command may register or replace others while it runs.
    const Prozedur prozedur = it->second.prozedur;
    if (aussen && absicherung_.Sichern) zurueck = absicherung_.Sichern();
    if (aussen && Vor_Befehl) Vor_Befehl(b);
    laufende_.push_back(b);
    struct Ende {
      std::vector<Befehl>& liste;
      const std::function<void(Befehl)>* nach;
      Befehl b;
      ~Ende() {
        liste.pop_back();
        if (nach != nullptr && *nach) {
          try {
            (*nach)(b);
          } catch (...) {  // the history ends its step without throwing; nothing to add here
          }
        }
      }
    } ende{laufende_, aussen ? &Nach_Befehl : nullptr, b};
    prozedur();
  } catch (...) {
    const Fehlerzustand fehler = Ausnahme_als_Fehler(std::current_exception());
    // The saved state is handed back, not copied: putting it back needs no memory.
    if (zurueck) zurueck();
    try {
      if (absicherung_.Melden) absicherung_.Melden(fehler);
    } catch (...) {  // a report that fails in turn has nobody left to tell
    }
  }
  return true;
}

std::optional<Befehl> Befehlsregister::Laufender() const {
  if (laufende_.empty()) return std::nullopt;
  return laufende_.front();
}

}  // namespace nczam
