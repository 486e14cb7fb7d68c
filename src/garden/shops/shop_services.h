#pragma once

// The seed stock's step of service registration, the last: the stock, empty until a seed shop rolls it.

#include "garden/layer.h"
#include "shell/services/service_locator_initializer.h"

namespace garden {

class SeedStockInventoryRegistration final : public ServiceRegistrationStep {
 public:
  Task Register(const ServiceLocatorInitializer& initializer) override;
};

}  // namespace garden
