// The serial port on QSerialPort: a device path, line settings, bytes in and out, receive and error events.
#include "ncpilot/ui/Qt_Serielle_Schnittstelle.h"

#include <algorithm>

namespace nczam {

namespace {

// Maps the parity letter of the line settings to Qt's parity setting. Any letter other than E, O,
// M or S gives no parity.
QSerialPort::Parity paritaet(char p) {
  switch (p) {
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
  }
}

}  // namespace

// NoError gives an empty text. UnknownError, and any value the switch does not list, falls through
// to the general message after the switch.
std::string Portfehler_Text(QSerialPort::SerialPortError e) {
  switch (e) {
    case QSerialPort::NoError: return "";
    case QSerialPort::DeviceNotFoundError: return "Das Gerät gibt es nicht.";
    case QSerialPort::PermissionError:
      return "Kein Zugriff: das Gerät ist belegt oder der Benutzer ist nicht in der Gruppe dialout.";
    case QSerialPort::OpenError: return "Das Gerät ist schon geöffnet.";
    case QSerialPort::NotOpenError: return "Das Gerät ist nicht geöffnet.";
    case QSerialPort::WriteError: return "Schreibfehler auf der seriellen Leitung.";
    case QSerialPort::ReadError: return "Lesefehler auf der seriellen Leitung.";
    case QSerialPort::ResourceError: return "Das Gerät ist nicht mehr erreichbar (abgezogen?).";
    case QSerialPort::UnsupportedOperationError: return "Das Gerät kann diese Einstellung nicht.";
    case QSerialPort::TimeoutError: return "Zeitüberschreitung.";
    case QSerialPort::UnknownError: break;
  }
  return "Unbekannter Fehler der seriellen Schnittstelle.";
}

Qt_Serielle_Schnittstelle::Qt_Serielle_Schnittstelle(std::string geraet, QObject* eltern)
    : QObject(eltern), geraet_(std::move(geraet)) {
  // Each readyRead moves the new bytes into eingang_. Receipt is reported only when the buffer
  // holds something afterwards, so a burst made only of null bytes that are being dropped raises
  // no event.
  QObject::connect(&port_, &QSerialPort::readyRead, this, [this] {
    abholen();
    if (!eingang_.empty()) Empfang_Melden();
  });
  QObject::connect(&port_, &QSerialPort::errorOccurred, this,
                   [this](QSerialPort::SerialPortError e) { fehler(e); });
}

Qt_Serielle_Schnittstelle::~Qt_Serielle_Schnittstelle() { Schliessen(); }

// An open port is closed first and buffered input is dropped, so bytes from an earlier session are
// never delivered after reopening.
bool Qt_Serielle_Schnittstelle::Oeffnen(const Leitungseinstellung& e, std::string& fehlertext) {
  if (port_.isOpen()) port_.close();
  eingang_.clear();
  port_.setPortName(QString::fromStdString(geraet_));
  // The error is turned into text and then cleared, so it does not linger into the next attempt.
  if (!port_.open(QIODevice::ReadWrite)) {
    fehlertext = Portfehler_Text(port_.error());
    port_.clearError();
    return false;
  }
  // The && chain stops at the first setting the device refuses. Datenbits is cast straight to Qt's
  // enum. Any Stoppbits value other than 2 gives one stop bit.
  const bool gesetzt = port_.setBaudRate(static_cast<qint32>(e.Baudrate)) &&
                       port_.setDataBits(static_cast<QSerialPort::DataBits>(e.Datenbits)) &&
                       port_.setParity(paritaet(e.Paritaet)) &&
                       port_.setStopBits(e.Stoppbits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                       port_.setFlowControl(e.Handshaking == Handshake::RTS_CTS ? QSerialPort::HardwareControl
                                                                              : QSerialPort::NoFlowControl);
  // A refused setting closes the port again, so it is never left open with only part of its
  // settings.
  if (!gesetzt) {
    fehlertext = Portfehler_Text(port_.error());
    port_.clearError();
    port_.close();
    return false;
  }
  // With RTS/CTS the driver drives RTS itself; without it the line is set as asked. A device
  // without modem lines (a pseudo-terminal) keeps going without it.
  if (e.Handshaking == Handshake::Keiner) {
    port_.setRequestToSend(e.RTS_An);
    // Clearing right after setting RTS keeps a pseudo-terminal's refusal from failing the open.
    port_.clearError();
  }
  port_.setBreakEnabled(false);
  port_.clearError();
  // Break is switched off and both driver directions are emptied, so the session starts without
  // stale bytes.
  port_.clear(QSerialPort::AllDirections);
  // The null-byte rule changes only on a successful open.
  nullen_verwerfen_ = e.Nullen_Verwerfen;
  return true;
}

void Qt_Serielle_Schnittstelle::Schliessen() {
  if (port_.isOpen()) port_.close();
  eingang_.clear();
}

// While the port is closed, writes are dropped without an error.
void Qt_Serielle_Schnittstelle::Schreiben(std::string_view bytes) {
  if (!port_.isOpen()) return;
  port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
  port_.flush();
}

void Qt_Serielle_Schnittstelle::abholen() {
  if (!port_.isOpen()) return;
  const QByteArray neu = port_.readAll();
  for (const char c : neu)
    if (c != '\0' || !nullen_verwerfen_) eingang_.push_back(c);
}

long Qt_Serielle_Schnittstelle::Wartend() {
  abholen();
  return static_cast<long>(eingang_.size());
}

std::string Qt_Serielle_Schnittstelle::Lesen(long hoechstens) {
  abholen();
  return Vorne_Entnehmen(eingang_, hoechstens);
}

// Bytes are fetched before clearing, so anything already waiting in the driver is discarded too.
void Qt_Serielle_Schnittstelle::Eingang_Leeren() {
  abholen();
  eingang_.clear();
}

// Returns false on a closed port. Pending bytes are fetched and reported at once. Otherwise it
// waits up to ms; ms <= 0 only polls and returns false.
bool Qt_Serielle_Schnittstelle::Warten_auf_Daten(int ms) {
  if (!port_.isOpen()) return false;
  // Bytes already taken in but not yet reported come first.
  if (port_.bytesAvailable() > 0) {
    abholen();
    Empfang_Melden();
    return true;
  }
  return ms > 0 && port_.waitForReadyRead(ms);
}

void Qt_Serielle_Schnittstelle::fehler(QSerialPort::SerialPortError e) {
  // A timeout raises no event; a wait that expires in Warten_auf_Daten already returns false.
  if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError) return;
  Ereignis_Melden(Portereignis::Fehler, Portfehler_Text(e));
  // A device that has vanished is closed, so Offen() turns false.
  if (e == QSerialPort::ResourceError && port_.isOpen()) port_.close();
}

}  // namespace nczam
