#pragma once

// The playtime rewards' screen and HUD timer. The screen holds one frame per reward of the data asset, in its order:
// a pending frame is locked, or shows its countdown when its reward is the next one; an available frame offers its
// claim button; a gained one is greyed out with a check mark. The HUD timer counts down to the next reward while none
// waits to be claimed, and hides while some do (the HUD's button then shows a badge) or when there is no next reward.

#include "progression/rewards/rewards.h"
#include "shell/ui/screens.h"
#include "shell/ui/shell_views.h"

namespace progression {

/// One reward's frame on the playtime screen.
class UIPlaytimeRewardFrame final : public Component {
 public:
  static void Describe(Schema<UIPlaytimeRewardFrame>& s);

  void Init(PlaytimeReward& newReward);
  /// Shows or hides the countdown; a pending reward shows its lock exactly while the countdown is hidden.
  void ShowTimer(bool show);
  [[nodiscard]] int RewardId() const { return reward ? reward->Id() : 0; }

 private:
  void OnDestroy() override { Unfollow(); }
  void ShowAvailable();
  void ShowGained();
  void Unfollow();

  Color gainedBackgroundColor{0.6f, 0.6f, 0.6f, 1};
  Ref<SceneObject> glow, availableFocus;
  Ref<ui::Image> icon;
  Ref<shell::UITimerCounter> timerCounter;
  Ref<Label> countMesh;
  /// Names what the reward gives, when set and the reward has a name.
  Ref<Label> titleMesh;
  Ref<ui::Image> background;
  Ref<SceneObject> checkIcon;
  Ref<Button> claimButton;
  Ref<SceneObject> lockedVisual;
  Ref<PlaytimeReward> reward;
};

/// The screen of all playtime rewards; the next reward's frame shows its countdown.
class UIPlaytimeRewardsScreen final : public shell::UIScreen {
 public:
  static void Describe(Schema<UIPlaytimeRewardsScreen>& s);

 private:
  void OnCreate() override;
  void OnDestroy() override { frames.clear(); }
  void OnNextRewardChanged();

  Ref<PlaytimeRewardsData> rewardsData;
  TemplateOf<UIPlaytimeRewardFrame> frameTemplate;
  Ref<SceneObject> frameGrid;
  std::vector<Ref<UIPlaytimeRewardFrame>> frames;
};

/// The HUD's countdown to the next playtime reward.
class UINextPlaytimeRewardTimer final : public Component {
 public:
  static void Describe(Schema<UINextPlaytimeRewardTimer>& s);

 private:
  void OnCreate() override;
  void OnEnable() override { Refresh(); }
  void Refresh();

  Ref<SceneObject> timerVisual;
  /// Shown while rewards wait to be claimed.
  Ref<SceneObject> readyVisual;
  Ref<shell::UITimerCounter> timerCounter;
  Ref<IntVariable> availableCount;
  Ref<PlaytimeRewardVariable> nextPlaytimeReward;
};

void AddPlaytimeRewardTypes(TypeList& types);

}  // namespace progression
