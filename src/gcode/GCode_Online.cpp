// The online G-code link: opening, the send protocol with echo check and resend, the answers of the controller.
#include "gcode/GCode_Online.h"

#include <algorithm>
#include <chrono>

#include "core/Achsformeln.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Zeile.h"

namespace nczam {

namespace {

using Uhr = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kEreignisabstand{5};
// The serial control's error number for a port that does not open.
constexpr long kPort_nicht_geoeffnet = 8002;
using Art = Verbindungsprotokoll::Richtung;

// The echo matches when the answer, after line ends left over from the answer before, begins
// with the line.
bool echo_passt(const std::string& empfangen, std::string_view zeile) {
  std::string_view e = empfangen;
  while (!e.empty() && (e.front() == '\r' || e.front() == '\n')) e.remove_prefix(1);
  return e.substr(0, zeile.size()) == zeile;
}

// Ends the link's work: the note in the log, Abbruch, and the message.
void aufgeben(Kern& k, GCode_Zustand& g, const std::string& meldung) {
  g.Protokoll.Eintragen(Art::Meldung, meldung);
  k.Stopp.Abbruch = true;
  std::string text = meldung;
  text += "\rDie Übertragung wurde abgebrochen; das Verbindungsprotokoll zeigt den Verlauf.";
  k.Ob.Meldung(text, "Fehler", Symbol::Fehler, Knoepfe::OK);
}

// Three numbers separated by ";" (the last ends at ";" or ")"), "." as decimal point. A missing
// separator leaves the remaining values unchanged. Returns how many were read.
size_t drei_zahlen(std::string_view text, std::array<double, 3>& werte) {
  for (size_t i = 0; i < 3; ++i) {
    const size_t ende = i < 2 ? text.find(';') : text.find_first_of(";)");
    if (ende == std::string_view::npos) return i;
    werte[i] = Zahlwert(text.substr(0, ende));
    text.remove_prefix(ende + 1);
  }
  return 3;
}

}  // namespace

bool GCode_Verbindung_Oeffnen(Kern& k, GCode_Zustand& g) {
  if (g.Port == nullptr) {
    k.Ob.Meldung("Port wurde nicht geöffnet\rBitte COM ändern", "NC ZAM", Symbol::Keins, Knoepfe::OK);
    return false;
  }
  if (g.Port->Offen()) return true;
  std::string fehler;
  if (!g.Port->Oeffnen(GCode_Leitungseinstellung(), fehler)) {
    g.Protokoll.Eintragen(Art::Meldung, g.Port->Geraet() + ": " + fehler);
    k.Fehler.Setzen(kPort_nicht_geoeffnet, g.Port->Geraet() + ": " + fehler);
    Fehlermeldung_Zeigen(k);
    k.Ob.Meldung("Port wurde nicht geöffnet\rBitte COM ändern", "NC ZAM", Symbol::Keins, Knoepfe::OK);
    return false;
  }
  g.Protokoll.Eintragen(Art::Meldung, g.Port->Geraet() + " geöffnet (57600,N,8,1, RTS/CTS)");
  for (const char* gruss : {"K\r", "W\r", "E\r"}) {
    g.Port->Schreiben(gruss);
    g.Protokoll.Eintragen(Art::Gesendet, gruss);
  }
  // The greeting's answers are taken as they come, whatever their length, until the line is
  // quiet for a moment, so that they are not mistaken for the echo of the first line.
  g.Gesendete_Laenge = 1;
  const auto bis = Uhr::now() + g.Grenzen.Antwortzeit;
  while (Uhr::now() < bis && g.Port->Warten_auf_Daten(20)) {
  }
  return true;
}

bool GCode_Online_Starten(Kern& k, GCode_Zustand& g) {
  k.Stopp.Abbruch = false;
  if (!GCode_Verbindung_Oeffnen(k, g)) return false;
  // What a stopped run left unread is no answer to the lines that follow.
  g.Port->Eingang_Leeren();
  GCode_Zeile(k, g, "K");
  k.Ob.Ereignisse_Abarbeiten();
  GCode_Zeile(k, g, "%");
  GCode_Zeile(k, g, "G54");
  GCode_Zeile(k, g, "M3");
  return !k.Stopp.Abbruch;
}

bool GCode_Senden(Kern& k, GCode_Zustand& g, std::string_view zeile) {
  Serielle_Schnittstelle& port = *g.Port;
  std::string mit_cr(zeile);
  mit_cr += '\r';
  int ohne_echo = 0;
  int falsch = 0;
  // The wait ends at once on Abbruch ("Abbrechen") or a STOP request, which becomes Abbruch.
  const auto angehalten = [&k, &g]() {
    if (k.Stopp.Stopp_Anforderung) {
      k.Stopp.Stopp_Anforderung = false;
      k.Stopp.Abbruch = true;
    }
    if (k.Stopp.Abbruch) g.Protokoll.Eintragen(Art::Meldung, "angehalten");
    return k.Stopp.Abbruch;
  };
  while (true) {
    // Window events run once before each line (at most every few milliseconds, so that a fast
    // controller is not slowed down by them) and while the echo is awaited.
    if (Uhr::now() - g.Letzte_Ereignisse >= kEreignisabstand) {
      k.Ob.Ereignisse_Abarbeiten();
      g.Letzte_Ereignisse = Uhr::now();
    }
    if (angehalten()) return false;
    if (!port.Offen()) {
      aufgeben(k, g, "Die serielle Verbindung " + port.Geraet() + " ist nicht mehr offen.");
      return false;
    }
    // Answers that came before the line belong to the lines before it.
    port.Warten_auf_Daten(0);
    if (angehalten()) return false;
    port.Schreiben(mit_cr);
    g.Protokoll.Eintragen(Art::Gesendet, mit_cr);
    g.Gesendete_Laenge = static_cast<unsigned short>(std::min<size_t>(zeile.size(), 65535));
    g.Echo_Da = false;
    const auto gesendet = Uhr::now();
    bool zeit_um = false;
    while (!g.Echo_Da) {
      // The receive event of the echo comes from the wait itself, without a detour.
      const auto rest = g.Grenzen.Wiederholzeit - (Uhr::now() - gesendet);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(rest).count();
      port.Warten_auf_Daten(static_cast<int>(std::clamp<long long>(ms, 1, 20)));
      if (g.Echo_Da) break;
      k.Ob.Ereignisse_Abarbeiten();
      g.Letzte_Ereignisse = Uhr::now();
      if (g.Echo_Da) break;
      if (angehalten()) return false;
      if (Uhr::now() - gesendet >= g.Grenzen.Wiederholzeit) {
        zeit_um = true;
        break;
      }
    }
    if (zeit_um) {
      if (++ohne_echo > g.Grenzen.Stille_Wiederholungen) {
        aufgeben(k, g, "Die Steuerung antwortet nicht: die Zeile \"" + std::string(zeile) + "\" blieb nach " +
                           std::to_string(ohne_echo) + " Versuchen ohne Echo.");
        return false;
      }
      g.Protokoll.Eintragen(Art::Meldung, "kein Echo, Zeile wird wiederholt");
      continue;
    }
    if (echo_passt(g.Empfangstext, zeile)) {
      k.Stopp.Abbruch = false;
      return true;
    }
    if (angehalten()) return false;
    if (++falsch > g.Grenzen.Falsche_Echos) {
      aufgeben(k, g, "Die Steuerung hat die Zeile \"" + std::string(zeile) + "\" " + std::to_string(falsch) +
                         "-mal falsch zurückgesendet.");
      return false;
    }
    g.Protokoll.Eintragen(Art::Meldung, "falsches Echo, Zeile wird wiederholt");
  }
}

void Antwort_Auswerten(Kern& k, GCode_Zustand& g) {
  if (k.Stopp.Abbruch || g.Port == nullptr) return;
  Serielle_Schnittstelle& port = *g.Port;
  // An answer is complete when it is longer than the line sent; a shorter one is taken after
  // the answer wait.
  const auto bis = Uhr::now() + g.Grenzen.Antwortzeit;
  while (port.Wartend() <= g.Gesendete_Laenge && Uhr::now() < bis && port.Offen()) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(bis - Uhr::now()).count();
    port.Warten_auf_Daten(static_cast<int>(std::clamp<long long>(ms, 1, 20)));
  }
  if (port.Wartend() <= 0) return;
  g.Empfangstext = port.Lesen();
  g.Protokoll.Eintragen(Art::Empfangen, g.Empfangstext);
  g.Anzeige.Empfangsfeld(g.Empfangstext);
  const std::string text = g.Empfangstext;
  if (text.find("L54") != std::string::npos) G54_Lesen(k, g, text);
  if (!text.empty() && (text.front() == 'K' || text.front() == '(')) Positionsantwort_Lesen(k, g, text);
  g.Echo_Da = true;
  if (text.find("CNC") != std::string::npos) g.Empfangstext.clear();
}

