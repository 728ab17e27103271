// The NC Pilot link: the controller's frames over the serial port, its 32-byte status replies,
// the flow control on the controller's buffer, and the pauses that let window events run.
#include "ncpilot/NCP_Verbindung.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "core/Shell.h"
#include "motion/Achsen.h"
#include "motion/Endschalter_verwaltung.h"

namespace nczam {

namespace {

using Zeit = std::chrono::steady_clock;

// The error number of the serial control for a port that does not open.
constexpr long kPort_nicht_geoeffnet = 8002;
// Replies waiting beyond the one just read: up to this many are taken in order (they came
// together over a fast line); more than the controller's buffer could explain are stale.
constexpr long kRueckstau_Antworten = 100;
// Longest slice of a pause between two rounds of window events.
constexpr std::chrono::milliseconds kScheibe{5};

bool offen(const NCP_Zustand& n) { return n.Port != nullptr && n.Port->Offen(); }

void schreiben(NCP_Zustand& n, std::string_view bytes) {
  n.Port->Schreiben(bytes);
  if (n.Mitschrift) n.Mitschrift(true, bytes);
}

// A pause that ends early once fertig() holds, on Abbruch or a STOP request.
template <class Bedingung>
void warten_bis(Kern& k, NCP_Zustand& n, std::chrono::milliseconds dauer, Bedingung fertig) {
  const auto ende = NCP_Jetzt(n) + dauer;
  while (!NCP_Angehalten(k) && !fertig()) {
    const auto jetzt = NCP_Jetzt(n);
    if (jetzt >= ende) break;
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - jetzt);
    const auto scheibe = std::max(std::chrono::milliseconds(1), std::min(rest, kScheibe));
    if (offen(n))
      n.Port->Warten_auf_Daten(static_cast<int>(scheibe.count()));
    else if (n.Port != nullptr)
      n.Port->Schlafen(scheibe);
    else
      std::this_thread::sleep_for(scheibe);
    k.Ob.Ereignisse_Abarbeiten();
  }
}

// A pause that does not end on Abbruch (the stop itself needs it), without window events.
void pause_ohne_ereignisse(NCP_Zustand& n, std::chrono::milliseconds dauer) {
  if (n.Port != nullptr)
    n.Port->Schlafen(dauer);
  else
    std::this_thread::sleep_for(dauer);
}

// Close, pause, open: what the link does when it is out of step with the controller. Counted
// against the reconnect limit: more than allowed within the window, with no reply taken in
// between, stops the work (the link is lost for any use) with one message.
void neu_verbinden(Kern& k, NCP_Zustand& n, std::chrono::milliseconds pause) {
  ++n.Neuverbindungen;
  const auto jetzt = NCP_Jetzt(n);
  auto& zeiten = n.Neuverbindungszeiten;
  zeiten.push_back(jetzt);
  while (!zeiten.empty() && jetzt - zeiten.front() > n.Zeiten.Neuverbindungsfenster) zeiten.pop_front();
  if (static_cast<int>(zeiten.size()) > n.Zeiten.Neuverbindungen_hoechstens) {
    const long anzahl = static_cast<long>(zeiten.size());
    zeiten.clear();
    const bool schon_angehalten = k.Stopp.Abbruch;
    k.Stopp.Stoppen(Stoppgrund::Verbindung_weg);
    if (!schon_angehalten)
      k.Ob.Meldung("Die Steuerung NC Pilot antwortet nicht verwertbar: " + std::to_string(anzahl) +
                       " Neuverbindungen in " +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(n.Zeiten.Neuverbindungsfenster).count()) +
                       " s ohne eine brauchbare Antwort (" + std::to_string(n.Verworfene_Antworten) +
                       " Antworten verworfen).\rBitte Verbindung, Baudrate und Steuerung prüfen; der Vorgang wurde abgebrochen.",
                   "NC Pilot", Symbol::Fehler, Knoepfe::OK);
  }
  NCP_Port_Schliessen(n);
  NCP_Warten(k, n, pause);
  NCP_Port_Oeffnen(k, n);
}

