// Conversions between micrometres, motor steps and millimetres.
#include "core/Achsformeln.h"

#include <gtest/gtest.h>

namespace nczam {
namespace {

// Pitch 2 and 200 steps per revolution give 10 µm per step, so 25 µm is 2.5 steps and rounds to
// the even 2, 35 µm is 3.5 and rounds to 4, and a pitch of 0 gives 0.
TEST(Achsformeln, Steps_runden_halbe_zur_geraden_Zahl) {
  const struct {
    double um;
    long steps;
  } faelle[] = {{25, 2}, {35, 4}, {-25, -2}, {10, 1}, {14.9, 1}, {0, 0}, {300000, 30000}};
  for (const auto& f : faelle) EXPECT_EQ(Steps_Achse(f.um, 2, 200), f.steps) << f.um;
  EXPECT_EQ(Steps_Achse(100, 0, 200), 0);
}

TEST(Achsformeln, mm_schneidet_nach_minus_unendlich_auf_fuenf_Stellen) {
  // 1/3 is cut to 0.33333, while -1/3 goes down to -0.33334. Z uses pitch 1 and 400 steps, so 100
  // steps are 0.25 mm.
  EXPECT_DOUBLE_EQ(mm_Achse(1, 1, 3), 0.33333);
  EXPECT_DOUBLE_EQ(mm_Achse(-1, 1, 3), -0.33334);
  EXPECT_DOUBLE_EQ(mm_Achse(-7, 2, 200), -0.07);
  EXPECT_DOUBLE_EQ(mm_Achse(12345, 2, 200), 123.45);
  EXPECT_EQ(mm_Achse(100, 0, 200), 0);
  EXPECT_EQ(mm_Achse(100, 2, 0), 0);
  Einstellungen e;
  e.Spindelsteigung = {2, 4, 1};
  e.Schritte_pro_Umdrehung = {200, 200, 400};
  EXPECT_DOUBLE_EQ(mm_X(e, 100), 1);
  EXPECT_DOUBLE_EQ(mm_Y(e, 100), 2);
  EXPECT_DOUBLE_EQ(mm_Z(e, 100), 0.25);
  EXPECT_EQ(Steps_Y(e, 2000), 100);
}

}  // namespace
}  // namespace nczam