void G54_Lesen(Kern& k, GCode_Zustand& g, std::string_view text) {
  g.Anzeige.Handfenster_Freigeben();
  const size_t l54 = text.find("L54");
  if (l54 != std::string_view::npos) {
    std::string_view rest = text.substr(l54 + 3);
    const size_t auf = rest.find('(');
    if (auf != std::string_view::npos) drei_zahlen(rest.substr(auf + 1), k.Pos.Nullpunkt_mm);
  }
  g.Anzeige.Positionen_Anzeigen();
}

void Positionsantwort_Lesen(Kern& k, GCode_Zustand& g, std::string_view text) {
  g.Anzeige.Handfenster_Freigeben();
  const size_t auf = text.find('(');
  const std::string_view status = text.substr(0, auf);
  if (status.find_first_of("01") != std::string_view::npos) k.Stopp.Abbruch = false;
  if (status.find('2') != std::string_view::npos) k.Stopp.Abbruch = true;
  if (auf != std::string_view::npos) {
    // Only the axes whose numbers were there change.
    std::array<double, 3> mm{};
    const size_t gelesen = drei_zahlen(text.substr(auf + 1), mm);
    for (size_t a = 0; a < gelesen; ++a) {
      const auto achse = static_cast<Achse>(a);
      const auto steps = [&k, achse](double um) {
        return achse == X ? Steps_X(k.Einst, um) : achse == Y ? Steps_Y(k.Einst, um) : Steps_Z(k.Einst, um);
      };
      k.Pos.RefPosition[a] = steps(mm[a] * 1000);
      k.Pos.IstPosition[a] = static_cast<double>(steps((mm[a] - k.Pos.Nullpunkt_mm[a]) * 1000));
    }
  }
  g.Anzeige.Positionen_Anzeigen();
}

