/*
 * Creates the global services in a coroutine, so that Init returns while registration may still be
 * waiting for the online services or for a step. Readiness is set at its very end, which holds
 * back whatever waits for this initializer until every service is in place.
 */
#include "shell/services/service_locator_initializer.h"

#include "framework/analytics/analytics_service.h"
#include "framework/services/service_locator.h"
#include "framework/services/update_services.h"
#include "platform/services.h"

namespace shell {

void ServiceLocatorInitializer::Init() { Run(Register()); }

Task ServiceLocatorInitializer::Register() {
  boostersLibrary->Init();

  // Has no value until the callback answers; after that, an empty text means success and other
  // text is the error. It lives in the coroutine's frame, so it survives the wait below.
  std::optional<std::string> onlineError;
  PerLaunch<OnlineServices>().Initialise(
      environment, Callback<std::string>(this, [&onlineError](const std::string& error) { onlineError = error; }));
  co_await Until([&onlineError] { return onlineError.has_value(); });
  if (onlineError->empty()) {
    DebugDispatcher::Log("Online services initialized", Name());
  } else {
    DebugDispatcher::LogError(*onlineError, Name());
  }

  ServiceLocator::SetService(std::make_shared<AnalyticsService>(sendPurchaseToAnalytic));
  DebugDispatcher::Log("AnalyticsService initialized", Name());

  // Each step is awaited before the next begins, so a step can rely on services registered by
  // those listed before it.
  for (const Ref<ServiceRegistrationStep>& step : registrationSteps) co_await step->Register(*this);

  isInitialized = true;
}

Task PlayTimeServiceRegistration::Register(const ServiceLocatorInitializer& /*initializer*/) {
  auto service = std::make_shared<PlayTimeService>(*playTime);
  ServiceLocator::SetService(service);
  ServiceLocator::Get<IUpdateService>().RegisterObject(*ServiceLocator::Find<PlayTimeService>());
  co_return;
}

}  // namespace shell
