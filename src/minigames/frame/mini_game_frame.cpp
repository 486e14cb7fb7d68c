/*
 * Steps a countdown that reports its end once, and formats seconds as a clock.
 */
#include "minigames/frame/mini_game_frame.h"

#include <fmt/format.h>

namespace minigames {

void MiniGameTimer::Tick(float deltaTime) {
  if (finished) return;
  timer -= deltaTime;
  OnChanged.Invoke();
  if (timer <= 0) {
    // Set before the listeners run, so one that restarts the timer is not undone.
    finished = true;
    OnFinished.Invoke();
  }
}

std::string CountdownText(float seconds) {
  const int64_t whole = seconds > 0 ? static_cast<int64_t>(seconds) : 0;
  // 3725.9 seconds reads 01:02:05.
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace minigames
