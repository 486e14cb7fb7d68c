/*
 * Creates the review and ads services and puts them in the ServiceLocator, each in its own
 * coroutine step. The ads step stays connected afterwards: its three listeners hand the service's
 * impression data to AnalyticsService, which is looked up anew for each impression.
 */
#include "monetization/services_registration.h"

#include "monetization/review/review_service.h"

namespace monetization {

Task ReviewServiceRegistration::Register(const ServiceLocatorInitializer& initializer) {
  ServiceLocator::SetService(std::make_shared<AndroidReviewService>());
  DebugDispatcher::Log("AndroidReviewService initialized", initializer.Name());
  // Nothing is awaited here; the co_return is what makes this function a coroutine and so lets it
  // return a Task.
  co_return;
}

Task InitAdsService::Register(const ServiceLocatorInitializer& initializer) {
  auto service = std::make_shared<MediationAdsService>(initializer.interstitialUnitId, initializer.rewardedUnitId,
                                                       initializer.bannerUnitId);
  co_await service->Init();
  // Comes after Init has been awaited, so a lookup of IAdsService does not get this service half
  // initialised.
  ServiceLocator::SetService<IAdsService>(service);
  service->OnInterstitialAdDataReceived.AddListener(this, &InitAdsService::OnInterstitialAdDataReceived);
  service->OnRewardedAdDataReceived.AddListener(this, &InitAdsService::OnRewardedAdDataReceived);
  service->OnBannerAdDataReceived.AddListener(this, &InitAdsService::OnBannerAdDataReceived);
  DebugDispatcher::Log("MediationAdsService initialized", initializer.Name());
}

void InitAdsService::OnInterstitialAdDataReceived(const AdData& data) {
  DebugDispatcher::Log("Interstitial ad data received");
  ServiceLocator::Get<AnalyticsService>().NewImpressionEvent(data);
}

void InitAdsService::OnRewardedAdDataReceived(const AdData& data) {
  DebugDispatcher::Log("Rewarded ad data received");
  ServiceLocator::Get<AnalyticsService>().NewImpressionEvent(data);
}

void InitAdsService::OnBannerAdDataReceived(const AdData& data) {
  DebugDispatcher::Log("Banner ad data received");
  ServiceLocator::Get<AnalyticsService>().NewImpressionEvent(data);
}

}  // namespace monetization
