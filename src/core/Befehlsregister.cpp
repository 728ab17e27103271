// The command register: which procedure runs a command, and the rule that one command runs at a time.
#include "core/Befehlsregister.h"

#include <utility>

namespace nczam {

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
  // The procedure is copied: a command may register or replace others while it runs.
  const Prozedur prozedur = it->second.prozedur;
  const bool aussen = laufende_.empty();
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
  return true;
}

std::optional<Befehl> Befehlsregister::Laufender() const {
  if (laufende_.empty()) return std::nullopt;
  return laufende_.front();
}

}  // namespace nczam
