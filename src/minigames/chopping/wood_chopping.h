#pragma once

// Wood chopping. A grove is a zone of trees. Stepping in puts the axe (or the saw, once owned) in the player's right
// hand, gives the HUD's right-hand buttons up to the interact button and opens the progress popup; holding the button
// chops once every ChopDuration at the first standing tree in reach. Leaving the zone cancels a chop that has not
// landed, but once the last tree falls the way to the reward goes on. The reward popup pays the grove's gold, more
// after an advertisement; the trees then regrow for a while, shown by the timer-locked popup, which offers to finish
// the regrowth for an advertisement. Each grove's progress is saved (see lumber.h), so it survives a relaunch.

#include "engine/audio/audio.h"
#include "minigames/chopping/lumber.h"
#include "minigames/frame/popups.h"
#include "progression/skins/skins.h"
#include "shell/services/service_locator_initializer.h"
#include "world/abilities/abilities.h"

namespace minigames {

enum class WoodChoppingState { Initialize = 0, ReadyChopping = 1, Chopping = 2, AddReward = 3, Growing = 4 };

class ChoppableTreeConfig final : public Asset {
 public:
  static void Describe(Schema<ChoppableTreeConfig>& s) {
    s.Field("maxHealth", &ChoppableTreeConfig::maxHealth);
    s.Field("logStock", &ChoppableTreeConfig::logStock);
  }

  [[nodiscard]] int MaxHealth() const { return maxHealth; }
  /// Logs per point of health.
  [[nodiscard]] int LogStock() const { return logStock; }

 private:
  int maxHealth = 3;
  int logStock = 2;
};

/// A grove's settings, its tools and its rewards.
class WoodChoppingConfig final : public Asset {
 public:
  static void Describe(Schema<WoodChoppingConfig>& s) {
    s.Field("GameIcon", &WoodChoppingConfig::GameIcon);
    s.Field("InteractButtonIcon", &WoodChoppingConfig::InteractButtonIcon);
    s.Field("LogIcon", &WoodChoppingConfig::LogIcon);
    s.Field("MultiplyRewardByAds", &WoodChoppingConfig::MultiplyRewardByAds);
    s.Field("IncomeModifier", &WoodChoppingConfig::IncomeModifier);
    s.Field("DurationGrowingTrees", &WoodChoppingConfig::DurationGrowingTrees);
    s.Field("ChopDuration", &WoodChoppingConfig::ChopDuration);
    s.Field("NameAnimation", &WoodChoppingConfig::NameAnimation);
    s.Required("SkinApplicator", &WoodChoppingConfig::SkinApplicator);
    s.Field("AxeDamage", &WoodChoppingConfig::AxeDamage);
    s.Field("SawDamage", &WoodChoppingConfig::SawDamage);
    s.Required("axeSkin", &WoodChoppingConfig::axeSkin);
    s.Required("sawSkin", &WoodChoppingConfig::sawSkin);
    s.Field("CheckDistanceTree", &WoodChoppingConfig::CheckDistanceTree);
  }

  void TakeInRightHand(progression::Skin* skin) { SkinApplicator->SetSkin(progression::SkinType::RIGHT_HAND, skin); }
  [[nodiscard]] progression::Skin* PlayerHasSkinInRightHand() const {
    return SkinApplicator->GetSkin(progression::SkinType::RIGHT_HAND);
  }
  /// The saw's skin is unlocked, or an older save marks it bought under its asset name.
  [[nodiscard]] bool PlayerPurchasedSaw() const;

  Sprite GameIcon, InteractButtonIcon, LogIcon;
  int MultiplyRewardByAds = 2;
  /// Cut to a whole number when used.
  float IncomeModifier = 1;
  float DurationGrowingTrees = 60;  // seconds
  float ChopDuration = 0.7f;        // seconds
  std::string NameAnimation = "chop";
  Ref<progression::SkinApplicator> SkinApplicator;
  int AxeDamage = 1, SawDamage = 5;
  [[nodiscard]] progression::Skin* AxeSkin() const { return axeSkin.Get(); }
  [[nodiscard]] progression::Skin* SawSkin() const { return sawSkin.Get(); }

  Ref<progression::Skin> axeSkin, sawSkin;
  float CheckDistanceTree = 3;  // metres
};

/// One tree of a grove: standing or a stump.
class ChoppableTreeView final : public Component {
 public:
  static void Describe(Schema<ChoppableTreeView>& s) {
    s.Required("TreeView", &ChoppableTreeView::TreeView);
    s.Required("StumpView", &ChoppableTreeView::StumpView);
    s.Required("Config", &ChoppableTreeView::Config);
  }

