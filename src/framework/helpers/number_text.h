#pragma once

// Short texts for numbers, times and money: a whole number and at most one tenths digit, cut and never rounded up.

#include "framework/layer.h"

namespace framework {

class MathUtils {
 public:
  /// "999", "1K", "1.5K", "2.1M", "2.1B"; below 1000 the plain digits, negatives included.
  static std::string RoundInt(int value);
  /// "mm:ss" of whole minutes and seconds: 75 gives "01:15".
  static std::string ConvertFloatToStringTimer(float seconds);
  /// The percent of a multiplier above 1, rounded half to even: 1.5 gives 50; 0 below 1.
  static int ConvertFloatMultiplierToPercentMultiplier(float multiplier);
};

class TycoonUtils {
 public:
  /// Money with a unit of K, M, B or T: 1500 gives "1.5K", 1999999 gives "1.9M".
  static std::string RoundLong(int64_t value);
  /// "45sec", "1m", "1h 1m", and "1h " for a whole hour.
  static std::string SecondToTimeString(float seconds);
};

}  // namespace framework
