#pragma once

#include "engine/core/standard.h"

namespace engine {

/// Frame times, in seconds. "Unscaled" ones go on while the game is paused.
class Time {
 public:
  static constexpr float kPhysicsStep = 0.02f;

  /// The scaled length of this frame, or of the step while a physics step runs.
  static float Delta();
  static float UnscaledDelta();
  /// Time since launch.
  static double Now();
  static double UnscaledNow();
  /// Time since launch, counting also what frames leave out: long stalls, and the time that frames were held.
  static double RealNow();
  static int64_t FrameCount();

  static float Scale();
  static void SetScale(float scale);
};

/// Goes through the scaled time since `last` in steps no longer than a slow frame's, and brings `last` to now. Of a
/// wait longer than `memory`, only the last `memory` is gone through, after `forget`: what came before leaves no trace.
template <class Forget, class Step>
void StepSince(double& last, double memory, Forget&& forget, Step&& step) {
  constexpr double kStep = 1.0 / 30;
  const double until = Time::Now();
  double gap = until - last;
  last = until;
  if (gap <= 0) return;
  if (gap > memory + kStep) {
    forget();
    gap = memory + kStep;
  }
  while (gap > 0) {
    const double seconds = std::min(gap, kStep);
    step(static_cast<float>(seconds));
    gap -= seconds;
  }
}

/// A local date and time, in 100 ns ticks since the start of year 1. Ticks do not fit a double.
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  int64_t ticks = 0;

  /// The device's clock, or the one that the launch was given.
  static DateTime Now();
  /// Reads "2025-01-31T12:00:00", with an optional fraction of a second.
  static std::optional<DateTime> Parse(std::string_view text);
  /// The form that Parse reads; the fraction is written only when there is one.
  [[nodiscard]] std::string ToString() const;

  [[nodiscard]] DateTime AddSeconds(double seconds) const;
  [[nodiscard]] double SecondsSince(DateTime earlier) const;
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
