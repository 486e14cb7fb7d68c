/*
 * Connects the gem booster widgets to clicks, running flags and the advertising service. The
 * counter rebuilds its icons from the boosters' flags, and the popup turns its current booster
 * into either a gem payment or an advertisement request. Both paths need Show to have set that
 * booster first, and both end a success in OnHide. The listening flag spans the time from an
 * advertisement request to its first outcome and decides which calls are let through.
 */
#include "progression/boosters/gem_boosters.h"

#include "framework/analytics/analytics_service.h"
#include "framework/helpers/debug.h"
#include "framework/services/service_locator.h"
#include "monetization/ads/ads_service.h"

namespace progression {

namespace {

AnalyticsService* Analytics() { return ServiceLocator::Find<AnalyticsService>(); }

}  // namespace

void UI_BoosterButton::SetBooster(BoosterSO* value) {
  booster = value;
  ShowIcon();
}

void UI_BoosterButton::OnCreate() {
  if (button) button->onClick.AddListener(this, &UI_BoosterButton::Click);
  ShowIcon();
}

void UI_BoosterButton::ShowIcon() {
  // Without a booster the image keeps the sprite it has.
  if (booster) icon->sprite = booster->icon;
}

void UI_BoosterButton::Click() {
  if (IsActiveAndEnabled() && interactive && booster) OnButtonClicked.Invoke(booster.Get());
}

void UI_BoosterCounter::OnCreate() {
  List();
  for (const Ref<BoosterSO>& booster : boosterList) Listen(booster->isActive->OnValueChanged, &UI_BoosterCounter::List);
}

void UI_BoosterCounter::List() {
  // A copy: destroying a child changes the list.
  const std::vector<SceneObject*> children = grid->Children();
  for (SceneObject* child : children) child->DestroyNow();
  int added = 0;
  for (const Ref<BoosterSO>& booster : boosterList) {
    if (!booster->isActive->Value()) continue;
    SceneObject& made = buttonTemplate->Instantiate(grid.Get());
    if (auto* button = made.Get<UI_BoosterButton>()) {
      // Counter icons only display: with interactive off, Click raises nothing even if the
      // template has a button.
      button->interactive = false;
      button->SetBooster(booster.Get());
    }
    ++added;
  }
  Self().SetActive(added > 0);
}

void UI_BoosterPopup::OnCreate() {
  buyButton->onClick.AddListener(this, &UI_BoosterPopup::OnBuyButtonClick);
  HookRewardButton();
}

void UI_BoosterPopup::HookRewardButton() {
  // Removing first leaves one listener however often this runs.
  rewardButton->onClick.RemoveListener(this, &UI_BoosterPopup::OnRewardButtonClick);
  rewardButton->onClick.AddListener(this, &UI_BoosterPopup::OnRewardButtonClick);
}

void UI_BoosterPopup::Show(const Ref<BoosterSO>& booster) {
  if (!booster || booster == currentBooster) return;
  currentBooster = booster;
  if (icon) icon->sprite = booster->icon;
  if (boosterName) boosterName->SetText(booster->localizedName());
  if (description) description->SetText(booster->localizedDescription());
  if (buyPrice) buyPrice->SetText(fmt::format("{}", booster->price->Value()));
}

// The price is read afresh at the click and the balance must cover it: with 50 gems and a price of
// 30 the balance becomes 20, while with 20 gems nothing happens. OnHide comes last, so its
// reactions see the reduced balance.
void UI_BoosterPopup::OnBuyButtonClick() {
  if (!currentBooster) return;
  const int price = currentBooster->price->Value();
  if (gemsAmount->Value() < price) return;
  if (AnalyticsService* analytics = Analytics())
    analytics->NewDesignEvent("BOOSTER_PURCHASED_" + currentBooster->Name());
  gemsAmount->SetValue(SaturatingSubtract(gemsAmount->Value(), price));
  OnHide.Invoke();
}

void UI_BoosterPopup::OnRewardButtonClick() {
  if (!currentBooster || listening) return;
  auto* ads = ServiceLocator::Find<monetization::IAdsService>();
  if (!ads) {
    DebugDispatcher::LogError("No advertising service for a gem booster", Self().Name());
    return;
  }
  DebugDispatcher::Log("OnRewardButtonClick");
  rewardButton->onClick.RemoveListener(this, &UI_BoosterPopup::OnRewardButtonClick);
  if (AnalyticsService* analytics = Analytics()) {
    analytics->NewAdEvent(AdAction::Request, AdType::Rewarded, AdSdkName, "BOOSTER_" + currentBooster->Name());
    analytics->NewDesignEvent(fmt::format("Ads:Rewarded {}", adsCounter->Value()), playTime->Value());
  }
  // Set, and the listeners added, before ShowAd, so that an outcome raised inside that call is
  // still handled.
  listening = true;
  ads->RewardedAdCompleted.AddListener(this, &UI_BoosterPopup::OnRewardedCompleted);
  ads->RewardedAdClosed.AddListener(this, &UI_BoosterPopup::OnRewardedClosed);
  ads->RewardedAdFailedToShow.AddListener(this, &UI_BoosterPopup::OnRewardedFailed);
  ads->ShowAd(AdType::Rewarded);
}

// The first outcome wins: it clears listening and drops all three listeners, so a close that
// follows a completion changes nothing. The button is hooked again after a failure as well as a
// success, which lets the player ask once more.
void UI_BoosterPopup::OnAdvertisementEnd(bool success) {
  if (!listening) return;
  listening = false;
  if (auto* ads = ServiceLocator::Find<monetization::IAdsService>()) {
    ads->RewardedAdCompleted.RemoveListener(this, &UI_BoosterPopup::OnRewardedCompleted);
    ads->RewardedAdClosed.RemoveListener(this, &UI_BoosterPopup::OnRewardedClosed);
    ads->RewardedAdFailedToShow.RemoveListener(this, &UI_BoosterPopup::OnRewardedFailed);
  }
  if (AnalyticsService* analytics = Analytics()) analytics->NewDesignEvent("BOOSTER_" + currentBooster->Name());
  if (success) OnHide.Invoke();
  HookRewardButton();
}

void AddGemBoosterTypes(TypeList& types) {
  types.Add<BoosterSO, UI_BoosterButton, UI_BoosterCounter, UI_BoosterPopup>();
}

}  // namespace progression
