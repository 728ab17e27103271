// Golden traces of the drivers: every register write of a few moves, with its time on the simulated clock.
//
// Each case folder holds "eingabe", lines of a keyword and its numbers:
//   Ausgabeform n | U n | Drehrichtung x y z | Phasen x y z (H-bridge) | SMC x y z |
//   Rampe profil laenge | Frequenz ziel start | Bremsen n | Rampenindex n |
//   Spindel n | Wasser n | Init | Richtung x y z | Fahrt dx dy dz
// and "erwartet", the trace: "<ns> D|S <byte>" per write, then the positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Bewegungsumgebung.h"
#include "Goldene_Dateien.h"
#include "core/Zahlentext.h"
#include "motion/Ausgabe.h"
#include "motion/Fahren.h"

namespace nczam {
namespace {

const std::filesystem::path kFaelle = NCZAM_FAELLE;

std::string lesen(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string fall_fahren(const std::string& eingabe) {
  test::Bewegungsumgebung u;
  auto& port = u.Aufzeichnung();
  std::istringstream zeilen(eingabe);
  std::string zeile;
  while (std::getline(zeilen, zeile)) {
    std::istringstream w(zeile);
    std::string wort;
    w >> wort;
    std::vector<long> z;
    for (std::string t; w >> t;) z.push_back(static_cast<long>(Zahlwert(t)));
    z.resize(3, 0);
    const auto i = [&](size_t n) { return static_cast<int>(z[n]); };
    if (wort == "Ausgabeform") u.k.Einst.Ausgabeform = i(0);
    else if (wort == "U") u.k.Einst.U_gleich_X = i(0);
    else if (wort == "Drehrichtung") u.k.Einst.Drehrichtung = {z[0], z[1], z[2]};
    else if (wort == "Phasen") u.b.Phasenzaehler_HB = {i(0), i(1), i(2)};
    else if (wort == "SMC") u.b.Phasenzaehler_SMC = {i(0), i(1), i(2)};
    else if (wort == "Rampe") u.Tabelle_Neu(i(0), i(1));
    else if (wort == "Frequenz") {
      u.b.Zielfrequenz = {static_cast<double>(z[0]), static_cast<double>(z[0]), static_cast<double>(z[0])};
      u.b.Startfrequenz = {static_cast<double>(z[1]), static_cast<double>(z[1]), static_cast<double>(z[1])};
    } else if (wort == "Bremsen") u.b.Bremsen = z[0] != 0;
    else if (wort == "Rampenindex") u.b.Rampenindex = i(0);
    else if (wort == "Spindel") u.b.Spindel_Ein = z[0] != 0;
    else if (wort == "Wasser") u.b.Wasser_Ein = z[0] != 0;
    else if (wort == "Init") Signale_Init(u.k, u.b);
    else if (wort == "Richtung") u.Richtung(i(0), i(1), i(2));
    else if (wort == "Fahrt") Strecke_Fahren(u.k, u.b, z[0], z[1], z[2]);
    else if (!wort.empty()) ADD_FAILURE() << "unbekannte Zeile: " << zeile;
  }
  std::string ergebnis = port.Spur;
  const auto& m = port.Maschine();
  ergebnis += "Maschine " + std::to_string(m.Position[X]) + " " + std::to_string(m.Position[Y]) + " " +
              std::to_string(m.Position[Z]) + " U " + std::to_string(m.Position[Kanal_U]) + "\n";
  ergebnis += "IstPosition " + Zahl_als_Text(u.k.Pos.IstPosition[X]) + " " + Zahl_als_Text(u.k.Pos.IstPosition[Y]) +
              " " + Zahl_als_Text(u.k.Pos.IstPosition[Z]) + "\n";
  for (const auto& meldung : u.ob.Meldungen) ergebnis += "Meldung " + meldung.Text + "\n";
  return ergebnis;
}

TEST(Ausgabe_Faelle, Registerspur_jedes_Treibers) {
  const auto faelle = test::Faelle(kFaelle);
  ASSERT_FALSE(faelle.empty());
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.filename().string());
    EXPECT_TRUE(test::Wie_Erwartet(fall / "erwartet", fall_fahren(lesen(fall / "eingabe"))));
  }
}

}  // namespace
}  // namespace nczam
