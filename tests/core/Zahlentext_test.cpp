// Number text rules: writing cells, the two parse rules, rounding and the read-out format.
#include "core/Zahlentext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Deutsches_Gebietsschema.h"
#include "core/Einstellungen.h"
#include "core/Rampentabelle.h"

namespace nczam {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Values and their cell text. Whole numbers up to 2^53 keep every digit; everything else is
// the value rounded to 15 significant digits; never an exponent.
const struct {
  const char* name;
  double wert;
  // This is the comma form; the point form is the same text with every comma turned into a point.
  const char* text;
} kTexte[] = {
    {"null", 0, "0"},
    {"minus null", -0.0, "0"},
    {"ganz", 1234, "1234"},
    {"ganz negativ", -25, "-25"},
    {"Bruch", 2.5, "2,5"},
    {"Bruch negativ", -0.125, "-0,125"},
    {"binaeres Rauschen", 0.1 + 0.2, "0,3"},
    {"15 Stellen abgerundet", 1.0 / 3, "0,333333333333333"},
    {"15 Stellen aufgerundet", 2.0 / 3, "0,666666666666667"},
    {"Rundung traegt bis vor das Komma", 0.9999999999999999, "1"},
    {"Stellen vor und nach dem Komma", 123456.789, "123456,789"},
    {"klein", 0.00001, "0,00001"},
    {"klein ohne Exponent", 2.5e-7, "0,00000025"},
    {"klein negativ", -2.5e-7, "-0,00000025"},
    {"sehr klein", 1e-20, "0,00000000000000000001"},
    {"15 Neunen", 999999999999999, "999999999999999"},
    {"Bruch rundet auf 10^15", 999999999999999.9, "1000000000000000"},
    {"10^15", 1e15, "1000000000000000"},
    {"ganz ueber 10^15 exakt", 2e15 + 2, "2000000000000002"},
    {"2^53 exakt", 9007199254740992.0, "9007199254740992"},
    {"ueber 2^53 auf 15 Stellen", 9007199254740994.0, "9007199254740990"},
    {"10^20 ohne Exponent", 1e20, "100000000000000000000"},
    {"gross auf 15 Stellen", -1.2345678901234567e23, "-123456789012346000000000"},
    {"keine Zahl", kNaN, "0"},
    {"unendlich", kInf, "0"},
    {"minus unendlich", -kInf, "0"},
};

// Whole numbers above 2^53 are rounded to 15 digits: 9007199254740994 keeps 900719925474099 and
// the last digit becomes 0, giving 9007199254740990.
TEST(Zahlentext, Zahl_als_Text) {
  for (const auto& f : kTexte) {
    const std::string text = Zahl_als_Text(f.wert);
    EXPECT_EQ(text, f.text) << f.name;
    std::string punkt = f.text;
    for (char& c : punkt)
      if (c == ',') c = '.';
    EXPECT_EQ(Zahl_als_Text_Punkt(f.wert), punkt) << f.name;
    // Both parse rules read the text back as the written value: no exponent they misread.
    const double geschrieben = std::isfinite(f.wert) ? f.wert : 0;
    // The tolerance is 1e-14 of the value; for 0 it is zero, so the match there must be exact.
    EXPECT_NEAR(Zahlwert(punkt), geschrieben, std::fabs(geschrieben) * 1e-14) << f.name;
    ASSERT_TRUE(Zahl_Lesen(text).has_value()) << f.name;
    EXPECT_NEAR(*Zahl_Lesen(text), geschrieben, std::fabs(geschrieben) * 1e-14) << f.name;
  }
  // A blank stands where a minus sign would go, and the decimal sign is a point.
  EXPECT_EQ(Zahl_mit_Vorzeichenstelle(75), " 75");
  EXPECT_EQ(Zahl_mit_Vorzeichenstelle(-3), "-3");
  EXPECT_EQ(Zahl_mit_Vorzeichenstelle(2.5), " 2.5");
  EXPECT_EQ(Zahl_mit_Vorzeichenstelle(2.5e-7), " 0.00000025");
}

// Zahlwert reads the leading number with a decimal point and skips blanks inside it ("1 2 3" is
// 123, "- 5" is -5). It stops at a comma ("12,5" is 12) and gives 0 for no number or a value
// beyond the range of a double. A value below the normal range, such as 1e-310, is kept.
TEST(Zahlentext, Zahlwert_nimmt_die_fuehrende_Zahl) {
  const struct {
    const char* text;
    double wert;
  } faelle[] = {
      {"", 0},        {"abc", 0},       {"12", 12},          {"  -12.5xyz", -12.5}, {"12,5", 12},
      {"1 2 3", 123}, {"1.5E3", 1500},  {"1.5E+3", 1500},    {"2E", 2},             {"+7", 7},
      {".5", 0.5},    {"-", 0},         {"3.", 3},           {"X100", 0},           {"1E-2", 0.01},
      {"+.5", 0.5},   {"- 5", -5},      {"1 E 3", 1000},     {"00012.50", 12.5},    {"2,5E-07", 2},
      {"1E400", 0},   {"-1E400", 0},    {"1E-400", 0},       {"1e-310", 1e-310},    {"1E99999999999", 0},
      {"0.00000025", 2.5e-7},           {"2000000000000002", 2000000000000002.0},   {"Inf", 0},
  };
  // EXPECT_DOUBLE_EQ allows 4 units in the last place.
  for (const auto& f : faelle) EXPECT_DOUBLE_EQ(Zahlwert(f.text), f.wert) << f.text;
}

// The readers' form of Zahlwert: a number beyond the range of a double is infinity with its sign,
// for the overflow error; everything else as Zahlwert.
TEST(Zahlentext, Zahlwert_Unbegrenzt_zeigt_den_Ueberlauf) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // 400 nines lie far above the largest double, which is about 1.8e308.
  const std::string vierhundert_ziffern(400, '9');
  const struct {
    std::string text;
    double wert;
  } faelle[] = {
      {"1e400", inf},         {"-1E400", -inf},        {" 1 e 400", inf},  {"1E99999999999", inf},
      {vierhundert_ziffern, inf}, {"-" + vierhundert_ziffern + "xyz", -inf},
      {"1E-400", 0},          {"123456789012345678901234567890", 1.2345678901234568e29},
      {"12,5", 12},           {"abc", 0},               {"", 0},            {"Inf", 0},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Zahlwert_Unbegrenzt(f.text), f.wert) << f.text;
    // Zahlwert must agree where the value is finite and give 0 where Zahlwert_Unbegrenzt gives an
    // infinity.
    EXPECT_EQ(Zahlwert(f.text), std::isfinite(f.wert) ? f.wert : 0.0) << f.text;
  }
}

