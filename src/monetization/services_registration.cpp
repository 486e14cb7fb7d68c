#include "monetization/services_registration.h"

#include "monetization/review/review_service.h"

namespace monetization {

Task ReviewServiceRegistration::Register(const ServiceLocatorInitializer& initializer) {
  ServiceLocator::SetService(std::make_shared<AndroidReviewService>());
  DebugDispatcher::Log("AndroidReviewService initialized", initializer.Name());
  co_return;
}

Task AdsServiceRegistration::Register(const ServiceLocatorInitializer& initializer) {
  auto service = std::make_shared<MediationAdsService>(initializer.interstitialUnitId, initializer.rewardedUnitId,
                                                       initializer.bannerUnitId);
  co_await service->Init();
  ServiceLocator::SetService<IAdsService>(service);
  service->OnInterstitialAdDataReceived.AddListener(this, &AdsServiceRegistration::OnInterstitialAdDataReceived);
  service->OnRewardedAdDataReceived.AddListener(this, &AdsServiceRegistration::OnRewardedAdDataReceived);
  service->OnBannerAdDataReceived.AddListener(this, &AdsServiceRegistration::OnBannerAdDataReceived);
  DebugDispatcher::Log("MediationAdsService initialized", initializer.Name());
}

void AdsServiceRegistration::OnInterstitialAdDataReceived(const AdData& data) {
  DebugDispatcher::Log("Interstitial ad data received");
  ServiceLocator::Get<AnalyticsService>().NewImpressionEvent(data);
}

void AdsServiceRegistration::OnRewardedAdDataReceived(const AdData& data) {
  DebugDispatcher::Log("Rewarded ad data received");
  ServiceLocator::Get<AnalyticsService>().NewImpressionEvent(data);
}

void AdsServiceRegistration::OnBannerAdDataReceived(const AdData& data) {
  DebugDispatcher::Log("Banner ad data received");
  ServiceLocator::Get<AnalyticsService>().NewImpressionEvent(data);
}

}  // namespace monetization
