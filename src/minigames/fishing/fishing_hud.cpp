/*
 * Runs the fishing bar, turns the controller's published state into counters, sounds and the
 * reward popup, and plays the catch and miss animations. UIFishingHUD moves the markers through
 * the bar view each frame and keeps the overlap for the next press; it judges nothing itself, but
 * waits for the state variable to say catch or miss. The popup shows the reward data and sends the
 * player's answer back on the closed event.
 */
#include "minigames/fishing/fishing_hud.h"

#include "engine/tween/scene_tweens.h"

namespace minigames {

// Overshoot is dropped at the ends: 0.95 moving up by 0.1 stops at 1 and turns. The direction is
// set outright instead of negated, so a marker resting on an end can't flip back into it.
void BarMarker::Move(float speed, float seconds) {
  value += direction * speed * seconds;
  if (value >= 1) {
    value = 1;
    direction = -1;
  } else if (value <= 0) {
    value = 0;
    direction = 1;
  }
}

// The value runs over the space the marker leaves free, so the span stays within the bar. Value
// 0.5 with size 0.3 gives 0.5 * 0.7 = 0.35 to 0.65; size 1 fills the bar at any value.
BarSpan BarSpan::Of(float value, float size) {
  size = std::clamp(size, 0.0f, 1.0f);
  const float from = std::clamp(value, 0.0f, 1.0f) * (1 - size);
  return {from, from + size};
}

// Changes speeds and fish width only; the markers go on from where they are.
void UIFishingBarController::SetLevel(const FishingLevelData& level) {
  speedFishZone = level.MovementSpeedFishZone;
  speedRodFloat = level.MovementSpeedRodFloatZone;
  WidthFishZone = level.WidthFishZone;
}

// Anchor and pivot sit at the track's left edge, so position.x is the marker's left side. On a
// track 400 long, a span of 0.35 to 0.65 gives x 140 and width 120.
void UIFishingBarController::Lay(RectTransform& marker, BarSpan span) const {
  const float length = track->size.x;
  marker.anchorMin = marker.anchorMax = Vec2(0, 0.5f);
  marker.pivot = Vec2(0, 0.5f);
  marker.position.x = span.from * length;
  marker.size.x = (span.to - span.from) * length;
}

void UIFishingBarController::MoveFishZone() {
  fish.Move(speedFishZone * speedFishZoneMultiplier, Time::Delta());
  Lay(*fishZone, BarSpan::Of(fish.value, WidthFishZone));
}

void UIFishingBarController::MoveRodFloatZone() {
  rodFloat.Move(speedRodFloat * speedRodFloatMultiplier, Time::Delta());
  Lay(*rodFloatZone, BarSpan::Of(rodFloat.value, rodFloatSize));
}

// Uses the same spans that are drawn, so the result matches the picture. Edges that just touch
// count as overlapping.
bool UIFishingBarController::IsOverlapping() const {
  return BarSpan::Of(fish.value, WidthFishZone).Overlaps(BarSpan::Of(rodFloat.value, rodFloatSize));
}

void UIFishingHUD::OnCreate() {
  // Heard while hidden too, for the start ability shows the HUD before the turn's counters are set.
  Listen(catchedFishVariable->OnValueChanged, &UIFishingHUD::ChangeCatchedFishAmount);
  Listen(amountAttepmtsVariable->OnValueChanged, &UIFishingHUD::ChangeAttemptsAmount);
  Listen(fishingStateVariable->OnValueChanged, &UIFishingHUD::ProcessChangedState);
  Listen(levelChangedEvent->Action, &UIFishingHUD::LevelChangedHandler);
}

void UIFishingHUD::ChangeCatchedFishAmount() {
  _fishAmountValue->SetText(std::to_string(catchedFishVariable->Value()));
}

void UIFishingHUD::ChangeAttemptsAmount() {
  _attemptsAmountValue->SetText(std::to_string(amountAttepmtsVariable->Value()));
}

void UIFishingHUD::LevelChangedHandler(const FishingConfig::LevelData& level) { _barView->SetLevel(level); }

// Clears the overlap of the last showing, so a press before the first update reports a miss, and
// redraws both counters from the variables.
void UIFishingHUD::OnEnable() {
  _overlapingFishWithFloat = false;
  ChangeCatchedFishAmount();
  ChangeAttemptsAmount();
}

void UIFishingHUD::OnUpdate() {
  _barView->MoveRodFloatZone();
  _barView->MoveFishZone();
  _overlapingFishWithFloat = _barView->IsOverlapping();
  if (overlapMark) overlapMark->SetActive(_overlapingFishWithFloat);
  // Counts down only while the HUD updates. From 0.6 with frames of 0.25 seconds it passes 0.35
  // and 0.1 and opens on the third; the reset to 0 makes it open once.
  if (popupIn > 0) {
    popupIn -= Time::Delta();
    if (popupIn <= 0) {
      popupIn = 0;
      openRewardPopupEvent->Invoke();
    }
  }
}

void UIFishingHUD::ProcessChangedState() {
  switch (static_cast<FishingState>(fishingStateVariable->Value())) {
    case FishingState::CatchFish:
      OnCatchedFish.Invoke();
      if (sounds) sounds->Play("Caught");
      break;
    case FishingState::MissedFish:
      OnMissedFish.Invoke();
      if (sounds) sounds->Play("Missed");
      break;
    case FishingState::Completed:
      popupIn = 0.6f;
      break;
    // The turn is over, so a popup still due is called off.
    case FishingState::Waiting:
      popupIn = 0;
      break;
    case FishingState::Fishing:
      break;
  }
}

Vec2 UIFishingHUDAnimation::OffsetIn(const RectTransform& parent, const RectTransform& target) {
  return target.Placed().Center() - parent.Placed().Center();
}

void UIFishingHUDAnimation::JumpRodFloat(float height) {
  // Finished before rest is read: a height taken in mid-jump would become the new rest, and the
  // icon would drift with quick presses.
  if (rodFloatJump.IsPlaying()) rodFloatJump.Complete();
  Ref<RectTransform> icon = _rodFloatIcon;
  const float rest = icon->position.y;
  // Canvas units run down the screen: a jump up lowers y.
  rodFloatJump = TweenFromTo<float>(icon->Life(), rest, rest - height, 0.2f,
                                    [icon](float y) {
                                      if (icon) icon->position.y = y;
                                    })
                     .SetEase(Ease::InOutSine)
                     .SetLoops(2, LoopType::Yoyo);
}

void UIFishingHUDAnimation::PlayCathedFishAnimation() {
  JumpRodFloat(60);
  PlayJumpingFish();
}

// Each call makes its own fish, so several can be in the air at once.
void UIFishingHUDAnimation::PlayJumpingFish() {
  const RectTransform* own = Self().Get<RectTransform>();
  if (!own) return;
  SceneObject& fish = fishIconTemplate->Instantiate(&Self());
  Ref<RectTransform> rect(fish.Get<RectTransform>());
  if (!rect) {
    // Without a rectangle the fish can't be placed, so it is removed rather than left on the HUD.
    fish.Destroy();
    return;
  }
  // OffsetIn measures from centre to centre, which fits only a child anchored and pivoted at its
  // centre.
  rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
  const Vec2 from = OffsetIn(*own, *_rodFloatIcon), to = OffsetIn(*own, *_catchedFishAmountContainer);
  rect->position = from;
  fish.SetLocalScale({0.6f, 0.6f, 1});
  ScaleTo(fish, Vec3(1), 0.4f).SetEase(Ease::OutBack);
  Ref<SceneObject> spun(fish);
  TweenFromTo<float>(fish.Life(), 0, 360, 1, [spun](float angle) {
    if (spun) spun->SetLocalRotation(Euler(Vec3(0, 0, angle)));
  }).SetEase(Ease::Linear);
  const float power = fishJumpPower;
  TweenFromTo<float>(fish.Life(), 0, 1, 1,
                     [rect, from, to, power](float t) {
                       // A straight path plus a sine arc that is 0 at both ends. From (0, 0) to
                       // (100, -200) with power 140, halfway is (50, -240), and the end is exactly
                       // the target.
                       if (rect) rect->position = from + (to - from) * t - Vec2(0, power * std::sin(kPi * t));
                     })
      .SetEase(Ease::Linear)
      .OnComplete([spun] {
        if (spun) spun->Destroy();
      });
}

void UIFishingHUDAnimation::PlayMissedFishAnimation() {
  JumpRodFloat(-60);
  Label& message = redMessageTemplate.Instantiate(&messagesContainer->Self());
  SceneObject& object = message.Self();
  Ref<RectTransform> rect(object.Get<RectTransform>());
  if (rect) {
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
    rect->position = OffsetIn(*messagesContainer, *_attemptsAmountContainer);
  }
  ScaleText(message, 0.5f, 3, 0.4f);
  if (rect) {
    const float start = rect->position.y;
    // Falls: a height of -150 is 150 canvas units further down.
    TweenFromTo<float>(object.Life(), start, start + 150, 1, [rect](float y) {
      if (rect) rect->position.y = y;
    });
  }
  Ref<SceneObject> gone(object);
  // The fade also removes the message, and runs even when there is no rectangle to move.
  FadeOut(message, 1).OnComplete([gone] {
    if (gone) gone->Destroy();
  });
}

// Closing the popup counts as claiming the plain reward, so it doesn't forfeit the gems.
void UI_FishingRewardPopup::Init() {
  Listen(closeButton->onClick, [this] { Answer(RewardPopupNameEvent::ClaimReward); });
  Listen(claimRewardButton->onClick, [this] { Answer(RewardPopupNameEvent::ClaimRewardWithAds); });
  UIPopup::Init();
}

// Labels are refilled at each opening, before the popup shows; Complete has written the data by
// then.
void UI_FishingRewardPopup::Open() {
  FishAmountValue->SetText(std::to_string(_data->CatchedFish));
  GemsRewardAmountValue->SetText(std::to_string(_data->RewardGems));
  if (MultiplyValue) MultiplyValue->SetText(fmt::format("x{}", _data->MultiplyRewards));
  UIPopup::Open();
}

// Closes first, because the listener may start an advertisement or end the turn at once.
void UI_FishingRewardPopup::Answer(RewardPopupNameEvent answer) {
  Close();
  closedEvent->Invoke({.Result = answer});
}

void AddFishingHudTypes(TypeList& types) {
  types.Add<UIFishingBarController, UIFishingHUD, UIFishingHUDAnimation, UI_FishingRewardPopup>();
}

}  // namespace minigames
