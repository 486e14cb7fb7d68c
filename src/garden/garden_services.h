#pragma once

// The garden's part of the service registration, a start-up step listed right after the shell's: the descriptions
// library (sorted here), the game and garden settings, the garden service description, the loot picker, the player
// inventory of 24 slots and the garden entity builder, in that order.

#include "garden/descriptions/descriptions.h"
#include "shell/startup/initializable.h"

namespace garden {

class GardenServiceRegistration final : public Component, public IInitializable {
 public:
  static void Describe(Schema<GardenServiceRegistration>& s) {
    s.Required("descriptionsLibrary", &GardenServiceRegistration::descriptionsLibrary);
    s.Required("gameSettings", &GardenServiceRegistration::gameSettings);
    s.Required("gardenSettings", &GardenServiceRegistration::gardenSettings);
    s.Required("inventorySaveString", &GardenServiceRegistration::inventorySaveString);
  }
  void Init() override;

 private:
  Ref<DescriptionsLibraryContainer> descriptionsLibrary;
  Ref<GameSettings> gameSettings;
  Ref<GardenSettings> gardenSettings;
  Ref<InventorySaveStringVariable> inventorySaveString;
};

}  // namespace garden
