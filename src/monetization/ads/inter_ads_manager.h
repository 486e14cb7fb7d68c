#pragma once

// Interstitial advertisements on a timer. The interval runs on game time, so any pause stops it: after the first
// launch's delay, and then after every regular interval, the manager tries to show one, by itself or when a feature
// raises OnInterAdRequest. A request passes only once the regular interval has run out, so the first automatic one
// comes after the larger of the two. Before each interstitial a countdown screen pauses the game for a few real
// seconds; after each one that was shown the player is paid a fixed amount of gold, once. Interstitials are held back
// while advertisements are disabled (switching them off during the countdown ends it and resumes the game), while a
// mini-game holds DEBUG_LOCK_SHOW_ADS, once the starter pack has been shown, and while a popup or screen is open.
// Every rewarded advertisement, shown or failed, restarts the interval. The countdown is a screen of the play scene's
// interface, opened and closed through the interface controller's channels; the open-screen flag that it raises
// comes after the attempt's own test of it, so it never holds back the interstitial that it announces.

#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "framework/services/initializable.h"
#include "framework/variables/variable.h"
#include "monetization/ads/ads_service.h"

namespace monetization {

/// Times and shows interstitials, with a countdown screen first; reached through Instance().
class InterAdsManager final : public Component, public IInitializable {
 public:
  static void Describe(Schema<InterAdsManager>& s) {
    s.Field("logging", &InterAdsManager::logging);
    s.Field("gemsReward", &InterAdsManager::gemsReward);
    s.Field("adsCooldown", &InterAdsManager::adsCooldown);
    s.Field("showInterAfterCooldown", &InterAdsManager::showInterAfterCooldown);
    s.Field("firstAdCooldown", &InterAdsManager::firstAdCooldown);
    s.Field("showTimer", &InterAdsManager::showTimer);
    s.Required("loadingAdTerm", &InterAdsManager::loadingAdTerm);
    s.Field("timerCooldown", &InterAdsManager::timerCooldown);
    s.Required("adsTimerScreen", &InterAdsManager::adsTimerScreen);
    s.Required("closeScreenEvent", &InterAdsManager::closeScreenEvent);
    s.Required("adsTimerText", &InterAdsManager::adsTimerText);
    s.Required("cuinsAmount", &InterAdsManager::cuinsAmount);
    s.Required("OnInterAdRequest", &InterAdsManager::OnInterAdRequest);
    s.Required("OnInterAdShowed", &InterAdsManager::OnInterAdShowed);
    s.Required("IsInterAvailable", &InterAdsManager::IsInterAvailable);
    s.Required("isAdsDisabled", &InterAdsManager::isAdsDisabled);
    s.Field("isStarterPackShowed", &InterAdsManager::isStarterPackShowed);
    s.Field("isPopupShowed", &InterAdsManager::isPopupShowed);
    s.Field("isScreenShowed", &InterAdsManager::isScreenShowed);
    s.Required("wasFirstAdTimerStarted", &InterAdsManager::wasFirstAdTimerStarted);
    s.Required("playtime", &InterAdsManager::playtime);
    s.Field("showReceiveItemAnimationEventChannel", &InterAdsManager::showReceiveItemAnimationEventChannel);
    s.Required("adsCounter", &InterAdsManager::adsCounter);
    s.Required("playTime", &InterAdsManager::playTime);
    s.Method("ShowAd", &InterAdsManager::ShowAd);
    s.Method("CountdownTest", &InterAdsManager::CountdownTest);
  }

  /// Empty until Init.
  static InterAdsManager* Instance();

  /// Needs IAdsService registered; takes effect once, whether the start-up list or the first frame calls it first.
  void Init() override;

  /// One show attempt; also what OnInterAdRequest runs.
  void ShowAd();
  /// Starts the countdown screen with no test at all.
  void CountdownTest();

  /// While true, a show attempt ends silently; the mini-games hold it.
  bool DEBUG_LOCK_SHOW_ADS = false;

  static constexpr std::string_view AdSdkName = "CAS", AdPlacement = "INTER";

 private:
  void OnStart() override;
  void OnUpdate() override;
  void SelectAdsCooldown();
  void StartCountdown();
  void CloseTimerScreen();
  void ShowInterstitial();
  /// The close steps: hides the countdown, resumes, restarts the interval, and pays after a shown interstitial.
  void OnFullscreenClose(bool success);
  void AdShownFail(const std::string& error);
  void ResetTimer(std::string_view why);
  [[nodiscard]] static bool IsSet(const Ref<BoolVariable>& flag) { return flag && flag->Value(); }

  bool logging = false;
  int gemsReward = 0;       // gold, despite the name
  float adsCooldown = 180;  // seconds of game time
  bool showInterAfterCooldown = true;
  float firstAdCooldown = 300;  // seconds of game time, on the first launch only
  bool showTimer = true;
  Term loadingAdTerm;
  float timerCooldown = 3;  // real seconds
  /// The countdown screen, by the channel that opens it, and the channel that closes it.
  Ref<UIVoidEventChannel> adsTimerScreen;
  Ref<UIVoidEventChannel> closeScreenEvent;
  /// What the countdown screen shows.
  Ref<StringVariable> adsTimerText;
  Ref<ObscuredLongVariable> cuinsAmount;
  Ref<VoidEventChannel> OnInterAdRequest;
  Ref<VoidEventChannel> OnInterAdShowed;
  Ref<BoolVariable> IsInterAvailable;
  Ref<BoolVariable> isAdsDisabled;
  Ref<BoolVariable> isStarterPackShowed;
  Ref<BoolVariable> isPopupShowed;
  Ref<BoolVariable> isScreenShowed;
  Ref<BoolVariable> wasFirstAdTimerStarted;
  Ref<FloatVariable> playtime;
  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  Ref<IntVariable> adsCounter;
  Ref<FloatVariable> playTime;

  bool waitingForAd = false;
  /// The countdown screen was opened and not yet closed.
  bool timerScreenOpen = false;
  bool _onScreenTimeActive = false;
  float _timer = 0;
  float _secTimer = 0;
  float _closeTimer = 0;
  float _cooldown = 0;
};

}  // namespace monetization
