#pragma once

// The fishing HUD: a bar on which the fish zone and the float run back and forth, each turning at the ends, the catch
// and exit buttons, and the counters of fish caught and attempts left. Every frame it moves the float, then the fish
// zone, then notes whether they overlap; a catch press reports that note, so it tells of the last frame drawn. A
// catch and a miss raise the HUD's two events, which the HUD's animation plays: on a catch the float jumps up and a
// fish spins and jumps from it to the fish counter; on a miss the float dips and a red message grows, falls and
// fades from the attempts counter. When the turn completes it opens the reward popup after a short pause.

#include "engine/ui/widgets.h"
#include "minigames/chopping/wood_chopping.h"
#include "minigames/fishing/fishing.h"

namespace minigames {

/// One marker on the bar: a position from 0 to 1 that moves at `speed` bar lengths a second and turns at each end.
struct BarMarker {
  void Move(float speed, float seconds);

  float value = 0;
  float direction = 1;
};

/// Where a marker of size `size` (a share of the bar) at `value` spans, as a scrollbar's handle does.
struct BarSpan {
  static BarSpan Of(float value, float size);
  [[nodiscard]] bool Overlaps(const BarSpan& other) const { return from <= other.to && other.from <= to; }

  float from = 0, to = 0;
};

/// Moves the two markers and lays their images along the bar's track.
class UIFishingBarController final : public Component {
 public:
  static void Describe(Schema<UIFishingBarController>& s) {
    s.Required("track", &UIFishingBarController::track);
    s.Required("fishZone", &UIFishingBarController::fishZone);
    s.Required("rodFloatZone", &UIFishingBarController::rodFloatZone);
    s.Field("rodFloatSize", &UIFishingBarController::rodFloatSize);
    s.Field("speedFishZoneMultiplier", &UIFishingBarController::speedFishZoneMultiplier);
    s.Field("speedRodFloatMultiplier", &UIFishingBarController::speedRodFloatMultiplier);
  }

  void MoveFishZone();
  void MoveRodFloatZone();
  [[nodiscard]] bool IsOverlapping() const;
  void SetLevel(const FishingLevelData& level);

  float WidthFishZone = 0.3f;

 private:
  void Lay(RectTransform& marker, BarSpan span) const;

  Ref<RectTransform> track, fishZone, rodFloatZone;
  float rodFloatSize = 0.06f;
  float speedFishZone = 1, speedFishZoneMultiplier = 1;
  float speedRodFloat = 1, speedRodFloatMultiplier = 1;
  BarMarker fish{0.5f, 1}, rodFloat{0, 1};
};

/// The fishing HUD element; see the file's head. The catch and exit buttons reach it through its two methods.
class UIFishingHUD final : public Component {
 public:
  static void Describe(Schema<UIFishingHUD>& s) {
    s.Required("_catchButtonEvent", &UIFishingHUD::_catchButtonEvent);
    s.Required("_exitButtonEvent", &UIFishingHUD::_exitButtonEvent);
    s.Required("openRewardPopupEvent", &UIFishingHUD::openRewardPopupEvent);
    s.Required("levelChangedEvent", &UIFishingHUD::levelChangedEvent);
    s.Required("fishingStateVariable", &UIFishingHUD::fishingStateVariable);
    s.Required("catchedFishVariable", &UIFishingHUD::catchedFishVariable);
    s.Required("amountAttepmtsVariable", &UIFishingHUD::amountAttepmtsVariable);
    s.Required("_fishAmountValue", &UIFishingHUD::_fishAmountValue);
    s.Required("_attemptsAmountValue", &UIFishingHUD::_attemptsAmountValue);
    s.Required("_barView", &UIFishingHUD::_barView);
    s.Field("overlapMark", &UIFishingHUD::overlapMark);
    s.Field("sounds", &UIFishingHUD::sounds);
    s.Field("OnCatchedFish", &UIFishingHUD::OnCatchedFish);
    s.Field("OnMissedFish", &UIFishingHUD::OnMissedFish);
    s.Method("CatchButtonPressedReaction", &UIFishingHUD::CatchButtonPressedReaction);
    s.Method("ExitButtonPressedReaction", &UIFishingHUD::ExitButtonPressedReaction);
  }

  void CatchButtonPressedReaction() { _catchButtonEvent->Invoke(_overlapingFishWithFloat); }
  void ExitButtonPressedReaction() { _exitButtonEvent->Invoke(); }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void ProcessChangedState();
  void ChangeCatchedFishAmount();
  void ChangeAttemptsAmount();
  void LevelChangedHandler(const FishingConfig::LevelData& level);

