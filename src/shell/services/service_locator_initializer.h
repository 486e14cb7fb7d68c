#pragma once

// Service registration: the start-up step that creates the game's global services in one fixed order and registers
// them in the ServiceLocator, where features fetch them by type for the rest of the launch. A failure of the online
// services is logged and registration goes on; any other exception ends it, and the step never reports ready.

#include "shell/startup/initializable.h"

namespace shell {

/// Creates and registers the global services; ready after the last one.
class ServiceLocatorInitializer final : public Component, public IInitializable {
 public:
  static void Describe(Schema<ServiceLocatorInitializer>& s) {
    s.Field("environment", &ServiceLocatorInitializer::environment);
    s.Field("sendPurchaseToAnalytic", &ServiceLocatorInitializer::sendPurchaseToAnalytic);
    s.Field("interstitialUnitId", &ServiceLocatorInitializer::interstitialUnitId);
    s.Field("rewardedUnitId", &ServiceLocatorInitializer::rewardedUnitId);
    s.Field("bannerUnitId", &ServiceLocatorInitializer::bannerUnitId);
  }

  void Init() override;

  /// The advertisement units that the advertising service is made with.
  std::string interstitialUnitId = "e81f4a07b9c3d25f";
  std::string rewardedUnitId = "3b7a92e0f4d16c85";
  std::string bannerUnitId;

 private:
  Task Register();

  std::string environment = "production";
  bool sendPurchaseToAnalytic = true;
};

}  // namespace shell
