// Switch inputs and the stop check of every step; the main window's switch lamps.
#include "motion/Endschalter_verwaltung.h"

#include "core/Shell.h"
#include "motion/Achsen.h"

namespace nczam {

namespace {

// The reason of a stop by the switch states X, Y, Z, W: the first axis switch set (W sits on
// the Z axis).
Stoppgrund schaltergrund(const Bewegung& b) {
  if (b.Schalterzustand[Schalter_X] == 1) return Stoppgrund::Endschalter_X;
  if (b.Schalterzustand[Schalter_Y] == 1) return Stoppgrund::Endschalter_Y;
  return Stoppgrund::Endschalter_Z;
}

}  // namespace

void Endschalter_Pruefen(Kern& k, Bewegung& b) {
  const auto& pegel = k.Einst.Schalterpegel;
  // 1. One read of the status register.
  const std::uint8_t status = Port(k, b).PortIn(static_cast<std::uint16_t>(k.Einst.Portbasis + Register_Status));
  const auto bit = [&](size_t s) { return (status & kSchalterbit[s]) != 0 ? 1 : 0; };
  const auto stufe = [](int level) { return static_cast<size_t>(level); };
  const int not_aus = pegel[stufe(1 - bit(Schalter_NOT_AUS))][Schalter_NOT_AUS];

  // Abbruch follows the inputs at every poll; a stop names its reason. Releasing a reference
  // switch during its back-off ends that move without being a stop.
  k.Stopp.Abbruch = false;
  if (b.Referenzschalter > 0) {
    // 2. Backing off a reference switch: the opposite sense, the move stops when it is released.
    if (k.Einst.Endschalterabfrage == -1) {
      k.Stopp.Abbruch = pegel[stufe(bit(Schalter_NOT_AUS))][Schalter_NOT_AUS] == 1;
    } else {
      if (not_aus == 1) k.Stopp.Stoppen(Stoppgrund::Not_Aus);
      for (size_t s = 0; s < 4; ++s) b.Schalterzustand[s] = pegel[stufe(bit(s))][s];
      if (b.Referenzschalter <= 4 && b.Schalterzustand[static_cast<size_t>(b.Referenzschalter - 1)] == 1)
        k.Stopp.Abbruch = true;
    }
  } else if (k.Einst.Endschalterabfrage == -1) {
    // 3. Normal, only the emergency-stop chain wired: the limit switches in it open it too.
    if (not_aus == 1) {
      k.Stopp.Stoppen(Stoppgrund::Not_Aus);
      b.Schalterzustand = {1, 1, 1, 1};
    }
  } else {
    // 3. Normal, three reference switches and the emergency stop.
    if (not_aus == 1) k.Stopp.Stoppen(Stoppgrund::Not_Aus);
    for (size_t s = 0; s < 4; ++s) {
      b.Schalterzustand[s] = pegel[stufe(1 - bit(s))][s];
      if (b.Schalterzustand[s] == 1) b.Referenzschalter = static_cast<int>(s) + 1;
    }
    if (b.Referenzschalter > 0) k.Stopp.Stoppen(schaltergrund(b));
  }

  // 4. Window events, at most every 10 ms, and the position read-outs at most every 100 ms;
  // both only here, after a step's last edge, and the next edge's deadline is taken after them.
  Uhr& uhr = b.Timer.Takt();
  const std::uint64_t jetzt = uhr.Zaehler();
  if (jetzt - b.Letzte_Ereignisse >= uhr.Frequenz() / 100) {
    b.Letzte_Ereignisse = jetzt;
    if (jetzt - b.Letzte_Anzeige >= uhr.Frequenz() / 10) {
      b.Letzte_Anzeige = jetzt;
      Positionen_Anzeigen(k, b);
    }
    k.Ob.Ereignisse_Abarbeiten();
  }
  if (k.Stopp.Stopp_Anforderung) {
    k.Stopp.Stopp_Anforderung = false;
    k.Stopp.Stoppen(Stoppgrund::Stopp);
  }
  // 5.
  if (k.Stopp.Abbruch) {
    Lampen_Aktualisieren(k, b);
    Taskleiste_Zeigen(k);
  }
}

void Lampen_Aktualisieren(Kern& k, Bewegung& b) {
  for (size_t s = 0; s < 4; ++s) b.Anzeige->Lampe_Setzen(s, b.Schalterzustand[s] == 1);
  b.Anzeige->Lampe_Setzen(4, k.Stopp.Abbruch);
}

}  // namespace nczam
