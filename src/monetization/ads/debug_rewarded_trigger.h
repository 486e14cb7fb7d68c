#pragma once

#include "monetization/ads/ads_service.h"

namespace monetization {

/// A debug zone: anything that touches it asks the advertising service for a rewarded advertisement.
class DebugRewardedAdTrigger final : public Component {
 private:
  void OnTriggerEnter(Collider&) override { ServiceLocator::Get<IAdsService>().ShowAd(AdType::Rewarded); }
};

}  // namespace monetization
