// The settings file as golden cases: what the program writes after reading each input, and the
// message each bad input gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Goldene_Dateien.h"
#include "Testumgebung.h"
#include "settings/Einstellungsdatei.h"

namespace nczam {
namespace {

const std::filesystem::path kFaelle = NCZAM_FAELLE;

// A program whose folder is fixed, so that the paths in the file compare.
struct Umgebung : test::Testumgebung {
  Umgebung() { p.Orte.Programmordner = "/opt/nc-zam"; }
};

// The messages shown, each line break as "\n", one message per line block.
std::string meldungen(const test::Test_Oberflaeche& ob) {
  std::string text;
  for (const auto& m : ob.Meldungen) {
    std::string zeilen = m.Titel + ": " + m.Text;
    for (char& c : zeilen)
      if (c == '\r') c = '\n';
    text += zeilen + "\n\n";
  }
  return text;
}

// Each case: its "eingabe" is the settings file at start (none: the program starts without
// one); "erwartet" is the file the program writes back after reading it.
TEST(Einstellungsdatei_Faelle, Gelesen_und_wieder_geschrieben) {
  const auto faelle = test::Faelle(kFaelle);
  ASSERT_FALSE(faelle.empty());
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.filename().string());
    Umgebung u;
    if (std::filesystem::exists(fall / "eingabe"))
      std::filesystem::copy_file(fall / "eingabe", u.p.Orte.Einstellungsdatei());
    Einstellungen_Lesen(u.p);
    ASSERT_TRUE(Einstellungen_Schreiben(u.p));
    EXPECT_TRUE(test::Wie_Erwartet(fall / "erwartet", test::Datei_Bytes(u.p.Orte.Einstellungsdatei())));
  }
}

// Each bad input is reported with its message; the defaults take its place and the file is
// written anew.
TEST(Einstellungsdatei_Faelle, Schlechte_Eingaben_und_ihre_Meldung) {
  const auto eingaben = test::Schlechte_Eingaben(kFaelle);
  ASSERT_FALSE(eingaben.empty());
  for (const auto& eingabe : eingaben) {
    SCOPED_TRACE(eingabe.filename().string());
    Umgebung u;
    std::filesystem::copy_file(eingabe, u.p.Orte.Einstellungsdatei());
    Einstellungen_Lesen(u.p);
    EXPECT_TRUE(test::Wie_Erwartet(test::Erwartete_Meldung(eingabe), meldungen(u.ob)));
    EXPECT_FALSE(u.p.Fehler.Anstehend());
  }
}

}  // namespace
}  // namespace nczam
