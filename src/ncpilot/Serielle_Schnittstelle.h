// The serial port as the controller links see it: line settings, open and close, bytes in and out, events.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nczam {

enum class Handshake { Keiner, RTS_CTS };

// The line settings of a link: "57600,N,8,1" and the handshaking, RTS line and null bytes.
struct Leitungseinstellung {
  long Baudrate = 9600;
  char Paritaet = 'N';          // N, E, O, M or S
  int Datenbits = 8;            // 5 .. 8
  int Stoppbits = 1;            // 1 or 2
  Handshake Handshaking = Handshake::Keiner;
  bool RTS_An = false;
  bool Nullen_Verwerfen = false;  // received null bytes are dropped
};

// Reads the settings text "baud,parity,data bits,stop bits"; no value for a malformed text.
std::optional<Leitungseinstellung> Leitungseinstellung_Lesen(std::string_view text);

// The line settings of the online G-code link (type 7): "57600,N,8,1", RTS/CTS, RTS on, null
// bytes dropped.
Leitungseinstellung GCode_Leitungseinstellung();

// Events of the port besides received bytes.
enum class Portereignis { Leitung, Fehler };

class Serielle_Schnittstelle {
 public:
  virtual ~Serielle_Schnittstelle() = default;

  // Opens the port with these settings. False with a German description in fehler when the
  // device is missing, busy or refuses the settings. An open port is closed first.
  virtual bool Oeffnen(const Leitungseinstellung& einstellung, std::string& fehler) = 0;
  virtual void Schliessen() = 0;
  virtual bool Offen() const = 0;
  // Queues the bytes for sending, in order.
  virtual void Schreiben(std::string_view bytes) = 0;
  // Number of received bytes waiting to be read.
  virtual long Wartend() = 0;
  // Takes the waiting bytes (at most hoechstens of them; 0: all) out of the input buffer.
  virtual std::string Lesen(long hoechstens = 0) = 0;
  // Empties the input buffer.
  virtual void Eingang_Leeren() = 0;
  // Waits at most ms milliseconds for further received bytes; their receive event is delivered
  // from here. True when bytes arrived.
  virtual bool Warten_auf_Daten(int ms) = 0;
  // The device the port opens ("/dev/ttyS2").
  virtual std::string Geraet() const = 0;

  // The clock of the link's time limits: the system's monotonic clock. A port in memory may run
  // a simulated one, on which waits pass at once.
  virtual std::chrono::steady_clock::time_point Jetzt() const { return std::chrono::steady_clock::now(); }
  // A pause without the port (it may be closed).
  virtual void Schlafen(std::chrono::milliseconds dauer);

  // The receive handler, called on the user-interface thread after bytes have arrived; also the
  // handler of line and error events. Both are set by the link that uses the port.
  std::function<void()> Bei_Empfang;
  std::function<void(Portereignis, const std::string&)> Bei_Ereignis;

 protected:
  // Calls the receive handler. A receive event that comes while the handler runs (the handler
  // waits for further bytes) is not delivered inside it; the handler runs once more afterwards
  // when bytes are still waiting.
  void Empfang_Melden();
  // Takes the first hoechstens bytes (0: all) out of a port's input buffer.
  static std::string Vorne_Entnehmen(std::string& eingang, long hoechstens);
  void Ereignis_Melden(Portereignis e, const std::string& text) {
    if (Bei_Ereignis) Bei_Ereignis(e, text);
  }

 private:
  bool im_handler_ = false;
  bool nachgemeldet_ = false;
};

// The device of a COM port number: the named device when one is given (setting or option),
// else "/dev/ttyS" + (n − 1).
std::string Serielles_Geraet(int com_port, const std::string& vorgabe);

}  // namespace nczam