TEST(Zahlentext, Zahl_Lesen_im_deutschen_Format) {
  // Comma for decimals, point for thousands, and the whole text must be the number. Trailing
  // letters, two commas, a bare sign and an overflow give no value.
  EXPECT_EQ(Zahl_Lesen("2,5"), 2.5);
  EXPECT_EQ(Zahl_Lesen("+2,5"), 2.5);
  EXPECT_EQ(Zahl_Lesen(" -1.234,5 "), -1234.5);
  EXPECT_EQ(Zahl_Lesen("1000"), 1000);
  EXPECT_EQ(Zahl_Lesen("0,00000025"), 2.5e-7);
  EXPECT_EQ(Zahl_Lesen("2,5E-7"), 2.5e-7);
  EXPECT_EQ(Zahl_Lesen(""), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("abc"), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("12abc"), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("1,2,3"), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("+"), std::nullopt);
  EXPECT_EQ(Zahl_Lesen("1E400"), std::nullopt);
}

TEST(Zahlentext, Punktzahl_Lesen) {
  const double kKeine = -12345;  // stands for "no value" in the table
  const struct {
    const char* name;
    const char* text;
    double wert;
  } faelle[] = {
      {"Bruch", "2.5", 2.5},
      {"Plus", "+2.5", 2.5},
      {"Minus ohne Vorkomma", "-.5", -0.5},
      {"Punkt am Ende", "5.", 5},
      {"Exponent", "1e3", 1000},
      {"Exponent mit Plus", "1E+3", 1000},
      {"Exponent negativ", "25E-8", 2.5e-7},
      {"minus null", "-0.000", 0},
      {"leer", "", kKeine},
      {"nur Punkt", ".", kKeine},
      {"nur Vorzeichen", "-", kKeine},
      {"Exponent ohne Zahl", "e3", kKeine},
      {"Exponent ohne Ziffern", "1e", kKeine},
      {"Rest dahinter", "1.5x", kKeine},
      {"Blank davor", " 1", kKeine},
      {"Komma", "1,5", kKeine},
      {"zwei Vorzeichen", "+-1", kKeine},
      {"inf", "inf", kKeine},
      {"nan", "nan", kKeine},
      {"hexadezimal", "0x10", kKeine},
      {"Ueberlauf", "1e400", kInf},
      {"Ueberlauf negativ", "-1e400", -kInf},
      {"Ueberlauf durch Ziffern", "10e308", kInf},
      {"Ueberlauf im Exponenten", "1e99999999999999999999", kInf},
      {"knapp im Bereich", "0.1e309", 1e308},
      {"Unterlauf", "1e-400", 0},
      {"Unterlauf negativ", "-0.0001e-320", 0},
      {"Unterlauf trotz Ziffern vorn", "100000e-330", 0},
  };
  for (const auto& f : faelle) {
    const auto gelesen = Punktzahl_Lesen(f.text);
    // Cases marked with kKeine expect no value at all.
    if (f.wert == kKeine) {
      EXPECT_EQ(gelesen, std::nullopt) << f.name;
    } else {
      ASSERT_TRUE(gelesen.has_value()) << f.name;
      EXPECT_EQ(*gelesen, f.wert) << f.name;
      // -0.0 == 0 holds, so signbit is needed to tell negative zero from zero. An underflow such
      // as -0.0001e-320 must read as plain 0.
      EXPECT_FALSE(std::signbit(*gelesen) && *gelesen == 0) << f.name << ": minus null";
    }
  }
}

