/*
 * Fixes the edge behaviour of the small value helpers: arithmetic at the limits of its types,
 * curves, rotations, angles, colours, dates, random numbers, guids and text pieces. The tests are
 * independent and share just ExpectNear, which compares vectors with a tolerance. Where a type can
 * be both written and parsed, the tests go through both directions, so a change of format has to
 * be made on both sides.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MathTest, SaturatingArithmeticHoldsAtTheBoundsOfTheFirstType) {
  constexpr int64_t kLong = std::numeric_limits<int64_t>::max();
  constexpr int kInt = std::numeric_limits<int>::max();
  EXPECT_EQ(SaturatingAdd(kLong, int64_t{12}), kLong);
  // -kLong - 1 is the lowest int64_t, spelled so that the expression itself does not overflow.
  // -kLong lies one above it, so adding -12 would pass the bound.
  EXPECT_EQ(SaturatingAdd(-kLong, int64_t{-12}), -kLong - 1);
  EXPECT_EQ(SaturatingAdd(kInt, 1), kInt);
  EXPECT_EQ(SaturatingAdd(kInt - 1, 1), kInt);
  EXPECT_EQ(SaturatingAdd(5, int64_t{-7}), -2);
  EXPECT_EQ(SaturatingAdd(0, kLong), kInt) << "the sum is of the first operand's type";
  EXPECT_EQ(SaturatingSubtract(-kInt - 1, 1), -kInt - 1);
  EXPECT_EQ(SaturatingSubtract(kInt, -1), kInt);
  EXPECT_EQ(SaturatingSubtract(int64_t{10}, 3), 7);
  EXPECT_EQ(SaturatingMultiply(kLong / 2, 3), kLong);
  EXPECT_EQ(SaturatingMultiply(kLong / 2, -3), -kLong - 1);
  EXPECT_EQ(SaturatingMultiply(-4, -5), 20);
}

TEST(MathTest, TruncateCutsTowardZeroAndSaturates) {
  EXPECT_EQ(Truncate(2.9), 2);
  EXPECT_EQ(Truncate(-2.9), -2);
  // A plain cast of a floating value outside the target's range is undefined in C++, so the bounds
  // and NaN need their own answers.
  EXPECT_EQ(Truncate(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(Truncate(-1e20), std::numeric_limits<int>::min());
  EXPECT_EQ(Truncate(std::nan("")), 0);
  EXPECT_EQ(Truncate<int64_t>(1e30), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Truncate<uint8_t>(-5.0), 0);
  EXPECT_EQ(Truncate<uint8_t>(300.0), 255);
  // Halves go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4.
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
  EXPECT_EQ(RoundToInt(-2.5), -2);
}

TEST(MathTest, CurveIsLevelOutsideItsKeysAndStraightBetween) {
  // Two keys at time 1 make a jump from 3 to 5. Time 2 lies halfway from (1, 5) to (3, 1) and
  // gives 3; had the earlier key at 1 been used, it would give 2.
  const Curve curve{{{0, 1}, {1, 3}, {1, 5}, {3, 1}}};
  const std::pair<float, float> cases[] = {{-1, 1}, {0, 1}, {0.5f, 2}, {2, 3}, {3, 1}, {9, 1}};
  for (auto [time, value] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << "at " << time;
  EXPECT_EQ(Curve{}.Evaluate(1), 0);
}

TEST(MathTest, RotationsAreLeftHandedDegreesAppliedRollPitchYaw) {
  ExpectNear(Euler(0, 90, 0) * kForward, kRight);
  ExpectNear(Euler(90, 0, 0) * kForward, -kUp);
  ExpectNear(Euler(0, 0, 90) * kRight, kUp);
  // Roll first, then pitch, then yaw: the roll does not move the forward axis.
  ExpectNear(Euler(30, 60, 45) * kForward, Euler(0, 60, 0) * (Euler(30, 0, 0) * kForward));
  // ExpectNear compares plain numbers, so the angles must come back as written: 350 as 350, not as
  // the equal turn -10.
  const Vec3 angles[] = {{10, 20, 30}, {350, 200, 5}, {80, 45, 300}, {0, 0, 0}};
  for (Vec3 original : angles) ExpectNear(EulerAngles(Euler(original)), original);
  ExpectNear(LookRotation(kRight) * kForward, kRight);
}

TEST(MathTest, DegenerateInputGivesNoNaN) {
  EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
  EXPECT_EQ(Angle(Vec3(0), kUp), 0);
  EXPECT_EQ(LookRotation(Vec3(0)), Quat());
  // Up is a special case for a look rotation: the view direction is parallel to the usual up
  // vector, and their cross product is zero.
  ExpectNear(LookRotation(kUp) * kForward, kUp);
  float velocity = 0;
  EXPECT_EQ(SmoothDamp(1, 5, velocity, 0.3f, 0), 1);
  EXPECT_EQ(InverseLerp(2, 2, 3), 0);
  // The fraction is clamped, so 2 gives the far end, 10, and not 20.
  EXPECT_EQ(Lerp(0.0f, 10.0f, 2), 10);
}

TEST(MathTest, AnglesWrap) {
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  // Exactly half a turn stays +180; one degree more, 181, goes the other way round as -179.
  EXPECT_FLOAT_EQ(DeltaAngle(10, 190), 180);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 191), -179);
  EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
}

TEST(MathTest, ColorsReadAndWriteHex) {
  EXPECT_EQ(Color::FromHex("#ff8000")->ToHex(), "#ff8000");
  EXPECT_EQ(Color::FromHex("#ff800080")->ToHex(), "#ff800080");
  EXPECT_FALSE(Color::FromHex("ff8000"));
  EXPECT_FALSE(Color::FromHex("#ff80zz"));
}

TEST(DateTimeTest, ParseFormatAndTicksRoundTrip) {
  // Ticks count from the start of year 1 at 10,000,000 a second, which is why a fraction has at
  // most seven digits. ToString drops trailing zeros: .5 stays .5, and a whole second gets no dot.
  const std::pair<std::string_view, int64_t> cases[] = {
      {"0001-01-01T00:00:00", 0},
      {"1970-01-01T00:00:00", 621'355'968'000'000'000},
      {"2024-02-29T23:59:59.5", 638'448'479'995'000'000},
      {"9999-12-31T23:59:59.9999999", 3'155'378'975'999'999'999},
  };
  for (auto [text, ticks] : cases) {
    const auto parsed = DateTime::Parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->ticks, ticks) << text;
    EXPECT_EQ(DateTime{ticks}.ToString(), text);
  }
  // In turn: no leap day in 2023, month 13, a space for the T, hour 24, a dot without digits,
  // eight digits of fraction, and nothing at all.
  for (std::string_view bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01 00:00:00",
                               "2024-01-01T24:00:00", "2024-01-01T00:00:00.", "2024-01-01T00:00:00.12345678", ""}) {
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  }
  const DateTime start = *DateTime::Parse("2024-12-31T23:59:59");
  EXPECT_EQ(start.AddSeconds(1.25).ToString(), "2025-01-01T00:00:00.25");
  EXPECT_DOUBLE_EQ(start.AddSeconds(86'400).SecondsSince(start), 86'400);
}

TEST(RandomSourceTest, SameSeedSameNumbersAndRangesKeepTheirEnds) {
  RandomSource a(42), b(42), c(43);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextBits(), b.NextBits());
  // By now a has drawn ten times and c not once, so this compares a's eleventh number with c's
  // first.
  EXPECT_NE(a.NextBits(), c.NextBits());

  EXPECT_EQ(a.Range(7, 7), 7);
  EXPECT_EQ(a.Range(7.5f, 7.5f), 7.5f);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int value = a.Range(-2, 3);
    // A range of ints leaves out its upper end, while the float range below may reach it. Equal
    // ends, as in Range(7, 7), give that value.
    EXPECT_TRUE(value >= -2 && value < 3) << value;
    seen.insert(value);
    const float f = a.Range(1.0f, 2.0f);
    EXPECT_TRUE(f >= 1 && f <= 2) << f;
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
            std::numeric_limits<int>::min());
}

TEST(GuidTest, ReadsBackWhatItWrites) {
  // The first number fills the first three groups and the second the last two. Writing uses small
  // letters; parsing takes capitals too.
  const Guid guid{0x0123456789abcdef, 0xfedcba9876543210};
  EXPECT_EQ(guid.ToString(), "01234567-89ab-cdef-fedc-ba9876543210");
  EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
  EXPECT_EQ(Guid::Parse("01234567-89AB-CDEF-FEDC-BA9876543210"), guid);
  EXPECT_FALSE(Guid::Parse("01234567-89ab-cdef-fedc-ba987654321"));
  EXPECT_FALSE(Guid::Parse("01234567x89ab-cdef-fedc-ba9876543210"));
}

// The gap at 2 gives a value that has no enumerator; its name is empty, and an empty name does not
// parse back into a Season.
enum class Season { Spring, Summer, Autumn = 3 };

TEST(TextTest, EnumeratorsAndPieces) {
  EXPECT_EQ(EnumName(Season::Autumn), "Autumn");
  EXPECT_EQ(EnumName(static_cast<Season>(2)), "");
  EXPECT_EQ(ParseEnum<Season>("Summer"), Season::Summer);
  EXPECT_FALSE(ParseEnum<Season>(""));
  EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(Trim("  x y \n"), "x y");
  EXPECT_EQ(ParseNumber<int>("12a"), std::nullopt);
}

}  // namespace
}  // namespace engine
