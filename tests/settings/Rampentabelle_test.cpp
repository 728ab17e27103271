// Ramp tables of the three speed profiles.
#include "core/Rampentabelle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Einstellungen.h"

namespace nczam {
namespace {

// Whatever the length, COS2 and EXP end near the same value (0.99970 and 0.99363), and linear ends
// at exactly 1.
TEST(Rampentabelle, Endwerte_der_drei_Profile) {
  const struct {
    const char* name;
    int profil, laenge;
    double ende, toleranz;
  } faelle[] = {
      {"COS2 120", Rampe_COS2, 120, 0.99970, 5e-6}, {"COS2 7", Rampe_COS2, 7, 0.99970, 5e-6},
      {"EXP 120", Rampe_EXP, 120, 0.99363, 5e-6},   {"EXP 1000", Rampe_EXP, 1000, 0.99363, 5e-6},
      {"linear 120", Rampe_Linear, 120, 1.0, 0.0},  {"linear 7", Rampe_Linear, 7, 1.0, 0.0},
      {"linear 19", Rampe_Linear, 19, 1.0, 0.0},
  };
  for (const auto& f : faelle) {
    const auto t = Rampentabelle_Berechnen(f.profil, f.laenge);
    // A ramp of length n has n + 1 entries, entry 0 being 0.
    ASSERT_EQ(t.size(), static_cast<size_t>(f.laenge) + 1) << f.name;
    EXPECT_EQ(t[0], 0.0) << f.name;
    EXPECT_NEAR(t.back(), f.ende, f.toleranz) << f.name;
    // Every entry must be strictly above the one before it.
    for (size_t i = 1; i < t.size(); ++i) EXPECT_GT(t[i], t[i - 1]) << f.name << " Eintrag " << i;
  }
}

TEST(Rampentabelle, Eintraege_folgen_den_Formeln) {
  const double pi = 3.1415;  // the COS² profile uses this value, not π
  const auto cos2 = Rampentabelle_Berechnen(Rampe_COS2, 120);
  // Entry 60 of a 120 ramp is cos² of 46 degrees and entry 1 is cos² of 90.25 degrees, both
  // converted with 3.1415.
  EXPECT_NEAR(cos2[60], std::pow(std::cos(46 * pi / 180), 2), 1e-14);
  EXPECT_NEAR(cos2[1], std::pow(std::cos(90.25 * pi / 180), 2), 1e-14);
  const auto exp = Rampentabelle_Berechnen(Rampe_EXP, 90);
  // Entry 45 of a 90 ramp is 1 − e^(−46/18).
  EXPECT_NEAR(exp[45], 1 - std::exp(-46.0 / 18), 1e-14);
  const auto linear = Rampentabelle_Berechnen(Rampe_Linear, 4);
  EXPECT_EQ(linear, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

TEST(Rampentabelle, Grenzfaelle_der_Laenge) {
  // A length of 0 or below gives only the starting 0, a length over Rampenlaenge_Max is cut to it,
  // and an unknown profile (9) computes as COS2.
  EXPECT_EQ(Rampentabelle_Berechnen(Rampe_COS2, 0), std::vector<double>{0});
  EXPECT_EQ(Rampentabelle_Berechnen(Rampe_EXP, -5), std::vector<double>{0});
  EXPECT_EQ(Rampentabelle_Berechnen(Rampe_Linear, 1'000'000).size(), static_cast<size_t>(Rampenlaenge_Max) + 1);
  EXPECT_EQ(Rampentabelle_Berechnen(9, 50), Rampentabelle_Berechnen(Rampe_COS2, 50));
}

}  // namespace
}  // namespace nczam