TEST(Zahlentext, Rundungsregeln) {
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2.
  EXPECT_EQ(Runden_Gerade(2.5), 2);
  EXPECT_EQ(Runden_Gerade(3.5), 4);
  EXPECT_EQ(Runden_Gerade(-2.5), -2);
  EXPECT_EQ(Runden_Gerade(2.6), 3);
  EXPECT_EQ(Komma_zu_Punkt("1,5,2"), "1.5.2");
}

// Cutting to n decimals: binary noise of a value on the cut must not move it a unit, and
// nothing more than noise is taken for it.
TEST(Zahlentext, Abrunden_und_Abschneiden) {
  double sieben_hundertstel = 0;
  for (int i = 0; i < 7; ++i) sieben_hundertstel += 0.01;  // 0.06999999999999999
  const struct {
    const char* name;
    double wert;
    int dezimalen;
    double abgerundet, abgeschnitten;
  } faelle[] = {
      {"ein Drittel", 1.0 / 3, 5, 0.33333, 0.33333},
      {"minus ein Drittel", -1.0 / 3, 5, -0.33334, -0.33333},
      {"-7 Schritte zu 0,01 mm", -7 * 2.0 / 200, 5, -0.07, -0.07},
      {"0,07", 0.07, 5, 0.07, 0.07},
      {"0,07 auf 2 Stellen", 0.07, 2, 0.07, 0.07},
      {"-0,07 auf 2 Stellen", -0.07, 2, -0.07, -0.07},
      {"siebenmal 0,01 addiert", sieben_hundertstel, 5, 0.07, 0.07},
      {"eine Stelle weiter ist kein Rauschen", 123.4567899, 5, 123.45678, 123.45678},
      {"knapp unter -5000,00001", -5000.000001, 5, -5000.00001, -5000},
      {"1e-10 unter einer Stelle", 1.9999999999, 5, 1.99999, 1.99999},
      {"null", 0, 5, 0, 0},
      {"ganz", -12, 3, -12, -12},
  };
  // Abrunden_auf rounds toward minus infinity and Abschneiden_auf toward zero: -1/3 at 5 decimals
  // gives -0.33334 and -0.33333. In -5000.000001 the digit one place past the fifth counts, so
  // rounding down gives -5000.00001 while cutting gives -5000.
  for (const auto& f : faelle) {
    EXPECT_EQ(Abrunden_auf(f.wert, f.dezimalen), f.abgerundet) << f.name;
    EXPECT_EQ(Abschneiden_auf(f.wert, f.dezimalen), f.abgeschnitten) << f.name;
  }
}

