// The exchange of the parameter block with the controller: mode switch, reading and writing one parameter, all of them, with time-out and cancel.
#include "ncpilot/NCP_Parameter_Austausch.h"

#include <algorithm>
#include <chrono>

namespace nczam {

namespace {

using Zeit = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The controller has taken the request only once it answers; past this many polls without a
// reply the read request goes out again.
constexpr int kLeere_Abfragen_bis_Wiederholung = 100;

bool port_offen(const NCP_Zustand& n) { return n.Port != nullptr && n.Port->Offen(); }

// One round of letting window events run while a reply is awaited; short, so that the count
// of empty polls, not the clock, decides a repeated request.
milliseconds runde(const NCP_Zustand& n) { return std::max(milliseconds(1), n.Zeiten.Kurz / 10); }

// Takes a reply that is already waiting, so that it is not taken for the answer to what follows.
void liegende_antwort_nehmen(Kern& k, Bewegung& b, NCP_Zustand& n) {
  if (port_offen(n) && n.Port->Wartend() >= 32) NCP_Empfangen(k, b, n);
}

void senden(Kern& k, Bewegung& b, NCP_Zustand& n, const NCP_Rahmen& rahmen) {
  n.Sendepuffer = rahmen;
  NCP_Senden(k, b, n);
}

// Whether a waiting loop goes on; ends it with the reason otherwise.
std::optional<Austausch> pruefen(Kern& k, const NCP_Zustand& n, const Parameterzustand& p, Zeit::time_point beginn,
                                 std::string_view name, std::string_view vorgang) {
  if (p.Abbrechen || k.Stopp.Abbruch) return Austausch::Abgebrochen;
  if (Zeit::now() - beginn <= n.Zeiten.Stille) return std::nullopt;
  k.Ob.Meldung("Die Steuerung NC Pilot antwortet nicht.\rDer Parameter \"" + std::string(name) + "\" wurde nicht " +
                   std::string(vorgang) + "; die Übertragung wurde abgebrochen.\rIst der NC Pilot auf PC Übertragung "
                   "eingestellt?",
               "NC Pilot", Symbol::Fehler, Knoepfe::OK);
  return Austausch::Keine_Antwort;
}

std::string_view name_von(int gruppe, int index) {
  const auto z = Parameter_Zeile(gruppe, index);
  return z ? Parametertabelle[*z].Name : std::string_view("?");
}

// Both buttons off while the exchange runs, on again however it ends.
class Laufend {
 public:
  Laufend(Kern& k, Parameterzustand& p) : p_(p) {
    p_.Laeuft = true;
    p_.Abbrechen = false;
    k.Stopp.Abbruch = false;
    p_.Anzeige->Knoepfe_Freigeben(false);
  }
  ~Laufend() {
    p_.Laeuft = false;
    p_.Anzeige->Knoepfe_Freigeben(true);
  }
  Laufend(const Laufend&) = delete;
  Laufend& operator=(const Laufend&) = delete;

