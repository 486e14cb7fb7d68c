#pragma once

// The daily rewards' screen and its controller. The controller claims the current entry from the claim button, or
// from an advertisement without waiting for the timer; an ordinary claim restarts the wait timer, a special one flies
// the camera to the item, adds it to the owned items and flies back, without restarting the wait. One claim runs at a
// time: others are ignored while a special flow runs, and unlock-all claims the remaining entries one after another,
// waiting for each flow. A special reward saved as gained whose item never arrived (the game was closed mid-flight) is
// delivered when the controller starts; adding an item already owned does nothing.

#include "progression/rewards/rewards.h"
#include "shell/ui/screens.h"

namespace progression {

/// One day's frame: its title, icon and count, and which of its states shows.
class UIDailyRewardFrameView final : public Component {
 public:
  static void Describe(Schema<UIDailyRewardFrameView>& s);

  void Init(PlaytimeReward& reward);
  void Select(bool selected) { selectedState->SetActive(selected); }
  void Special(bool special) {
    if (specialState) specialState->SetActive(special);
  }
  void SetTittle(const std::string& title) { dayValue->SetText(title); }

 private:
  void Redraw();

  Ref<Label> dayValue;
  Ref<Label> rewardCountValue;
  Ref<ui::Image> rewardIcon;
  Ref<SceneObject> selectedState, availableState, gainedState, closedState, specialState;
  Ref<PlaytimeReward> reward;
};

class UIDailyRewardScreen final : public shell::UIScreen {
 public:
  static void Describe(Schema<UIDailyRewardScreen>& s);

  void CreateFrames(const DailyRewardCollection& collection);
  void OnRewardSelected(int id);
  void OnRewardAvailable();
  void OnRewardNotAvailable();
  void OnRewardGained();
  /// "hh:mm:ss" after the translation of `nextKey` when there is one; nothing for 0 or less.
  void OnTimerRewardChanged(int seconds);
  [[nodiscard]] Button& CloseButton() const { return *closeButton; }
  [[nodiscard]] Button& ClaimRewardButtonButton() const { return *claimRewardButton; }
  [[nodiscard]] Button& ClaimAdsRewardButtonButton() const { return *claimAdsRewardButton; }

  std::string gratzKey, dayKey, nextKey;
  Ref<Label> timeToNextRewardValue;
  Ref<SceneObject> container;
  Ref<ParticleEmitter> LeftParticle, RightParticle;
  Ref<Button> closeButton, claimRewardButton, claimAdsRewardButton;
  TemplateOf<UIDailyRewardFrameView> frameTemplateView;
  std::map<int, Ref<UIDailyRewardFrameView>> frameViews;
};

class UIDailyRewardScreenController final : public Component {
 public:
  static void Describe(Schema<UIDailyRewardScreenController>& s);

  void Claim();
  void ClaimWithAds();
  void UnlockAll();
  [[nodiscard]] bool Claiming() const { return claiming; }

 private:
  void OnCreate() override;
  void OnStart() override;
  void CheckAvailability();
  void ClaimCurrent();
  Task SpecialFlow(ItemDailyReward& reward);
  Task UnlockAllFlow();
  void SelectNextOrEnd();
  void End();
  void OpenScreen();
  void CloseScreen();
  [[nodiscard]] PlaytimeReward* Current() const;

  Ref<UIDailyRewardScreen> screen;
  Ref<SceneObject> dailyButton;
  Ref<UIVoidEventChannel> openDailyRewardScreenEvent;
  /// Closes the screen through the UI controller, which undoes its flags.
  Ref<UIVoidEventChannel> closeScreenEvent;
  Ref<VoidEventChannel> unlockAllDailyRewardsEvent;
  Ref<AddItemToInventoryEvent> addItemToInventoryEvent;
  Ref<Timer> rewardTimer;
  Ref<DailyRewardCollection> rewards;
  std::optional<size_t> current;
  bool claiming = false;
};

/// Raises the unlock-all event, for a purchase.
class UnlockAllDailyRewardsAction final : public VoidScriptableAction {
 public:
  static void Describe(Schema<UnlockAllDailyRewardsAction>& s);
  void Invoke() override { unlockAllDailyRewardsEvent->Invoke(); }

  Ref<VoidEventChannel> unlockAllDailyRewardsEvent;
};

/// A world object that stands for a daily item not yet won, such as a gift in an empty car bay: it destroys its own
/// object once the reward is gained, tested when it starts, or every frame with `checkInUpdate`.
class DailyRewardObjectDestroyer final : public Component {
 public:
  static void Describe(Schema<DailyRewardObjectDestroyer>& s);

 private:
  void OnStart() override { DestroyIfGained(); }
  void OnUpdate() override {
    if (checkInUpdate) DestroyIfGained();
  }
  void DestroyIfGained();

  bool checkInUpdate = false;
  Ref<ItemDailyReward> dailyReward;
};

void AddDailyRewardTypes(TypeList& types);

}  // namespace progression
