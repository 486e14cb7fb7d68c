#pragma once

// The garden's step of service registration, after the advertising service: the descriptions library (sorted here),
// the game and garden settings, the garden service description, the loot picker, the player inventory of 24 slots,
// the bag's income and the garden entity builder, in that order.

#include "garden/descriptions/descriptions.h"
#include "shell/services/service_locator_initializer.h"

namespace garden {

class GardenServiceRegistration final : public ServiceRegistrationStep {
 public:
  static void Describe(Schema<GardenServiceRegistration>& s) {
    s.Required("descriptionsLibrary", &GardenServiceRegistration::descriptionsLibrary);
    s.Required("gameSettings", &GardenServiceRegistration::gameSettings);
    s.Required("gardenSettings", &GardenServiceRegistration::gardenSettings);
    s.Required("inventorySaveString", &GardenServiceRegistration::inventorySaveString);
  }

  Task Register(const ServiceLocatorInitializer& initializer) override;

 private:
  Ref<DescriptionsLibraryContainer> descriptionsLibrary;
  Ref<GameSettings> gameSettings;
  Ref<GardenSettings> gardenSettings;
  Ref<InventorySaveStringVariable> inventorySaveString;
};

}  // namespace garden
