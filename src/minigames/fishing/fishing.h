#pragma once

// Fishing at the pond. Using the spot (through its timer lock, when it has one) sits the character on the jetty with
// the rod out, switches to the pond's camera and gives the HUD over to the fishing bar. Each catch press either lands
// a fish, which raises the level and so speeds up the bar, or costs an attempt; the turn ends at the last level, when
// no attempt is left, or on an exit after at least one catch. The reward popup then offers the gems of the level
// reached, multiplied after an advertisement; a failed advertisement pays nothing. The turn ends, the HUD comes back
// and interstitials and the starter pack are let go only once the advertisement has answered and paid. Nothing of a
// turn is saved but the gems.

#include "minigames/fishing/fishing_turn.h"
#include "minigames/frame/popups.h"
#include "world/abilities/abilities.h"

namespace minigames {

/// The pond's levels, attempts and rewards; rewards and levels have an entry for each level 0 to MaxLevel.
class FishingConfig final : public Asset {
 public:
  using LevelData = FishingLevelData;

  static void Describe(Schema<FishingConfig>& s) {
    s.Field("GemsRewardByLevel", &FishingConfig::GemsRewardByLevel);
    s.Field("LevelDatas", &FishingConfig::LevelDatas);
    s.Field("MaxLevel", &FishingConfig::MaxLevel);
    s.Field("MaxAttempts", &FishingConfig::MaxAttempts);
    s.Field("MultiplyAdsReward", &FishingConfig::MultiplyAdsReward);
    s.Field("GameIcon", &FishingConfig::GameIcon);
  }

  /// A level without an entry is logged and gives the nearest one (0 gems when there is none).
  [[nodiscard]] int GetRewardByLevel(int level) const;
  [[nodiscard]] LevelData GetLevelData(int level) const;
  [[nodiscard]] FishingRules Rules() const { return {MaxLevel, MaxAttempts}; }

  std::vector<int> GemsRewardByLevel{0};
  std::vector<LevelData> LevelDatas;
  int MaxLevel = 1;
  int MaxAttempts = 5;
  int MultiplyAdsReward = 2;
  Sprite GameIcon;
};

/// What the reward popup shows, filled when a turn completes.
class RewardByFishingData final : public Asset {
 public:
  static void Describe(Schema<RewardByFishingData>&) {}

  int CatchedFish = 0;
  int RewardGems = 0;
  int MultiplyRewards = 1;
  int MultiplyRewardGems = 0;
};

/// The fishing state as its number, for the HUD; never saved.
class FishingStateVariable final : public ScriptableVariable<int> {
 protected:
  void SaveValue() override {}
  bool TryLoadFromSaveSystem(int&) override { return false; }
};

class FishingLevelChangedEventChannel final : public EventChannel<FishingConfig::LevelData> {};

class FishingController;

/// The rod on the jetty: shown while fishing, its float bobbing and its stick swaying, and its line drawn from the
/// first point (the stick's tip) to the second (the float) every frame.
class FishingRod final : public Component {
 public:
  static void Describe(Schema<FishingRod>& s) {
    s.Required("stick", &FishingRod::stick);
    s.Required("rodfloat", &FishingRod::rodfloat);
    s.Field("rodFloatAmplitutede", &FishingRod::rodFloatAmplitutede);
    s.Field("rodFloatSpeed", &FishingRod::rodFloatSpeed);
    s.Field("speed", &FishingRod::speed);
    s.Field("amplitude", &FishingRod::amplitude);
    s.Field("firstPointFishingLine", &FishingRod::firstPointFishingLine);
    s.Field("secondPointFishingLine", &FishingRod::secondPointFishingLine);
    s.Field("fishingLine", &FishingRod::fishingLine);
  }

  void Activate() { SetShown(true); }
  void Deactivate() { SetShown(false); }
  [[nodiscard]] bool IsActivated() const { return activated; }

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void SetShown(bool shown);

  Ref<SceneObject> stick, rodfloat;
  Ref<SceneObject> firstPointFishingLine, secondPointFishingLine;
  Ref<LineRenderer> fishingLine;
  float rodFloatAmplitutede = 0.04f;  // metres
  float rodFloatSpeed = 3;
  float speed = 1;
  float amplitude = 30;  // degrees
  float floatHeight = 0;
  Vec3 stickAngles{0};
  float time = 0;
  bool activated = false;
};

/// The pond's spot: a use goes to the lock's check while the spot is locked, and straight to fishing otherwise.
class FishingInteractableZone final : public world::InteractableObject {
 public:
  static void Describe(Schema<FishingInteractableZone>& s) {
    s.Inherit<world::InteractableObject>();
    s.Required("controller", &FishingInteractableZone::controller);
    s.Field("HasLocked", &FishingInteractableZone::HasLocked);
    s.Field("OnCheckLocked", &FishingInteractableZone::OnCheckLocked);
    s.Method("Unlock", &FishingInteractableZone::Unlock);
  }