TEST(Zahlentext, Positionsformat) {
  // Three decimals, points between groups of three digits, and a decimal comma.
  EXPECT_EQ(Positionsformat(1234.5), "1.234,500");
  EXPECT_EQ(Positionsformat(-0.0125), "-0,013");
  EXPECT_EQ(Positionsformat(0), "0,000");
  // -0.0001 rounds to zero and shows no minus sign; further down, 999.9996 rounds up into a new
  // group of thousands.
  EXPECT_EQ(Positionsformat(-0.0001), "0,000");
  EXPECT_EQ(Positionsformat(1234567.25), "1.234.567,250");
  EXPECT_EQ(Positionsformat(-300), "-300,000");
  EXPECT_EQ(Positionsformat(999.9996), "1.000,000");
  EXPECT_EQ(Positionsformat(1e20), "100.000.000.000.000.000.000,000");
  EXPECT_EQ(Positionsformat(kNaN), "0,000");
  EXPECT_EQ(Positionsformat(-kInf), "0,000");
}

// Everything the number helpers give for a set of inputs, as one list of texts.
std::vector<std::string> alle_ergebnisse() {
  // Gathers all results into one list so that two locales can be compared as a whole.
  std::vector<std::string> e;
  for (const auto& f : kTexte) {
    e.push_back(Zahl_als_Text(f.wert));
    e.push_back(Zahl_als_Text_Punkt(f.wert));
    e.push_back(Zahl_mit_Vorzeichenstelle(f.wert));
    e.push_back(Positionsformat(f.wert));
    e.push_back(Zahl_als_Text_Punkt(Zahlwert(Zahl_als_Text_Punkt(f.wert))));
    // value_or(-1) makes a failed read show up as "-1" instead of being dropped.
    e.push_back(Zahl_als_Text_Punkt(Zahl_Lesen(Zahl_als_Text(f.wert)).value_or(-1)));
    e.push_back(Zahl_als_Text_Punkt(Abrunden_auf(f.wert, 3)));
  }
  // Ramp tables for the three profiles, all computed with the same argument 120.
  for (const int profil : {Rampe_COS2, Rampe_EXP, Rampe_Linear})
    for (const double w : Rampentabelle_Berechnen(profil, 120)) e.push_back(Zahl_als_Text_Punkt(w));
  return e;
}

TEST(Zahlentext, Unabhaengig_vom_Gebietsschema) {
  // Takes the results first in the locale the test starts in, then again under the German one.
  const auto im_c_gebietsschema = alle_ergebnisse();
  test::Deutsches_Gebietsschema de;
  // Without an installed German locale, the test is skipped with the helper's message.
  if (!de.Aktiv()) GTEST_SKIP() << test::Deutsches_Gebietsschema::kFehlt;
  EXPECT_EQ(alle_ergebnisse(), im_c_gebietsschema);
  // The faults a German desktop showed.
  EXPECT_EQ(Zahl_als_Text(2.5), "2,5");
  EXPECT_EQ(Zahl_als_Text_Punkt(2.5), "2.5");
  EXPECT_EQ(Zahlwert("2.5"), 2.5);
  EXPECT_EQ(Zahl_Lesen("1.234,5"), 1234.5);
  EXPECT_EQ(Positionsformat(-1234.5), "-1.234,500");
  // Index 60 of the COS2 ramp must lie above 0.4.
  EXPECT_GT(Rampentabelle_Berechnen(Rampe_COS2, 120)[60], 0.4);
}

}  // namespace
}  // namespace nczam
