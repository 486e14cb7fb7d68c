#pragma once

// The rules of one fishing turn. A turn starts at level 0 with every attempt; a catch raises the level up to the last
// one, a miss costs an attempt, and the turn completes when the last level is reached or no attempt is left. Leaving
// at level 0 gives nothing; leaving later completes the turn. The reward is the gems of the level reached, multiplied
// after an advertisement. Presses count only while the turn is fishing.

#include "minigames/layer.h"

namespace minigames {

enum class FishingState { Waiting = 0, Fishing = 1, CatchFish = 2, MissedFish = 3, Completed = 4 };

/// How the bar runs at one level.
struct FishingLevelData {
  static void Describe(Schema<FishingLevelData>& s) {
    s.Field("MovementSpeedFishZone", &FishingLevelData::MovementSpeedFishZone);
    s.Field("MovementSpeedRodFloatZone", &FishingLevelData::MovementSpeedRodFloatZone);
    s.Field("WidthFishZone", &FishingLevelData::WidthFishZone);
  }

  float MovementSpeedFishZone = 0.5f;
  float MovementSpeedRodFloatZone = 0.5f;
  float WidthFishZone = 0.3f;
};

struct FishingRules {
  int MaxLevel = 1;
  int MaxAttempts = 5;
};

/// One turn at the pond.
class FishingTurn {
 public:
  void Start(const FishingRules& rules);
  /// A press of the catch button with whether the markers overlapped; false when the press did not count.
  bool Press(bool caught);
  /// True when leaving completes the turn with a reward; false when the player just leaves.
  bool Exit();
  void End() { state = FishingState::Waiting, fish = 0; }

  [[nodiscard]] FishingState MyState() const { return state; }
  [[nodiscard]] int FishCatchAmount() const { return fish; }
  /// Attempts left.
  [[nodiscard]] int AttemptsAmount() const { return attempts; }
  /// The level reached.
  [[nodiscard]] int CurrentLevel() const { return level; }

 private:
  FishingRules rules;
  FishingState state = FishingState::Waiting;
  int fish = 0;
  int attempts = 0;
  int level = 0;
};

}  // namespace minigames
