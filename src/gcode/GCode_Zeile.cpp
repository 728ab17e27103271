// The single output path of the G-code lines: number text, file mode with line numbers, online mode.
#include "gcode/GCode_Zeile.h"

#include <charconv>
#include <cmath>

#include "core/Textdatei.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Online.h"

namespace nczam {

namespace {

// The file's bytes of a line: Windows-1252 like the program's other files; a character
// without a Windows-1252 byte becomes "?".
void win1252_anhaengen(std::string& ziel, std::string_view zeile) {
  bool ascii = true;
  for (const char c : zeile)
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  if (ascii) {
    ziel.append(zeile);
    return;
  }
  if (const auto ganz = Utf8_zu_Win1252(zeile)) {
    ziel += *ganz;
    return;
  }
  size_t i = 0;
  while (i < zeile.size()) {
    const auto b = static_cast<unsigned char>(zeile[i]);
    size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + n > zeile.size()) n = 1;
    const auto zeichen = Utf8_zu_Win1252(zeile.substr(i, n));
    ziel += zeichen && zeichen->size() == 1 ? *zeichen : std::string("?");
    i += n;
  }
}

}  // namespace

std::string GCode_Win1252(std::string_view zeile) {
  std::string bytes;
  win1252_anhaengen(bytes, zeile);
  return bytes;
}

std::string GCode_Kommentartext(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == '(') c = '[';
    if (c == ')') c = ']';
  }
  return s;
}

void GCode_Zahl_Anhaengen(std::string& text, double wert) {
  // Whole numbers, the common case of feeds and counters, without the general rounding.
  if (wert == std::trunc(wert) && std::fabs(wert) < 1e15) {
    char puffer[24];
    const auto e = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(wert));
    text.append(puffer, e.ptr);
    return;
  }
  // The shortest text that reads back as the value: when it has at most 15 significant digits
  // it is the value rounded to 15 digits (two such texts are never one double apart), so only
  // longer ones take the general rounding.
  const double betrag = std::fabs(wert);
  if (betrag > 1e-5 && betrag < 1e15) {
    char puffer[48];
    const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    if (e.ec == std::errc{}) {
      int ziffern = 0;
      bool begonnen = false;
      for (const char* c = puffer; c != e.ptr; ++c) {
        if (*c < '0' || *c > '9') continue;
        begonnen = begonnen || *c != '0';
        if (begonnen) ++ziffern;
      }
      if (ziffern <= 15) {
        text.append(puffer, e.ptr);
        return;
      }
    }
  }
  text += Zahl_als_Text_Punkt(wert);
}

std::string GCode_Zahl(double wert) {
  std::string s;
  GCode_Zahl_Anhaengen(s, wert);
  return s;
}

void GCode_Zeile(Kern& k, GCode_Zustand& g, std::string_view text) {
  if (k.Stopp.Abbruch) return;
  std::string& zeile = g.Zeilenpuffer;
  zeile.assign(text);
  for (char& c : zeile)
    if (c == ',') c = '.';
  g.Anzeige.Empfangsfeld(zeile);
  if (g.Datei != nullptr) {
    g.Zeilenzaehler += 1;
    std::string& ausgabe = g.Ausgabepuffer;
    ausgabe.clear();
    if (g.Zeilenzaehler == 1) g.Prozent_am_Anfang = zeile == "%";
    if (g.Zeilenzaehler >= 2 && zeile != "%") {
      ausgabe += 'N';
      GCode_Zahl_Anhaengen(ausgabe, g.Zeilenzaehler * 10);
      ausgabe += ' ';
    }
    win1252_anhaengen(ausgabe, zeile);
    ausgabe += "\r\n";
    // A full disk stops the run; closing the file reports it.
    if (std::fwrite(ausgabe.data(), 1, ausgabe.size(), g.Datei) != ausgabe.size()) {
      g.Schreibfehler = true;
      k.Stopp.Abbruch = true;
    }
    return;
  }
  if (g.Port != nullptr && g.Port->Offen()) GCode_Senden(k, g, std::string(zeile));
}

bool GCode_Datei_Oeffnen(Kern& k, GCode_Zustand& g, const std::filesystem::path& pfad) {
  if (g.Datei != nullptr) GCode_Datei_Schliessen(k, g);
  g.Datei = std::fopen(pfad.c_str(), "wb");
  if (g.Datei == nullptr) {
    k.Fehler.Setzen(Fehlernummer::Pfad_Dateizugriff,
                    "Die Datei \"" + pfad.string() + "\" kann nicht geschrieben werden.");
    return false;
  }
  std::setvbuf(g.Datei, nullptr, _IOFBF, 1 << 20);
  g.Dateipfad = pfad.string();
  g.Zeilenzaehler = 0;
  g.Schreibfehler = false;
  g.Prozent_am_Anfang = false;
  return true;
}

bool GCode_Datei_Schliessen(Kern& k, GCode_Zustand& g) {
  if (g.Datei == nullptr) return true;
  const bool geschlossen = std::fclose(g.Datei) == 0;
  g.Datei = nullptr;
  if (!geschlossen || g.Schreibfehler) {
    k.Fehler.Setzen(Fehlernummer::Pfad_Dateizugriff,
                    "Die Datei \"" + g.Dateipfad + "\" wurde nicht vollständig geschrieben.");
    return false;
  }
  return true;
}

GCode_Zustand::~GCode_Zustand() {
  if (Datei != nullptr) std::fclose(Datei);
}

}  // namespace nczam
