#pragma once

// Service registration: the start-up step that creates the game's global services in one fixed order and registers
// them in the ServiceLocator, where features fetch them by type for the rest of the launch. It initialises the boosters
// library first, then the online services and the analytics service; the services of later parts of the game come as
// registration steps, listed in content and run in that order after the analytics service: the store review, the
// advertising service, the garden's services, the groves' storage, the base's service, the play-time service and the
// seed stock. Every line that registration logs has the initializer as its sender. A failure of the online services
// is logged and registration goes on; any other exception ends it, and the step never reports ready.

#include "framework/variables/variable.h"
#include "shell/startup/initializable.h"

namespace shell {

class ServiceLocatorInitializer;

/// One step of service registration that a later part of the game supplies; the registration awaits it.
class ServiceRegistrationStep : public Asset {
 public:
  virtual Task Register(const ServiceLocatorInitializer& initializer) = 0;
};

/// Creates and registers the global services; ready after the last one.
class ServiceLocatorInitializer final : public Component, public IInitializable {
 public:
  static void Describe(Schema<ServiceLocatorInitializer>& s) {
    s.Required("boostersLibrary", &ServiceLocatorInitializer::boostersLibrary);
    s.Field("environment", &ServiceLocatorInitializer::environment);
    s.Field("sendPurchaseToAnalytic", &ServiceLocatorInitializer::sendPurchaseToAnalytic);
    s.Field("interstitialUnitId", &ServiceLocatorInitializer::interstitialUnitId);
    s.Field("rewardedUnitId", &ServiceLocatorInitializer::rewardedUnitId);
    s.Field("bannerUnitId", &ServiceLocatorInitializer::bannerUnitId);
    s.Field("registrationSteps", &ServiceLocatorInitializer::registrationSteps);
  }

  void Init() override;

  /// The advertisement units that the advertising service is made with.
  std::string interstitialUnitId = "e81f4a07b9c3d25f";
  std::string rewardedUnitId = "3b7a92e0f4d16c85";
  std::string bannerUnitId;

 private:
  Task Register();

  /// Initialised, not registered.
  Ref<InitializableSO> boostersLibrary;
  std::string environment = "production";
  bool sendPurchaseToAnalytic = true;
  std::vector<Ref<ServiceRegistrationStep>> registrationSteps;
};

/// Registers the PlayTimeService that counts `playTime` up, and has the IUpdateService tick it every frame; the
/// update service's start-up step must have run.
class PlayTimeServiceRegistration final : public ServiceRegistrationStep {
 public:
  static void Describe(Schema<PlayTimeServiceRegistration>& s) {
    s.Required("playTime", &PlayTimeServiceRegistration::playTime);
  }

  Task Register(const ServiceLocatorInitializer& initializer) override;

 private:
  Ref<FloatVariable> playTime;
};

}  // namespace shell
