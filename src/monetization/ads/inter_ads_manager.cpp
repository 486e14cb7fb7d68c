/*
 * Three things drive the interstitials here: the frame update, the request channel and the events
 * of the advertising service. An accepted attempt goes from ShowAd through the countdown in
 * OnUpdate to ShowInterstitial, then waits for the service to report a close or a failure. Both
 * outcomes meet in OnFullscreenClose, which restarts the interval and clears waitingForAd, the
 * flag that keeps ShowAd's attempts from overlapping.
 */
#include "monetization/ads/inter_ads_manager.h"

#include "framework/identifiers/identifier.h"
#include "shell/pause/pause_manager.h"

namespace monetization {

namespace {

constexpr int kGold = IndexGenerator::GenerateIndex("Gold");
static_assert(kGold == 145585481);

IAdsService& Ads() { return ServiceLocator::Get<IAdsService>(); }
AnalyticsService& Analytics() { return ServiceLocator::Get<AnalyticsService>(); }

}  // namespace

InterAdsManager* InterAdsManager::Instance() { return InstanceOf<InterAdsManager>().Get(); }

void InterAdsManager::OnStart() {
  if (ServiceLocator::Find<IAdsService>()) Init();
}

void InterAdsManager::Init() {
  // A second run would add the listeners below again, and one closed interstitial could then pay
  // twice.
  if (isInitialized) return;
  IAdsService& ads = Ads();
  Self().KeepAcrossScenes();
  InstanceOf<InterAdsManager>() = Ref<InterAdsManager>(this);
  _timer = 0;
  SelectAdsCooldown();
  ads.InterstitialAdClosed.AddListener(this, [this] { OnFullscreenClose(true); });
  ads.InterstitialAdFailedToShow.AddListener(this, &InterAdsManager::AdShownFail);
  ads.RewardedAdClosed.AddListener(this, [this] { ResetTimer("Reset timer"); });
  ads.RewardedAdCompleted.AddListener(this, [this] { ResetTimer("Reset timer"); });
  ads.RewardedAdFailedToShow.AddListener(
      this, [this](const std::string& reason) { ResetTimer("Reset timer, because " + reason); });
  OnInterAdRequest->AddListener(this, &InterAdsManager::ShowAd);
  CloseTimerScreen();
  if (isAdsDisabled->Value() && logging) DebugDispatcher::Log("[ADS] Ads disabled");
  isInitialized = true;
}

void InterAdsManager::SelectAdsCooldown() {
  // With the defaults, a fresh player gets 300 seconds and the flag is set; once it is set, or
  // past 300 seconds of playtime, the choice is 180.
  if (playtime->Value() > firstAdCooldown || wasFirstAdTimerStarted->Value()) {
    _cooldown = adsCooldown;
  } else {
    _cooldown = firstAdCooldown;
    wasFirstAdTimerStarted->SetValue(true);
  }
}

void InterAdsManager::OnUpdate() {
  if (!isInitialized) return;
  if (isAdsDisabled->Value()) {
    // Switched off during the countdown: the countdown ends, and the game goes on.
    if (_onScreenTimeActive) {
      _onScreenTimeActive = false;
      OnFullscreenClose(false);
    }
    return;
  }
  _timer += Time::Delta();
  // _timer is not restarted here, so ShowAd is tried again each frame: an open popup delays the
  // interstitial only until it closes, and waitingForAd turns away the repeats during a countdown.
  if (_timer >= _cooldown) {
    IsInterAvailable->SetValue(true);
    if (showInterAfterCooldown) ShowAd();
  } else {
    IsInterAvailable->SetValue(false);
  }
  if (!_onScreenTimeActive) return;
  // The countdown pauses the game, so it has to run on unscaled time.
  _secTimer += Time::UnscaledDelta();
  if (_secTimer < 1) return;
  // Whole seconds are taken off: a step of 1.02 removes 1, a long frame of 2.6 removes 3, and the
  // fraction is dropped.
  _closeTimer -= std::nearbyint(_secTimer);
  _secTimer = 0;
  adsTimerText->SetValue(fmt::format("{}", RoundToInt(_closeTimer)));
  if (_closeTimer > 0) return;
  _onScreenTimeActive = false;
  adsTimerText->SetValue(loadingAdTerm.Text());
  ShowInterstitial();
  _timer = 0;
}

void InterAdsManager::ShowAd() {
  // Tests the regular interval, not _cooldown: on a first launch a request at 200 seconds passes,
  // while the automatic attempt waits for 300.
  if (_timer < adsCooldown || waitingForAd) return;
  if (isAdsDisabled->Value()) return AdShownFail("Ads disabled");
  if (DEBUG_LOCK_SHOW_ADS) return;
  waitingForAd = true;
  // These flags leave _timer alone, so the next frame can try again; a failure, by contrast, costs
  // a whole new interval.
  if (IsSet(isStarterPackShowed) || IsSet(isPopupShowed) || IsSet(isScreenShowed)) {
    waitingForAd = false;
    return;
  }
  if (Ads().IsAdReady(AdType::Interstitial)) {
    if (showTimer) {
      StartCountdown();
    } else {
      ShowInterstitial();
    }
    return;
  }
  if (logging) DebugDispatcher::Log("[ADS] Android Fullscreen not available");
  AdShownFail("Ad not ready");
}

void InterAdsManager::CountdownTest() { StartCountdown(); }

void InterAdsManager::StartCountdown() {
  _onScreenTimeActive = true;
  _secTimer = 0;
  _closeTimer = timerCooldown;
  // Set before the screen opens, which could otherwise start with the loading text of the previous
  // countdown.
  adsTimerText->SetValue(fmt::format("{}", RoundToInt(timerCooldown)));
  timerScreenOpen = true;
  adsTimerScreen->Invoke();
  if (PauseManager* pause = PauseManager::Instance()) pause->Pause(false);
}

void InterAdsManager::ShowInterstitial() {
  DebugDispatcher::Log("ShowInterstitial", Name());
  // Uses the number before the increase: a counter of 4 reports "Ads 4:Interstitial" and becomes
  // 5, even if the service then fails to show it.
  Analytics().NewDesignEvent(fmt::format("Ads {}:Interstitial", adsCounter->Value()), playTime->Value());
  Analytics().NewAdEvent(AdAction::Request, AdType::Interstitial, AdSdkName, AdPlacement);
  adsCounter->SetValue(SaturatingAdd(adsCounter->Value(), 1));
  Ads().ShowAd(AdType::Interstitial);
}

void InterAdsManager::AdShownFail(const std::string& error) {
  DebugDispatcher::LogError("AdShownFail: " + error, Name());
  OnFullscreenClose(false);
}

void InterAdsManager::CloseTimerScreen() {
  // Only the countdown's own screen: a failed attempt that never opened it leaves any other screen alone.
  if (!std::exchange(timerScreenOpen, false)) return;
  closeScreenEvent->Invoke();
}

void InterAdsManager::OnFullscreenClose(bool success) {
  CloseTimerScreen();
  if (showTimer) {
    if (PauseManager* pause = PauseManager::Instance()) pause->Resume();
  }
  ResetTimer("Reset timer");
  waitingForAd = false;
  // Any ending, a failed one included, finishes the longer first delay.
  _cooldown = adsCooldown;
  if (!success) {
    Analytics().NewAdEvent(AdAction::FailedShow, AdType::Interstitial, AdSdkName, AdPlacement);
    return;
  }
  OnInterAdShowed->Invoke();
  if (gemsReward > 0) {
    cuinsAmount->SetValue(SaturatingAdd(cuinsAmount->Value(), gemsReward));
    if (showReceiveItemAnimationEventChannel) {
      showReceiveItemAnimationEventChannel->Invoke({.ItemId = kGold, .Count = gemsReward});
    }
    Analytics().NewResourceEvent(ResourceFlowType::Source, "GOLD", static_cast<float>(gemsReward), AdPlacement, "0");
  }
  Analytics().NewAdEvent(AdAction::Show, AdType::Interstitial, AdSdkName, AdPlacement);
}

void InterAdsManager::ResetTimer(std::string_view why) {
  DebugDispatcher::Log(why, Name());
  _timer = 0;
}

}  // namespace monetization
