// A job for the G-code tests, written as short text: start row, tools, rows with their corrected
// points, options, backlash and header/footer lines.
//
//   start XPos YPos ZPos Länge Breite Dicke        (µm; Länge, Breite, Dicke of the workpiece)
//   werkzeug NAME DURCHMESSER FARBE XY-VORSCHUB Z-VORSCHUB ZUSTELLUNG   (µm, mm/min)
//   G00|G01|G02|G03 X Y TIEFE [I J]               (µm: corrected point, depth, arc centre)
//   spiel X Y Z                                     (backlash, mm)
//   hoehe MM | anlauf µM | ab N | bis N
//   option wasser|spindel|wasserobjekt|stopp
//   park X Y Z                                      (the park fields' texts; turns the option on)
//   kopf TEXT | fuss TEXT                           (one line of the header or footer file)
//
// Each G00 row starts an object with the last tool; "#" starts a comment line.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Zahlentext.h"
#include "gcode/GCode_Zustand.h"
#include "gcode/Kopf_Fuss_Datei.h"

namespace nczam::test {

struct Testauftrag {
  GCode_Optionen Optionen;
  std::string Kopf, Fuss;
};

inline Testauftrag Auftrag_Lesen(Kern& k, const std::string& text) {
  Testauftrag a;
  Punkttabelle& t = k.Tabelle;
  t.Punkttabelle_Leeren();
  struct Werkzeug {
    std::string name = "T";
    std::string durchmesser = "0", farbe = "1", xy = "0", z = "0", zustellung = "0";
  } wz;
  const auto neue_zeile = [&t](const std::string& pen) {
    const long r = t.Zeile_Anhaengen();
    for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen(r, s, "0");
    t.Zelle_Setzen(r, Pen, pen);
    return r;
  };
  const long start = neue_zeile("%100");
  std::istringstream ein(text);
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    std::istringstream z(zeile);
    std::string wort;
    if (!(z >> wort) || wort[0] == '#') continue;
    std::vector<std::string> w;
    for (std::string s; z >> s;) w.push_back(s);
    const auto zahl = [&w](size_t i) { return i < w.size() ? Zahlwert(w[i]) : 0.0; };
    if (wort == "start") {
      const int spalten[] = {XPos, YPos, ZPos, Z_Max_Zu, Zmin, XYmin};
      for (size_t i = 0; i < 6 && i < w.size(); ++i) t.Zelle_Setzen(start, spalten[i], w[i]);
    } else if (wort == "werkzeug") {
      wz = {w.at(0), w.at(1), w.at(2), w.at(3), w.at(4), w.at(5)};
    } else if (wort.size() == 3 && wort[0] == 'G') {
      const long r = neue_zeile(wort);
      t.Zelle_Setzen(r, XKorektur, w.at(0));
      t.Zelle_Setzen(r, YKorektur, w.at(1));
      t.Zelle_Setzen(r, XPos, w.at(0));
      t.Zelle_Setzen(r, YPos, w.at(1));
      t.Zelle_Setzen(r, ZPos, w.at(2));
      if (w.size() > 4) {
        t.Zelle_Setzen(r, I, w[3]);
        t.Zelle_Setzen(r, J, w[4]);
      }
      t.Zelle_Setzen(r, Werkzeug_Art, wz.name);
      t.Zelle_Setzen(r, Durchmesser, wz.durchmesser);
      t.Zelle_Setzen(r, Farbe, wz.farbe);
      t.Zelle_Setzen(r, XYmin, wz.xy);
      t.Zelle_Setzen(r, Zmin, wz.z);
      t.Zelle_Setzen(r, Z_Max_Zu, wz.zustellung);
    } else if (wort == "spiel") {
      k.Einst.Spiel_mm = {zahl(0), zahl(1), zahl(2)};
    } else if (wort == "hoehe") {
      a.Optionen.Werkzeugwechselhoehe = zahl(0);
    } else if (wort == "anlauf") {
      a.Optionen.Anlaufweg = zahl(0);
    } else if (wort == "ab") {
      a.Optionen.Fraesen_ab = zahl(0);
    } else if (wort == "bis") {
      a.Optionen.Fraesen_bis = zahl(0);
    } else if (wort == "option") {
      const std::string& o = w.at(0);
      (o == "wasser" ? a.Optionen.Wasser_verwenden
       : o == "spindel" ? a.Optionen.Spindel_je_Objekt
       : o == "wasserobjekt" ? a.Optionen.Wasser_je_Objekt
                             : a.Optionen.Stop_nach_jedem_Objekt) = true;
    } else if (wort == "park") {
      a.Optionen.Parkposition_anfahren = true;
      a.Optionen.Park = {w.at(0), w.at(1), w.at(2)};
    } else if (wort == "kopf" || wort == "fuss") {
      const std::string rest = zeile.size() > 5 ? zeile.substr(5) : "";
      (wort == "kopf" ? a.Kopf : a.Fuss) += rest + "\n";
    } else {
      ADD_FAILURE() << "unbekannte Zeile im Testauftrag: " << zeile;
    }
  }
  neue_zeile("M30");
  t.Objekte_Nummerieren();
  if (!a.Kopf.empty()) Kopf_Fuss_Schreiben(Kopf_Fuss_Pfad(k.Orte, Kopf_oder_Fuss::Kopf), a.Kopf, k.Fehler);
  if (!a.Fuss.empty()) Kopf_Fuss_Schreiben(Kopf_Fuss_Pfad(k.Orte, Kopf_oder_Fuss::Fuss), a.Fuss, k.Fehler);
  return a;
}

inline std::string Datei_Text(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines without their CR LF.
inline std::vector<std::string> Dateizeilen(const std::string& pfad) {
  std::vector<std::string> zeilen;
  std::istringstream ein(Datei_Text(pfad));
  for (std::string z; std::getline(ein, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    zeilen.push_back(z);
  }
  return zeilen;
}

}  // namespace nczam::test
