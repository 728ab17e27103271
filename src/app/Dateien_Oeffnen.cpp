// Files opened by name (command line, a file dropped on the window, "Zuletzt geöffnet"), and the list of recent files.
#include "app/Dateien_Oeffnen.h"

#include <algorithm>
#include <cctype>

#include "app/Programm.h"
#include "core/Shell.h"
#include "core/Textdatei.h"
#include "import/Importbefehle.h"

namespace nczam {

namespace {

std::string gross(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The four commands that Dateibefehl_nach_Endung can return; Nach_Befehl checks only these to
// decide whether the recent list gains an entry.
bool dateibefehl(Befehl b) {
  return b == Befehl::Oeffnen || b == Befehl::Import_HPGL || b == Befehl::Import_DXF || b == Befehl::Import_GCode;
}

}  // namespace

std::filesystem::path Zuletzt_Datei(const Ablageorte& orte) { return orte.Einstellungsordner / "NC-ZAM-Zuletzt.txt"; }

// Splits the text at '\n' and drops a trailing '\r', so files with CRLF line ends read the same.
// It skips empty lines and repeated paths and stops at Zuletzt_Hoechstens entries. Example:
// "a\r\nb\n" gives "a" and "b"; the empty piece after the last '\n' is skipped.
void Zuletzt_Laden(Kern& k, Zuletzt_geoeffnet& z) {
  z.Dateien.clear();
  Fehlerzustand fehler;
  const auto text = Textdatei_Lesen(Zuletzt_Datei(k.Orte), fehler);
  if (text) {
    std::size_t anfang = 0;
    while (anfang <= text->size() && z.Dateien.size() < Zuletzt_Hoechstens) {
      std::size_t ende = text->find('\n', anfang);
      if (ende == std::string::npos) ende = text->size();
      std::string zeile = text->substr(anfang, ende - anfang);
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      if (!zeile.empty() && std::find(z.Dateien.begin(), z.Dateien.end(), zeile) == z.Dateien.end())
        z.Dateien.push_back(std::move(zeile));
      anfang = ende + 1;
    }
  }
  // Called even when the file could not be read, so the menu also shows the cleared list.
  if (z.Geaendert) z.Geaendert();
}

void Zuletzt_Eintragen(Kern& k, Zuletzt_geoeffnet& z, const std::string& datei) {
  if (datei.empty()) return;
  std::error_code fehler_fs;
  // Making the path absolute and normal stores one entry for a file reached by different relative
  // paths; if that fails, the name is kept as given.
  const std::filesystem::path voll = std::filesystem::absolute(datei, fehler_fs);
  const std::string eintrag = fehler_fs ? datei : voll.lexically_normal().string();
  // Removing any earlier copy before inserting at the front moves a reopened file to the top
  // instead of listing it twice.
  std::erase(z.Dateien, eintrag);
  z.Dateien.insert(z.Dateien.begin(), eintrag);
  if (z.Dateien.size() > Zuletzt_Hoechstens) z.Dateien.resize(Zuletzt_Hoechstens);
  // The whole list is rewritten on every entry.
  if (!Textdatei_Schreiben(Zuletzt_Datei(k.Orte), z.Dateien, k.Fehler)) Fehlermeldung_Zeigen(k);
  if (z.Geaendert) z.Geaendert();
}

std::optional<Dateibefehl> Dateibefehl_nach_Endung(const std::filesystem::path& datei) {
  const std::string endung = gross(datei.extension().string());
  // The ending is compared upper-cased, so ".zmw" matches too. Both job endings run the same
  // command and differ only in the filter entry, 1 or 2.
  if (endung == ".ZMW") return Dateibefehl{Befehl::Oeffnen, 1};
  if (endung == ".ZMG") return Dateibefehl{Befehl::Oeffnen, 2};
  const auto format = Zeichnungsformat_nach_Endung(datei);
  if (!format) return std::nullopt;
  switch (*format) {
    case Zeichnungsformat::HPGL: return Dateibefehl{Befehl::Import_HPGL, 1};
    case Zeichnungsformat::DXF: return Dateibefehl{Befehl::Import_DXF, 1};
    case Zeichnungsformat::GCode: return Dateibefehl{Befehl::Import_GCode, 2};
  }
  // Reached only for a format value outside the three cases above.
  return std::nullopt;
}

bool Datei_Oeffnen(Programm& p, const std::filesystem::path& datei) {
  const std::string name = datei.string();
  const auto befehl = Dateibefehl_nach_Endung(datei);
  if (!befehl) {
    p.Ob.Meldung("Die Datei " + name +
                     " kann NC-ZAM nicht öffnen.\rZAM Dateien (.ZMW, .ZMG) werden geöffnet, HPGL (.plt, .hpgl), DXF "
                     "(.dxf) und G-Code (.nc, .ngc, .tap, .gcode, .cnc, .din) importiert.",
                 "NC ZAM", Symbol::Fehler, Knoepfe::OK);
    return false;
  }
  std::error_code fehler;
  if (befehl->Id == Befehl::Oeffnen && !std::filesystem::is_regular_file(datei, fehler)) {
    // Checked before the job command empties the table for the file.
    p.Fehler.Setzen(Fehlernummer::Datei_nicht_gefunden, "Datei nicht gefunden: " + name);
    Fehlermeldung_Zeigen(p);
    return false;
  }
  // Sets the file answer before the command runs and clears it right after, so later file dialogs
  // ask the user again.
  p.Ob.Datei_Vorgeben(Dateiauswahl{name, befehl->Filtereintrag});
  const bool lief = p.Befehle.Ausfuehren(befehl->Id);
  p.Ob.Datei_Vorgeben(std::nullopt);
  return lief;
}

// Any hooks already set are moved into the new ones and run first, so earlier behaviour is kept.
void Zuletzt_Anbinden(Programm& p) {
  auto vor = std::move(p.Befehle.Vor_Befehl);
  auto nach = std::move(p.Befehle.Nach_Befehl);
  p.Befehle.Vor_Befehl = [&p, vor](Befehl b) {
    if (vor) vor(b);
    // Taken before every command, file command or not, so Nach_Befehl can compare against them.
    p.Zuletzt.Pool_vorher = p.Tabelle.Poolnummer();
    p.Zuletzt.Stand_vorher = p.Tabelle.Aenderungsstand();
  };
  p.Befehle.Nach_Befehl = [&p, nach](Befehl b) {
    if (nach) nach(b);
    if (dateibefehl(b)) {
      // A job counts as opened when the table is bound to its file and unchanged since; a
      // drawing when a new table took the old one's place.
      const bool geoeffnet =
          b == Befehl::Oeffnen
              ? p.Tabelle.Aenderungsstand() != p.Zuletzt.Stand_vorher && !p.Job.Datei.empty() &&
                    p.Job.Datei == p.Einst.LetzteDatei && p.Shell.Gespeicherter_Stand == p.Tabelle.Aenderungsstand()
              : p.Tabelle.Poolnummer() != p.Zuletzt.Pool_vorher;
      if (geoeffnet) Zuletzt_Eintragen(p, p.Zuletzt, p.Einst.LetzteDatei);
    }
    // Runs after every command, not only file commands, so the undo history display stays current.
    Verlauf_Anzeigen(p);
  };
}

}  // namespace nczam
