// The file choice shared by the import commands: dialog, caption, last paths, menu enabling.
#include "import/Importdialog.h"

namespace nczam {

std::optional<std::string> Importpfad_ohne_Endung(const std::string& pfad) {
  if (pfad.size() < 5) return std::nullopt;
  const auto punkt = pfad.find('.', pfad.size() - 5);
  return punkt == std::string::npos ? pfad : pfad.substr(0, punkt);
}

std::optional<std::string> Importdatei_Waehlen(Kern& k, const std::string& titel, const std::string& filter,
                                               int vorbelegt, const std::string& muster) {
  // 1. The dialog opens at the last import path, without its extension.
  const auto vorschlag = Importpfad_ohne_Endung(k.Einst.LetzterImportpfad);
  if (!vorschlag) {
    k.Fehler.Setzen(Fehlernummer::Ungueltiger_Aufruf);
    return std::nullopt;
  }
  const auto auswahl = k.Ob.Datei_Oeffnen(titel, filter, vorbelegt, *vorschlag);
  if (!auswahl) {
    k.Fehler.Setzen(Fehlernummer::Abbruch_Dateidialog);
    return std::nullopt;
  }
  // 2./3. An empty name or the bare pattern ends the command, with the caption.
  if (auswahl->Pfad.empty() || auswahl->Pfad == muster) {
    k.Ob.Titel_Setzen("NC-ZAM " + auswahl->Pfad);
    return std::nullopt;
  }
  // 4. The chosen file is the last import path; it becomes the current file, the caption
  // and the menus follow, when the import succeeds (Importdatei_Uebernehmen).
  k.Einst.LetzterImportpfad = auswahl->Pfad;
  return auswahl->Pfad;
}

void Importdatei_Uebernehmen(Kern& k, const std::string& pfad) {
  k.Einst.LetzteDatei = pfad;
  k.Ob.Titel_Setzen("NC-ZAM " + pfad);
  // Saving under a name, appending and saving marked parts are possible now.
  k.Ob.Befehl_Freigeben(Befehl::Speichern, false);
  k.Ob.Befehl_Freigeben(Befehl::Speichern_unter, true);
  k.Ob.Befehl_Freigeben(Befehl::Hinzufuegen, true);
  k.Ob.Befehl_Freigeben(Befehl::Markierte_Speichern, true);
}

}  // namespace nczam
