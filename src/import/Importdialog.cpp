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
  // 2./3. Caption; an empty name or the bare pattern ends the command.
  k.Ob.Titel_Setzen("NC-ZAM " + auswahl->Pfad);
  if (auswahl->Pfad.empty() || auswahl->Pfad == muster) return std::nullopt;
  // 4. The chosen file is the last import path and the current file.
  k.Einst.LetzterImportpfad = auswahl->Pfad;
  k.Einst.LetzteDatei = auswahl->Pfad;
  // 5. Saving under a name, appending and saving marked parts are possible now.
  k.Ob.Befehl_Freigeben(Befehl::Speichern, false);
  k.Ob.Befehl_Freigeben(Befehl::Speichern_unter, true);
  k.Ob.Befehl_Freigeben(Befehl::Hinzufuegen, true);
  k.Ob.Befehl_Freigeben(Befehl::Markierte_Speichern, true);
  return auswahl->Pfad;
}

}  // namespace nczam