  void Show(bool standing) {
    TreeView->SetActive(standing);
    StumpView->SetActive(!standing);
  }

  Ref<SceneObject> TreeView, StumpView;
  Ref<ChoppableTreeConfig> Config;
  int Index = 0;
};

/// How a hit tree shakes: for `Duration` seconds it swings `Vibrato` times by up to `Strength` (per axis: a share of
/// its scale, or degrees of turn), each axis's swing drawn anew at each hit up to `Randomness` degrees off the full
/// one, and dying away along `Easing`.
class ShakeScaleAnimationConfig final : public Asset {
 public:
  static void Describe(Schema<ShakeScaleAnimationConfig>& s) {
    s.Field("Duration", &ShakeScaleAnimationConfig::Duration);
    s.Field("Strength", &ShakeScaleAnimationConfig::Strength);
    s.Field("Vibrato", &ShakeScaleAnimationConfig::Vibrato);
    s.Field("Randomness", &ShakeScaleAnimationConfig::Randomness);
    s.Field("Easing", &ShakeScaleAnimationConfig::Easing);
  }

  /// The offset at `elapsed` seconds of a shake whose axes were drawn as `axes` (each in [-1, 1]).
  [[nodiscard]] Vec3 Offset(float elapsed, Vec3 axes) const;
  /// One draw of the axes for a new shake.
  [[nodiscard]] Vec3 DrawAxes() const;

  float Duration = 0.35f;
  Vec3 Strength{0};
  int Vibrato = 10;
  float Randomness = 90;
  Ease Easing = Ease::OutQuad;
};

/// The hit, fall and regrowth effects of a grove.
class ChoppingAnimation final : public Component {
 public:
  static void Describe(Schema<ChoppingAnimation>& s) {
    s.Field("shakeScaleAnimation", &ChoppingAnimation::shakeScaleAnimation);
    s.Field("shakeRotationAnimation", &ChoppingAnimation::shakeRotationAnimation);
    s.Field("ChoppingEffect", &ChoppingAnimation::ChoppingEffect);
    s.Field("OffsetSpawnTreeChoppingEffect", &ChoppingAnimation::OffsetSpawnTreeChoppingEffect);
    s.Field("TreeChoppedEffect", &ChoppingAnimation::TreeChoppedEffect);
    s.Field("OffsetSpawnTreeChoppedEffect", &ChoppingAnimation::OffsetSpawnTreeChoppedEffect);
  }

  /// Shakes the tree and throws chips.
  void ChopTree(ChoppableTreeView& tree);
  /// Throws a puff and leaves the stump.
  void ChopDownTree(ChoppableTreeView& tree);

 private:
  void OnUpdate() override;
  void Spawn(const Ref<Template>& effect, Vec3 position, float seconds);

  Ref<ShakeScaleAnimationConfig> shakeScaleAnimation, shakeRotationAnimation;
  Ref<Template> ChoppingEffect, TreeChoppedEffect;
  Vec3 OffsetSpawnTreeChoppingEffect{0, 1, 0}, OffsetSpawnTreeChoppedEffect{0, 0.5f, 0};
  Ref<SceneObject> chopTree;
  Quat chopTreeRotation{1, 0, 0, 0};
  Vec3 chopTreeScale{1};
  Vec3 scaleAxes{0}, rotationAxes{0};
  /// Seconds since the hit; below 0 when no shake runs.
  float shakeTime = -1;
};

/// Sparkles over the stumps while the grove regrows, and a puff when the trees stand again.
class GrowingTreeAnimation final : public Component {
 public:
  static void Describe(Schema<GrowingTreeAnimation>& s) {
    s.Field("growingEffectTemplate", &GrowingTreeAnimation::growingEffectTemplate);
    s.Field("treeGrowedEffect", &GrowingTreeAnimation::treeGrowedEffect);
  }

  void StartGrowing(std::span<const Ref<ChoppableTreeView>> trees);
  void FinishGrowing(std::span<const Ref<ChoppableTreeView>> trees);

 private:
  Ref<Template> growingEffectTemplate, treeGrowedEffect;
  std::vector<Ref<SceneObject>> effects;
};

/// Plays named sounds, one at a time, at the volume of a shared variable, and holds them while the game is paused.
class SimpleSoundsPlayer final : public Component {
 public:
  static void Describe(Schema<SimpleSoundsPlayer>& s) {
    s.Field("isGamePaused", &SimpleSoundsPlayer::isGamePaused);
    s.Field("volume", &SimpleSoundsPlayer::volume);
    s.Sibling("source", &SimpleSoundsPlayer::source);
    s.Field("sound", &SimpleSoundsPlayer::sound);
  }

