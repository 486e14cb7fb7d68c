/*
 * Puts one empty, shared SeedStockInventory in the service locator during registration, for a seed
 * shop to fill later.
 */
#include "garden/shops/shop_services.h"

#include "framework/services/service_locator.h"
#include "garden/shops/seed_shop.h"

namespace garden {

Task SeedStockInventoryRegistration::Register(const ServiceLocatorInitializer& /*initializer*/) {
  ServiceLocator::SetService(std::make_shared<SeedStockInventory>());
  co_return;
}

}  // namespace garden
