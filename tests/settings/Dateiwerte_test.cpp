// Value lines of the settings files: written forms and checked reading of numbers.
#include "settings/Dateiwerte.h"

#include <gtest/gtest.h>

namespace nczam {
namespace {

// Empty and blank texts read as 0 without error, and a comma works as decimal point; trailing text
// gives 13, and overflow such as 1e999 gives 6.
TEST(Dateiwerte, Zahlen_lesen) {
  const struct {
    const char* text;
    long fehler;
    double wert;
  } faelle[] = {
      {" 500 ", 0, 500}, {"-2.5", 0, -2.5}, {"2,5", 0, 2.5}, {"", 0, 0},       {" ", 0, 0},
      {"1E3", 0, 1000},  {".5", 0, 0.5},    {"abc", 13, 0},  {"12abc", 13, 0}, {"1e999", 6, 0},
      {"-", 13, 0},      {"1 2", 13, 0},
  };
  for (const auto& f : faelle) {
    double wert = -99;
    EXPECT_EQ(Reell_Lesen(f.text, wert), f.fehler) << f.text;
    if (f.fehler == 0) {
      EXPECT_EQ(wert, f.wert) << f.text;
    }
  }
  long long ganz = 7;
  EXPECT_EQ(Ganzzahl_Lesen("2.5", -32768, 32767, ganz), 0);
  EXPECT_EQ(ganz, 2);  // halves to even
  // On a range error the target keeps its previous value, here the 2 from the call before.
  EXPECT_EQ(Ganzzahl_Lesen("32768", -32768, 32767, ganz), 6);
  EXPECT_EQ(ganz, 2);
  EXPECT_EQ(Ganzzahl_Lesen("-1", 0, 255, ganz), 6);
}

TEST(Dateiwerte, Wertformen) {
  // Whole numbers get a leading blank unless negative and always a trailing blank; reals use a
  // comma as decimal point.
  EXPECT_EQ(Ganzzahl_Wert(500), " 500 ");
  EXPECT_EQ(Ganzzahl_Wert(0), " 0 ");
  EXPECT_EQ(Ganzzahl_Wert(-1), "-1 ");
  EXPECT_EQ(Reell_Wert(1), " 1 ");
  EXPECT_EQ(Reell_Wert(-12.5), "-12,5 ");
}

}  // namespace
}  // namespace nczam
