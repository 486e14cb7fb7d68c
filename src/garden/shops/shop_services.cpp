#include "garden/shops/shop_services.h"

#include "framework/services/service_locator.h"
#include "garden/shops/fruit_shop.h"
#include "garden/shops/seed_shop.h"

namespace garden {

void ShopServiceRegistration::Init() {
  ServiceLocator::SetService(std::make_shared<SeedStockInventory>());
  ServiceLocator::SetService<IInventoryIncomeService>(std::make_shared<InventoryIncomeService>());
  DebugDispatcher::Log("Shop services initialized", Self().Name());
  isInitialized = true;
}

}  // namespace garden