void nicht_geoeffnet(Kern& k, const std::string& grund) {
  if (!grund.empty()) {
    k.Fehler.Setzen(kPort_nicht_geoeffnet, grund);
    Fehlermeldung_Zeigen(k);
  }
  k.Ob.Meldung("Port wurde nicht geöffnet\rBitte COM ändern", "NC ZAM", Symbol::Information, Knoepfe::OK);
}

}  // namespace

void NCP_Zahl(std::uint8_t* ziel, double wert) {
  // nearbyint rounds halves to even in the default rounding mode.
  double r = std::isnan(wert) ? 0.0 : std::nearbyint(wert);
  r = std::clamp(r, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(r));
  for (int i = 0; i < 4; ++i) ziel[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFFu);
}

long NCP_Zahl_Lesen(const std::uint8_t* quelle) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | quelle[i];
  return static_cast<long>(static_cast<std::int32_t>(u));
}

Leitungseinstellung NCP_Leitungseinstellung() {
  Leitungseinstellung e = *Leitungseinstellung_Lesen("115200,N,8,1");
  e.Handshaking = Handshake::Keiner;
  e.RTS_An = false;
  e.Nullen_Verwerfen = false;
  return e;
}

bool NCP_Port_Oeffnen(Kern& k, NCP_Zustand& n) {
  const int form = k.Einst.Ausgabeform;
  const bool gcode_online = form == 7 && k.Einst.GCode_in_Datei == 0;
  if (form != 4 && !gcode_online) return false;
  if (n.Port == nullptr) {
    nicht_geoeffnet(k, "");
    return false;
  }
  if (n.Port->Offen()) return true;
  std::string fehler;
  if (form == 4) {
    n.Port->Eingang_Leeren();
    n.Oeffnet = true;
    const bool offen_jetzt = n.Port->Oeffnen(NCP_Leitungseinstellung(), fehler);
    n.Oeffnet = false;
    if (!offen_jetzt) {
      nicht_geoeffnet(k, n.Port->Geraet() + ": " + fehler);
      return false;
    }
    // Whatever the line delivered before the port was ours is not a reply to us.
    n.Port->Eingang_Leeren();
    n.Rampenfolge = "00000000";
    n.Letzter_Zaehler = -1;
    return true;
  }
  if (!n.Port->Oeffnen(GCode_Leitungseinstellung(), fehler)) {
    nicht_geoeffnet(k, n.Port->Geraet() + ": " + fehler);
    return false;
  }
  for (const char* gruss : {"K\r", "W\r", "E\r"}) n.Port->Schreiben(gruss);
  return true;
}

void NCP_Port_Schliessen(NCP_Zustand& n) {
  if (offen(n)) n.Port->Schliessen();
  n.Sendet = false;
}

void NCP_Ausgabeform_Gewaehlt(Kern& k, NCP_Zustand& n) {
  switch (k.Einst.Ausgabeform) {
    case 4:
      n.Anzeige->Empfangspuffer(0);
      n.Rampenfolge = "00000000";
      NCP_Port_Oeffnen(k, n);
      NCP_Weckfolge(n);
      break;
    case 7:
      NCP_Port_Oeffnen(k, n);
      break;
    default:
      NCP_Port_Schliessen(n);
      n.Anzeige->Empfangspuffer(0);
      break;
  }
}

void NCP_Weckfolge(NCP_Zustand& n) {
  if (!offen(n)) return;
  const std::array<char, 64> null{};
  schreiben(n, std::string_view(null.data(), null.size()));
}

void NCP_Sendepuffer_Leeren(NCP_Zustand& n) { n.Sendepuffer.fill(0); }

