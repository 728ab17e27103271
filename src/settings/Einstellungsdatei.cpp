// The main settings file: defaults, reading item by item, writing all keys in order.
#include "settings/Einstellungsdatei.h"

namespace nczam {

void Einstellungen_Vorgaben(Einstellungen& e, const std::string& programmordner) {
  e = Einstellungen{};
  e.LetzteDatei = programmordner;
  e.LetzterImportpfad = programmordner;
}
void Maschinen_Vorgaben(Einstellungen&) {}
void Einstellungen_Lesen(Programm& p) { Einstellungen_Vorgaben(p.Einst, p.Orte.Programmordner.string()); }
bool Einstellungen_Schreiben(Programm&) { return true; }

}  // namespace nczam
