/*
 * Turns counts, times and multipliers into short display text. RoundInt and RoundLong share
 * ShortNumber, which picks the unit and leaves the cutting to WithUnit. No state is kept.
 */
#include "framework/helpers/number_text.h"

namespace framework {

namespace {

// The whole units, then the tenths digit when the remainder reaches a tenth of a unit.
std::string WithUnit(int64_t value, int64_t unit, std::string_view letter) {
  const int64_t whole = value / unit, rest = value % unit, tenth = unit / 10;
  // Integer division cuts: 1999 leaves 999, and 999 / 100 gives the 9 of "1.9K", while 1050 leaves
  // 50 and gives "1K".
  return rest < tenth ? fmt::format("{}{}", whole, letter) : fmt::format("{}.{}{}", whole, rest / tenth, letter);
}

std::string ShortNumber(int64_t value, bool trillions) {
  if (value < 1'000) return fmt::format("{}", value);
  if (value < 1'000'000) return WithUnit(value, 1'000, "K");
  if (value < 1'000'000'000) return WithUnit(value, 1'000'000, "M");
  if (!trillions || value < 1'000'000'000'000) return WithUnit(value, 1'000'000'000, "B");
  return WithUnit(value, 1'000'000'000'000, "T");
}

}  // namespace

std::string MathUtils::RoundInt(int value) { return ShortNumber(value, false); }

std::string MathUtils::ConvertFloatToStringTimer(float seconds) {
  const auto minutes = static_cast<int64_t>(seconds / 60);
  // Minutes are not split into hours: 3600 gives "60:00".
  const auto rest = static_cast<int64_t>(std::fmod(seconds, 60.0f));
  return fmt::format("{}{}:{}{}", minutes < 10 ? "0" : "", minutes, rest < 10 ? "0" : "", rest);
}

int MathUtils::ConvertFloatMultiplierToPercentMultiplier(float multiplier) {
  if (multiplier < 1) return 0;
  // Rounding absorbs the float error: 1.15 comes out near 14.999998, which a cast alone would cut
  // to 14.
  return static_cast<int>(std::nearbyint((multiplier - 1.0f) * 100.0f));
}

std::string TycoonUtils::RoundLong(int64_t value) { return ShortNumber(value, true); }

std::string TycoonUtils::SecondToTimeString(float seconds) {
  if (seconds < 60) return fmt::format("{}sec", seconds);
  const auto total = static_cast<int64_t>(seconds);
  // 3700 gives 1 hour and 1 minute; the other 40 seconds are dropped.
  const int64_t hours = total / 3600, minutes = total % 3600 / 60;
  std::string text = hours > 0 ? fmt::format("{}h ", hours) : "";
  if (!(hours > 0 && minutes == 0)) text += fmt::format("{}m", minutes);
  return text;
}

}  // namespace framework