 private:
  Parameterzustand& p_;
};

}  // namespace

Austausch hole(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p, int gruppe, int index) {
  const std::string_view name = name_von(gruppe, index);
  const auto beginn = Zeit::now();
  for (;;) {
    // 1. The request; the reply is told by the flag the link sets for a reply in mode 1.
    if (p.Abbrechen || k.Stopp.Abbruch) return Austausch::Abgebrochen;
    liegende_antwort_nehmen(k, b, n);
    n.Leere_Abfragen = 0;
    n.Parameterantwort = false;
    senden(k, b, n, Leseanfrage(gruppe, index));
    if (k.Stopp.Abbruch) return Austausch::Abgebrochen;
    NCP_Warten(k, n, n.Zeiten.Mittel);
    // 2. Wait for it, asking again after too many empty polls.
    while (!n.Parameterantwort && n.Leere_Abfragen <= kLeere_Abfragen_bis_Wiederholung) {
      if (const auto ende = pruefen(k, n, p, beginn, name, "gelesen")) return *ende;
      NCP_Empfangen(k, b, n);
      if (!n.Parameterantwort) NCP_Warten(k, n, runde(n));
    }
    if (n.Parameterantwort) {
      Antwort_Dekodieren(k, p, n.Letzte_Antwort);
      return Austausch::Fertig;
    }
  }
}

Austausch Bearbeiten(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p, int gruppe, int index,
                     const std::string& text) {
  const std::string_view name = name_von(gruppe, index);
  if (p.Abbrechen || k.Stopp.Abbruch) return Austausch::Abgebrochen;
  // 1.-2. The request with the value; one outside its range leaves the value bytes 0.
  NCP_Rahmen rahmen = Schreibanfrage(gruppe, index);
  if (const auto z = Parameter_Zeile(gruppe, index)) Wert_Kodieren(p.Felder, *z, text, rahmen);
  senden(k, b, n, rahmen);
  if (k.Stopp.Abbruch) return Austausch::Abgebrochen;
  // 3. Poll until the controller answers in parameter mode.
  n.Parameterantwort = false;
  NCP_Warten(k, n, n.Zeiten.Kurz);
  auto beginn = Zeit::now();
  while (!n.Parameterantwort) {
    if (const auto ende = pruefen(k, n, p, beginn, name, "gesendet")) return *ende;
    NCP_Weckfolge(n);
    NCP_Warten(k, n, n.Zeiten.Kurz + n.Zeiten.Kurz / 2);
    NCP_Empfangen(k, b, n);
  }
  // 4. While it reports itself busy (byte 20): ask again every pause, so that the end of the
  // busy state can arrive at all.
  beginn = Zeit::now();
  while (n.Letzte_Antwort[20] != 0) {
    if (const auto ende = pruefen(k, n, p, beginn, name, "gesendet")) return *ende;
    NCP_Warten(k, n, n.Zeiten.Mittel);
    NCP_Weckfolge(n);
    NCP_Empfangen(k, b, n);
  }
  return Austausch::Fertig;
}

bool Holen_von_Steuerung(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p) {
  if (p.Laeuft) return false;
  const Laufend laufend(k, p);
  for (const Parameterdef& d : Parametertabelle)
    if (hole(k, b, n, p, d.Gruppe, d.Index) != Austausch::Fertig) return false;
  Uebernahme_nach_Lesen(k, p.Felder);
  return true;
}

bool Senden_von_PC(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p) {
  if (p.Laeuft) return false;
  const Laufend laufend(k, p);
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z) {
    const Parameterdef& d = Parametertabelle[z];
    const std::string text = p.Felder.Text[z];
    Uebernahme_vor_Senden(k, z, text);
    if (Bearbeiten(k, b, n, p, d.Gruppe, d.Index, text) != Austausch::Fertig) return false;
  }
  return true;
}

void Parameter_Oeffnen(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p) {
  k.Stopp.Abbruch = false;
  NCP_Weckfolge(n);
  NCP_Warten(k, n, n.Zeiten.Mittel);
  NCP_Empfangen(k, b, n);
  NCP_Sendepuffer_Leeren(n);
  n.Parameterantwort = false;
  senden(k, b, n, Moduswechsel(1));
  // The controller's answer to the switch comes before the first read request goes out.
  const auto ende = Zeit::now() + n.Zeiten.Mittel;
  while (!n.Parameterantwort && !k.Stopp.Abbruch && Zeit::now() < ende) {
    NCP_Empfangen(k, b, n);
    if (!n.Parameterantwort) NCP_Warten(k, n, runde(n));
  }
  k.Ob.Meldung(" Achtung NC-Pilot auf Einstellung PC Übertragung einstellen", "NC ZAM", Symbol::Information,
               Knoepfe::OK);
  p.Anzeige->Seite_Zeigen(0);
  // A link that failed already said so (closed port); the button tries again.
  if (!k.Stopp.Abbruch) Holen_von_Steuerung(k, b, n, p);
}

void Parameter_Schliessen(Kern& k, Bewegung& b, NCP_Zustand& n, Parameterzustand& p) {
  p.Abbrechen = true;
  // The controller must leave parameter mode even after a time-out; a closed port has been
  // reported before and is not reported again.
  if (port_offen(n)) k.Stopp.Abbruch = false;
  NCP_Sendepuffer_Leeren(n);
  senden(k, b, n, Moduswechsel(2));
  NCP_Warten(k, n, n.Zeiten.Kurz);
  NCP_Weckfolge(n);
}

}  // namespace nczam
