// nc-zam: the desktop program.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Kommandozeile.h"
#include "core/Version.h"
#include "app/ui/Haubtprogramm.h"
#include "settings/Ablageorte.h"

namespace {

const std::string kHilfe = std::string(
    "Aufruf: nc-zam [--einstellungen ORDNER] [--port PORT] [--seriell GERÄT] [DATEI]\n"
    "\n"
    "NC-ZAM: 2½-D-Fräsen auf kleinen Schrittmotor-Fräsmaschinen.\n"
    "\n"
    "DATEI: ein Auftrag (.ZMW, .ZMG) wird geöffnet, eine Zeichnung (.plt, .hpgl, .dxf, .nc und\n"
    "die anderen G-Code-Endungen) importiert, wie es die Befehle des Menüs \"Datei\" tun.\n"
    "\n"
    ) + nczam::Optionen_Hilfetext;

bool gesetzt(const char* variable) {
  const char* wert = std::getenv(variable);
  return wert != nullptr && *wert != '\0';
}

// Whether Qt will find a display; without one it would abort instead of saying why.
bool Anzeige_vorhanden(int argc, char** argv) {
  if (gesetzt("QT_QPA_PLATFORM") || gesetzt("DISPLAY") || gesetzt("WAYLAND_DISPLAY")) return true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "-platform" || a == "--platform") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nczam;
  Startoptionen o = Startoptionen_Lesen(std::vector<std::string>(argv + 1, argv + argc));
  Port_aus_Umgebung(o, std::getenv("NCZAM_PORT"));
  Seriell_aus_Umgebung(o, std::getenv("NCZAM_SERIELL"));
  if (const auto ende = Startoptionen_Beantworten(o, "nc-zam", kHilfe)) return *ende;
  if (!Anzeige_vorhanden(argc, argv)) {
    std::cerr << "nc-zam: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt).\n";
    return 1;
  }

  QApplication app(argc, argv);
  // QApplication switches the C library to the user's locale. The number helpers do not
  // depend on it; the C number format stays as a second guard for anything that might.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("NC-ZAM"));
  QApplication::setApplicationVersion(QString::fromUtf8(Programmversion()));
  // Qt's own dialogs (file dialogs) in German, where the translations are installed.
  QTranslator qt_texte;
  if (qt_texte.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_texte);

  Fensterstart start;
  start.Orte = Ablageorte_Bestimmen(Programmordner_Ermitteln(argv[0]), o.Einstellungsordner);
  if (o.Port) start.Port = *o.Port;
  if (o.Seriell) start.Seriell = *o.Seriell;
  // The file named, read again once QApplication has taken its own options out of argv.
  const Startoptionen ohne_qt = Startoptionen_Lesen(std::vector<std::string>(argv + 1, argv + argc));
  if (!ohne_qt.Rest.empty()) start.Datei = ohne_qt.Rest.front();
  Haubtprogramm fenster(std::move(start));
  fenster.showMaximized();
  return QApplication::exec();
}
