/*
 * Carries a rewarded request from ShowRewarded to its answer. The service's completed event only
 * sets isCompleted, and the closed event reads it, so the result depends on that order. An
 * advertisement that is not ready and a failure reported by the service share OnFailed, and both
 * endings fetch the callback through TakeCallback, which also frees the manager for the next
 * request.
 */
#include "monetization/ads/rewarded_ads_manager.h"

#include "framework/identifiers/identifier.h"

namespace monetization {

namespace {

constexpr int kWarning = IndexGenerator::GenerateIndex("Warning");

IAdsService& Ads() { return ServiceLocator::Get<IAdsService>(); }
AnalyticsService& Analytics() { return ServiceLocator::Get<AnalyticsService>(); }

}  // namespace

RewardedAdsManager* RewardedAdsManager::Instance() { return InstanceOf<RewardedAdsManager>().Get(); }

void RewardedAdsManager::Init() {
  if (isInitialized) return;
  IAdsService& ads = Ads();
  Self().KeepAcrossScenes();
  InstanceOf<RewardedAdsManager>() = Ref<RewardedAdsManager>(this);
  // Starting at zero makes the first request wait out the cooldown too, 30 seconds by default.
  _timer = 0;
  ads.RewardedAdClosed.AddListener(this, &RewardedAdsManager::OnClosed);
  ads.RewardedAdCompleted.AddListener(this, &RewardedAdsManager::OnCompleted);
  ads.RewardedAdFailedToShow.AddListener(this, &RewardedAdsManager::OnFailed);
  isInitialized = true;
}

void RewardedAdsManager::OnUpdate() {
  if (!isInitialized) return;
  _timer += Time::Delta();
  IsRewadedAvailable->SetValue(_timer >= cooldown);
}

void RewardedAdsManager::ShowRewarded(const std::string& ID, Callback<bool> onRewardedClosed) {
  if (!isInitialized || showing || _timer < cooldown) {
    onRewardedClosed(false);
    return;
  }
  // The request is stored before Show, because an advertisement that is not ready is answered from
  // inside that call.
  OnRewardedClosed = std::move(onRewardedClosed);
  _rewardedID = ID;
  _timer = 0;
  showing = true;
  Show();
}

void RewardedAdsManager::Show() {
  // A mark left by an earlier advertisement would turn an unearned close into a reward.
  isCompleted = false;
  Analytics().NewAdEvent(AdAction::Request, AdType::Rewarded, AdSdkName, _rewardedID);
  if (!Ads().IsAdReady(AdType::Rewarded)) return OnFailed("Rewarded ad not ready");
  Analytics().NewDesignEvent(fmt::format("Ads {}:Rewarded", adsCounter->Value()), playTime->Value());
  adsCounter->SetValue(SaturatingAdd(adsCounter->Value(), 1));
  Ads().ShowAd(AdType::Rewarded);
}

void RewardedAdsManager::OnClosed() {
  Analytics().NewAdEvent(AdAction::Show, AdType::Rewarded, AdSdkName, _rewardedID);
  OnRewardedAdShowed->Invoke();
  const bool rewarded = std::exchange(isCompleted, false);
  // The request is already cleared when the callback runs, so a new one made from inside it is
  // held back by the cooldown alone.
  TakeCallback()(rewarded);
}

void RewardedAdsManager::OnFailed(const std::string& error) {
  Analytics().NewAdEvent(AdAction::FailedShow, AdType::Rewarded, AdSdkName, _rewardedID);
  Analytics().NewErrorEvent(ErrorSeverity::Critical, error);
  showInfoPopupEventChannel->Invoke(InfoPopupCommand{.Type = kWarning, .Message = error});
  OnRewardedAdShowed->Invoke();
  TakeCallback()(false);
}

Callback<bool> RewardedAdsManager::TakeCallback() {
  showing = false;
  return std::exchange(OnRewardedClosed, {});
}

}  // namespace monetization
