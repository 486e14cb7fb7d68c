/*
 * Runs one fishing turn as a small state machine: Start resets it, Press scores while it is
 * fishing, Exit leaves it.
 */
#include "minigames/fishing/fishing_turn.h"

namespace minigames {

void FishingTurn::Start(const FishingRules& turnRules) {
  rules = turnRules;
  state = FishingState::Fishing;
  fish = 0;
  attempts = rules.MaxAttempts;
  level = 0;
}

bool FishingTurn::Press(bool caught) {
  if (state != FishingState::Fishing) return false;
  if (caught) {
    state = FishingState::CatchFish;
    ++fish;
    if (level < rules.MaxLevel) ++level;
  } else {
    state = FishingState::MissedFish;
    if (attempts > 0) --attempts;
  }
  // CatchFish and MissedFish are replaced here within the same call. With MaxLevel 1, the first
  // catch already completes the turn.
  state = level < rules.MaxLevel && attempts > 0 ? FishingState::Fishing : FishingState::Completed;
  return true;
}

bool FishingTurn::Exit() {
  if (level <= 0) {
    End();
    return false;
  }
  state = FishingState::Completed;
  return true;
}

}  // namespace minigames
