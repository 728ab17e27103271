// The NC Pilot link: the controller's frames over the serial port, its 32-byte status replies,
// the flow control on the controller's buffer, and the pauses that let window events run.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/Kern.h"
#include "motion/Bewegung.h"
#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

// What the link shows: the progress bar of the main window's frame "Empfangspuffer" (the fill
// level of the controller's buffer, 0 .. 100). Every call does nothing here.
class NCP_Anzeige {
 public:
  virtual ~NCP_Anzeige() = default;
  virtual void Empfangspuffer(int /*prozent*/) {}
};

// Time limits of the link. The plain pauses of the protocol (100, 200, 500, 1000 ms) are the
// Pausen values; a reply that arrives during a pause is taken at once where the protocol only
// waits for it. Stille: the longest a waiting loop goes on without any reply from the
// controller before it gives up with a German message and sets Abbruch.
struct NCP_Zeiten {
  std::chrono::milliseconds Kurz{100};
  std::chrono::milliseconds Mittel{200};
  std::chrono::milliseconds Lang{500};
  std::chrono::milliseconds Fluss{1000};
  std::chrono::milliseconds Stille{5000};
  // Reconnects the link makes by itself (out of step, garbage, error count, full buffer): more
  // than Neuverbindungen_hoechstens within Neuverbindungsfenster without a reply that was taken
  // in between end the work with a German message.
  std::chrono::milliseconds Neuverbindungsfenster{10000};
  int Neuverbindungen_hoechstens = 3;
};

struct NCP_Zustand {
  NCP_Zustand() : Anzeige(&keine_anzeige_) {}
  NCP_Zustand(const NCP_Zustand&) = delete;
  NCP_Zustand& operator=(const NCP_Zustand&) = delete;

  NCP_Anzeige* Anzeige;

  // The port, owned by the main window (or the command-line program); nullptr: no port, every
  // send fails like a closed port.
  Serielle_Schnittstelle* Port = nullptr;

  std::array<std::uint8_t, 64> Sendepuffer{};   // NCP_Sendepuffer
  std::array<std::uint8_t, 32> Antwortpuffer{};  // NCP_Antwortpuffer, cleared before every poll
  std::array<std::uint8_t, 32> Letzte_Antwort{}; // the last whole reply that was evaluated

  long Freie_Rahmen = 0;        // NCP_Freie_Rahmen
  int Rahmenzaehler = 0;        // NCP_Rahmenzaehler, 0 .. 255
  int Leere_Abfragen = 0;       // polls that found no reply, wraps to 0 after 200
  int Segmentzahl = 0;          // NCP_Segmentzahl
  std::string Rampenfolge = "00000000";  // NCP_Rampenfolge
  bool Rampen_Neustart = false; // the ramp-restart flag
  int Bremsmerker = 0;          // NCP_Bremsmerker
  bool Parameterantwort = false;// set when a reply in mode 1 (parameter transfer) has arrived
  bool Sendet = false;          // the sending flag (cleared by NCP_Port_Schliessen)
  long Neuverbindungen = 0;     // reconnects the link made by itself (diagnosis)
  // When the reconnects since the last reply that was taken happened (the reconnect limit).
  std::deque<std::chrono::steady_clock::time_point> Neuverbindungszeiten;
  long Antworten = 0;           // replies taken (mode and counter in step)
  long Verworfene_Antworten = 0;// replies dropped as garbage or out of step
  // Byte 27 (the reply counter) of the last reply taken; -1 after opening: any counter fits.
  int Letzter_Zaehler = -1;
  // Set once two replies in a row counted up by one: from then on every reply must.
  bool Zaehler_laeuft = false;
  // Set while the link opens the port: events of the opening itself (a device without modem
  // lines refusing RTS) are no line events; a failed opening has its own message.
  bool Oeffnet = false;
  // While the message of a port event is shown: the port may report again from the message's
  // event loop (a device that is gone reports until it is closed); those are not shown again.
  bool Ereignismeldung_Offen = false;

  // The milling window's hidden option "NC Pilot Rampen Autonatisch " (off: ramp byte 127).
  bool Rampen_Automatisch = false;

  NCP_Zeiten Zeiten;

  // Every frame sent (64 bytes, gesendet = true) and every reply read (32 bytes) is handed here
  // when set: the frame traces of nc-zam-cli and the tests.
  std::function<void(bool gesendet, std::string_view bytes)> Mitschrift;

  // The manual window's poll timer while that window is open: its interval in ms, 0 stops it.
  std::function<void(int ms)> Handabfrage_Takt;

  // When the last reply was taken (for the silence limit of the waiting loops); garbage and
  // replies out of step do not count.
  std::chrono::steady_clock::time_point Letzte_Antwortzeit{};

 private:
  NCP_Anzeige keine_anzeige_;
};

