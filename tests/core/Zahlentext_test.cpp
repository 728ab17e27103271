// Number text rules: writing cells, the two parse rules, rounding and the read-out format.
#include "core/Zahlentext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nczam {
namespace {

TEST(Zahlentext, Zahl_als_Text) {
  const struct {
    double wert;
    const char* text;
  } faelle[] = {
      {0, "0"},          {-0.0, "0"},          {1234, "1234"},         {-25, "-25"},
      {2.5, "2,5"},      {-0.125, "-0,125"},   {0.1 + 0.2, "0,3"},     {1.0 / 3, "0,333333333333333"},
      {123456.789, "123456,789"}, {0.00001, "0,00001"}, {1e20, "1E+20"}, {999999999999999, "999999999999999"},
  };
  for (const auto& f : faelle) EXPECT_EQ(Zahl_als_Text(f.wert), f.text) << f.wert;
  EXPECT_EQ(Zahl_als_Text_Punkt(2.5), "2.5");
  EXPECT_EQ(Zahl_mit_Vorzeichenstelle(75), " 75");
  EXPECT_EQ(Zahl_mit_Vorzeichenstelle(-3), "-3");
  EXPECT_EQ(Zahl_mit_Vorzeichenstelle(2.5), " 2.5");
}

TEST(Zahlentext, Zahlwert_nimmt_die_fuehrende_Zahl) {
  const struct {
    const char* text;
    double wert;
  } faelle[] = {
      {"", 0},        {"abc", 0},      {"12", 12},       {"  -12.5xyz", -12.5}, {"12,5", 12},
      {"1 2 3", 123}, {"1.5E3", 1500}, {"1.5E+3", 1500}, {"2E", 2},             {"+7", 7},
      {".5", 0.5},    {"-", 0},        {"3.", 3},        {"X100", 0},           {"1E-2", 0.01},
  };
  for (const auto& f : faelle) EXPECT_DOUBLE_EQ(Zahlwert(f.text), f.wert) << f.text;
}

TEST(Zahlentext, Zahl_Lesen_im_deutschen_Format) {
  EXPECT_EQ(Zahl_Lesen("2,5"), 2.5);
  EXPECT_EQ(Zahl_Lesen(" -1.234,5 "), -1234.5);
  EXPECT_EQ(Zahl_Lesen("1000"), 1000);
  EXPECT_EQ(Zahl_Lesen(""), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("abc"), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("12abc"), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("1,2,3"), std::nullopt);
}

TEST(Zahlentext, Rundungsregeln) {
  EXPECT_EQ(Runden_Gerade(2.5), 2);
  EXPECT_EQ(Runden_Gerade(3.5), 4);
  EXPECT_EQ(Runden_Gerade(-2.5), -2);
  EXPECT_EQ(Runden_Gerade(2.6), 3);
  EXPECT_DOUBLE_EQ(Abrunden_auf(1.0 / 3, 5), 0.33333);
  EXPECT_DOUBLE_EQ(Abrunden_auf(-1.0 / 3, 5), -0.33334);
  // Binary noise of a value on the cut must not move it a unit down.
  EXPECT_DOUBLE_EQ(Abrunden_auf(-7 * 2.0 / 200, 5), -0.07);
  EXPECT_DOUBLE_EQ(Abrunden_auf(0.07, 5), 0.07);
  EXPECT_DOUBLE_EQ(Abschneiden_auf(-1.0 / 3, 5), -0.33333);
  EXPECT_EQ(Komma_zu_Punkt("1,5,2"), "1.5.2");
}

TEST(Zahlentext, Positionsformat) {
  EXPECT_EQ(Positionsformat(1234.5), "1.234,500");
  EXPECT_EQ(Positionsformat(-0.0125), "-0,013");
  EXPECT_EQ(Positionsformat(0), "0,000");
  EXPECT_EQ(Positionsformat(-0.0001), "0,000");
  EXPECT_EQ(Positionsformat(1234567.25), "1.234.567,250");
  EXPECT_EQ(Positionsformat(-300), "-300,000");
}

}  // namespace
}  // namespace nczam
