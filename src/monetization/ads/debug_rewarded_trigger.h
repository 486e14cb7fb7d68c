#pragma once

#include "monetization/ads/ads_service.h"

namespace monetization {

/// A debug zone: anything that touches it asks the advertising service for a rewarded advertisement.
class DebugRewardedAdTrigger final : public Component {
 private:
  void OnTriggerEnter(Collider&) override { ServiceLocator::Get<IAdsService>().ShowAd(AdType::Rewarded); }
};

/// A debug panel's button: opens the ad mediation service's own debugger.
class UIAdsDebugButton final : public Component {
 public:
  static void Describe(Schema<UIAdsDebugButton>& s) {
    s.Method("ClickDebugButton", &UIAdsDebugButton::ClickDebugButton);
  }

  void ClickDebugButton() { PerLaunch<AdMediation>().ShowMediationDebugger(); }
};

}  // namespace monetization
