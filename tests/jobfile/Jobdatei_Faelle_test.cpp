// Job files as golden cases: each input file read (the table it gives, as CSV) and written in both
// forms; bad inputs with the error report they end in and the rows they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Goldene_Dateien.h"
#include "Testumgebung.h"
#include "core/Shell.h"
#include "jobfile/Jobdatei.h"
#include "jobfile/Tabelle_CSV.h"

namespace nczam {
namespace {

const std::filesystem::path kFaelle = NCZAM_FAELLE;

// The input of a case: "eingabe.ZMG" or "eingabe.ZMW".
std::filesystem::path eingabe(const std::filesystem::path& fall) {
  for (const char* name : {"eingabe.ZMG", "eingabe.ZMW"})
    if (std::filesystem::exists(fall / name)) return fall / name;
  return {};
}

bool lesen(Punkttabelle& t, const std::filesystem::path& datei, Fehlerzustand& f) {
  return Gcodeform_nach_Endung(datei).value_or(false) ? ZMG_Lesen(t, datei, f) : ZMW_Lesen(t, datei, f);
}

TEST(Jobdatei_Faelle, Gelesen_und_in_beiden_Formen_geschrieben) {
  const auto faelle = test::Faelle(kFaelle);
  ASSERT_FALSE(faelle.empty());
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.filename().string());
    test::Temp_Ordner o;
    Punkttabelle t;
    Fehlerzustand f;
    ASSERT_TRUE(lesen(t, eingabe(fall), f)) << f.Beschreibung;
    EXPECT_TRUE(test::Wie_Erwartet(fall / "erwartet.csv", Tabelle_als_CSV(t)));
    // What each writer wrote, or the report of a table it refuses.
    auto geschrieben = [&](bool ok, const std::filesystem::path& datei) {
      return ok ? test::Datei_Bytes(datei) : "abgelehnt: " + f.Beschreibung + "\n";
    };
    const auto zmw = o.Pfad() / "job.ZMW";
    EXPECT_TRUE(test::Wie_Erwartet(fall / "erwartet.ZMW", geschrieben(ZMW_Schreiben(t, zmw, f), zmw)));
    const auto zmg = o.Pfad() / "job.ZMG";
    EXPECT_TRUE(test::Wie_Erwartet(fall / "erwartet.ZMG", geschrieben(ZMG_Schreiben(t, zmg, Jobzeilen::Alle, f), zmg)));
  }
}

// Each bad input ends in the error report; the rows read before the error stay.
TEST(Jobdatei_Faelle, Schlechte_Eingaben_und_ihre_Meldung) {
  const auto eingaben = test::Schlechte_Eingaben(kFaelle);
  ASSERT_FALSE(eingaben.empty());
  for (const auto& datei : eingaben) {
    SCOPED_TRACE(datei.filename().string());
    Punkttabelle t;
    Fehlerzustand f;
    EXPECT_FALSE(lesen(t, datei, f));
    std::string bericht = Fehlermeldung_Text(f.Nummer, f.Beschreibung);
    for (char& c : bericht)
      if (c == '\r') c = '\n';
    bericht += "\n\n" + Tabelle_als_CSV(t);
    EXPECT_TRUE(test::Wie_Erwartet(test::Erwartete_Meldung(datei), bericht));
  }
}

}  // namespace
}  // namespace nczam
