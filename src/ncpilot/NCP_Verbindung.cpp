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

// A pause that ends early once fertig() holds.
template <class Bedingung>
void warten_bis(Kern& k, NCP_Zustand& n, std::chrono::milliseconds dauer, Bedingung fertig) {
  const auto ende = Zeit::now() + dauer;
  while (!k.Stopp.Abbruch && !fertig()) {
    const auto jetzt = Zeit::now();
    if (jetzt >= ende) break;
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - jetzt);
    const auto scheibe = std::max(std::chrono::milliseconds(1), std::min(rest, kScheibe));
    if (offen(n))
      n.Port->Warten_auf_Daten(static_cast<int>(scheibe.count()));
    else
      std::this_thread::sleep_for(scheibe);
    k.Ob.Ereignisse_Abarbeiten();
  }
}

void neu_verbinden(Kern& k, NCP_Zustand& n, std::chrono::milliseconds pause) {
  ++n.Neuverbindungen;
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
  if (k.Stopp.Abbruch) return;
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
  } else {
    k.Ob.Meldung("port ist nicht offen NOT AUS wird gesetzt", "NC ZAM", Symbol::Keins, Knoepfe::OK);
    k.Stopp.Abbruch = true;
  }
  // Flow control: the controller's buffer takes no more than this; wait for it to drain.
  const auto beginn = Zeit::now();
  while (!k.Stopp.Abbruch && n.Freie_Rahmen < 11) {
    if (NCP_Stille_Pruefen(k, n, beginn)) break;
    NCP_Weckfolge(n);
    k.Ob.Ereignisse_Abarbeiten();
    NCP_Empfangen(k, b, n);
    warten_bis(k, n, n.Zeiten.Fluss, [&] { return n.Freie_Rahmen >= 11; });
  }
}

namespace {

void antwort_lesen(Kern& k, Bewegung& b, NCP_Zustand& n) {
  n.Antwortpuffer.fill(0);
  const std::string antwort = n.Port->Lesen(32);
  std::transform(antwort.begin(), antwort.end(), n.Antwortpuffer.begin(),
                 [](char c) { return static_cast<std::uint8_t>(c); });
  n.Letzte_Antwortzeit = Zeit::now();
  if (n.Mitschrift) n.Mitschrift(false, antwort);
  NCP_Antwort_Auswerten(k, b, n);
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
    for (std::size_t i = 0; i < 4; ++i)
      if ((a[1] >> i) & 1u) {
        b.Schalterzustand[i] = 1;
        k.Stopp.Abbruch = true;
      }
    if ((a[1] >> 4) & 1u) k.Stopp.Abbruch = true;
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
  if (k.Stopp.Abbruch) return true;
  const auto letzte = std::max(beginn, n.Letzte_Antwortzeit);
  if (Zeit::now() - letzte <= n.Zeiten.Stille) return false;
  k.Stopp.Abbruch = true;
  k.Ob.Meldung("Die Steuerung NC Pilot antwortet nicht.\rBitte Verbindung und Steuerung prüfen; der Vorgang wurde abgebrochen.",
               "NC Pilot", Symbol::Fehler, Knoepfe::OK);
  return true;
}

}  // namespace nczam
