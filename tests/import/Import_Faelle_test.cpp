// The readers against files as drawing programs, plotter drivers and CAM programs write them:
// each case folder holds one drawing ("eingabe.plt", ".dxf" or ".nc") and the trace of its
// import ("erwartet"): the messages shown, how the reading ended, and the table as CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Goldene_Dateien.h"
#include "Testumgebung.h"
#include "core/Shell.h"
#include "import/Import_DXF_Modul.h"
#include "import/Import_G_Code_Modul.h"
#include "import/Import_HPGL_Modul.h"

namespace nczam {
namespace {

const std::filesystem::path kFaelle = std::filesystem::path(NCZAM_FAELLE) / "lesen";

std::filesystem::path eingabe(const std::filesystem::path& fall) {
  for (const char* endung : {".plt", ".dxf", ".nc"}) {
    auto pfad = fall / "eingabe";
    pfad += endung;
    if (std::filesystem::exists(pfad)) return pfad;
  }
  return {};
}

std::string csv(const Punkttabelle& t) {
  std::string text;
  for (int s = 0; s < Spaltenanzahl; ++s) (text += s ? "," : "") += Spaltennamen[static_cast<std::size_t>(s)];
  text += '\n';
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    for (int s = 0; s < Spaltenanzahl; ++s) (text += s ? "," : "") += t.Zelle(r, s);
    text += '\n';
  }
  return text;
}

// Reads the drawing as its menu command does (without the dialogs) and writes the trace.
std::string importiert(const std::filesystem::path& datei) {
  test::Testumgebung u;
  u.p.Einst.LetzteDatei = datei.string();
  Ausdehnungen ausdehnung;
  long farbe = 0;
  const std::string endung = datei.extension().string();
  const bool gelesen = endung == ".plt"   ? HPGL_Datei_lesen(u.p, ausdehnung)
                       : endung == ".dxf" ? DXF_Datei_lesen(u.p, farbe, ausdehnung)
                                          : GCode_Datei_lesen(u.p, ausdehnung);
  if (!gelesen) Fehlermeldung_Zeigen(u.p);
  std::string spur;
  for (const auto& m : u.ob.Meldungen) {
    std::string text = m.Titel + ": " + m.Text;
    for (char& c : text)
      if (c == '\r') c = '\n';
    spur += "Meldung " + text + "\n";
  }
  spur += gelesen ? "gelesen\n" : "abgebrochen\n";
  return spur + csv(u.p.Tabelle);
}

TEST(Import_Faelle, Zeichnungen_wie_sie_Programme_schreiben) {
  const auto faelle = test::Faelle(kFaelle);
  ASSERT_FALSE(faelle.empty());
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.filename().string());
    const auto datei = eingabe(fall);
    ASSERT_FALSE(datei.empty()) << "keine eingabe.plt, .dxf oder .nc";
    EXPECT_TRUE(test::Wie_Erwartet(fall / "erwartet", importiert(datei)));
  }
}

}  // namespace
}  // namespace nczam
