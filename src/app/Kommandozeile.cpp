// Options shared by both executables.
#include "app/Kommandozeile.h"

#include <iostream>
#include <system_error>

#include "core/Version.h"

namespace nczam {

const char* const Optionen_Hilfetext =
    "Optionen:\n"
    "  --einstellungen ORDNER  Ordner der Einstellungsdateien (Vorgabe: der Programmordner,\n"
    "                          wenn er beschreibbar und das Programm nicht installiert ist,\n"
    "                          sonst $XDG_CONFIG_HOME/nc-zam)\n"
    "  --port PORT             Der Druckerport der Maschine: sim (simulierte Maschine, Vorgabe),\n"
    "                          ppdev:/dev/parport0 (Linux-ppdev) oder io (direkter Zugriff an der\n"
    "                          Portadresse der Einstellungen, nur für root); auch über NCZAM_PORT\n"
    "  --help                  Diese Hilfe\n"
    "  --version               Die Version\n";

Startoptionen Startoptionen_Lesen(const std::vector<std::string>& argumente) {
  Startoptionen o;
  for (size_t i = 0; i < argumente.size(); ++i) {
    const std::string& a = argumente[i];
    if (a == "--help" || a == "-h") {
      o.Hilfe = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--einstellungen") {
      if (i + 1 >= argumente.size()) {
        o.Fehler = "Nach --einstellungen fehlt der Ordner.";
        return o;
      }
      o.Einstellungsordner = argumente[++i];
    } else if (a == "--port" || a.rfind("--port=", 0) == 0) {
      std::string wert;
      if (a == "--port") {
        if (i + 1 >= argumente.size()) {
          o.Fehler = "Nach --port fehlt der Port (sim, ppdev:/dev/parport0 oder io).";
          return o;
        }
        wert = argumente[++i];
      } else {
        wert = a.substr(7);
      }
      o.Port = Portangabe_Lesen(wert);
      if (!o.Port) {
        o.Fehler = "Unbekannter Port \"" + wert + "\" (erlaubt: sim, ppdev:/dev/parport0, io).";
        return o;
      }
    } else if (a.rfind("--einstellungen=", 0) == 0) {
      o.Einstellungsordner = a.substr(16);
    } else {
      o.Rest.push_back(a);
    }
  }
  return o;
}

void Port_aus_Umgebung(Startoptionen& o, const char* nczam_port) {
  if (o.Port || nczam_port == nullptr || *nczam_port == '\0' || !o.Fehler.empty()) return;
  o.Port = Portangabe_Lesen(nczam_port);
  if (!o.Port)
    o.Fehler = std::string("Unbekannter Port in NCZAM_PORT: \"") + nczam_port + "\" (erlaubt: sim, ppdev:/dev/parport0, io).";
}

std::optional<int> Startoptionen_Beantworten(const Startoptionen& o, const char* programmname,
                                             const std::string& hilfetext) {
  if (!o.Fehler.empty()) {
    std::cerr << programmname << ": " << o.Fehler << "\n";
    return 2;
  }
  if (o.Hilfe) {
    std::cout << hilfetext;
    return 0;
  }
  if (o.Version) {
    std::cout << "NC-ZAM Version " << Programmversion() << "\n";
    return 0;
  }
  return std::nullopt;
}

std::filesystem::path Programmordner_Ermitteln(const char* argv0) {
  std::error_code fehler;
  auto selbst = std::filesystem::read_symlink("/proc/self/exe", fehler);
  if (!fehler) return selbst.parent_path();
  auto pfad = std::filesystem::absolute(argv0 ? argv0 : ".", fehler);
  return pfad.parent_path();
}

}  // namespace nczam
