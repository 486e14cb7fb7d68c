#include "garden/descriptions/descriptions.h"
#include "garden/garden_services.h"
#include "garden/layer.h"

namespace garden {

void AddGardenTypes(TypeList& types) {
  types.Add<FruitDescriptionContainer, GardenServiceDescriptionContainer, ItemAbilityDescriptionContainer,
            ItemDescriptionContainer, SeedDescriptionContainer, SeedStockContainer, SeedStockDescriptionContainer,
            ToolDescriptionContainer, DescriptionsLibraryContainer, GardenSettings, GameSettings,
            GardenServiceRegistration>();
}

}  // namespace garden
