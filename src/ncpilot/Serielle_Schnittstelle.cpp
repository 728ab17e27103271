// The serial port as the controller links see it: line settings, open and close, bytes in and out, events.
#include "ncpilot/Serielle_Schnittstelle.h"

#include <algorithm>
#include <charconv>
#include <thread>
#include <vector>

namespace nczam {

namespace {

// Splits at every comma and trims spaces from both ends of each piece; empty pieces are kept. "
// 9600 , N,8,1" gives four pieces, "9600,,8,1" also gives four with an empty second, and a text
// without a comma gives one piece.
std::vector<std::string_view> teile(std::string_view text) {
  std::vector<std::string_view> t;
  size_t anfang = 0;
  while (true) {
    const size_t komma = text.find(',', anfang);
    std::string_view teil = text.substr(anfang, komma == std::string_view::npos ? std::string_view::npos : komma - anfang);
    while (!teil.empty() && teil.front() == ' ') teil.remove_prefix(1);
    while (!teil.empty() && teil.back() == ' ') teil.remove_suffix(1);
    t.push_back(teil);
    if (komma == std::string_view::npos) break;
    anfang = komma + 1;
  }
  return t;
}

template <class T>
std::optional<T> ganzzahl(std::string_view text) {
  T wert{};
  const auto e = std::from_chars(text.data(), text.data() + text.size(), wert);
  // Accepts only a text that from_chars takes in full: "8" gives 8, while "8x", "" and a number
  // out of T's range give no value.
  if (e.ec != std::errc{} || e.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return wert;
}

}  // namespace

void Serielle_Schnittstelle::Schlafen(std::chrono::milliseconds dauer) { std::this_thread::sleep_for(dauer); }

std::optional<Leitungseinstellung> Leitungseinstellung_Lesen(std::string_view text) {
  const auto t = teile(text);
  if (t.size() != 4) return std::nullopt;
  Leitungseinstellung e;
  const auto baud = ganzzahl<long>(t[0]);
  const auto daten = ganzzahl<int>(t[2]);
  const auto stopp = ganzzahl<int>(t[3]);
  // Traced with "57600,n,8,1": baud 57600 is above 0, data bits 8 lie in 5..8, stop bits are 1, so
  // the checks pass and the parity is examined next.
  if (!baud || *baud <= 0 || !daten || *daten < 5 || *daten > 8 || !stopp || (*stopp != 1 && *stopp != 2))
    return std::nullopt;
  if (t[1].size() != 1) return std::nullopt;
  char p = t[1][0];
  // Only ASCII lower-case letters are folded, so "n" becomes N and is then looked up in NEOMS.
  if (p >= 'a' && p <= 'z') p = static_cast<char>(p - 'a' + 'A');
  if (std::string_view("NEOMS").find(p) == std::string_view::npos) return std::nullopt;
  e.Baudrate = *baud;
  e.Paritaet = p;
  e.Datenbits = *daten;
  e.Stoppbits = *stopp;
  return e;
}

Leitungseinstellung GCode_Leitungseinstellung() {
  // The dereference relies on this fixed text passing Leitungseinstellung_Lesen.
  Leitungseinstellung e = *Leitungseinstellung_Lesen("57600,N,8,1");
  e.Handshaking = Handshake::RTS_CTS;
  e.RTS_An = true;
  e.Nullen_Verwerfen = true;
  return e;
}

std::string Serielle_Schnittstelle::Vorne_Entnehmen(std::string& eingang, long hoechstens) {
  // hoechstens of 0 or below takes everything; otherwise at most the buffer's size is taken.
  const size_t n = hoechstens <= 0 ? eingang.size() : std::min(eingang.size(), static_cast<size_t>(hoechstens));
  std::string teil = eingang.substr(0, n);
  eingang.erase(0, n);
  return teil;
}

void Serielle_Schnittstelle::Empfang_Melden() {
  if (im_handler_) {
    nachgemeldet_ = true;
    return;
  }
  if (!Bei_Empfang) return;
  im_handler_ = true;
  // Reruns the handler only when a receive event came in during the run, the port is still open
  // and bytes still wait; a nested event never calls the handler recursively.
  do {
    nachgemeldet_ = false;
    Bei_Empfang();
  } while (nachgemeldet_ && Offen() && Wartend() > 0);
  im_handler_ = false;
}

std::string Serielles_Geraet(int com_port, const std::string& vorgabe) {
  if (!vorgabe.empty()) return vorgabe;
  // COM1 gives /dev/ttyS0 and COM3 gives /dev/ttyS2; 0 or a negative number also gives /dev/ttyS0.
  return "/dev/ttyS" + std::to_string(com_port > 0 ? com_port - 1 : 0);
}

}  // namespace nczam
