// The position file: position counters, last directions and the G55..G59 offsets.
#include "settings/Positionsdatei.h"

#include <cstdint>
#include <limits>

#include "core/Achsformeln.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "settings/Dateiwerte.h"
#include "core/Elementleser.h"
#include "core/Textdatei.h"

namespace nczam {

namespace {

constexpr std::string_view Nullpunktschluessel = "G5n Xnn Ynn Znn:";
constexpr std::string_view Referenzschluessel[] = {"X Referens-Position in Steps    :",
                                                   "Y Referens-Position in Steps    :",
                                                   "Z Referens-Position in Steps    :"};
constexpr std::string_view Istschluessel[] = {"X Objekt Null-Position in Steps :",
                                              "Y Objekt Null-Position in Steps :",
                                              "Z Objekt Null-Position in Steps :"};
constexpr std::string_view Richtungsschluessel[] = {"X Spindel Richtungs Ausgleich  :",
                                                    "Y Spindel Richtungs Ausgleich  :",
                                                    "Z Spindel Richtungs Ausgleich  :"};
// The stop point of a stopped milling run, written only while there is one: files of earlier
// versions have no such key (and read as "no stop point"), and they skip it when they read.
constexpr std::string_view Stopppunktschluessel = "Fortsetzen Objekt Durchgang Zeile:";
// The backlash take-up beyond the counted position (X, Y, Z steps), written only when there is
// one; a file without it reads as none.
constexpr std::string_view Spielversatzschluessel = "Spiel Versatz X Y Z in Steps    :";
// The axes a reference run has referenced (1) or not (0), written only when there is one.
constexpr std::string_view Referenziertschluessel = "Referenziert X Y Z (1 = ja)      :";
constexpr long long Min32 = std::numeric_limits<std::int32_t>::min();
constexpr long long Max32 = std::numeric_limits<std::int32_t>::max();

std::string_view ohne_randblanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The text after the first occurrence of the letter, up to the next blank (or the line end).
std::string_view nach_buchstabe(std::string_view zeile, char buchstabe, bool bis_zeilenende) {
  const auto pos = zeile.find(buchstabe);
  if (pos == std::string_view::npos) return {};
  std::string_view rest = zeile.substr(pos + 1);
  if (!bis_zeilenende) rest = rest.substr(0, rest.find(' '));
  return rest;
}

// "G55 X1000 Y-2000 Z0" → X, Y, Z.
std::array<double, 3> nullpunkt_zerlegen(std::string_view zeile) {
  return {Zahlwert(nach_buchstabe(zeile, 'X', false)), Zahlwert(nach_buchstabe(zeile, 'Y', false)),
          Zahlwert(nach_buchstabe(zeile, 'Z', true))};
}

bool ganzzahl_lesen(Elementleser& leser, long& ziel, Fehlerzustand& fehler) {
  const auto element = leser.Element();
  if (!element) {
    fehler.Setzen(Fehlernummer::Eingabe_hinter_Dateiende);
    return false;
  }
  long long wert = 0;
  if (const long nummer = Ganzzahl_Lesen(*element, Min32, Max32, wert)) {
    fehler.Setzen(nummer);
    return false;
  }
  ziel = static_cast<long>(wert);
  return true;
}

bool reell_lesen(Elementleser& leser, double& ziel, Fehlerzustand& fehler) {
  const auto element = leser.Zahlelement();
  if (!element) {
    fehler.Setzen(Fehlernummer::Eingabe_hinter_Dateiende);
    return false;
  }
  if (const long nummer = Reell_Lesen(*element, ziel)) {
    fehler.Setzen(nummer);
    return false;
  }
  return true;
}

// Offsets, counters and directions as the file has them when it is missing.
void gespeicherte_nullen(Positionen& pos) {
  for (auto& g : pos.G5n_Nullpunkt) g = {0, 0, 0};
  pos.RefPosition = {0, 0, 0};
  pos.IstPosition = {0, 0, 0};
  pos.LetzteRichtung = {0, 0, 0};
  pos.Stopp = {};
  pos.Spielversatz = {0, 0, 0};
  pos.Referenziert = {false, false, false};
}

}  // namespace

std::vector<std::string> Positionen_Zeilen(const Positionen& pos) {
  std::vector<std::string> zeilen{std::string(Nullpunktschluessel)};
  for (size_t n = 0; n < pos.G5n_Nullpunkt.size(); ++n) {
    const auto& g = pos.G5n_Nullpunkt[n];
    zeilen.push_back("G5" + std::to_string(5 + n) + " X" + Zahl_als_Text_Punkt(g[X]) + " Y" +
                     Zahl_als_Text_Punkt(g[Y]) + " Z" + Zahl_als_Text_Punkt(g[Z]));
  }
  for (const Achse a : {X, Y, Z}) {
    zeilen.emplace_back(Referenzschluessel[a]);
    zeilen.push_back(Ganzzahl_Wert(pos.RefPosition[a]));
  }
  for (const Achse a : {X, Y, Z}) {
    zeilen.emplace_back(Istschluessel[a]);
    zeilen.push_back(Reell_Wert(pos.IstPosition[a]));
  }
  for (const Achse a : {X, Y, Z}) {
    zeilen.emplace_back(Richtungsschluessel[a]);
    zeilen.push_back(Ganzzahl_Wert(pos.LetzteRichtung[a]));
  }
  if (pos.Stopp.Gueltig) {
    zeilen.emplace_back(Stopppunktschluessel);
    for (const long wert : {pos.Stopp.Objekt, pos.Stopp.Durchgang, pos.Stopp.Zeile})
      zeilen.push_back(Ganzzahl_Wert(wert));
  }
  if (pos.Spielversatz != std::array<long, 3>{0, 0, 0}) {
    zeilen.emplace_back(Spielversatzschluessel);
    for (const long wert : pos.Spielversatz) zeilen.push_back(Ganzzahl_Wert(wert));
  }
  if (pos.Referenziert != std::array<bool, 3>{false, false, false}) {
    zeilen.emplace_back(Referenziertschluessel);
    for (const bool ja : pos.Referenziert) zeilen.push_back(Ganzzahl_Wert(ja ? 1 : 0));
  }
  return zeilen;
}

Fehlerzustand Positionen_aus_Text(std::string_view text, Positionen& pos) {
  Elementleser leser{std::string(text)};
  Fehlerzustand fehler;
  // Whole lines are compared with the keys; the values after a key are read as items.
  while (const auto zeile = leser.Zeile()) {
    const std::string_view schluessel = ohne_randblanks(*zeile);
    if (schluessel == Nullpunktschluessel) {
      for (auto& g : pos.G5n_Nullpunkt) {
        const auto nullpunktzeile = leser.Zeile();
        if (!nullpunktzeile) {
          fehler.Setzen(Fehlernummer::Eingabe_hinter_Dateiende);
          return fehler;
        }
        g = nullpunkt_zerlegen(*nullpunktzeile);
      }
      continue;
    }
    if (schluessel == Stopppunktschluessel) {
      Stopppunkt s;
      if (!ganzzahl_lesen(leser, s.Objekt, fehler) || !ganzzahl_lesen(leser, s.Durchgang, fehler) ||
          !ganzzahl_lesen(leser, s.Zeile, fehler))
        return fehler;
      // Objects count from 1, passes from 1, and an object starts past the start row.
      s.Gueltig = s.Objekt >= 1 && s.Durchgang >= 1 && s.Zeile >= 1;
      pos.Stopp = s.Gueltig ? s : Stopppunkt{};
      continue;
    }
    if (schluessel == ohne_randblanks(Referenziertschluessel)) {
      for (bool& ja : pos.Referenziert) {
        long wert = 0;
        if (!ganzzahl_lesen(leser, wert, fehler)) return fehler;
        ja = wert != 0;
      }
      continue;
    }
    if (schluessel == ohne_randblanks(Spielversatzschluessel)) {
      for (long& wert : pos.Spielversatz)
        if (!ganzzahl_lesen(leser, wert, fehler)) return fehler;
      continue;
    }
    for (const Achse a : {X, Y, Z}) {
      bool gelesen = true;
      if (schluessel == ohne_randblanks(Referenzschluessel[a])) {
        gelesen = ganzzahl_lesen(leser, pos.RefPosition[a], fehler);
      } else if (schluessel == ohne_randblanks(Istschluessel[a])) {
        gelesen = reell_lesen(leser, pos.IstPosition[a], fehler);
      } else if (schluessel == ohne_randblanks(Richtungsschluessel[a])) {
        long richtung = 0;
        gelesen = ganzzahl_lesen(leser, richtung, fehler);
        // Only the sign is a direction.
        if (gelesen) pos.LetzteRichtung[a] = richtung > 0 ? 1 : richtung < 0 ? -1 : 0;
      }
      if (!gelesen) return fehler;
    }
  }
  return fehler;
}

void Positionen_Lesen(Kern& k) {
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  Positionen& pos = k.Pos;
  gespeicherte_nullen(pos);
  Fehlerzustand fehler;
  if (const auto text = Textdatei_Lesen(k.Orte.Positionsdatei(), fehler)) fehler = Positionen_aus_Text(*text, pos);

  if (fehler.Anstehend()) {
    // Nothing of a broken file is trusted: all positions start from 0, and the file is
    // written at once with these zeros.
    gespeicherte_nullen(pos);
    pos.GCode_Position = {0, 0, 0};
    Fehlerzustand schreibfehler;
    const bool geschrieben = Textdatei_Schreiben(k.Orte.Positionsdatei(), Positionen_Zeilen(pos), schreibfehler);
    k.Fehler = fehler;
    Fehlermeldung_Zeigen(k);
    if (!geschrieben) {
      k.Fehler = schreibfehler;
      Fehlermeldung_Zeigen(k);
    }
  }

  for (const Achse a : {X, Y, Z}) {
    pos.Nullpunkt_mm[a] = mm_Achse(k.Einst, a, pos.IstPosition[a]);
    pos.GCode_Position[a] = pos.Nullpunkt_mm[a];
    // Without a recorded direction the next move still needs one: +1.
    pos.Richtung[a] = pos.LetzteRichtung[a] < 0 ? -1 : 1;
  }
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

bool Positionen_Schreiben(Kern& k) {
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  const bool geschrieben = Textdatei_Schreiben(k.Orte.Positionsdatei(), Positionen_Zeilen(k.Pos), k.Fehler);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  return geschrieben;
}

}  // namespace nczam