// NCP_Zahl: the value rounded to the nearest whole number (halves to even), as a 32-bit two's
// complement integer in four bytes, least significant first, written from ziel on.
void NCP_Zahl(std::uint8_t* ziel, double wert);
// The four bytes from quelle on as a signed 32-bit integer.
long NCP_Zahl_Lesen(const std::uint8_t* quelle);

// The line settings of output type 4: "115200,N,8,1", no handshaking, null bytes kept.
Leitungseinstellung NCP_Leitungseinstellung();

// Opens the port with the settings of the output type (4: the NC Pilot settings and an emptied
// input buffer; 7 with "Ausgabe in Datei" off: the G-code link settings, then "K", "W", "E"
// each with a carriage return); an open port stays as it is; other types: nothing. A port that
// cannot be opened: the error report and the message "Port wurde nicht geöffnet" / "Bitte COM
// ändern"; false.
bool NCP_Port_Oeffnen(Kern& k, NCP_Zustand& n);
// Closes the port if it is open; clears the sending flag.
void NCP_Port_Schliessen(NCP_Zustand& n);
// The output type was chosen in the machine settings (or is the one at start-up): 4 sets the
// "Empfangspuffer" bar to 0, the ramp string to "00000000", opens the link and polls; 7 opens
// the G-code link while "Ausgabe in Datei" is off; any other type closes the port. Showing or
// hiding the frames of the main window is the caller's.
void NCP_Ausgabeform_Gewaehlt(Kern& k, NCP_Zustand& n);

// If the port is open: the poll request (64 zero bytes, no counter).
void NCP_Weckfolge(NCP_Zustand& n);
void NCP_Sendepuffer_Leeren(NCP_Zustand& n);

// Sends the frame in n.Sendepuffer: frame counter into byte 59, the 64 bytes, one free frame
// less, the buffer cleared, one poll; then the flow control while fewer than 11 frames are free
// (poll, events, one reply, up to Zeiten.Fluss; it ends with the silence limit).
// A closed port: the message "port ist nicht offen NOT AUS wird gesetzt" (once) and Abbruch.
// Nothing when Abbruch is set.
void NCP_Senden(Kern& k, Bewegung& b, NCP_Zustand& n);
// Polls for one 32-byte reply and evaluates it; further whole replies that came with it are
// evaluated in order (up to a parameter reply, which stays in Letzte_Antwort); a backlog of 100
// replies or more is stale and reconnects.
void NCP_Empfangen(Kern& k, Bewegung& b, NCP_Zustand& n);
// Evaluates n.Antwortpuffer by its mode byte (status, parameter reply, out of step).
void NCP_Antwort_Auswerten(Kern& k, Bewegung& b, NCP_Zustand& n);
// The fill level (byte 20) to the progress bar and the free frames from the acknowledgement.
void NCP_Puffer_Auswerten(Kern& k, NCP_Zustand& n);

// The link's clock: the port's (a port in memory may run a simulated one), else the system's.
std::chrono::steady_clock::time_point NCP_Jetzt(const NCP_Zustand& n);

// A STOP request (button, key) becomes the stop with its reason; true when the work must end.
bool NCP_Angehalten(Kern& k);

// Whether a reply is one to take: mode byte 0, 1 or 2 and a reply counter (byte 27) that is the
// next after the last one's (any after opening; the same one again only as long as the
// controller has not shown that it counts). Anything else is garbage or out of step.
bool NCP_Antwort_Passt(const NCP_Zustand& n, const std::array<std::uint8_t, 32>& antwort);

// The stop of output type 4, for every stop path: the stop with its reason (Abbruch, the first
// reason kept), the segments gathered for the next frame dropped (nothing more goes out), the
// spindle and coolant outputs off, and, as the controller has no stop frame, the link closed
// and reopened (the controller's own way to drop what is on the line), one poll for what the
// controller still holds. Returns the German note for the user: the frames still in the
// controller's buffer (it works them off), outputs it still reports on, or that it did not
// answer; empty when it stands. With melden the note is shown as a message of its own.
std::string NCP_Stoppen(Kern& k, Bewegung& b, NCP_Zustand& n, Stoppgrund grund, bool melden = true);
// The same without the motion state: the program's output flags are left to the caller.
std::string NCP_Stoppen(Kern& k, NCP_Zustand& n, Stoppgrund grund, bool melden = true);

// A pause of the protocol: lets window events run (and with them the receive event) for the
// given time. Ends early when Abbruch is set.
void NCP_Warten(Kern& k, NCP_Zustand& n, std::chrono::milliseconds dauer);

// The silence limit of a waiting loop that began at beginn: true when Abbruch is set, or when
// no reply has come for longer than n.Zeiten.Stille (counted from the later of beginn and the
// last reply taken); then the German message "Die Steuerung NC Pilot antwortet nicht." and the
// stop for a lost link.
bool NCP_Stille_Pruefen(Kern& k, NCP_Zustand& n, std::chrono::steady_clock::time_point beginn);

}  // namespace nczam
