// The online G-code link: opening, the send protocol with echo check and resend, the answers of the controller.
#include "gcode/GCode_Online.h"

#include <algorithm>
#include <chrono>

#include "core/Achsformeln.h"
#include "core/Shell.h"
#include "core/Textdatei.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Schreiber.h"
#include "gcode/GCode_Zeile.h"

namespace nczam {

namespace {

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

// Ends the link's work: the note in the log, the stop with its reason, and the message.
void aufgeben(Kern& k, GCode_Zustand& g, const std::string& meldung, Stoppgrund grund) {
  g.Protokoll.Eintragen(Art::Meldung, meldung);
  g.Aufgegeben = true;
  k.Stopp.Stoppen(grund);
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
  const auto bis = g.Port->Jetzt() + g.Grenzen.Antwortzeit;
  while (g.Port->Jetzt() < bis && g.Port->Warten_auf_Daten(20)) {
  }
  return true;
}

bool GCode_Online_Starten(Kern& k, GCode_Zustand& g) {
  k.Stopp.Abbruch = false;
  g.Aufgegeben = false;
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

bool GCode_Online_Fortsetzen(Kern& k, GCode_Zustand& g, double hoehe) {
  g.Aufgegeben = false;
  if (!GCode_Verbindung_Oeffnen(k, g)) return false;
  g.Port->Eingang_Leeren();
  GCode_Zeile(k, g, "K");
  k.Ob.Ereignisse_Abarbeiten();
  GCode_Zeile(k, g, "%");
  GCode_Zeile(k, g, "G54");
  // Out of the material first, at the XY where the tool stands; the spindle after that.
  GCode_Spiel(k, g, k.Pos.GCode_Position[X], k.Pos.GCode_Position[Y], hoehe);
  std::string hoch = "G0 Z";
  GCode_Zahl_Anhaengen(hoch, hoehe + g.Versatz[Z]);
  GCode_Zeile(k, g, hoch);
  GCode_Zeile(k, g, "M3");
  return !k.Stopp.Abbruch;
}

namespace {

// What the wait for an answer found.
enum class Warteergebnis { Echo, Zustand, Nichts, Angehalten };

// The wait ends at once on Abbruch ("Abbrechen") or a STOP request, which becomes the stop.
bool angehalten(Kern& k, GCode_Zustand& g) {
  if (k.Stopp.Stopp_Anforderung) {
    k.Stopp.Stopp_Anforderung = false;
    k.Stopp.Stoppen(Stoppgrund::Stopp);
  }
  if (k.Stopp.Abbruch) g.Protokoll.Eintragen(Art::Meldung, "angehalten");
  return k.Stopp.Abbruch;
}

void ereignisse(Kern& k, GCode_Zustand& g) {
  k.Ob.Ereignisse_Abarbeiten();
  g.Letzte_Ereignisse = g.Port->Jetzt();
}

void senden(GCode_Zustand& g, std::string_view zeile) {
  std::string mit_cr(zeile);
  mit_cr += '\r';
  // On the line in the bytes of the file (Windows-1252); the echo comes back in them.
  const std::string bytes = GCode_Win1252(mit_cr);
  g.Port->Schreiben(bytes);
  g.Protokoll.Eintragen(Art::Gesendet, mit_cr);
  g.Gesendete_Laenge = static_cast<unsigned short>(std::min<size_t>(bytes.size() - 1, 65535));
  g.Echo_Da = false;
}

// Waits up to frist for the echo of zeile. Answers that are not the echo (a wrong or late
// echo of an earlier line, noise) are shown and passed over; with zustand_gilt a state answer
// ("K…" or "(…") is noted: the wait then ends with Zustand instead of Nichts.
Warteergebnis warten(Kern& k, GCode_Zustand& g, std::string_view zeile, std::chrono::milliseconds frist,
                     bool zustand_gilt) {
  Serielle_Schnittstelle& port = *g.Port;
  const auto beginn = port.Jetzt();
  bool zustand = false;
  while (true) {
    if (g.Echo_Da) {
      g.Echo_Da = false;
      if (echo_passt(g.Empfangstext, zeile)) return Warteergebnis::Echo;
      if (zustand_gilt && !g.Empfangstext.empty() && (g.Empfangstext.front() == 'K' || g.Empfangstext.front() == '('))
        zustand = true;
    }
    if (angehalten(k, g)) return Warteergebnis::Angehalten;
    const auto vergangen = port.Jetzt() - beginn;
    if (vergangen >= frist) return zustand ? Warteergebnis::Zustand : Warteergebnis::Nichts;
    // The receive event of the echo comes from the wait itself, without a detour.
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - vergangen).count();
    port.Warten_auf_Daten(static_cast<int>(std::clamp<long long>(rest, 1, 20)));
    if (g.Echo_Da) continue;
    ereignisse(k, g);
  }
}

// Lines that must never reach the controller twice: moves (G0 to G3, the reference run G74)
// and the program's stops, ends and spindle starts (M0, M1, M2, M30, M3, M4). Words in
// brackets are comments.
bool doppelt_gefaehrlich(std::string_view zeile) {
  bool kommentar = false;
  for (size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (c == '(') kommentar = true;
    if (c == ')') kommentar = false;
    if (kommentar || (c != 'G' && c != 'g' && c != 'M' && c != 'm')) continue;
    size_t j = i + 1;
    while (j < zeile.size() && zeile[j] == ' ') ++j;
    long nummer = 0;
    size_t ziffern = 0;
    while (j < zeile.size() && zeile[j] >= '0' && zeile[j] <= '9' && ziffern < 6) {
      nummer = nummer * 10 + (zeile[j] - '0');
      ++j;
      ++ziffern;
    }
    if (ziffern == 0 || (j < zeile.size() && zeile[j] == '.')) continue;
    const bool g_wort = c == 'G' || c == 'g';
    if (g_wort && (nummer <= 3 || nummer == 74)) return true;
    if (!g_wort && (nummer <= 4 || nummer == 30)) return true;
  }
  return false;
}

}  // namespace

std::chrono::milliseconds GCode_Echo_Wartezeit(const Kern& k, const GCode_Zustand& g) {
  if (g.Grenzen.Wiederholzeit.count() > 0) return g.Grenzen.Wiederholzeit;
  double s = k.Einst.Echo_Wartezeit;
  if (!(s >= 0.1)) s = 0.1;
  if (s > 3600) s = 3600;
  return std::chrono::milliseconds(static_cast<long long>(s * 1000 + 0.5));
}

bool GCode_Zeile_Wiederholbar(std::string_view zeile) { return !doppelt_gefaehrlich(zeile); }

bool GCode_Senden(Kern& k, GCode_Zustand& g, std::string_view zeile) {
  Serielle_Schnittstelle& port = *g.Port;
  const auto frist = GCode_Echo_Wartezeit(k, g);
  const std::string sekunden = Zahl_als_Text(static_cast<double>(frist.count()) / 1000.0);
  int wiederholt = 0;
  while (true) {
    // Window events run once before each line (at most every few milliseconds, so that a fast
    // controller is not slowed down by them) and while the echo is awaited.
    if (port.Jetzt() - g.Letzte_Ereignisse >= kEreignisabstand) ereignisse(k, g);
    if (angehalten(k, g)) return false;
    if (!port.Offen()) {
      aufgeben(k, g, "Die serielle Verbindung " + port.Geraet() + " ist nicht mehr offen.", Stoppgrund::Verbindung_weg);
      return false;
    }
    // Answers that came before the line belong to the lines before it.
    port.Warten_auf_Daten(0);
    g.Echo_Da = false;
    if (angehalten(k, g)) return false;
    senden(g, zeile);
    Warteergebnis e = warten(k, g, zeile, frist, false);
    // 1. No echo within the wait: the line is not sent again blindly. The controller is asked
    //    for its state ("K"); a late echo that comes meanwhile confirms the line. A controller
    //    that answers the state but not the line is still at work: asked again, up to the set
    //    number of times.
    bool lebt = false;
    for (int frage = 0; (e == Warteergebnis::Nichts || e == Warteergebnis::Zustand) &&
                        frage < g.Grenzen.Stille_Wiederholungen;
         ++frage) {
      lebt = lebt || e == Warteergebnis::Zustand;
      g.Protokoll.Eintragen(Art::Meldung, "kein Echo nach " + sekunden + " s, Zustand wird abgefragt");
      senden(g, "K");
      e = warten(k, g, zeile, frist, true);
    }
    lebt = lebt || e == Warteergebnis::Zustand;
    if (e == Warteergebnis::Angehalten) return false;
    if (e == Warteergebnis::Echo) {
      // A confirmed line clears a stop the controller's status had caused, no other.
      if (k.Stopp.Grund == Stoppgrund::Keiner || k.Stopp.Grund == Stoppgrund::Steuerung) {
        k.Stopp.Abbruch = false;
        k.Stopp.Grund = Stoppgrund::Keiner;
      }
      return true;
    }
    // 2. Still unconfirmed. A silent controller ends the run; one that answers gets the line
    //    again only when a second copy can do no harm (never a move, a stop or a spindle start).
    if (!lebt) {
      aufgeben(k, g,
               "Die Steuerung antwortet nicht: kein Echo auf die Zeile \"" + std::string(zeile) + "\" nach " + sekunden +
                   " s und keine Antwort auf die Zustandsabfrage.",
               Stoppgrund::Verbindung_weg);
      return false;
    }
    if (!GCode_Zeile_Wiederholbar(zeile) || wiederholt >= g.Grenzen.Falsche_Echos) {
      aufgeben(k, g,
               "Die Steuerung antwortet nicht auf die Zeile \"" + std::string(zeile) + "\": kein Echo nach " + sekunden +
                   " s, obwohl sie ihren Zustand meldet.\rDie Zeile wird nicht noch einmal gesendet, damit sie nicht "
                   "doppelt ausgeführt wird.",
               Stoppgrund::Steuerung);
      return false;
    }
    ++wiederholt;
    g.Protokoll.Eintragen(Art::Meldung, "kein Echo, Zustand abgefragt, Zeile wird wiederholt");
  }
}

std::string GCode_Online_Stoppen(Kern& k, GCode_Zustand& g, Stoppgrund grund, bool melden) {
  k.Stopp.Stopp_Anforderung = false;
  k.Stopp.Stoppen(grund);
  g.Protokoll.Eintragen(Art::Meldung, "Halt: " + Stoppgrund_Text(grund));
  // Spindle and coolant off: "M5" and "M9", each sent once and confirmed by its echo; nothing
  // else follows, so the controller ends with the line it is working on.
  std::string bestaetigt, offen;
  const bool verbunden = g.Port != nullptr && g.Port->Offen();
  if (verbunden) {
    Serielle_Schnittstelle& port = *g.Port;
    // Within the stop the receive handling is off (Abbruch): the echo is read here.
    port.Warten_auf_Daten(0);
    port.Eingang_Leeren();
    const auto frist = std::min(GCode_Echo_Wartezeit(k, g), std::chrono::milliseconds(3000));
    bool stumm = false;
    for (const char* zeile : {"M5", "M9"}) {
      if (stumm) {
        offen += offen.empty() ? zeile : std::string(", ") + zeile;
        continue;
      }
      senden(g, zeile);
      std::string antwort;
      const auto beginn = port.Jetzt();
      while (port.Offen() && port.Jetzt() - beginn < frist) {
        antwort += port.Lesen();
        if (echo_passt(antwort, zeile) || antwort.find(std::string("\n") + zeile) != std::string::npos) break;
        port.Warten_auf_Daten(20);
      }
      antwort += port.Offen() ? port.Lesen() : std::string();
      if (!antwort.empty()) g.Protokoll.Eintragen(Art::Empfangen, antwort);
      const bool echo = echo_passt(antwort, zeile) || antwort.find(std::string("\n") + zeile) != std::string::npos;
      if (echo) {
        bestaetigt += bestaetigt.empty() ? zeile : std::string(", ") + zeile;
      } else {
        offen += offen.empty() ? zeile : std::string(", ") + zeile;
        stumm = antwort.empty();
      }
    }
  }
  std::string hinweis;
  if (!verbunden)
    hinweis = "Die Verbindung zur Steuerung ist nicht offen: Spindel und Kühlung konnten nicht ausgeschaltet werden.\r"
              "Bitte an der Maschine ausschalten.";
  else if (!offen.empty())
    hinweis = "Die Steuerung hat " + offen + " nicht bestätigt: Spindel und Kühlung bitte an der Maschine prüfen.";
  if (melden && !hinweis.empty()) k.Ob.Meldung(hinweis, "Fehler", Symbol::Fehler, Knoepfe::OK);
  return hinweis;
}

void Antwort_Auswerten(Kern& k, GCode_Zustand& g) {
  if (k.Stopp.Abbruch || g.Port == nullptr) return;
  Serielle_Schnittstelle& port = *g.Port;
  // An answer is complete when it is longer than the line sent; a shorter one is taken after
  // the answer wait.
  const auto bis = port.Jetzt() + g.Grenzen.Antwortzeit;
  while (port.Wartend() <= g.Gesendete_Laenge && port.Jetzt() < bis && port.Offen()) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(bis - port.Jetzt()).count();
    port.Warten_auf_Daten(static_cast<int>(std::clamp<long long>(ms, 1, 20)));
  }
  if (port.Wartend() <= 0) return;
  g.Empfangstext = Win1252_zu_Utf8(port.Lesen());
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
  // "0" or "1" clear a stop the controller's status caused, never one of another stop path.
  if (status.find_first_of("01") != std::string_view::npos &&
      (k.Stopp.Grund == Stoppgrund::Keiner || k.Stopp.Grund == Stoppgrund::Steuerung)) {
    k.Stopp.Abbruch = false;
    k.Stopp.Grund = Stoppgrund::Keiner;
  }
  if (status.find('2') != std::string_view::npos) k.Stopp.Stoppen(Stoppgrund::Steuerung);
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
