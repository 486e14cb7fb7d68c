/*
 * Puts the garden's shared services into the ServiceLocator in one registration step. Existing
 * assets are initialised and then lent to the locator, while the loot picker, inventory, income
 * service and entity builder are created here and held by shared pointers.
 */
#include "garden/garden_services.h"

#include "framework/services/service_locator.h"
#include "garden/ecs/garden_world.h"
#include "garden/shops/fruit_shop.h"

namespace garden {

namespace {

/// The service registry keeps its services alive; these assets live for the launch on their own.
template <class T>
std::shared_ptr<T> Borrowed(T& asset) {
  // The deleter does nothing, so dropping the last pointer leaves the asset alone.
  return std::shared_ptr<T>(&asset, [](T*) {});
}

}  // namespace

Task GardenServiceRegistration::Register(const ServiceLocatorInitializer& /*initializer*/) {
  DescriptionsLibrary& library = descriptionsLibrary->GetDescriptionsLibrary();
  library.Init();
  ServiceLocator::SetService(Borrowed(library));
  gameSettings->Init();
  ServiceLocator::SetService(Borrowed(*gameSettings));
  gardenSettings->Init();
  ServiceLocator::SetService(Borrowed(*gardenSettings));
  // The library returns a const record. Without the cast Borrowed would deduce a const type and
  // set the service as a pointer to const.
  ServiceLocator::SetService(Borrowed(const_cast<GardenServiceDescription&>(
      library.GetGardenServiceDescription(GardenServiceDescription::kGardenServiceId))));
  ServiceLocator::SetService<ILootPicker>(std::make_shared<LootPicker>());
  ServiceLocator::SetService(std::make_shared<PlayerInventory>(inventorySaveString, PlayerInventory::kMaxSlots));
  ServiceLocator::SetService<IInventoryIncomeService>(std::make_shared<InventoryIncomeService>());
  ServiceLocator::SetService<IGardenEntityBuilder>(std::make_shared<GardenEntityBuilder>());
  co_return;
}

}  // namespace garden
