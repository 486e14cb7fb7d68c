#include "garden/garden_services.h"

#include "framework/services/service_locator.h"
#include "garden/ecs/garden_world.h"

namespace garden {

namespace {

/// The service registry keeps its services alive; these assets live for the launch on their own.
template <class T>
std::shared_ptr<T> Borrowed(T& asset) {
  return std::shared_ptr<T>(&asset, [](T*) {});
}

}  // namespace

void GardenServiceRegistration::Init() {
  DescriptionsLibrary& library = descriptionsLibrary->GetDescriptionsLibrary();
  library.Init();
  ServiceLocator::SetService(Borrowed(library));
  ServiceLocator::SetService(Borrowed(*gameSettings));
  ServiceLocator::SetService(Borrowed(*gardenSettings));
  ServiceLocator::SetService(Borrowed(const_cast<GardenServiceDescription&>(
      library.GetGardenServiceDescription(GardenServiceDescription::kGardenServiceId))));
  ServiceLocator::SetService<ILootPicker>(std::make_shared<LootPicker>());
  ServiceLocator::SetService(std::make_shared<PlayerInventory>(inventorySaveString, PlayerInventory::kMaxSlots));
  ServiceLocator::SetService<IGardenEntityBuilder>(std::make_shared<GardenEntityBuilder>());
  DebugDispatcher::Log("Garden services initialized", Self().Name());
  isInitialized = true;
}

}  // namespace garden
