#pragma once

// The advertising service: the game's one door to advertisements. It loads, tests and shows interstitial, rewarded
// and banner advertisements and tells of every step through its events. It keeps one interstitial and one rewarded
// advertisement loaded by itself: the first of each once the mediation service is ready, the next whenever one closes
// or fails to display, and again after a back-off of 2, 4, ... 64 seconds of game time when a load fails (one count
// of failures for both kinds; a load of either kind starts it again). Nothing outside asks it to load. The service
// registration builds it, awaits Init, and only then registers it as IAdsService.

#include "framework/analytics/ad_data.h"
#include "monetization/layer.h"

namespace monetization {

/// Why a banner did not load: the mediation service's error record, and the kind, which is always Banner.
struct AdErrorInfo {
  int Code = 0;
  std::string Message;
  int MediatedNetworkErrorCode = 0;
  std::string MediatedNetworkErrorMessage;
  std::string AdLoadFailureInfo;
  int64_t LatencyMillis = 0;
  framework::AdType AdType = framework::AdType::Banner;
};

class IAdsService {
 public:
  virtual ~IAdsService() = default;

  Event<> InterstitialAdLoaded;
  Event<std::string> InterstitialAdFailedToLoad;
  Event<> InterstitialAdShown;
  Event<std::string> InterstitialAdFailedToShow;
  Event<> InterstitialAdClicked;
  Event<> InterstitialAdClosed;
  /// The viewer earned the reward; comes before RewardedAdClosed.
  Event<> RewardedAdCompleted;
  Event<> RewardedAdLoaded;
  Event<std::string> RewardedAdFailedToLoad;
  Event<> RewardedAdShown;
  Event<std::string> RewardedAdFailedToShow;
  Event<> RewardedAdClicked;
  Event<> RewardedAdClosed;
  Event<AdData> OnInterstitialAdDataReceived;
  Event<AdData> OnRewardedAdDataReceived;
  Event<AdData> OnBannerAdDataReceived;
  Event<AdData> BannerAdLoadedEvent;
  Event<AdErrorInfo> BannerAdLoadFailedEvent;
  Event<AdData> BannerAdClickedEvent;
  /// Never raised: banner revenue comes as OnBannerAdDataReceived.
  Event<AdData> BannerAdRevenuePaidEvent;
  Event<AdData> BannerAdExpandedEvent;
  Event<AdData> BannerAdCollapsedEvent;

  [[nodiscard]] virtual bool IsAdReady(AdType type) const = 0;
  virtual void ShowAd(AdType type) = 0;
  virtual void LoadAd(AdType type) = 0;
  virtual void HideAd(AdType type) = 0;
  /// Width and height in density-independent points.
  [[nodiscard]] virtual Vec2 GetBannerSizeDp() const = 0;
};

/// IAdsService over the launch's AdMediation. A banner is never ready, so none is ever shown by the managers.
class MediationAdsService final : public Object, public IAdsService {
 public:
  MediationAdsService(std::string interId, std::string rewardId, std::string bannerId);

  /// Ends once the mediation service is ready and the first loads have been asked for; there is no time limit.
  Task Init();

  [[nodiscard]] bool IsAdReady(AdType type) const override;
  void ShowAd(AdType type) override;
  void LoadAd(AdType) override {}
  void HideAd(AdType type) override;
  [[nodiscard]] Vec2 GetBannerSizeDp() const override;

 private:
  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpBanner();
  void LoadInterstitial();
  void LoadRewardedAd();
  /// Counts the failure and reloads that kind after the back-off.
  void RetryLoad(AdType type, const std::string& error);
  Task AsyncLoadInter(float delay);
  Task AsyncLoadReward(float delay);
  void ShowBanner();

  AdMediation& mediation;
  std::string interAdsId;
  std::string rewardAdsId;
  std::string bannerAdsId;
  int retryAttempt = 0;
};

}  // namespace monetization