  void Interact(IOwner* owner, ITarget* target) override;
  /// The lock found the zone open: fish with whoever used the spot last.
  void Unlock();

  bool HasLocked = false;
  /// Fishing starts here: the controller's InteractHandler listens from the spot's creation.
  Event<IOwner*, ITarget*> OnInteracted;

 private:
  void OnCreate() override;

  Ref<FishingController> controller;
  Reactions<> OnCheckLocked;
  IOwner* owner = nullptr;
  ITarget* target = nullptr;
  Ref<Object> targetLife;
};

/// Runs the turns at one pond; see the file's head.
class FishingController final : public Component, public IOwner {
 public:
  static void Describe(Schema<FishingController>& s);

  void InteractHandler(IOwner* owner, ITarget* target);
  void StartFishing();
  void ExitFishing();
  void Complete();
  [[nodiscard]] bool CheckCompleted() const { return turn.MyState() == FishingState::Completed; }
  [[nodiscard]] const FishingTurn& Turn() const { return turn; }

  Ref<BoolEventChannel> catchButtonEvent;
  Ref<UIVoidEventChannel> exitButtonEvent;
  Ref<UIRewardPopupClosedEvent> rewardPopupClosedEvent;
  Ref<FishingLevelChangedEventChannel> levelChanged;
  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  Ref<FishingStateVariable> fishingStateVariable;
  Ref<IntVariable> caughtFishVariable, amountAttemptsVariable;
  Ref<ObscuredIntVariable> playerGemsCurrencyVariable;
  Ref<BoolVariable> lockShowStarterPack;
  Ref<FishingConfig> config;
  Ref<AbilityDescription> startFishingAbilityDescription, completeFishingAbilityDescription;
  Ref<VirtualCamera> virtualCamera;
  Ref<SceneObject> worldUIVisualHolder;
  Ref<FishingRod> fishingRod;
  Ref<RewardByFishingData> rewardByFishingData;
  Ref<SceneObject> StartPointPlayer, ExitPointPlayer, ZoneEffect;
  Reactions<> OnCompleted;

 private:
  void OnCreate() override;
  void CatchButtonReaction(bool caught);
  void ExitButtonReaction();
  void RewardPopupEventHandler(const UIRewardPopupClosedEventCommand& command);
  void Pay(int gems);
  void Publish();

  FishingTurn turn;
  /// Taken from the descriptions when the component is created.
  IAbility* startFishingAbility = nullptr;
  IAbility* completeFishingAbility = nullptr;
  ITarget* target = nullptr;
  Ref<Object> targetLife;
  /// The reward's advertisement is showing; its answer pays and ends the turn.
  bool awaitingAd = false;
};

/// What the start and the complete of a fishing turn hand over to each other: the HUD's channels, the locks on moving
/// and looking, the camera's distance, and the further HUD elements that make way for the fishing bar.
struct FishingHudAbility : IAbility {
  static void Describe(Schema<FishingHudAbility>& s);

  Ref<IntEventChannel> showHudEventChannel, hideHudEventChannel;
  Ref<BoolVariable> playerMoveLocked, playerLookLocked;
  Ref<FloatVariable> settingsCameraDistance;
  std::vector<Ref<UiIdentifier>> otherHuds;
};

/// Start: puts the HUD's buttons away for the fishing bar, locks looking and moving, pulls the camera back, and sits
/// the character at the controller's start point.
struct StartFishingAbility final : FishingHudAbility {
  static void Describe(Schema<StartFishingAbility>& s) { s.Inherit<FishingHudAbility>(); }
  void Execute(IOwner* owner, ITarget* target) override;
};

/// Complete: the reverse of the start, leaving the character at the controller's exit point.
struct CompleteFishingAbility final : FishingHudAbility {
  static void Describe(Schema<CompleteFishingAbility>& s) { s.Inherit<FishingHudAbility>(); }
  void Execute(IOwner* owner, ITarget* target) override;
};

class StartFishingAbilityDescriptionContainer final : public AbilityDescriptionContainer<StartFishingAbility> {};
class CompleteFishingAbilityDescriptionContainer final : public AbilityDescriptionContainer<CompleteFishingAbility> {};

/// Raises its achievements by one whenever the fish caught this turn change to a count above 0.
class FishingAchievementListener final : public Component {
 public:
  static void Describe(Schema<FishingAchievementListener>& s) {
    s.Required("achievementsEventChannel", &FishingAchievementListener::achievementsEventChannel);
    s.Required("achievementIdentifiers", &FishingAchievementListener::achievementIdentifiers);
    s.Required("caughtFishVariable", &FishingAchievementListener::caughtFishVariable);
  }

 private:
  void OnEnable() override;

  Ref<AchievementsEventChannel> achievementsEventChannel;
  std::vector<Ref<AchievementIdentifier>> achievementIdentifiers;
  Ref<IntVariable> caughtFishVariable;
};

void AddFishingTypes(TypeList& types);

}  // namespace minigames
