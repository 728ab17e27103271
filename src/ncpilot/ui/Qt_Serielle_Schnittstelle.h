// The serial port on QSerialPort: a device path, line settings, bytes in and out, receive and error events.
#pragma once

#include <QObject>
#include <QSerialPort>

#include <string>

#include "ncpilot/Serielle_Schnittstelle.h"

namespace nczam {

class Qt_Serielle_Schnittstelle : public QObject, public Serielle_Schnittstelle {
 public:
  // geraet: "/dev/ttyS2", "/dev/ttyUSB0", a pseudo-terminal's slave, ...
  explicit Qt_Serielle_Schnittstelle(std::string geraet, QObject* eltern = nullptr);
  ~Qt_Serielle_Schnittstelle() override;

  bool Oeffnen(const Leitungseinstellung& einstellung, std::string& fehler) override;
  void Schliessen() override;
  bool Offen() const override { return port_.isOpen(); }
  void Schreiben(std::string_view bytes) override;
  long Wartend() override;
  std::string Lesen(long hoechstens = 0) override;
  void Eingang_Leeren() override;
  bool Warten_auf_Daten(int ms) override;
  std::string Geraet() const override { return geraet_; }
  void Geraet_Setzen(std::string geraet) { geraet_ = std::move(geraet); }

 private:
  // Moves what the port has received into the input buffer (dropping null bytes when asked).
  void abholen();
  void fehler(QSerialPort::SerialPortError e);

  std::string geraet_;
  QSerialPort port_;
  std::string eingang_;
  bool nullen_verwerfen_ = false;
};

// A German description of a port error.
std::string Portfehler_Text(QSerialPort::SerialPortError e);

}  // namespace nczam
