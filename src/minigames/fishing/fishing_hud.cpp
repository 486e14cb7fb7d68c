#include "minigames/fishing/fishing_hud.h"

namespace minigames {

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

BarSpan BarSpan::Of(float value, float size) {
  size = std::clamp(size, 0.0f, 1.0f);
  const float from = std::clamp(value, 0.0f, 1.0f) * (1 - size);
  return {from, from + size};
}

void UIFishingBarController::SetLevel(const FishingLevelData& level) {
  speedFishZone = level.MovementSpeedFishZone;
  speedRodFloat = level.MovementSpeedRodFloatZone;
  WidthFishZone = level.WidthFishZone;
}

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

bool UIFishingBarController::IsOverlapping() const {
  return BarSpan::Of(fish.value, WidthFishZone).Overlaps(BarSpan::Of(rodFloat.value, rodFloatSize));
}

void UIFishingHUD::OnCreate() {
  // Heard while hidden too, for the start ability shows the HUD before the turn's counters are set.
  Listen(catchedFishVariable->OnValueChanged,
         [this] { _fishAmountValue->SetText(std::to_string(catchedFishVariable->Value())); });
  Listen(amountAttepmtsVariable->OnValueChanged,
         [this] { _attemptsAmountValue->SetText(std::to_string(amountAttepmtsVariable->Value())); });
  Listen(fishingStateVariable->OnValueChanged, &UIFishingHUD::ProcessChangedState);
  Listen(levelChangedEvent->Action, [this](const FishingLevelData& level) { _barView->SetLevel(level); });
}

void UIFishingHUD::OnEnable() {
  _overlapingFishWithFloat = false;
  _fishAmountValue->SetText(std::to_string(catchedFishVariable->Value()));
  _attemptsAmountValue->SetText(std::to_string(amountAttepmtsVariable->Value()));
  for (const Ref<SceneObject>& message : {catchMessage, missMessage})
    if (message) message->SetActive(false);
}

void UIFishingHUD::OnUpdate() {
  _barView->MoveRodFloatZone();
  _barView->MoveFishZone();
  _overlapingFishWithFloat = _barView->IsOverlapping();
  if (overlapMark) overlapMark->SetActive(_overlapingFishWithFloat);
  if (messageShown > 0) {
    messageShown -= Time::Delta();
    if (messageShown <= 0) {
      for (const Ref<SceneObject>& message : {catchMessage, missMessage})
        if (message) message->SetActive(false);
    }
  }
  if (popupIn > 0) {
    popupIn -= Time::Delta();
    if (popupIn <= 0) {
      popupIn = 0;
      openRewardPopupEvent->Invoke();
    }
  }
}

void UIFishingHUD::Flash(const Ref<SceneObject>& message) {
  for (const Ref<SceneObject>& other : {catchMessage, missMessage})
    if (other) other->SetActive(other == message);
  messageShown = 0.9f;
}

void UIFishingHUD::ProcessChangedState() {
  switch (static_cast<FishingState>(fishingStateVariable->Value())) {
    case FishingState::CatchFish:
      Flash(catchMessage);
      if (sounds) sounds->Play("Caught");
      break;
    case FishingState::MissedFish:
      Flash(missMessage);
      if (sounds) sounds->Play("Missed");
      break;
    case FishingState::Completed:
      popupIn = 0.6f;
      break;
    case FishingState::Waiting:
      popupIn = 0;
      break;
    case FishingState::Fishing:
      break;
  }
}

void UI_FishingRewardPopup::Init() {
  Listen(closeButton->onClick, [this] { Answer(RewardPopupNameEvent::ClaimReward); });
  Listen(claimRewardButton->onClick, [this] { Answer(RewardPopupNameEvent::ClaimRewardWithAds); });
  UIPopup::Init();
}

void UI_FishingRewardPopup::Open() {
  FishAmountValue->SetText(std::to_string(_data->CatchedFish));
  GemsRewardAmountValue->SetText(std::to_string(_data->RewardGems));
  if (MultiplyValue) MultiplyValue->SetText(fmt::format("x{}", _data->MultiplyRewards));
  UIPopup::Open();
}

void UI_FishingRewardPopup::Answer(RewardPopupNameEvent answer) {
  Close();
  closedEvent->Invoke(answer);
}

void AddFishingHudTypes(TypeList& types) { types.Add<UIFishingBarController, UIFishingHUD, UI_FishingRewardPopup>(); }

}  // namespace minigames
