#include "progression/roulette/roulette.h"

#include "engine/content/loader.h"
#include "engine/physics/physics.h"
#include "monetization/ads/rewarded_ads_manager.h"

namespace progression {

namespace {

void Design(const std::string& name) {
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(name);
}

/// The place of a view turned `degrees` clockwise from the top of a ring.
Vec2 OnRing(float degrees, float radius) {
  const float radians = glm::radians(degrees);
  return {radius * std::sin(radians), -radius * std::cos(radians)};
}

}  // namespace

void WheelPiece::Describe(Schema<WheelPiece>& s) {
  s.Required("reward", &WheelPiece::reward);
  s.Field("Chance", &WheelPiece::Chance);
}

void UIWheelPiece::Describe(Schema<UIWheelPiece>& s) {
  s.Required("background", &UIWheelPiece::background);
  s.Required("icon", &UIWheelPiece::icon);
  s.Required("countMesh", &UIWheelPiece::countMesh);
}

void UIWheelPiece::SetPiece(const WheelPiece& piece) {
  icon->sprite = piece.reward->GetIcon();
  countMesh->SetText(piece.reward->CountText());
  background->color = RarityColor::Background(piece.reward->rarity);
}

// PickerWheel

void PickerWheel::Describe(Schema<PickerWheel>& s) {
  s.Required("lineTemplate", &PickerWheel::lineTemplate);
  s.Required("linesParent", &PickerWheel::linesParent);
  s.Field("PickerWheelTransform", &PickerWheel::PickerWheelTransform);
  s.Required("wheelCircle", &PickerWheel::wheelCircle);
  s.Required("wheelPieceTemplate", &PickerWheel::wheelPieceTemplate);
  s.Required("wheelPiecesParent", &PickerWheel::wheelPiecesParent);
  s.Field("onSpinStartEvent", &PickerWheel::onSpinStartEvent);
  s.Field("onSpinEndEvent", &PickerWheel::onSpinEndEvent);
  s.Field("audioSource", &PickerWheel::audioSource);
  s.Field("spinDuration", &PickerWheel::spinDuration);
  s.Field("wheelSize", &PickerWheel::wheelSize);
  s.Field("radius", &PickerWheel::radius);
  s.Field("wheelPieces", &PickerWheel::wheelPieces);
  s.Field("randomList", &PickerWheel::randomList);
  s.Method("Spin", &PickerWheel::Spin);
  s.Method("ResetWheel", &PickerWheel::ResetWheel);
}

void PickerWheel::OnLoaded(Checks& checks) {
  for (int index : randomList) {
    checks.Expect(index >= 0 && index < static_cast<int>(wheelPieces.size()), "randomList",
                  fmt::format("{} is not a piece of the wheel", index));
  }
}

void PickerWheel::OnCreate() {
  if (PickerWheelTransform) PickerWheelTransform->SetLocalScale({wheelSize, wheelSize, 1});
  for (SceneObject* parent : {wheelPiecesParent.Get(), linesParent.Get()}) {
    std::vector<SceneObject*> children = parent->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->DestroyNow();
  }
  rand = NamedRandom(Self().Path());
  const int count = static_cast<int>(wheelPieces.size());
  pieceAngle = count > 0 ? 360.0f / static_cast<float>(count) : 360.0f;
  halfPieceAngle = pieceAngle * 0.5f;
  for (int i = 0; i < count; ++i) {
    UIWheelPiece& view = wheelPieceTemplate.Instantiate(wheelPiecesParent.Get());
    view.Self().SetName(fmt::format("Piece{}", i));
    view.SetPiece(wheelPieces[i]);
    pieceViews.emplace_back(view.Self().Get<RectTransform>());
    RectTransform& line = lineTemplate.Instantiate(linesParent.Get());
    lineViews.emplace_back(&line);
  }
  for (int i = 0; i < count; ++i) {
    WheelPiece& piece = wheelPieces[i];
    accumulatedWeight += piece.Chance;
    piece._weight = accumulatedWeight;
    piece.Index = i;
    if (piece.Chance > 0) nonZeroChancesIndices.push_back(i);
  }
  if (nonZeroChancesIndices.empty()) DebugDispatcher::LogError("You can't set all pieces chance to zero");
  SetAngle(0);
}

void PickerWheel::ResetWheel() { SetAngle(0); }

void PickerWheel::SetAngle(float degrees) {
  angle = degrees;
  const float ring = radius;
  for (size_t i = 0; i < pieceViews.size(); ++i) {
    const float at = static_cast<float>(i) * pieceAngle - angle;
    if (pieceViews[i]) pieceViews[i]->position = OnRing(at, ring);
    if (lineViews[i]) lineViews[i]->position = OnRing(at + halfPieceAngle, ring);
  }
}

int PickerWheel::PieceUnderPointer() const {
  const int count = static_cast<int>(wheelPieces.size());
  if (count == 0) return 0;
  const int steps = static_cast<int>(std::lround(angle / pieceAngle));
  return ((steps % count) + count) % count;
}

float PickerWheel::TargetAngle(int index) const {
  const float own = std::fmod(-pieceAngle * static_cast<float>(index), 360.0f);
  return -(own + 720.0f * static_cast<float>(spinDuration));
}

int PickerWheel::GetRandomPieceIndex() {
  SaveSystem& save = SaveSystem::Instance();
  int spins = 0;
  save.TryGetInt(kSpinsKey, spins);
  save.SetInt(kSpinsKey, spins + 1);
  if (spins >= 0 && spins < static_cast<int>(randomList.size())) return randomList[spins];
  const double r = rand.NextDouble() * accumulatedWeight;
  for (const WheelPiece& piece : wheelPieces) {
    if (piece._weight >= r) return piece.Index;
  }
  return 0;
}

void PickerWheel::Spin() {
  if (spinning || wheelPieces.empty()) return;
  spinning = true;
  if (onSpinStartEvent) onSpinStartEvent->Invoke();
  int index = GetRandomPieceIndex();
  if (wheelPieces[index].Chance <= 0 && !nonZeroChancesIndices.empty()) {
    index = nonZeroChancesIndices[rand.Range(0, static_cast<int>(nonZeroChancesIndices.size()))];
  }
  Ref<Reward> reward = wheelPieces[index].reward;
  previousAngle = currentAngle = angle;
  onLine = false;
  spin.Kill();
  spin = TweenFromTo<float>(Life(), angle, TargetAngle(index), static_cast<float>(spinDuration),
                            [this](float degrees) {
                              SetAngle(degrees);
                              OnTick();
                            })
             .SetEase(Ease::InOutQuart)
             .OnComplete([this, reward] {
               spinning = false;
               if (onSpinEndEvent) onSpinEndEvent->Invoke();
               if (reward) reward->GiveReward();
               // The prize and the spin count must outlive a quit right after the spin.
               SaveSystem::Instance().Save();
             });
}

void PickerWheel::OnTick() {
  if (std::abs(previousAngle - currentAngle) >= halfPieceAngle) {
    if (onLine) {
      if (audioSource && audioSource->clip) audioSource->PlayOneShot(audioSource->clip);
      onLine = false;
    } else {
      onLine = true;
    }
    previousAngle = currentAngle;
  }
  currentAngle = angle;
}

// UIRoulettePopup

void UIRoulettePopup::Describe(Schema<UIRoulettePopup>& s) {
  s.Inherit<UIPopup>();
  s.Required("timer", &UIRoulettePopup::timer);
  s.Field("randomList", &UIRoulettePopup::randomList);
  s.Field("slots", &UIRoulettePopup::slots);
  s.Required("spinButton", &UIRoulettePopup::spinButton);
  s.Required("roulette", &UIRoulettePopup::roulette);
  s.Required("closeButton", &UIRoulettePopup::closeButton);
  s.Required("onRouletteSpinEnd", &UIRoulettePopup::onRouletteSpinEnd);
  s.Required("cooldownVisual", &UIRoulettePopup::cooldownVisual);
  s.Required("spinningText", &UIRoulettePopup::spinningText);
  s.Method("SpinWithAds", &UIRoulettePopup::SpinWithAds);
}

void UIRoulettePopup::OnLoaded(Checks& checks) {
  for (int index : randomList) {
    checks.Expect(index >= 0 && index < static_cast<int>(slots.size()), "randomList",
                  fmt::format("{} is not a slot of the wheel", index));
  }
  if (!roulette) return;
  if (!slots.empty()) {
    roulette->wheelPieces = slots;
    roulette->randomList = randomList;
  }
  checks.Expect(roulette->onSpinEndEvent.Get() == onRouletteSpinEnd.Get(), "onRouletteSpinEnd",
                "must be the wheel's onSpinEndEvent, or the popup never hears a spin end");
}

void UIRoulettePopup::OnCreate() { Listen(spinButton->onClick, &UIRoulettePopup::SpinWithAds); }

void UIRoulettePopup::Open() {
  UIPopup::Open();
  // A popup closed mid-spin learns from the wheel whether the spin still runs.
  isSpining = roulette->IsSpinning();
  if (!isSpining) roulette->ResetWheel();
  timer->OnTimerEnded.AddListener(this, &UIRoulettePopup::Refresh);
  timer->OnTimerStarted.AddListener(this, &UIRoulettePopup::Refresh);
  onRouletteSpinEnd->Action.AddListener(this, &UIRoulettePopup::OnSpinEnd);
  Refresh();
}

void UIRoulettePopup::Close() {
  UIPopup::Close();
  timer->OnTimerEnded.RemoveListener(this, &UIRoulettePopup::Refresh);
  timer->OnTimerStarted.RemoveListener(this, &UIRoulettePopup::Refresh);
  onRouletteSpinEnd->Action.RemoveListener(this, &UIRoulettePopup::OnSpinEnd);
}

void UIRoulettePopup::Refresh() {
  // Whether an advertisement is there is the advertisement flow's answer to a press.
  const bool ready = timer->Ended();
  spinButton->Self().SetActive(ready);
  cooldownVisual->SetActive(!ready && !isSpining);
  spinningText->SetActive(isSpining);
  closeButton->Self().SetActive(!isSpining);
}

void UIRoulettePopup::SpinWithAds() {
  if (isSpining || !timer->Ended()) return;
  auto* ads = monetization::RewardedAdsManager::Instance();
  if (!ads) return;
  ads->ShowRewarded("SpinRoulette", Callback<bool>(this, &UIRoulettePopup::OnSpinAllowed));
}

void UIRoulettePopup::OnSpinAllowed(bool success) {
  if (!success || roulette->IsSpinning()) return;
  isSpining = true;
  timer->StartTimer();
  roulette->Spin();
  Refresh();
}

void UIRoulettePopup::OnSpinEnd() {
  OnSpinEnded.Invoke();
  isSpining = false;
  Refresh();
}

// RouletteInteractableZone

void RouletteInteractableZone::Describe(Schema<RouletteInteractableZone>& s) {
  s.Field("OnEnterZone", &RouletteInteractableZone::OnEnterZone);
  s.Field("isPopupShowed", &RouletteInteractableZone::isPopupShowed);
  s.Field("isScreenShowed", &RouletteInteractableZone::isScreenShowed);
}

void RouletteInteractableZone::OnTriggerEnter(Collider& other) {
  if (!other.Self().HasTag("Player")) return;
  for (const Ref<BoolVariable>& shown : {isPopupShowed, isScreenShowed}) {
    if (shown && shown->Value()) return;
  }
  if (OnEnterZone) OnEnterZone->Invoke();
  Design("Roulette in World");
}

// UIWheelPointerPrize

void UIWheelPointerPrize::Describe(Schema<UIWheelPointerPrize>& s) {
  s.Required("wheel", &UIWheelPointerPrize::wheel);
  s.Required("countMesh", &UIWheelPointerPrize::countMesh);
  s.Field("icon", &UIWheelPointerPrize::icon);
}

void UIWheelPointerPrize::OnUpdate() {
  if (wheel->wheelPieces.empty()) return;
  const int under = wheel->PieceUnderPointer();
  if (under == shown) return;
  shown = under;
  const Reward& reward = *wheel->wheelPieces[under].reward;
  countMesh->SetText(reward.CountText());
  if (icon) icon->sprite = reward.GetIcon();
}

void AddRouletteTypes(TypeList& types) {
  types.Add<UIWheelPiece, PickerWheel, UIRoulettePopup, RouletteInteractableZone, UIWheelPointerPrize>();
}

}  // namespace progression
