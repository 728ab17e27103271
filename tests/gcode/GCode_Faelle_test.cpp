// The G-code writer as golden files: each case's job ("eingabe", see GCode_Testauftrag.h) and the
// file "Starten" writes for it ("erwartet", bytes as written).
#include <gtest/gtest.h>

#include <filesystem>

#include "GCode_Testauftrag.h"
#include "Goldene_Dateien.h"
#include "Testumgebung.h"
#include "gcode/GCode_Schreiber.h"

namespace nczam {
namespace {

const std::filesystem::path kFaelle = NCZAM_FAELLE;

TEST(GCode_Faelle, Datei_wie_erwartet) {
  const auto faelle = test::Faelle(kFaelle);
  ASSERT_FALSE(faelle.empty());
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.filename().string());
    test::Testumgebung u;
    GCode_Zustand g;
    const auto a = test::Auftrag_Lesen(u.p, test::Datei_Bytes(fall / "eingabe"));
    const auto aus = u.ordner.Pfad() / "aus.nc";
    ASSERT_TRUE(GCode_Datei_Schreiben(u.p, g, a.Optionen, aus));
    EXPECT_TRUE(test::Wie_Erwartet(fall / "erwartet", test::Datei_Bytes(aus)));
  }
}

}  // namespace
}  // namespace nczam