void NCP_Senden(Kern& k, Bewegung& b, NCP_Zustand& n) {
  if (NCP_Angehalten(k)) return;
  if (offen(n)) {
    n.Sendet = true;
    n.Rahmenzaehler = n.Rahmenzaehler >= 255 ? 0 : n.Rahmenzaehler + 1;
    n.Sendepuffer[59] = static_cast<std::uint8_t>(n.Rahmenzaehler);
    std::array<char, 64> rahmen{};
    std::transform(n.Sendepuffer.begin(), n.Sendepuffer.end(), rahmen.begin(),
                   [](std::uint8_t c) { return static_cast<char>(c); });
    schreiben(n, std::string_view(rahmen.data(), rahmen.size()));
    --n.Freie_Rahmen;
    n.Segmentzahl = 0;
    NCP_Sendepuffer_Leeren(n);
    NCP_Empfangen(k, b, n);
    // Window events after every frame, so that STOP acts before the next one, however much
    // room the controller's buffer still has.
    k.Ob.Ereignisse_Abarbeiten();
  } else {
    k.Ob.Meldung("port ist nicht offen NOT AUS wird gesetzt", "NC ZAM", Symbol::Keins, Knoepfe::OK);
    k.Stopp.Stoppen(Stoppgrund::Verbindung_weg);
  }
  // Flow control: the controller's buffer takes no more than this; wait for it to drain.
  const auto beginn = NCP_Jetzt(n);
  while (!NCP_Angehalten(k) && n.Freie_Rahmen < 11) {
    if (NCP_Stille_Pruefen(k, n, beginn)) break;
    NCP_Weckfolge(n);
    k.Ob.Ereignisse_Abarbeiten();
    NCP_Empfangen(k, b, n);
    warten_bis(k, n, n.Zeiten.Fluss, [&] { return n.Freie_Rahmen >= 11; });
  }
}

namespace {

// Reads one reply. Garbage and replies out of step are dropped (they neither count as a sign of
// life nor change any state) and make the link reconnect; a reply taken is evaluated, and one
// that needed no reconnect is progress: the reconnect limit starts afresh.
void antwort_lesen(Kern& k, Bewegung& b, NCP_Zustand& n) {
  n.Antwortpuffer.fill(0);
  const std::string antwort = n.Port->Lesen(32);
  std::transform(antwort.begin(), antwort.end(), n.Antwortpuffer.begin(),
                 [](char c) { return static_cast<std::uint8_t>(c); });
  if (n.Mitschrift) n.Mitschrift(false, antwort);
  if (!NCP_Antwort_Passt(n, n.Antwortpuffer)) {
    ++n.Verworfene_Antworten;
    neu_verbinden(k, n, n.Zeiten.Kurz);
    return;
  }
  n.Letzte_Antwortzeit = NCP_Jetzt(n);
  // Progress: a reply in step with the one before it (the first after opening proves nothing).
  const bool im_takt = n.Letzter_Zaehler >= 0;
  if (im_takt && n.Antwortpuffer[27] == (n.Letzter_Zaehler + 1) % 256) n.Zaehler_laeuft = true;
  n.Letzter_Zaehler = n.Antwortpuffer[27];
  ++n.Antworten;
  const long vorher = n.Neuverbindungen;
  NCP_Antwort_Auswerten(k, b, n);
  if (im_takt && n.Neuverbindungen == vorher) n.Neuverbindungszeiten.clear();
}

}  // namespace

void NCP_Empfangen(Kern& k, Bewegung& b, NCP_Zustand& n) {
  n.Antwortpuffer.fill(0);
  if (!offen(n)) return;
  if (n.Port->Wartend() < 32) {
    n.Leere_Abfragen = n.Leere_Abfragen >= 200 ? 0 : n.Leere_Abfragen + 1;
    return;
  }
  antwort_lesen(k, b, n);
  // Further whole replies came together with it: taken in order, so that the newest state
  // counts. A parameter reply stays the last one read until it has been decoded; the replies
  // behind it wait for the next call. A backlog larger than any run of frames could cause is
  // stale: dropped by reconnecting.
  while (offen(n) && n.Letzte_Antwort[0] != 1 && n.Port->Wartend() >= 32) {
    if (n.Port->Wartend() >= 32 * kRueckstau_Antworten) {
      neu_verbinden(k, n, n.Zeiten.Kurz);
      break;
    }
    antwort_lesen(k, b, n);
  }
}

