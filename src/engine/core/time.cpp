/*
 * Gives out the current launch's frame times, and turns local dates and times into tick counts and
 * back. The Time functions work on numbers that the Runtime holds, so they need a live launch,
 * whereas DateTime::Now falls back to the device's clock. Parse counts days with DaysFromCivil and
 * ToString undoes that with CivilFromDays, so the two must agree on day 0 and on a year that
 * starts in March.
 */
#include "engine/core/time.h"

#include <chrono>
#include <ctime>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"

namespace engine {

float Time::Delta() { return Runtime::Current().delta; }
float Time::UnscaledDelta() { return Runtime::Current().unscaledDelta; }
double Time::Now() { return Runtime::Current().now; }
double Time::UnscaledNow() { return Runtime::Current().unscaledNow; }
double Time::RealNow() { return Runtime::Current().realNow; }
int64_t Time::FrameCount() { return Runtime::Current().frameCount; }
float Time::Scale() { return Runtime::Current().timeScale; }

// Zero, negative and NaN scales all become 0; anything above 100 is cut to 100.
void Time::SetScale(float scale) { Runtime::Current().timeScale = scale > 0 ? std::min(scale, 100.0f) : 0; }

namespace {

constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
/// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719'162;

bool IsLeap(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

/// Days since 0001-01-01 of a date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no later month.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 61 for May.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Day 0 is 0001-01-01: it counts as year 0, day 306 of the March-based year, and 306 - 719'468 +
  // 719'162 = 0.
  return era * 146'097 + dayOfEra - 719'468 + kUnixEpochDays;
}

struct Civil {
  int64_t year;
  int month, day;
};

Civil CivilFromDays(int64_t days) {
  days += 719'468 - kUnixEpochDays;
  // Subtracting 146'096 first makes the division round down for negative days, so dayOfEra stays
  // within 0..146'096.
  const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const int64_t dayOfEra = days - era * 146'097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  const std::string_view part = text.substr(at, count);
  // ParseNumber alone would accept a minus sign, so "-1" could pass for a two-digit field.
  if (!std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return ParseNumber<int>(part);
}

DateTime DeviceClock() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t unixTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {kUnixEpochDays * kTicksPerDay + unixTicks + local.tm_gmtoff * DateTime::kTicksPerSecond};
}

}  // namespace

DateTime DateTime::Now() {
  Runtime* runtime = Runtime::HasCurrent() ? &Runtime::Current() : nullptr;
  if (!runtime || !runtime->clockAtLaunch) return DeviceClock();
  return runtime->clockAtLaunch->AddSeconds(runtime->realNow);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The month is checked before the day because DaysInMonth uses it as an array index.
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  int64_t fraction = 0;
  if (text.size() > 19) {
    const std::string_view digits = text.substr(20);
    if (text[19] != '.' || digits.empty() || digits.size() > 7) return std::nullopt;
    const auto value = Digits(digits, 0, digits.size());
    if (!value) return std::nullopt;
    fraction = *value;
    // Fills up to seven digits, the precision of a tick: ".25" is read as 25 and becomes 2'500'000
    // ticks.
    for (size_t i = digits.size(); i < 7; ++i) fraction *= 10;
  }
  const int64_t seconds =
      DaysFromCivil(*year, *month, *day) * 86'400 + int64_t{*hour} * 3600 + int64_t{*minute} * 60 + *second;
  return DateTime{seconds * kTicksPerSecond + fraction};
}

std::string DateTime::ToString() const {
  // Rounds down for times before year 1 as well: tick -1 falls on day -1, and ofDay is then that
  // day's last tick.
  const int64_t days = ticks >= 0 ? ticks / kTicksPerDay : (ticks - kTicksPerDay + 1) / kTicksPerDay;
  const int64_t ofDay = ticks - days * kTicksPerDay;
  const Civil date = CivilFromDays(days);
  const int64_t seconds = ofDay / kTicksPerSecond;
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, seconds / 3600,
                                 seconds / 60 % 60, seconds % 60);
  if (const int64_t fraction = ofDay % kTicksPerSecond) {
    // The leading zeros carry the value: 500'000 ticks print as "0500000" and, with the trailing
    // zeros gone, "05". The fraction is not zero, so a digit is left.
    std::string digits = fmt::format("{:07}", fraction);
    while (digits.back() == '0') digits.pop_back();
    text += '.' + digits;
  }
  return text;
}

DateTime DateTime::AddSeconds(double seconds) const {
  return {WrappingAdd(ticks, Truncate<int64_t>(std::round(seconds * kTicksPerSecond)))};
}

double DateTime::SecondsSince(DateTime earlier) const {
  // Subtracts while still in whole ticks: present-day counts exceed 2^53, so converting each to
  // double first would lose ticks.
  return static_cast<double>(WrappingSubtract(ticks, earlier.ticks)) / kTicksPerSecond;
}

}  // namespace engine
