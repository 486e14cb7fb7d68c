#pragma once

#include "engine/core/math.h"

namespace engine {

/// A small generator that gives the same numbers for the same seed on every machine.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0) : state(seed) {}

  uint64_t NextBits();
  /// In [0, 1).
  double NextDouble();
  /// From `min` up to but without `max`; equal ends give that value.
  int Range(int min, int max);
  /// From `min` to `max`, both included.
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  Vec2 InsideUnitCircle();

 private:
  uint64_t state;
};

/// The launch's main source.
RandomSource& Random();
/// A second source, for draws that should not depend on how often the first was used.
RandomSource& SystemRandom();
/// A source of its own for one user, seeded from the launch's seed and `name` alone: the same numbers for the same
/// seed and name, whatever else has drawn before.
RandomSource NamedRandom(std::string_view name);

struct Guid {
  uint64_t high = 0;
  uint64_t low = 0;

  static Guid New();
  /// Reads the 36-character form with hyphens.
  static std::optional<Guid> Parse(std::string_view text);
  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] bool IsEmpty() const { return high == 0 && low == 0; }
  auto operator<=>(const Guid&) const = default;
};

}  // namespace engine