void NCP_Antwort_Auswerten(Kern& k, Bewegung& b, NCP_Zustand& n) {
  const auto& a = n.Antwortpuffer;
  n.Letzte_Antwort = a;
  const int modus = a[0];
  if (modus == 0 || modus == 2) {
    // Byte 1 carries the switch bits: X, Y, Z, W limit and the emergency stop.
    static constexpr Stoppgrund kGrund[4] = {Stoppgrund::Endschalter_X, Stoppgrund::Endschalter_Y,
                                             Stoppgrund::Endschalter_Z, Stoppgrund::Steuerung};
    if ((a[1] >> 4) & 1u) k.Stopp.Stoppen(Stoppgrund::Not_Aus);
    for (std::size_t i = 0; i < 4; ++i)
      if ((a[1] >> i) & 1u) {
        b.Schalterzustand[i] = 1;
        k.Stopp.Stoppen(kGrund[i]);
      }
    Lampen_Aktualisieren(k, b);
    for (const Achse ach : {X, Y, Z}) {
      const long schritte = NCP_Zahl_Lesen(&a[3 + 4 * ach]);
      k.Pos.IstPosition[ach] = static_cast<double>(schritte);
      k.Pos.RefPosition[ach] = schritte;
    }
    NCP_Puffer_Auswerten(k, n);
    if (a[21] == 2 && (a[22] == 17 || a[22] == 18)) n.Freie_Rahmen = 90 - a[20];
    if (a[26] != 0) {
      neu_verbinden(k, n, n.Zeiten.Mittel);
      NCP_Weckfolge(n);
    }
  } else if (modus == 1) {
    NCP_Puffer_Auswerten(k, n);
    n.Parameterantwort = true;
  } else {
    // Out of step with the controller.
    neu_verbinden(k, n, n.Zeiten.Kurz);
  }
  Positionen_Anzeigen(k, b);
}

void NCP_Puffer_Auswerten(Kern& k, NCP_Zustand& n) {
  const auto& a = n.Antwortpuffer;
  if (a[20] >= 100) {
    n.Anzeige->Empfangspuffer(100);
    neu_verbinden(k, n, n.Zeiten.Kurz);
    return;
  }
  n.Anzeige->Empfangspuffer(a[20]);
  if (a[24] == 0 && (a[22] == 0 || (a[21] == 0 && a[22] == 1))) n.Freie_Rahmen = 90 - a[20];
}

void NCP_Warten(Kern& k, NCP_Zustand& n, std::chrono::milliseconds dauer) {
  warten_bis(k, n, dauer, [] { return false; });
}

bool NCP_Stille_Pruefen(Kern& k, NCP_Zustand& n, std::chrono::steady_clock::time_point beginn) {
  if (NCP_Angehalten(k)) return true;
  const auto letzte = std::max(beginn, n.Letzte_Antwortzeit);
  if (NCP_Jetzt(n) - letzte <= n.Zeiten.Stille) return false;
  k.Stopp.Stoppen(Stoppgrund::Verbindung_weg);
  k.Ob.Meldung("Die Steuerung NC Pilot antwortet nicht.\rBitte Verbindung und Steuerung prüfen; der Vorgang wurde abgebrochen.",
               "NC Pilot", Symbol::Fehler, Knoepfe::OK);
  return true;
}

std::chrono::steady_clock::time_point NCP_Jetzt(const NCP_Zustand& n) {
  return n.Port != nullptr ? n.Port->Jetzt() : Zeit::now();
}

bool NCP_Angehalten(Kern& k) {
  if (k.Stopp.Stopp_Anforderung) {
    k.Stopp.Stopp_Anforderung = false;
    k.Stopp.Stoppen(Stoppgrund::Stopp);
  }
  return k.Stopp.Abbruch;
}

bool NCP_Antwort_Passt(const NCP_Zustand& n, const std::array<std::uint8_t, 32>& a) {
  if (a[0] > 2) return false;
  if (n.Letzter_Zaehler < 0) return true;
  const int zaehler = a[27];
  return zaehler == (n.Letzter_Zaehler + 1) % 256 || (!n.Zaehler_laeuft && zaehler == n.Letzter_Zaehler);
}

