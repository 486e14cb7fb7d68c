#pragma once

#include "framework/analytics/analytics_service.h"
#include "framework/services/service_locator.h"
#include "monetization/ads/ads_service.h"
#include "support/test_game.h"

namespace monetization::testing {

/// A launch with the analytics service and the advertising service registered over the stand-in, whose placeholder
/// ends at once, and the managers' content loaded.
struct AdsLaunch {
  explicit AdsLaunch(std::string_view yaml) : game(yaml) {
    ads.placeholderSeconds = 0;
    ServiceLocator::SetService(std::make_shared<AnalyticsService>());
    auto service = std::make_shared<MediationAdsService>("inter", "reward", "");
    RunTask(game.owner.Life(), service->Init());
    ServiceLocator::SetService<IAdsService>(service);
    game.Frames(3);
  }

  tests::TestGame game;
  StandInAds& ads = PerLaunch<StandInAds>();
};

}  // namespace monetization::testing
