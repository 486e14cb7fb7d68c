#pragma once

// The monetization services' steps of service registration: the store review, then the advertising service, which
// waits for the mediation service to be ready before it is registered. Listed in the ServiceLocatorInitializer's
// registrationSteps, in that order.

#include "monetization/ads/ads_service.h"
#include "shell/services/service_locator_initializer.h"

namespace monetization {

/// Registers AndroidReviewService.
class ReviewServiceRegistration final : public ServiceRegistrationStep {
 public:
  Task Register(const ServiceLocatorInitializer& initializer) override;
};

/// Builds the advertising service with the initializer's ad unit ids, awaits it, registers it as IAdsService, and
/// reports every impression's revenue to analytics.
class InitAdsService final : public ServiceRegistrationStep {
 public:
  Task Register(const ServiceLocatorInitializer& initializer) override;

 private:
  void OnInterstitialAdDataReceived(const AdData& data);
  void OnRewardedAdDataReceived(const AdData& data);
  void OnBannerAdDataReceived(const AdData& data);
};

}  // namespace monetization