  Ref<BoolEventChannel> _catchButtonEvent;
  Ref<UIVoidEventChannel> _exitButtonEvent, openRewardPopupEvent;
  Ref<FishingLevelChangedEventChannel> levelChangedEvent;
  Ref<FishingStateVariable> fishingStateVariable;
  Ref<IntVariable> catchedFishVariable, amountAttepmtsVariable;
  Ref<Label> _fishAmountValue, _attemptsAmountValue;
  Ref<UIFishingBarController> _barView;
  /// Lit while the float is over the fish.
  Ref<SceneObject> overlapMark;
  /// Plays "Caught" and "Missed".
  Ref<SimpleSoundsPlayer> sounds;
  Reactions<> OnCatchedFish, OnMissedFish;
  bool _overlapingFishWithFloat = false;
  float popupIn = 0;  // seconds until the reward popup; 0 when none is due
};

/// The HUD's catch and miss animations; see the file's head. Positions are those of the rectangles' centres.
class UIFishingHUDAnimation final : public Component {
 public:
  static void Describe(Schema<UIFishingHUDAnimation>& s) {
    s.Required("_rodFloatIcon", &UIFishingHUDAnimation::_rodFloatIcon);
    s.Required("_catchedFishAmountContainer", &UIFishingHUDAnimation::_catchedFishAmountContainer);
    s.Required("_attemptsAmountContainer", &UIFishingHUDAnimation::_attemptsAmountContainer);
    s.Required("messagesContainer", &UIFishingHUDAnimation::messagesContainer);
    s.Required("fishIconTemplate", &UIFishingHUDAnimation::fishIconTemplate);
    s.Required("redMessageTemplate", &UIFishingHUDAnimation::redMessageTemplate);
    s.Field("fishJumpPower", &UIFishingHUDAnimation::fishJumpPower);
    s.Method("PlayCathedFishAnimation", &UIFishingHUDAnimation::PlayCathedFishAnimation);
    s.Method("PlayMissedFishAnimation", &UIFishingHUDAnimation::PlayMissedFishAnimation);
    s.Method("PlayJumpingFish", &UIFishingHUDAnimation::PlayJumpingFish);
  }

  /// The float jumps up, and a fish jumps from it to the fish counter.
  void PlayCathedFishAnimation();
  /// The float dips, and a red message falls from the attempts counter.
  void PlayMissedFishAnimation();
  /// A fish that grows, spins once and jumps from the float to the fish counter, gone when it lands.
  void PlayJumpingFish();

 private:
  /// Up by `height` canvas units and back; a jump still under way is finished first.
  void JumpRodFloat(float height);
  /// Where `target`'s centre is, as the position of a centred child of `parent`.
  static Vec2 OffsetIn(const RectTransform& parent, const RectTransform& target);

  Ref<RectTransform> _rodFloatIcon, _catchedFishAmountContainer, _attemptsAmountContainer, messagesContainer;
  Ref<Template> fishIconTemplate;
  TemplateOf<Label> redMessageTemplate;
  float fishJumpPower = 140;  // canvas units
  Tween rodFloatJump;
};

/// The gems of a finished turn: take them, or take them multiplied after an advertisement.
class UI_FishingRewardPopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UI_FishingRewardPopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("closedEvent", &UI_FishingRewardPopup::closedEvent);
    s.Required("_data", &UI_FishingRewardPopup::_data);
    s.Required("closeButton", &UI_FishingRewardPopup::closeButton);
    s.Required("claimRewardButton", &UI_FishingRewardPopup::claimRewardButton);
    s.Required("FishAmountValue", &UI_FishingRewardPopup::FishAmountValue);
    s.Required("GemsRewardAmountValue", &UI_FishingRewardPopup::GemsRewardAmountValue);
    s.Field("MultiplyValue", &UI_FishingRewardPopup::MultiplyValue);
  }

  void Init() override;
  void Open() override;

 private:
  void Answer(RewardPopupNameEvent answer);

  Ref<UIRewardPopupClosedEvent> closedEvent;
  Ref<RewardByFishingData> _data;
  Ref<Button> closeButton, claimRewardButton;
  Ref<Label> FishAmountValue, GemsRewardAmountValue, MultiplyValue;
};

void AddFishingHudTypes(TypeList& types);

}  // namespace minigames