  /// An unknown name is logged and leaves the current sound playing.
  void Play(const std::string& name);
  void Stop() { source->Stop(); }

 private:
  void OnCreate() override;

  Ref<BoolVariable> isGamePaused;
  Ref<FloatVariable> volume;
  Ref<AudioSource> source;
  OrderedMap<std::string, Ref<SoundClip>> sound;
};

/// Sits on the player's figure and hears the moment the chop clip's blade lands.
class ChopAnimationEvents final : public Component {
 public:
  static void Describe(Schema<ChopAnimationEvents>& s) { s.Method("Hit", &ChopAnimationEvents::Hit); }
  void Hit() { OnHit.Invoke(); }

  Event<> OnHit;
};

/// The grove's trigger: who is inside, and when they come and go.
class WoodChoppingZone final : public Component {
 public:
  static void Describe(Schema<WoodChoppingZone>&) {}

  [[nodiscard]] bool PlayerIn() const { return target != nullptr; }
  [[nodiscard]] ITarget* Target() const { return targetLife ? target : nullptr; }

  Event<ITarget*> OnEnterZone, OnLostZone;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  ITarget* target = nullptr;
  Ref<Object> targetLife;
  int inside = 0;
};

/// The step of service registration that registers the groves' LumberStorage, after the garden's services and before
/// the base's.
class LumberStorageRegistration final : public ServiceRegistrationStep {
 public:
  Task Register(const ServiceLocatorInitializer& initializer) override;
};

/// Runs one grove through its five states; see the file's head.
class WoodChoppingController final : public Component, public IOwner {
 public:
  static void Describe(Schema<WoodChoppingController>& s);

  void ForceSetState(WoodChoppingState key);
  void HandleState(WoodChoppingState key);
  void SetMaxHealthForTrees();
  [[nodiscard]] int GetCountLog() const;
  void HideHUD();
  void ShowHUD();
  [[nodiscard]] WoodChoppingState State() const { return machine.Recorded(); }
  /// The object of the current state (see chopping_states.h).
  [[nodiscard]] IState* CurrentState() const;
  /// The reward follows this many seconds after the last tree fell, even when the player leaves meanwhile.
  void WaitForReward(float seconds) { rewardWait = seconds; }
  [[nodiscard]] LumberData& Data() const;
  void Save() const;
  [[nodiscard]] bool InteractButtonHeld() const {
    return InteractButton && InteractButton->Self().IsActive() && InteractButton->IsPressed();
  }

  Ref<IntEventChannel> HideHudEvent, ShowHudEvent;
  Ref<UiIdentifier> rightButtons;
  Ref<UITimerLockedPopupOpenEvent> OpenTimeLockerPopup;
  Ref<MiniGameProgressCollectableItemsEvent> MiniGameProgressCollectItemsEvent;
  Ref<UIOpenMiniGameRewardPopupEvent> OpenRewardPopupEvent;
  Ref<UIOnClosedMiniGameRewardPopupEvent> OnClosedRewardPopupEvent;
  Ref<BoolVariable> LockShowStarterPack;
  Ref<SimpleSoundsPlayer> SimpleSoundsPlayer;
  Ref<BoolEventChannel> ShowInteractButtonEvent;
  Ref<DrawInteractiveButtonUIEventChannel> DrawInteractButtonEvent;
  Ref<BoolEventChannel> InteractButtonPressedEvent;
  /// Held down counts as pressed too, for a button that reports only its clicks.
  Ref<Button> InteractButton;
  Ref<ObscuredLongVariable> IncomePerSeconds;
  Ref<LongCurrencyDefinition> CoinsCurrency;
  Ref<WoodChoppingConfig> Config;
  Ref<ZoneEffectController> ZoneEffect;
  Ref<ChoppingAnimation> Chopping;
  Ref<GrowingTreeAnimation> GrowingTree;
  std::vector<Ref<ChoppableTreeView>> Trees;
  Ref<WoodChoppingZone> Zone;
  Ref<ShowReceiveItemAnimationEventChannel> ShowReceiveItemAnimationEventChannel;
  Ref<IdentifierContainer> LumberId;
  Ref<AbilityDescription> hideHudAndLockCameraAbility, showHudAndUnlockCameraAbility;

 private:
  struct States;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  std::unique_ptr<States> states;
  StateMachine<WoodChoppingState> machine;
  LumberStorage* storage = nullptr;
  /// Seconds until the reward after the last tree fell; runs on even when the player leaves.
  float rewardWait = 0;
};

void AddChoppingTypes(TypeList& types);

}  // namespace minigames
