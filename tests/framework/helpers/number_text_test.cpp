/*
 * Checks number, time and percent texts against tables of exact strings, without loading a game.
 * Whole numbers go through the int and the 64-bit formatter, which must agree wherever the value
 * fits an int.
 */
#include "framework/helpers/number_text.h"

#include <gmock/gmock.h>

namespace framework {
namespace {

TEST(NumberText, CutsToOneTenthsDigit) {
  struct Case {
    int64_t value;
    std::string_view number, money;
  };
  // Digits are cut, never rounded: 999999 stays 999.9K, and 1099 gives 1K because its tenths digit
  // is 0 and is left out. Negative -5000 is not shortened. T is the largest suffix here, so bigger
  // values just grow in front of it. An empty number marks a value too large for an int.
  const Case cases[] = {
      {999, "999", "999"},
      {-5000, "-5000", "-5000"},
      {1000, "1K", "1K"},
      {1050, "1K", "1K"},
      {1099, "1K", "1K"},
      {1100, "1.1K", "1.1K"},
      {12345, "12.3K", "12.3K"},
      {999999, "999.9K", "999.9K"},
      {1000000, "1M", "1M"},
      {1999999, "1.9M", "1.9M"},
      {2147483647, "2.1B", "2.1B"},
      {2'500'000'000, "", "2.5B"},
      {1'005'000'000, "", "1B"},
      {3'000'000'000'000, "", "3T"},
      {9'007'199'254'740'993, "", "9007.1T"},
  };
  for (const Case& test : cases) {
    // Skips those rows, since the cast would change the value before it is formatted.
    if (!test.number.empty()) EXPECT_EQ(MathUtils::RoundInt(static_cast<int>(test.value)), test.number) << test.value;
    EXPECT_EQ(TycoonUtils::RoundLong(test.value), test.money) << test.value;
  }
}

TEST(NumberText, WritesTimesAndPercents) {
  EXPECT_EQ(MathUtils::ConvertFloatToStringTimer(75), "01:15");
  EXPECT_EQ(MathUtils::ConvertFloatToStringTimer(9.5f), "00:09");
  EXPECT_EQ(MathUtils::ConvertFloatToStringTimer(600), "10:00");
  EXPECT_EQ(TycoonUtils::SecondToTimeString(45), "45sec");
  EXPECT_EQ(TycoonUtils::SecondToTimeString(90), "1m");
  EXPECT_EQ(TycoonUtils::SecondToTimeString(3660), "1h 1m");
  // The space after the hours stays even when no minutes follow. Units below the shown ones are
  // dropped, as with 90 seconds giving "1m".
  EXPECT_EQ(TycoonUtils::SecondToTimeString(3600), "1h ");
  EXPECT_EQ(MathUtils::ConvertFloatMultiplierToPercentMultiplier(1.5f), 50);
  EXPECT_EQ(MathUtils::ConvertFloatMultiplierToPercentMultiplier(2), 100);
  // The result is the gain over 1: 1.5 gives 50. A multiplier of 0.5 would give -50, but the
  // result is held at 0.
  EXPECT_EQ(MathUtils::ConvertFloatMultiplierToPercentMultiplier(0.5f), 0);
}

}  // namespace
}  // namespace framework
