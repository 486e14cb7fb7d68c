#pragma once

// The popups that the mini-games share, and the pieces of world that show a mini-game's state. The timer-locked popup
// counts down a timer asset or a mini-game's own countdown and offers to end it for an advertisement; each opening
// names who hears the answer, and only the latest opener hears it, once; opening again drops the earlier timer. The
// progress popup shows collected items against a target, and the reward popup offers a mini-game's gold, multiplied
// after an advertisement. A timer zone lock keeps a zone closed while its timer runs.

#include "engine/render/render.h"
#include "engine/ui/widgets.h"
#include "minigames/frame/mini_game_frame.h"
#include "shell/timers/timer.h"
#include "shell/ui/animations.h"
#include "shell/ui/screens.h"

namespace minigames {

enum class RewardPopupNameEvent { ClaimReward = 0, ClaimRewardWithAds = 1 };

struct TimerLockedPopupCommand {
  Ref<shell::Timer> Timer;
  Sprite ZoneIcon;
  MiniGameTimer* MiniGameTimer = nullptr;
  /// What the mini-game timer lives as long as.
  Ref<Object> MiniGameTimerOwner;
  /// Hears the answer, when it is still the latest opener.
  Callback<RewardPopupNameEvent> Answer;
  /// The popup's title; its own when empty.
  Term Title;
};

class UITimerLockedPopupOpenEvent final : public EventChannel<TimerLockedPopupCommand> {};
class UITimerLockedPopupClosedEvent final : public EventChannel<RewardPopupNameEvent> {};
/// The fishing reward popup's answer.
struct UIRewardPopupClosedEventCommand {
  RewardPopupNameEvent Result = RewardPopupNameEvent::ClaimReward;
};

class UIRewardPopupClosedEvent final : public EventChannel<UIRewardPopupClosedEventCommand> {};

enum class MiniGameProgressCollectableItemsEventType { Chopping = 0 };

struct MiniGameProgressCollectableItemsCommand {
  Sprite ItemIcon;
  int CountAddItems = 0;
  int CurrentCountItems = 0;
  int TargetCountItems = 0;
  bool Open = false;
  bool RefreshWithAnimation = false;
  int Stats = 0;
  MiniGameProgressCollectableItemsEventType EventType = MiniGameProgressCollectableItemsEventType::Chopping;
};

class MiniGameProgressCollectableItemsEvent final : public EventChannel<MiniGameProgressCollectableItemsCommand> {};

struct OpenMiniGameRewardPopupCommand {
  Sprite IconMiniGame;
  Sprite IconItem;
  /// The popup does not show it.
  std::string NameMiniGame;
  std::string NameItem;
  int CountItem = 0;
  std::string Income;
  int Multiply = 1;
};

class UIOpenMiniGameRewardPopupEvent final : public EventChannel<OpenMiniGameRewardPopupCommand> {};
struct UIClosedMiniGameRewardPopupCommand {
  /// Whether the player asked for the advertisement.
  bool RewardWithAds = false;
};

class UIOnClosedMiniGameRewardPopupEvent final : public EventChannel<UIClosedMiniGameRewardPopupCommand> {};

/// An item's icon, "n/target" and a bar of n against the target.
class UIHarvestCollectableItemsView final : public Component {
 public:
  static void Describe(Schema<UIHarvestCollectableItemsView>& s) {
    s.Field("ItemIcon", &UIHarvestCollectableItemsView::ItemIcon);
    s.Required("CountValue", &UIHarvestCollectableItemsView::CountValue);
    s.Field("ProgressSlider", &UIHarvestCollectableItemsView::ProgressSlider);
  }

  Ref<ui::Image> ItemIcon;
  Ref<Label> CountValue;
  /// Filled from 0 to 1.
  Ref<ui::Image> ProgressSlider;
};

/// Counts down a timer and offers to end it for an advertisement; its buttons answer through ClickControl.
class UITimerLockedPopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UITimerLockedPopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("openEvent", &UITimerLockedPopup::openEvent);
    s.Field("closedEvent", &UITimerLockedPopup::closedEvent);
    s.Field("opener", &UITimerLockedPopup::opener);
    s.Required("timerValue", &UITimerLockedPopup::timerValue);
    s.Field("IconZone", &UITimerLockedPopup::IconZone);
    s.Field("title", &UITimerLockedPopup::title);
    s.Method("ClickControl", &UITimerLockedPopup::ClickControl);
  }

  void Init() override;
  void ManualOpenPopup(const TimerLockedPopupCommand& command);
  /// "AdsButton" asks for the advertisement, "CloseButton" declines; other names do nothing.
  void ClickControl(const std::string& nameControl);
  void Close() override;

 private:
  void Refresh(float seconds) { timerValue->SetText(CountdownText(seconds)); }
  void RefreshCounterMesh() { Refresh(timer->Value()); }
  void RefreshMiniGameTimer() { Refresh(miniGameTimer->Value()); }
  void DropTimers();

  Ref<UITimerLockedPopupOpenEvent> openEvent;
  Ref<UITimerLockedPopupClosedEvent> closedEvent;
  Ref<UIVoidEventChannel> opener;
  Ref<Label> timerValue;
  Ref<ui::Image> IconZone;
  Ref<Label> title;

  Term ownTitle;
  Ref<shell::Timer> timer;
  MiniGameTimer* miniGameTimer = nullptr;
  Ref<Object> miniGameTimerOwner;
  AnswerRoute<RewardPopupNameEvent> answer;
};

