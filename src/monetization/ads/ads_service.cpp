/*
 * Passes the mediation's callbacks on as the service's own events and keeps the full-screen kinds
 * in a loading loop. Init subscribes the handlers once the mediation reports ready. After that a
 * close or a failed display loads again at once, while a failed load goes through RetryLoad and
 * waits. Both kinds share retryAttempt, so failures of one lengthen the next wait of the other.
 * The banner stands outside the loop: ShowBanner creates it and HideAd destroys it.
 */
#include "monetization/ads/ads_service.h"

#include "framework/helpers/debug.h"

namespace monetization {

namespace {

// The kind comes from the handler that caught the impression; the other fields are copied across.
// Designated initialisers must keep the order in which AdData declares its fields.
AdData Record(AdType type, const AdImpression& impression) {
  return {.Type = type,
          .NetworkName = impression.networkName,
          .UnitId = impression.unitId,
          .Revenue = impression.revenue,
          .AdFormat = impression.formatText,
          .RevenuePrecision = impression.revenuePrecision,
          .NetworkPlacement = impression.networkPlacement,
          .Placement = impression.placement,
          .CreativeIdentifier = impression.creativeId};
}

}  // namespace

MediationAdsService::MediationAdsService(std::string interId, std::string rewardId, std::string bannerId)
    : mediation(PerLaunch<AdMediation>()),
      interAdsId(std::move(interId)),
      rewardAdsId(std::move(rewardId)),
      bannerAdsId(std::move(bannerId)) {}

Task MediationAdsService::Init() {
  // The flag is shared between the callback and the waiting condition, so it stays valid for
  // whichever of them lasts longer. A plain local captured by reference would die with the
  // coroutine.
  auto ready = std::make_shared<bool>(false);
  mediation.Initialise({this, [this, ready] {
                          SetUpInterstitial();
                          SetUpRewarded();
                          SetUpBanner();
                          *ready = true;
                        }});
  co_await Until([ready] { return *ready; });
}

void MediationAdsService::SetUpInterstitial() {
  FullScreenAdEvents& events = mediation.interstitial;
  events.OnLoaded.AddListener(this, [this] {
    retryAttempt = 0;
    InterstitialAdLoaded.Invoke();
  });
  events.OnLoadFailed.AddListener(this, [this](const std::string& error) { RetryLoad(AdType::Interstitial, error); });
  events.OnDisplayed.AddListener(this, [this] { InterstitialAdShown.Invoke(); });
  events.OnClicked.AddListener(this, [this] { InterstitialAdClicked.Invoke(); });
  // Listeners hear of the close before the next load is requested, so their handlers run ahead of
  // any event of that load.
  events.OnHidden.AddListener(this, [this] {
    InterstitialAdClosed.Invoke();
    LoadInterstitial();
  });
  events.OnDisplayFailed.AddListener(this, [this](const std::string& error) {
    InterstitialAdFailedToShow.Invoke(error);
    LoadInterstitial();
  });
  events.OnRevenuePaid.AddListener(this, [this](const AdImpression& impression) {
    OnInterstitialAdDataReceived.Invoke(Record(AdType::Interstitial, impression));
  });
  // Comes after the subscriptions, so that the result of this first load finds its listeners in
  // place.
  LoadInterstitial();
}

void MediationAdsService::SetUpRewarded() {
  FullScreenAdEvents& events = mediation.rewarded;
  events.OnLoaded.AddListener(this, [this] {
    retryAttempt = 0;
    RewardedAdLoaded.Invoke();
  });
  events.OnLoadFailed.AddListener(this, [this](const std::string& error) { RetryLoad(AdType::Rewarded, error); });
  events.OnDisplayed.AddListener(this, [this] { RewardedAdShown.Invoke(); });
  events.OnClicked.AddListener(this, [this] { RewardedAdClicked.Invoke(); });
  events.OnHidden.AddListener(this, [this] {
    RewardedAdClosed.Invoke();
    LoadRewardedAd();
  });
  events.OnDisplayFailed.AddListener(this, [this](const std::string& error) {
    RewardedAdFailedToShow.Invoke(error);
    LoadRewardedAd();
  });
  // Passed on the moment the mediation reports it. Nothing here holds it back or reorders it, so
  // its place before the close rests on the order of the mediation's callbacks.
  events.OnRewardReceived.AddListener(this, [this] { RewardedAdCompleted.Invoke(); });
  events.OnRevenuePaid.AddListener(this, [this](const AdImpression& impression) {
    OnRewardedAdDataReceived.Invoke(Record(AdType::Rewarded, impression));
  });
  LoadRewardedAd();
}

void MediationAdsService::SetUpBanner() {
  // Captures nothing, so each listener can keep its own copy after this method has returned.
  auto asBanner = [](const AdImpression& impression) { return Record(AdType::Banner, impression); };
  BannerEvents& events = mediation.banner;
  events.OnLoaded.AddListener(
      this, [this, asBanner](const AdImpression& impression) { BannerAdLoadedEvent.Invoke(asBanner(impression)); });
  events.OnLoadFailed.AddListener(this, [this](const AdLoadError& error) {
    // AdType is left out of the list and so keeps its default, Banner.
    BannerAdLoadFailedEvent.Invoke({.Code = error.code,
                                    .Message = error.message,
                                    .MediatedNetworkErrorCode = error.networkCode,
                                    .MediatedNetworkErrorMessage = error.networkMessage,
                                    .AdLoadFailureInfo = error.loadFailureInfo,
                                    .LatencyMillis = error.latencyMilliseconds});
  });
  events.OnClicked.AddListener(
      this, [this, asBanner](const AdImpression& impression) { BannerAdClickedEvent.Invoke(asBanner(impression)); });
  events.OnExpanded.AddListener(
      this, [this, asBanner](const AdImpression& impression) { BannerAdExpandedEvent.Invoke(asBanner(impression)); });
  events.OnCollapsed.AddListener(
      this, [this, asBanner](const AdImpression& impression) { BannerAdCollapsedEvent.Invoke(asBanner(impression)); });
  events.OnRevenuePaid.AddListener(
      this, [this, asBanner](const AdImpression& impression) { OnBannerAdDataReceived.Invoke(asBanner(impression)); });
}

void MediationAdsService::LoadInterstitial() { mediation.Load(AdType::Interstitial, interAdsId); }

void MediationAdsService::LoadRewardedAd() {
  DebugDispatcher::Log("LOAD COMPLETED REWARDED");
  mediation.Load(AdType::Rewarded, rewardAdsId);
}

void MediationAdsService::RetryLoad(AdType type, const std::string& error) {
  // Counted before the delay is worked out, so the first failure waits 2^1 = 2 seconds and the
  // sixth 2^6 = 64. The min holds the exponent at 6 from then on, while the counter itself goes on
  // rising until a load succeeds.
  ++retryAttempt;
  const float delay = std::exp2(static_cast<float>(std::min(6, retryAttempt)));
  // Whatever is not Rewarded is treated as an interstitial here and in the choice of task below.
  // That holds because only the two full-screen handlers call this method.
  if (type == AdType::Rewarded) {
    RewardedAdFailedToLoad.Invoke(error);
  } else {
    InterstitialAdFailedToLoad.Invoke(error);
  }
  RunTask(Life(), type == AdType::Rewarded ? AsyncLoadReward(delay) : AsyncLoadInter(delay));
}

Task MediationAdsService::AsyncLoadInter(float delay) {
  co_await Seconds(delay);
  LoadInterstitial();
}

Task MediationAdsService::AsyncLoadReward(float delay) {
  DebugDispatcher::Log(fmt::format("LOAD REWARD{}", delay));
  co_await Seconds(delay);
  LoadRewardedAd();
}

bool MediationAdsService::IsAdReady(AdType type) const {
  switch (type) {
    case AdType::Rewarded:
      return mediation.IsReady(AdType::Rewarded, rewardAdsId);
    case AdType::Interstitial:
      return mediation.IsReady(AdType::Interstitial, interAdsId);
    // A banner ends up here, and this answer is what keeps BannerAdsManager from ever reaching its
    // ShowBanner.
    default:
      return false;
  }
}

// Does not check readiness; a caller that needs to know asks IsAdReady first. The log line at the
// end records the request, while the Shown events tell of an actual display.
void MediationAdsService::ShowAd(AdType type) {
  switch (type) {
    case AdType::Banner:
      ShowBanner();
      break;
    case AdType::Rewarded:
      DebugDispatcher::Log("SHOW REWARDED");
      mediation.Show(AdType::Rewarded, rewardAdsId);
      break;
    case AdType::Interstitial:
      mediation.Show(AdType::Interstitial, interAdsId);
      break;
  }
  DebugDispatcher::Log(fmt::format("Show Ad{}", EnumName(type)));
}

void MediationAdsService::HideAd(AdType type) {
  // Other kinds are ignored: a full-screen advertisement cannot be taken down through this
  // service.
  if (type == AdType::Banner) mediation.DestroyBanner(bannerAdsId);
}

// These fixed sizes go with the adaptive sizing that ShowBanner turns off. The screen resizer
// computes its room from them, so a banner of another height would no longer match the space made
// for it.
Vec2 MediationAdsService::GetBannerSizeDp() const { return mediation.IsTablet() ? Vec2(728, 90) : Vec2(320, 50); }

void MediationAdsService::ShowBanner() {
  // The banner is created anew on each show, since HideAd destroys it. It is configured before the
  // final call, so that it appears with its fixed size and fully transparent background (alpha 0)
  // already requested.
  mediation.CreateBanner(bannerAdsId, BannerPosition::TopCenter);
  mediation.SetBannerParameter(bannerAdsId, "adaptive_banner", "false");
  mediation.SetBannerBackground(bannerAdsId, Color{0, 0, 0, 0});
  mediation.ShowBanner(bannerAdsId);
}

}  // namespace monetization