namespace {

// The stop; without the motion state (b nullptr) the outputs stay as they are and a reply that
// no receive handler takes is read here without being evaluated.
std::string stoppen(Kern& k, Bewegung* b, NCP_Zustand& n, Stoppgrund grund, bool melden) {
  // 1. The stop and its reason; nothing more goes out, not even the segments gathered so far.
  k.Stopp.Stopp_Anforderung = false;
  k.Stopp.Stoppen(grund);
  NCP_Sendepuffer_Leeren(n);
  n.Segmentzahl = 0;
  n.Rampenfolge = "00000000";
  n.Rampen_Neustart = false;
  // 2. The outputs as the program keeps them (lamps, manual window).
  if (b != nullptr) {
    b->Spindel_Ein = false;
    b->Wasser_Ein = false;
  }
  // 3. The controller knows no stop frame: the link is closed and opened again (what is on the
  //    line is dropped, as with "Abbrechen"), then one poll tells what it still holds.
  std::string hinweis;
  const long antworten_vorher = n.Antworten;
  if (n.Port != nullptr) {
    NCP_Port_Schliessen(n);
    pause_ohne_ereignisse(n, n.Zeiten.Kurz);
    if (NCP_Port_Oeffnen(k, n)) {
      NCP_Weckfolge(n);
      const auto bis = NCP_Jetzt(n) + n.Zeiten.Lang;
      while (offen(n) && n.Antworten == antworten_vorher && NCP_Jetzt(n) < bis) {
        if (n.Port->Wartend() < 32) {
          n.Port->Warten_auf_Daten(static_cast<int>(kScheibe.count()));
        } else if (b != nullptr) {
          NCP_Empfangen(k, *b, n);
        } else {
          const std::string antwort = n.Port->Lesen(32);
          std::array<std::uint8_t, 32> a{};
          std::transform(antwort.begin(), antwort.end(), a.begin(), [](char c) { return static_cast<std::uint8_t>(c); });
          if (n.Mitschrift) n.Mitschrift(false, antwort);
          if (!NCP_Antwort_Passt(n, a)) continue;
          n.Letzter_Zaehler = a[27];
          n.Letzte_Antwort = a;
          ++n.Antworten;
        }
      }
    }
  }
  if (n.Antworten == antworten_vorher) {
    hinweis = "Die Steuerung NC Pilot hat nach dem Halt nicht geantwortet: ob sie noch Rahmen aus ihrem Puffer "
              "abfährt und ob Spindel und Kühlung aus sind, ist nicht bekannt.\rBitte an der Maschine prüfen und "
              "notfalls NOT AUS drücken.";
  } else {
    const auto& a = n.Letzte_Antwort;
    const int gehalten = a[0] == 1 ? 0 : a[20];
    if (gehalten > 0)
      hinweis = "Die Steuerung NC Pilot hält noch " + std::to_string(gehalten) + " Rahmen in ihrem Puffer und fährt " +
                (gehalten == 1 ? "ihn" : "sie") + " ab.\rWenn die Maschine sofort stehen muss: NOT AUS an der Maschine.";
    const bool spindel = a[0] != 1 && (a[2] & 0x10) != 0;
    const bool wasser = a[0] != 1 && (a[2] & 0x20) != 0;
    if (spindel || wasser) {
      if (!hinweis.empty()) hinweis += "\r";
      hinweis += std::string("Die Steuerung meldet ") +
                 (spindel && wasser ? "Spindel und Kühlung" : spindel ? "die Spindel" : "die Kühlung") +
                 " noch eingeschaltet.";
    }
  }
  if (melden && !hinweis.empty()) k.Ob.Meldung(hinweis, "NC Pilot", Symbol::Fehler, Knoepfe::OK);
  return hinweis;
}

}  // namespace

std::string NCP_Stoppen(Kern& k, Bewegung& b, NCP_Zustand& n, Stoppgrund grund, bool melden) {
  return stoppen(k, &b, n, grund, melden);
}

std::string NCP_Stoppen(Kern& k, NCP_Zustand& n, Stoppgrund grund, bool melden) {
  return stoppen(k, nullptr, n, grund, melden);
}

}  // namespace nczam