/// Collected items against a target: an icon, "n/target" and a bar, and a rising "+n" after each gain. A gain shown
/// with animation drops its items' icons from the drop animation's spawn point to the counter, and the counter climbs
/// by one as each icon lands, never past the count last sent; without a drop animation it shows the new count at once.
class MiniGameProgressCollectableItemsPopup final : public Component {
 public:
  static void Describe(Schema<MiniGameProgressCollectableItemsPopup>& s) {
    s.Required("_event", &MiniGameProgressCollectableItemsPopup::_event);
    s.Required("panel", &MiniGameProgressCollectableItemsPopup::panel);
    s.Field("_animation", &MiniGameProgressCollectableItemsPopup::_animation);
    s.Required("_view", &MiniGameProgressCollectableItemsPopup::_view);
    s.Field("statsMessageTemplate", &MiniGameProgressCollectableItemsPopup::statsMessageTemplate);
  }

  void EventReaction(const MiniGameProgressCollectableItemsCommand& command);
  void UpdateCounter(const MiniGameProgressCollectableItemsCommand& command);
  void UpdateCounterWithAnimation(const MiniGameProgressCollectableItemsCommand& command);
  void UpdateCounterValue(int current, int target);
  /// A "+n" that grows, rises and fades over the popup.
  void AnimateStats(int stats);
  [[nodiscard]] static std::string StatsFormat(int stats) { return fmt::format("+{}", stats); }
  [[nodiscard]] static std::string FormatCountValue(int current, int target) {
    return fmt::format("{}/{}", current, target);
  }
  /// In single precision, as the bar shows it; 0 for no target.
  [[nodiscard]] static float CalculateSliderValue(int current, int target) {
    return target > 0 ? (1.0f / static_cast<float>(target)) * static_cast<float>(current) : 0;
  }
  void UpdateSlider(const MiniGameProgressCollectableItemsCommand& command);
  [[nodiscard]] bool IsOpened() const { return isOpened; }

 private:
  void OnCreate() override;

  Ref<MiniGameProgressCollectableItemsEvent> _event;
  Ref<SceneObject> panel;
  Ref<shell::UIItemDroperAnimation> _animation;
  Ref<UIHarvestCollectableItemsView> _view;
  TemplateOf<Label> statsMessageTemplate;
  bool isOpened = false;
  int target = 0;
  /// The count shown, and the count last sent, which the landing icons climb to.
  int currentCount = 0, latestCount = 0;
};

/// Offers a mini-game's reward, plain or multiplied after an advertisement.
class MiniGameRewardPopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<MiniGameRewardPopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("onOpenEvent", &MiniGameRewardPopup::onOpenEvent);
    s.Required("closeEvent", &MiniGameRewardPopup::closeEvent);
    s.Field("opener", &MiniGameRewardPopup::opener);
    s.Required("RewardButton", &MiniGameRewardPopup::RewardButton);
    s.Required("AdsRewardButton", &MiniGameRewardPopup::AdsRewardButton);
    s.Field("IconMiniGame", &MiniGameRewardPopup::IconMiniGame);
    s.Field("IconItem", &MiniGameRewardPopup::IconItem);
    s.Field("CountItem", &MiniGameRewardPopup::CountItem);
    s.Field("IncomeValue", &MiniGameRewardPopup::IncomeValue);
    s.Field("MulitplyValue", &MiniGameRewardPopup::MulitplyValue);
  }

  void Init() override;
  void ManualOpen(const OpenMiniGameRewardPopupCommand& command);
  void ClickRewardButton();
  void ClickAdsRewardButton();

 private:
  Ref<UIOpenMiniGameRewardPopupEvent> onOpenEvent;
  Ref<UIOnClosedMiniGameRewardPopupEvent> closeEvent;
  Ref<UIVoidEventChannel> opener;
  Ref<Button> RewardButton, AdsRewardButton;
  Ref<ui::Image> IconMiniGame, IconItem;
  Ref<Label> CountItem, IncomeValue, MulitplyValue;
};