void GCode_Spiel_Richtung(Kern& k, GCode_Zustand& g, double x, double y, double z) {
  const std::array<double, 3> ziel{x, y, z};
  bool versetzt = false;
  for (size_t a = 0; a < 3; ++a) {
    const int richtung = ziel[a] >= k.Pos.GCode_Position[a] ? 1 : -1;
    k.Pos.Richtung[a] = richtung;
    g.Versatz[a] = 0;
    if (richtung != k.Pos.LetzteRichtung[a]) {
      k.Pos.LetzteRichtung[a] = richtung;
      g.Versatz[a] = k.Einst.Spiel_mm[a] * richtung;
      versetzt = versetzt || g.Versatz[a] != 0;
    }
  }
  if (versetzt) {
    std::string zeile = "# G1 X";
    GCode_Zahl_Anhaengen(zeile, k.Pos.GCode_Position[X] + g.Versatz[X]);
    zeile += " Y";
    GCode_Zahl_Anhaengen(zeile, k.Pos.GCode_Position[Y] + g.Versatz[Y]);
    zeile += " Z";
    GCode_Zahl_Anhaengen(zeile, k.Pos.GCode_Position[Z] + g.Versatz[Z]);
    GCode_Zeile(k, g, zeile);
  }
  for (size_t a = 0; a < 3; ++a) k.Pos.GCode_Position[a] = ziel[a] + g.Versatz[a];
}

}  // namespace nczam
