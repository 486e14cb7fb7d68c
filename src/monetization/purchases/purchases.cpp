/*
 * Grants offers and records their ownership through the save system. An offer holds no count
 * itself: Count looks it up on each call, so the ID is the only link between an offer and its past
 * grants. Analytics is looked up with Find and skipped when absent.
 */
#include "monetization/purchases/purchases.h"

#include "framework/analytics/analytics_service.h"
#include "framework/services/service_locator.h"

namespace monetization {

namespace {

AnalyticsService* Analytics() { return ServiceLocator::Find<AnalyticsService>(); }

}  // namespace

int Purchase::Count() const {
  int count = 0;
  return SaveSystem::Instance().TryGetInt(ID, count) ? count : 0;
}

void Purchase::OnPurchaseSuccess(const std::string&) {
  Consume();
  // Raised after the save, so listeners already see the new count.
  OnSuccess.Invoke();
}

void Purchase::Consume() {
  ApplyPurchase();
  SaveSystem& save = SaveSystem::Instance();
  save.SetInt(ID, Count() + 1);
  save.Save();
  if (AnalyticsService* analytics = Analytics()) analytics->NewDesignEvent("PURCHASE:" + ID + ":CONSUME");
}

void Purchase::OnLoaded(Checks& checks) {
  checks.Expect(!ID.empty(), "ID", "an offer needs an ID to count its grants");
}

void CurrencyPurchase::ApplyPurchase() {
  auto& amount = *definition->playerAmount;
  // Adding as unsigned makes an overflow wrap instead of being undefined: 2147483647 plus 1
  // becomes -2147483648.
  amount.SetValue(static_cast<int>(static_cast<uint32_t>(amount.Value()) + static_cast<uint32_t>(purchaseAmount)));
  if (AnalyticsService* analytics = Analytics()) {
    analytics->NewResourceEvent(ResourceFlowType::Source, "GEMS", static_cast<float>(purchaseAmount), "PURCHASE",
                                Name());
  }
}

void AddPurchaseTypes(TypeList& types) {
  types.Add<BoosterPurchase, DailyRewardsPurchase, NoAdsPurchase, StarterPackPurchase, CurrencyPurchase,
            PurchaseVariable>();
}

}  // namespace monetization