/// Colours a mini-game's zone by its state: waiting, active or completed.
class ZoneEffectController final : public Component {
 public:
  enum class State { Waiting = 0, Active = 1, Completed = 2 };

  static void Describe(Schema<ZoneEffectController>& s) {
    s.Field("zoneFX", &ZoneEffectController::zoneFX);
    s.Field("zoneMeshes", &ZoneEffectController::zoneMeshes);
    s.Field("EmptyColor", &ZoneEffectController::EmptyColor);
    s.Field("ActiveColor", &ZoneEffectController::ActiveColor);
    s.Field("CompletedColor", &ZoneEffectController::CompletedColor);
  }

  void SetState(State state);
  [[nodiscard]] State ZoneState() const { return zoneState; }

 private:
  std::vector<Ref<ParticleEmitter>> zoneFX;
  std::vector<Ref<Mesh>> zoneMeshes;
  Color EmptyColor, ActiveColor, CompletedColor;
  State zoneState = State::Waiting;
};

/// Keeps a zone closed while its timer runs; a check lets the player through or opens the timer-locked popup.
class TimerZoneLockerController final : public Component {
 public:
  static void Describe(Schema<TimerZoneLockerController>& s) {
    s.Required("identifierZone", &TimerZoneLockerController::identifierZone);
    s.Required("openPopupEvent", &TimerZoneLockerController::openPopupEvent);
    s.Field("ZoneIcon", &TimerZoneLockerController::ZoneIcon);
    s.Field("title", &TimerZoneLockerController::title);
    s.Required("timer", &TimerZoneLockerController::timer);
    s.Field("lockedOnStart", &TimerZoneLockerController::lockedOnStart);
    s.Field("Unlocked", &TimerZoneLockerController::Unlocked);
    s.Method("Lock", &TimerZoneLockerController::Lock);
    s.Method("CheckLock", &TimerZoneLockerController::CheckLock);
  }

  void Lock() { timer->StartTimer(); }
  void CheckLock();

 private:
  void OnStart() override;
  void PopupEventHandler(RewardPopupNameEvent answer);
  void TryUnlockZone(bool success);

  std::string identifierZone;
  Ref<UITimerLockedPopupOpenEvent> openPopupEvent;
  Sprite ZoneIcon;
  Term title;
  Ref<shell::Timer> timer;
  bool lockedOnStart = false;
  Reactions<> Unlocked;
  /// Built when the component starts.
  TimerLockedPopupCommand timerLockedPopupCommand;
};

/// Turns on what a tycoon object opens, as its piece, both when it is bought and when it is restored at a launch.
class MiniGameOpener final : public Component {
 public:
  static void Describe(Schema<MiniGameOpener>& s) { s.Required("targets", &MiniGameOpener::targets); }

 private:
  void OnEnable() override {
    for (const Ref<SceneObject>& target : targets) target->SetActive(true);
  }

  std::vector<Ref<SceneObject>> targets;
};

/// Raises its achievements by the items that a mini-game of its kind adds.
class MiniGameAchievementListener final : public Component {
 public:
  static void Describe(Schema<MiniGameAchievementListener>& s) {
    s.Required("achievementsEventChannel", &MiniGameAchievementListener::achievementsEventChannel);
    s.Required("achievementIdentifiers", &MiniGameAchievementListener::achievementIdentifiers);
    s.Required("progressEvent", &MiniGameAchievementListener::progressEvent);
    s.Field("miniGameType", &MiniGameAchievementListener::miniGameType);
  }

 private:
  void OnEnable() override { ListenWhileEnabled(progressEvent->Action, &MiniGameAchievementListener::OnProgress); }
  void OnProgress(const MiniGameProgressCollectableItemsCommand& command);

  Ref<AchievementsEventChannel> achievementsEventChannel;
  std::vector<Ref<AchievementIdentifier>> achievementIdentifiers;
  Ref<MiniGameProgressCollectableItemsEvent> progressEvent;
  MiniGameProgressCollectableItemsEventType miniGameType = MiniGameProgressCollectableItemsEventType::Chopping;
};

/// Fades a label's text and outline out over `duration` seconds.
Tween FadeOut(Label& label, float duration);
/// Scales a label's text from `from` to `to` times its size over `duration` seconds; a label's text keeps its size
/// when only its object is scaled.
Tween ScaleText(Label& label, float from, float to, float duration);

void AddFrameTypes(TypeList& types);

}  // namespace minigames
