#pragma once

// Rewarded advertisements on request. A feature calls ShowRewarded with its placement and a callback, and grants its
// reward only when the callback answers true: the advertisement told of its reward before it closed. Every request is
// answered exactly once. A request inside the cooldown, or made while another is showing, is answered false at once
// and changes nothing; an accepted one restarts the cooldown before readiness is known, and is answered when the
// advertisement closes or fails. Failures open the warning popup with the reason. The manager also hears
// advertisements that features show through IAdsService directly: their close or failure is reported and raises
// OnRewardedAdShowed, but answers no request.

#include "framework/channels/event_channel.h"
#include "framework/services/initializable.h"
#include "framework/variables/variable.h"
#include "monetization/ads/ads_service.h"

namespace monetization {

/// Shows rewarded advertisements for features, one at a time; reached through Instance().
class RewardedAdsManager final : public Component, public IInitializable {
 public:
  static void Describe(Schema<RewardedAdsManager>& s) {
    s.Required("IsRewadedAvailable", &RewardedAdsManager::IsRewadedAvailable);
    s.Required("OnRewardedAdShowed", &RewardedAdsManager::OnRewardedAdShowed);
    s.Field("cooldown", &RewardedAdsManager::cooldown);
    s.Field("logging", &RewardedAdsManager::logging);
    s.Required("showInfoPopupEventChannel", &RewardedAdsManager::showInfoPopupEventChannel);
    s.Required("adsCounter", &RewardedAdsManager::adsCounter);
    s.Required("playTime", &RewardedAdsManager::playTime);
  }

  /// Empty until Init.
  static RewardedAdsManager* Instance();

  /// Needs IAdsService registered; takes effect once.
  void Init() override;

  void ShowRewarded(const std::string& ID, Callback<bool> onRewardedClosed);

  static constexpr std::string_view AdSdkName = "CAS";

 private:
  void OnUpdate() override;
  void Show();
  void OnCompleted() { isCompleted = true; }
  void OnClosed();
  void OnFailed(const std::string& error);
  /// The stored callback, which is cleared, so that it is answered once.
  Callback<bool> TakeCallback();

  Ref<BoolVariable> IsRewadedAvailable;
  Ref<VoidEventChannel> OnRewardedAdShowed;
  float cooldown = 30;  // seconds of game time between accepted requests
  bool logging = false;
  Ref<ShowInfoPopupEventChannel> showInfoPopupEventChannel;
  Ref<IntVariable> adsCounter;
  Ref<FloatVariable> playTime;

  float _timer = 0;
  std::string _rewardedID;
  bool isCompleted = false;
  /// An accepted request waits for its advertisement's close or failure.
  bool showing = false;
  Callback<bool> OnRewardedClosed;
};

}  // namespace monetization
